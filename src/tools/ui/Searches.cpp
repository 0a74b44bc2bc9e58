/*
 * Routes the search menu commands to one shared search-and-replace component and attaches it to
 * the active document's editor before every run. It also creates the quick search bar, the
 * multi-file search bar and the tools dialog, and registers their commands together with its own.
 * Find and Replace take the editor's selected text as the search text and open the component's
 * dialog. Search Again repeats the last search from the caret. When that search finds nothing it
 * offers to wrap around, moves the caret to the start or end of the text and searches again. Each
 * command ends by asking the active document to refresh its status.
 */
#include "tools/ui/Searches.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "platform/Prompter.h"
#include "tools/ui/MultiSearchBar.h"
#include "tools/ui/QuickSearchBar.h"
#include "tools/ui/SciSearchReplace.h"
#include "tools/ui/Tools.h"
#include "widgets/CommandTable.h"

#include <QPointer>

namespace {

const QString kNoSearchText = QStringLiteral(
    "No search text specified. First you need to specify the text to be searched. To do this, "
    "double click a word and press Ctrl+F and press the \"Find\" button at least once or press "
    "Ctrl+F and type the word to be searched and press the \"Find\" button at least once and "
    "then you can use F3.");
const QString kRestartFromBeginning = QStringLiteral(
    "Searching has finished. Would you like to restart the search from the beginning of the "
    "file?");
const QString kRestartFromEnd = QStringLiteral(
    "Searching has finished. Would you like to restart the search from the end of the file?");

} // namespace

// The component receives a copy of doFailSafe in the initializer list, before the body moves the
// callback into the multi-search bar, so both end up with a working callback.
Searches::Searches(DocumentTable& documents, Prompter& prompter, std::function<void()> doFailSafe,
                   QWidget* window, std::function<QStringList()> openProjects,
                   const QString& settingsFile)
    : QObject(window), documents_(documents), prompter_(prompter), window_(window),
      sciSearch_(std::make_unique<TSciSearchReplace>(prompter, doFailSafe)) {
    quickSearch_ = new QuickSearchBar(documents, window);
    multiSearch_ = new MultiSearchBar(documents, prompter, std::move(doFailSafe), window,
                                      std::move(openProjects), settingsFile);
    frmTools_ = new TfrmTools(documents, window);
}

Searches::~Searches() = default;

// Editor is reset to null when no document is active, so a search never runs on the editor of a
// document that is no longer active; a false result tells the caller to stop.
bool Searches::attachToActiveEditor() {
    Container* active = documents_.ActiveContainer();
    sciSearch_->Editor = active ? active->Editor : nullptr;
    return active != nullptr;
}

void Searches::refreshStatus() {
    // The search selects what it found and may change the text: the caret's
    // line and the modified mark change with it.
    if (Container* active = documents_.ActiveContainer())
        emit active->statusRefreshRequested();
}

void Searches::mnuFindClick() {
    if (!attachToActiveEditor())
        return;
    // With nothing selected this empties the search text, and the dialog then opens with an empty
    // search box.
    sciSearch_->SearchText = sciSearch_->Editor->selectedText();
    sciSearch_->ShowSearchDialog(window_);
    refreshStatus();
}

void Searches::mnuFindAndReplaceClick() {
    if (!attachToActiveEditor())
        return;
    sciSearch_->SearchText = sciSearch_->Editor->selectedText();
    // The modal dialog and the fail-safe copy before a Replace All run while the dialog is open;
    // if the document is closed meanwhile, the pointer becomes null and no notice or refresh
    // follows.
    const QPointer<Container> document = documents_.ActiveContainer();
    sciSearch_->ShowReplaceDialog(window_);
    if (!document)
        return;
    // ReplacedCount stays -1 unless the dialog ran a Replace All, so Find and single Replace show
    // no notice.
    const qsizetype replaced = sciSearch_->ReplacedCount;
    if (replaced > 0)
        emit documents_.noticeRequested(
            replaced == 1 ? QStringLiteral("1 occurrence replaced")
                          : QStringLiteral("%1 occurrences replaced").arg(replaced));
    refreshStatus();
}

void Searches::searchAgain(bool replace) {
    for (;;) {
        if (!attachToActiveEditor())
            return;
        // Forced on, so F3 continues after the current match even when the dialog last ran with
        // "Search from caret" unchecked.
        sciSearch_->SearchFromCaret = true;
        const bool backwards = sciSearch_->SearchBackwards;
        const bool found = sciSearch_->DoSearchReplaceText(
            replace, backwards, TSciSearchReplace::Confirmation::PromptEachReplacement);
        // FoundText stays empty until some search has matched, so the help message appears instead
        // of the wrap question when nothing was ever found.
        if (sciSearch_->FoundText.isEmpty() || sciSearch_->SearchText.isEmpty()) {
            prompter_.message(kNoSearchText, PromptIcon::Information);
            return;
        }
        // Judged by the search's own result: a match at the caret (the first
        // one after a restart at position 0) leaves the selection's start
        // where it was and is still a match.
        if (found)
            return;
        if (prompter_.message(backwards ? kRestartFromEnd : kRestartFromBeginning,
                              PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes)
            return;
        // GOTOPOS moves the caret to position 0, or to the end when searching backwards, and
        // leaves no selection, so the next pass starts its search from there.
        QsciScintilla* editor = sciSearch_->Editor;
        const long position =
            backwards ? editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) : 0;
        editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
        // After the wrap the next match is found and selected, not replaced.
        replace = false;
    }
}

void Searches::mnuSearchAgainClick() {
    searchAgain(false);
    refreshStatus();
}

void Searches::mnuSearchReplaceAgainClick() {
    searchAgain(true);
    refreshStatus();
}

void Searches::mnuAdvancedSQLSearchClick() {
    frmTools_->exec();
}

// Ctrl+R and Ctrl+H both open the replace dialog; only Find and Search Again are marked usable
// while the program is busy.
void Searches::AddCommands(CommandTable& commands) {
    commands.add({
        Command("mnuFind", "Search File", QKeySequence(Qt::CTRL | Qt::Key_F),
                [this] { mnuFindClick(); })
            .withIcon("edit-find")
            .shownAs({{"tlbBtnFind", "Seach Dialog"}})
            .usableWhileBusy(),
        Command("mnuFindAndReplace", "Search && Replace", QKeySequence(Qt::CTRL | Qt::Key_R),
                [this] { mnuFindAndReplaceClick(); })
            .withIcon("edit-find-replace")
            .alsoKeys({QKeySequence(Qt::CTRL | Qt::Key_H)}),
        Command("mnuSearchAgain", "Search Again", QKeySequence(Qt::Key_F3),
                [this] { mnuSearchAgainClick(); })
            .withIcon("orbide-find-next")
            .usableWhileBusy(),
        Command("mnuSearchReplaceAgain", "Search && Replace Again", QKeySequence(Qt::Key_F4),
                [this] { mnuSearchReplaceAgainClick(); }),
        Command("mnuAdvancedSQLSearch", "Fake SQL Search...", {},
                [this] { mnuAdvancedSQLSearchClick(); }),
    });
    // The two search bars register their own commands in the same table, after these.
    quickSearch_->AddCommands(commands);
    multiSearch_->AddCommands(commands);
}
