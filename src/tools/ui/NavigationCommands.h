#pragma once

class CommandTable;
class Container;
class DocumentTable;

// Commands that move the caret or the selection of a document by whole lines:
// the ends of the document, the line at the caret, the neighbouring lines and
// the ends of the line range.
namespace NavigationCommands {

// Line 0, caret at its start, its text selected.
void StartOfDocument(Container& document);
// The last line (an empty line after a final line break is not one), caret
// at its start, its text selected.
void EndOfDocument(Container& document);
// The caret's line, caret at its start, its text selected.
void SelectLine(Container& document);
// The line after (before) the caret's line, selected the same way; the last
// (first) line stays where it is.
void HighlightNextLine(Container& document);
void HighlightPreviousLine(Container& document);
// From the start of the line range's first line to the end of its last line.
void CompleteSelection(Container& document);
// The caret goes to the start (end) of the document; the selection runs there
// from the anchor (from the selection's start).
void SelectUntilDocumentStart(Container& document);
void SelectUntilDocumentEnd(Container& document);
// The caret, with nothing selected, at the start (end) of the anchor's line.
void StartOfLine(Container& document);
void EndOfLine(Container& document);
// From the start of the anchor's line to the selection's start, and from the
// selection's start to the end of the anchor's line: with nothing selected,
// the line's part before or after the caret.
void CompleteLineSelectionStart(Container& document);
void CompleteLineSelectionEnd(Container& document);

// The commands above, each on the active document, with their menu, pop-up
// and toolbar items.
void AddCommands(CommandTable& commands, DocumentTable& documents);

} // namespace NavigationCommands
