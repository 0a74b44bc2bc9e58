/*
 * Tests ProgramRuns, which turns the result of a compile into a command that runs it. BuiltProgram
 * picks that command from the compiler kind, output folder, base name, compiler path and class
 * paths. When the program is missing or cannot be run, it returns nothing and puts one message in
 * the prompter. CapturedScript and TerminalScript turn a ProgramRun into script lines. The tests
 * write those lines with LineFiles::writeLines and run them with ScriptProcess::run, checking the
 * output and the exit status.
 */
#include "compile/ProgramRun.h"
#include "platform/LineFiles.h"
#include "platform/ScriptProcess.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Writes the text (a bare shebang by default), adds the owner's execute bit and returns the full
// path.
QString executable(const TestAppFolder& app, const QString& relative,
                   const QByteArray& text = "#!/bin/sh\n") {
    const QString path = app.write(relative, text);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

TEST(ProgramRun, EachKindRunsWhatItsCompileLeaves) {
    TestAppFolder app;
    const QString w = app.file("w");
    executable(app, "w/hello");
    app.write("w/Hello.class", "");
    app.write("w/hello.exe", "");
    const QString jdkJava = executable(app, "jdk 1/bin/java");
    const QString jdkJavac = executable(app, "jdk 1/bin/javac");
    struct Case {
        const char* kind;
        const char* base;
        QString compiler;
        QStringList classPaths;
        QString command;
    } cases[] = {
        {"GCC", "hello", "/usr/bin/c++", {}, w + "/hello"},
        {"FPC", "hello", "/usr/bin/fpc", {}, w + "/hello"},
        {"HASKELL_GHC", "hello", "/usr/bin/ghc", {}, w + "/hello"},
        // The java beside javac, else the one on PATH.
        {"JAVA", "Hello", jdkJavac, {}, "'" + jdkJava + "' -cp . Hello"},
        {"JAVA",
         "Hello",
         "/nowhere/javac",
         {"/lib/a b", "/lib/c"},
         "java -cp '.:/lib/a b:/lib/c' Hello"},
        {"CSHARP", "hello", "/nowhere/mcs", {}, "mono " + w + "/hello.exe"},
        {"VBNET", "hello", "/nowhere/vbnc", {}, "mono " + w + "/hello.exe"},
    };
    // GCC, FPC and GHC run the bare output file. Java uses the java beside javac, single-quoted
    // because its folder "jdk 1" holds a space. Otherwise it uses "java" with "." and the class
    // paths joined by ":" into one quoted -cp value. C# and VB.NET hand hello.exe to mono; that
    // file is empty and not executable, so for these kinds it only has to exist.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ScriptedPrompter prompter;
        const std::optional<ProgramRun> run =
            ProgramRuns::BuiltProgram(c.kind, w, c.base, c.compiler, c.classPaths, prompter);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->command, c.command);
        EXPECT_EQ(run->folder, w);
        EXPECT_TRUE(prompter.messageTexts().isEmpty());
    }
}

TEST(ProgramRun, AMissingOrUnusableProgramIsNamedInAMessage) {
    TestAppFolder app;
    const QString w = app.file("w");
    app.write("w/text", "not a program\n");
    executable(app, "w/folder/inside");
    struct Case {
        const char* kind;
        const char* base;
        QString message;
    } cases[] = {
        {"GCC", "gone", w + "/gone cannot be run because it does not exist on disk."},
        {"GCC", "text", w + "/text cannot be run because it is not an executable program."},
        {"GCC", "folder", w + "/folder cannot be run because it is not an executable program."},
        {"JAVA", "Gone", w + "/Gone.class cannot be run because it does not exist on disk."},
        {"CSHARP", "gone", w + "/gone.exe cannot be run because it does not exist on disk."},
    };
    // Missing files and files that cannot be run are told apart. Both a non-executable text file
    // and a folder holding an executable are refused. Java checks for Base.class and C# checks for
    // base.exe.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ScriptedPrompter prompter;
        EXPECT_FALSE(ProgramRuns::BuiltProgram(c.kind, w, c.base, "/usr/bin/c++", {}, prompter));
        EXPECT_EQ(prompter.messageTexts(), QStringList({c.message}));
    }
}

// The captured script runs in the program's folder, keeps both output streams
// in its log, gives no input and ends with the program's status, whatever the
// folder and the log are called.
TEST(ProgramRun, TheCapturedScriptRunsInTheFolderAndKeepsTheOutput) {
    TestAppFolder app;
    // The folder name holds an apostrophe, "$(dir)" and backticks, all of which a shell treats
    // specially unless the script quotes them.
    const QString folder = app.file("it's a $(dir) `x`");
    // The program prints its working folder, writes to stderr, finds its input already at
    // end-of-file and exits with status 5.
    executable(app, "it's a $(dir) `x`/prog",
               "#!/bin/sh\npwd\necho oops >&2\nread line || echo no input\nexit 5\n");
    const QString log = app.file("Output/std out's.log");
    QDir().mkpath(app.file("Output"));
    const QString script = app.file("Output/run_program.bat");
    ASSERT_TRUE(LineFiles::writeLines(
        script, ProgramRuns::CapturedScript({"./prog; echo after", folder}, log)));
    // The script's status is that of its last command, so "./prog; echo after" ends with 0 and
    // "./prog" alone ends with 5.
    EXPECT_EQ(ScriptProcess::run(script), 0);
    EXPECT_EQ(QString::fromUtf8(app.read("Output/std out's.log")),
              folder + "\noops\nno input\nafter\n");

    ASSERT_TRUE(
        LineFiles::writeLines(script, ProgramRuns::CapturedScript({"./prog", folder}, log)));
    EXPECT_EQ(ScriptProcess::run(script), 5);
}

TEST(ProgramRun, TheTerminalScriptShowsTheStatusAndWaitsForEnter) {
    TestAppFolder app;
    const QString folder = app.file("a b");
    executable(app, "a b/prog", "#!/bin/sh\necho hi\nexit 7\n");
    QDir().mkpath(app.file("Output"));
    const QString script = app.file("Output/run_program.bat");
    ASSERT_TRUE(LineFiles::writeLines(script, ProgramRuns::TerminalScript({"./prog", folder})));
    // Standing in for the terminal: the script's output into a file, and an
    // Enter on its input.
    const QString shown = app.file("shown.txt");
    // echo gives the script one empty line to read, which acts as the Enter it waits for. The
    // driver then exits 0 whatever status the program had.
    const QString driver = executable(
        app, "driver", ("#!/bin/sh\necho | /bin/sh '" + script + "' > '" + shown + "'\n").toUtf8());
    EXPECT_EQ(ScriptProcess::run(driver), 0);
    EXPECT_EQ(app.read("shown.txt"),
              "hi\n\nThe program ended with exit status 7. Press Enter to close this window.\n");
}

} // namespace
