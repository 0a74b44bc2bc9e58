// What reaches the window as a document: one tab per file whatever the route,
// and nothing but regular files, each refusal in one clear message.

#include "MainWindowFixture.h"

#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "support/HangGuards.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <unistd.h>

namespace {

// Builds the exact refusal shown when a save targets a file another tab holds. Tests compare it
// verbatim, so the path passed in must be spelled as the route spelled it, for example otherA or a
// link path, not the name the other tab uses.
QString openElsewhere(const QString& path) {
    return path + " is open in another tab. Close it first or save under another name.";
}

// Adds session-list setup and a full reset between routes, so one test body can run many start-up
// routes in sequence.
struct DocumentRoutesTest : MainWindowTest {
    // The session list of the last run, reopened at the next start.
    void lastSession(const QStringList& lines) {
        // An ASSERT in this void helper only returns from the helper. The setting is turned on so
        // that the next start() reads the list just written.
        ASSERT_TRUE(LineFiles::writeLines(app.file("Settings/TabSession.lst"), lines));
        settings().setBool("MAIN", "Save Tab Session", true);
    }
    // Returns to a blank state between routes. The window goes first, and the prompter is cleared
    // so one route's messages never reach the next route's checks. The list is removed and the
    // setting turned off, so the next start() opens only what it is given.
    void restart() {
        window.reset();
        prompter.clear();
        QFile::remove(app.file("Settings/TabSession.lst"));
        settings().setBool("MAIN", "Save Tab Session", false);
    }
    // Full stored paths in tab order, unlike the short tab names. They feed the pairwise same-file
    // check below.
    QStringList fileNames() const {
        QStringList names;
        for (const Container* c : docs().Documents)
            names << c->FileName;
        return names;
    }
};

// Each route tries to give the window a second copy of a.cpp. The expected tabs, active tab and
// messages show that the existing tab is kept or activated, or that a save onto it is refused.
TEST_F(DocumentRoutesTest, AFileAlreadyOpenIsActivatedNeverOpenedTwice) {
    const QString a = file("a.cpp");
    const QString b = file("b.cpp");
    const QString c = app.file("work/c.cpp");
    // The same file spelled another way is the same document.
    const QString otherA = app.file("work/sub/../a.cpp");
    // The folder must exist for "sub/.." to be walked on disk; without it otherA names no file at
    // all.
    QDir().mkpath(app.file("work/sub"));

    // One row per route: the action, the expected short tab names in order, the active tab, and
    // every message in the order shown.
    const struct {
        const char* name;
        std::function<void()> act;
        QStringList tabs;
        QString active;
        QStringList messages;
    } routes[] = {
        {"command line names it twice",
         [&] {
             start({a, otherA});
         },
         {"a.cpp"},
         "a.cpp",
         {}},
        {"session list names it twice",
         [&] {
             // The list names a.cpp twice. Only a and b open, and b, the last distinct entry, ends
             // up active.
             lastSession({a, b, otherA});
             start();
         },
         {"a.cpp", "b.cpp"},
         "b.cpp",
         {}},
        {"command line names a file of the session",
         [&] {
             lastSession({a, b});
             // The session already holds a.cpp, so the command-line name activates that tab
             // instead of adding a third.
             start({otherA});
         },
         {"a.cpp", "b.cpp"},
         "a.cpp",
         {}},
        {"Open dialog with several files",
         [&] {
             start({a});
             type("mine ");
             // One dialog answer names a new file and an already-open one. Only b gets a tab, and
             // b stays active.
             prompter.queueOpenFiles({b, otherA});
             trigger("mnuOpen");
         },
         {"a.cpp", "b.cpp"},
         "b.cpp",
         {}},
        {"Save As onto a file open in another tab",
         [&] {
             start({a, b});
             // Activating before each type() decides which buffer receives the text: "mine " goes
             // to a, "theirs " to b.
             docs().ActivateDocument(0, true);
             type("mine ");
             docs().ActivateDocument(1, true);
             type("theirs ");
             // The Save As dialog answers with the file tab 0 holds, so the save must be refused
             // with one message.
             prompter.queueSaveFile(a);
             trigger("mnuSaveAs");
         },
         {"a.cpp", "b.cpp"},
         "b.cpp",
         {openElsewhere(a)}},
        {"Save As All onto files open in other tabs",
         [&] {
             start({a, b});
             docs().ActivateDocument(0, true);
             type("mine ");
             // Two dialog answers, each naming a file held by another tab. Both saves are refused
             // and the two messages follow the queue order.
             prompter.queueSaveFile(b);
             prompter.queueSaveFile(otherA);
             trigger("mnuSaveAsAll");
         },
         {"a.cpp", "b.cpp"},
         "b.cpp",
         {openElsewhere(b), openElsewhere(otherA)}},
        {"a new document saved onto a file open in another tab",
         [&] {
             start({a});
             type("mine ");
             // An unnamed document. The expected tab lists show the window names it Source_2 here.
             docs().NewDocument(0, true, QString(), true);
             type("new ");
             prompter.queueSaveFile(a);
             // Save on a never-saved document goes through the Save dialog, which is answered with
             // a.cpp.
             trigger("mnuSave");
         },
         {"a.cpp", "Source_2"},
         "Source_2",
         {openElsewhere(a)}},
        {"a new document saved under a new name",
         [&] {
             start({a});
             docs().NewDocument(0, true, QString(), true);
             type("new ");
             prompter.queueSaveFile(c);
             trigger("mnuSave");
         },
         {"a.cpp", "c.cpp"},
         "c.cpp",
         {}},
    };
    // Every route gets fresh file contents, runs, is checked, and ends with restart(), so routes
    // cannot see each other's tabs or messages.
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        // Known contents let a refused save be detected afterwards: any write would change these
        // bytes.
        app.write("work/a.cpp", "int x;\n");
        app.write("work/b.cpp", "int x;\n");
        // c.cpp must not exist, so the last route always saves under a name no tab and no file
        // holds.
        QFile::remove(c);
        route.act();
        EXPECT_EQ(tabNames(), route.tabs);
        EXPECT_EQ(active()->ShortName, route.active);
        EXPECT_EQ(prompter.messageTexts(), route.messages);
        // No two tabs hold one file, so no save can overwrite another tab's edits.
        QStringList seen;
        // Compares every pair of stored names with PathForms::isSamePath, so two spellings of one
        // file are caught even when the strings differ.
        for (const QString& name : fileNames()) {
            for (const QString& other : seen)
                EXPECT_FALSE(PathForms::isSamePath(name, other)) << name.toStdString();
            seen << name;
        }
        // A refused save leaves the file on disk and the edits of every tab.
        if (!route.messages.isEmpty()) {
            EXPECT_EQ(app.read("work/a.cpp"), "int x;\n");
            EXPECT_EQ(app.read("work/b.cpp"), "int x;\n");
            // In every refusing route tab 0 is a.cpp, the tab that was typed into with "mine ".
            EXPECT_TRUE(docs().Documents[0]->documentText().startsWith("mine "));
            EXPECT_TRUE(docs().Documents[0]->Modified);
        }
        restart();
    }
}

// ---------------------------------------------------------------------------------
// Links: one file reached by another name

struct LinkedFileTest : DocumentRoutesTest {
    // Set by links(); it stays empty until links() has run.
    QString a;
    struct Link {
        const char* name;
        QString path;
    };
    // Other names of work/a.cpp, made afresh so that each names the file as it is now.
    QList<Link> links() {
        a = file("a.cpp");
        const QString symbolic = app.file("other/link.cpp");
        const QString throughFolder = app.file("linked/a.cpp");
        const QString hard = app.file("other/hard.cpp");
        QDir().mkpath(app.file("other"));
        // Links from an earlier call are removed first, because QFile::link and POSIX link() both
        // fail when the new name already exists.
        for (const QString& path : {symbolic, app.file("linked"), hard})
            QFile::remove(path);
        EXPECT_TRUE(QFile::link(a, symbolic));
        // The folder link makes throughFolder a path that passes through a link without being one
        // itself.
        EXPECT_TRUE(QFile::link(app.file("work"), app.file("linked")));
        // POSIX link() returns 0 on success. encodeName gives the path in the file system's byte
        // encoding.
        EXPECT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(hard).constData()), 0);
        return {{"symbolic link", symbolic}, {"linked folder", throughFolder}, {"hard link", hard}};
    }
};

// Every route is tried with every kind of other name, seven routes by three names, 21 runs in all,
// and each must end with a.cpp's own tab.
TEST_F(LinkedFileTest, AFileReachedThroughALinkIsTheDocumentAlreadyOpen) {
    const QString b = file("b.cpp");
    const struct {
        const char* name;
        std::function<void(const QString& link)> act;
        QStringList tabs;
    } routes[] = {
        {"Open dialog",
         [&](const QString& link) {
             start({a});
             prompter.queueOpenFiles({link});
             trigger("mnuOpen");
         },
         {"a.cpp"}},
        {"Open dialog with several files",
         [&](const QString& link) {
             start({a});
             prompter.queueOpenFiles({b, link});
             trigger("mnuOpen");
         },
         {"a.cpp", "b.cpp"}},
        {"command line",
         [&](const QString& link) {
             start({a, link});
         },
         {"a.cpp"}},
        {"session list",
         [&](const QString& link) {
             lastSession({a, b, link});
             start();
         },
         {"a.cpp", "b.cpp"}},
        {"drop",
         [&](const QString& link) {
             start({a});
             window->DropFiles({link});
         },
         {"a.cpp"}},
        {"a jump from the Output table",
         [&](const QString& link) {
             start({a});
             EXPECT_TRUE(docs().ShowFileAtLine(link, 0));
         },
         {"a.cpp"}},
        {"Save As of another tab onto it",
         [&](const QString& link) {
             start({a, b});
             type("theirs ");
             prompter.queueSaveFile(link);
             trigger("mnuSaveAs");
             // The refusal is checked here and the prompter cleared, because the shared check
             // after each run expects no messages at all.
             EXPECT_EQ(prompter.messageTexts(), QStringList{openElsewhere(link)});
             EXPECT_EQ(app.read("work/a.cpp"), "int x;\n");
             prompter.clear();
         },
         {"a.cpp", "b.cpp"}},
    };
    for (const auto& route : routes) {
        // links() runs again for each route, so every route sees links made after the previous
        // restart().
        for (const Link& link : links()) {
            SCOPED_TRACE(std::string(route.name) + ", " + link.name);
            route.act(link.path);
            EXPECT_EQ(tabNames(), route.tabs);
            // The tab keeps the name it was opened under, a, never the link's name.
            EXPECT_EQ(docs().Documents.value(0)->FileName, a);
            EXPECT_EQ(prompter.messageTexts(), QStringList());
            restart();
        }
    }
}

// Two tabs of one file used to take turns writing it: the text saved in one
// was lost when the other, its reload declined, was saved after it.
TEST_F(LinkedFileTest, EditsMadeThroughEitherNameAreBothKept) {
    // Each kind of link reopens a.cpp while it is open and edited. Both typed texts must then end
    // up in the file.
    for (const Link& link : links()) {
        SCOPED_TRACE(link.name);
        start({a});
        type("first ");
        prompter.queueOpenFiles({link.path});
        // The link opens no second tab, so "second " lands in the same buffer as "first ".
        trigger("mnuOpen");
        type("second ");
        trigger("mnuSave");
        // The second save writes the same buffer again, so neither edit can overwrite the other.
        docs().ActivateDocument(0, true);
        trigger("mnuSave");
        ASSERT_TRUE(closeWindow());
        const QByteArray saved = app.read("work/a.cpp");
        EXPECT_TRUE(saved.contains("first ") && saved.contains("second ")) << saved.toStdString();
        // Typed text goes in before the original contents, so the file still ends with the
        // original line.
        EXPECT_TRUE(saved.endsWith("int x;\n")) << saved.toStdString();
        EXPECT_EQ(prompter.unanswered().size(), 0);
        restart();
    }
}

// ---------------------------------------------------------------------------------
// Special files

struct SpecialFilesTest : DocumentRoutesTest {
    // Paths of the special files that SetUp creates before every test.
    QString fifo, directory, dangling, link, real;
    // Created after the fifo exists in SetUp and released only after the base TearDown in
    // TearDown.
    std::unique_ptr<FifoRescuer> rescuer;
    std::unique_ptr<MemoryCeiling> ceiling;

    void SetUp() override {
        fifo = app.file("work/pipe.cpp");
        directory = app.file("work/folder.cpp");
        dangling = app.file("work/dangling.cpp");
        link = app.file("work/link.cpp");
        // The regular file behind link. Its text is what a successful open must show.
        real = file("real.cpp", "real text\n");
        ASSERT_TRUE(makeFifo(fifo));
        ASSERT_TRUE(QDir().mkpath(directory));
        // The target gone.cpp is never created, so this link always dangles.
        ASSERT_TRUE(QFile::link(app.file("work/gone.cpp"), dangling));
        ASSERT_TRUE(QFile::link(real, link));
        rescuer = std::make_unique<FifoRescuer>(fifo);
        ceiling = std::make_unique<MemoryCeiling>();
    }
    // The base TearDown runs first, so ceiling and rescuer are still in place while the window
    // closes.
    void TearDown() override {
        DocumentRoutesTest::TearDown();
        ceiling.reset();
        rescuer.reset();
    }

    // A path to try and the one refusal it must cause; an empty message means the path must open.
    struct Kind {
        const char* name;
        QString path;
        QString message; // empty: the file opens
    };
    QList<Kind> kinds() const {
        // Pipes and devices share this ending; directories and dangling links have shorter
        // messages of their own.
        const QString notRegular = QStringLiteral(", not a regular file. Only regular files can "
                                                  "be opened.");
        return {
            {"named pipe", fifo, fifo + " is a named pipe" + notRegular},
            {"/dev/zero", "/dev/zero", "/dev/zero is a device" + notRegular},
            {"/dev/urandom", "/dev/urandom", "/dev/urandom is a device" + notRegular},
            {"directory", directory, directory + " is a directory."},
            {"dangling link", dangling, dangling + " does not exist on disk."},
            {"link to a regular file", link, QString()},
        };
    }
    // Either one more tab, with no message, that shows real.cpp's text under the link's own path,
    // or exactly the expected message and the same tab count.
    void expectOneMessageOrTheFile(const Kind& kind, int tabsBefore) {
        if (kind.message.isEmpty()) {
            EXPECT_TRUE(prompter.messageTexts().isEmpty())
                << prompter.messageTexts().join('|').toStdString();
            ASSERT_EQ(docs().count(), tabsBefore + 1);
            EXPECT_EQ(active()->FileName, kind.path);
            EXPECT_EQ(active()->documentText(), "real text\n");
        } else {
            EXPECT_EQ(prompter.messageTexts(), QStringList{kind.message});
            EXPECT_EQ(docs().count(), tabsBefore);
        }
    }
};

// Three routes times six kinds, 18 cases. Each starts with only keep.cpp open, so tabsBefore is
// always 1.
TEST_F(SpecialFilesTest, OnlyRegularFilesOpenFromTheWindowsRoutes) {
    const QString keep = file("keep.cpp");
    start({keep});
    const struct {
        const char* name;
        std::function<void(const QString&)> open;
    } routes[] = {
        {"Open dialog",
         [&](const QString& path) {
             prompter.queueOpenFiles({path});
             trigger("mnuOpen");
         }},
        {"Open dialog with several files",
         [&](const QString& path) {
             // keep.cpp is already open, so in this route only the special path can add a tab.
             prompter.queueOpenFiles({keep, path});
             trigger("mnuOpen");
         }},
        {"drop", [&](const QString& path) { window->DropFiles({path}); }},
    };
    for (const auto& route : routes) {
        for (const Kind& kind : kinds()) {
            SCOPED_TRACE(std::string(route.name) + ", " + kind.name);
            // Cleared per case, so the message check sees this case's messages only.
            prompter.clear();
            route.open(kind.path);
            expectOneMessageOrTheFile(kind, 1);
            // Closes every tab beyond keep.cpp, so the next case starts from one tab again.
            while (docs().count() > 1)
                docs().CloseSourceFile();
        }
    }
}

// All six kinds go in at once: from the command line each refusal is its own message, in order,
// while the session list gives one combined message.
TEST_F(SpecialFilesTest, OnlyRegularFilesOpenFromTheCommandLineAndTheSessionList) {
    QStringList paths, messages;
    for (const Kind& kind : kinds()) {
        paths << kind.path;
        if (!kind.message.isEmpty())
            messages << kind.message;
    }
    start(paths);
    EXPECT_EQ(prompter.messageTexts(), messages);
    // Of the six paths only the link to a regular file opens, under its own name.
    EXPECT_EQ(tabNames(), QStringList{"link.cpp"});

    restart();
    lastSession(paths);
    start();
    // The session route reports everything in a single message, which must contain each refusal
    // text.
    ASSERT_EQ(prompter.messageTexts().size(), 1);
    for (const QString& message : messages)
        EXPECT_TRUE(prompter.messageTexts().first().contains(message)) << message.toStdString();
    EXPECT_EQ(tabNames(), QStringList{"link.cpp"});
}

TEST_F(SpecialFilesTest, UndoLastCloseOfAFileReplacedByASpecialFile) {
    const QString keep = file("keep.cpp");
    start({keep});
    const struct {
        const char* name;
        std::function<void(const QString&)> replace;
        QString message;
    } replacements[] = {
        {"named pipe", [](const QString& p) { makeFifo(p); },
         " is a named pipe, not a regular file. Only regular files can be opened."},
        {"directory", [](const QString& p) { QDir().mkpath(p); }, " is a directory."},
        {"dangling link", [&](const QString& p) { QFile::link(app.file("work/gone.cpp"), p); },
         " does not exist on disk."},
    };
    int n = 0;
    for (const auto& r : replacements) {
        SCOPED_TRACE(r.name);
        // n gives each case a fresh name, closed0.cpp, closed1.cpp and so on, so earlier cases
        // leave nothing at the path.
        const QString path = file(QStringLiteral("closed%1.cpp").arg(n++));
        ASSERT_TRUE(docs().OpenDocument(path));
        // The document was just opened and is active, so closing it leaves only keep.cpp and makes
        // it the last close.
        trigger("mnuCloseFile");
        ASSERT_TRUE(QFile::remove(path));
        // The special file takes the exact path of the closed file. The fifo's creation result is
        // not checked here.
        r.replace(path);
        FifoRescuer rescuer(path);
        prompter.clear();
        trigger("mnuUndoLastClose");
        // The message is the path followed by the kind's ending, and no tab is added.
        EXPECT_EQ(prompter.messageTexts(), QStringList{path + r.message});
        EXPECT_EQ(tabNames(), QStringList{"keep.cpp"});
    }
}

// The session list path holds a fifo while saving sessions is on.
TEST_F(SpecialFilesTest, AFifoInPlaceOfTheSessionListIsPutAsideNotWaitedFor) {
    const QString list = app.file("Settings/TabSession.lst");
    ASSERT_TRUE(makeFifo(list));
    FifoRescuer listRescuer(list);
    settings().setBool("MAIN", "Save Tab Session", true);
    start();
    // QDir::System lists fifos, sockets and devices on Unix, and no regular-file filter is given.
    // So the entry must still be the fifo itself, renamed aside rather than copied.
    const QStringList aside =
        QDir(app.file("Settings")).entryList({"TabSession.lst.damaged-*"}, QDir::System);
    ASSERT_EQ(aside.size(), 1);
    // The message names both the original path and the full path of the renamed fifo.
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{list + " could not be read as a list of files and was put aside as " +
                          app.file("Settings/" + aside.first()) +
                          ". The documents of the last session are not reopened."});
    EXPECT_EQ(docs().count(), 0);
}

} // namespace
