#pragma once

class CommandTable;
class Container;
class DocumentTable;

// Display options of the active editor, switched for the moment only: the
// stored defaults are the language preferences.
namespace EditorDisplayToggles {

// Each inverts its option and gives the new state.
bool WordWrap(Container& document);
bool TabsIntoSpaces(Container& document);
bool ShowDocumentSpaces(Container& document);
// Folds every fold point, or unfolds them all when some are folded.
void FoldUnfoldAll(Container& document);

// The commands above on the active document. The marks of the three toggles
// show the state each use gave the active editor; they are not changed when
// another document becomes active.
void AddCommands(CommandTable& commands, DocumentTable& documents);

} // namespace EditorDisplayToggles
