#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

class Prompter;
class QWidget;
class QsciScintilla;

// The search-and-replace component of the editors: the search text with its
// history, the options, the most recent match and the search operation. One
// lives as long as the main window and is attached to whichever editor is
// active when a command runs.
class TSciSearchReplace {
public:
    explicit TSciSearchReplace(Prompter& prompter) : prompter_(prompter) {}

    enum class Confirmation { PromptEachReplacement, ReplaceWithoutAsking };

    QPointer<QsciScintilla> Editor;
    QString SearchText;
    QStringList SearchHistory;
    QString ReplaceText;
    QStringList ReplaceHistory;
    bool SearchBackwards = false;
    bool CaseSensitive = false;
    bool SearchFromCaret = true;
    bool SelectionOnly = false;
    bool WholeWords = false;
    bool RegularExpression = false;
    bool SearchForSelWord = false;
    // The text of the most recent match: empty until a search has found
    // something, and kept when a later search finds nothing.
    QString FoundText;

    // Searches from the caret (or from the start of the scope) in the given
    // direction and selects the match; with replace, walks through every
    // match up to the end of the scope, asking before each replacement.
    // True when anything was found.
    bool DoSearchReplaceText(bool replace, bool backwards, Confirmation confirmation);

    // The component's dialogs: modal, they open with the component's search
    // text and run what the user chose.
    void ShowSearchDialog(QWidget* parent) { showDialog(false, parent); }
    void ShowReplaceDialog(QWidget* parent) { showDialog(true, parent); }

    // The dialog's search runs within the selection it started from.
    void setSelectionScope(qsizetype start, qsizetype end) {
        scopeStart_ = start;
        scopeEnd_ = end;
    }
    void clearSelectionScope() { scopeStart_ = scopeEnd_ = -1; }

private:
    void showDialog(bool replace, QWidget* parent);
    int searchFlags() const;
    // A match in [start, end) (backwards when start > end): its position and length.
    bool findMatch(qsizetype start, qsizetype end, qsizetype& at, qsizetype& length);
    qsizetype replaceMatch(qsizetype at, qsizetype length);
    void selectMatch(qsizetype at, qsizetype length);

    Prompter& prompter_;
    qsizetype scopeStart_ = -1;
    qsizetype scopeEnd_ = -1;
};
