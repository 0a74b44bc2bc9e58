/*
 * Implements the bookmark commands on a Container's BookmarkLines list and its BookmarkCursor
 * index. NextBookmark and PreviousBookmark move the cursor with wrap-around and read the entry
 * under it as a line number. visit applies either of them to the active document and jumps to the
 * line. AddCommands registers the four commands with their keys, icons, and toolbar and pop-up
 * entries.
 */
#include "tools/ui/Bookmarks.h"

#include "documents/ui/Container.h"
#include "documents/ui/OrbEditor.h"
#include "tools/ui/ActiveDocumentCommand.h"
#include "tools/ui/LineRange.h"

namespace {

// Callers keep the cursor inside the list. An entry that does not parse as a number gives -1,
// which visit treats as nothing to jump to.
int lineOfCursorEntry(const Container& document) {
    bool ok = false;
    const int line = document.BookmarkLines.at(document.BookmarkCursor).toInt(&ok);
    return ok ? line : -1;
}

} // namespace

namespace Bookmarks {

void ToggleBookmark(Container& document) {
    const LineRange range = LineRange::of(*document.Editor);
    // Every line from first to last inclusive is toggled on its own, using the round-rectangle
    // marker drawn in yellow and blue.
    for (int line = range.first; line <= range.last; ++line)
        document.ToggleBookmark(line, QsciScintillaBase::SC_MARK_ROUNDRECT, QColor(Qt::yellow),
                                QColor(Qt::blue));
}

int NextBookmark(Container& document) {
    const int last = int(document.BookmarkLines.size()) - 1;
    if (last < 0)
        return -1;
    // A cursor past the end or below 0 restarts at 0. For example, with three entries, cursor 2
    // moves to 3 and wraps to 0.
    if (++document.BookmarkCursor > last || document.BookmarkCursor < 0)
        document.BookmarkCursor = 0;
    return lineOfCursorEntry(document);
}

int PreviousBookmark(Container& document) {
    const int last = int(document.BookmarkLines.size()) - 1;
    if (last < 0)
        return -1;
    // Removing bookmarks can leave the cursor beyond the end of the list.
    if (--document.BookmarkCursor < 0 || document.BookmarkCursor > last)
        document.BookmarkCursor = last;
    return lineOfCursorEntry(document);
}

void ClearAllBookmarks(Container& document) {
    // Only markers with the bookmark marker number are removed.
    document.Editor->markerDeleteAll(OrbEditor::kBookmarkMarker);
    document.BookmarkLines.clear();
    document.BookmarkCursor = 0;
}

namespace {

// Moves the active document's bookmark cursor and jumps to its line.
void visit(DocumentTable& documents, int (*move)(Container&)) {
    Container* active = documents.ActiveContainer();
    if (!active)
        return;
    // A negative line means there is no entry to jump to.
    if (const int line = move(*active); line >= 0)
        documents.ShowFileAtLine(active, line);
}

} // namespace

void AddCommands(CommandTable& commands, DocumentTable& documents) {
    // Toggle and Clear go through ActiveDocumentCommand, which already makes them usable while
    // busy. Next and Previous change no text and are marked usable while busy here.
    commands.add({
        ActiveDocumentCommand(documents, "mnuBookmarkLine", "Toggle Bookmark (Selection)",
                              ToggleBookmark, QKeySequence(Qt::CTRL | Qt::Key_F2))
            .withIcon("bookmark-new")
            .shownAs({{"tlbBtnToggleBookmark", "Bookmark"},
                      {"pmnuBookmarkLine", "Bookmark / Clear Bookmarks"}}),
        Command("mnuGoToNextBookmark", "Go To Next Bookmarked Point", QKeySequence(Qt::Key_F2),
                [&documents] { visit(documents, NextBookmark); })
            .usableWhileBusy()
            .withIcon("orbide-bookmark-next")
            .shownAs({{"tlbBtnBookmarkGoNext", "Next Mark"}}),
        Command("mnuGoToPreviousBookmarkPoint", "Go To Previous Bookmarked Point",
                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2),
                [&documents] { visit(documents, PreviousBookmark); })
            .usableWhileBusy()
            .withIcon("orbide-bookmark-previous")
            .shownAs({{"tlbBtnBookmarkGoPrev", "Previous Mark"}}),
        ActiveDocumentCommand(documents, "mnuClearBookmark", "Clear All Bookmarks",
                              ClearAllBookmarks),
    });
    SetToolbarHints(commands, {{"tlbBtnToggleBookmark", "Bookmark"},
                               {"tlbBtnBookmarkGoNext", "Jump To Next Bookmark"},
                               {"tlbBtnBookmarkGoPrev", "Jump To Previous Bookmark"}});
}

} // namespace Bookmarks
