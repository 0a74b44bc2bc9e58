#include "MainWindowFixture.h"

#include "documents/ui/DocumentStatusBar.h"
#include "documents/ui/SessionManager.h"
#include "platform/LineFiles.h"
#include "projects/ui/ProjectTree.h"
#include "widgets/CommandTable.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <QUrl>

#include <functional>

namespace {

QWidget* child(const std::unique_ptr<TfrmMainWindow>& window, const char* name) {
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

TEST_F(MainWindowTest, FirstStartShowsTheBoxesMakesTheProjectsFolderAndUsesDefaults) {
    const QString projects = qEnvironmentVariable("HOME") + "/Documents/OrbIDE Projects";
    QDir(projects).removeRecursively();
    start({}, true);
    ASSERT_GE(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].kind, ScriptedPrompter::Kind::Window);
    EXPECT_EQ(prompter.shown()[0].caption, "What's New");
    EXPECT_EQ(prompter.shown()[1].caption, "About");
    EXPECT_TRUE(prompter.shown()[1].text.contains("OrbIDE 2.0 Alpha 5"));
    EXPECT_TRUE(prompter.shown()[1].text.contains("Release Date: 05/01/2009"));
    EXPECT_TRUE(QDir(projects).exists());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    for (const char* name : {"tlbStandard", "tlbMultiSearch", "tlbQuickSearch", "tlbSelectionBar",
                             "tlbZoomBar", "tlbLineManipulationBar", "tlbNavigationBar",
                             "tlbScroller", "nvpSideBar", "pgBottomPane"})
        EXPECT_FALSE(child(window, name)->isHidden()) << name;
    EXPECT_EQ(window->windowTitle(), "OrbIDE 2.0");

    // The next start shows nothing.
    window.reset();
    prompter.clear();
    start({}, true);
    EXPECT_TRUE(prompter.shown().isEmpty()) << prompter.messageTexts().join('|').toStdString();
}

TEST_F(MainWindowTest, StoredLayoutAndViewKeys) {
    app.write("Settings/Settings.INI",
              "[MAIN]\nStandard Toolbar=0\nSidebar Left=0\nRibbon Index=1\nLeft=-1\n"
              "Window State=0\nWidth=640\nHeight=480\nSide Bar Index=3\n");
    start({file("a.cpp")});
    EXPECT_TRUE(child(window, "tlbStandard")->isHidden());
    EXPECT_TRUE(child(window, "nvpSideBar")->isHidden());
    EXPECT_FALSE(child(window, "tlbZoomBar")->isHidden());
    EXPECT_FALSE(window->action("mnuStandardToolbar")->isChecked());
    EXPECT_FALSE(window->action("pmnuStandardToolbar")->isChecked());
    EXPECT_FALSE(window->action("mnuLeftPane")->isChecked());
    EXPECT_FALSE(window->action("pmnuLeftPane")->isChecked());
    EXPECT_TRUE(window->action("mnuZoomBar")->isChecked());
    EXPECT_EQ(static_cast<QTabWidget*>(child(window, "advPager"))->currentIndex(), 1);
    EXPECT_EQ(window->width(), 640);
    EXPECT_EQ(window->x(), 200); // -1 reads as the default

    // Toggling a view writes its key at once and shows the control.
    trigger("mnuStandardToolbar");
    EXPECT_FALSE(child(window, "tlbStandard")->isHidden());
    EXPECT_TRUE(window->action("pmnuStandardToolbar")->isChecked());
    EXPECT_TRUE(settings().getBool("MAIN", "Standard Toolbar", false));
    trigger("pmnuBottomPane");
    EXPECT_TRUE(child(window, "pgBottomPane")->isHidden());
    EXPECT_FALSE(settings().getBool("MAIN", "Sidebar Bottom", true));

    window->resize(700, 500);
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(settings().getInt("MAIN", "Width", 0), 700);
    EXPECT_EQ(settings().getInt("MAIN", "Window State", -5), 0);
    EXPECT_EQ(settings().getInt("MAIN", "Side Bar Index", -5), 3);
}

TEST_F(MainWindowTest, TheViewPopUpWorksWithNoDocumentOpen) {
    start();
    ASSERT_EQ(docs().count(), 0);
    EXPECT_FALSE(window->action("mnuStandardToolbar")->isEnabled());
    ASSERT_TRUE(window->action("pmnuStandardToolbar")->isEnabled());
    trigger("pmnuStandardToolbar");
    EXPECT_TRUE(child(window, "tlbStandard")->isHidden());
    EXPECT_FALSE(settings().getBool("MAIN", "Standard Toolbar", true));
    EXPECT_FALSE(window->action("pmnuStandardToolbar")->isChecked());
    EXPECT_FALSE(window->action("mnuStandardToolbar")->isChecked());

    // With a document the View menu item is back, with the same mark.
    docs().NewDocument(0, true, QString(), true);
    EXPECT_TRUE(window->action("mnuStandardToolbar")->isEnabled());
    trigger("mnuStandardToolbar");
    EXPECT_FALSE(child(window, "tlbStandard")->isHidden());
    EXPECT_TRUE(window->action("pmnuStandardToolbar")->isChecked());
}

TEST_F(MainWindowTest, TheUsualDesktopKeysReachTheirCommands) {
    const QString a = file("a.cpp"), b = file("b.cpp"), c = file("c.cpp");
    start({a, b, c});
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto press = [this](QKeyCombination key) {
        active()->FocusEditor();
        QTest::keyClick(active()->Editor, key.key(), key.keyboardModifiers());
    };
    ASSERT_EQ(docs().activeIndex(), 2);
    struct Step {
        QKeyCombination key;
        int activeAfter;
    } steps[] = {
        {Qt::CTRL | Qt::Key_Tab, 0},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, 0},
        {Qt::CTRL | Qt::Key_PageUp, 2},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(docs().activeIndex(), step.activeAfter);
    }

    press(Qt::CTRL | Qt::Key_W);
    EXPECT_EQ(tabNames(), QStringList({"a.cpp", "b.cpp"}));

    const QString copy = app.file("work/copy.cpp");
    prompter.queueSaveFile(copy);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    EXPECT_TRUE(QFile::exists(copy));

    press(Qt::CTRL | Qt::Key_Q);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, CompileAndProjectButtonsOnTheStandardToolbar) {
    start();
    const struct {
        const char* button;
        const char* hint;
        const char* command;
    } buttons[] = {
        {"tlbBtnCompile", "Compile Current File", "mnuCompileFile"},
        {"tlbBtnCompileProject", "Compile Current Project", "mnuCompileProject"},
        {"tlbBtnNewProject", "Create New Project", "mnuNewProject"},
    };
    const QList<QAction*> onToolbar = child(window, "tlbStandard")->actions();
    for (const auto& b : buttons) {
        QAction* button = window->action(b.button);
        ASSERT_NE(button, nullptr) << b.button;
        EXPECT_TRUE(onToolbar.contains(button)) << b.button;
        EXPECT_EQ(button->toolTip(), b.hint);
        EXPECT_EQ(button->isEnabled(), window->action(b.command)->isEnabled()) << b.button;
    }
    // Compiling a file needs a document; creating a project does not.
    EXPECT_FALSE(window->action("tlbBtnCompile")->isEnabled());
    EXPECT_TRUE(window->action("tlbBtnNewProject")->isEnabled());
}

// Catches what the program hands to the desktop, without starting a viewer.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST_F(MainWindowTest, TheGuideOpensInItsOwnWindowWhenNoProgramReadsRtf) {
    // A stand-in xdg-mime decides whether the desktop has a program for RTF.
    const QString tool = app.write("bin/xdg-mime", "#!/bin/sh\ncat \"$0.answer\" 2>/dev/null\n");
    QFile::setPermissions(tool, QFile::permissions(tool) | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(app.file("bin")) + ':' + path);
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    start();

    trigger("mnuShowHelp");
    auto* guide = window->findChild<QWidget*>("frmGuide");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->findChild<QTextBrowser*>("txtGuide")
                    ->toPlainText()
                    .contains("OrbIDE 2.0 - Command-String Variables"));
    EXPECT_TRUE(opened.urls.isEmpty());
    guide->close();

    app.write("bin/xdg-mime.answer", "writer.desktop\n");
    trigger("mnuShowHelp");
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl::fromLocalFile(api->GetHelpFile())}));
    EXPECT_FALSE(guide->isVisible());

    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    qputenv("PATH", path);
}

TEST_F(MainWindowTest, ADamagedSettingsFileIsPutAsideWithTheSessionAndNamed) {
    struct Damage {
        const char* name;
        std::function<void(const QString& settings)> make;
    } damages[] = {
        {"empty", [](const QString& s) { QFile(s).open(QIODevice::WriteOnly); }},
        {"garbage",
         [](const QString& s) {
             QFile f(s);
             f.open(QIODevice::WriteOnly);
             f.write("\x8f\x01 this is not { settings }\nat all\n");
         }},
        {"NUL bytes",
         [](const QString& s) {
             QFile f(s);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray("[MAIN]\nWidth=800\n") + QByteArray(64, '\0'));
         }},
        {"UTF-16",
         [](const QString& s) {
             QFile f(s);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray("\xff\xfe[\0M\0A\0I\0N\0]\0", 14));
         }},
        {"a folder", [](const QString& s) { QDir().mkpath(s); }},
        {"a broken link",
         [](const QString& s) { QFile::link(QStringLiteral("/nonexistent/Settings.INI"), s); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        TestAppFolder fresh;
        const QString settingsFile = fresh.settingsFile();
        QFile::remove(settingsFile);
        damage.make(settingsFile);
        const QString session = fresh.write("Settings/TabSession.lst", "/w/kept.cpp\n");
        ScriptedPrompter answers;
        TOrbAPI services(fresh.path(), answers);
        auto shown = std::make_unique<TfrmMainWindow>(services, QStringList());
        shown->show();
        const QStringList texts = answers.messageTexts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.first().startsWith(settingsFile + " could not be read as settings"))
            << texts.first().toStdString();
        EXPECT_TRUE(texts.first().contains("TabSession.lst.damaged-"));
        // No first-start boxes: the program has run here before.
        for (const ScriptedPrompter::Shown& box : answers.shown())
            EXPECT_NE(box.kind, ScriptedPrompter::Kind::Window);
        const QStringList aside = QDir(fresh.file("Settings"))
                                      .entryList({"*.damaged-*"}, QDir::AllEntries | QDir::System);
        EXPECT_EQ(aside.size(), 2) << aside.join(',').toStdString();
        EXPECT_FALSE(QFileInfo::exists(session));
        // The session's list survives the close that follows.
        ASSERT_TRUE(shown->close());
        bool kept = false;
        for (const QString& name : aside) {
            if (name.startsWith("TabSession.lst"))
                kept = fresh.read("Settings/" + name) == "/w/kept.cpp\n";
        }
        EXPECT_TRUE(kept);
    }
}

TEST_F(MainWindowTest, ADamagedProfileCountDoesNotHoldUpTheStart) {
    app.write("Settings/Compilers.lst",
              "[Settings]\nSection Count=2147483647\n[ID=0]\nProfile Name=only one\n");
    start();
    ASSERT_EQ(window->profilePicker()->count(), 1);
    EXPECT_EQ(window->profilePicker()->itemText(0), "only one");
}

TEST_F(MainWindowTest, WildStoredSizesAreKeptToTheScreen) {
    app.write("Settings/Settings.INI",
              "[MAIN]\nWindow State=0\nWidth=16777215\nHeight=2147483647\nLeft=-2147483647\n"
              "Bottom Pane Height=-2147483648\nCalendar Height=2147483647\n"
              "Project Manager Height=-5\nEnv Manager Height=99999999\nMacros Height=-1\n");
    start({file("a.cpp")});
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_LE(window->width(), screen.width());
    EXPECT_LE(window->height(), screen.height());
    EXPECT_GE(window->x(), screen.left());
    auto* bottom = window->findChild<QWidget*>("pgBottomPane");
    EXPECT_GE(bottom->height(), 0);
    EXPECT_LE(bottom->height(), screen.height());
    EXPECT_LE(window->findChild<QWidget*>("plCalendar")->height(), screen.height());
    // What is stored again on closing is sane too.
    ASSERT_TRUE(closeWindow());
    EXPECT_LE(settings().getInt("MAIN", "Width", 0), screen.width());
    EXPECT_LE(settings().getInt("MAIN", "Calendar Height", 0), screen.height());
}

TEST_F(MainWindowTest, AnUnknownRibbonIndexLeavesTheDesignedPage) {
    app.write("Settings/Settings.INI", "[MAIN]\nRibbon Index=7\n");
    start();
    EXPECT_EQ(static_cast<QTabWidget*>(child(window, "advPager"))->currentIndex(), 0);
}

TEST_F(MainWindowTest, CommandLineFilesAndProjects) {
    const QString b = file("b.cpp");
    const QString readme = file("README", "read me\n");
    const QString project = file("a.oprj", "[MAIN]\nCompiler Name=GCC\n[:$PROJECT_DIR/b.cpp]\n");
    start({project, b, readme});
    EXPECT_EQ(tabNames(), QStringList({"b.cpp", "README"}));
    EXPECT_EQ(docs().Documents[0]->LanguageCode, 0);
    EXPECT_EQ(docs().Documents[1]->LanguageCode, 9);
    EXPECT_EQ(window->OpenProjects, QStringList({project}));
    EXPECT_EQ(window->projectTree().projectFiles(project), QStringList({b}));
    EXPECT_FALSE(active()->Modified);
}

TEST_F(MainWindowTest, DroppedFiles) {
    const QString a = file("a.cpp");
    const QString b = file("b.cpp");
    start({a});
    docs().NewDocument(0, true, QString(), true);
    ASSERT_EQ(docs().activeIndex(), 1);
    // Dropped alone, an open file is activated.
    window->DropFiles({a});
    EXPECT_EQ(docs().activeIndex(), 0);
    EXPECT_EQ(docs().count(), 2);
    // Dropped with another, only the other opens; the last file is activated.
    docs().ActivateDocument(1, true);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(b), QUrl::fromLocalFile(a)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    EXPECT_EQ(tabNames(), QStringList({"a.cpp", "Source_2", "b.cpp"}));
    EXPECT_EQ(active()->ShortName, "a.cpp");

    // A dropped file that is open already keeps its edits, dropped alone or
    // as the last of several.
    type("// edited\n");
    ASSERT_EQ(window->tabBar()->tabText(0), "a.cpp (M)");
    for (const QStringList& dropped : {QStringList{a}, QStringList{b, a}}) {
        SCOPED_TRACE(dropped.join(' ').toStdString());
        docs().ActivateDocument(2, true);
        window->DropFiles(dropped);
        EXPECT_EQ(active()->FileName, a);
        EXPECT_TRUE(active()->Modified);
        EXPECT_EQ(window->tabBar()->tabText(0), "a.cpp (M)");
        EXPECT_EQ(window->windowTitle(), "OrbIDE 2.0 - [" + a + "] - (M)");
        EXPECT_TRUE(window->action("mnuSave")->isEnabled());
    }
    // So closing it still asks before the edits go.
    prompter.queueAnswer(PromptAnswer::Cancel);
    trigger("mnuCloseFile");
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{a + " has been changed. Would you like to save it?"});
    EXPECT_EQ(docs().count(), 3);
}

TEST_F(MainWindowTest, NewFileNamesAndTheChooser) {
    start();
    prompter.queueChoice(0);
    trigger("mnuNew");
    prompter.queueChoice(10); // "Haskell (Experimental)"
    trigger("mnuNew");
    EXPECT_EQ(docs().Documents[1]->LanguageCode, 15);
    prompter.queueChoice(1);
    trigger("mnuNew");
    EXPECT_EQ(tabNames(), QStringList({"Source_1", "Source_2", "Source_3"}));
    EXPECT_EQ(prompter.shown().last().caption, "New Resource");
    EXPECT_EQ(prompter.shown().last().options.size(), 11);
    trigger("mnuCloseFile");
    trigger("mnuCloseFile");
    prompter.queueChoice(0);
    trigger("mnuNew");
    prompter.queueChoice(0);
    trigger("mnuNew");
    EXPECT_EQ(tabNames(), QStringList({"Source_1", "Source_2", "Source_3"}));
    // Closing the chooser creates nothing.
    trigger("mnuNew");
    EXPECT_EQ(docs().count(), 3);
}

TEST_F(MainWindowTest, SaveDialogTitlesAndCancel) {
    start();
    prompter.queueChoice(0);
    trigger("mnuNew");
    type("int main() {}\n");
    trigger("mnuSave");
    const auto& shown = prompter.shown().last();
    EXPECT_EQ(shown.kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_EQ(shown.text, "Save Source_1 As ");
    EXPECT_TRUE(active()->Modified);
    EXPECT_FALSE(active()->SavedOnce);
    EXPECT_EQ(window->windowTitle(), "OrbIDE 2.0 - [Source_1] - (M)");
    EXPECT_EQ(window->tabBar()->tabText(0), "Source_1 (M)");

    const QString target = app.file("work/new.cpp");
    QDir().mkpath(app.file("work"));
    prompter.queueSaveFile(target);
    trigger("mnuSave");
    EXPECT_EQ(app.read("work/new.cpp"), "int main() {}\n");
    EXPECT_FALSE(active()->Modified);
    EXPECT_EQ(active()->FileName, target);
    EXPECT_EQ(window->windowTitle(), "OrbIDE 2.0 - [" + target + "]");
    EXPECT_EQ(window->tabBar()->tabText(0), "new.cpp");

    trigger("mnuSaveAs");
    EXPECT_EQ(prompter.shown().last().text, "Save new.cpp As ");
}

TEST_F(MainWindowTest, SaveAllAsksForNamesOfNewDocumentsOnly) {
    const QString a = file("a.cpp", "old\n");
    start();
    docs().NewDocument(0, true, QString(), true);
    type("fresh\n");
    docs().OpenDocument(a);
    type("new ");
    ASSERT_EQ(docs().activeIndex(), 1);
    prompter.queueSaveFile(app.file("work/fresh.cpp"));
    trigger("mnuSaveAll");
    QStringList titles;
    for (const auto& s : prompter.shown()) {
        if (s.kind == ScriptedPrompter::Kind::SaveFile)
            titles << s.text;
    }
    EXPECT_EQ(titles, QStringList({"Save Source_1 As "}));
    EXPECT_EQ(app.read("work/a.cpp"), "new old\n");
    EXPECT_EQ(app.read("work/fresh.cpp"), "fresh\n");
}

TEST_F(MainWindowTest, CloseAllAsksFromTheLastTabAndStopsAtCancel) {
    start();
    for (const char* name : {"one.cpp", "two.cpp", "three.cpp"}) {
        docs().OpenDocument(file(name));
        type("x");
    }
    prompter.queueAnswer(PromptAnswer::No);
    prompter.queueAnswer(PromptAnswer::Cancel);
    trigger("mnuCloseAll");
    const QStringList asked = prompter.messageTexts();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0],
              app.file("work/three.cpp") + " has been changed. Would you like to save it?");
    EXPECT_EQ(asked[1], app.file("work/two.cpp") + " has been changed. Would you like to save it?");
    EXPECT_EQ(tabNames(), QStringList({"one.cpp", "two.cpp"}));
    EXPECT_TRUE(active()->Modified);
    EXPECT_EQ(app.read("work/three.cpp"), "int x;\n");
}

TEST_F(MainWindowTest, CloseFromLeftAndFromRight) {
    start();
    for (const char* name : {"d0.cpp", "d1.cpp", "d2.cpp", "d3.cpp", "d4.cpp"})
        docs().OpenDocument(file(name));
    docs().ActivateDocument(2, true);
    trigger("mnuCloseAllfromLeft");
    EXPECT_EQ(tabNames(), QStringList({"d3.cpp", "d4.cpp"}));

    for (const char* name : {"e0.cpp", "e1.cpp", "e2.cpp"})
        docs().OpenDocument(file(name));
    docs().ActivateDocument(2, true);
    trigger("mnuCloseAllFromRight");
    EXPECT_EQ(tabNames(), QStringList({"d3.cpp", "d4.cpp"}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MainWindowTest, UndoLastClose) {
    start();
    trigger("mnuNew"); // chooser closed: nothing
    EXPECT_EQ(docs().count(), 0);
    const QString a = file("a.cpp");
    const QString b = file("b.cpp");
    docs().OpenDocument(a);
    docs().OpenDocument(b);
    // Right after opening, it only activates the opened file.
    docs().ActivateDocument(0, true);
    trigger("mnuUndoLastClose");
    EXPECT_EQ(active()->FileName, b);
    EXPECT_EQ(docs().count(), 2);
    trigger("mnuCloseFile");
    EXPECT_EQ(tabNames(), QStringList({"a.cpp"}));
    trigger("mnuUndoLastClose");
    EXPECT_EQ(tabNames(), QStringList({"a.cpp", "b.cpp"}));
    EXPECT_EQ(active()->FileName, b);
}

TEST_F(MainWindowTest, UndoLastCloseWithAnEmptyBuffer) {
    start();
    docs().NewDocument(0, true, QString(), true);
    docs().LastClosedFile.clear();
    // Both pop-up items are disabled with nothing to undo; the command itself
    // still answers when reached.
    window->commands().updateStates();
    EXPECT_FALSE(window->action("mnuUndoLastClose")->isEnabled());
    EXPECT_FALSE(window->action("pmnuUndoLastCloseX")->isEnabled());
    docs().UndoLastClose();
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({"The buffer is empty. A file has not been previously closed in "
                           "this session."}));
}

TEST_F(MainWindowTest, RenameOntoAnExistingNameChangesNothing) {
    const QString a = file("a.cpp", "aaa\n");
    file("b.cpp", "bbb\n");
    start({a});
    prompter.queueInput(QStringLiteral("b.cpp"));
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuRenameFile");
    EXPECT_EQ(prompter.messageTexts().last(), "An error occured while trying to rename " + a +
                                                  ". Is there a file with the same name in the "
                                                  "folder?");
    EXPECT_EQ(app.read("work/b.cpp"), "bbb\n");
    EXPECT_EQ(app.read("work/a.cpp"), "aaa\n");
    EXPECT_EQ(active()->FileName, a);

    // A name that would leave the folder is refused the same way.
    prompter.queueInput(QStringLiteral("../escaped.cpp"));
    trigger("mnuRenameFile");
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(app.file("escaped.cpp")));

    prompter.queueInput(QStringLiteral(" c.cpp "));
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuRenameFile");
    EXPECT_EQ(app.read("work/c.cpp"), "aaa\n");
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(active()->FileName, app.file("work/c.cpp"));
    EXPECT_EQ(window->tabBar()->tabText(0), "c.cpp");
    const auto& input = prompter.shown()[prompter.shown().size() - 2];
    EXPECT_EQ(input.input.caption, "OrbIDE User Input Dialog");
    EXPECT_EQ(input.input.initialText, "a.cpp");
}

TEST_F(MainWindowTest, DeleteMovesTheFileToTheTrash) {
    const QString a = file("a.cpp");
    const QString b = file("b.cpp");
    start({a, b});
    type("unsaved");
    prompter.queueAnswer(PromptAnswer::Yes);
    prompter.queueAnswer(PromptAnswer::No);
    trigger("pmnuDeleteFile");
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(docs().count(), 2);
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({b + " will be moved to the Recycle Bin. Are you sure?",
                           b + " has been moved to the Recycle Bin. Would you like to close its "
                               "contents/tab now?"}));
    const QStringList trashed =
        QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files").entryList(QDir::Files);
    EXPECT_TRUE(trashed.contains("b.cpp")) << trashed.join(',').toStdString();

    prompter.clear();
    docs().ActivateDocument(0, true);
    type("changed");
    prompter.queueAnswer(PromptAnswer::Yes);
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("pmnuDeleteFile");
    // Closed without a save question.
    EXPECT_EQ(prompter.messageTexts().size(), 2);
    EXPECT_EQ(tabNames(), QStringList({"b.cpp"}));
}

TEST_F(MainWindowTest, SessionFilesAtCloseAndTheirRestore) {
    const QString a = file("a.cpp");
    const QString c = file("c.cpp");
    start({a});
    docs().NewDocument(0, true, QString(), true);
    docs().OpenDocument(c);
    docs().Documents[1]->Editor->insert("x");
    window->OpenProjects << app.file("work/P/P.OPRJ");
    prompter.queueAnswer(PromptAnswer::No);
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(LineFiles::readLines(app.file("Settings/TabSession.lst")), QStringList({a, c}));
    EXPECT_EQ(LineFiles::readLines(app.file("Settings/ProjectSession.lst")),
              QStringList({app.file("work/P/P.OPRJ")}));

    // Without "Save Tab Session" nothing reopens; with it both files do.
    window.reset();
    start();
    EXPECT_EQ(docs().count(), 0);
    window.reset();
    settings().setBool("MAIN", "Save Tab Session", true);
    QFile::remove(c);
    prompter.clear();
    start();
    EXPECT_EQ(tabNames(), QStringList({"a.cpp"}));
    EXPECT_EQ(prompter.messageTexts(), QStringList({c + " does not exist on disk."}));
}

TEST_F(MainWindowTest, ClosingWithACancelKeepsTheWindowButWritesTheSessions) {
    const QString a = file("a.cpp");
    start({a});
    type("x");
    prompter.queueAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(closeWindow());
    EXPECT_EQ(docs().count(), 1);
    EXPECT_TRUE(active()->Modified);
    EXPECT_EQ(LineFiles::readLines(app.file("Settings/TabSession.lst")), QStringList({a}));
}

TEST_F(MainWindowTest, ACancelOnQuitLeavesEveryTabOpen) {
    const QString a = file("a.cpp"), b = file("b.cpp"), c = file("c.cpp");
    start({a, b, c});
    docs().ActivateDocument(1, true);
    type("edit of b");
    prompter.queueAnswer(PromptAnswer::Cancel);
    EXPECT_FALSE(closeWindow());
    EXPECT_EQ(tabNames(), QStringList({"a.cpp", "b.cpp", "c.cpp"}));
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({b + " has been changed. Would you like to save it?"}));

    // Answering No closes everything, without a second question.
    prompter.queueAnswer(PromptAnswer::No);
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(docs().count(), 0);
    EXPECT_EQ(prompter.messageTexts().size(), 2);
}

// The document is 200001 lines of "x" plus the empty line after the last newline. Putting the
// caret on line index 200000 makes the line panel read "LINE: 200001", the longest text it gets
// here.
TEST_F(MainWindowTest, StatusPanelsAreFramedNamedAndNeverOverlap) {
    // A long document gives the line panel a long text.
    start({file("long.txt", QByteArray("x\n").repeated(200001))});
    active()->Editor->setCursorPosition(200000, 0);
    window->UpdateStatusBar();
    window->resize(1200, 700);
    QApplication::processEvents();
    DocumentStatusBar& bar = window->statusPanels();
    ASSERT_EQ(bar.panelText(2), "LINE: 200001, COL:0");
    QRect previous;
    for (int i = 2; i <= 6; ++i) {
        auto* panel = qobject_cast<QLabel*>(bar.panel(i));
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->accessibleName().isEmpty()) << i;
        EXPECT_NE(panel->frameShape(), QFrame::NoFrame) << i;
        const QRect here = panel->geometry();
        EXPECT_FALSE(here.intersects(previous)) << i;
        if (i != 3 && i != 6) {
            EXPECT_GE(panel->contentsRect().width(),
                      panel->fontMetrics().horizontalAdvance(panel->text()))
                << i;
        }
        previous = here;
    }
}

TEST_F(MainWindowTest, StatusBarTexts) {
    const QString a = file("a.cpp", "line one\nlin\xc3\xa9\xc3\xa9 two\n");
    start({a});
    DocumentStatusBar& bar = window->statusPanels();
    EXPECT_EQ(bar.panelText(2), "LINE: 1, COL:0");
    EXPECT_EQ(bar.panelText(4), "POS:0");
    EXPECT_EQ(bar.panelText(5), "FILE: SAVED");
    EXPECT_EQ(bar.panelText(6), a);
    // Positions count characters, not bytes.
    active()->Editor->setCursorPosition(1, 5);
    type("x");
    window->UpdateStatusBar();
    EXPECT_EQ(bar.panelText(2), "LINE: 2, COL:5");
    EXPECT_EQ(bar.panelText(4), "POS:14");
    EXPECT_EQ(bar.panelText(5), "<b>FILE NOT SAVED</b>");
    trigger("mnuSave");
    EXPECT_EQ(bar.panelText(5), "FILE: SAVED");
    // Clicking the saved-state panel only explains itself.
    emit bar.panelClicked(5);
    EXPECT_TRUE(prompter.messageTexts().last().startsWith("You just clicked on the status bar"));
    trigger("mnuCloseFile");
    for (int panel : {2, 4, 5, 6})
        EXPECT_EQ(bar.panelText(panel), "---");
    const int shown = int(prompter.shown().size());
    emit bar.panelClicked(5);
    EXPECT_EQ(prompter.shown().size(), shown);
    EXPECT_EQ(window->windowTitle(), "OrbIDE 2.0 - No Open Files");
    EXPECT_FALSE(window->action("mnuSave")->isEnabled());
    EXPECT_FALSE(window->action("mnuCloseFile")->isEnabled());
    EXPECT_TRUE(window->action("mnuOpen")->isEnabled());
    EXPECT_TRUE(window->action("mnuNew")->isEnabled());
}

TEST_F(MainWindowTest, GoToLineSelectsTheLine) {
    start({file("a.cpp", "first\nsecond\nthird\n")});
    prompter.queueInput(QStringLiteral("2"));
    trigger("mnuGoToLine");
    EXPECT_EQ(active()->Editor->selectedText(), "second");
    EXPECT_EQ(prompter.shown().last().input.firstLine, "Please insert a valid line number:");
    EXPECT_FALSE(prompter.shown().last().input.acceptAnyText);
    prompter.queueInput(QStringLiteral("1"));
    trigger("mnuGoToLine");
    EXPECT_EQ(active()->Editor->selectedText(), "first");
    prompter.queueInput(std::nullopt);
    trigger("mnuGoToLine");
    EXPECT_EQ(active()->Editor->selectedText(), "first");
    prompter.queueInput(QStringLiteral("99"));
    trigger("mnuGoToLine");
    int line = 0, index = 0;
    active()->Editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 3);
}

TEST_F(MainWindowTest, ZoomCommandsReachEveryEditor) {
    start({file("a.cpp"), file("b.cpp")});
    trigger("mnuZoomIn");
    trigger("tlbtnZoomIn");
    EXPECT_EQ(settings().getInt("MAIN", "Zoom Level", 0), 2);
    for (const Container* c : docs().Documents)
        EXPECT_EQ(c->Editor->zoom(), 2);
    prompter.queueInput(QStringLiteral("90"));
    trigger("mnuSetCustomZoom");
    EXPECT_EQ(prompter.shown().last().input.firstLine,
              "Please enter Zoom Level in % - Current one is 102%");
    EXPECT_EQ(settings().getInt("MAIN", "Zoom Level", 0), -10);
    EXPECT_EQ(docs().Documents[0]->Editor->zoom(), -10);
    trigger("pmnuResetZoom");
    EXPECT_EQ(settings().getInt("MAIN", "Zoom Level", 5), 0);
    EXPECT_EQ(active()->Editor->zoom(), 0);
    // A newly activated document takes the stored level.
    docs().ActivateDocument(0, true);
    EXPECT_EQ(active()->Editor->zoom(), 0);
}

TEST_F(MainWindowTest, AFailSafeCopyHoldsWhatASaveWouldWrite) {
    // A Windows-1252 document that gains a character the encoding lacks is
    // saved as UTF-8; its fail-safe copy must not lose that character either.
    start({file("legacy.txt", "caf\xe9\n")});
    type(QStringLiteral("\u2192 "));
    window->DoFailSafe();
    const QByteArray copy = app.read("FailSafe/File0.txt");
    EXPECT_EQ(copy, QStringLiteral("\u2192 caf\u00e9\n").toUtf8());
    trigger("mnuSave");
    EXPECT_EQ(app.read("work/legacy.txt"), copy);
}

TEST_F(MainWindowTest, FailSafeCopiesAfterClosingTheFirstOfThreeTabs) {
    start();
    const QStringList texts = {"first text", "second text", "third text"};
    for (const QString& text : texts) {
        docs().NewDocument(0, true, QString(), true);
        type(text);
    }
    window->DoFailSafe();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(app.read(QStringLiteral("FailSafe/File%1.txt").arg(i)), texts[i].toUtf8());
    docs().ActivateDocument(0, true);
    docs().CloseSourceFile();
    window->DoFailSafe();
    EXPECT_EQ(app.read("FailSafe/File0.txt"), "second text");
    EXPECT_EQ(app.read("FailSafe/File1.txt"), "third text");
    EXPECT_EQ(app.read("FailSafe/File2.txt"), "third text");
    // A change is written at the next run.
    type("!");
    window->DoFailSafe();
    EXPECT_TRUE(app.read("FailSafe/File0.txt").contains('!'));
}

TEST_F(MainWindowTest, FilesByTypeListsOpenDocuments) {
    const QString a = file("a.cpp");
    const QString p = file("x.pas");
    start({a, p, file("page.html", "<p>x</p>\n")});
    SessionManager* manager = window->sessionManager();
    ASSERT_NE(manager->FindEntry(a), nullptr);
    ASSERT_NE(manager->FindEntry(p), nullptr);
    EXPECT_EQ(manager->FindEntry(a)->parent()->parent()->text(0), "C++");
    EXPECT_EQ(manager->FindEntry(p)->parent()->parent()->text(0), "Pascal");
    EXPECT_EQ(manager->FindEntry(app.file("work/page.html")), nullptr);
    docs().ActivateDocument(0, true);
    trigger("mnuCloseFile");
    EXPECT_EQ(manager->FindEntry(a), nullptr);
}

} // namespace

#include "test_main_window.moc"

TEST_F(MainWindowTest, TheStatusBarFollowsWhatCommandsDoToTheTextAndTheCaret) {
    const QString a = file("a.cpp", "int one;\nint two;\nint three;\n");
    start({a});
    DocumentStatusBar& bar = window->statusPanels();
    const auto settled = [&] {
        QApplication::processEvents();
        return bar.panelText(2) + " | " + bar.panelText(5);
    };
    struct {
        const char* name;
        std::function<void()> act;
        QString shown;
    } cases[] = {
        {"duplicate_line",
         [&] {
             active()->Editor->setCursorPosition(1, 0);
             trigger("tlbBtnLineDuplicate");
         },
         "LINE: 2, COL:0 | <b>FILE NOT SAVED</b>"},
        {"save", [&] { trigger("mnuSave"); }, "LINE: 2, COL:0 | FILE: SAVED"},
        {"caret_moved_by_a_command", [&] { trigger("mnuEndOfDocument"); },
         "LINE: 4, COL:0 | FILE: SAVED"},
        // The caret goes where the undone copy began.
        {"undo", [&] { trigger("mnuUndo"); }, "LINE: 3, COL:0 | <b>FILE NOT SAVED</b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(settled(), c.shown);
    }
}
