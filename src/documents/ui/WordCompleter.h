#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class OrbEditor;
class QKeyEvent;

// Word completion in an editor: from the first character typed, a list of the
// document's other words that begin with the word being typed, ignoring case.
// The list offers and the user decides: it closes when all it would offer is
// the word exactly as typed, Enter starts a new line unless the user moved
// into the list (arrow, Page, Home or End keys, or a click on an entry), and
// Tab or a double click takes the entry chosen.
class WordCompleter : public QObject {
    Q_OBJECT

public:
    static constexpr int kCharactersBeforeList = 1;
    static constexpr bool kIgnoreCase = true;

    explicit WordCompleter(OrbEditor* editor);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // Held by the editor while it handles a key or typed text: it decides
    // what Enter means before the editor sees the key, and tells the list's
    // moves made by typing from the user's own.
    class InputScope {
    public:
        InputScope(WordCompleter& completer, const QKeyEvent* key);
        ~InputScope();
        InputScope(const InputScope&) = delete;
        InputScope& operator=(const InputScope&) = delete;

    private:
        WordCompleter& completer_;
    };

private:
    void keyArriving(const QKeyEvent& key);
    void refresh();
    void show(const QStringList& words, int typedLength);
    void close();
    void selectionMoved();
    bool listShown() const;

    OrbEditor* editor_;
    bool enabled_ = false;
    // The user moved into the list shown; typing puts the choice back to the
    // list's own.
    bool userChose_ = false;
    // Inside a key or a list shown here, the list's selection moves without
    // the user; outside them only a click moves it.
    int inputDepth_ = 0;
    // The words found when the list was made, for the word then typed at
    // `rootStart_`: typing on narrows them without reading the text again.
    qsizetype rootStart_ = -1;
    QByteArray root_;
    QStringList rootWords_;
    QStringList shown_;
};
