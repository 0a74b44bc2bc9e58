/*
 * Implements the three display toggles and the fold command on one Container's editor, and
 * registers them as commands on whatever document is active when they are triggered. Each toggle
 * reads the editor's current setting, sets the opposite and returns the state it set, which the
 * command then writes into its checkable action.
 */
#include "tools/ui/EditorDisplayToggles.h"

#include "documents/ui/Container.h"
#include "documents/ui/OrbEditor.h"
#include "tools/ui/ActiveDocumentCommand.h"

#include <QAction>

namespace EditorDisplayToggles {

// Any wrap mode other than none counts as wrapped and is turned off. From none, wrapping starts
// only when MayWrap allows it; otherwise the result false leaves the mark unchecked.
bool WordWrap(Container& document) {
    OrbEditor& editor = *document.Editor;
    // Wrapping a huge document would lay out all of its lines on every jump,
    // so such a document stays unwrapped.
    const bool wrap = editor.wrapMode() == QsciScintilla::WrapNone && document.MayWrap();
    editor.setWrapMode(wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    return wrap;
}

bool TabsIntoSpaces(Container& document) {
    OrbEditor& editor = *document.Editor;
    editor.setIndentationsUseTabs(!editor.indentationsUseTabs());
    // True when indentation now uses spaces.
    return !editor.indentationsUseTabs();
}

bool ShowDocumentSpaces(Container& document) {
    OrbEditor& editor = *document.Editor;
    // Any visibility other than invisible is switched to invisible.
    const bool show = editor.whitespaceVisibility() == QsciScintilla::WsInvisible;
    editor.setWhitespaceVisibility(show ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    return show;
}

void FoldUnfoldAll(Container& document) {
    // The argument true takes child fold points along, so nested blocks fold or unfold with the
    // outer ones.
    document.Editor->foldAll(true);
}

void AddCommands(CommandTable& commands, DocumentTable& documents) {
    // commands and documents are captured by reference, so both must outlive the table's actions.
    // With no active document, the action keeps the check state that triggering gave it.
    const auto toggle = [&commands, &documents](const QString& name, const QString& caption,
                                                bool (*operation)(Container&)) {
        // The command has turned its mark already; the mark then shows the
        // state the editor was given.
        return Command(name, caption, {},
                       [&commands, &documents, name, operation] {
                           if (Container* active = documents.ActiveContainer())
                               commands.action(name)->setChecked(operation(*active));
                       })
            .checkable()
            .usableWhileBusy();
    };
    commands.add({
        toggle("tlbBtnWordWrap", "Word Wrap", WordWrap).withIcon("text-wrap"),
        toggle("mnuTabsIntoSpaces", "Tabs Into Spaces", TabsIntoSpaces),
        toggle("mnuShowDocumentSpaces", "Show Document Spaces", ShowDocumentSpaces),
        ActiveDocumentCommand(documents, "pmnuFoldUnFold", "Fold / Unfold All", FoldUnfoldAll),
    });
    SetToolbarHints(commands, {{"tlbBtnWordWrap", "Word Wrap"}});
}

} // namespace EditorDisplayToggles
