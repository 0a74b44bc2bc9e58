/*
 * Checks shell quoting and script running against a real /bin/sh. ShellQuote quotes each value,
 * the value goes unquoted into a generated script, and the files the script writes show what the
 * shell received. ScriptProcess either runs a script to the end and returns its exit status, or
 * starts it and later stops it together with the children it spawned. Each test has its own
 * TestAppFolder for its scripts and their output files.
 */
#include "platform/ScriptProcess.h"
#include "platform/ShellQuote.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>

namespace {

// Values a path or an environment value may hold that the shell would
// otherwise split, expand or run.
const QStringList& awkwardValues() {
    // Each entry tests a different shell rule: spaces and line breaks split words, quotes and
    // backslashes end or escape quoting, $ and backquotes expand or run commands, ; and & separate
    // commands, plus glob and redirection characters, a leading dash, an empty string and
    // non-ASCII text. Two entries would create a file named pwned if their text ran as a command,
    // so the tests check that this file never appears.
    static const QStringList values = {
        QStringLiteral("/w/a b.cpp"),
        QStringLiteral("/w/it's \"quoted\".cpp"),
        QStringLiteral("/w/$HOME $(id) ${x}.cpp"),
        QStringLiteral("/w/`touch pwned`.cpp"),
        QStringLiteral("/w/x;touch pwned;.cpp"),
        QStringLiteral("/w/line\nbreak.cpp"),
        QStringLiteral("/w/back\\slash\\\\.cpp"),
        QStringLiteral("/w/*.cpp ?[a] ~user & | > < !"),
        QStringLiteral("-n"),
        QStringLiteral(""),
        QStringLiteral("/w/\u00e9t\u00e9 \u4e2d.cpp"),
        QStringLiteral("/plain/path_@%+=:,.-/file.cpp"),
    };
    return values;
}

// Returns true when the stat file cannot be opened, so a process that is already gone also counts.
// The state letter comes after the last ')' and one space. The command name in parentheses may
// itself hold ')' or spaces, which is why the search starts from the end.
bool isZombie(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) == "Z";
}

// Runs a real /bin/sh script that writes each of its words into its own file,
// and returns what arrived.
QStringList wordsReceived(const TestAppFolder& app, const QStringList& words) {
    // The folder path is quoted too, and a failed cd exits with 9 so the script never writes its
    // files anywhere else. Words are added exactly as given, so only ShellQuote keeps each one a
    // single word. The loop numbers the words from 1 and writes each into got_N with printf '%s',
    // so no escape or added newline changes it.
    QString script = QStringLiteral("cd ") + ShellQuote::shortMode(app.path()) +
                     QStringLiteral(" || exit 9\nn=0\nfor w in");
    for (const QString& w : words)
        script += u' ' + w;
    script += QStringLiteral("; do n=$((n+1)); printf '%s' \"$w\" > got_$n; done\n"
                             "printf '%s' \"$n\" > count\n");
    const QString path = app.write(QStringLiteral("words.sh"), script.toUtf8());
    EXPECT_EQ(ScriptProcess::run(path), 0);
    QStringList received;
    // A word that split or vanished changes this count. An empty value is counted only if it was
    // quoted as '' or "".
    const int count = QString::fromUtf8(app.read(QStringLiteral("count"))).toInt();
    for (int i = 1; i <= count; ++i)
        received << QString::fromUtf8(app.read(QStringLiteral("got_%1").arg(i)));
    return received;
}

TEST(ShellQuote, EveryValueReachesTheShellAsOneUnchangedWordInBothModes) {
    for (bool shortPaths : {true, false}) {
        TestAppFolder app;
        QStringList words;
        for (const QString& v : awkwardValues())
            words << ShellQuote::word(v, shortPaths);
        EXPECT_EQ(wordsReceived(app, words), awkwardValues()) << "short mode: " << shortPaths;
        EXPECT_FALSE(QFile::exists(app.file(QStringLiteral("pwned"))));
    }
}

TEST(ShellQuote, ShortModeLeavesPlainPathsAloneAndQuotesTheRest) {
    EXPECT_EQ(ShellQuote::shortMode(QStringLiteral("/usr/bin/c++")),
              QStringLiteral("/usr/bin/c++"));
    EXPECT_EQ(ShellQuote::shortMode(QStringLiteral("/w/a.cpp")), QStringLiteral("/w/a.cpp"));
    EXPECT_EQ(ShellQuote::shortMode(QStringLiteral("-I/w/inc:/x=1,2@%")),
              QStringLiteral("-I/w/inc:/x=1,2@%"));
    EXPECT_EQ(ShellQuote::shortMode(QStringLiteral("a b")), QStringLiteral("'a b'"));
    EXPECT_EQ(ShellQuote::shortMode(QStringLiteral("it's")), QStringLiteral("'it'\\''s'"));
    EXPECT_EQ(ShellQuote::shortMode(QString()), QStringLiteral("''"));
    EXPECT_EQ(ShellQuote::longMode(QStringLiteral("/w/a b.cpp")), QStringLiteral("\"/w/a b.cpp\""));
    EXPECT_EQ(ShellQuote::longMode(QStringLiteral("$`\"\\")), QStringLiteral("\"\\$\\`\\\"\\\\\""));
}

TEST(ScriptProcess, ReturnsTheScriptsExitStatus) {
    struct Case {
        const char* script;
        int exitCode;
    } cases[] = {
        {"exit 0\n", 0},
        {"exit 3\n", 3},
        {"true\nfalse\n", 1},
        {"no_such_command_orbide_test 2>/dev/null\n", 127},
        {"echo out; echo err 1>&2\n", 0},
    };
    TestAppFolder app;
    for (const Case& c : cases) {
        const QString path = app.write(QStringLiteral("s.sh"), c.script);
        EXPECT_EQ(ScriptProcess::run(path), c.exitCode) << c.script;
    }
}

TEST(ScriptProcess, RunsWithoutATerminalAndInTheGivenFolder) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("s.sh"),
                                   "pwd > where\nif [ -t 0 ]; then echo tty; else echo none; fi"
                                   " > stdin_kind\nread line; echo \"[$line]\" > read_result\n");
    EXPECT_EQ(ScriptProcess::run(path, app.path()), 0);
    EXPECT_EQ(app.read(QStringLiteral("where")).trimmed(), app.path().toUtf8());
    EXPECT_EQ(app.read(QStringLiteral("stdin_kind")).trimmed(), QByteArray("none"));
    EXPECT_EQ(app.read(QStringLiteral("read_result")).trimmed(), QByteArray("[]"));
}

TEST(ScriptProcess, AMissingScriptFailsThroughTheShellsStatus) {
    TestAppFolder app;
    EXPECT_NE(ScriptProcess::run(app.file(QStringLiteral("missing.sh"))), 0);
}

TEST(ScriptProcess, StopEndsTheWholeProcessGroup) {
    TestAppFolder app;
    // The script starts a child that would outlive a plain kill of the shell.
    const QString path =
        app.write(QStringLiteral("sleep.sh"), "sleep 300 &\necho $! > child\nwait\n");
    ScriptProcess script;
    ASSERT_TRUE(script.start(path, app.path()));
    QElapsedTimer waited;
    waited.start();
    // Polls every 20 ms, for up to 10 seconds, until the background child's pid has been written.
    // When waitForFinished(200) then returns false, the script is still waiting on that child.
    while (app.read(QStringLiteral("child")).trimmed().isEmpty() && waited.elapsed() < 10000)
        QThread::msleep(20);
    const pid_t child = app.read(QStringLiteral("child")).trimmed().toInt();
    ASSERT_GT(child, 0);
    EXPECT_FALSE(script.waitForFinished(200));
    script.stop();
    EXPECT_FALSE(script.isRunning());
    EXPECT_TRUE(script.wasStopped());
    EXPECT_EQ(script.exitCode(), -1);
    // The orphaned sleep is gone too (a zombie reaped by init counts as gone).
    bool gone = false;
    // Up to 100 checks 20 ms apart, about 2 seconds in all. Signal 0 only tests whether the pid
    // still exists.
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = ::kill(child, 0) != 0 || isZombie(child);
        if (!gone)
            QThread::msleep(20);
    }
    EXPECT_TRUE(gone);
}

} // namespace
