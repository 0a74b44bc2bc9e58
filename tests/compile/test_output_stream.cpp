// A compiler's logs read from their files as the analysis goes, and the
// Output table's compact rows.
#include "compile/CompileOutput.h"
#include "compile/CompilerLog.h"
#include "compile/CompilerOutputModel.h"
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include <ostream>

// Failures show the row's texts.
void PrintTo(const OutputRow& row, std::ostream* out) {
    *out << '[' << row.FilePath.toStdString() << '|' << row.FileName.toStdString() << '|'
         << row.LineNumber.toStdString() << '|' << row.Message.left(80).toStdString() << ']';
}

namespace {

// Each test writes the logs into a fresh TestAppFolder. The model and the AnalyserMemory live as
// long as the fixture, so several ProcessFileOutput calls in one test share the same table and the
// same analyser memory.
struct LogFileTest : ::testing::Test {
    TestAppFolder app;
    CompilerOutputModel table;
    AnalyserMemory memory;

    // A GCC job on /w/a.c with exit code 1, so the summary row is expected to be the failed one.
    // Its two logs are written to disk and LogsOnDisk is set, so ProcessFileOutput reads the files
    // rather than in-memory lines.
    OrbCompileClass job(const QByteArray& stdErr, const QByteArray& stdOut = {}) {
        OrbCompileClass j;
        j.KindId = QStringLiteral("GCC");
        j.File.FilePath = QStringLiteral("/w/a.c");
        j.File.ExitCode = 1;
        j.StdErrLogPath = app.write("Output/std_err.log", stdErr);
        j.StdOutLogPath = app.write("Output/std_out.log", stdOut);
        j.LogsOnDisk = true;
        // Rows go into the fixture's table; each ProcessFileOutput call refills it, and the tests
        // read it straight afterwards.
        j.OutputTable = &table;
        return j;
    }
    // The rows before the summary row.
    QList<OutputRow> messageRows() const {
        const QList<OutputRow> rows = table.rows();
        // Drops the last two rows, the summary and the empty row: 4 rows give the first 2. qMax
        // keeps the length at 0 if fewer than two rows come back.
        return rows.mid(0, qMax<qsizetype>(0, rows.size() - 2));
    }
};

// The same rows as the lines the job holds give, read from the files: the
// path the compiles take, checked against the one the analyser tests take.
TEST_F(LogFileTest, TheLogFilesGiveTheRowsTheirLinesGive) {
    // 3 << 20 is 3,145,728 bytes, a single line longer than one read block.
    const QByteArray longMessage(3 << 20, 'x'); // longer than a block of the reader
    struct Case {
        const char* name;
        QByteArray stdErr;
        QByteArray stdOut;
        QStringList messages;
    } cases[] = {
        {"LF",
         "/w/a.c:1:1: error: one\n/w/a.c:2:1: warning: two\n",
         "",
         {"error: one", "warning: two"}},
        {"CR LF",
         "/w/a.c:1:1: error: one\r\n/w/a.c:2:1: warning: two\r\n",
         "",
         {"error: one", "warning: two"}},
        {"no final line break",
         "/w/a.c:1:1: error: one\n/w/a.c:2:1: error: last",
         "",
         {"error: one", "error: last"}},
        {"a final CR without LF", "/w/a.c:1:1: error: one\r", "", {"error: one"}},
        {"invalid UTF-8 is read as Windows-1252",
         "/w/a.c:1:1: warning: caf\xe9\n/w/a.c:2:1: error: \xe2\x80\x98y\xe2\x80\x99\n",
         "",
         {QString::fromUtf8("warning: caf\u00e9"), QString::fromUtf8("error: \u2018y\u2019")}},
        {"a lone CR stays in its line", "/w/a.c:1:1: error: a\rb\n", "", {"error: a\rb"}},
        {"blank lines and excerpts give no row",
         "\n   \n/w/a.c:3:1: error: e\n    3 | int x\n      |     ^\n",
         "",
         {"error: e"}},
        {"the other log comes after the primary one",
         "/w/a.c:1:1: error: err\n",
         "/w/a.c:2:1: warning: out\n",
         {"error: err", "warning: out"}},
        {"a very long line",
         "/w/a.c:7:1: error: " + longMessage + "\n/w/a.c:8:1: error: z\n",
         "",
         {"error: " + QString::fromLatin1(longMessage), "error: z"}},
        {"empty logs", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrbCompileClass fromFiles = job(c.stdErr, c.stdOut);
        // First pass: reading the two files from disk, the way the compiles run.
        ProcessFileOutput(fromFiles, memory);
        QStringList got;
        for (const OutputRow& row : messageRows())
            got << row.Message;
        EXPECT_EQ(got, c.messages);
        const QList<OutputRow> rowsFromFiles = table.rows();
        // The log files are removed once they have been read.
        EXPECT_FALSE(QFile::exists(fromFiles.StdErrLogPath));

        // Second pass over the same bytes: the logs are read into StdErrLines and StdOutLines,
        // LogsOnDisk is off, and the resulting rows and counts must match the first pass exactly.
        OrbCompileClass fromLines = job(c.stdErr, c.stdOut);
        fromLines.LogsOnDisk = false;
        fromLines.StdErrLines = *CompilerLog::readLines(fromLines.StdErrLogPath);
        fromLines.StdOutLines = *CompilerLog::readLines(fromLines.StdOutLogPath);
        ProcessFileOutput(fromLines, memory);
        EXPECT_EQ(rowsFromFiles, table.rows());
        EXPECT_EQ(fromFiles.File.ErrorCount, fromLines.File.ErrorCount);
        EXPECT_EQ(fromFiles.File.WarningCount, fromLines.File.WarningCount);
    }
}

// Lines whose reading takes the analysis off its common path: the rows and
// counts the GNU rules give them, read from a log file as the compiles do.
TEST_F(LogFileTest, TrickyGnuLinesGiveTheRowsAndCountsOfTheRules) {
    // The text that stands in a column that has no value.
    const QString none = QStringLiteral(" ---- ");
    const QByteArray longMessage(300, 'x');
    struct Case {
        const char* name;
        QByteArray log;
        QList<OutputRow> rows;
        int errors;
        int warnings;
    } cases[] = {
        {"each word counts once per line, and only whole",
         "/w/a.c:1:1: warning: a warning and a WARNING\n"
         "/w/a.c:2:1: note: ends in warnin\n"
         "/w/a.c:3:1: note: ends in erro\n"
         "/w/a.c:4:1: error: errors and an error\n",
         {{"/w/a.c", "a.c", "1", "warning: a warning and a WARNING"},
          {"/w/a.c", "a.c", "2", "note: ends in warnin"},
          {"/w/a.c", "a.c", "3", "note: ends in erro"},
          {"/w/a.c", "a.c", "4", "error: errors and an error"}},
         1,
         1},
        {"the GNU words add up on one line",
         "cc1plus: fatal error: x.h: No such file or directory\n"
         "ld returned 1 exit status\n",
         // The path runs from the character before the first colon, where a
         // drive's letter stands.
         {{"s: fatal error", "s: fatal error", none,
           "cc1plus: fatal error: x.h: No such file or directory"},
          {none, none, none, "ld returned 1 exit status"}},
         3,
         0},
        {"the driver and the linker",
         "c++: error: nofile.cpp: No such file or directory\n"
         "/usr/bin/ld: cannot find -lfoo\n"
         "C:\\mingw\\bin\\ld.exe: cannot find -lbar\n"
         "collect2: error: ld returned 1 exit status\n"
         "/w/a.c:1:1: note: collect 2\n",
         {{"error", "error", none, "c++: error: nofile.cpp: No such file or directory"},
          {none, none, none, "/usr/bin/ld: cannot find -lfoo"},
          {none, none, none, "C:\\mingw\\bin\\ld.exe: cannot find -lbar"},
          {"/w/a.c", "a.c", "1", "note: collect 2"}},
         2,
         0},
        {"more files than are kept, in turn",
         [] {
             // Two rounds over ten files give 20 error lines; round r names line r + 1, and each
             // round cycles through the files in turn.
             QByteArray log;
             for (int round = 0; round < 2; ++round) {
                 for (int f = 0; f < 10; ++f)
                     log += "/w/f" + QByteArray::number(f) + ".c:" + QByteArray::number(round + 1) +
                            ":1: error: e\n";
             }
             return log;
         }(),
         [] {
             // The expected rows are in the same order as the log, one per line, and each counts
             // as an error.
             QList<OutputRow> rows;
             for (int round = 0; round < 2; ++round) {
                 for (int f = 0; f < 10; ++f)
                     rows.append({QStringLiteral("/w/f%1.c").arg(f), QStringLiteral("f%1.c").arg(f),
                                  QString::number(round + 1), QStringLiteral("error: e")});
             }
             return rows;
         }(),
         20, 0},
        {"paths inside a line, and a line with a path after its start",
         "In file included from /w/b.h:3:\n"
         "/w/b.h:7:2: error: see /x/y and /z/w and '/q'\n"
         "/w/b.h:8:2: error: y:/z looks like a drive\n"
         "/w/a.c:1:1: error: a:b:c:d:e:f:g:h:i:j\n",
         {{"/w/b.h", "b.h", "3", "In file included from /w/b.h:3:"},
          {"/w/b.h", "b.h", "7", "error: see /x/y and /z/w and '/q'"},
          // "y:/z" is MinGW's drive: the line is read in its Windows form.
          {"h:8", "h:8", "2", "y:\\z looks like a drive"},
          {"/w/a.c", "a.c", "1", "error: a:b:c:d:e:f:g:h:i:j"}},
         3,
         0},
        {"Windows forms next to Linux ones",
         "C:/w/b.c:3:1: warning: w\n"
         "/w/a.c:2:1: error: e\n"
         "C:\\w\\b.c:4:1: error: f\n",
         {{"C:\\w\\b.c", "b.c", "3", "warning: w"},
          {"/w/a.c", "a.c", "2", "error: e"},
          {"C:\\w\\b.c", "b.c", "4", "error: f"}},
         2,
         1},
        {"a long line, then shorter ones decoded into its memory",
         "/w/a.c:1:1: error: " + longMessage + "\n/w/a.c:2:1: error: b\n/w/a.c:3:1: error: c\n" +
             "/w/a.c:4:1: error: d\n/w/c.c:5:1: e\n",
         {{"/w/a.c", "a.c", "1", "error: " + QString::fromLatin1(longMessage)},
          {"/w/a.c", "a.c", "2", "error: b"},
          {"/w/a.c", "a.c", "3", "error: c"},
          {"/w/a.c", "a.c", "4", "error: d"},
          {"/w/c.c", "c.c", "5", "e"}},
         4,
         0},
        {"javac's echo and caret after a message, and a caret alone",
         "/w/A.java:3: error: x\n"
         "  int y = 1\n"
         "      ^\n"
         "/w/a.c:1:1: error: after\n"
         "   ^\n",
         {{"/w/A.java", "A.java", "3", "x"},
          {"/w/a.c", "a.c", "1", "error: after"},
          {none, none, none, "^"}},
         2,
         0},
        {"lines that are not ASCII",
         "/w/\xc3\xa9.c:1:1: error: \xc3\x9f\n"
         "/w/a.c:2:1: note: warn\xc4\xb1ng\n"
         "/w/a.c:3:1: error: caf\xe9\n"
         "/w/a.c:4:1: error: \xef\xb7\x90 mark\n",
         {{QString::fromUtf8("/w/\u00e9.c"), QString::fromUtf8("\u00e9.c"), "1",
           QString::fromUtf8("error: \u00df")},
          {"/w/a.c", "a.c", "2", QString::fromUtf8("note: warn\u0131ng")},
          {"/w/a.c", "a.c", "3", QString::fromUtf8("error: caf\u00e9")},
          {"/w/a.c", "a.c", "4", QString::fromUtf8("error: \ufffd mark")}},
         3,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's log goes in as stderr, with an empty stdout.
        OrbCompileClass j = job(c.log);
        ProcessFileOutput(j, memory);
        // Rows as texts, so that a failure shows them.
        const auto texts = [](const QList<OutputRow>& rows) {
            QStringList all;
            for (const OutputRow& row : rows)
                all << QStringList{row.FilePath, row.FileName, row.LineNumber, row.Message}.join(
                    u'|');
            return all;
        };
        EXPECT_EQ(texts(messageRows()), texts(c.rows));
        EXPECT_EQ(j.File.ErrorCount, c.errors);
        EXPECT_EQ(j.File.WarningCount, c.warnings);
    }
}

// A reported path in quotes is looked at afresh on each line: the quotes
// are the compiler's while no file holds them in its name.
TEST_F(LogFileTest, AQuotedPathFollowsTheFilesOnDisk) {
    const QString folder = app.file(QStringLiteral("src"));
    const QString line = u'"' + folder + QStringLiteral("/q.c\":1:1: error: x");
    // AnalyseLine is called directly with one AnalysisVariables, so the second call must reread
    // the path rather than keep the first result.
    AnalysisContext context(memory);
    AnalysisVariables vars;
    OrbCompileClass j;
    j.KindId = QStringLiteral("GCC");
    j.File.ExitCode = 1;
    // No file named q.c" exists yet, so both quotes are taken as the compiler's and the path ends
    // in q.c.
    AnalyseLine(j, line, line, vars, context);
    EXPECT_EQ(vars.Path, folder + QStringLiteral("/q.c"));
    EXPECT_EQ(vars.Name, QStringLiteral("q.c"));
    // Once a file whose name ends in a quote exists, the same line keeps that trailing quote in
    // the path and the name; the leading quote is still dropped.
    app.write(QStringLiteral("src/q.c\""), "int x;\n");
    AnalyseLine(j, line, line, vars, context);
    EXPECT_EQ(vars.Path, folder + QStringLiteral("/q.c\""));
    EXPECT_EQ(vars.Name, QStringLiteral("q.c\""));
}

TEST_F(LogFileTest, AVeryLongLogGivesEveryRow) {
    QByteArray log;
    // 200,000 error lines, so the log far exceeds a single read block.
    for (int i = 1; i <= 200000; ++i)
        log += "/w/big.c:" + QByteArray::number(i) + ":5: error: problem " + QByteArray::number(i) +
               "\n";
    OrbCompileClass j = job(log);
    ProcessFileOutput(j, memory);
    // One row per line, plus the summary row and the trailing empty row.
    ASSERT_EQ(table.rowCount(), 200000 + 2);
    const OutputRow first = table.row(0);
    EXPECT_EQ(first, (OutputRow{"/w/big.c", "big.c", "1", "error: problem 1"}));
    EXPECT_EQ(table.row(199999),
              (OutputRow{"/w/big.c", "big.c", "200000", "error: problem 200000"}));
    // Exit code 1 makes the summary the failed message, just before the empty row.
    EXPECT_EQ(table.row(200000).Message, kCompileFailedMessage);
    EXPECT_EQ(table.row(200001), OutputRow{});
    EXPECT_EQ(j.File.ErrorCount, 200000);
}

TEST_F(LogFileTest, AProgressThatSaysStopEndsTheReadingWithTheStoppedSummary) {
    QByteArray log;
    for (int i = 1; i <= 100000; ++i)
        log += "/w/a.c:" + QByteArray::number(i) + ":1: error: e\n";
    OrbCompileClass j = job(log);
    QList<qint64> reported;
    qint64 total = 0;
    // The callback receives the bytes done so far and the log's total size. It returns true after
    // the first report and false after the second, so the reading stops at the second report.
    ProcessFileOutput(j, memory, [&](qint64 done, qint64 all) {
        reported << done;
        total = all;
        return reported.size() < 2;
    });
    ASSERT_EQ(reported.size(), 2);
    EXPECT_LT(reported[0], reported[1]);
    // The total passed to the callback is the log's size in bytes.
    EXPECT_EQ(total, log.size());
    EXPECT_TRUE(j.Stopped);
    // The rows read before the stop stay, then the summary and the empty row.
    EXPECT_GT(table.rowCount(), 2);
    // Fewer rows than lines shows the stop came before the end of the log.
    EXPECT_LT(table.rowCount(), 100000);
    EXPECT_EQ(table.row(0).LineNumber, "1");
    EXPECT_EQ(table.row(table.rowCount() - 2).Message, kCompileStoppedMessage);
    // The log file is removed even when the reading is stopped.
    EXPECT_FALSE(QFile::exists(j.StdErrLogPath));
}

TEST_F(LogFileTest, AMissingCommandLeavesOnlyTheSummaryWhereverItsLineIs) {
    QByteArray log;
    for (int i = 1; i <= 30000; ++i)
        log += "/w/a.c:" + QByteArray::number(i) + ":1: error: e\n";
    // The shell's "not found" line, placed either after or before 30,000 error lines.
    for (const QByteArray& stdErr :
         {log + "sh: 1: cc: not found\n", "sh: 1: cc: not found\n" + log}) {
        OrbCompileClass j = job(stdErr);
        // Exit code 127 together with that line leaves only the failed summary and the empty row.
        j.File.ExitCode = 127;
        ProcessFileOutput(j, memory);
        EXPECT_EQ(table.rowCount(), 2);
        EXPECT_EQ(table.row(0).Message, kCompileFailedMessage);
    }
    // Without the shell's status the line is an ordinary one.
    OrbCompileClass j = job(log + "sh: 1: cc: not found\n");
    // With the default exit code 1, the line is one more row: 30,000 + 1 message rows, plus the
    // summary and the empty row.
    ProcessFileOutput(j, memory);
    EXPECT_EQ(table.rowCount(), 30000 + 1 + 2);
}

// ---- the compact rows -------------------------------------------------------

TEST(CompactOutputRows, EveryFieldComesBackAsItWasSet) {
    // Placeholders, text outside the BMP, leading zeros, a number with a suffix, a negative number
    // and an all-empty row must all come back exactly as set, both from row() and from data().
    const OutputRow rows[] = {
        {"/w/a.c", "a.c", "12", "error: x"},
        {" ---- ", " ---- ", " ---- ", QString::fromUtf8("note: \u2018\u00e9\u2019 \U0001F600")},
        {"", "A.C", "", kCompileSucceededMessage},
        {"/w/b.c", "!b.c!", "007", "a line number that is no plain number"},
        {"/w/b.c", "b.c", "12a", ""},
        {"/w/a.c", "other name", "-5", "same path, another name"},
        {},
    };
    CompilerOutputModel table;
    for (const OutputRow& row : rows) {
        table.appendEmptyRow();
        table.setRowBeforeLast(row);
    }
    // One row more than given: the empty row appended last is never filled.
    ASSERT_EQ(table.rowCount(), int(std::size(rows)) + 1);
    for (int i = 0; i < int(std::size(rows)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.row(i), rows[i]);
        EXPECT_EQ(table.data(table.index(i, CompilerOutputModel::MessageColumn)).toString(),
                  rows[i].Message);
        EXPECT_EQ(table.data(table.index(i, CompilerOutputModel::LineNumberColumn)).toString(),
                  rows[i].LineNumber);
        EXPECT_EQ(table.data(table.index(i, CompilerOutputModel::FileNameColumn)).toString(),
                  rows[i].FileName);
    }
    // clear() leaves no rows at all, not even an empty one.
    table.clear();
    EXPECT_EQ(table.rowCount(), 0);
    table.appendEmptyRow();
    table.appendEmptyRow();
    // Fills the first of the two empty rows, so the table ends with the row and then an empty row.
    table.setRowBeforeLast(rows[0]);
    EXPECT_EQ(table.rows(), (QList<OutputRow>{rows[0], {}}));
}

TEST(CompactOutputRows, ABatchGoesInBeforeTheLastRowInOneInsertion) {
    CompilerOutputModel table;
    table.appendEmptyRow();
    table.setRowBeforeLast({"/w/first.c", "first.c", "1", "kept"});
    // The spy starts after the first row is in, so it sees only the batch's insertion.
    QSignalSpy inserted(&table, &CompilerOutputModel::rowsInserted);
    CompilerOutputModel::Batch batch;
    const QString path = QStringLiteral("/w/a.c");
    // Every third row (i divisible by 3) names b.c and the rest a.c; the line is i % 7 - 1. Row 0
    // gets -1, which shows as " ---- ", row 1 gets 0, and row 999 gets 4 and names b.c.
    for (int i = 0; i < 1000; ++i)
        batch.add(i % 3 ? path : QStringLiteral("/w/b.c"), i % 3 ? "a.c" : "b.c", i % 7 - 1,
                  i == 999 ? QStringView(u"\u00e9 last") : QStringView(u"message"));
    table.insertBeforeLast(batch);
    // Inserting the batch empties it, so the same Batch can be filled again.
    EXPECT_TRUE(batch.isEmpty());
    ASSERT_EQ(inserted.size(), 1);
    // The single rowsInserted signal carries the first and last inserted indexes, 1 and 1000: the
    // batch sits after the kept row and before the trailing empty row.
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 1000);
    ASSERT_EQ(table.rowCount(), 1002);
    EXPECT_EQ(table.row(0).Message, "kept");
    EXPECT_EQ(table.row(1), (OutputRow{"/w/b.c", "b.c", " ---- ", "message"}));
    EXPECT_EQ(table.row(2), (OutputRow{"/w/a.c", "a.c", "0", "message"}));
    EXPECT_EQ(table.row(1000), (OutputRow{"/w/b.c", "b.c", "4", QString::fromUtf8("\u00e9 last")}));
    EXPECT_EQ(table.row(1001), OutputRow{});

    // Into a table without rows, the rows and then the empty row.
    table.clear();
    // Into an empty table, the batch's rows go in first and an empty row follows.
    batch.add(path, "a.c", 3, u"m");
    table.insertBeforeLast(batch);
    EXPECT_EQ(table.rows(), (QList<OutputRow>{{"/w/a.c", "a.c", "3", "m"}, {}}));
}

} // namespace
