/*
 * Registers the Compile menu's commands in the command table, each bound to the compile session,
 * the profile pickers or the desktop helpers. Compile && Run and Run decide when clicked whether
 * they act on the selected project or on the active document. They are enabled only while a
 * document is open or a project is selected. The two compiler-folder commands share a lambda that
 * reports when no profile is selected.
 */
#include "compile/ui/CompileCommands.h"

#include "compile/CompileSession.h"
#include "compile/ui/ProfilePickers.h"
#include "platform/AppFolders.h"
#include "platform/DesktopActions.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"
#include "widgets/CommandTable.h"

#include <QAction>

void AddCompileCommands(CommandTable& commands, const CompileCommandTargets& targets) {
    CompileSession& session = targets.session;
    const AppFolders& folders = targets.folders;
    Prompter& prompter = targets.prompter;
    // The folder of the selected profile's compiler; null after a message
    // when no profile is selected.
    const auto compilerFolder = [&pickers = targets.pickers, &prompter] {
        // A negative profile index means nothing is selected in the pickers.
        if (pickers.selectedProfile() < 0) {
            prompter.message(QStringLiteral("No Profile Selected."));
            return QString();
        }
        return StringHelpers::GetDirFromPath(pickers.selectedCompilerLocation());
    };

    // A run works on the selected project when the project tree has the focus
    // or no document is open, otherwise on the active document.
    const auto projectSelected = [&session] {
        // The session's callback may be unset; that counts as no project selected.
        return session.selectedProjectPath && !session.selectedProjectPath().isEmpty();
    };
    const auto documentOpen = [&commands] {
        return commands.documentsOpen && commands.documentsOpen();
    };
    const auto runsProject = [projectSelected, documentOpen,
                              focused = targets.projectTreeHasFocus] {
        // Example: with a project selected and a document open, the project is used only while the
        // tree has focus. With no document open, a selected project is always used.
        return projectSelected() && (!documentOpen() || (focused && focused()));
    };
    // Enables Compile && Run and Run whenever either target exists, even when no document is open.
    const auto runnable = [projectSelected, documentOpen] {
        return documentOpen() || projectSelected();
    };

    commands.add({
        Command("mnuCompileFile", "Compile File", QKeySequence(Qt::Key_F9),
                [&session] { session.mnuCompileFileClick(); })
            .withIcon("orbide-compile")
            .shownAs({{"tlbBtnCompile", "Compile"}}),
        Command("mnuCompileAndRun", "Compile && Run", QKeySequence(Qt::CTRL | Qt::Key_F9),
                [&session, runsProject] { session.CompileAndRun(runsProject()); })
            .withIcon("orbide-compile-run")
            .withoutDocument()
            .when(runnable),
        Command("mnuRun", "Run", QKeySequence(Qt::CTRL | Qt::Key_F5),
                [&session, runsProject] { session.RunProgram(runsProject()); })
            .withIcon("system-run")
            .withoutDocument()
            .when(runnable),
        Command("mnuCompilerProfiles", "Compiler Profiles...", {}, targets.showProfilesDialog)
            .withIcon("applications-development")
            .withoutDocument()
            .shownAs({{"tlbBtnCompilerProfiles", "Profiles"}}),
        Command("mnuOpenCompilerDir", "Open Compiler Dir With Explorer", {},
                [compilerFolder] {
                    // A null result marks the no-profile case, whose message has already been
                    // shown.
                    const QString folder = compilerFolder();
                    if (!folder.isNull())
                        DesktopActions::OpenExplorerAtFolder(folder);
                })
            .withIcon("folder-open"),
        Command("mnuOpenCommandLineAtCompilerDir", "Open Command Line at Compiler's Dir", {},
                [compilerFolder, &folders, &prompter] {
                    const QString folder = compilerFolder();
                    if (!folder.isNull())
                        DesktopActions::OpenCommandPromptAtFolder(folder, folders.outputDir(),
                                                                  prompter);
                })
            .withIcon("utilities-terminal"),
        Command("mnuOpenOutputDir", "Open OrbIDE Output Dir", {},
                [&folders] { DesktopActions::OpenExplorerAtFolder(folders.outputDir()); })
            .withIcon("folder-open"),
    });
    // The tooltip can only be set after add has created the toolbar action.
    commands.action(QStringLiteral("tlbBtnCompile"))
        ->setToolTip(QStringLiteral("Compile Current File"));
}
