#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class EditorLines;
class Prompter;
class QWidget;
class QsciScintilla;

// The search-and-replace component of the editors: the search text with its
// history, the options, the most recent match and the search operation. One
// lives as long as the main window and is attached to whichever editor is
// active when a command runs.
class TSciSearchReplace {
public:
    // beforeReplaceAll keeps a fail-safe copy of the open documents; a
    // Replace All may change thousands of places at once.
    TSciSearchReplace(Prompter& prompter, std::function<void()> beforeReplaceAll = {})
        : prompter_(prompter), beforeReplaceAll_(std::move(beforeReplaceAll)) {}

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

    // How many occurrences the last Replace All replaced; -1 after any other run.
    qsizetype ReplacedCount = -1;

    // The dialog's search runs within the selection it started from.
    void setSelectionScope(qsizetype start, qsizetype end) {
        scopeStart_ = start;
        scopeEnd_ = end;
    }
    void clearSelectionScope() { scopeStart_ = scopeEnd_ = -1; }

    // A Replace All still running after this long shows its progress, with Cancel.
    void setProgressShownAfter(int milliseconds) { progressShownAfterMs_ = milliseconds; }

private:
    void showDialog(bool replace, QWidget* parent);
    int searchFlags() const;
    // A match in [start, end) (backwards when start > end): its position and length.
    bool findMatch(qsizetype start, qsizetype end, qsizetype& at, qsizetype& length);
    qsizetype replaceMatch(qsizetype at, qsizetype length);
    void selectMatch(qsizetype at, qsizetype length);
    QString textAt(qsizetype at, qsizetype length) const;
    // Every match in [first, last), without selecting any: one undo step.
    // The number replaced; a cancelled run keeps what it did.
    qsizetype replaceAll(qsizetype first, qsizetype last);
    // Replace All of a regular expression; `last` follows the text's growth.
    qsizetype replaceAllByLines(EditorLines& lines, qsizetype first, qsizetype& last,
                                const std::function<bool(qsizetype)>& carryOn);

    Prompter& prompter_;
    std::function<void()> beforeReplaceAll_;
    // The dialog's Replace offers the selection it was opened over first.
    bool includeSelection_ = false;
    qsizetype scopeStart_ = -1;
    qsizetype scopeEnd_ = -1;
    int progressShownAfterMs_ = 1000;
};
