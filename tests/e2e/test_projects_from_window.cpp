/*
 * Drives project commands through the main window: where they are placed, New Project with its
 * modal dialog, adding files from the project tree, and Compile Project. A modal dialog blocks the
 * command that opens it, so each dialog step is queued with whenModal before the command is
 * triggered. The step then runs inside the dialog's event loop and fills in controls found by
 * object name. Answers to file, folder and yes/no prompts are queued on the scripted prompter in
 * the order the code asks for them.
 */
#include "MainWindowFixture.h"

#include "compile/ProfileStore.h"
#include "compile/ui/CompileWindows.h"
#include "compile/ui/ProjectCompileStatus.h"
#include "projects/ui/ProjectCommands.h"
#include "projects/ui/ProjectTree.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Runs a step inside the next modal dialog once it is up.
void whenModal(const std::function<void(QWidget*)>& step) {
    // A zero-delay timer runs only once control is back in an event loop, so this posts itself
    // again on each pass until a modal widget is active and then runs the step once on it.
    QTimer::singleShot(0, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            whenModal(step);
            return;
        }
        step(modal);
    });
}

// A missing control is recorded as a non-fatal test failure that names it, but null is still
// returned to the caller.
template <typename T> T* child(QWidget* dialog, const char* name) {
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST_F(MainWindowTest, TheWindowPlacesTheProjectTreesCommands) {
    const QString project = file("P/P.OPRJ", "[MAIN]\nProject Type=C++\n");
    start();
    // True only when the container widget and the action both exist and the action is among that
    // widget's actions.
    const auto placed = [&](const char* container, const char* item) {
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(container));
        QAction* act = window->action(QString::fromLatin1(item));
        return widget && act && widget->actions().contains(act);
    };
    EXPECT_TRUE(placed("mnuFile", "mnuNewProject"));
    EXPECT_TRUE(placed("mnuFile", "mnuOpenProject"));
    EXPECT_TRUE(placed("mnuCompile", "mnuCompileProject"));
    EXPECT_TRUE(placed("tlbStandard", "tlbBtnOpenProject"));
    EXPECT_EQ(window->action("tlbBtnOpenProject")->text(), "Open OrbIDE Project");
    EXPECT_EQ(window->action("mnuCompileProject")->shortcut(), QKeySequence(Qt::Key_F8));

    // Compile Project waits for a node of the tree, in the menu as in the pop-up.
    EXPECT_FALSE(window->action("mnuCompileProject")->isEnabled());
    // The queued file list answers the open dialog that the toolbar button shows, and the test
    // also checks which filter that dialog was given.
    prompter.queueOpenFiles({project});
    trigger("tlbBtnOpenProject");
    EXPECT_EQ(prompter.shown().last().request.filter, "OrbIDE Projects (*.oprj)|*.oprj");
    EXPECT_EQ(window->OpenProjects, QStringList{project});
    EXPECT_TRUE(window->action("mnuCompileProject")->isEnabled());
    EXPECT_TRUE(window->projectTree().action("pmnuCompileProject")->isEnabled());
    // Closing the only project leaves no tree node, so the menu command goes back to disabled.
    window->projectCommands().pmnuCloseProjectClick();
    EXPECT_TRUE(window->OpenProjects.isEmpty());
    EXPECT_FALSE(window->action("mnuCompileProject")->isEnabled());
}

TEST_F(MainWindowTest, ANewProjectsSourcePathsStartAtTheProfilesCompilerFolder) {
    // The stored profile points to jdk/bin/javac, so the folder expected for a new source path is
    // that file's folder, jdk/bin.
    CompilerProfile profile;
    profile.ProfileName = "javac here";
    profile.CompilerName = "JAVA";
    profile.CompilerLocation = app.write("jdk/bin/javac", "");
    profile.CommandString = "$(PRFCOMP) $(ACTIVEFILE)";
    ProfileStore(app.file("Settings/Compilers.lst")).AddProfile(profile);
    start();
    // Index 0 is the single stored profile, so the new-project dialog starts from its compiler
    // location.
    window->RefreshProfilePickers();
    window->profilePicker()->setCurrentIndex(0);
    // Add Source Path asks for a folder through the prompter and records the request; Cancel then
    // closes the dialog so that trigger() returns.
    whenModal([](QWidget* dialog) {
        child<QPushButton>(dialog, "cmdAddSourcePath")->click();
        child<QPushButton>(dialog, "cmdCancel")->click();
    });
    trigger("mnuNewProject");
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().last().kind, ScriptedPrompter::Kind::Folder);
    EXPECT_EQ(prompter.shown().last().request.folder, app.file("jdk/bin"));
}

TEST_F(MainWindowTest, AProjectMadeInTheWindowGetsFilesAndCompilesLastFirst) {
    const QString cxx = QStandardPaths::findExecutable("c++");
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    const QString home = app.file("projects");
    QDir().mkpath(home);
    start();

    // File > New Project.
    prompter.queueFolder(home);
    prompter.queueOpenFiles({cxx});
    whenModal([&](QWidget* dialog) {
        child<QLineEdit>(dialog, "txtProjectName")->setText("Demo");
        child<QPushButton>(dialog, "cmdBrowseDir")->click();
        child<QComboBox>(dialog, "cboCompilerName")->setCurrentIndex(3); // GNU C++
        child<QPushButton>(dialog, "cmdCompLoc")->click();
        child<QComboBox>(dialog, "cboCompilationType")->setCurrentIndex(1);
        child<QLineEdit>(dialog, "txtCommandString")
            ->setText("$(PRJCOMP) -fsyntax-only $(CMPFILE)");
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    trigger("mnuNewProject");
    // The project lives in a folder named after the project inside the chosen directory, with the
    // subfolders checked below.
    const QString project = home + "/Demo/Demo.OPRJ";
    ASSERT_EQ(window->OpenProjects, QStringList({project}));
    for (const char* sub : {"src", "include", "bin", "import"})
        EXPECT_TRUE(QDir(home + "/Demo/" + sub).exists()) << sub;
    const QString text = QString::fromUtf8(app.read("projects/Demo/Demo.OPRJ"));
    EXPECT_TRUE(text.startsWith("[MAIN]\nProject Type=C++\nCompiler Name=GCC\nCompiler Index=3\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Compiler Location=" + cxx + "\n"));

    // A new file through File Properties, and an existing one.
    ProjectTree& tree = window->projectTree();
    // Selecting the top-level item selects the project node, which the tree commands act on.
    auto* widget = window->findChild<QTreeWidget*>("tvOrbProjects");
    widget->setCurrentItem(widget->topLevelItem(0));
    // The folder answers the File Properties browse button, and Yes answers the yes/no question
    // the command asks.
    prompter.queueFolder(home + "/Demo/src");
    prompter.queueAnswer(PromptAnswer::Yes);
    whenModal([&](QWidget* dialog) {
        child<QLineEdit>(dialog, "txtFileName")->setText("first.cpp");
        child<QPushButton>(dialog, "cmdBrowseDir")->click();
        child<QPushButton>(dialog, "cmdOk")->click();
    });
    window->projectCommands().pmnuAddNewProjectFileClick();
    const QString first = home + "/Demo/src/first.cpp";
    ASSERT_TRUE(QFile::exists(first));
    // The second file has an undeclared name so its syntax check fails, while the first file is
    // rewritten to code that compiles.
    const QString second = app.write("projects/Demo/src/second.cpp", "int g() { return oops; }\n");
    app.write("projects/Demo/src/first.cpp", "int f() { return 0; }\n");
    widget->setCurrentItem(widget->topLevelItem(0));
    prompter.queueOpenFiles({second});
    window->projectCommands().pmnuAddExistingFilesClick();
    EXPECT_EQ(tree.projectFiles(project), QStringList({first, second}));
    // Files are stored relative to the project folder through the $PROJECT_DIR prefix.
    EXPECT_TRUE(QString::fromUtf8(app.read("projects/Demo/Demo.OPRJ"))
                    .contains("[:$PROJECT_DIR/src/first.cpp]\n"));

    // Compile Project from the tree's pop-up: the last file first.
    widget->setCurrentItem(widget->topLevelItem(0));
    // Yes answers the question asked before compiling.
    prompter.queueAnswer(PromptAnswer::Yes);
    tree.action("pmnuCompileProject")->trigger();
    const QStringList report = window->compileWindows().statusDialog()->Report;
    // Eight lines per file: the headers are at 0 and 8 and the status lines at 5 and 13, so
    // second.cpp, which was added last, is reported first and fails.
    ASSERT_EQ(report.size(), 16) << report.join('\n').toStdString();
    EXPECT_EQ(report[0], "<SECOND.CPP>");
    EXPECT_EQ(report[5], "\tStatus: FAIL");
    EXPECT_EQ(report[8], "<FIRST.CPP>");
    EXPECT_EQ(report[13], "\tStatus: SUCCESS");
}

} // namespace
