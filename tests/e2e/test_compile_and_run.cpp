// Compile && Run and Run through the real window: real g++ and javac builds,
// the built programs really run, in a stand-in terminal that runs its command
// and keeps what it showed, or with no terminal at all.
#include "MainWindowFixture.h"

#include "compile/ProfileStore.h"
#include "projects/ui/ProjectTree.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QThread>

namespace {

// Writes the arguments it got, one a line, to ran.txt in the folder it runs
// in, says hello and ends with status 3.
const QByteArray kProgram = "#include <cstdio>\n"
                            "int main(int argc, char** argv) {\n"
                            "    std::FILE* f = std::fopen(\"ran.txt\", \"a\");\n"
                            "    std::fputs(\"ran\\n\", f);\n"
                            "    for (int i = 1; i < argc; ++i)\n"
                            "        std::fprintf(f, \"%s\\n\", argv[i]);\n"
                            "    std::fclose(f);\n"
                            "    std::puts(\"hello from program\");\n"
                            "    return 3;\n"
                            "}\n";

// cxx and javac are found once, when the fixture is built, so a test that later empties PATH still
// compiles with the full compiler path; empty means not installed and the test skips.
struct CompileAndRunTest : MainWindowTest {
    QString cxx = QStandardPaths::findExecutable("c++");
    QString javac = QStandardPaths::findExecutable("javac");
    QByteArray savedPath = qgetenv("PATH");

    // A terminal that runs `-e command...` without input and keeps its
    // screen in terminal.screen; terminal.ended gets a line per run.
    void SetUp() override {
        // The script drops its first argument (the "-e"), runs the rest with no input, appends
        // output and errors to terminal.screen, then appends one line to terminal.ended, so lines
        // there count finished runs.
        const QString terminal =
            app.write("bin/term", "#!/bin/sh\nshift\n\"$@\" </dev/null >>'" +
                                      app.file("terminal.screen").toUtf8() + "' 2>&1\necho >>'" +
                                      app.file("terminal.ended").toUtf8() + "'\n");
        // The written script needs owner execute permission before the window can launch it as a
        // program.
        QFile::setPermissions(terminal, QFile::permissions(terminal) | QFileDevice::ExeOwner);
        qputenv("TERMINAL", terminal.toUtf8());
    }
    // The window goes first, while TERMINAL and PATH are still as it saw them, then both are put
    // back for the next test.
    void TearDown() override {
        MainWindowTest::TearDown();
        qunsetenv("TERMINAL");
        qputenv("PATH", savedPath);
    }

    // The profile is written to the compiler list file, and the value AddProfile returns is later
    // used as the picker's index.
    int addProfile(const QString& kind, const QString& compiler, const QString& command,
                   const QString& runCommand = {}, bool shortPaths = true) {
        CompilerProfile p;
        p.ProfileName = kind + " profile";
        p.CompilerName = kind;
        p.CompilerLocation = compiler;
        p.CommandString = command;
        p.RunCommand = runCommand;
        p.UseShortPaths = shortPaths;
        return ProfileStore(app.file("Settings/Compilers.lst")).AddProfile(p);
    }
    void selectProfile(int id) {
        // The picker is refreshed first, so the profile just written is among its entries when the
        // index is set.
        window->RefreshProfilePickers();
        window->profilePicker()->setCurrentIndex(id);
    }
    int terminalRuns() const { return int(app.read("terminal.ended").count('\n')); }
    // The stand-in terminal runs apart from the window.
    bool waitForTerminalRuns(int runs) const {
        QElapsedTimer timer;
        timer.start();
        // The terminal works apart from the window, so this polls for up to 60 seconds, handling
        // events so the window keeps running, with 20 ms sleeps between checks.
        while (terminalRuns() < runs && timer.elapsed() < 60000) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        // Only an exact count succeeds, so a run too many fails the wait as well.
        return terminalRuns() == runs;
    }
    // The window writes this script before a run, so its absence shows that no run was set up.
    QString runScript() const { return app.file("Output/run_program.bat"); }
};

TEST_F(CompileAndRunTest, RunsTheBuiltProgramOnceFromItsFolderAndNeverAfterAFailedCompile) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    const QString source = file("sub/hello.cpp", kProgram);
    start({source});
    selectProfile(addProfile("GCC", cxx, "$(PRFCOMP) $(ACTIVEFILE) -o $(FILEXE)"));
    settings().setBool("MAIN", "Save Files Before Compile", true);
    QAction* compileAndRun = window->action("mnuCompileAndRun");
    // In a Qt action text "&&" shows one literal '&', not a shortcut mark.
    EXPECT_EQ(compileAndRun->text(), "Compile && Run");
    EXPECT_EQ(compileAndRun->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(window->action("mnuRun")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    EXPECT_TRUE(compileAndRun->isEnabled());

    compileAndRun->trigger();
    ASSERT_TRUE(waitForTerminalRuns(1));
    // ran.txt turning up in work/sub shows the program ran in its own folder, and "ran" alone
    // shows it got no arguments.
    EXPECT_EQ(app.read("work/sub/ran.txt"), "ran\n");
    const QByteArray screen = app.read("terminal.screen");
    EXPECT_TRUE(screen.contains("hello from program\n")) << screen.constData();
    EXPECT_TRUE(screen.contains("The program ended with exit status 3. Press Enter to close "
                                "this window."));
    EXPECT_TRUE(prompter.messageTexts().isEmpty())
        << prompter.messageTexts().join('\n').toStdString();

    // The program stays from the last build; a compile that fails runs
    // nothing, not even that.
    active()->Editor->setText("int main() { return nope; }\n");
    // Removing the script from the first run lets its absence after the failing compile prove that
    // nothing was set up to run.
    QFile::remove(runScript());
    trigger("mnuCompileAndRun");
    // The binary from the first build still exists, yet the run count and ran.txt stay unchanged,
    // and the compiler's error naming "nope" reaches the output pane.
    EXPECT_TRUE(QFileInfo::exists(app.file("work/sub/hello")));
    EXPECT_FALSE(QFileInfo::exists(runScript()));
    EXPECT_EQ(terminalRuns(), 1);
    EXPECT_EQ(app.read("work/sub/ran.txt"), "ran\n");
    EXPECT_TRUE(window->originalOutputPane()->toPlainText().contains("nope"));
}

TEST_F(CompileAndRunTest, RunWithoutABuildNamesTheProgramItLookedForAndRunsNothing) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    start();
    // With no document open, neither action can be used.
    EXPECT_FALSE(window->action("mnuCompileAndRun")->isEnabled());
    EXPECT_FALSE(window->action("mnuRun")->isEnabled());
    docs().OpenDocument(file("hello.cpp", kProgram));
    selectProfile(addProfile("GCC", cxx, "$(PRFCOMP) $(ACTIVEFILE) -o $(FILEXE)"));
    ASSERT_TRUE(window->action("mnuRun")->isEnabled());

    trigger("mnuRun");
    // The missing program is named by its full path beside the source, with the source's base name
    // and no extension.
    EXPECT_EQ(prompter.messageTexts().last(),
              app.file("work/hello") + " cannot be run because it does not exist on disk.");
    // A file of that name that is no program.
    file("hello", "just text\n");
    // The file now exists but holds text, so the second message differs from the first.
    trigger("mnuRun");
    EXPECT_EQ(prompter.messageTexts().last(),
              app.file("work/hello") + " cannot be run because it is not an executable program.");
    // Neither refusal writes a run script or starts the terminal.
    EXPECT_FALSE(QFileInfo::exists(runScript()));
    EXPECT_EQ(terminalRuns(), 0);
}

TEST_F(CompileAndRunTest, AJavaClassRunsThroughJavaInItsFolder) {
    if (javac.isEmpty())
        GTEST_SKIP() << "javac is not installed";
    const QString source =
        file("j/Hello.java",
             "public class Hello {\n"
             "    public static void main(String[] args) throws Exception {\n"
             "        java.nio.file.Files.writeString(java.nio.file.Path.of(\"ran.txt\"), "
             "\"java ran\\n\");\n"
             "        System.out.println(\"hello from java\");\n"
             "    }\n"
             "}\n");
    start({source});
    // The compile command has no -o; running the class is left to the window.
    selectProfile(addProfile("JAVA", javac, "$(PRFCOMP) $(ACTIVEFILE)"));
    trigger("mnuCompileAndRun");
    ASSERT_TRUE(waitForTerminalRuns(1)) << prompter.messageTexts().join('\n').toStdString();
    EXPECT_EQ(app.read("work/j/ran.txt"), "java ran\n");
    EXPECT_TRUE(app.read("terminal.screen").contains("hello from java\n"));
    EXPECT_TRUE(app.read("terminal.screen").contains("exit status 0."));
    // The run script starts the class by name with the current folder as class path, and ran.txt
    // in work/j shows that folder was the class's own.
    EXPECT_TRUE(QString::fromUtf8(app.read("Output/run_program.bat")).contains(" -cp . Hello"));
}

TEST_F(CompileAndRunTest, WithTheProjectTreeFocusedTheProjectsBinProgramRuns) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    file("P/src/main.cpp", kProgram);
    QDir().mkpath(app.file("work/P/bin"));
    // The project lists src/main.cpp relative to its own folder and builds all its files into its
    // bin folder, which is made beforehand.
    const QString project = app.write(
        "work/P/P.OPRJ",
        ("[MAIN]\nCompiler Name=GCC\nCompiler Location=" + cxx +
         "\nCompilation Type=1\nCommand String=$(PRJCOMP) $(ALLFILES) -o $(PROJBIN)/$(PROJEXE)\n"
         "Use Short Paths=1\nBinary Directory=0\n[:$PROJECT_DIR/src/main.cpp]\n")
            .toUtf8());
    const QString other = file("other.cpp", "int main() { return 0; }\n");
    start({project, other});
    ASSERT_NE(active(), nullptr);

    // With the editor focused it is the file's run, and no profile is chosen.
    active()->FocusEditor();
    // With other.cpp active and focused, Run acts on that file, and since no profile was chosen it
    // only shows this message.
    trigger("mnuRun");
    EXPECT_EQ(prompter.messageTexts().last(), "You have not selected any profile. Please first "
                                              "select a profile before compiling the file.");

    // Focusing the project tree makes the same actions act on the project, so ran.txt appears
    // under work/P/bin.
    window->projectTree().setFocus();
    trigger("mnuCompileAndRun");
    ASSERT_TRUE(waitForTerminalRuns(1)) << prompter.messageTexts().join('\n').toStdString();
    EXPECT_EQ(app.read("work/P/bin/ran.txt"), "ran\n");
    EXPECT_TRUE(app.read("terminal.screen").contains("hello from program\n"));

    // The tree keeps the focus through the compile, and Run alone starts the
    // project's program again without one.
    QFile::remove(app.file("work/P/src/main.cpp"));
    // With the source gone, any compile would fail, so a second "ran" line can come only from the
    // binary already built.
    trigger("mnuRun");
    ASSERT_TRUE(waitForTerminalRuns(2)) << prompter.messageTexts().join('\n').toStdString();
    EXPECT_EQ(app.read("work/P/bin/ran.txt"), "ran\nran\n");
}

// The variables of a run command become one shell word each, in either path
// mode, whatever the file is called.
TEST_F(CompileAndRunTest, TheRunCommandExpandsAnAwkwardNameAsOneWord) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    // The name carries a single quote, a variable-like $(x), double quotes, a semicolon and a
    // backtick command.
    const QString name = "it's a $(x) \"q\" ;touch pwned;`touch pwned2`";
    const QString source = file(name + ".cpp", kProgram);
    start({source});
    int runs = 0;
    // terminal.ended is never cleared, so the expected run count grows by one per path mode.
    for (const bool shortPaths : {true, false}) {
        SCOPED_TRACE(shortPaths ? "short paths" : "long paths");
        selectProfile(addProfile("GCC", cxx, "$(PRFCOMP) $(ACTIVEFILE) -o $(FILEXE)",
                                 "$(FILEHOME)/$(FILEXE) $(ACTIVEFILE) --done", shortPaths));
        // Removing ran.txt makes each mode's check see only its own run.
        QFile::remove(app.file("work/ran.txt"));
        trigger("mnuCompileAndRun");
        ASSERT_TRUE(waitForTerminalRuns(++runs))
            << prompter.messageTexts().join('\n').toStdString();
        // The full source path arrives as one argument between "ran" and "--done", in both modes.
        EXPECT_EQ(QString::fromUtf8(app.read("work/ran.txt")), "ran\n" + source + "\n--done\n");
    }
    // None of the files named inside the file name exist in the working or output folders, so no
    // part of the name ran as a command.
    EXPECT_FALSE(QFileInfo::exists(app.file("work/pwned")));
    EXPECT_FALSE(QFileInfo::exists(app.file("work/pwned2")));
    EXPECT_FALSE(QFileInfo::exists(app.file("Output/pwned")));
}

TEST_F(CompileAndRunTest, WithoutATerminalTheOutputAndStatusGoToOriginalOutput) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    const QString source = file("hello.cpp", kProgram);
    qunsetenv("TERMINAL");
    // No terminal emulator is on this PATH.
    QDir().mkpath(app.file("emptybin"));
    // With TERMINAL unset and PATH holding only an empty folder, no terminal emulator can be
    // found.
    qputenv("PATH", app.file("emptybin").toUtf8());
    start({source});
    selectProfile(addProfile("GCC", cxx, "$(PRFCOMP) $(ACTIVEFILE) -o $(FILEXE)"));
    trigger("mnuCompileAndRun");

    // The checks follow the trigger with no wait, so without a terminal the program has finished
    // by the time the trigger returns.
    EXPECT_EQ(app.read("work/ran.txt"), "ran\n");
    const QString pane = window->originalOutputPane()->toPlainText();
    // The program's own output comes first and its exit status closes the pane's text.
    EXPECT_TRUE(pane.endsWith("\nhello from program\nThe program ended with exit status 3."))
        << pane.toStdString();
    EXPECT_TRUE(pane.contains("Running " + app.file("work/hello") + " in " + app.file("work")));
    EXPECT_EQ(prompter.messageTexts().last(),
              "No terminal emulator was found ($TERMINAL, x-terminal-emulator or xterm), so the "
              "program ran without one and could not read any input. Its output and exit status "
              "are in the \"Original Output\" pane.");
    // Run stays usable after a run without a terminal, and no stdout log is left in the output
    // folder.
    EXPECT_TRUE(window->action("mnuRun")->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(app.file("Output/std_out_program.log")));
}

} // namespace
