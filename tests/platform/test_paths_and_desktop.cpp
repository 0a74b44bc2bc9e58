/*
 * Tests the platform layer: path spelling and file identity in PathForms, environment lookups in
 * Environment, desktop actions in Desktop (trash, opening URLs, starting a terminal, describing a
 * file), the Prompter helpers, and the queue-driven ScriptedPrompter. Files are made under a
 * TestAppFolder, whose write returns the full path of what it wrote and whose file builds such a
 * path without writing. Several tests change process-wide state: the current directory,
 * environment variables and URL handlers. Each test puts that state back before it ends, so later
 * tests see it unchanged.
 */
#include "platform/Desktop.h"
#include "platform/Environment.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUrl>

#include <unistd.h>

namespace {

// longPath resolves a relative path against the current directory, so the test moves into the
// folder first. An existing file comes back absolute with its ".." folded. A missing file comes
// back exactly as given. shortPath leaves a path with spaces unchanged, and the executable suffix
// here is empty.
TEST(PathForms, LongFormIsTheAbsolutePathOfAnExistingFile) {
    TestAppFolder app;
    app.write(QStringLiteral("src/a.cpp"), "x");
    // Kept so the current directory can be put back; otherwise later tests would resolve relative
    // paths inside a folder that is about to be removed.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(app.path());
    EXPECT_EQ(PathForms::longPath(QStringLiteral("src/../src/a.cpp")), app.file("src/a.cpp"));
    EXPECT_EQ(PathForms::longPath(QStringLiteral("src/missing.cpp")),
              QStringLiteral("src/missing.cpp"));
    QDir::setCurrent(saved);
    EXPECT_EQ(PathForms::longPath(QString()), QString());
    EXPECT_EQ(PathForms::shortPath(QStringLiteral("/w/a long/b.cpp")),
              QStringLiteral("/w/a long/b.cpp"));
    EXPECT_EQ(PathForms::executableSuffix(), QString());
}

// The long form resolves the path but not the link: link/a.cpp stays link/a.cpp instead of
// becoming real/a.cpp.
TEST(PathForms, LongFormKeepsSymbolicLinks) {
    TestAppFolder app;
    app.write(QStringLiteral("real/a.cpp"), "x");
    ASSERT_TRUE(QFile::link(app.file("real"), app.file("link")));
    EXPECT_EQ(PathForms::longPath(app.file("link/a.cpp")), app.file("link/a.cpp"));
}

// isSamePath compares spellings only. Case counts, while ".", "..", doubled separators and a
// trailing slash are folded away. Two empty paths match each other but never a real path.
TEST(PathForms, IdentityFollowsThePlatform) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"/w/a.cpp", "/w/a.cpp", true},
        {"/w/a.cpp", "/w/A.cpp", false},
        {"/w/./x/../a.cpp", "/w/a.cpp", true},
        {"/w//a.cpp", "/w/a.cpp", true},
        {"/w/a.cpp", "/w/a.cpp/", true},
        {"", "", true},
        {"", "/w", false},
    };
    // The streamed pair names the failing case, since the loop alone would not show which row
    // broke.
    for (const auto& c : cases)
        EXPECT_EQ(PathForms::isSamePath(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

// isSameFile asks the file system, not the spelling. A symbolic link, a path through a linked
// folder and a hard link all reach a, while a copy with identical bytes does not.
TEST(PathForms, OneFileIsOneFileWhateverTheRouteToIt) {
    TestAppFolder app;
    const QString a = app.write(QStringLiteral("work/a.cpp"), "x");
    app.write(QStringLiteral("work/b.cpp"), "x");
    const QString copy = app.write(QStringLiteral("work/copy.cpp"), "x");
    ASSERT_TRUE(QFile::link(a, app.file(QStringLiteral("link.cpp"))));
    ASSERT_TRUE(QFile::link(app.file(QStringLiteral("work")), app.file(QStringLiteral("folder"))));
    // A hard link has no link to follow, so only identity taken from the file system itself can
    // match it to a.
    ASSERT_EQ(::link(QFile::encodeName(a).constData(),
                     QFile::encodeName(app.file(QStringLiteral("hard.cpp"))).constData()),
              0);
    const struct {
        const char* name;
        QString other;
        bool same;
    } cases[] = {
        {"the same spelling", a, true},
        {"another spelling of the path", app.file(QStringLiteral("work/./x/../a.cpp")), true},
        {"a symbolic link to the file", app.file(QStringLiteral("link.cpp")), true},
        {"a path through a linked folder", app.file(QStringLiteral("folder/a.cpp")), true},
        {"a hard link", app.file(QStringLiteral("hard.cpp")), true},
        {"another file", app.file(QStringLiteral("work/b.cpp")), false},
        {"a copy with the same bytes", copy, false},
        {"a missing file", app.file(QStringLiteral("work/gone.cpp")), false},
        {"a name never saved", QStringLiteral("Source_1"), false},
    };
    // Each case is checked in both argument orders and through FileIdentity::sameAs, so the
    // relation must be symmetric and both routes must agree.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathForms::isSameFile(a, c.other), c.same);
        EXPECT_EQ(PathForms::isSameFile(c.other, a), c.same);
        EXPECT_EQ(PathForms::FileIdentity(c.other).sameAs(PathForms::FileIdentity(a)), c.same);
    }
    // Where a file is missing, its spelling is all there is to go by.
    const struct {
        QString a;
        QString b;
        bool same;
    } spelled[] = {
        {app.file(QStringLiteral("work/gone.cpp")), app.file(QStringLiteral("work/x/../gone.cpp")),
         true},
        {app.file(QStringLiteral("folder/gone.cpp")), app.file(QStringLiteral("work/gone.cpp")),
         false},
        {QStringLiteral("Source_2"), QStringLiteral("Source_2"), true},
        {QStringLiteral("Source_2"), QStringLiteral("Source_3"), false},
        {QString(), QString(), true},
        {QString(), a, false},
    };
    // For missing files the folder link is not followed: folder/gone.cpp and work/gone.cpp differ,
    // while "x/.." is still folded. Names that were never saved match only their exact spelling.
    for (const auto& c : spelled)
        EXPECT_EQ(PathForms::isSameFile(c.a, c.b), c.same)
            << c.a.toStdString() << " vs " << c.b.toStdString();
}

// A path is inside a folder only when it continues past a separator after the folder's path. Demo2
// merely shares a prefix, the folder is not inside itself, a ".." that climbs out is rejected, and
// case counts. A drive-letter path does not look absolute here.
TEST(PathForms, InsideAFolderMeansBelowItAtASeparator) {
    EXPECT_TRUE(PathForms::isInsideFolder("/w/Demo/a.cpp", "/w/Demo"));
    EXPECT_TRUE(PathForms::isInsideFolder("/w/Demo/src/a.cpp", "/w/Demo/"));
    EXPECT_FALSE(PathForms::isInsideFolder("/w/Demo2/a.cpp", "/w/Demo"));
    EXPECT_FALSE(PathForms::isInsideFolder("/w/Demo", "/w/Demo"));
    EXPECT_FALSE(PathForms::isInsideFolder("/w/Demo/../x.cpp", "/w/Demo"));
    EXPECT_FALSE(PathForms::isInsideFolder("/w/demo/a.cpp", "/w/Demo"));
    EXPECT_TRUE(PathForms::looksAbsolute("/w/a.cpp"));
    EXPECT_FALSE(PathForms::looksAbsolute("w/a.cpp"));
    EXPECT_FALSE(PathForms::looksAbsolute("C:\\w\\a.cpp"));
    EXPECT_EQ(PathForms::fromWindowsSeparators("\\src\\a.cpp"), QStringLiteral("/src/a.cpp"));
}

// With USERPROFILE unset, value falls back to HOME. valueOrNotFound returns a set value verbatim,
// spaces and semicolons included. For an unset name it returns NAME='ENV VAR NOT FOUND', and
// WINDIR is expected to be unset on this platform.
TEST(Environment, UserProfileIsHomeAndMissingVariablesAreNamed) {
    qunsetenv("USERPROFILE");
    EXPECT_EQ(Environment::value(QStringLiteral("USERPROFILE")), qEnvironmentVariable("HOME"));
    qputenv("ORBIDE_TEST_VALUE", "a b;c");
    EXPECT_EQ(Environment::valueOrNotFound(QStringLiteral("ORBIDE_TEST_VALUE")),
              QStringLiteral("a b;c"));
    qunsetenv("ORBIDE_TEST_VALUE");
    EXPECT_EQ(Environment::valueOrNotFound(QStringLiteral("ORBIDE_TEST_VALUE")),
              QStringLiteral("ORBIDE_TEST_VALUE='ENV VAR NOT FOUND'"));
    EXPECT_EQ(Environment::valueOrNotFound(QStringLiteral("WINDIR")),
              QStringLiteral("WINDIR='ENV VAR NOT FOUND'"));
    EXPECT_EQ(Environment::documentsFolder(), qEnvironmentVariable("HOME") + "/Documents");
}

// The moved file is looked for under XDG_DATA_HOME/Trash/files, so the run relies on that variable
// naming the trash in use. The trashed name may gain a suffix, so only its start is checked.
// Trashing a missing file fails and fills error.
TEST(Desktop, TrashTakesTheFileIntoTheUsersTrash) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("gone.txt"), "bye");
    QString error;
    ASSERT_TRUE(Desktop::moveToTrash(path, &error)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files";
    const QStringList trashed = QDir(trash).entryList(QDir::Files);
    EXPECT_TRUE(std::any_of(trashed.begin(), trashed.end(), [](const QString& n) {
        return n.startsWith("gone");
    })) << trashed.join(',').toStdString();

    EXPECT_FALSE(Desktop::moveToTrash(app.file(QStringLiteral("never.txt")), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Catches what the program hands to the desktop, without starting a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to open, in call order.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(Desktop, OpensFilesAndAddressesThroughTheDesktop) {
    UrlCatcher catcher;
    // The file and https schemes go to the catcher instead of the system. Both handlers are
    // removed before catcher is destroyed, so no later call reaches a dead object.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    // The space and '#' survive the round trip through toLocalFile. That shows openPath builds a
    // file URL, where '#' in parsed URL text would start a fragment.
    EXPECT_TRUE(Desktop::openPath(QStringLiteral("/w/a b#1.rtf")));
    EXPECT_TRUE(Desktop::openAddress(QStringLiteral("https://www.google.com/search?q=a+b")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].toLocalFile(), QStringLiteral("/w/a b#1.rtf"));
    EXPECT_EQ(catcher.urls[1].host(), QStringLiteral("www.google.com"));
}

// runScriptInTerminal starts the program named by TERMINAL with "-e", "/bin/sh" and the script,
// inside the given working folder. The script written here records its working directory and each
// argument on its own line.
TEST(Desktop, RunsAScriptInTheUsersTerminal) {
    TestAppFolder app;
    // A stand-in terminal that records how it was started.
    const QString terminal =
        app.write(QStringLiteral("bin/myterm"),
                  QByteArray("#!/bin/sh\npwd > ") + app.file("term_pwd").toUtf8() +
                      "\nprintf '%s\\n' \"$@\" > " + app.file("term_args").toUtf8() + "\n");
    // Without the owner's execute bit the script could not be started as a program.
    QFile::setPermissions(terminal, QFile::permissions(terminal) | QFileDevice::ExeOwner);
    const QString script = app.write(QStringLiteral("Output/osd.bat"), "cd /\nclear\n$SHELL\n");
    qputenv("TERMINAL", terminal.toUtf8());
    EXPECT_TRUE(Desktop::runScriptInTerminal(script, app.file("Output")));
    // Cleared right after the call, because the launch reads it only when starting.
    qunsetenv("TERMINAL");
    // The terminal runs on after the call returns, so the test polls every 20 ms for up to 10 s
    // until the argument file has content.
    QElapsedTimer t;
    t.start();
    while (app.read("term_args").isEmpty() && t.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_EQ(app.read("term_args"), "-e\n/bin/sh\n" + script.toUtf8() + "\n");
    EXPECT_EQ(app.read("term_pwd").trimmed(), app.file("Output").toUtf8());
}

// For an existing file the text holds its path, its size (5 bytes for "12345") and a permission
// string starting "rw". A missing file gets one fixed sentence.
TEST(Desktop, DescribesAFileForThePropertiesBox) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("p.txt"), "12345");
    const QString text = Desktop::describeFile(path);
    EXPECT_TRUE(text.contains(path));
    EXPECT_TRUE(text.contains(QStringLiteral("Size: 5 bytes")));
    EXPECT_TRUE(text.contains(QStringLiteral("Permissions: rw")));
    EXPECT_EQ(Desktop::describeFile(app.file("none")),
              app.file("none") + " does not exist on disk.");
}

// One optional sign and surrounding spaces are accepted. Empty text, fractions, trailing letters
// and a doubled sign are not.
TEST(Prompter, WholeNumbers) {
    for (const char* yes : {"-3", "0", "42", " 7 ", "+5"})
        EXPECT_TRUE(isWholeNumber(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"3a", "", "1.5", "abc", "--1"})
        EXPECT_FALSE(isWholeNumber(QString::fromLatin1(no))) << no;
}

// "label|patterns|…" pairs become "label (patterns)" entries. "*.*" becomes "*", and semicolons
// split patterns. Each extension is listed as written, then lower case, then upper case, with
// duplicates dropped: "*.Abc" gives "*.Abc *.abc *.ABC". A trailing "|" adds nothing, and a label
// with no patterns gives "()".
TEST(Prompter, FilterTextsBecomeQtFilters) {
    EXPECT_EQ(qtFileDialogFilters(QStringLiteral("All Files|*.*|Log Files|*.log|")),
              QStringList({"All Files (*)", "Log Files (*.log *.LOG)"}));
    EXPECT_EQ(qtFileDialogFilters(QStringLiteral("Data Files|*.dat;*.data")),
              QStringList({"Data Files (*.dat *.DAT *.data *.DATA)"}));
    // Both cases, so a case-sensitive dialog still shows the files the
    // program writes itself (projects are saved as .OPRJ).
    EXPECT_EQ(qtFileDialogFilters(QStringLiteral("OrbIDE Projects (*.oprj)|*.oprj")),
              QStringList({"OrbIDE Projects (*.oprj) (*.oprj *.OPRJ)"}));
    EXPECT_EQ(qtFileDialogFilters(QStringLiteral("Mixed|*.Abc")),
              QStringList({"Mixed (*.Abc *.abc *.ABC)"}));
    EXPECT_EQ(qtFileDialogFilters(QString()), QStringList());
    EXPECT_EQ(qtFileDialogFilters(QStringLiteral("Odd|")), QStringList({"Odd ()"}));
}

// Each kind of prompt takes its answer from its own queue in order. A prompt whose queue is empty
// gets a default: Cancel, an empty list or -1. Every prompt is recorded in shown(), and the
// defaulted ones are also recorded in unanswered().
TEST(Prompter, ScriptedPrompterAnswersInOrderAndRecordsEverything) {
    ScriptedPrompter p;
    p.queueAnswer(PromptAnswer::No);
    p.queueAnswer(PromptAnswer::Yes);
    p.queueSaveFile(QStringLiteral("/w/x.cpp"));
    p.queueInput(QStringLiteral("42"));
    p.queueInput(std::nullopt);

    p.inform(QStringLiteral("note"));
    EXPECT_EQ(p.message("q1", PromptIcon::Question, PromptButtons::YesNoCancel), PromptAnswer::No);
    EXPECT_EQ(p.message("q2", PromptIcon::Question, PromptButtons::YesNo), PromptAnswer::Yes);
    EXPECT_EQ(p.message("q3", PromptIcon::Question, PromptButtons::YesNo), PromptAnswer::Cancel);
    FileDialogRequest save;
    save.title = QStringLiteral("Save As");
    EXPECT_EQ(p.saveFile(save), QStringLiteral("/w/x.cpp"));
    EXPECT_TRUE(p.openFiles(save).isEmpty());
    InputRequest goTo;
    goTo.caption = QStringLiteral("Go To Line");
    goTo.firstLine = QStringLiteral("Please insert a valid line number:");
    goTo.acceptAnyText = false;
    EXPECT_EQ(p.input(goTo), std::optional<QString>("42"));
    EXPECT_EQ(p.input(goTo), std::nullopt);
    p.queueChoice(10);
    EXPECT_EQ(p.choose("New Resource", {{"C++", "C++ Source File"}}), 10);
    EXPECT_EQ(p.choose("New Resource", {{"C++", "C++ Source File"}}), -1);

    EXPECT_EQ(p.messageTexts(), QStringList({"note", "q1", "q2", "q3"}));
    // Index 7 is the second input: inform, three messages, saveFile and openFiles come first.
    EXPECT_EQ(p.shown()[7].input.firstLine, "Please insert a valid line number:");
    EXPECT_FALSE(p.shown()[7].input.acceptAnyText);
    // inform takes the program's own caption and the Information icon.
    EXPECT_EQ(p.shown()[0].caption, QStringLiteral("OrbIDE 2.0"));
    EXPECT_EQ(p.shown()[0].icon, PromptIcon::Information);
    // The queued nullopt counts as an answer, so only q3, openFiles and the second choose are left
    // unanswered.
    ASSERT_EQ(p.unanswered().size(), 3);
    EXPECT_EQ(p.unanswered()[0].text, QStringLiteral("q3"));
    EXPECT_EQ(p.unanswered()[1].kind, ScriptedPrompter::Kind::OpenFiles);
    EXPECT_EQ(p.unanswered()[2].kind, ScriptedPrompter::Kind::Choice);
}

} // namespace

#include "test_paths_and_desktop.moc"
