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
        if (pickers.selectedProfile() < 0) {
            prompter.message(QStringLiteral("No Profile Selected."));
            return QString();
        }
        return StringHelpers::GetDirFromPath(pickers.selectedCompilerLocation());
    };

    commands.add({
        Command("mnuCompileFile", "Compile File", QKeySequence(Qt::Key_F9),
                [&session] { session.mnuCompileFileClick(); })
            .shownAs({{"tlbBtnCompile", "Compile"}}),
        Command("mnuCompileAndRun", "Compile && Run (Not Completed)").when([] { return false; }),
        Command("mnuCompilerProfiles", "Compiler Profiles...", {}, targets.showProfilesDialog)
            .withoutDocument()
            .shownAs({{"tlbBtnCompilerProfiles", "Profiles"}}),
        Command("mnuOpenCompilerDir", "Open Compiler Dir With Explorer", {},
                [compilerFolder] {
                    const QString folder = compilerFolder();
                    if (!folder.isNull())
                        DesktopActions::OpenExplorerAtFolder(folder);
                }),
        Command("mnuOpenCommandLineAtCompilerDir", "Open Command Line at Compiler's Dir", {},
                [compilerFolder, &folders, &prompter] {
                    const QString folder = compilerFolder();
                    if (!folder.isNull())
                        DesktopActions::OpenCommandPromptAtFolder(folder, folders.outputDir(),
                                                                  prompter);
                }),
        Command("mnuOpenOutputDir", "Open OrbIDE Output Dir", {},
                [&folders] { DesktopActions::OpenExplorerAtFolder(folders.outputDir()); }),
    });
    commands.action(QStringLiteral("tlbBtnCompile"))
        ->setToolTip(QStringLiteral("Compile Current File"));
}
