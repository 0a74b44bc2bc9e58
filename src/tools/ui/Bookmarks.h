#pragma once

class CommandTable;
class Container;
class DocumentTable;

// The bookmarks of a document: its `BookmarkLines` (sorted as strings) and
// `BookmarkCursor`, the position in that list visited last.
namespace Bookmarks {

// Toggles a bookmark on every line of the line range.
void ToggleBookmark(Container& document);
// Moves the cursor to the next (previous) entry of the list, wrapping round
// at the ends, and gives that entry's line, which the commands jump to; -1
// for an empty list or an entry that is no number.
int NextBookmark(Container& document);
int PreviousBookmark(Container& document);
// Removes every bookmark marker, empties the list and resets the cursor.
void ClearAllBookmarks(Container& document);

// The commands above, each on the active document, with their menu, pop-up
// and toolbar items and keys.
void AddCommands(CommandTable& commands, DocumentTable& documents);

} // namespace Bookmarks
