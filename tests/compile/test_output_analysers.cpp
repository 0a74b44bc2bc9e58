/*
 * Tests AnalyseLine, which reads one line of a compiler's log for a given compiler kind. It fills
 * the Name, Path, Message and LineNumber variables of an output row and can raise the job's error
 * and warning counts or change its exit code. Helper functions build an OrbCompileClass job, an
 * AnalyserMemory and an AnalysisContext, pass lines in with the line before them, and compare the
 * variables and count changes against expected rows. The table tests cover each kind in its
 * Windows and Linux forms, recorded logs, and relative paths followed through make and ninja
 * folder changes. Randomised tests check rules that must hold for any line and that Linux forms
 * give the rows of their Windows forms, and optional tests run the compilers installed on the
 * machine. Every fixture runs in an empty temporary working folder, and anything kept in an
 * AnalyserMemory carries over to later logs that use the same memory.
 */
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Converts to std::string so that gtest compares against plain char literals and prints readable
// text when a check fails.
std::string str(const QString& text) {
    return text.toStdString();
}

// The literals of this file are UTF-8, including the curly quotes and bullets of recorded logs, so
// they are read with fromUtf8 rather than as Latin-1.
QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// What one line does: the four variables and the counter changes.
struct Outcome {
    // The row variables after the line, starting from whatever the caller passed as start.
    AnalysisVariables vars;
    // Read from a job built for this one line only; expectLog instead subtracts the counts from
    // before each line, because its job lives for the whole log.
    int errors = 0;
    int warnings = 0;
    // The job's exit code after the line, which an OWC "unable to" line can change.
    int exitCode = 0;
};

// One line as a log of its own, read with the given memory of earlier logs.
Outcome analyse(AnalyserMemory& memory, const QString& kind, const QString& line, int exitCode,
                const QString& compiledFile, const QString& previous,
                const AnalysisVariables& start = {}) {
    // A new job for each call, so counts and exit code never carry from one call to the next; only
    // what the memory holds does.
    OrbCompileClass job;
    job.KindId = kind;
    job.File.FilePath = compiledFile;
    job.File.ExitCode = exitCode;
    Outcome outcome;
    // A test can start from set variables, as KindsWithoutAnAnalyserChangeNothing does to show
    // that they stay as they were.
    outcome.vars = start;
    // The context is built over the caller's memory, and what the memory keeps outlives this
    // context: the DMC tests rely on a later call with the same memory seeing the path an earlier
    // call remembered.
    AnalysisContext context(memory);
    // Callers that test a single line pass it as its own previous line, just as the first line of
    // a log is treated in expectLog.
    AnalyseLine(job, line, previous, outcome.vars, context);
    // The counts are taken after the call; the job was new, so they hold only what this one line
    // added.
    outcome.errors = job.File.ErrorCount;
    outcome.warnings = job.File.WarningCount;
    outcome.exitCode = job.File.ExitCode;
    return outcome;
}

// The same in a program run that has analysed nothing before.
Outcome analyse(const QString& kind, const QString& line, int exitCode, const QString& compiledFile,
                const QString& previous, const AnalysisVariables& start = {}) {
    // A fresh memory stands for a program run that has read no log yet, so no path remembered
    // elsewhere (such as DMC's) can leak in.
    AnalyserMemory memory;
    return analyse(memory, kind, line, exitCode, compiledFile, previous, start);
}

// Expected values of one row: name and path are kNoFile or kSucceeded where the row points at no
// file, the line number is -1 where there is none, and the counts are what this one line adds.
struct Row {
    const char* name;
    const char* path;
    const char* message;
    int lineNumber;
    int errors;
    int warnings;
};

// EXPECT rather than ASSERT, so that every field that differs is reported for the same row before
// the test moves on.
void expectRow(const Outcome& got, const Row& want) {
    EXPECT_EQ(str(got.vars.Name), want.name);
    EXPECT_EQ(str(got.vars.Path), want.path);
    EXPECT_EQ(str(got.vars.Message), want.message);
    EXPECT_EQ(got.vars.LineNumber, want.lineNumber);
    EXPECT_EQ(got.errors, want.errors);
    EXPECT_EQ(got.warnings, want.warnings);
}

// One message in its Windows form and its Linux form, which must give the
// same row with the path in the form of the line.
struct FormsCase {
    // The line as a Windows compiler writes it, with a drive letter and backslashes.
    const char* windowsLine;
    // The same message as written on Linux, with the drive gone and forward slashes.
    const char* linuxLine;
    // The file name, which is the same in both forms unless linuxName is set.
    const char* name;
    const char* windowsPath;
    const char* linuxPath;
    // The message expected from the Windows line; the Linux line expects it too unless
    // linuxMessage is set.
    const char* message;
    // The line number, errors and warnings expected, the same for both forms.
    int lineNumber;
    int errors;
    int warnings;
    const char* linuxMessage = nullptr; // when the message holds the path
    const char* linuxName = nullptr;    // when the name holds the drive letter
};

// One compile: the kind, the exit code the compiler reported, and the compiled file in each form.
// Tests with exit code 0 check where a line is allowed to point at the file after a success.
struct Compile {
    const char* kind;
    int exitCode;
    const char* windowsFile;
    const char* linuxFile;
};

// Each case is analysed twice, each time with a fresh memory and the compiled file of its own
// form, and both results must match the case's row.
void expectBothForms(const Compile& compile, const std::vector<FormsCase>& cases) {
    for (const FormsCase& c : cases) {
        {
            // Failures are labelled with the kind, the form and the line, since one test runs many
            // lines through the same checks.
            SCOPED_TRACE(std::string(compile.kind) + " Windows form: " + c.windowsLine);
            // The line is also passed as its own previous line below, as the first line of a log
            // would be.
            const QString line = q(c.windowsLine);
            expectRow(
                analyse(q(compile.kind), line, compile.exitCode, q(compile.windowsFile), line),
                {c.name, c.windowsPath, c.message, c.lineNumber, c.errors, c.warnings});
        }
        {
            // The Linux form falls back on the Windows name and message whenever the case leaves
            // linuxName or linuxMessage null, i.e. when neither holds a drive or a path.
            SCOPED_TRACE(std::string(compile.kind) + " Linux form: " + c.linuxLine);
            const QString line = q(c.linuxLine);
            // Here the compiled file is the Linux one, so a row that points at the compiled file
            // expects the Linux path.
            expectRow(analyse(q(compile.kind), line, compile.exitCode, q(compile.linuxFile), line),
                      {c.linuxName ? c.linuxName : c.name, c.linuxPath,
                       c.linuxMessage ? c.linuxMessage : c.message, c.lineNumber, c.errors,
                       c.warnings});
        }
    }
}

// A log analysed line after line with the caller's variables, as the output
// table does it.
struct LogLine {
    const char* line;
    // The expected counts are the change made by this line only, not the totals of the log so far.
    Row row;
    int exitCodeAfter = -1; // -1: not checked
};

// One job, memory, context and set of variables serve the whole log, so the variables carry from
// each line to the next as in the output table. The job's counts add up over the log, so each
// line's share is found by subtraction.
void expectLog(const char* kind, int exitCode, const char* compiledFile,
               const std::vector<LogLine>& log) {
    OrbCompileClass job;
    job.KindId = q(kind);
    job.File.FilePath = q(compiledFile);
    job.File.ExitCode = exitCode;
    AnalyserMemory memory;
    AnalysisContext context(memory);
    AnalysisVariables vars;
    QString previous;
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(std::string(kind) + " line " + std::to_string(i) + ": " + log[i].line);
        const QString line = q(log[i].line);
        // Counts before the line, so that the share of this line can be compared with the row.
        const int errorsBefore = job.File.ErrorCount;
        const int warningsBefore = job.File.WarningCount;
        // The first line is its own previous line; later lines get the one before them, which GHC
        // continuation lines and line numbers depend on.
        AnalyseLine(job, line, i == 0 ? line : previous, vars, context);
        Outcome got;
        got.vars = vars;
        got.errors = job.File.ErrorCount - errorsBefore;
        got.warnings = job.File.WarningCount - warningsBefore;
        expectRow(got, log[i].row);
        // Only rows that set exitCodeAfter to 0 or more check the exit code, as the OWC "unable
        // to" test does.
        if (log[i].exitCodeAfter >= 0) {
            EXPECT_EQ(job.File.ExitCode, log[i].exitCodeAfter);
        }
        // Updated after the checks, so that the next line sees this one as its previous line.
        previous = line;
    }
}

// The rules cut relative names out of some lines and pass them to GetLongPath,
// which would make them absolute if the working folder held such a file: every
// case runs in an empty folder.
class InEmptyFolder : public ::testing::Test {
protected:
    // Makes a new empty temporary folder the working folder; if that fails, ASSERT stops the test
    // before any line is analysed.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // Kept so that TearDown can restore the working folder of the rest of the test program.
        saved_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    }
    // Runs before the members are destroyed, so the working folder is moved back before
    // QTemporaryDir removes the empty folder.
    void TearDown() override { QDir::setCurrent(saved_); }

private:
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir folder_;
    QString saved_;
};

using AnalyserLinuxForms = InEmptyFolder;
using AnalyserRobustness = InEmptyFolder;
using AnalyserSharedSteps = InEmptyFolder;
using AnalysersOnInstalledCompilers = InEmptyFolder;
using BccAnalyser = InEmptyFolder;
using CsharpAnalyser = InEmptyFolder;
using DmcAnalyser = InEmptyFolder;
using DmdAnalyser = InEmptyFolder;
using FpcAnalyser = InEmptyFolder;
using GccAnalyser = InEmptyFolder;
using GhcAnalyser = InEmptyFolder;
using JavaAnalyser = InEmptyFolder;
using LccAnalyser = InEmptyFolder;
using OwcAnalyser = InEmptyFolder;
using VbnetAnalyser = InEmptyFolder;
using VcppAnalyser = InEmptyFolder;

// What Name and Path hold when a line points at no file; RelativePaths::at and the expected rows
// use the same text for "no file".
const char* const kNoFile = " ---- ";
// What Name and Path hold when the compile reported success and the kind lets this line point at
// no file, as the DMD, LCC, BCC, DMC, FPC and OWC cases with exit code 0 show.
const char* const kSucceeded = "----";

// ---- GCC ------------------------------------------------------------------------

TEST_F(GccAnalyser, ReadsBothFormsOfItsMessages) {
    // The message starts after a set number of colons rather than after the position: "12:" with
    // no column leaves "'x' undeclared", while "12:5:" leaves "error: 'x' undeclared". The "fatal
    // error" line expects two errors and collect2 expects one, as the rows give them.
    expectBothForms(
        {"GCC", 1, R"(C:\w\a.c)", "/w/a.c"},
        {
            {R"(C:\w\a.c:12: error: 'x' undeclared)", "/w/a.c:12: error: 'x' undeclared", "a.c",
             R"(C:\w\a.c)", "/w/a.c", "'x' undeclared", 12, 1, 0},
            {R"(C:\w\a.c:12:5: error: 'x' undeclared)", "/w/a.c:12:5: error: 'x' undeclared", "a.c",
             R"(C:\w\a.c)", "/w/a.c", "error: 'x' undeclared", 12, 1, 0},
            {R"(C:\w\src\b.h:7:1: warning: no newline at end of file)",
             "/w/src/b.h:7:1: warning: no newline at end of file", "b.h", R"(C:\w\src\b.h)",
             "/w/src/b.h", "warning: no newline at end of file", 7, 0, 1},
            // The linker's lines point at no file.
            {R"(C:\MinGW\bin\..\lib\gcc\mingw32\4.6.2\..\..\..\..\mingw32\bin\ld.exe: cannot find -lfoo)",
             "/usr/bin/ld: cannot find -lfoo", kNoFile, kNoFile, kNoFile,
             R"(C:\MinGW\bin\..\lib\gcc\mingw32\4.6.2\..\..\..\..\mingw32\bin\ld.exe: cannot find -lfoo)",
             -1, 0, 0, "/usr/bin/ld: cannot find -lfoo"},
            {"ld.exe: warning: cannot find entry symbol", "ld: warning: cannot find entry symbol",
             kNoFile, kNoFile, kNoFile, "ld.exe: warning: cannot find entry symbol", -1, 0, 1,
             "ld: warning: cannot find entry symbol"},
            // The driver's own lines: the path follows "c++.exe:" (natively "c++:").
            {R"(c++.exe: C:\w\nofile.c: No such file or directory)",
             "c++: /w/nofile.c: No such file or directory", "nofile.c", R"(C:\w\nofile.c)",
             "/w/nofile.c", R"(c++.exe: C:\w\nofile.c: No such file or directory)", -1, 1, 0,
             "c++: /w/nofile.c: No such file or directory"},
            {"c++.exe: no input files", "c++: no input files", kNoFile, kNoFile, kNoFile,
             "c++.exe: no input files", -1, 0, 0, "c++: no input files"},
            {"c++.exe: a.c: No such file or directory", "c++: a.c: No such file or directory",
             "a.c", "a.c", "a.c", "c++.exe: a.c: No such file or directory", -1, 1, 0,
             "c++: a.c: No such file or directory"},
            // Every drive of the line counts, also one inside the message.
            {R"(C:\w\a.c:1:10: fatal error: C:\w\b.h: No such file or directory)",
             "/w/a.c:1:10: fatal error: /w/b.h: No such file or directory", "a.c", R"(C:\w\a.c)",
             "/w/a.c", R"(fatal error: C:\w\b.h: No such file or directory)", 1, 2, 0,
             "fatal error: /w/b.h: No such file or directory"},
            {R"(In file included from C:\w\a.c:1:)", "In file included from /w/a.c:1:", "a.c",
             R"(C:\w\a.c)", "/w/a.c", R"(In file included from C:\w\a.c:1:)", 1, 0, 0,
             "In file included from /w/a.c:1:"},
            // One colon only: no path.
            {"collect2: ld returned 1 exit status", "collect2: ld returned 1 exit status", kNoFile,
             kNoFile, kNoFile, "collect2: ld returned 1 exit status", -1, 1, 0},
        });
}

// Each line is read alone with an empty compiled file, so any path in a row comes from the line
// itself. Example of the doubled backslash: "C:\w\\a.c" becomes "C:\wa.c", with the name "wa.c".
TEST_F(GccAnalyser, NormalisesTheSeparatorsOfWindowsLinesOnly) {
    // Forward slashes of a Windows line become backslashes, doubled ones one,
    // and a doubled backslash disappears altogether.
    const struct {
        const char* line;
        Row row;
    } cases[] = {
        {R"(C:/w/a.c:3: warning: unused)", {"a.c", R"(C:\w\a.c)", "unused", 3, 0, 1}},
        {R"(C:\w//a.c:3: warning: unused)", {"a.c", R"(C:\w\a.c)", "unused", 3, 0, 1}},
        {R"(C:\w\\a.c:3: warning: unused)", {"wa.c", R"(C:\wa.c)", "unused", 3, 0, 1}},
        {R"(C:\w\a.c:1:10: fatal error: sys/x.h: No such file or directory)",
         {"a.c", R"(C:\w\a.c)", R"(fatal error: sys\x.h: No such file or directory)", 1, 2, 0}},
        // A Linux message keeps its slashes.
        {"/w/a.c:1:10: fatal error: sys/x.h: No such file or directory",
         {"a.c", "/w/a.c", "fatal error: sys/x.h: No such file or directory", 1, 2, 0}},
        // A path without a drive that names no file here is not read as a
        // drive ("c:1"): the line keeps its text whole.
        {"a.c:1:10: fatal error: sys/x.h: No such file or directory",
         {kNoFile, kNoFile, "a.c:1:10: fatal error: sys/x.h: No such file or directory", -1, 2, 0}},
    };
    // Exit code 1 in every case, so rows may point at a file whatever the kind allows after a
    // success.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The line serves as its own previous line, so no earlier line can supply a path.
        expectRow(analyse(QStringLiteral("GCC"), q(c.line), 1, QString(), q(c.line)), c.row);
    }
}

// Only LineNumber is checked: the number is the field after the second colon when there is one,
// with commas removed, so "1,234" gives 1234 and "12a" gives -1.
TEST_F(GccAnalyser, LineNumbersNeedTheFieldAfterTheSecondColon) {
    const struct {
        const char* line;
        int lineNumber;
    } cases[] = {
        {R"(C:\w\a.c:1,234: error: x)", 1234}, // commas are dropped
        {R"(C:\w\a.c:12a: error: x)", -1},     // a letter spoils it
        {R"(C:\w\a.c: In function 'main':)", -1},
        {R"(C:\w\a.c:: error: x)", -1},
        {"x: 42", 42}, // one colon: the field after the last colon
        {"742", 42},   // none: the text after the first character
        {"", -1},
        {":", -1},
    };
    // Lines of one colon, or of none, show which field is read when the position field is missing:
    // "x: 42" gives 42 and "742" gives 42.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(
            analyse(QStringLiteral("GCC"), q(c.line), 1, QString(), q(c.line)).vars.LineNumber,
            c.lineNumber);
    }
}

// Recorded from g++ 12.2 on Linux (Debian), compiling files in /tmp/orbide-demo.
TEST_F(GccAnalyser, ContextLinesKeepTheirWholeMessage) {
    // Counting colons into "S::take" would cut the message inside the name.
    const struct {
        const char* line;
        const char* path;
    } cases[] = {
        {R"(C:\w\s.cpp: In member function 'int S::take(int)':)", R"(C:\w\s.cpp)"},
        {"/w/s.cpp: In member function 'int S::take(int)':", "/w/s.cpp"},
    };
    // Both forms must give the whole context text as the message and no line number, even though
    // the two colons of "S::take" would fall into a count of colons.
    for (const auto& c : cases) {
        // The compiled file is the Linux one for both lines, so the Windows path in the row can
        // only come from the line.
        const Outcome out = analyse("GCC", c.line, 1, "/w/s.cpp", c.line);
        EXPECT_EQ(out.vars.Message, "In member function 'int S::take(int)':") << c.line;
        EXPECT_EQ(out.vars.Path, c.path) << c.line;
        EXPECT_EQ(out.vars.LineNumber, -1) << c.line;
    }
}

// A recorded g++ log read as one log: each row points at the file its own line names, whatever the
// compiled file is. Lines that name no file go back to kNoFile rather than keeping the path of an
// earlier line.
TEST_F(GccAnalyser, RecordedLinuxOutput) {
    const std::vector<LogLine> log = {
        {"/tmp/orbide-demo/a.cpp:1:10: fatal error: sys/nonexistent.h: No such file or directory",
         {"a.cpp", "/tmp/orbide-demo/a.cpp",
          "fatal error: sys/nonexistent.h: No such file or directory", 1, 2, 0}},
        {"    1 | #include <sys/nonexistent.h>",
         {kNoFile, kNoFile, "    1 | #include <sys/nonexistent.h>", -1, 0, 0}},
        {"      |          ^~~~~~~~~~~~~~~~~~~",
         {kNoFile, kNoFile, "      |          ^~~~~~~~~~~~~~~~~~~", -1, 0, 0}},
        {"compilation terminated.", {kNoFile, kNoFile, "compilation terminated.", -1, 0, 0}},
        {u8"/tmp/orbide-demo/b.cpp: In function \u2018int f(int)\u2019:",
         {"b.cpp", "/tmp/orbide-demo/b.cpp", u8"In function \u2018int f(int)\u2019:", -1, 0, 0}},
        {u8"/tmp/orbide-demo/b.cpp:1:36: error: expected \u2018;\u2019 before \u2018}\u2019 token",
         {"b.cpp", "/tmp/orbide-demo/b.cpp",
          u8"error: expected \u2018;\u2019 before \u2018}\u2019 token", 1, 1, 0}},
        {"      |                                    ;",
         {kNoFile, kNoFile, "      |                                    ;", -1, 0, 0}},
        {u8"/tmp/orbide-demo/b.cpp:1:20: warning: unused variable \u2018unused\u2019 "
         u8"[-Wunused-variable]",
         {"b.cpp", "/tmp/orbide-demo/b.cpp",
          u8"warning: unused variable \u2018unused\u2019 [-Wunused-variable]", 1, 0, 1}},
        {u8"/tmp/orbide-demo/b.cpp:2:21: error: \u2018y\u2019 was not declared in this scope",
         {"b.cpp", "/tmp/orbide-demo/b.cpp",
          u8"error: \u2018y\u2019 was not declared in this scope", 2, 1, 0}},
        {"/usr/bin/ld: /tmp/ccb5geKf.o: in function `main':",
         {kNoFile, kNoFile, "/usr/bin/ld: /tmp/ccb5geKf.o: in function `main':", -1, 0, 0}},
        // The linker names the object's source without its folder, and no
        // c.cpp is in the folder the compiler ran in: the line keeps its
        // text whole rather than pointing at "p:(.text+0x5)".
        {"c.cpp:(.text+0x5): undefined reference to `g()'",
         {kNoFile, kNoFile, "c.cpp:(.text+0x5): undefined reference to `g()'", -1, 0, 0}},
        {"In file included from /tmp/orbide-demo/d.cpp:1:",
         {"d.cpp", "/tmp/orbide-demo/d.cpp", "In file included from /tmp/orbide-demo/d.cpp:1:", 1,
          0, 0}},
        {"/tmp/orbide-demo/hdr.h: At global scope:",
         {"hdr.h", "/tmp/orbide-demo/hdr.h", "At global scope:", -1, 0, 0}},
        {u8"/tmp/orbide-demo/d.cpp:2:51: warning: comparison of integer expressions of "
         u8"different signedness: \u2018unsigned int\u2019 and \u2018int\u2019 [-Wsign-compare]",
         {"d.cpp", "/tmp/orbide-demo/d.cpp",
          u8"warning: comparison of integer expressions of different signedness: "
          u8"\u2018unsigned int\u2019 and \u2018int\u2019 [-Wsign-compare]",
          2, 0, 1}},
        {"/usr/bin/ld: cannot find -lfoo: No such file or directory",
         {kNoFile, kNoFile, "/usr/bin/ld: cannot find -lfoo: No such file or directory", -1, 1, 0}},
        {"/usr/bin/ld: cannot find /tmp/orbide-demo/nofile.o: No such file or directory",
         {kNoFile, kNoFile,
          "/usr/bin/ld: cannot find /tmp/orbide-demo/nofile.o: No such file or directory", -1, 1,
          0}},
        // cc1plus names no file before its first colons; the message is after the fourth.
        {"cc1plus: fatal error: /tmp/orbide-demo/nofile.cpp: No such file or directory",
         {"s: fatal error", "s: fatal error", "No such file or directory", -1, 2, 0}},
        {u8"c++: error: unrecognized command-line option \u2018-fbogus\u2019",
         {"error", "error", u8"c++: error: unrecognized command-line option \u2018-fbogus\u2019",
          -1, 1, 0}},
        {"c++: fatal error: no input files",
         {"fatal error", "fatal error", "c++: fatal error: no input files", -1, 1, 0}},
    };
    // Exit code 1 and the compiled file b.cpp apply to every line; a.cpp and d.cpp rows point at
    // their own files because their lines name them.
    expectLog("GCC", 1, "/tmp/orbide-demo/b.cpp", log);
}

// ---- VCPP, C#, VB.NET ------------------------------------------------------------

TEST_F(VcppAnalyser, ReadsBothFormsOfItsMessages) {
    // The path ends where the parenthesis opens and the line number is what the parentheses hold;
    // the quotes around a path are dropped. A line with no parenthesised position, such as "LINK :
    // fatal error" or a bare "a.cpp", keeps its whole text and points at no file.
    expectBothForms(
        {"VCPP", 2, R"(C:\w\a.cpp)", "/w/a.cpp"},
        {
            {R"(C:\w\a.cpp(12) : error C2065: 'x' : undeclared identifier)",
             "/w/a.cpp(12) : error C2065: 'x' : undeclared identifier", "a.cpp", R"(C:\w\a.cpp)",
             "/w/a.cpp", "error C2065: 'x' : undeclared identifier", 12, 1, 0},
            {R"(C:\w\a.cpp(7) : warning C4101: 'y' : unreferenced local variable)",
             "/w/a.cpp(7) : warning C4101: 'y' : unreferenced local variable", "a.cpp",
             R"(C:\w\a.cpp)", "/w/a.cpp", "warning C4101: 'y' : unreferenced local variable", 7, 0,
             1},
            // Quotes around the path are dropped.
            {R"("C:\w\a.cpp"(12) : error C2143: syntax error)",
             R"("/w/a.cpp"(12) : error C2143: syntax error)", "a.cpp", R"(C:\w\a.cpp)", "/w/a.cpp",
             "error C2143: syntax error", 12, 1, 0},
            // No path: the whole line, no file, no line.
            {"LINK : fatal error LNK1104: cannot open file 'a.obj'",
             "LINK : fatal error LNK1104: cannot open file 'a.obj'", kNoFile, kNoFile, kNoFile,
             "LINK : fatal error LNK1104: cannot open file 'a.obj'", -1, 1, 0},
            {"a.cpp", "a.cpp", kNoFile, kNoFile, kNoFile, "a.cpp", -1, 0, 0},
        });
}

// A line number is read only when the parentheses hold a comma: "(12,5)" gives 12, while "(12)"
// gives -1. The summary "Compilation failed: 1 error(s), 0 warnings" expects one error and one
// warning.
TEST_F(CsharpAnalyser, ReadsBothFormsOfItsMessages) {
    expectBothForms(
        {"CSHARP", 1, R"(C:\w\a.cs)", "/w/a.cs"},
        {
            {R"(C:\w\a.cs(12,5): error CS0103: The name 'x' does not exist)",
             "/w/a.cs(12,5): error CS0103: The name 'x' does not exist", "a.cs", R"(C:\w\a.cs)",
             "/w/a.cs", "error CS0103: The name 'x' does not exist", 12, 1, 0},
            {R"(C:\w\a.cs(3,13): warning CS0219: The variable 'y' is assigned but its value is never used)",
             "/w/a.cs(3,13): warning CS0219: The variable `y' is assigned but its value is never "
             "used",
             "a.cs", R"(C:\w\a.cs)", "/w/a.cs",
             "warning CS0219: The variable 'y' is assigned but its value is never used", 3, 0, 1,
             "warning CS0219: The variable `y' is assigned but its value is never used"},
            // Without a comma in the parentheses there is no line.
            {R"(C:\w\a.cs(12): error CS1002: ; expected)", "/w/a.cs(12): error CS1002: ; expected",
             "a.cs", R"(C:\w\a.cs)", "/w/a.cs", "error CS1002: ; expected", -1, 1, 0},
            // The drive inside the message is counted like the drive of a path.
            {R"(error CS2001: Source file 'C:\w\a.cs' could not be found)",
             "error CS2001: Source file `/w/a.cs' could not be found", "error CS2001",
             "error CS2001", "error CS2001", R"(w\a.cs' could not be found)", -1, 1, 0,
             "w/a.cs' could not be found"},
            {"Compilation failed: 1 error(s), 0 warnings",
             "Compilation failed: 1 error(s), 0 warnings", kNoFile, kNoFile, kNoFile,
             "Compilation failed: 1 error(s), 0 warnings", -1, 1, 1},
        });
}

TEST_F(VbnetAnalyser, ReadsBothFormsOfItsMessages) {
    expectBothForms(
        {"VBNET", 1, R"(C:\w\a.vb)", "/w/a.vb"},
        {
            {R"(C:\w\a.vb(7) : error BC30451: Name 'x' is not declared.)",
             "/w/a.vb(7) : error BC30451: Name 'x' is not declared.", "a.vb", R"(C:\w\a.vb)",
             "/w/a.vb", "Name 'x' is not declared.", 7, 1, 0},
            {R"(C:\w\a.vb(9,5) : warning BC42024: Unused local variable: 'y'.)",
             "/w/a.vb(9,5) : warning BC42024: Unused local variable: 'y'.", "a.vb", R"(C:\w\a.vb)",
             "/w/a.vb", "'y'.", -1, 0, 1},
            // Without parentheses the path is what stands before the first colon.
            {R"(vbc : error BC2001: file 'C:\w\b.vb' could not be found)",
             "vbc : error BC2001: file '/w/b.vb' could not be found", "vbc ", "vbc ", "vbc ",
             R"(w\b.vb' could not be found)", -1, 1, 0, "w/b.vb' could not be found"},
            {"vbc : Command line error BC2006 : option 'x' requires ':<file>'",
             "vbc : Command line error BC2006 : option 'x' requires ':<file>'", kNoFile, kNoFile,
             kNoFile, "file>'", -1, 1, 0},
        });
}

// ---- DMD, OWC, LCC -----------------------------------------------------------------

TEST_F(DmdAnalyser, ReadsBothFormsOfItsMessages) {
    // A relative "a.d" that names no file in the working folder stays "a.d" as its path. Without a
    // drive the message starts after "Error:", with a drive it keeps "Error:". A "Deprecation"
    // line counts neither an error nor a warning.
    expectBothForms(
        {"DMD", 1, R"(C:\w\a.d)", "/w/a.d"},
        {
            {"a.d(3): Error: undefined identifier x", "a.d(3): Error: undefined identifier x",
             "a.d", "a.d", "a.d", "undefined identifier x", 3, 1, 0},
            // With the drive the second colon is the one after the parentheses.
            {R"(C:\w\a.d(3): Error: undefined identifier x)",
             "/w/a.d(3): Error: undefined identifier x", "a.d", R"(C:\w\a.d)", "/w/a.d",
             "Error: undefined identifier x", 3, 1, 0},
            {R"(C:\w\a.d(3,5): Error: undefined identifier `x`)",
             "/w/a.d(3,5): Error: undefined identifier `x`", "a.d", R"(C:\w\a.d)", "/w/a.d",
             "Error: undefined identifier `x`", 3, 1, 0},
            {"a.d(x): Error: y", "a.d(x): Error: y", "a.d", "a.d", "a.d", "y", -1, 1, 0},
            {R"(C:\w\b.d(8): Deprecation: function f is deprecated)",
             "/w/b.d(8): Deprecation: function f is deprecated", "b.d", R"(C:\w\b.d)", "/w/b.d",
             "Deprecation: function f is deprecated", 8, 0, 0},
            {"Error: cannot find source file", "Error: cannot find source file", kNoFile, kNoFile,
             kNoFile, "Error: cannot find source file", -1, 1, 0},
        });
}

// Exit code 0: a Warning line still points at its file and counts a warning, while a Deprecation
// line gets kSucceeded in its name and path.
TEST_F(DmdAnalyser, AfterASuccessOnlyWarningsPointAtAFile) {
    expectBothForms({"DMD", 0, R"(C:\w\a.d)", "/w/a.d"},
                    {
                        {R"(C:\w\a.d(4): Warning: statement is not reachable)",
                         "/w/a.d(4): Warning: statement is not reachable", "a.d", R"(C:\w\a.d)",
                         "/w/a.d", "Warning: statement is not reachable", 4, 0, 1},
                        {R"(C:\w\a.d(9): Deprecation: function f is deprecated)",
                         "/w/a.d(9): Deprecation: function f is deprecated", kSucceeded, kSucceeded,
                         kSucceeded, "Deprecation: function f is deprecated", 9, 0, 0},
                    });
}

// The message keeps the blank that follows the closing parenthesis. When the parenthesis is not
// closed, as in "(12:", the message is empty, there is no line number, and an error is still
// counted.
TEST_F(OwcAnalyser, ReadsBothFormsOfItsMessages) {
    expectBothForms(
        {"OWC", 1, R"(C:\w\a.c)", "/w/a.c"},
        {
            {R"(C:\w\a.c(5): Error! E1011: Symbol 'x' has not been declared)",
             "/w/a.c(5): Error! E1011: Symbol 'x' has not been declared", "a.c", R"(C:\w\a.c)",
             "/w/a.c", " Error! E1011: Symbol 'x' has not been declared", 5, 1, 0},
            {R"(C:\w\a.c(7): Warning! W202: Symbol 'y' has been defined, but not referenced)",
             "/w/a.c(7): Warning! W202: Symbol 'y' has been defined, but not referenced", "a.c",
             R"(C:\w\a.c)", "/w/a.c",
             " Warning! W202: Symbol 'y' has been defined, but not referenced", 7, 0, 1},
            {R"(C:\w\a.c(12: Error! E1009: Expecting ')')",
             "/w/a.c(12: Error! E1009: Expecting ')'", "a.c", R"(C:\w\a.c)", "/w/a.c", "", -1, 1,
             0},
            {"Error! E1081: Expecting identifier", "Error! E1081: Expecting identifier", kNoFile,
             kNoFile, kNoFile, "Error! E1081: Expecting identifier", -1, 1, 0},
        });
}

// Each form of the "unable to" line is paired with a later line and compiled file of the same
// form.
TEST_F(OwcAnalyser, UnableToMarksTheCompileFailedForLaterLines) {
    for (const char* unable :
         {R"(owcc: unable to open 'C:\w\x.c')", "owcc: unable to open '/w/x.c'"}) {
        // The form is chosen by whether the line holds a backslash, so the compiled file and the
        // path of the later line follow it.
        const bool windows = QString::fromUtf8(unable).contains(u'\\');
        const std::string later = windows ? R"(C:\w\a.c(9): Note! N2002: 'f' defined in: a.c)"
                                          : "/w/a.c(9): Note! N2002: 'f' defined in: a.c";
        const char* laterPath = windows ? R"(C:\w\a.c)" : "/w/a.c";
        // The compile starts with exit code 0, and both rows expect 1 afterwards: the "unable to"
        // line sets it, yet its own row still shows kSucceeded.
        expectLog("OWC", 0, windows ? R"(C:\w\a.c)" : "/w/a.c",
                  {
                      // This line still sees the success the compiler reported...
                      {unable, {kSucceeded, kSucceeded, unable, -1, 0, 0}, 1},
                      // ...the next one sees a failed compile.
                      {later.c_str(),
                       {"a.c", laterPath, " Note! N2002: 'f' defined in: a.c", 9, 0, 0},
                       1},
                  });
    }
}

// The line number is the number after the path's colon, and the message gets the severity followed
// by ": ". When the number is not numeric, the cut is made as for the two characters of "-1"
// rather than for the one character "x", so "syntax error" comes out as "yntax error".
TEST_F(LccAnalyser, ReadsBothFormsOfItsMessages) {
    expectBothForms({"LCC", 1, R"(C:\w\a.c)", "/w/a.c"},
                    {
                        {R"(Error C:\w\a.c: 12  undeclared identifier 'x')",
                         "Error /w/a.c: 12  undeclared identifier 'x'", "a.c", R"(C:\w\a.c)",
                         "/w/a.c", "Error: undeclared identifier 'x'", 12, 1, 0},
                        {R"(Warning C:\w\a.c: 5  missing prototype for f)",
                         "Warning /w/a.c: 5  missing prototype for f", "a.c", R"(C:\w\a.c)",
                         "/w/a.c", "Warning: missing prototype for f", 5, 0, 1},
                        // Without a number the message is cut as for "-1".
                        {R"(Error C:\w\a.c: x  syntax error)", "Error /w/a.c: x  syntax error",
                         "a.c", R"(C:\w\a.c)", "/w/a.c", "Error: yntax error", -1, 1, 0},
                        // The preprocessor's lines keep the line after the third colon.
                        {R"(cpp: C:\w\a.c:3 Could not find include file <x.h>)",
                         "cpp: /w/a.c:3 Could not find include file <x.h>", "p: C", "p: C",
                         "p: ", ".c:3 Could not find include file <x.h>", 3, 0, 0, nullptr, "p: "},
                        {"lcc: unknown option -x", "lcc: unknown option -x", kNoFile, kNoFile,
                         kNoFile, "lcc: unknown option -x", -1, 0, 0},
                    });
}

// Exit code 0: the Warning line keeps its file, while the Error line gets kSucceeded in its name
// and path but still counts an error.
TEST_F(LccAnalyser, AfterASuccessOnlyWarningsPointAtAFile) {
    expectBothForms({"LCC", 0, R"(C:\w\a.c)", "/w/a.c"},
                    {
                        {R"(Warning C:\w\a.c: 5  missing prototype for f)",
                         "Warning /w/a.c: 5  missing prototype for f", "a.c", R"(C:\w\a.c)",
                         "/w/a.c", "Warning: missing prototype for f", 5, 0, 1},
                        {R"(Error C:\w\a.c: 12  undeclared identifier 'x')",
                         "Error /w/a.c: 12  undeclared identifier 'x'", kSucceeded, kSucceeded,
                         kSucceeded, "Error: undeclared identifier 'x'", 12, 1, 0},
                    });
}

// ---- Java ---------------------------------------------------------------------------

TEST_F(JavaAnalyser, ReadsBothFormsOfItsMessages) {
    // The position is path:line:, the message keeps its severity, and lines starting "javac:" in
    // any case point at no file. "1 error" counts an error, and a source line shown beneath a
    // message becomes a row of its own with no file.
    expectBothForms(
        {"JAVA", 1, R"(C:\w\A.java)", "/w/A.java"},
        {
            {R"(C:\w\A.java:3: error: ';' expected)", "/w/A.java:3: error: ';' expected", "A.java",
             R"(C:\w\A.java)", "/w/A.java", "error: ';' expected", 3, 1, 0},
            {R"(C:\w\A.java:5: warning: [unchecked] unchecked call)",
             "/w/A.java:5: warning: [unchecked] unchecked call", "A.java", R"(C:\w\A.java)",
             "/w/A.java", "warning: [unchecked] unchecked call", 5, 0, 1},
            // The launcher's lines never get a path.
            {R"(javac: file not found: C:\w\A.java)", "javac: file not found: /w/A.java", kNoFile,
             kNoFile, kNoFile, R"(javac: file not found: C:\w\A.java)", -1, 0, 0,
             "javac: file not found: /w/A.java"},
            {R"(JAVAC: invalid flag: C:\x)", "JAVAC: invalid flag: /x", kNoFile, kNoFile, kNoFile,
             R"(JAVAC: invalid flag: C:\x)", -1, 0, 0, "JAVAC: invalid flag: /x"},
            // Fewer than three colons: the message starts at the third character.
            {R"(C:\w\A.java:3)", "/w/A.java:3", "A.java", R"(C:\w\A.java)", "/w/A.java",
             R"(\w\A.java:3)", 3, 0, 0, "/w/A.java:3"},
            {"1 error", "1 error", kNoFile, kNoFile, kNoFile, "1 error", -1, 1, 0},
            {"        int x = 1", "        int x = 1", kNoFile, kNoFile, kNoFile,
             "        int x = 1", -1, 0, 0},
        });
}

// Recorded from javac 17 on Linux, compiling files in /tmp/orbide-demo.
TEST_F(JavaAnalyser, RecordedLinuxOutput) {
    // A recorded javac log read as one log with the compiled file A.java: B.java rows point at
    // B.java because their lines name it. The indented lines under a message point at no file, and
    // a "Note:" or "error:" line whose path follows a colon gets the odd name and message the rows
    // show.
    expectLog(
        "JAVA", 1, "/tmp/orbide-demo/A.java",
        {
            {"/tmp/orbide-demo/A.java:4: error: ';' expected",
             {"A.java", "/tmp/orbide-demo/A.java", "error: ';' expected", 4, 1, 0}},
            {"        int x = 1", {kNoFile, kNoFile, "        int x = 1", -1, 0, 0}},
            {"                 ^", {kNoFile, kNoFile, "                 ^", -1, 0, 0}},
            {"1 error", {kNoFile, kNoFile, "1 error", -1, 1, 0}},
            {"/tmp/orbide-demo/B.java:5: warning: [unchecked] unchecked call to add(E) as a "
             "member of the raw type List",
             {"B.java", "/tmp/orbide-demo/B.java",
              "warning: [unchecked] unchecked call to add(E) as a member of the raw type List", 5,
              0, 1}},
            {"  where E is a type-variable:",
             {kNoFile, kNoFile, "  where E is a type-variable:", -1, 0, 0}},
            {"  symbol:   variable z", {kNoFile, kNoFile, "  symbol:   variable z", -1, 0, 0}},
            {"  location: class B", {kNoFile, kNoFile, "  location: class B", -1, 0, 0}},
            // A path after the first colon: the rules cut as they would at a drive.
            {"Note: /tmp/orbide-demo/B.java uses unchecked or unsafe operations.",
             {"e: ", "e: ", "te: /tmp/orbide-demo/B.java uses unchecked or unsafe operations.", -1,
              0, 0}},
            {"Note: Recompile with -Xlint:unchecked for details.",
             {kNoFile, kNoFile, "Note: Recompile with -Xlint:unchecked for details.", -1, 0, 0}},
            {"error: file not found: /tmp/orbide-demo/Nofile.java",
             {"r: file not found", "r: file not found", "tmp/orbide-demo/Nofile.java", -1, 1, 0}},
            {"Usage: javac <options> <source files>",
             {kNoFile, kNoFile, "Usage: javac <options> <source files>", -1, 0, 0}},
        });
}

// ---- FPC ----------------------------------------------------------------------------

TEST_F(FpcAnalyser, ReadsBothFormsOfItsMessages) {
    // A bare file name such as "a.pas" is not resolved: the row points at the compiled file
    // whatever name the line gives, while a full path stays as written. A line without a message
    // still names the compiled file but gives an empty message, so the table shows no row for it.
    expectBothForms(
        {"FPC", 1, R"(C:\w\a.pas)", "/w/a.pas"},
        {
            // FPC names the file without its folder: the row points at the compiled file.
            {"a.pas(12,5) Error: Identifier not found x",
             "a.pas(12,5) Error: Identifier not found x", "a.pas", R"(C:\w\a.pas)", "/w/a.pas",
             "Error: Identifier not found x", 12, 1, 0},
            {"a.pas(7) Fatal: There were 1 errors compiling module, stopping",
             "a.pas(7) Fatal: There were 1 errors compiling module, stopping", "a.pas",
             R"(C:\w\a.pas)", "/w/a.pas", "Fatal: There were 1 errors compiling module, stopping",
             7, 1, 0},
            {"a.pas(x,1) Error: y", "a.pas(x,1) Error: y", "a.pas", R"(C:\w\a.pas)", "/w/a.pas",
             "Error: y", -1, 1, 0},
            // A full path stays.
            {R"(C:\w\u.pas(3,1) Warning: unreachable code)",
             "/w/u.pas(3,1) Warning: unreachable code", "u.pas", R"(C:\w\u.pas)", "/w/u.pas",
             "Warning: unreachable code", 3, 0, 1},
            {R"(Error: C:\FPC\bin\ppc386.exe returned an error exitcode)",
             "Error: /usr/bin/ppcx64 returned an error exitcode", "a.pas", R"(C:\w\a.pas)",
             "/w/a.pas", R"(Error: C:\FPC\bin\ppc386.exe returned an error exitcode)", -1, 1, 0,
             "Error: /usr/bin/ppcx64 returned an error exitcode"},
            // Lines without a message still name the compiled file, but give no row.
            {R"(Compiling C:\w\a.pas)", "Compiling /w/a.pas", "a.pas", R"(C:\w\a.pas)", "/w/a.pas",
             "", -1, 0, 0},
        });
}

// Recorded from Free Pascal 3.2.2 on Linux, compiling /tmp/orbide-demo/a.pas and d.pas.
TEST_F(FpcAnalyser, RecordedLinuxOutput) {
    // The first log failed with exit code 1: banner lines name the compiled file with no message.
    // A line about b.pas still points at a.pas, and its "Fatal:" counts no error, as the row
    // expects.
    expectLog(
        "FPC", 1, "/tmp/orbide-demo/a.pas",
        {
            {"Free Pascal Compiler version 3.2.2+dfsg-20 [2023/03/30] for x86_64",
             {"a.pas", "/tmp/orbide-demo/a.pas", "", -1, 0, 0}},
            {"Copyright (c) 1993-2021 by Florian Klaempfl and others",
             {"a.pas", "/tmp/orbide-demo/a.pas", "", -1, 0, 0}},
            {"Target OS: Linux for x86-64", {"a.pas", "/tmp/orbide-demo/a.pas", "", -1, 0, 0}},
            {"Compiling /tmp/orbide-demo/a.pas", {"a.pas", "/tmp/orbide-demo/a.pas", "", -1, 0, 0}},
            {"a.pas(4,3) Error: Identifier not found \"x\"",
             {"a.pas", "/tmp/orbide-demo/a.pas", "Error: Identifier not found \"x\"", 4, 1, 0}},
            {"a.pas(5,12) Warning: Variable \"i\" does not seem to be initialized",
             {"a.pas", "/tmp/orbide-demo/a.pas",
              "Warning: Variable \"i\" does not seem to be initialized", 5, 0, 1}},
            {"a.pas(7) Fatal: There were 1 errors compiling module, stopping",
             {"a.pas", "/tmp/orbide-demo/a.pas",
              "Fatal: There were 1 errors compiling module, stopping", 7, 1, 0}},
            {"Fatal: Compilation aborted",
             {"a.pas", "/tmp/orbide-demo/a.pas", "Fatal: Compilation aborted", -1, 0, 0}},
            {"Error: /usr/bin/ppcx64 returned an error exitcode",
             {"a.pas", "/tmp/orbide-demo/a.pas",
              "Error: /usr/bin/ppcx64 returned an error exitcode", -1, 1, 0}},
            // With -vb FPC writes the full path, which stays.
            {"/tmp/orbide-demo/u.pas(4,3) Error: Identifier not found \"x\"",
             {"u.pas", "/tmp/orbide-demo/u.pas", "Error: Identifier not found \"x\"", 4, 1, 0}},
            {"b.pas(2,6) Fatal: Can't find unit nounit used by b",
             {"a.pas", "/tmp/orbide-demo/a.pas", "Fatal: Can't find unit nounit used by b", 2, 0,
              0}},
            {"Fatal: Cannot open file \"nofile.pas\"",
             {"a.pas", "/tmp/orbide-demo/a.pas", "Fatal: Cannot open file \"nofile.pas\"", -1, 0,
              0}},
        });
    // A compile that succeeded with a warning.
    expectLog("FPC", 0, "/tmp/orbide-demo/d.pas",
              {
                  {"Compiling /tmp/orbide-demo/d.pas", {kSucceeded, kSucceeded, "", -1, 0, 0}},
                  {"d.pas(4,12) Warning: Variable \"i\" does not seem to be initialized",
                   {"d.pas", "/tmp/orbide-demo/d.pas",
                    "Warning: Variable \"i\" does not seem to be initialized", 4, 0, 1}},
                  {"Linking /tmp/orbide-demo/d", {kSucceeded, kSucceeded, "", -1, 0, 0}},
                  {"5 lines compiled, 0.0 sec", {kSucceeded, kSucceeded, "", -1, 0, 0}},
                  {"1 warning(s) issued", {"d.pas", "/tmp/orbide-demo/d.pas", "", -1, 0, 1}},
              });
}

// ---- BCC ----------------------------------------------------------------------------

TEST_F(BccAnalyser, ReadsBothFormsOfItsMessages) {
    // A position is "<path> <line>:" after a severity and code. The Warning message is rewritten
    // to begin with "WARNING  ", and the E2194 line takes its path from between the quotes and
    // keeps the text before them as its message.
    expectBothForms(
        {"BCC", 1, R"(C:\w\a.cpp)", "/w/a.cpp"},
        {
            {R"(Error E2451 C:\w\a.cpp 5: Undefined symbol 'x' in function main())",
             "Error E2451 /w/a.cpp 5: Undefined symbol 'x' in function main()", "a.cpp",
             R"(C:\w\a.cpp)", "/w/a.cpp", " Undefined symbol 'x' in function main()", 5, 1, 0},
            {R"(Warning W8057 C:\w\a.cpp 9: Parameter 'p' is never used in function f(int))",
             "Warning W8057 /w/a.cpp 9: Parameter 'p' is never used in function f(int)", "a.cpp",
             R"(C:\w\a.cpp)", "/w/a.cpp", "WARNING  Parameter 'p' is never used in function f(int)",
             9, 0, 1},
            {R"(Error E2194: Could not find file 'C:\w\b.cpp')",
             "Error E2194: Could not find file '/w/b.cpp'", "b.cpp", R"(C:\w\b.cpp)", "/w/b.cpp",
             " Could not find file ", -1, 1, 0},
            {R"(Error: Unresolved external '_f' referenced from C:\W\A.OBJ)",
             "Error: Unresolved external '_f' referenced from /W/A.OBJ", kNoFile, kNoFile, kNoFile,
             R"(Error: Unresolved external '_f' referenced from C:\W\A.OBJ)", -1, 1, 0,
             "Error: Unresolved external '_f' referenced from /W/A.OBJ"},
            // Other lines with a path: it ends at the last blank before the second colon.
            {R"(Fatal F1003 C:\w\a.cpp 12: Error directive: stop)",
             "Fatal F1003 /w/a.cpp 12: Error directive: stop", "a.cpp", R"(C:\w\a.cpp)", "/w/a.cpp",
             "Error directive: stop", 12, 1, 0},
            // The file header line gives no message (so no row); its path loses
            // the colon and one more character.
            {R"(C:\w\a.cpp:)", "/w/a.cpp:", "a.cp", R"(C:\w\a.cp)", "/w/a.cp", "", -1, 0, 0},
            {"*** 1 errors in Compile ***", "*** 1 errors in Compile ***", kNoFile, kNoFile,
             kNoFile, "", -1, 1, 0},
        });
}

// Exit code 0: unlike DMD and LCC, even a warning line gets kSucceeded, but it still counts its
// warning and keeps its line number.
TEST_F(BccAnalyser, AfterASuccessNoLinePointsAtAFile) {
    expectBothForms(
        {"BCC", 0, R"(C:\w\a.cpp)", "/w/a.cpp"},
        {
            {R"(Warning W8057 C:\w\a.cpp 9: Parameter 'p' is never used in function f(int))",
             "Warning W8057 /w/a.cpp 9: Parameter 'p' is never used in function f(int)", kSucceeded,
             kSucceeded, kSucceeded, "WARNING  Parameter 'p' is never used in function f(int)", 9,
             0, 1},
        });
}

// ---- DMC ----------------------------------------------------------------------------

TEST_F(DmcAnalyser, LinesWithoutAPathInheritTheRememberedOne) {
    // The same log in both forms: the path of the first error line is remembered, and later lines
    // without a path point at it. A command line error points at no file, and so does every line
    // after the link command, which replaces the remembered path.
    for (const bool linuxForm : {false, true}) {
        // The compiled file and the first error line name the same file, so inherited rows can be
        // told apart from the row of the "Error <path> <line>:" line.
        const char* aPath = linuxForm ? "/w/a.c" : R"(C:\w\a.c)";
        const std::string error = linuxForm ? "/w/a.c(3) : Error: undefined identifier 'x'"
                                            : R"(C:\w\a.c(3) : Error: undefined identifier 'x')";
        const std::string other = linuxForm ? "Error /w/b.c 5: cannot open include file"
                                            : R"(Error C:\w\b.c 5: cannot open include file)";
        const std::string link = linuxForm ? "link /w/a,,,user32+kernel32/noi;"
                                           : R"(link C:\w\a,,,user32+kernel32/noi;)";
        // A caret line "a\tb ^" comes out as "  b ^": the first character and the tab are both
        // blanks in the message.
        expectLog(
            "DMC", 1, aPath,
            {
                {error.c_str(), {"a.c", aPath, "Error: undefined identifier 'x'", 3, 1, 0}},
                {"Fatal error: premature end of source file",
                 {"a.c", aPath, "Fatal error: premature end of source file", -1, 1, 0}},
                // The caret under a column: its first character becomes a blank.
                {"a\tb ^", {"a.c", aPath, "  b ^", -1, 0, 0}},
                // "Error <path> <line>:" names a file but is not remembered.
                {other.c_str(),
                 {"b.c", linuxForm ? "/w/b.c" : R"(C:\w\b.c)", "cannot open include file", 5, 1,
                  0}},
                {"Fatal error: out of memory",
                 {"a.c", aPath, "Fatal error: out of memory", -1, 1, 0}},
                {"Command line error: bad -x switch",
                 {kNoFile, kNoFile, "Command line error: bad -x switch", -1, 1, 0}},
                // The linker command is remembered, but names no file.
                {link.c_str(), {kNoFile, kNoFile, link.c_str(), -1, 0, 0}},
                {"OPTLINK (R) for Win32", {kNoFile, kNoFile, "OPTLINK (R) for Win32", -1, 0, 0}},
            });
    }
}

// The remembered path is kept in the AnalyserMemory, not in the job or the context, so it carries
// into the log of another compiled file but never into another memory.
TEST_F(DmcAnalyser, TheRememberedPathOutlivesALogButBelongsToItsMemory) {
    const QString dmc = QStringLiteral("DMC");
    const QString error = QStringLiteral("/w/a.c(3) : Error: undefined identifier 'x'");
    const QString plain = QStringLiteral("Fatal error: premature end of source file");
    // Two memories stand for two separate program runs.
    AnalyserMemory memory;
    AnalyserMemory other;
    // Only memory learns /w/a.c here; other has seen no error line yet.
    analyse(memory, dmc, error, 1, QStringLiteral("/w/a.c"), error);
    // A new log of another file still starts from the old path, in the same
    // memory only.
    EXPECT_EQ(str(analyse(memory, dmc, plain, 1, QStringLiteral("/w/z.c"), plain).vars.Path),
              "/w/a.c");
    EXPECT_EQ(str(analyse(other, dmc, plain, 1, QStringLiteral("/w/z.c"), plain).vars.Path),
              kNoFile);
    // Filling other with b.c must leave what memory remembers untouched, as the next two checks
    // show.
    const QString otherError = QStringLiteral("/w/b.c(5) : Error: x");
    analyse(other, dmc, otherError, 1, QStringLiteral("/w/b.c"), otherError);
    EXPECT_EQ(str(analyse(memory, dmc, plain, 1, QStringLiteral("/w/z.c"), plain).vars.Path),
              "/w/a.c");
    EXPECT_EQ(str(analyse(other, dmc, plain, 1, QStringLiteral("/w/z.c"), plain).vars.Path),
              "/w/b.c");
}

// Exit code 0: a Warning line points at its file, while a "Lexical error" line gets kSucceeded but
// still counts an error and keeps its line number.
TEST_F(DmcAnalyser, AfterASuccessOnlyWarningsPointAtAFile) {
    expectLog("DMC", 0, R"(C:\w\a.c)",
              {
                  {R"(C:\w\a.c(3) : Warning 2: possible unintended assignment)",
                   {"a.c", R"(C:\w\a.c)", "Warning 2: possible unintended assignment", 3, 0, 1}},
                  {R"(C:\w\a.c(5) : Lexical error: unterminated string)",
                   {kSucceeded, kSucceeded, "Lexical error: unterminated string", 5, 1, 0}},
              });
}

// ---- GHC ----------------------------------------------------------------------------

TEST_F(GhcAnalyser, ContinuationLinesBelongToTheLineBefore) {
    // A line that begins with no drive or path continues the message before it: the path is the
    // compiled file, and the name of the last position is wrapped in "!" and then marked "!!".
    // After the N.hs line, for example, "x" gets "!N.hs!" but the compiled file's path, with the
    // line number 7 taken from the line before.
    expectLog(
        "HASKELL_GHC", 1, R"(C:\w\M.hs)",
        {
            // No message, so no row of its own.
            {R"(C:\w\M.hs:3:5:)", {"M.hs", R"(C:\w\M.hs)", "", 3, 0, 0}},
            {"    Not in scope: x", {"!M.hs!", R"(C:\w\M.hs)", "    Not in scope: x", 3, 0, 0}},
            // The line number comes from the line before, which has none.
            {"    Perhaps you meant y",
             {"!!M.hs!!", R"(C:\w\M.hs)", "    Perhaps you meant y", -1, 0, 0}},
            // The one-line form: the whole text after the position.
            {R"(C:\w\N.hs:7:1: Warning: Defined but not used: f)",
             {"N.hs", R"(C:\w\N.hs)", "Warning: Defined but not used: f", 7, 0, 1}},
            {"x", {"!N.hs!", R"(C:\w\M.hs)", "x", 7, 0, 0}},
            {"", {"!!N.hs!!", R"(C:\w\M.hs)", "", -1, 0, 0}},
            {R"(C:\ghc\mingw\bin\ld.exe: cannot find -lfoo)",
             {kNoFile, kNoFile, R"(C:\ghc\mingw\bin\ld.exe: cannot find -lfoo)", -1, 0, 0}},
        });
    // The Linux log must give the same rows with Linux paths; the ld line begins with "/", so it
    // is read as a line of its own rather than as a continuation.
    expectLog("HASKELL_GHC", 1, "/w/M.hs",
              {
                  {"/w/M.hs:3:5:", {"M.hs", "/w/M.hs", "", 3, 0, 0}},
                  {"    Not in scope: x", {"!M.hs!", "/w/M.hs", "    Not in scope: x", 3, 0, 0}},
                  {"    Perhaps you meant y",
                   {"!!M.hs!!", "/w/M.hs", "    Perhaps you meant y", -1, 0, 0}},
                  {"/w/N.hs:7:1: Warning: Defined but not used: f",
                   {"N.hs", "/w/N.hs", "Warning: Defined but not used: f", 7, 0, 1}},
                  {"x", {"!N.hs!", "/w/M.hs", "x", 7, 0, 0}},
                  {"", {"!!N.hs!!", "/w/M.hs", "", -1, 0, 0}},
                  {"/usr/bin/ld: cannot find -lfoo",
                   {kNoFile, kNoFile, "/usr/bin/ld: cannot find -lfoo", -1, 0, 0}},
              });
}

// The first continuation wraps the name in "!", the second marks it "!!" for
// the table to replace; later ones leave the mark as it is.
TEST_F(GhcAnalyser, ContinuationNamesStopGrowingOnceMarked) {
    // One old-style and one GHC 9 header, each followed by five continuation lines, all with the
    // same compiled file.
    for (const char* header : {R"(C:\w\M.hs:4:7:)", "/w/M.hs:4:7: error:"}) {
        SCOPED_TRACE(header);
        // A new job, memory and variables for each header, so the names of one run cannot leak
        // into the next.
        OrbCompileClass job;
        job.KindId = QStringLiteral("HASKELL_GHC");
        job.File.FilePath = QStringLiteral("/w/M.hs");
        AnalyserMemory memory;
        AnalysisContext context(memory);
        AnalysisVariables vars;
        QString previous = q(header);
        // The header is its own previous line; it sets the name to "M.hs" that the continuations
        // then wrap.
        AnalyseLine(job, previous, previous, vars, context);
        // After the second continuation the name stays "!!M.hs!!" however many lines follow.
        const char* const names[] = {"!M.hs!", "!!M.hs!!", "!!M.hs!!", "!!M.hs!!", "!!M.hs!!"};
        for (const char* want : names) {
            const QString line = QStringLiteral("    continued");
            // Each continuation gets the line before it as its previous line, just as the table
            // passes them.
            AnalyseLine(job, line, previous, vars, context);
            EXPECT_EQ(str(vars.Name), want);
            previous = line;
        }
    }
}

// The forms GHC 9 writes on Linux.
TEST_F(GhcAnalyser, ReadsGhc9Messages) {
    // The progress line is read as a continuation of nothing: the empty name wrapped in "!" gives
    // "!!", and the path is the compiled file. A position followed only by its severity and tags
    // counts the error or warning but has an empty message.
    expectLog(
        "HASKELL_GHC", 1, "/w/Main.hs",
        {
            // The message of a line with paths starts after its last colon,
            // which is the stand-in drive of the last path. (The Output table
            // gives progress lines no row.)
            {"[1 of 2] Compiling M                ( /w/M.hs, /w/M.o )",
             {"!!", "/w/Main.hs", "/w/M.o )", -1, 0, 0}},
            // A position with nothing but its severity and tags: the message
            // follows on the indented lines.
            {"/w/M.hs:3:5: error: [GHC-88464]", {"M.hs", "/w/M.hs", "", 3, 1, 0}},
            {"    Variable not in scope: x :: Int",
             {"!M.hs!", "/w/Main.hs", "    Variable not in scope: x :: Int", 3, 0, 0}},
            {"/w/M.hs:9:1: warning: [GHC-40910] [-Wunused-top-binds]",
             {"M.hs", "/w/M.hs", "", 9, 0, 1}},
            {"/w/M.hs:9:3: warning: [-Wunused-matches] Defined but not used: x",
             {"M.hs", "/w/M.hs", "warning: [-Wunused-matches] Defined but not used: x", 9, 0, 1}},
            {"/w/M.hs:3:14: error: Variable not in scope: x",
             {"M.hs", "/w/M.hs", "error: Variable not in scope: x", 3, 1, 0}},
            // A span of lines.
            {"/w/M.hs:(3,1)-(4,9): error: Parse error in pattern: f",
             {"M.hs", "/w/M.hs", "error: Parse error in pattern: f", -1, 1, 0}},
            {"/w/M.hs:3:5-9: error: Not in scope: type constructor: Foo",
             {"M.hs", "/w/M.hs", "error: Not in scope: type constructor: Foo", 3, 1, 0}},
            {"/w/M.hs:4:7: error:", {"M.hs", "/w/M.hs", "", 4, 1, 0}},
            {u8"    \u2022 Couldn't match expected type \u2018Int\u2019 with actual type "
             u8"\u2018Bool\u2019",
             {"!M.hs!", "/w/Main.hs",
              u8"    \u2022 Couldn't match expected type \u2018Int\u2019 with actual type "
              u8"\u2018Bool\u2019",
              4, 0, 0}},
        });
}

// ---- Shared steps ---------------------------------------------------------------------

TEST_F(AnalyserSharedSteps, ErrorlevelLinesCountNoErrorWhereTheKindTakesItBack) {
    // The line holds "error" inside "errorlevel": three kinds end with no error counted and the
    // others count one, all with exit code 1.
    const struct {
        const char* kind;
        int errors;
    } cases[] = {{"DMC", 0}, {"BCC", 0},   {"DMD", 0},    {"GCC", 1},
                 {"OWC", 1}, {"VCPP", 1},  {"LCC", 1},    {"JAVA", 1},
                 {"FPC", 1}, {"VBNET", 1}, {"CSHARP", 1}, {"HASKELL_GHC", 1}};
    const QString line = QStringLiteral("if errorlevel 1 goto failed");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A fresh job for each kind, so the error count read is this line's share.
        EXPECT_EQ(analyse(q(c.kind), line, 1, QString(), line).errors, c.errors);
    }
}

// Kinds are matched exactly: the lowercase "gcc", the empty kind and kinds with no analyser leave
// the variables, counts and exit code as they were.
TEST_F(AnalyserSharedSteps, KindsWithoutAnAnalyserChangeNothing) {
    // Start values that no analysed line would produce, so any change to them shows.
    const AnalysisVariables start{QStringLiteral("n"), QStringLiteral("p"), QStringLiteral("m"), 7};
    const QString line = QStringLiteral(R"(C:\w\a.c:12: error: warning 'x')");
    for (const char* kind : {"PELLES", "PYTHON", "gcc", ""}) {
        SCOPED_TRACE(kind);
        const Outcome got = analyse(q(kind), line, 0, QStringLiteral("/w/a.c"), line, start);
        expectRow(got, {"n", "p", "m", 7, 0, 0});
        EXPECT_EQ(got.exitCode, 0);
    }
}

// Finish and tidy give the long form of a path that exists.
TEST_F(AnalyserSharedSteps, PathsOfExistingFilesComeOutInTheirLongForm) {
    // A folder of its own, separate from the empty working folder, so that each written path is
    // absolute and exists.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path();
    // The sub folder exists so that "sub/.." in the written path can be resolved.
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("sub")));
    const struct {
        const char* kind;
        const char* file;
        const char* lineTemplate; // %1 is the path written by the compiler
    } cases[] = {
        {"GCC", "a.c", "%1:12:5: error: x"},
        {"DMC", "a.c", "%1(3) : Error: x"},
        {"BCC", "a.cpp", "Error E2451 %1 5: Undefined symbol 'x'"},
        {"DMD", "a.d", "%1(3): Error: x"},
        {"OWC", "a.c", "%1(5): Error! E1011: x"},
        {"VCPP", "a.cpp", "%1(12) : error C2065: x"},
        {"LCC", "a.c", "Error %1: 12  x"},
        {"JAVA", "A.java", "%1:3: error: x"},
        {"FPC", "a.pas", "%1(4,3) Error: x"},
        {"VBNET", "a.vb", "%1(7) : error BC30451: x"},
        {"CSHARP", "a.cs", "%1(12,5): error CS0103: x"},
        {"HASKELL_GHC", "M.hs", "%1:3:5: error:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The file is created before its line is analysed, because only the path of an existing
        // file is given in its long form.
        const QString file = base + QLatin1Char('/') + q(c.file);
        QFile touch(file);
        ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
        touch.close();
        // "sub/..//" puts a folder step and a doubled slash in the path, both of which must be
        // gone from the path in the row.
        const QString written = base + QStringLiteral("/sub/..//") + q(c.file);
        const QString line = q(c.lineTemplate).arg(written);
        // The compiled file "/w/other" does not exist, so the path in the row can only come from
        // the line; with FPC this full path is kept rather than replaced.
        const Outcome got = analyse(q(c.kind), line, 1, QStringLiteral("/w/other"), line);
        // For example, "<dir>/sub/..//a.c" must come out as "<dir>/a.c", with the name "a.c".
        EXPECT_EQ(str(got.vars.Path), str(file));
        EXPECT_EQ(str(got.vars.Name), c.file);
    }
}

// ---- Paths that are not absolute ------------------------------------------------------

// Compilers print a path the way they were given it; make and ninja print
// them relative to the folder they run in. Such a path is resolved against
// the folder the compiler ran in (the compiled file's), never read as a drive.
struct RelativePaths : InEmptyFolder {
    // A folder separate from the empty working folder, so relative names can only be resolved
    // against the compiled file's folder.
    QTemporaryDir dir;
    QString folder;

    void SetUp() override {
        InEmptyFolder::SetUp();
        ASSERT_TRUE(dir.isValid());
        folder = dir.path();
        // The files that the cases name; gone.cpp is left out so that it names no file.
        for (const char* name : {"tmpl.cpp", "link.cpp", "A.java", "M.hs", "d.d", "Makefile",
                                 "sub/b.h", "sub/two.cpp"})
            touch(name);
    }
    // Creates the file's parent folders first, so "sub/b.h" can be made in a fresh folder.
    void touch(const QString& name) const {
        const QString path = folder + u'/' + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // ASSERT in a void helper ends the helper only; SetUp still goes on with the other files.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString at(const char* relative) const {
        // An empty relative name means no file and gives kNoFile, which matches what the rules
        // write.
        return *relative ? folder + u'/' + q(relative) : q(kNoFile);
    }
};

// Every line is read with the compiled file folder/tmpl.cpp, so relative names resolve against
// folder. A name resolves only when the file exists and the name starts the line; "Makefile:2"
// inside the make line's brackets gives no file even though the Makefile exists.
TEST_F(RelativePaths, AreResolvedAgainstTheFolderTheCompilerRanIn) {
    const struct {
        const char* kind;
        const char* line;
        const char* file; // relative to the folder; "" for no file
        const char* message;
        int lineNumber;
    } cases[] = {
        // g++ given a relative name: the line, not the column.
        {"GCC", u8"tmpl.cpp:6:25: warning: unused variable \u2018x\u2019", "tmpl.cpp",
         u8"warning: unused variable \u2018x\u2019", 6},
        {"GCC", "./sub/../tmpl.cpp:2:1: error: expected ';'", "tmpl.cpp", "error: expected ';'", 2},
        {"GCC", "sub/two.cpp:3:1: error: x", "sub/two.cpp", "error: x", 3},
        {"GCC", u8"tmpl.cpp: In function \u2018int main()\u2019:", "tmpl.cpp",
         u8"In function \u2018int main()\u2019:", -1},
        {"GCC", "In file included from sub/b.h:2:", "sub/b.h",
         "In file included from sub/b.h:2:", 2},
        {"GCC", "                 from sub/b.h:3,", "sub/b.h", "                 from sub/b.h:3,",
         3},
        // The linker names the source of an object, with no line.
        {"GCC", "link.cpp:(.text+0xa): undefined reference to `f()'", "link.cpp",
         "link.cpp:(.text+0xa): undefined reference to `f()'", -1},
        {"GCC", "Makefile:3: *** missing separator.  Stop.", "Makefile",
         "Makefile:3: *** missing separator.  Stop.", 3},
        // A path that names no file here: the line keeps its text whole.
        {"GCC", "gone.cpp:6:25: warning: x", "", "gone.cpp:6:25: warning: x", -1},
        {"GCC", "gone.cpp:(.text+0xa): undefined reference to `f()'", "",
         "gone.cpp:(.text+0xa): undefined reference to `f()'", -1},
        {"GCC", "make[1]: *** [Makefile:2: util.o] Error 1", "",
         "make[1]: *** [Makefile:2: util.o] Error 1", -1},
        {"GCC", "gone.cpp: In function 'int main()':", "",
         "gone.cpp: In function 'int main()':", -1},
        // The other kinds that write path:line:.
        {"JAVA", "A.java:3: error: cannot find symbol", "A.java", "error: cannot find symbol", 3},
        {"HASKELL_GHC", "M.hs:3:14: error: Variable not in scope: x", "M.hs",
         "error: Variable not in scope: x", 3},
        // And one that writes path(line).
        {"DMD", "d.d(4): Error: undefined identifier x", "d.d", "undefined identifier x", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ": " + c.line);
        const QString line = q(c.line);
        // Exit code 1, so the kinds are allowed to point at a file.
        const Outcome got = analyse(q(c.kind), line, 1, folder + "/tmpl.cpp", line);
        EXPECT_EQ(str(got.vars.Path), str(at(c.file)));
        // The expected name is the file name of the resolved path, e.g. "two.cpp" for
        // "sub/two.cpp".
        EXPECT_EQ(str(got.vars.Name), str(*c.file ? QFileInfo(at(c.file)).fileName() : kNoFile));
        EXPECT_EQ(str(got.vars.Message), c.message);
        EXPECT_EQ(got.vars.LineNumber, c.lineNumber);
    }
}

// make names the folder each of its recursive runs works in; ninja the one
// it changes to, relative to where it started.
TEST_F(RelativePaths, FollowTheFoldersMakeAndNinjaEnterAndLeave) {
    // Each line is paired with the file its row should point at: "tmpl.cpp" inside sub and "b.h"
    // outside it name no file, because only folder holds tmpl.cpp and only sub holds b.h.
    const QString sub = folder + "/sub";
    const std::vector<std::pair<QString, QString>> log = {
        // line, the file its row points at ("" for none)
        {"make: Entering directory '" + folder + "'", ""},
        {"make[1]: Entering directory '" + sub + "'", ""},
        {"b.h:1:1: error: x", sub + "/b.h"},
        {"two.cpp:2:1: error: x", sub + "/two.cpp"},
        {"tmpl.cpp:2:1: error: x", ""},
        {"make[1]: Leaving directory '" + sub + "'", ""},
        {"tmpl.cpp:2:1: error: x", folder + "/tmpl.cpp"},
        {"b.h:1:1: error: x", ""},
        {"make: Leaving directory '" + folder + "'", ""},
        // Quoted the old way, and relative to the folder it started in.
        {"ninja: Entering directory `sub'", ""},
        {"two.cpp:2:1: error: x", sub + "/two.cpp"},
        {"ninja: Leaving directory `sub'", ""},
        {"tmpl.cpp:2:1: error: x", folder + "/tmpl.cpp"},
        {u8"make[2]: Entering directory \u2018" + sub + u8"\u2019", ""},
        {"b.h:1:1: error: x", sub + "/b.h"},
    };
    // A project compile with no compiled file: before make or ninja names a folder, and after they
    // leave it, relative names resolve against the project file's folder.
    OrbCompileClass job;
    job.KindId = QStringLiteral("GCC");
    job.IsFileCompile = false;
    job.Project.ProjectPath = folder + "/P.oprj";
    // A failed compile, so rows may point at files.
    job.File.ExitCode = 2;
    AnalyserMemory memory;
    AnalysisContext context(memory);
    AnalysisVariables vars;
    for (const auto& [line, file] : log) {
        SCOPED_TRACE(str(line));
        // The folder changes are lines of the log like any other.
        AnalyseLine(job, line, line, vars, context);
        // Only the error lines are checked; the folder lines are analysed for their effect on
        // later lines, not for their own rows.
        if (!line.contains("error: x"))
            continue;
        EXPECT_EQ(str(vars.Path), str(file.isEmpty() ? q(kNoFile) : file));
        // The line number is the field after the first colon, e.g. "two.cpp:2:1: error: x" gives
        // 2.
        EXPECT_EQ(vars.LineNumber, file.isEmpty() ? -1 : line.section(u':', 1, 1).toInt());
    }
}

// ---- The compilers installed here -------------------------------------------------------

struct LiveRow {
    // The path, trimmed message and line number of one row that the table would show.
    QString path;
    QString message;
    int lineNumber;
};

// Runs a compiler and analyses its primary log as the output table does.
std::vector<LiveRow> compileAndAnalyse(const QString& kind, const QString& program,
                                       const QStringList& arguments, const QString& file,
                                       bool messagesOnStdErr, OrbCompileClass& job) {
    QProcess process;
    // The compiler runs in the folder of the compiled file, as relative names in its output are
    // resolved against that folder.
    process.setWorkingDirectory(QFileInfo(file).path());
    // The rules read the compilers' English messages.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both LC_ALL and LANG are set to C, so the compilers write English messages and plain quotes
    // where their locale allows it.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Waits up to two minutes; EXPECT rather than ASSERT, so whatever output was written is still
    // analysed.
    EXPECT_TRUE(process.waitForFinished(120000));
    const QByteArray log =
        messagesOnStdErr ? process.readAllStandardError() : process.readAllStandardOutput();
    job.KindId = kind;
    job.File.FilePath = file;
    // The exit code is set on the job before any line is read, since some kinds decide by it
    // whether a row may point at a file.
    job.File.ExitCode = process.exitCode();
    std::vector<LiveRow> rows;
    AnalyserMemory memory;
    AnalysisContext context(memory);
    AnalysisVariables vars;
    // Split on '\n' only, so the last line of output is followed by an empty piece, which the loop
    // skips.
    const QStringList lines = QString::fromUtf8(log).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // collect2 lines and blank lines are skipped, but the raw line before a line is still
        // passed as its previous line, even if it was skipped.
        if (line.contains(QLatin1String("collect2")) || line.trimmed().isEmpty())
            continue;
        AnalyseLine(job, line, i == 0 ? line : lines[i - 1], vars, context);
        // Only lines with a message give a row, as in the table; the message is trimmed because
        // some kinds keep a leading blank.
        if (!vars.Message.isEmpty())
            rows.push_back({vars.Path, vars.Message.trimmed(), vars.LineNumber});
    }
    return rows;
}

// Messages are matched by their start, so extra detail that a compiler version adds after it does
// not fail the check.
bool hasRow(const std::vector<LiveRow>& rows, const QString& path, int lineNumber,
            const QString& messageStart) {
    for (const LiveRow& row : rows) {
        if (row.path == path && row.lineNumber == lineNumber &&
            row.message.startsWith(messageStart))
            return true;
    }
    return false;
}

// Builds the path inside dir and writes the source text there.
QString writeSource(const QTemporaryDir& dir, const char* name, const char* text) {
    const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

TEST_F(AnalysersOnInstalledCompilers, GccErrorsPointAtTheirLines) {
    // Skips rather than fails on machines without the compiler.
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("c++"));
    if (compiler.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    QTemporaryDir dir;
    const QString file =
        writeSource(dir, "b.cpp", "int f() { return 0; }\nint main() { return y + f(); }\n");
    OrbCompileClass job;
    const auto rows = compileAndAnalyse(QStringLiteral("GCC"), compiler,
                                        {QStringLiteral("-fsyntax-only"), file}, file, true, job);
    EXPECT_TRUE(hasRow(rows, file, 2, QStringLiteral("error:")));
    EXPECT_GE(job.File.ErrorCount, 1);
    // The compile failed, so the exit code set from the process must be non-zero.
    EXPECT_NE(job.File.ExitCode, 0);
}

TEST_F(AnalysersOnInstalledCompilers, FpcErrorsPointAtTheCompiledFile) {
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (compiler.isEmpty())
        GTEST_SKIP() << "fpc is not installed";
    QTemporaryDir dir;
    const QString file = writeSource(dir, "a.pas", "program a;\nbegin\n  x := 1;\nend.\n");
    OrbCompileClass job;
    // fpc is given only the file; its messages are read from stdout.
    const auto rows = compileAndAnalyse(QStringLiteral("FPC"), compiler, {file}, file, false, job);
    EXPECT_TRUE(hasRow(rows, file, 3, QStringLiteral("Error: Identifier not found")));
    EXPECT_GE(job.File.ErrorCount, 1);
}

TEST_F(AnalysersOnInstalledCompilers, JavacErrorsPointAtTheirLines) {
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("javac"));
    if (compiler.isEmpty())
        GTEST_SKIP() << "javac is not installed";
    QTemporaryDir dir;
    const QString file =
        writeSource(dir, "A.java", "public class A {\n    void f() { int x = 1 }\n}\n");
    OrbCompileClass job;
    const auto rows = compileAndAnalyse(QStringLiteral("JAVA"), compiler,
                                        {QStringLiteral("-d"), dir.path(), file}, file, true, job);
    EXPECT_TRUE(hasRow(rows, file, 2, QStringLiteral("error: ';' expected")));
    EXPECT_GE(job.File.ErrorCount, 1);
}

// ---- Robustness -------------------------------------------------------------------------

const char* const kAllKinds[] = {"BCC",   "GCC",         "DMC",    "OWC",   "LCC",
                                 "VCPP",  "FPC",         "JAVA",   "DMD",   "CSHARP",
                                 "VBNET", "HASKELL_GHC", "PELLES", "PYTHON"};

// Pieces the rules react to, and some they should never trip over.
const char* const kPieces[] = {":",
                               ":",
                               ":",
                               "\\",
                               "/",
                               "/",
                               "(",
                               ")",
                               ",",
                               " ",
                               " ",
                               "\t",
                               "'",
                               "\"",
                               "^",
                               "0",
                               "7",
                               "12",
                               "-3",
                               "+4",
                               "99999999999",
                               "-2147483648",
                               "a",
                               "x",
                               "Z",
                               "error",
                               "Error:",
                               "ERROR E",
                               "warning",
                               "Warning:",
                               "WARNING W",
                               "Fatal:",
                               "C:\\",
                               "c:\\w\\a.c",
                               "/w/a.c",
                               "/usr/bin/ld",
                               "ld.exe",
                               "ld",
                               "c++.exe:",
                               "c++:",
                               "cpp:",
                               "javac",
                               "errorlevel",
                               "unable to",
                               ".cs",
                               ".vb",
                               "Error E2194: Could not find file",
                               "Command line error",
                               "user32+kernel32/noi",
                               "1 exit status",
                               "No such file",
                               "unknown option",
                               u8"\u00e9",
                               u8"\u00df",
                               u8"\u4e2d",
                               u8"\u2018",
                               u8"\U0001F600",
                               u8"\uFDD0",
                               "!!",
                               "..",
                               "//",
                               "\\\\"};

// A random line: empty, one or two characters, or up to fourteen pieces.
QString randomLine(std::mt19937& random) {
    // The pieces are converted to QString once and reused for every line of every run.
    static const std::vector<QString> pieces = [] {
        std::vector<QString> texts;
        for (const char* piece : kPieces)
            texts.push_back(q(piece));
        return texts;
    }();
    // Ten shapes: 0 gives an empty line, 1 gives the first one or two UTF-16 units of a piece, and
    // 2 to 9 give 1 to 14 pieces joined.
    std::uniform_int_distribution<int> shape(0, 9);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    const int kindOfLine = shape(random);
    if (kindOfLine == 0)
        return QString();
    if (kindOfLine == 1)
        return pieces[piece(random)].left(1 + int(random() % 2));
    // At most 14 pieces, so the lines stay short while still mixing many of the pieces the rules
    // react to.
    std::uniform_int_distribution<int> count(1, 14);
    QString line;
    for (int n = count(random); n > 0; --n)
        line += pieces[piece(random)];
    return line;
}

// A line number is -1 or was read from the line (GCC drops commas first) or,
// for a GHC continuation, from the line before.
bool linesHoldNumber(const QString& line, const QString& previous, int number, bool dropCommas) {
    // qAbs is taken on a 64-bit value so that the lowest int does not overflow; -3, for example,
    // is looked for as "3".
    const QString digits = QString::number(qAbs(qint64(number)));
    if (dropCommas)
        return QString(line).remove(u',').contains(digits);
    // Other kinds may take the number from the line before, as GHC continuation lines do.
    return line.contains(digits) || previous.contains(digits);
}

// The facts about a kind that brokenGuarantee needs: whether the kind has an analyser at all, and
// whether it is one of the kinds with rules of their own.
struct KindFacts {
    bool analysed;
    bool ghc;
    bool fpc;
    bool gcc;
    bool owc;
};

KindFacts factsOf(const QString& kind) {
    // Only PELLES and PYTHON of the kinds tried count as having no analyser.
    return {kind != QLatin1String("PELLES") && kind != QLatin1String("PYTHON"),
            kind == QLatin1String("HASKELL_GHC"), kind == QLatin1String("FPC"),
            kind == QLatin1String("GCC"), kind == QLatin1String("OWC")};
}

// The line starts with a path relative to folder that names a file there,
// before a colon that a position follows ("a.c:3:", "a.c:(").
bool startsWithFileOf(const QString& folder, const QString& line) {
    // The word before the first colon is the candidate; a colon at index 0, or at the end, or
    // followed by anything but a digit or "(", rules the line out.
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0 || colon + 1 >= line.size() ||
        !(line[colon + 1].isDigit() || line[colon + 1] == u'('))
        return false;
    const QString word = line.left(colon);
    for (QChar ch : word) {
        // A word holding a blank, a tab, a quote, a backquote, a curly quote or a backslash is not
        // taken as a relative name.
        if (QStringView(u" \t\"'`\u2018\u201C\\").contains(ch))
            return false;
    }
    // The word counts only if it names a file in folder; "a.c:3:" with folder holding a.c, for
    // example, returns true.
    return QFileInfo(folder + u'/' + word).isFile();
}

// What the rules guarantee for any line; the broken guarantee, or nothing.
const char* brokenGuarantee(const KindFacts& kind, const QString& line, const QString& previous,
                            const AnalysisVariables& before, const AnalysisVariables& after,
                            int errorChange, int warningChange, bool exitCodeAsExpected,
                            const QString& compiledFile) {
    // The error count may fall by one, since some kinds take an error back, and may rise by at
    // most three.
    if (errorChange < -1 || errorChange > 3)
        return "error count changed by more than the steps can";
    if (warningChange != 0 && warningChange != 1)
        return "warning count changed by more than one";
    // The caller works out the expected exit code, which changes only for OWC lines holding
    // "unable to".
    if (!exitCodeAsExpected)
        return "exit code changed";
    // A kind without an analyser must leave all four variables and both counts as they were.
    if (!kind.analysed) {
        const bool unchanged = after.Path == before.Path && after.Name == before.Name &&
                               after.Message == before.Message &&
                               after.LineNumber == before.LineNumber;
        return unchanged && errorChange == 0 && warningChange == 0 ? nullptr
                                                                   : "a kind without analyser";
    }
    // Every line number must be readable from this line, or from the line before it.
    if (after.LineNumber != -1 && !linesHoldNumber(line, previous, after.LineNumber, kind.gcc))
        return "a line number that is not in the line";
    // This character must never appear in Path, Name or Message, whatever the line holds.
    const QChar mark(char16_t(0xFDD0));
    if (after.Path.contains(mark) || after.Name.contains(mark) || after.Message.contains(mark))
        return "the stand-in drive leaked out";
    if (kind.ghc) {
        // A line that does not start with a drive, an absolute path or a
        // relative one naming a file of the compiler's folder continues the
        // message before it.
        const bool position = (line.size() >= 2 && line[1] == u':') || line.startsWith(u'/') ||
                              startsWithFileOf(QFileInfo(compiledFile).path(), line);
        // The name is wrapped in "!" until it holds the "!!" mark.
        const QString marked = before.Name.contains(QLatin1String("!!"))
                                   ? before.Name
                                   : QLatin1Char('!') + before.Name + QLatin1Char('!');
        // A continuation keeps the compiled file as its path, whatever file the last position
        // named.
        const bool continued = after.Path == compiledFile && after.Name == marked;
        if (!position && !continued)
            return "a GHC continuation line";
        // A continuation row passes here and is not held to the empty path and name checks below.
        if (continued)
            return nullptr;
    }
    // Blank and the exit step leave no row pointing at an empty name.
    if (after.Path.trimmed().isEmpty())
        return "an empty path";
    if (!kind.fpc && after.Name.trimmed().isEmpty())
        return "an empty name";
    return nullptr;
}

// Logs of random lines, each read by every kind with the variables carried
// from line to line: no crash, and the outputs the rules guarantee.
void analyseRandomLogs(const QString& compiledFile, std::uint32_t seed) {
    // A fixed seed, so a failing line comes back on every run and can be traced.
    std::mt19937 random(seed);
    int linesMade = 0;
    // One program run: DMC's remembered path goes from log to log.
    AnalyserMemory memory;
    // Logs are made until at least 120000 lines have been generated; the last log may pass the
    // count.
    while (linesMade < 120000) {
        // Each log has 1 to 30 random lines.
        std::vector<QString> log(1 + random() % 30);
        for (QString& line : log)
            line = randomLine(random);
        linesMade += int(log.size());
        // Exit codes 0, 1 and 2, so both the success and failure rules are tried.
        const int exitCode = int(random() % 3);
        // Every kind reads the same log with its own job and variables, but all share the one
        // memory.
        for (const char* kind : kAllKinds) {
            OrbCompileClass job;
            job.KindId = q(kind);
            job.File.FilePath = compiledFile;
            job.File.ExitCode = exitCode;
            const KindFacts facts = factsOf(job.KindId);
            // A new context for each log of each kind, built over the shared memory, as a new log
            // of the same run would be.
            AnalysisContext context(memory);
            AnalysisVariables vars;
            for (std::size_t i = 0; i < log.size(); ++i) {
                const QString& line = log[i];
                const QString& previous = i == 0 ? line : log[i - 1];
                const AnalysisVariables before = vars;
                const int errors = job.File.ErrorCount;
                const int warnings = job.File.WarningCount;
                const int exitBefore = job.File.ExitCode;
                AnalyseLine(job, line, previous, vars, context);
                // For OWC, a line holding "unable to" in any case must set the exit code to 1; for
                // every other line the exit code must stay as it was.
                const bool unable =
                    facts.owc && line.toUpper().contains(QLatin1String("UNABLE TO"));
                const char* broken =
                    brokenGuarantee(facts, line, previous, before, vars,
                                    job.File.ErrorCount - errors, job.File.WarningCount - warnings,
                                    job.File.ExitCode == (unable ? 1 : exitBefore), compiledFile);
                // ASSERT ends the run at the first broken rule and prints the line, the line
                // before it and the resulting row.
                ASSERT_EQ(broken, nullptr)
                    << broken << ": " << kind << " | " << line.toStdString() << " | previous "
                    << previous.toStdString() << " -> " << vars.Name.toStdString() << " | "
                    << vars.Path.toStdString() << " | " << vars.Message.toStdString() << " | "
                    << vars.LineNumber;
            }
        }
    }
}

TEST_F(AnalyserRobustness, RandomLinesThroughEveryKind) {
    // The compiled file does not exist, so relative names in the lines resolve to no file.
    analyseRandomLogs(QStringLiteral("/w/a.src"), 20240613);
}

// The same where the words of the lines name files of the compiler's folder,
// so that relative paths are read as paths.
TEST_F(AnalyserRobustness, RandomLinesWithRelativePathsThroughEveryKind) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // These files match words from the random pieces, so lines such as "a:12" or "x:(" start with
    // a relative name that resolves.
    for (const char* name : {"a", "x", "Z", "0", "12", "a.c", "ld", "error", "javac"}) {
        QFile file(dir.path() + u'/' + q(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The compiled file sits in that folder, so its folder is the one relative names are resolved
    // against.
    analyseRandomLogs(dir.path() + QStringLiteral("/a.src"), 977);
}

// ---- Linux forms mirror Windows forms -------------------------------------------------

// A drive letter that appears nowhere else in the generated lines.
constexpr char16_t kDriveLetter = u'\u0416';

struct MirroredLine {
    // The line with the drive letter and backslashes.
    QString windows;
    // The same line with a leading "/" and forward slashes in place of the drive.
    QString native;
};

// A line holding one absolute path at the start or after a blank or a quote,
// written with a drive and backslashes, and natively.
MirroredLine mirroredLine(std::mt19937& random) {
    // No pieces with a drive, backslash or slash, so the generated path is the only path in either
    // form.
    static const char* const pieces[] = {":",         ":",       ":",        "(",
                                         ")",         ",",       " ",        " ",
                                         "\t",        "'",       "\"",       "^",
                                         "0",         "7",       "12",       "-3",
                                         "a",         "x",       "error",    "Error:",
                                         "ERROR E",   "warning", "Warning:", "WARNING W",
                                         "Fatal:",    "c++:",    "cpp:",     "javac",
                                         "unable to", ".cs",     ".vb",      "Command line error",
                                         "ld.exe",    "!!"};
    // The folder and file names of the generated path.
    static const char* const segments[] = {"w",    "src",  "a.c", "b.cpp", "M.hs",
                                           "x.cs", "y.vb", "v1",  "orbfz"};
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> segment(0, int(std::size(segments)) - 1);
    // Joins zero to most random pieces.
    auto randomText = [&](int most) {
        QString text;
        for (int n = int(random() % (most + 1)); n > 0; --n)
            text += q(pieces[piece(random)]);
        return text;
    };
    QString head;
    // Two lines in three put some text and an opener (a blank, tab or quote) before the path; the
    // rest start with the path.
    if (random() % 3 != 0) {
        static const char* const openers[] = {" ", "\t", "'", "\"", "`"};
        head = randomText(4) + q(openers[random() % std::size(openers)]);
    }
    // Under a folder that exists nowhere, so that no path gets a long form.
    QStringList folders{QStringLiteral("orbfz")};
    // Zero to two further segments after orbfz.
    for (int n = int(random() % 3); n > 0; --n)
        folders << q(segments[segment(random)]);
    const QString tail = randomText(8);
    // For example, head "x ", segment "w" and tail ":12" give "x " + drive + ":\orbfz\w:12" and "x
    // /orbfz/w:12".
    return {head + QChar(kDriveLetter) + QStringLiteral(":\\") + folders.join(u'\\') + tail,
            head + QLatin1Char('/') + folders.join(u'/') + tail};
}

// What a Windows result says in the Linux form: the drive gone, '/' for '\'.
QString asLinux(QString text) {
    // The drive with its colon goes first, then any other copy of the letter, then backslashes
    // become slashes; removing the letter first would leave a stray colon behind.
    text.remove(QString(QChar(kDriveLetter)) + QLatin1Char(':'));
    text.remove(QChar(kDriveLetter));
    text.replace(u'\\', u'/');
    return text;
}

// The variables and the job's running totals after one line.
struct Snapshot {
    AnalysisVariables vars;
    int errors;
    int warnings;
    int exitCode;
};

// A fresh job, memory and context for each log, with the counts kept as running totals; both forms
// are read the same way, so their totals can be compared line by line.
std::vector<Snapshot> analyseLog(const char* kind, const std::vector<QString>& log,
                                 const QString& compiledFile, int exitCode) {
    OrbCompileClass job;
    job.KindId = q(kind);
    job.File.FilePath = compiledFile;
    job.File.ExitCode = exitCode;
    AnalyserMemory memory;
    AnalysisContext context(memory);
    AnalysisVariables vars;
    std::vector<Snapshot> snapshots;
    for (std::size_t i = 0; i < log.size(); ++i) {
        // Each line gets the one before it as its previous line, and the first line gets itself.
        AnalyseLine(job, log[i], log[i == 0 ? 0 : i - 1], vars, context);
        snapshots.push_back({vars, job.File.ErrorCount, job.File.WarningCount, job.File.ExitCode});
    }
    return snapshots;
}

// Where the Windows form has nothing but blanks around its drive letter, the
// Linux form has nothing at all, and Blank turns it into " ---- ".
bool onlyTheDriveLetterIsNotBlank(const QString& windowsText) {
    // For example, a name holding only a blank and the drive letter is not blank, but its Linux
    // form is, so the two forms show different text.
    return !windowsText.trimmed().isEmpty() && asLinux(windowsText).trimmed().isEmpty();
}

TEST_F(AnalyserLinuxForms, GiveTheRowsOfTheirWindowsForms) {
    // A fixed seed and 3000 rounds, so any failure repeats exactly.
    std::mt19937 random(77);
    // The Windows compiled file uses the same drive letter as the lines, so asLinux turns it into
    // "/w/a.src", the Linux compiled file.
    const QString windowsFile = QString(QChar(kDriveLetter)) + QStringLiteral(R"(:\w\a.src)");
    for (int round = 0; round < 3000; ++round) {
        std::vector<QString> windowsLog;
        std::vector<QString> linuxLog;
        for (int n = 1 + int(random() % 6); n > 0; --n) {
            const MirroredLine line = mirroredLine(random);
            windowsLog.push_back(line.windows);
            linuxLog.push_back(line.native);
        }
        // Exit codes 0 and 1, so both the success and failure rules are compared.
        const int exitCode = int(random() % 2);
        for (const char* kind : kAllKinds) {
            const auto windows = analyseLog(kind, windowsLog, windowsFile, exitCode);
            const auto linuxRows = analyseLog(kind, linuxLog, QStringLiteral("/w/a.src"), exitCode);
            for (std::size_t i = 0; i < windows.size(); ++i) {
                const std::string trace = std::string(kind) + " | " + windowsLog[i].toStdString() +
                                          " | " + linuxLog[i].toStdString();
                const AnalysisVariables& w = windows[i].vars;
                const AnalysisVariables& l = linuxRows[i].vars;
                // Message, line number, counts and exit code must match exactly once the Windows
                // message is mapped to its Linux form.
                ASSERT_EQ(str(l.Message), str(asLinux(w.Message))) << trace;
                ASSERT_EQ(l.LineNumber, w.LineNumber) << trace;
                ASSERT_EQ(linuxRows[i].errors, windows[i].errors) << trace;
                ASSERT_EQ(linuxRows[i].warnings, windows[i].warnings) << trace;
                ASSERT_EQ(linuxRows[i].exitCode, windows[i].exitCode) << trace;
                // Where the drive letter is the only non-blank text of the path or name, the Linux
                // form shows " ---- " instead, so only those two checks are skipped.
                if (onlyTheDriveLetterIsNotBlank(w.Path) || onlyTheDriveLetterIsNotBlank(w.Name))
                    continue;
                ASSERT_EQ(str(l.Path), str(asLinux(w.Path))) << trace;
                ASSERT_EQ(str(l.Name), str(asLinux(w.Name))) << trace;
            }
        }
    }
}

} // namespace
