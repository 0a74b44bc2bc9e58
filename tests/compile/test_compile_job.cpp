/*
 * Runs whole compile jobs end to end. Each test writes sources into a temporary application
 * folder, sets up a job with SetUpCompileJob and a stored profile, and runs it through
 * CompileRunner. It then checks the exit code, the batch script under Output, the rows of the
 * CompilerOutputModel, the raw output document and the command history. Tests that need a real
 * compiler look it up on PATH and skip without it; others use small shell scripts that print
 * chosen output. RealBuildTest instead records make and Ninja logs and feeds them straight to
 * ProcessProjectOutput.
 */
#include "compile/CommandExpander.h"
#include "compile/CompileJob.h"
#include "compile/CompileOutput.h"
#include "compile/CompilerOutputModel.h"
#include "compile/OrbCompileClass.h"
#include "compile/ProfileStore.h"
#include "platform/AppFolders.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>

#include <iostream>
#include <vector>

namespace {

// Compiles real files with the compilers installed by the set-up script.
struct CompileJobTest : ::testing::Test {
    // Declared in this order because each member is built from those above it: the expander needs
    // the folders and prompter, and the runner needs the prompter and expander.
    TestAppFolder app;
    AppFolders folders{app.path()};
    ScriptedPrompter prompter;
    CommandExpander expander{folders, prompter};
    CompileRunner runner{prompter, expander};
    CompilerOutputModel table;
    QTextDocument originalOutput;
    QTextDocument commandHistory;
    ProfileStore profiles{folders.compilersFile()};

    // Empty when the program is not on PATH, which REQUIRE_COMPILER turns into a skip.
    static QString compiler(const char* name) {
        return QStandardPaths::findExecutable(QString::fromLatin1(name));
    }

    // Stores a profile of the given kind and template, then lets SetUpCompileJob fill the job's
    // kind-specific settings before the file, profile id and the three output targets are
    // attached. Every job made here writes to the fixture's one table and two documents.
    OrbCompileClass makeJob(const QString& kind, const QString& compilerPath,
                            const QString& command, const QString& file, bool shortPaths = true) {
        CompilerProfile p;
        p.ProfileName = kind;
        p.CompilerName = kind;
        p.CompilerLocation = compilerPath;
        p.CommandString = command;
        p.UseShortPaths = shortPaths;
        OrbCompileClass job;
        SetUpCompileJob(job, kind, compilerPath, folders, prompter);
        job.File.FilePath = file;
        job.File.ProfileId = profiles.AddProfile(p);
        job.OutputTable = &table;
        job.OriginalOutput = &originalOutput;
        job.CommandHistory = &commandHistory;
        return job;
    }

    // Reads the script the runner wrote for a kind, by the stem the caller passes. Splitting on
    // '\n' leaves an empty last element when the file ends in a line break.
    QStringList batchLines(const QString& kindStem) const {
        return QString::fromUtf8(app.read("Output/run_" + kindStem + ".bat")).split(u'\n');
    }

    // The rows before the summary row.
    QList<OutputRow> messageRows() const {
        // The last two rows are the summary and the empty row. With fewer than two rows qMax keeps
        // the length at zero, so the result is empty.
        QList<OutputRow> rows = table.rows();
        return rows.mid(0, qMax<qsizetype>(0, rows.size() - 2));
    }

    // Every finished run ends the table the same way: the summary row second to last, naming the
    // file as the caller passes it (upper case in these tests), and a default OutputRow last.
    void expectSummary(const QString& fileName, bool success) const {
        ASSERT_GE(table.rowCount(), 2);
        const OutputRow& summary = table.row(table.rowCount() - 2);
        EXPECT_EQ(summary.FileName, fileName);
        EXPECT_EQ(summary.Message, success ? kCompileSucceededMessage : kCompileFailedMessage);
        EXPECT_EQ(table.rows().last(), OutputRow{});
    }

    // Line numbers are compared as text, so a row without a line is matched with " ---- ". Any row
    // with this path and a message containing the part is enough.
    bool hasRow(const QString& path, const QString& line, const QString& messagePart) const {
        for (const OutputRow& r : table.rows()) {
            if (r.FilePath == path && r.LineNumber == line && r.Message.contains(messagePart))
                return true;
        }
        return false;
    }

    // Adds the owner's execute bit so the shell can run the script.
    QString executable(const QString& relative, const QByteArray& script) const {
        const QString path = app.write(relative, script);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    // Printed only after a failure, to show what the analyser made of the output.
    void dumpRows() const {
        for (const OutputRow& r : table.rows())
            std::cerr << "[" << r.FilePath.toStdString() << "|" << r.FileName.toStdString() << "|"
                      << r.LineNumber.toStdString() << "|" << r.Message.toStdString() << "]\n";
    }
};

// Declares var as the program's path or skips the test. It must be used at the top of a test body
// because GTEST_SKIP returns from it, and the caller supplies the closing semicolon.
#define REQUIRE_COMPILER(var, name)                                                                \
    const QString var = compiler(name);                                                            \
    if (var.isEmpty())                                                                             \
    GTEST_SKIP() << name << " is not installed"

TEST_F(CompileJobTest, BrokenCppFileWithGcc) {
    REQUIRE_COMPILER(cxx, "c++");
    const QString file =
        app.write("work/broken.cpp", "int main() {\n    return undefined_name;\n}\n");
    // -fsyntax-only checks the file without writing any output file into the work folder.
    OrbCompileClass job = makeJob("GCC", cxx, "$(PRFCOMP) -fsyntax-only $(ACTIVEFILE)", file);
    // The exit code is returned, stored on the job's file and kept by the runner.
    const int exitCode = runner.RunCompileJob(job);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(job.File.ExitCode, 1);
    EXPECT_EQ(runner.LastExitCode(), 1);
    // The script changes to the file's folder and puts the compiler's folder first on PATH. Its
    // second line is the command with standard output and error redirected into per-kind logs
    // under Output. The empty last element comes from the final line break.
    EXPECT_EQ(
        batchLines("gcc"),
        QStringList({"cd " + app.file("work") + "; PATH=" + QFileInfo(cxx).absolutePath() +
                         ":$PATH; export PATH",
                     cxx + " -fsyntax-only " + file + " >" + app.path() +
                         "/Output/std_out_gcc.log 2>" + app.path() + "/Output/std_err_gcc.log",
                     ""}));
    // The quotes are the compiler's own (typographic in a UTF-8 locale).
    EXPECT_TRUE(hasRow(file, "2", "was not declared in this scope"));
    EXPECT_TRUE(hasRow(file, "2", "undefined_name"));
    // Rows point at the file, or at nothing for the compiler's context lines.
    for (const OutputRow& r : messageRows())
        EXPECT_TRUE(r.FileName == "broken.cpp" || r.FileName == " ---- ")
            << r.FileName.toStdString();
    // Context rows such as "In function" are not counted, so the one error gives 1.
    EXPECT_EQ(job.File.ErrorCount, 1);
    expectSummary("BROKEN.CPP", false);
    EXPECT_TRUE(originalOutput.toPlainText().contains("undefined_name"));
    // The history holds the command as written into the batch, without the cd line.
    EXPECT_EQ(commandHistory.toPlainText(), batchLines("gcc")[1]);
    // The logs are gone; a file compiled alone writes no clean-up script.
    EXPECT_FALSE(QFile::exists(app.file("Output/std_err_gcc.log")));
    EXPECT_FALSE(QFile::exists(app.file("Output/std_out_gcc.log")));
    EXPECT_FALSE(QFile::exists(app.file("Output/CleanUp.bat")));
    // A run that produced output shows no prompt.
    EXPECT_TRUE(prompter.shown().isEmpty());
    if (HasFailure())
        dumpRows();
}

TEST_F(CompileJobTest, CleanCompileLeavesTheSummaryAndTheEmptyRow) {
    REQUIRE_COMPILER(cxx, "c++");
    const QString file = app.write("work/good.cpp", "int main() { return 0; }\n");
    OrbCompileClass job = makeJob("GCC", cxx, "$(PRFCOMP) -fsyntax-only $(ACTIVEFILE)", file);
    EXPECT_EQ(runner.RunCompileJob(job), 0);
    // A clean compile adds no message rows, only the summary and the empty row.
    EXPECT_EQ(table.rowCount(), 2);
    expectSummary("GOOD.CPP", true);
    EXPECT_EQ(job.File.ErrorCount, 0);
}

TEST_F(CompileJobTest, AMissingCompilerWritesNoBatch) {
    const QString file = app.write("work/good.cpp", "int main() { return 0; }\n");
    // The compiler path does not exist, so -1 is returned before any batch is written.
    OrbCompileClass job = makeJob("GCC", app.file("nowhere/c++"), "$(PRFCOMP) $(ACTIVEFILE)", file);
    EXPECT_EQ(runner.RunCompileJob(job), -1);
    EXPECT_FALSE(QFile::exists(app.file("Output/run_gcc.bat")));
    // The table gets a single row, and no summary is checked.
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(CompileJobTest, ACommandTheShellCannotFindLeavesOnlyTheSummary) {
    const QString file = app.write("work/good.cpp", "int main() { return 0; }\n");
    for (const char* kind : {"GCC", "FPC"}) {
        // /bin/sh exists, so the batch is written and run. The shell's 127 for an unknown command
        // comes back as the job's exit code, for either kind.
        OrbCompileClass job =
            makeJob(kind, "/bin/sh", "orbide-no-such-compiler $(ACTIVEFILE)", file);
        EXPECT_EQ(runner.RunCompileJob(job), 127) << kind;
        // What the shell printed about the missing command gives no message row.
        EXPECT_EQ(table.rowCount(), 2) << kind;
        expectSummary("GOOD.CPP", false);
    }
}

TEST_F(CompileJobTest, BrokenPascalFileWithFpc) {
    REQUIRE_COMPILER(fpc, "fpc");
    const QString file =
        app.write("work/broken.pas", "program broken;\nbegin\n  writeln(undefinedname);\nend.\n");
    OrbCompileClass job = makeJob("FPC", fpc, "$(PRFCOMP) $(ACTIVEFILE)", file);
    EXPECT_EQ(runner.RunCompileJob(job), 1);
    // The second script line holds the command and its redirections; this kind's logs carry the
    // stem "fpc".
    EXPECT_EQ(batchLines("fpc")[1], fpc + " " + file + " >" + app.path() +
                                        "/Output/std_out_fpc.log 2>" + app.path() +
                                        "/Output/std_err_fpc.log");
    EXPECT_TRUE(hasRow(file, "3", "Error: Identifier not found \"undefinedname\""));
    // At least one; how many further errors the compiler reports is not fixed.
    EXPECT_GE(job.File.ErrorCount, 1);
    expectSummary("BROKEN.PAS", false);
    if (HasFailure())
        dumpRows();
}

TEST_F(CompileJobTest, BrokenJavaFileWithJavac) {
    REQUIRE_COMPILER(javac, "javac");
    const QString file =
        app.write("work/A.java", "public class A {\n    public static void "
                                 "main(String[] a) {\n        int x = 1\n    }\n}\n");
    // $(FILEHOME) expands to the file's folder, here work, so javac writes its class file there.
    OrbCompileClass job = makeJob("JAVA", javac, "$(PRFCOMP) -d $(FILEHOME) $(ACTIVEFILE)", file);
    EXPECT_EQ(runner.RunCompileJob(job), 1);
    EXPECT_EQ(batchLines("java")[1], javac + " -d " + app.file("work") + " " + file + " >" +
                                         app.path() + "/Output/std_out_java.log 2>" + app.path() +
                                         "/Output/std_err_java.log");
    EXPECT_TRUE(hasRow(file, "3", "error: ';' expected"));
    expectSummary("A.JAVA", false);
    if (HasFailure())
        dumpRows();
}

TEST_F(CompileJobTest, BrokenDFileWithLdc) {
    REQUIRE_COMPILER(ldmd2, "ldmd2");
    const QString file =
        app.write("work/a.d", "import std.stdio;\nvoid main() {\n    writeln(x);\n}\n");
    OrbCompileClass job = makeJob("DMD", ldmd2, "$(PRFCOMP) -o- $(ACTIVEFILE)", file);
    EXPECT_EQ(runner.RunCompileJob(job), 1);
    // ldmd2 reports on standard error and names the file as it was given.
    EXPECT_TRUE(hasRow(file, "3", "undefined identifier"));
    expectSummary("A.D", false);
    if (HasFailure())
        dumpRows();
}

TEST_F(CompileJobTest, BrokenCSharpFileWithMono) {
    REQUIRE_COMPILER(mcs, "mcs");
    const QString file = app.write(
        "work/a.cs", "class A {\n    static void Main() {\n        int y = x;\n    }\n}\n");
    OrbCompileClass job =
        makeJob("CSHARP", mcs, "$(PRFCOMP) -out:$(FILEHOME)/a.exe $(ACTIVEFILE)", file);
    EXPECT_EQ(runner.RunCompileJob(job), 1);
    EXPECT_TRUE(
        hasRow(file, "3", "error CS0103: The name `x' does not exist in the current context"));
    expectSummary("A.CS", false);
    if (HasFailure())
        dumpRows();
}

TEST_F(CompileJobTest, BrokenHaskellFileWithGhc) {
    REQUIRE_COMPILER(ghc, "ghc");
    const QString file = app.write("work/M.hs", "main :: IO ()\nmain = print x\n");
    OrbCompileClass job =
        makeJob("HASKELL_GHC", ghc, "$(PRFCOMP) -fno-code $(ACTIVEFILE)", file, false);
    EXPECT_EQ(runner.RunCompileJob(job), 1);
    EXPECT_TRUE(hasRow(file, "2", "Variable not in scope: x"));
    expectSummary("M.HS", false);
    if (HasFailure())
        dumpRows();
}

TEST_F(CompileJobTest, AwkwardFileNamesReachTheCompilerAsOneFile) {
    REQUIRE_COMPILER(cxx, "c++");
    // The names hold a blank, ';', "$(...)", back-quotes and both quote kinds. Each must reach the
    // compiler as one word in both path modes, so nothing in a name runs as a command.
    const QStringList names = {"a b.cpp", "x;touch pwned.cpp", "$(id).cpp", "q`touch pwned2`.cpp",
                               "it's \"here\".cpp"};
    for (bool shortPaths : {true, false}) {
        for (int i = 0; i < names.size(); ++i) {
            // The marker ties each #error row to one name and one path mode.
            const QString marker = QStringLiteral("MARKER_%1_%2").arg(i).arg(shortPaths);
            const QString file =
                app.write("work/" + names[i], ("#error " + marker + "\n").toUtf8());
            OrbCompileClass job =
                makeJob("GCC", cxx, "$(PRFCOMP) -fsyntax-only $(ACTIVEFILE)", file, shortPaths);
            EXPECT_EQ(runner.RunCompileJob(job), 1) << names[i].toStdString();
            EXPECT_TRUE(hasRow(file, "1", marker)) << names[i].toStdString();
            for (const OutputRow& r : messageRows()) {
                // Every row that has a path must name the whole file, not a piece cut at a blank,
                // quote or ';'.
                if (r.FilePath != " ---- ") {
                    EXPECT_EQ(r.FilePath, file) << names[i].toStdString();
                }
            }
        }
    }
    // The work folder holds only the files written here, one per name, so no name created a file.
    const QStringList entries = QDir(app.file("work")).entryList(QDir::Files);
    EXPECT_EQ(entries.size(), names.size()) << entries.join(", ").toStdString();
    // Nor did any file appear in Output or in the compiler's own folder.
    EXPECT_FALSE(QFile::exists(app.file("Output/pwned")));
    EXPECT_FALSE(QFile::exists(QFileInfo(cxx).absolutePath() + "/pwned"));
    if (HasFailure())
        dumpRows();
}

TEST_F(CompileJobTest, BannerLinesOfCSharpAreShownButNotAnalysed) {
    // A stand-in for the Windows compiler, which starts with a banner.
    const QString csc = app.write(
        "tools/csc", "#!/bin/sh\necho 'Microsoft (R) Visual C# Compiler version 4.8.3761.0'\n"
                     "echo 'Copyright (C) Microsoft Corporation. All rights reserved.'\necho\n"
                     "echo 'C:\\w\\a.cs(12,5): error CS0103: The name x does not exist'\nexit 1\n");
    // The script prints two banner lines, a blank line and one message, then exits with 1.
    QFile::setPermissions(csc, QFile::permissions(csc) | QFileDevice::ExeOwner);
    // The file is never read, so it need not exist.
    OrbCompileClass job = makeJob("CSHARP", csc, "$(PRFCOMP) $(ACTIVEFILE)", "/w/a.cs");
    EXPECT_EQ(runner.RunCompileJob(job), 1);
    // The banner stays in the raw output document.
    EXPECT_TRUE(originalOutput.toPlainText().startsWith("Microsoft (R) Visual C# Compiler"));
    ASSERT_EQ(messageRows().size(), 1);
    EXPECT_EQ(messageRows()[0].LineNumber, "12");
    EXPECT_EQ(messageRows()[0].Message, "error CS0103: The name x does not exist");
}

// Only the .NET compilers start with a banner, so only their kinds drop one;
// for any other kind such lines are messages.
TEST_F(CompileJobTest, OnlyTheDotNetKindsDropABanner) {
    // Each case names a kind, the one message its script prints after a two-line banner, and the
    // number of message rows expected.
    const struct {
        const char* kind;
        const char* message;
        int rows;
    } cases[] = {
        {"VBNET", "/w/a.vb(7) : error BC30451: x", 1},
        {"CSHARP", "/w/a.cs(12,5): error CS0103: x", 1},
        {"DMD", "/w/a.d(3): Error: x", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The shared table is cleared so that each case counts only its own rows.
        table.clear();
        const QString tool =
            app.write(QStringLiteral("tools/") + c.kind,
                      QByteArray("#!/bin/sh\necho 'Microsoft (R) Compiler version 4.8'\n"
                                 "echo 'Copyright (C) Microsoft Corporation.'\necho '") +
                          c.message + "'\nexit 1\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
        // The template is only the compiler, since the script ignores any arguments.
        OrbCompileClass job = makeJob(c.kind, tool, "$(PRFCOMP)", "/w/a.src");
        EXPECT_EQ(runner.RunCompileJob(job), 1);
        const QList<OutputRow> rows = messageRows();
        // VBNET and CSHARP drop the two banner lines and give one row; DMD turns them into rows as
        // well, giving three.
        ASSERT_EQ(rows.size(), c.rows);
        // The last row is always the message line, pointing at the path before its '('.
        EXPECT_EQ(rows.last().FilePath, QString::fromLatin1(c.message).section(u'(', 0, 0));
        EXPECT_TRUE(originalOutput.toPlainText().contains("Copyright (C) Microsoft"));
    }
}

// DMC names a file once; the lines after it, even those of a later compile,
// belong to that file.
TEST_F(CompileJobTest, TheRememberedDmcPathOutlivesACompile) {
    // The script echoes its first argument, so each job's template decides the one line it prints.
    const QString sc = app.write("tools/sc", "#!/bin/sh\necho \"$1\"\nexit 1\n");
    QFile::setPermissions(sc, QFile::permissions(sc) | QFileDevice::ExeOwner);
    // The first run prints a line that names /w/a.c.
    OrbCompileClass first =
        makeJob("DMC", sc, "$(PRFCOMP) '/w/a.c(3) : Error: undefined identifier'", "/w/a.c");
    EXPECT_EQ(runner.RunCompileJob(first), 1);
    // The second run's line names no file at all.
    OrbCompileClass second =
        makeJob("DMC", sc, "$(PRFCOMP) 'Fatal error: out of memory'", "/w/z.c");
    EXPECT_EQ(runner.RunCompileJob(second), 1);
    // A single message row is expected before the second run's summary, so the first run's rows no
    // longer count.
    const QList<OutputRow> rows = messageRows();
    ASSERT_EQ(rows.size(), 1);
    // The row takes /w/a.c, remembered from the first run, even though this job's file is /w/z.c.
    EXPECT_EQ(rows[0].FilePath, "/w/a.c");
    EXPECT_EQ(rows[0].Message, "Fatal error: out of memory");
}

TEST_F(CompileJobTest, KindsWithoutALogAlwaysReportTheMissingOutput) {
    // For these kinds the runner reads no log, so it reports missing output through the prompter
    // even though the command succeeds.
    for (const char* kind : {"PELLES", "PYTHON"}) {
        // Cleared so each kind's message list is checked on its own.
        prompter.clear();
        OrbCompileClass job = makeJob(kind, "/bin/sh", "true", "/w/a.c");
        EXPECT_EQ(runner.RunCompileJob(job), 0) << kind;
        EXPECT_EQ(prompter.messageTexts(),
                  QStringList({"Unable to retrieve compiler output! This happens when the "
                               "command string is invalid. Please check your command string."}));
    }
    // After both kinds the shared table holds a single row.
    EXPECT_EQ(table.rowCount(), 1);
}

TEST_F(CompileJobTest, AProjectFileCompileWritesTheCleanUpScriptAndKeepsEarlierRows) {
    REQUIRE_COMPILER(cxx, "c++");
    // Compilation Type=1 makes every file use the shared Command String; the project file has no
    // file sections.
    const QString project = app.write("work/P/P.OPRJ", ("[MAIN]\nCompiler Location=" + cxx +
                                                        "\nCompilation Type=1\nCommand "
                                                        "String=$(PRJCOMP) -fsyntax-only "
                                                        "-fno-diagnostics-show-caret "
                                                        "$(CMPFILE)\n")
                                                           .toUtf8());
    const QString a = app.write("work/P/a.cpp", "int f() { return nope; }\n");
    const QString b = app.write("work/P/b.cpp", "int g() { return 0; }\n");
    QStringList report;
    // b is compiled first, so its success summary comes before a's rows.
    for (const QString& file : {b, a}) {
        OrbCompileClass job;
        SetUpCompileJob(job, "GCC", cxx, folders, prompter);
        job.File.InProject = true;
        job.File.ProjectPath = project;
        job.File.FilePath = file;
        job.OutputTable = &table;
        // Both runs append their report blocks to the same list.
        job.Report = &report;
        runner.RunCompileJob(job);
        // Adds this file's block to job.Report.
        AppendCompileReport(job, file, expander);
    }
    // A file compiled in a project writes CleanUp.bat, here holding only a line break.
    EXPECT_EQ(app.read("Output/CleanUp.bat"), "\n");
    // b's summary, then a's messages and summary, then the empty row.
    ASSERT_EQ(table.rowCount(), 5);
    EXPECT_EQ(table.row(0).Message, kCompileSucceededMessage);
    EXPECT_EQ(table.row(0).FileName, "B.CPP");
    EXPECT_EQ(table.row(1).FilePath, a); // "In function ..."
    EXPECT_EQ(table.row(2).FilePath, a);
    EXPECT_EQ(table.row(2).LineNumber, "1");
    EXPECT_EQ(table.row(3).FileName, "A.CPP");
    EXPECT_EQ(table.row(3).Message, kCompileFailedMessage);
    // Each file's block is eight lines: the open tag, the compiled path, the command, error and
    // warning counts, status, the close tag and a blank. mid(8) is therefore a's block.
    EXPECT_EQ(
        report.mid(8),
        QStringList({"<A.CPP>", "\tCompiling: " + a,
                     "\tCommand String: " + cxx + " -fsyntax-only -fno-diagnostics-show-caret " + a,
                     "\tErrors: 1", "\tWarnings: 0", "\tStatus: FAIL", "</A.CPP>", ""}));
    // Index 5 is the status line of b's block.
    EXPECT_EQ(report[5], "\tStatus: SUCCESS");
    if (HasFailure())
        dumpRows();
}

// A compiler puts what it is given no folder for ("-o hello", a.out) into the
// folder the batch runs in, which must be the folder of the work; the
// compiler's own folder comes first on PATH for the tools it runs by name.
TEST_F(CompileJobTest, AFileCompileRunsInTheFilesFolderWithTheCompilersFolderOnPath) {
    REQUIRE_COMPILER(cxx, "c++");
    // The driver runs orbide-sibling by bare name, which resolves only through the tools folder on
    // PATH, and exits with 3 if it cannot. It then hands over to the real compiler.
    executable("tools/orbide-sibling", "#!/bin/sh\nexit 0\n");
    const QString driver = executable(
        "tools/c++", ("#!/bin/sh\norbide-sibling || exit 3\nexec " + cxx + " \"$@\"\n").toUtf8());
    const QString file = app.write("work/hello.cpp", "int main() { return 0; }\n");
    // "-o hello" names no folder, so the program lands in the folder the batch ran in.
    OrbCompileClass job = makeJob("GCC", driver, "$(PRFCOMP) $(ACTIVEFILE) -o hello", file);
    EXPECT_EQ(runner.RunCompileJob(job), 0);
    EXPECT_TRUE(QFileInfo(app.file("work/hello")).isExecutable());
    EXPECT_FALSE(QFile::exists(app.file("tools/hello")));
    // The cd line names the file's folder, and PATH starts with the driver's folder, not the real
    // compiler's.
    EXPECT_EQ(batchLines("gcc").value(0),
              "cd " + app.file("work") + "; PATH=" + app.file("tools") + ":$PATH; export PATH");
    expectSummary("HELLO.CPP", true);
    if (HasFailure())
        dumpRows();
}

TEST_F(CompileJobTest, AWholeProjectCompileRunsInTheProjectFolder) {
    REQUIRE_COMPILER(cxx, "c++");
    // The command names the source relative to the project's folder.
    const QString project = app.write("work/My Project/P.oprj",
                                      ("[MAIN]\nCompiler Location=" + cxx +
                                       "\nCompilation Type=1\nCommand String=$(PRJCOMP) main.cpp "
                                       "-o app\n")
                                          .toUtf8());
    app.write("work/My Project/main.cpp", "int main() { return 0; }\n");
    OrbCompileClass job;
    SetUpCompileJob(job, "GCC", cxx, folders, prompter);
    // A whole-project job sets only the project path; no file is given.
    job.IsFileCompile = false;
    job.Project.ProjectPath = project;
    job.OutputTable = &table;
    EXPECT_EQ(runner.RunCompileJob(job), 0);
    EXPECT_TRUE(QFileInfo(app.file("work/My Project/app")).isExecutable());
    // A folder with a blank is single-quoted in the cd line, while plain folders stay bare.
    EXPECT_EQ(batchLines("gcc").value(0), "cd '" + app.file("work/My Project") +
                                              "'; PATH=" + QFileInfo(cxx).absolutePath() +
                                              ":$PATH; export PATH");
    // The summary names the project file in upper case.
    expectSummary("P.OPRJ", true);
    if (HasFailure())
        dumpRows();
}

// ---- Paths relative to the folder a build runs in ------------------------------------

// g++ given a relative name prints it as given: the batch's folder, the
// compiled file's, is where it lies.
TEST_F(CompileJobTest, RelativeNamesPointAtTheFilesInTheFolderTheCompilerRanIn) {
    REQUIRE_COMPILER(cxx, "c++");
    const QString tmpl = app.write("work/tmpl.cpp", "template <typename T>\n"
                                                    "int twice(T t) {\n"
                                                    "    return t * 2;\n"
                                                    "}\n"
                                                    "int main() {\n"
                                                    "    int unused = twice(3); return missing;\n"
                                                    "}\n");
    const QString link = app.write("work/link.cpp", "int f();\nint main() { return f(); }\n");
    // Two compiles in one braced shell group, each naming its source relative to the batch's
    // folder; the job's own file is tmpl.cpp.
    OrbCompileClass job = makeJob(
        "GCC", cxx, "{ $(PRFCOMP) -Wall tmpl.cpp -o tmpl; $(PRFCOMP) link.cpp -o link; }", tmpl);
    // The group's status is that of its last command, the failing link.
    EXPECT_NE(runner.RunCompileJob(job), 0);
    EXPECT_TRUE(hasRow(tmpl, "6", "unused variable"));
    EXPECT_TRUE(hasRow(tmpl, "6", "missing"));
    // A linker line has no source line, so its row has no line number, yet its path is link.cpp.
    EXPECT_TRUE(hasRow(link, " ---- ", "undefined reference to"));
    // Every row either points at nothing or at a file that exists.
    for (const OutputRow& r : messageRows())
        EXPECT_TRUE(r.FilePath == " ---- " || QFileInfo(r.FilePath).isFile())
            << r.FilePath.toStdString() << " | " << r.Message.toStdString();
    if (HasFailure())
        dumpRows();
}

// A small project of two folders, built by the real make and by CMake with
// Ninja; what they print, as a terminal shows it, read into rows.
struct RealBuildTest : CompileJobTest {
    // The project's root folder, where the build tools are run.
    QString project = app.file("work/two");

    // lib holds a library that builds with a warning and one that does not
    // build; src a program that uses the first and calls a function nobody
    // defines.
    void SetUp() override {
        app.write("work/two/lib/util.h", "int util(int x);\n");
        app.write("work/two/lib/util.cpp", "#include \"util.h\"\n"
                                           "int util(int x) {\n"
                                           "    int unused = 3;\n"
                                           "    return x + 1;\n"
                                           "}\n");
        app.write("work/two/lib/broken.cpp", "#include \"util.h\"\n"
                                             "int broken(int x) {\n"
                                             "    int y = x;\n"
                                             "    return y + missing_name;\n"
                                             "}\n");
        app.write("work/two/src/main.cpp", "#include \"../lib/util.h\"\n"
                                           "int undefined_function();\n"
                                           "int main() {\n"
                                           "    return util(1) + undefined_function();\n"
                                           "}\n");
        // In the top Makefile '-' and -k let the build go on past lib's failure, so src is still
        // built and its link error appears.
        app.write("work/two/Makefile", "all:\n\t-$(MAKE) -k -C lib\n\t$(MAKE) -C src\n");
        app.write("work/two/lib/Makefile",
                  "all: util.o broken.o\n%.o: %.cpp\n\tg++ -Wall -c $< -o $@\n");
        app.write("work/two/src/Makefile",
                  "main: main.cpp\n\tg++ -Wall main.cpp ../lib/util.o -o main\n");
        // The same tree for CMake: util and broken as libraries, and app linked against util.
        app.write("work/two/CMakeLists.txt", "cmake_minimum_required(VERSION 3.13)\n"
                                             "project(two CXX)\n"
                                             "add_compile_options(-Wall)\n"
                                             "add_subdirectory(lib)\n"
                                             "add_subdirectory(src)\n");
        app.write("work/two/lib/CMakeLists.txt",
                  "add_library(util util.cpp)\nadd_library(broken broken.cpp)\n");
        app.write("work/two/src/CMakeLists.txt",
                  "add_executable(app main.cpp)\ntarget_link_libraries(app util)\n");
    }

    // Runs a build tool in the project's folder; its output and errors in
    // one log, in the order it printed them.
    QByteArray run(const QString& program, const QStringList& arguments) const {
        // Merged channels keep standard output and error in the order they were printed. The wait
        // allows up to 300000 ms, five minutes.
        QProcess process;
        process.setWorkingDirectory(project);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(300000)) << program.toStdString();
        return process.readAll();
    }

    // The rows of a project compile in the project's folder whose compiler
    // printed the log.
    void analyse(const QByteArray& log) {
        // The recorded log is analysed as if it came from a project compile in the project's
        // folder, without running one.
        const QString logPath = app.write("Output/recorded.log", log);
        OrbCompileClass job;
        SetUpCompileJob(job, "GCC", compiler("c++"), folders, prompter);
        job.IsFileCompile = false;
        job.Project.ProjectPath = project + "/two.oprj";
        // A non-zero exit code, as a failed build would give.
        job.Project.ExitCode = 2;
        // The log goes in as the standard-error log, and no standard-output log is read.
        job.StdErrLogPath = logPath;
        job.StdOutLogPath.clear();
        job.LogsOnDisk = true;
        job.OutputTable = &table;
        // A fresh memory, so no remembered path from an earlier run carries over.
        AnalyserMemory memory;
        ProcessProjectOutput(job, memory);
    }

    // No row points at a path that is not there, or at a piece of a line
    // whose relative path was read as a drive ("p:6" from "tmpl.cpp:6:25:").
    void expectNoMadeUpFile() const {
        // A ':' followed by a digit or '(' is how such pieces show, as in "p:6".
        static const QRegularExpression piece(QStringLiteral(":[0-9(]"));
        for (const OutputRow& r : messageRows()) {
            const std::string row = r.FilePath.toStdString() + " | " + r.Message.toStdString();
            // A row with a folder in its path must name an existing file whose last component is
            // its FileName.
            if (r.FilePath.contains(u'/')) {
                EXPECT_TRUE(QFileInfo(r.FilePath).isFile()) << row;
                EXPECT_TRUE(r.FilePath.endsWith(u'/' + r.FileName)) << row;
            }
            EXPECT_FALSE(r.FilePath.contains(piece)) << row;
            EXPECT_FALSE(r.FileName.contains(piece)) << row;
        }
    }
};

TEST_F(RealBuildTest, MakeInTwoFolders) {
    REQUIRE_COMPILER(make, "make");
    // The Makefiles run g++ by that name.
    if (compiler("g++").isEmpty())
        GTEST_SKIP() << "g++ is not installed";
    // -k keeps make going after the first failure.
    const QByteArray log = run(make, {"-k"});
    // make's "Entering directory" lines tell the analyser which folder later relative names belong
    // to.
    ASSERT_TRUE(log.contains("Entering directory")) << log.toStdString();
    analyse(log);
    const QString util = project + "/lib/util.cpp";
    const QString broken = project + "/lib/broken.cpp";
    const QString main = project + "/src/main.cpp";
    EXPECT_TRUE(hasRow(broken, "4", "missing_name"));
    // The "In function" context line points at the file but has no line number.
    EXPECT_TRUE(hasRow(broken, " ---- ", "In function"));
    EXPECT_TRUE(hasRow(util, "3", "unused"));
    // The linker's undefined reference is tied to main.cpp by path, without a line number.
    EXPECT_TRUE(hasRow(main, " ---- ", "undefined reference to"));
    expectNoMadeUpFile();
    if (HasFailure()) {
        std::cerr << log.toStdString();
        dumpRows();
    }
}

TEST_F(RealBuildTest, CMakeWithNinja) {
    REQUIRE_COMPILER(cmake, "cmake");
    REQUIRE_COMPILER(ninja, "ninja");
    if (compiler("c++").isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    // Configures into build with the Ninja generator; the existence of build.ninja shows this
    // worked.
    const QByteArray configured = run(cmake, {"-S", ".", "-B", "build", "-G", "Ninja"});
    ASSERT_TRUE(QFile::exists(project + "/build/build.ninja")) << configured.toStdString();
    // Ninja changes into the build folder, named relative to where it started.
    const QByteArray log = run(ninja, {"-C", "build", "-k", "0"});
    // The "Entering directory" line is what lets relative names be resolved against build.
    ASSERT_TRUE(log.contains("ninja: Entering directory `build'")) << log.toStdString();
    analyse(log);
    const QString util = project + "/lib/util.cpp";
    const QString broken = project + "/lib/broken.cpp";
    EXPECT_TRUE(hasRow(broken, "4", "missing_name"));
    EXPECT_TRUE(hasRow(broken, " ---- ", "In function"));
    EXPECT_TRUE(hasRow(util, "3", "unused"));
    // Ninja's echo of the failed command names two paths, the compiler's and
    // the source's: it points at neither.
    EXPECT_TRUE(hasRow(" ---- ", " ---- ", "-c " + broken));
    // The linker names the object's source without its folder, which is not
    // in the build folder: that line keeps its text whole.
    EXPECT_TRUE(hasRow(" ---- ", " ---- ", "undefined reference to"));
    expectNoMadeUpFile();
    if (HasFailure()) {
        std::cerr << log.toStdString();
        dumpRows();
    }
}

// A file name may hold any character but '/' and NUL; a line break in it is
// part of the one word the compiler gets, and of the rows' paths.
TEST_F(CompileJobTest, LineBreaksInAFileNameStayInTheName) {
    REQUIRE_COMPILER(cxx, "c++");
    for (bool shortPaths : {true, false}) {
        // Names holding a carriage return, and a carriage return with a line feed.
        for (const QString& name : {QString("a\rb.cpp"), QString("c\r\nd.cpp")}) {
            // Line breaks are shown as tags so that the trace stays on one line.
            SCOPED_TRACE(QString(name).replace(u'\r', "<CR>").replace(u'\n', "<LF>").toStdString() +
                         (shortPaths ? " short" : " long"));
            const QString file = app.write("work/" + name, "int main() { return 0; }\n");
            OrbCompileClass job =
                makeJob("GCC", cxx, "$(PRFCOMP) -fsyntax-only $(ACTIVEFILE)", file, shortPaths);
            EXPECT_EQ(runner.RunCompileJob(job), 0);
            // The summary upper-cases the whole name, line breaks included.
            expectSummary(name.toUpper(), true);
        }
        // A broken file with a line break in its name, to check that rows keep the full name as
        // their path.
        const QString broken = app.write("work/e\rf.cpp", "#error MARKER\n");
        OrbCompileClass job =
            makeJob("GCC", cxx, "$(PRFCOMP) -fsyntax-only $(ACTIVEFILE)", broken, shortPaths);
        EXPECT_EQ(runner.RunCompileJob(job), 1);
        EXPECT_TRUE(hasRow(broken, "1", "MARKER"));
        if (HasFailure())
            dumpRows();
    }
}

// A log with one line that is not UTF-8 (a Latin-1 source echoed, say) keeps
// the compiler's UTF-8 quotes on every other line.
TEST_F(CompileJobTest, EachLogLineIsDecodedOnItsOwn) {
    app.write("tools/log", "/w/a.c:1:1: error: \xe2\x80\x98x\xe2\x80\x99 undeclared\n"
                           "/w/a.c:2:1: warning: caf\xe9 au lait\n"
                           "/w/a.c:3:1: error: \xe2\x80\x98y\xe2\x80\x99 undeclared\n");
    // The script prints the log on standard error and exits with 1.
    const QString cc = executable(
        "tools/cc", ("#!/bin/sh\ncat '" + app.file("tools/log") + "' >&2\nexit 1\n").toUtf8());
    OrbCompileClass job = makeJob("GCC", cc, "$(PRFCOMP)", "/w/a.c");
    EXPECT_EQ(runner.RunCompileJob(job), 1);
    const QList<OutputRow> rows = messageRows();
    ASSERT_EQ(rows.size(), 3);
    // Valid lines decode as UTF-8 and the invalid one on its own, giving "café" instead of
    // spoiling its neighbours.
    EXPECT_EQ(rows[0].Message, QString::fromUtf8("error: \u2018x\u2019 undeclared"));
    EXPECT_EQ(rows[1].Message, QString::fromUtf8("warning: caf\u00e9 au lait"));
    EXPECT_EQ(rows[2].Message, QString::fromUtf8("error: \u2018y\u2019 undeclared"));
    // The raw output is decoded the same way and has no trailing line break.
    EXPECT_EQ(originalOutput.toPlainText(),
              QString::fromUtf8("/w/a.c:1:1: error: \u2018x\u2019 undeclared\n"
                                "/w/a.c:2:1: warning: caf\u00e9 au lait\n"
                                "/w/a.c:3:1: error: \u2018y\u2019 undeclared"));
}

// What a modern compiler prints around its messages (source excerpts, carets,
// fix-its, progress) gives no row: a broken file lists each diagnostic once.
TEST_F(CompileJobTest, BrokenFilesGiveOneRowPerDiagnostic) {
    // A row as expected: its line number as text and a part of its message.
    struct Diagnostic {
        const char* line;
        const char* text; // a part of the message
    };
    // Each case gives the kind, the compiler to find on PATH, the file name and source, the
    // template, the rows in order, and the error and warning counts the job should report.
    const struct {
        const char* kind;
        const char* compiler;
        const char* fileName;
        const char* source;
        const char* command;
        std::vector<Diagnostic> rows;
        int errors;
        int warnings;
    } cases[] = {
        {"GCC",
         "c++",
         "g.cpp",
         "#include <string>\nstd::string s = 5;\nint y = x;\n#warning check this warning\n",
         "$(PRFCOMP) -fsyntax-only $(ACTIVEFILE)",
         // The preprocessor speaks first.
         {{"4", "warning: #warning check this warning"},
          {"2", "error: conversion from"},
          {"3", "was not declared in this scope"}},
         2,
         1},
        {"HASKELL_GHC",
         "ghc",
         "Main.hs",
         "module Main where\nmain :: IO ()\nmain = print (x, y)\n",
         "$(PRFCOMP) -fno-code $(ACTIVEFILE)",
         {{"3", "Variable not in scope: x"}, {"3", "Variable not in scope: y"}},
         2,
         0},
        // A long message: GHC writes it on the line after the position.
        {"HASKELL_GHC",
         "ghc",
         "ImportsAName.hs",
         "module Main where\nimport Data.List (doesNotExistAnywhere)\nmain :: IO ()\nmain = "
         "pure ()\n",
         "$(PRFCOMP) -fno-code $(ACTIVEFILE)",
         {{"2", "does not export"}},
         1,
         0},
        {"JAVA",
         "javac",
         "B.java",
         "public class B {\n  void f() {\n    int x = \"s\";\n    String error = 5;\n  }\n}\n",
         "$(PRFCOMP) -d $(FILEHOME) $(ACTIVEFILE)",
         {{"3", "error: incompatible types: String cannot be converted to int"},
          {"4", "error: incompatible types: int cannot be converted to String"},
          {" ---- ", "2 errors"}},
         3,
         0},
    };
    // The table is not cleared between cases, but each file compile's rows are checked alone
    // through messageRows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString compilerPath = compiler(c.compiler);
        // A missing compiler skips only its own case, not the whole test.
        if (compilerPath.isEmpty()) {
            std::cerr << c.compiler << " is not installed; case skipped\n";
            continue;
        }
        const QString file = app.write(QStringLiteral("work/") + c.fileName, c.source);
        // Short paths for every kind but HASKELL_GHC, which runs in long-path mode.
        OrbCompileClass job = makeJob(c.kind, compilerPath, c.command, file,
                                      QLatin1String(c.kind) != QLatin1String("HASKELL_GHC"));
        EXPECT_EQ(runner.RunCompileJob(job), 1);
        const QList<OutputRow> rows = messageRows();
        // On a count mismatch the raw output is printed to show which lines became rows.
        ASSERT_EQ(rows.size(), qsizetype(c.rows.size()))
            << originalOutput.toPlainText().toStdString();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].LineNumber, c.rows[size_t(i)].line) << i;
            EXPECT_TRUE(rows[i].Message.contains(QString::fromUtf8(c.rows[size_t(i)].text)))
                << rows[i].Message.toStdString();
            // A row with a line number must point at the compiled file.
            if (rows[i].LineNumber != " ---- ") {
                EXPECT_EQ(rows[i].FilePath, file) << i;
            }
        }
        // javac's closing "2 errors" line is a row and is counted too, so its case expects 3
        // errors; GCC's #warning counts as its one warning.
        EXPECT_EQ(job.File.ErrorCount, c.errors);
        EXPECT_EQ(job.File.WarningCount, c.warnings);
        expectSummary(QString::fromLatin1(c.fileName).toUpper(), false);
        if (HasFailure())
            dumpRows();
    }
}

} // namespace
