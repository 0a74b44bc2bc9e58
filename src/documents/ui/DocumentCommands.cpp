/*
 * Registers the document commands in a CommandTable. Each Command pairs an object name, a caption
 * and a shortcut with a lambda that calls into the DocumentTable, TabSessions or desktop helpers
 * taken from the targets. A command may also carry an icon, extra keys, an enabling condition and
 * further menu or toolbar items it is shown as. The lambdas capture those objects by reference, so
 * the objects must outlive the table's actions. After the fixed list, one checkable command is
 * added per Syntax menu entry, and a connection to activeDocumentChanged keeps their check mark on
 * the active document's language.
 */
#include "documents/ui/DocumentCommands.h"

#include "documents/LanguageTable.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "documents/ui/TabSessions.h"
#include "platform/AppFolders.h"
#include "platform/DesktopActions.h"
#include "widgets/CommandTable.h"

namespace {

// Builds a shortcut of Ctrl with one key; for example, ctrl(Qt::Key_S) is the Save shortcut.
QKeySequence ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

// The tab next to the active one, going round at either end.
void stepTab(DocumentTable& documents, int step) {
    const int count = documents.count();
    // With fewer than two tabs there is no other tab to step to, so nothing changes.
    if (count < 2)
        return;
    // Adding count before the modulo keeps a step of -1 from going negative. With 3 tabs and tab 0
    // active, (0 - 1 + 3) % 3 = 2, the last tab. From tab 2 with step 1, (2 + 1 + 3) % 3 = 0, the
    // first tab.
    documents.ActivateDocument((documents.activeIndex() + step + count) % count, true);
    documents.ActiveContainer()->FocusEditor();
}

} // namespace

// The targets struct is read only during this call. The references it holds are copied into the
// lambdas, so the struct itself may go away afterwards, but the objects it refers to may not.
void AddDocumentCommands(CommandTable& commands, const DocumentCommandTargets& targets) {
    DocumentTable& documents = targets.documents;
    // Turns a parameterless DocumentTable member into a command action. For example,
    // onTable(&DocumentTable::SaveAll) calls documents.SaveAll() each time the command is
    // triggered.
    const auto onTable = [&documents](void (DocumentTable::*command)()) {
        return [&documents, command] { (documents.*command)(); };
    };
    // This is the enabling condition of Save. It is false when no document is open, and stays
    // false until the active document has changes.
    const auto activeModified = [&documents] {
        const Container* c = documents.ActiveContainer();
        return c && c->Modified;
    };
    // Undo Last Close is offered only once the table has recorded a path in LastClosedFile.
    const auto somethingClosed = [&documents] { return !documents.LastClosedFile.isEmpty(); };
    // Copied once here. The session pop-up items get this function as the third field of their
    // shownAs entries.
    const auto onFile = targets.filesByTypeOnFile;
    const AppFolders& folders = targets.folders;
    Prompter& prompter = targets.prompter;
    TabSessions& sessions = targets.sessions;

    commands.add({
        Command("mnuReOpenCurrentFile", "Re-Open Current File", {},
                onTable(&DocumentTable::ReOpenCurrentFile))
            .withIcon("view-refresh"),
        Command("mnuEditorOptions", "&TScintilla Editor Options...", {},
                [&documents] {
                    // With no document open the command does nothing. The colour chooser held by
                    // the table is handed to the options dialog.
                    if (Container* c = documents.ActiveContainer())
                        c->ShowEditorOptions(documents.colourChooser);
                })
            .withIcon("preferences-other"),
        Command("mnuSave", "Save", ctrl(Qt::Key_S), onTable(&DocumentTable::SaveActive))
            .withIcon("document-save")
            .when(activeModified)
            .shownAs({{"tlbBtnSave"}, {"pmnuSaveTab", "Save "}, {"pmnuSessionSave", "", onFile}}),
        Command("mnuSaveAs", "Save As", {}, onTable(&DocumentTable::SaveActiveAs))
            .withIcon("document-save-as")
            .alsoKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)})
            .shownAs({{"tlbBtnSaveAs"}, {"pmnuSaveAsTab"}, {"pmnuSessionSaveAs", "", onFile}}),
        Command("mnuSaveAll", "Save All", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
                onTable(&DocumentTable::SaveAll))
            .withIcon("document-save-all"),
        Command("mnuSaveAsAll", "Save As All", {}, onTable(&DocumentTable::SaveAsAll)),
        Command("mnuSaveAllfromLeft", "Save All from Left", {},
                onTable(&DocumentTable::SaveAllFromLeft))
            .shownAs({{"pmnuSaveAllFromLeft"}}),
        Command("mnuSaveAsAllFromLeft", "Save As All from Left", {},
                onTable(&DocumentTable::SaveAsAllFromLeft))
            .shownAs({{"pmnuSaveAsAllFromLeft"}}),
        Command("mnuSaveAllfromRight", "Save All from Right", {},
                onTable(&DocumentTable::SaveAllFromRight))
            .shownAs({{"pmnuSaveAllFromRight"}}),
        Command("mnuSaveAsAllFromRight", "Save As All from Right", {},
                onTable(&DocumentTable::SaveAsAllFromRight))
            .shownAs({{"pmnuSaveAsAllFromRight"}}),
        Command("mnuRenameFile", "Rename Current File", {},
                onTable(&DocumentTable::RenameCurrentFile))
            .shownAs({{"pmnuRenameFileTab", "Rename File"}}),
        Command("pmnuDeleteFile", "Delete File", {}, onTable(&DocumentTable::DeleteCurrentFile))
            .withIcon("edit-delete"),
        Command("mnuRestoreOriginalContents", "Restore Original File Contents", {},
                onTable(&DocumentTable::RestoreOriginalContents))
            .withIcon("document-revert"),
        Command("mnuFileProperties", "File Properties", {}, onTable(&DocumentTable::ShowProperties))
            .withIcon("document-properties")
            .shownAs({{"pmnuFilePropertiesTab", "File Properties"},
                      {"pmnuSessionProperties", "Properties", onFile}}),
        Command("mnuOpenFileDirWithExplorer", "Open File's Dir with Explorer", {},
                [&documents, &prompter] {
                    // Passes the active document's FileName. For a document never saved, this is
                    // its generated tab name.
                    if (Container* c = documents.ActiveContainer())
                        DesktopActions::OpenExplorerAt(c->FileName, prompter);
                })
            .withIcon("folder-open"),
        Command("mnuOpenCommandLineAtFileDir", "Open Command Line at File's Dir", {},
                [&documents, &folders, &prompter] {
                    // Passes the output folder from AppFolders alongside the document's FileName.
                    if (Container* c = documents.ActiveContainer())
                        DesktopActions::OpenCommandPromptAt(c->FileName, folders.outputDir(),
                                                            prompter);
                })
            .withIcon("utilities-terminal"),
        Command("mnuCloseFile", "Close Current File", ctrl(Qt::Key_E),
                onTable(&DocumentTable::CloseCurrentFile))
            .withIcon("document-close")
            .alsoKeys({ctrl(Qt::Key_W)})
            .shownAs({{"mnuClose", "Close"},
                      {"pmnuCloseActiveTab", "Close Active Tab"},
                      {"pmnuSessionCloseFile", "Close File", onFile}}),
        Command("mnuCloseAll", "Close All", {}, onTable(&DocumentTable::CloseAll)),
        Command("mnuCloseAllfromLeft", "Close All from Left", {},
                onTable(&DocumentTable::CloseAllFromLeft))
            .shownAs({{"pmnuCloseTabsFromLeft", "Close Tabs from Left"}}),
        Command("mnuCloseAllFromRight", "Close All from Right", {},
                onTable(&DocumentTable::CloseAllFromRight))
            .shownAs({{"pmnuCloseTabsFromRight", "Close Tabs from Right"}}),
        Command("mnuUndoLastClose", "Undo Last Close", {}, onTable(&DocumentTable::UndoLastClose))
            .when(somethingClosed)
            .shownAs({{"pmnuUndoLastCloseX"}}),
        Command("pmnuReloadFile", "Reload Current File", {},
                onTable(&DocumentTable::ReloadCurrentFile))
            .withIcon("view-refresh"),
        Command("mnuNextTab", "Next Tab", ctrl(Qt::Key_Tab),
                [&documents] { stepTab(documents, 1); })
            .withIcon("go-next")
            .alsoKeys({ctrl(Qt::Key_PageDown)})
            .usableWhileBusy(),
        Command("mnuPreviousTab", "Previous Tab", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                [&documents] { stepTab(documents, -1); })
            .withIcon("go-previous")
            .alsoKeys({ctrl(Qt::Key_PageUp)})
            .usableWhileBusy(),

        Command("mnuSaveTabGroup", "Save Active Session", {},
                [&sessions] { sessions.SaveActiveSession(); })
            .shownAs({{"pmnuSaveTabGroup", "Save Tab Group  / Active Session"}}),
        Command("mnuSaveTabGroupFromLeft", "Save Tab Group from Left", {},
                [&sessions] { sessions.SaveTabGroupFromLeft(); }),
        Command("mnuSaveTabGroupFromRight", "Save Tab Group from Right", {},
                [&sessions] { sessions.SaveTabGroupFromRight(); }),
        Command("mnuOpenTabGroup", "Open OrbIDE Session From File", {},
                [&sessions] { sessions.OpenSession(); })
            .withIcon("document-open-recent")
            .withoutDocument()
            .shownAs({{"tlbBtnSessionOpen", "Open Session"}}),
    });

    // The Syntax menu's mark shows the active document's language.
    const auto checkSyntax = [&commands](int languageCode) {
        // Looks up the Syntax menu object name of that language. Only the entry whose object name
        // equals it is checked; every other entry is cleared.
        const QString checked = languageInfo(languageCode).syntaxMenuObjectName;
        // commands.action has to find every entry. This lambda only runs from triggered commands
        // or the connection below, both after the loop has added all entries.
        for (const SyntaxMenuEntry& entry : syntaxMenuEntries())
            commands.action(entry.objectName)->setChecked(entry.objectName == checked);
    };
    // One command per Syntax menu entry. The language code is copied into each lambda, so each
    // command keeps its own language.
    for (const SyntaxMenuEntry& entry : syntaxMenuEntries()) {
        const int code = entry.languageCode;
        commands.add(Command(entry.objectName, entry.caption, {}, [&documents, checkSyntax, code] {
                         // Sets the language first, then moves the check mark. With no active
                         // document, neither happens.
                         if (Container* c = documents.ActiveContainer()) {
                             c->setSyntax(code);
                             checkSyntax(code);
                         }
                     }).checkable());
    }
    // Using commands as the context object drops this connection when the table is destroyed. This
    // matters because checkSyntax refers to the table by reference.
    QObject::connect(&documents, &DocumentTable::activeDocumentChanged, &commands,
                     [&documents, checkSyntax] {
                         // Moves the marks to the LanguageCode of whichever document comes
                         // forward. This covers a tab switch as well as a newly opened document.
                         if (const Container* c = documents.ActiveContainer())
                             checkSyntax(c->LanguageCode);
                     });
}
