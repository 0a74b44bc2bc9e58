#include "tools/ui/Bookmarks.h"

#include "documents/ui/Container.h"
#include "documents/ui/OrbEditor.h"
#include "tools/ui/ActiveDocumentCommand.h"
#include "tools/ui/LineRange.h"

namespace {

void goToCursorEntry(Container& document) {
    bool ok = false;
    const int line = document.BookmarkLines.at(document.BookmarkCursor).toInt(&ok);
    if (ok)
        document.SelectLine(line);
}

} // namespace

namespace Bookmarks {

void ToggleBookmark(Container& document) {
    const LineRange range = LineRange::of(*document.Editor);
    for (int line = range.first; line <= range.last; ++line)
        document.ToggleBookmark(line, QsciScintillaBase::SC_MARK_ROUNDRECT, QColor(Qt::yellow),
                                QColor(Qt::blue));
}

void NextBookmark(Container& document) {
    const int last = int(document.BookmarkLines.size()) - 1;
    if (last < 0)
        return;
    if (++document.BookmarkCursor > last || document.BookmarkCursor < 0)
        document.BookmarkCursor = 0;
    goToCursorEntry(document);
}

void PreviousBookmark(Container& document) {
    const int last = int(document.BookmarkLines.size()) - 1;
    if (last < 0)
        return;
    // Removing bookmarks can leave the cursor beyond the end of the list.
    if (--document.BookmarkCursor < 0 || document.BookmarkCursor > last)
        document.BookmarkCursor = last;
    goToCursorEntry(document);
}

void ClearAllBookmarks(Container& document) {
    document.Editor->markerDeleteAll(OrbEditor::kBookmarkMarker);
    document.BookmarkLines.clear();
    document.BookmarkCursor = 0;
}

void AddCommands(CommandTable& commands, DocumentTable& documents) {
    commands.add({
        ActiveDocumentCommand(documents, "mnuBookmarkLine", "Toggle Bookmark (Selection)",
                              ToggleBookmark, QKeySequence(Qt::CTRL | Qt::Key_F2))
            .withIcon("bookmark-new")
            .shownAs({{"tlbBtnToggleBookmark", "Bookmark"},
                      {"pmnuBookmarkLine", "Bookmark / Clear Bookmarks"}}),
        ActiveDocumentCommand(documents, "mnuGoToNextBookmark", "Go To Next Bookmarked Point",
                              NextBookmark, QKeySequence(Qt::Key_F2))
            .withIcon("orbide-bookmark-next")
            .shownAs({{"tlbBtnBookmarkGoNext", "Next Mark"}}),
        ActiveDocumentCommand(documents, "mnuGoToPreviousBookmarkPoint",
                              "Go To Previous Bookmarked Point", PreviousBookmark,
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2))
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
