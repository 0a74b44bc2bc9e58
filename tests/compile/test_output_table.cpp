/*
 * Runs the compile-output analyser on primary logs recorded from real compilers and checks the
 * Output table it fills. expectRows puts each recorded log line into an OrbCompileClass job as
 * stderr text and marks the compile as failed. It then calls ProcessFileOutput with a fresh
 * AnalyserMemory and compares every message row by file name, path, line and message. It also
 * checks the row that holds the compile-failed text and the error and warning counts left on the
 * job's file. The cases pin down which lines become rows: message lines do, while source excerpts,
 * carets, fix-its, progress lines and echoed source lines do not.
 */
#include "compile/CompileOutput.h"
#include "compile/CompilerOutputModel.h"
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One expected table row, compared exactly after UTF-8 decoding; " ---- " is the text the table
// holds in a column the log line gave no value for.
struct Row {
    const char* name;
    const char* path;
    const char* line;
    const char* message;
};

// One recorded compile: kind goes into the job's KindId, compiledFile is the file being compiled,
// and errors and warnings are the counts expected on the job's file after analysis.
struct RecordedLog {
    const char* kind;
    const char* compiledFile;
    std::vector<const char*> log; // the primary log as the compiler wrote it
    std::vector<Row> rows;        // the rows before the summary row
    int errors;
    int warnings;
};

// Analyses a recorded log into the Output table as a finished compile does.
void expectRows(const RecordedLog& recorded) {
    CompilerOutputModel table;
    OrbCompileClass job;
    job.KindId = QString::fromLatin1(recorded.kind);
    job.File.FilePath = QString::fromUtf8(recorded.compiledFile);
    // A non-zero exit code makes this a failed compile, so the table is expected to end with the
    // compile-failed message checked below.
    job.File.ExitCode = 1;
    // The table is a local borrowed by pointer, so it must outlive the ProcessFileOutput call that
    // writes into it.
    job.OutputTable = &table;
    // The lines go in their recorded order, because several cases depend on a message being
    // followed by its own excerpt and caret lines.
    for (const char* line : recorded.log)
        job.StdErrLines << QString::fromUtf8(line);
    // A new AnalyserMemory is made for each log, so nothing gathered while analysing one case is
    // seen by another.
    AnalyserMemory memory;
    ProcessFileOutput(job, memory);

    // The message rows are followed by two more rows, so the GCC case, with five rows, expects
    // seven. This is an ASSERT so that the row() calls below never index past the table.
    ASSERT_EQ(table.rowCount(), qsizetype(recorded.rows.size()) + 2);
    for (int i = 0; i < int(recorded.rows.size()); ++i) {
        SCOPED_TRACE(i);
        const Row& want = recorded.rows[size_t(i)];
        EXPECT_EQ(table.row(i).FileName, QString::fromUtf8(want.name));
        EXPECT_EQ(table.row(i).FilePath, QString::fromUtf8(want.path));
        EXPECT_EQ(table.row(i).LineNumber, QString::fromUtf8(want.line));
        EXPECT_EQ(table.row(i).Message, QString::fromUtf8(want.message));
    }
    // The compile-failed message sits on the second-to-last row, after all of the analysed
    // messages.
    EXPECT_EQ(table.row(table.rowCount() - 2).Message, kCompileFailedMessage);
    EXPECT_EQ(job.File.ErrorCount, recorded.errors);
    EXPECT_EQ(job.File.WarningCount, recorded.warnings);
}

// Recorded from g++ 12.2: source excerpts, carets and fix-its around the
// messages; an excerpt holding "std::" once made a row of the path "d:".
TEST(OutputTable, GccExcerptsAndFixItsGiveNoRow) {
    // The last excerpt holds "warning", "error" and "std::" and still gives no row. The "In
    // function" header has no line number, so its line column is " ---- ". The note row counts as
    // neither kind, which leaves two errors and one warning.
    expectRows({
        "GCC",
        "/w/a.cpp",
        {
            u8"/w/a.cpp: In function \u2018int f()\u2019:",
            u8"/w/a.cpp:3:21: error: conversion from \u2018int\u2019 to non-scalar type "
            u8"\u2018std::string\u2019 requested",
            "    3 |     std::string s = 5;",
            "      |                     ^",
            u8"/w/a.cpp:6:18: warning: unused variable \u2018unused\u2019 [-Wunused-variable]",
            "    6 | int main() { int unused; return f(); }",
            "      |                  ^~~~~~",
            u8"/w/a.cpp:1:1: note: \u2018printf\u2019 is defined in header \u2018<cstdio>\u2019; "
            u8"did you forget to \u2018#include <cstdio>\u2019?",
            "  +++ |+#include <cstdio>",
            "    1 | int main() { printf(\"error\"); }",
            u8"/w/a.cpp:7:36: error: expected \u2018;\u2019 before \u2018}\u2019 token",
            "    7 | int g() { return 1 }",
            "      |                    ^",
            "      |                    ;",
            " 1234 | auto warning = std::error_code();",
        },
        {
            {"a.cpp", "/w/a.cpp", " ---- ", u8"In function \u2018int f()\u2019:"},
            {"a.cpp", "/w/a.cpp", "3",
             u8"error: conversion from \u2018int\u2019 to non-scalar type \u2018std::string\u2019 "
             u8"requested"},
            {"a.cpp", "/w/a.cpp", "6",
             u8"warning: unused variable \u2018unused\u2019 [-Wunused-variable]"},
            {"a.cpp", "/w/a.cpp", "1",
             u8"note: \u2018printf\u2019 is defined in header \u2018<cstdio>\u2019; did you "
             u8"forget to \u2018#include <cstdio>\u2019?"},
            {"a.cpp", "/w/a.cpp", "7",
             u8"error: expected \u2018;\u2019 before \u2018}\u2019 token"},
        },
        2,
        1,
    });
}

// Recorded from GHC 9.0: the progress line, messages on the lines after
// their position, excerpts, and the one-line form.
TEST(OutputTable, GhcProgressAndExcerptsGiveNoRowAndOneLineMessagesStayWhole) {
    // The 5:5 error has nothing after "error:", so its header gives no row of its own; each
    // indented line after it becomes a row instead. Only the first of those rows carries the
    // position, and the later ones get " ---- ". The 4:1 warning is split the same way. The
    // one-line messages at 2:14 and 4:3 keep their "error:" or "warning:" prefix in the message.
    // The progress line and the blank lines give no row.
    expectRows({
        "HASKELL_GHC",
        "/w/T.hs",
        {
            "[1 of 1] Compiling Main             ( /w/T.hs, nothing )",
            "",
            "/w/T.hs:5:5: error:",
            u8"    \u2022 Couldn't match type: [Char]",
            "                     with: Int -> Int",
            "      Expected: Int -> Int",
            u8"    \u2022 In an equation for \u2018f\u2019: f = \"s\"",
            "  |",
            "5 | f = \"s\"",
            "  |     ^^^",
            "",
            "/w/T.hs:2:14: error: Variable not in scope: x",
            "  |",
            "2 | main = print x",
            "  |              ^",
            "",
            "/w/T.hs:4:1: warning: [-Wmissing-signatures]",
            "    Top-level binding with no type signature: g :: p -> a",
            "  |",
            "4 | g x = error \"warning\"",
            "  | ^",
            "",
            u8"/w/T.hs:4:3: warning: [-Wunused-matches] Defined but not used: \u2018x\u2019",
            "  |",
            "4 | g x = error \"warning\"",
            "  |   ^",
        },
        {
            {"!T.hs!", "/w/T.hs", "5", u8"\u2022 Couldn't match type: [Char]"},
            {"T.hs", "/w/T.hs", " ---- ", "with: Int -> Int"},
            {"T.hs", "/w/T.hs", " ---- ", "Expected: Int -> Int"},
            {"T.hs", "/w/T.hs", " ---- ", u8"\u2022 In an equation for \u2018f\u2019: f = \"s\""},
            {"T.hs", "/w/T.hs", "2", "error: Variable not in scope: x"},
            {"!T.hs!", "/w/T.hs", "4", "Top-level binding with no type signature: g :: p -> a"},
            {"T.hs", "/w/T.hs", "4",
             u8"warning: [-Wunused-matches] Defined but not used: \u2018x\u2019"},
        },
        2,
        2,
    });
}

// Recorded from javac 17: the echoed source line and its caret after each
// message, even when the source holds the words "error" or "warning".
TEST(OutputTable, JavacEchoesGiveNoRow) {
    // javac prints only a line number, with no column, and its trailing "2 errors" and "1 warning"
    // lines become rows with every column set to " ---- ". These two lines are counted as well,
    // which gives 2 + 1 = 3 errors and 1 + 1 = 2 warnings.
    expectRows({
        "JAVA",
        "/w/B.java",
        {
            "/w/B.java:3: error: incompatible types: String cannot be converted to int",
            "    int x = \"s\";",
            "            ^",
            "/w/B.java:4: error: incompatible types: int cannot be converted to String",
            "    String error = 5;",
            "                   ^",
            "/w/B.java:5: warning: [removal] Integer(int) in Integer has been deprecated",
            "    Integer warning = new Integer(1);",
            "                      ^",
            "2 errors",
            "1 warning",
        },
        {
            {"B.java", "/w/B.java", "3",
             "error: incompatible types: String cannot be converted to int"},
            {"B.java", "/w/B.java", "4",
             "error: incompatible types: int cannot be converted to String"},
            {"B.java", "/w/B.java", "5",
             "warning: [removal] Integer(int) in Integer has been deprecated"},
            {" ---- ", " ---- ", " ---- ", "2 errors"},
            {" ---- ", " ---- ", " ---- ", "1 warning"},
        },
        3,
        2,
    });
}

} // namespace
