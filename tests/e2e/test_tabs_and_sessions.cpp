// The tab bar's close buttons, the "Files by Type" entries of paths that
// differ only in letter case, and what a damaged session list shows.

#include "MainWindowFixture.h"

#include "documents/ui/SessionManager.h"
#include "platform/LineFiles.h"
#include "shell/FailSafeIndex.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace {

QString changedQuestion(const QString& path) {
    return path + " has been changed. Would you like to save it?";
}

void clickCloseButton(QTabBar* bar, int index) {
    QWidget* button = bar->tabButton(index, QTabBar::RightSide);
    if (!button)
        button = bar->tabButton(index, QTabBar::LeftSide);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(MainWindowTest, TheCloseButtonClosesTheTabItSitsOn) {
    const QString a = file("a.cpp"), b = file("b.cpp"), c = file("c.cpp");
    const struct {
        const char* name;
        int tab;   // whose close button is clicked; tab 2 is the active one
        bool edit; // the tab's document has changes
        PromptAnswer answer;
        QStringList tabs;
        QString active;
        QStringList messages;
    } cases[] = {
        {"unchanged background tab", 0, false, PromptAnswer::Ok, {"b.cpp", "c.cpp"}, "c.cpp", {}},
        {"changed background tab, not saved",
         0,
         true,
         PromptAnswer::No,
         {"b.cpp", "c.cpp"},
         "c.cpp",
         {changedQuestion(a)}},
        {"changed background tab, saved",
         1,
         true,
         PromptAnswer::Yes,
         {"a.cpp", "c.cpp"},
         "c.cpp",
         {changedQuestion(b)}},
        {"changed background tab, cancelled",
         0,
         true,
         PromptAnswer::Cancel,
         {"a.cpp", "b.cpp", "c.cpp"},
         "c.cpp",
         {changedQuestion(a)}},
        {"the active tab", 2, false, PromptAnswer::Ok, {"a.cpp", "b.cpp"}, "b.cpp", {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        for (const char* name : {"a.cpp", "b.cpp", "c.cpp"})
            app.write(QStringLiteral("work/") + name, "int x;\n");
        start({a, b, c});
        if (k.edit) {
            docs().ActivateDocument(k.tab, true);
            type("edit ");
        }
        docs().ActivateDocument(2, true);
        if (k.answer != PromptAnswer::Ok)
            prompter.queueAnswer(k.answer);

        clickCloseButton(window->tabBar(), k.tab);

        EXPECT_EQ(tabNames(), k.tabs);
        EXPECT_EQ(active()->ShortName, k.active);
        EXPECT_EQ(window->tabBar()->currentIndex(), docs().activeIndex());
        EXPECT_EQ(prompter.messageTexts(), k.messages);
        EXPECT_TRUE(prompter.unanswered().isEmpty());
        // Only the tab's own document was saved, and only when asked to.
        const QString saved = k.answer == PromptAnswer::Yes ? "edit int x;\n" : "int x;\n";
        EXPECT_EQ(app.read("work/" + QStringList({"a.cpp", "b.cpp", "c.cpp"})[k.tab]), saved);
        window.reset();
        prompter.clear();
        // The window went without closing, as in a crash; the next case
        // starts as after a clean exit, with no unsaved work to offer.
        ASSERT_TRUE(QDir(app.file("FailSafe")).removeRecursively());
    }
}

// The file entries of the C++ category: name node and path, in tree order.
QStringList cppEntries(SessionManager* manager) {
    QStringList entries;
    const QTreeWidgetItem* cpp = manager->tree()->topLevelItem(0);
    for (int i = 0; i < cpp->childCount(); ++i)
        entries << cpp->child(i)->text(0) + " " + cpp->child(i)->child(0)->text(0);
    return entries;
}

TEST_F(MainWindowTest, FilesByTypeTellsPathsApartByLetterCase) {
    const QString upper = file("A.cpp"), lower = file("a.cpp");
    const QString other = app.file("work/other.cpp");
    start({upper, lower});
    SessionManager* manager = window->sessionManager();
    ASSERT_NE(manager->FindEntry(lower), nullptr);
    EXPECT_EQ(manager->FindEntry(lower)->text(0), lower);
    EXPECT_EQ(cppEntries(manager), QStringList({"A.cpp " + upper, "a.cpp " + lower}));

    // Closing A.cpp removes its own entry only.
    docs().ActivateDocument(0, true);
    trigger("mnuCloseFile");
    EXPECT_EQ(cppEntries(manager), QStringList({"a.cpp " + lower}));

    // Saving A.cpp under another name renames its own entry only.
    ASSERT_TRUE(docs().OpenDocument(upper));
    EXPECT_EQ(cppEntries(manager), QStringList({"a.cpp " + lower, "A.cpp " + upper}));
    prompter.queueSaveFile(other);
    trigger("mnuSaveAs");
    EXPECT_EQ(cppEntries(manager), QStringList({"a.cpp " + lower, "other.cpp " + other}));
}

TEST_F(MainWindowTest, FilesASessionListCannotOpenAreReportedInOneMessage) {
    const QString good = file("good.cpp");
    const QString gone1 = app.file("work/gone1.cpp"), gone2 = app.file("work/gone2.cpp");
    const QString folder = app.file("work/folder");
    QDir().mkpath(folder);
    QStringList garbage;
    for (int i = 0; i < 53; ++i)
        garbage
            << QStringLiteral("%1\x01\x7f garbage (%2) {;}").arg(QString(i % 7 * 10, u'#')).arg(i);

    const auto notOnDisk = [](const QString& path) { return path + " does not exist on disk."; };
    const struct {
        const char* name;
        QStringList lines;
        QString message;
    } cases[] = {
        {"one file", {good, gone1}, notOnDisk(gone1)},
        {"a few files",
         {gone1, good, folder, gone2},
         "3 files of the last session could not be opened:\n\n" + notOnDisk(gone1) + "\n" + folder +
             " is a directory.\n" + notOnDisk(gone2)},
        {"a damaged list", QStringList{good} + garbage,
         "53 files of the last session could not be opened:\n\n" +
             QStringList({notOnDisk(garbage[0]), notOnDisk(garbage[1]), notOnDisk(garbage[2]),
                          notOnDisk(garbage[3]), notOnDisk(garbage[4])})
                 .join('\n') +
             "\n\nand 48 more."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LineFiles::writeLines(app.file("Settings/TabSession.lst"), c.lines));
        settings().setBool("MAIN", "Save Tab Session", true);
        start();
        EXPECT_EQ(prompter.messageTexts(), QStringList{c.message});
        EXPECT_EQ(prompter.shown().value(0).icon, PromptIcon::Information);
        EXPECT_EQ(tabNames(), QStringList{"good.cpp"});
        window.reset();
        prompter.clear();
    }

    // A line of garbage as long as the whole list shows by its two ends.
    const QString longLine = "/" + QString(4000, u'x') + "/end.cpp";
    ASSERT_TRUE(
        LineFiles::writeLines(app.file("Settings/TabSession.lst"), {longLine, good, gone1}));
    start();
    ASSERT_EQ(prompter.messageTexts().size(), 1);
    const QString message = prompter.messageTexts().first();
    EXPECT_TRUE(message.startsWith("2 files of the last session could not be opened:\n\n/xxx"));
    EXPECT_TRUE(message.endsWith("/end.cpp does not exist on disk.\n" + notOnDisk(gone1)));
    EXPECT_LT(message.size(), 400);
}

// The last session's lists outlive a start that cannot use them: a "Save ...
// Session" value that holds no number counts as off, and a list that is no
// list of paths reopens nothing, so the close that follows would write the
// new, empty lists over them. Such a list is put aside with a notice first.
TEST_F(MainWindowTest, SessionListsAStartCannotUseAreKeptAsideWithANotice) {
    const QByteArray huge = "99999999999999999999";
    const QByteArray notUtf8 = "\xff\xfe\x31";
    const QByteArray withNul = rawBytes("\0\0\0\0\n");
    const QString notReopened[] = {"The documents of the last session are not reopened.",
                                   "The projects of the last session are not reopened."};
    enum List { Tabs, Projects };
    const struct {
        const char* name;
        QByteArray saveTabs, saveProjects; // the values as stored in Settings.INI
        // What spoils the list, when it is the list: appended bytes, or a folder in its place.
        QByteArray tabsTail, projectsTail;
        bool tabsFolder;
        QList<List> aside;    // the lists put aside
        bool valueWasDamaged; // the notice is about the value rather than the list
    } cases[] = {
        {"Save Tab Session holds a huge number", huge, "1", {}, {}, false, {Tabs}, true},
        {"Save Tab Session holds bytes that are not UTF-8",
         notUtf8,
         "1",
         {},
         {},
         false,
         {Tabs},
         true},
        {"Save Project Session holds a huge number", "1", huge, {}, {}, false, {Projects}, true},
        {"Save Project Session holds bytes that are not UTF-8",
         "1",
         notUtf8,
         {},
         {},
         false,
         {Projects},
         true},
        {"both hold no number", huge, "one", {}, {}, false, {Tabs, Projects}, true},
        {"TabSession.lst holds NUL bytes", "1", "1", withNul, {}, false, {Tabs}, false},
        {"ProjectSession.lst holds NUL bytes", "1", "1", {}, withNul, false, {Projects}, false},
        {"TabSession.lst is a folder", "1", "1", {}, {}, true, {Tabs}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestAppFolder fresh;
        const QString doc = fresh.write("work/doc.cpp", "int x;\n");
        const QString project = fresh.write("work/P/P.OPRJ", "[MAIN]\nProject Type=C++\n");
        const QString settingsFile = fresh.settingsFile();
        fresh.write("Settings/Settings.INI",
                    "[MAIN]\nFirst Start Done=1\nSave Tab Session=" + c.saveTabs +
                        "\nSave Project Session=" + c.saveProjects + "\n");
        const QString lists[] = {fresh.file("Settings/TabSession.lst"),
                                 fresh.file("Settings/ProjectSession.lst")};
        const QByteArray listBytes[] = {doc.toUtf8() + "\n" + c.tabsTail,
                                        project.toUtf8() + "\n" + c.projectsTail};
        if (c.tabsFolder)
            ASSERT_TRUE(QDir().mkpath(lists[Tabs]));
        else
            fresh.write("Settings/TabSession.lst", listBytes[Tabs]);
        fresh.write("Settings/ProjectSession.lst", listBytes[Projects]);

        ScriptedPrompter answers;
        TOrbAPI services(fresh.path(), answers);
        auto shown = std::make_unique<TfrmMainWindow>(services, QStringList());
        shown->show();

        // One notice naming each list put aside and where it went.
        QStringList expected;
        QString asidePaths[2];
        for (List list : c.aside) {
            const QString name = QFileInfo(lists[list]).fileName();
            const QStringList found =
                QDir(fresh.file("Settings"))
                    .entryList({name + ".damaged-*"}, QDir::AllEntries | QDir::System);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            asidePaths[list] = fresh.file("Settings/" + found.first());
            const QString key = list == Tabs ? "Save Tab Session" : "Save Project Session";
            expected << (c.valueWasDamaged
                             ? "\"" + key + "\" in " + settingsFile +
                                   " holds no number, so it counts as off. " + notReopened[list] +
                                   " Their list was put aside as " + asidePaths[list] + "."
                             : lists[list] +
                                   " could not be read as a list of files and was put aside as " +
                                   asidePaths[list] + ". " + notReopened[list]);
        }
        ASSERT_EQ(answers.messageTexts(), QStringList{expected.join("\n\n")});
        EXPECT_EQ(answers.shown().first().icon, PromptIcon::Warning);
        // The other list is restored as usual.
        EXPECT_EQ(shown->documents().count(), c.aside.contains(Tabs) ? 0 : 1);
        EXPECT_EQ(shown->OpenProjects,
                  c.aside.contains(Projects) ? QStringList() : QStringList{project});

        ASSERT_TRUE(shown->close());
        for (List list : {Tabs, Projects}) {
            if (c.aside.contains(list)) {
                if (!c.tabsFolder || list != Tabs)
                    EXPECT_EQ(fresh.read(asidePaths[list].mid(fresh.path().size() + 1)),
                              listBytes[list]);
                else
                    EXPECT_TRUE(QFileInfo(asidePaths[list]).isDir());
            } else {
                EXPECT_EQ(fresh.read(lists[list].mid(fresh.path().size() + 1)), listBytes[list]);
            }
        }
        // A damaged value took its default for good: the next start says nothing.
        shown.reset();
        answers.clear();
        shown = std::make_unique<TfrmMainWindow>(services, QStringList());
        shown->show();
        EXPECT_EQ(answers.messageTexts(), QStringList());
        ASSERT_TRUE(shown->close());
    }
}

} // namespace

namespace {

// A session of 400 files: every tab comes back in its place, with its close
// button and its entry in the open documents menu, and the close that ends
// the run asks about the one changed file only and leaves a clean index.
TEST_F(MainWindowTest, ASessionOfFourHundredFilesOpensInOrderAndClosesCleanly) {
    constexpr int kFiles = 400;
    QStringList paths, names;
    for (int i = 0; i < kFiles; ++i) {
        names << QStringLiteral("tab%1.cpp").arg(i);
        paths << file(names.last(), QByteArray("int f") + QByteArray::number(i) + "();\n");
    }
    ASSERT_TRUE(LineFiles::writeLines(app.file("Settings/TabSession.lst"), paths));
    settings().setBool("MAIN", "Save Tab Session", true);
    start();
    EXPECT_TRUE(prompter.shown().isEmpty());
    ASSERT_EQ(tabNames(), names);
    QTabBar* bar = window->tabBar();
    ASSERT_EQ(bar->count(), kFiles);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->tabText(kFiles - 1), names.last());
    EXPECT_TRUE(bar->tabsClosable());
    EXPECT_NE(bar->tabButton(0, QTabBar::RightSide), nullptr);
    EXPECT_NE(bar->tabButton(kFiles - 1, QTabBar::RightSide), nullptr);
    EXPECT_EQ(docs().activeIndex(), bar->currentIndex());
    const QMenu* openTabs = window->findChild<QMenu*>("mnuOpenTabs");
    ASSERT_NE(openTabs, nullptr);
    ASSERT_EQ(openTabs->actions().size(), kFiles);
    EXPECT_EQ(openTabs->actions()[123]->text(), names[123]);
    EXPECT_TRUE(openTabs->actions()[bar->currentIndex()]->isChecked());
    // This run's fail-safe index lists every document once the window is on screen.
    const QString indexPath = api->GetFailSafeDir() + "/" + FailSafeIndex::kFileName;
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(indexPath); }, 60000));
    const std::optional<FailSafeIndex> running = FailSafeIndex::read(indexPath);
    ASSERT_TRUE(running);
    EXPECT_FALSE(running->cleanExit);
    ASSERT_EQ(running->entries.size(), kFiles);
    EXPECT_EQ(running->entries[kFiles - 1].path, paths.last());

    docs().ActivateDocument(123, true);
    type("changed ");
    prompter.queueAnswer(PromptAnswer::No);
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{paths[123] + " has been changed. Would you like to save it?"});
    EXPECT_EQ(docs().count(), 0);
    EXPECT_EQ(bar->count(), 0);
    EXPECT_EQ(LineFiles::readLines(app.file("Settings/TabSession.lst")).value_or(QStringList()),
              paths);
    const std::optional<FailSafeIndex> closed =
        FailSafeIndex::read(api->GetFailSafeDir() + "/" + FailSafeIndex::kFileName);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(closed->cleanExit);
    EXPECT_TRUE(closed->entries.isEmpty());
}

} // namespace
