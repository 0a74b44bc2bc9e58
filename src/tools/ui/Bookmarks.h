#pragma once

class CommandTable;
class Container;
class DocumentTable;

// The bookmarks of a document: its `BookmarkLines` (sorted as strings) and
// `BookmarkCursor`, the position in that list visited last.
namespace Bookmarks {

// Toggles a bookmark on every line of the line range.
void ToggleBookmark(Container& document);
// The next (previous) entry of the list, after the cursor moves on, wrapping
// round at the ends; the line is selected with the caret at its start. An
// empty list does nothing.
void NextBookmark(Container& document);
void PreviousBookmark(Container& document);
// Removes every bookmark marker, empties the list and resets the cursor.
void ClearAllBookmarks(Container& document);

// The commands above, each on the active document, with their menu, pop-up
// and toolbar items and keys.
void AddCommands(CommandTable& commands, DocumentTable& documents);

} // namespace Bookmarks
