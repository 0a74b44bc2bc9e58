/*
 * Checks the desktop actions: copying a file with errors reported through the prompter, opening a
 * folder in the file manager, opening a terminal at a folder through a generated osd.bat script,
 * and showing a file's properties in a message box. The DesktopAction fixture points TERMINAL and
 * SHELL at small scripts written into the test's app folder and sends file URLs to a UrlCatcher,
 * so each action's effects can be read back as files, caught URLs or the prompts the
 * ScriptedPrompter recorded. The terminal script runs in another process, so tests poll for its
 * output files with waitForFile instead of reading them at once.
 */
#include "platform/Desktop.h"
#include "platform/DesktopActions.h"
#include "platform/Prompter.h"
#include "platform/ScriptedPrompter.h"
#include "projects/ProjectFixture.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUrl>

using namespace DesktopActions;

namespace {

// Catches what the program hands to the desktop, without starting a file
// manager.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to the desktop, in the order it arrived, so tests can check both count and
    // order.
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by the name "open" given in SetUp, so renaming it breaks
    // the routing without any compile error.
    void open(const QUrl& url) { urls << url; }
};

// Writes the script and adds the owner's execute bit so the program can start it directly; returns
// the path that write gave.
QString makeExecutable(const TestAppFolder& app, const QString& relative, const QByteArray& text) {
    const QString path = app.write(relative, text);
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

// Polls every 20 ms for up to 10 s until the file has content, then reads it once more; a file
// that never appears gives empty bytes, so the EXPECT fails with a diff instead of hanging the
// test.
QByteArray waitForFile(const TestAppFolder& app, const QString& relative) {
    QElapsedTimer timer;
    timer.start();
    while (app.read(relative).isEmpty() && timer.elapsed() < 10000)
        QThread::msleep(20);
    return app.read(relative);
}

// Every test runs with a stand-in terminal and a stand-in file manager, so
// nothing real is ever started. The terminal records its arguments and runs
// the script it was given, with a stand-in shell that records where it runs.
class DesktopAction : public ::testing::Test {
protected:
    void SetUp() override {
        // The terminal script writes its arguments one per line to term_args.tmp and only then
        // renames it to term_args, so waitForFile never sees a half-written list; shift drops the
        // first argument and runs the rest, so "-e /bin/sh X/osd.bat" runs "/bin/sh X/osd.bat".
        const QString terminal = makeExecutable(
            demo.app, "bin/term",
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + demo.app.file("term_args").toUtf8() +
                ".tmp\nmv " + demo.app.file("term_args").toUtf8() + ".tmp " +
                demo.app.file("term_args").toUtf8() + "\nshift\n\"$@\"\n");
        // osd.bat ends by starting $SHELL, so this script's recorded working directory shows where
        // the cd in osd.bat left it.
        const QString shell =
            makeExecutable(demo.app, "bin/usershell",
                           "#!/bin/sh\npwd > " + demo.app.file("shell_pwd").toUtf8() + "\n");
        // The actions read the terminal and shell from the environment, so these two variables
        // decide which programs they start.
        qputenv("TERMINAL", terminal.toUtf8());
        qputenv("SHELL", shell.toUtf8());
        // "clear" then has nothing to send to the test's output.
        savedTerm = qgetenv("TERM");
        qputenv("TERM", "dumb");
        // File URLs go to catcher.open instead of the system handler, so no window opens during
        // the test.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    }
    // Undoes SetUp in reverse; TERM is removed when it was unset before (qgetenv gave a null
    // array) and restored otherwise, which keeps an empty TERM distinct from no TERM.
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qunsetenv("TERMINAL");
        qunsetenv("SHELL");
        if (savedTerm.isNull())
            qunsetenv("TERM");
        else
            qputenv("TERM", savedTerm);
    }
    QString outputDir() const { return demo.app.file("Output"); }
    // Empty when osd.bat was never written, which the failure test relies on.
    QByteArray osdBytes() const { return demo.app.read("Output/osd.bat"); }

    DemoProject demo;
    UrlCatcher catcher;
    // Records each message instead of showing a dialog; tests read it through shown() and
    // messageTexts() and reset it with clear().
    ScriptedPrompter prompter;
    QByteArray savedTerm;
};

// The second copy proves the target is truncated: a longer existing file ends up holding only the
// shorter source text.
TEST_F(DesktopAction, CopyingAFileReplacesTheTarget) {
    const QString source = demo.app.write("Demo/src/a.cpp", "int a;\n");
    EXPECT_TRUE(CopyFileSilently(source, demo.path("src/b.cpp"), prompter));
    EXPECT_EQ(demo.app.read("Demo/src/b.cpp"), "int a;\n");
    demo.app.write("Demo/src/c.cpp", "old and longer\n");
    EXPECT_TRUE(CopyFileSilently(source, demo.path("src/c.cpp"), prompter));
    EXPECT_EQ(demo.app.read("Demo/src/c.cpp"), "int a;\n");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Missing source, missing target folder, copying a file onto itself and a folder as source must
// each fail with exactly one error prompt, and the source must survive copying onto itself.
TEST_F(DesktopAction, AFailedCopyIsReported) {
    const QString source = demo.app.write("Demo/src/a.cpp", "int a;\n");
    const struct {
        QString source;
        QString target;
    } cases[] = {
        {demo.path("src/missing.cpp"), demo.path("src/b.cpp")},
        {source, demo.path("no/such/folder/b.cpp")},
        {source, source},
        {demo.path("src"), demo.path("src2")},
    };
    for (const auto& c : cases) {
        prompter.clear();
        EXPECT_FALSE(CopyFileSilently(c.source, c.target, prompter)) << c.target.toStdString();
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, "Error copying file. Files NOT copied.");
        EXPECT_EQ(prompter.shown()[0].icon, PromptIcon::Error);
    }
    EXPECT_EQ(demo.app.read("Demo/src/a.cpp"), "int a;\n");
}

// An existing file opens the folder that holds it, a missing one only gives a message, so just two
// URLs are caught.
TEST_F(DesktopAction, ExplorerOpensTheFolderOfAnExistingFile) {
    const QString file = demo.app.write("Demo/src/a.cpp", "x");
    OpenExplorerAt(file, prompter);
    OpenExplorerAt(demo.path("src/missing.cpp"), prompter);
    // A folder from a profile is opened as it is, existing or not.
    OpenExplorerAtFolder("/opt/no such compiler/bin");
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].toLocalFile(), demo.path("src"));
    EXPECT_EQ(catcher.urls[1].toLocalFile(), "/opt/no such compiler/bin");
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({demo.path("src/missing.cpp") + " does not exist on disk."}));
}

// Inside single quotes the shell leaves $ alone, and each quote in the name becomes '\'' so "it's"
// stays one word, as the expected cd line shows.
TEST_F(DesktopAction, CommandPromptRunsOsdBatInATerminalAtTheFilesFolder) {
    // A folder name that needs quoting to stay one shell word.
    const QString file = demo.app.write("Demo/it's a $dir/a.cpp", "x");
    const QString folder = demo.path("it's a $dir");
    OpenCommandPromptAt(file, outputDir(), prompter);

    EXPECT_EQ(osdBytes(), "cd '" + demo.dir.toUtf8() + "/it'\\''s a $dir'\nclear\n$SHELL\n");
    const QString script = outputDir() + "/osd.bat";
    EXPECT_EQ(waitForFile(demo.app, "term_args"), "-e\n/bin/sh\n" + script.toUtf8() + "\n");
    // The user's shell starts in that folder.
    EXPECT_EQ(waitForFile(demo.app, "shell_pwd").trimmed(), folder.toUtf8());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Any entry directly under the root works; its folder is "/", which needs no quoting and is
// written bare.
TEST_F(DesktopAction, CommandPromptAtAFileInTheRootFolderChangesToTheRoot) {
    const QStringList rootEntries =
        QDir(QStringLiteral("/"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    ASSERT_FALSE(rootEntries.isEmpty());
    OpenCommandPromptAt(QStringLiteral("/") + rootEntries.first(), outputDir(), prompter);
    EXPECT_EQ(osdBytes(), "cd /\nclear\n$SHELL\n");
    EXPECT_EQ(waitForFile(demo.app, "shell_pwd").trimmed(), "/");
}

// Unlike OpenCommandPromptAt, no existence check is made and no message is shown for a missing
// folder.
TEST_F(DesktopAction, CommandPromptAtAFolderTakesItUnchecked) {
    OpenCommandPromptAtFolder("/opt/no such compiler/bin", outputDir(), prompter);
    EXPECT_EQ(osdBytes(), "cd '/opt/no such compiler/bin'\nclear\n$SHELL\n");
    EXPECT_EQ(waitForFile(demo.app, "term_args"),
              "-e\n/bin/sh\n" + outputDir().toUtf8() + "/osd.bat\n");
    // The script goes on after the failed cd; the shell stays where it began.
    EXPECT_EQ(waitForFile(demo.app, "shell_pwd").trimmed(), outputDir().toUtf8());
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// A missing file stops the action before osd.bat is written; an output path that is a file gives
// two messages, a fixed one and a non-empty detail whose text is not pinned.
TEST_F(DesktopAction, CommandPromptFailures) {
    OpenCommandPromptAt(demo.path("missing.cpp"), outputDir(), prompter);
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({demo.path("missing.cpp") + " does not exist on disk."}));
    EXPECT_TRUE(osdBytes().isEmpty());

    // An output "folder" that is a file: osd.bat cannot be written.
    prompter.clear();
    const QString file = demo.app.write("Demo/src/a.cpp", "x");
    const QString notAFolder = demo.app.write("OutputFile", "x");
    OpenCommandPromptAt(file, notAFolder, prompter);
    const QStringList texts = prompter.messageTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "TOrbIDEAPI::WriteFile - Exception caught while writing file on disk.");
    EXPECT_FALSE(texts[1].isEmpty());
}

// The five bytes of content give "Size: 5 bytes"; the text must also name the full path.
TEST_F(DesktopAction, PropertiesAreShownInOurOwnBox) {
    const QString file = demo.app.write("Demo/src/a.cpp", "12345");
    ShowShellProperties(file, prompter);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "OrbIDE 2.0");
    EXPECT_TRUE(prompter.shown()[0].text.contains(file));
    EXPECT_TRUE(prompter.shown()[0].text.contains("Size: 5 bytes"));
}

} // namespace

#include "test_desktop_actions.moc"
