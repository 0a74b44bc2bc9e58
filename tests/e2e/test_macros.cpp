// Macros from the window: recording real input, playing it into another
// document, the Recorded Macros page with macros.lst, and the start-up macro.

#include "MainWindowFixture.h"

#include "support/HangGuards.h"

#include "tools/MacroFile.h"
#include "tools/ui/Macros.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

namespace {

const QString kPlayFailed =
    "An error has occured while trying to play the macro. Perhaps an invalid file?";
const QStringList kRecordAndPlay = {"tlbBtnRecordMacro", "tlbBtnRecordMacroX", "tlbBtnPlayMacro",
                                    "tlbBtnPlayMacroX"};
const QStringList kStops = {"tlbBtnStopRecordingMacro", "tlbBtnStopRecordingMacroX"};
constexpr int kMacrosPanel = 2;

struct MacrosTest : MainWindowTest {
    Macros& macros() const { return window->macros(); }
    QTreeWidget* tree() const { return macros().tree(); }

    // Starts with the macro page in view, so its buttons can be clicked.
    void startOnMacroPage(const QStringList& arguments = {}) {
        settings().setInt("MAIN", "Side Bar Index", kMacrosPanel);
        start(arguments);
        // Wide enough for every button of the bar, none behind its overflow arrow.
        window->findChild<QSplitter*>("spSideBar")->setSizes({700, 300});
    }
    QStringList macroNodes() const {
        QStringList nodes;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* macro = tree()->topLevelItem(i);
            QString node = macro->text(0);
            for (int c = 0; c < macro->childCount(); ++c)
                node += " > " + macro->child(c)->text(0);
            nodes << node;
        }
        return nodes;
    }
    void expectEnabled(const QStringList& names, bool enabled) const {
        for (const QString& name : names)
            EXPECT_EQ(window->action(name)->isEnabled(), enabled) << name.toStdString();
    }
    // Finds the tool button a bar made for the named action. A failed lookup is recorded as a test
    // failure but null is still returned, so callers check it before use.
    QToolButton* button(QToolBar* bar, const char* name) const {
        auto* widget = qobject_cast<QToolButton*>(
            bar->widgetForAction(window->action(QString::fromLatin1(name))));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void record(const QString& path) {
        prompter.queueSaveFile(path);
        trigger("tlbBtnRecordMacro");
        ASSERT_TRUE(macros().Macro.recording());
    }
    // Clicks the page's Stop button as a user would.
    void clickStop() const {
        QToolButton* stop = button(macros().toolBar(), "tlbBtnStopRecordingMacro");
        ASSERT_TRUE(stop && stop->isVisible());
        QTest::mouseClick(stop, Qt::LeftButton);
    }
    bool playbackEnds() const {
        return QTest::qWaitFor([this] { return !macros().Macro.playing(); }, 10000);
    }
    void playSelected(int node) const {
        tree()->setCurrentItem(tree()->topLevelItem(node));
        trigger("tlbBtnPlayMacro");
        EXPECT_TRUE(playbackEnds());
    }
    QPoint pointOf(QsciScintilla* editor, int line, int index) const {
        const long position = editor->positionFromLineIndex(line, index);
        return {
            int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position)) +
                1,
            int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position)) +
                3};
    }
};

TEST_F(MacrosTest, TypingAndAClickInOneDocumentPlayIntoTheActiveDocument) {
    const QString a = file("a.txt", "one\ntwo\nthree\n");
    const QString b = file("b.txt", "one\ntwo\nthree\n");
    app.write("m/keep", "");
    const QString macro = app.file("m/a.omcr");
    startOnMacroPage({a, b});
    docs().ActivateDocument(0, true);
    QsciScintilla* editorA = active()->Editor;
    expectEnabled(kRecordAndPlay + kStops, true);

    record(macro);
    expectEnabled(kRecordAndPlay, false);
    expectEnabled(kStops, true);
    QTest::mouseClick(editorA->viewport(), Qt::LeftButton, {}, pointOf(editorA, 1, 0));
    QTest::keyClicks(editorA, "X y");
    QTest::keyClick(editorA, Qt::Key_Return);
    QTest::keyClick(editorA, 'Z', Qt::ShiftModifier);
    clickStop();
    ASSERT_FALSE(macros().Macro.recording());
    expectEnabled(kRecordAndPlay + kStops, true);
    const QString typed = "one\nX y\nZtwo\nthree\n";
    ASSERT_EQ(editorA->text(), typed);
    EXPECT_EQ(macroNodes(), QStringList{"a.omcr > " + macro});

    // The file is ours and readable; the click on Stop is not in it.
    const QByteArray content = app.read("m/a.omcr");
    EXPECT_TRUE(content.startsWith("OrbIDE Macro 1\n"));
    EXPECT_FALSE(content.contains("tlbMacros"));
    EXPECT_FALSE(content.contains("ToolButton"));
    EXPECT_TRUE(content.contains("event=MousePress"));
    EXPECT_TRUE(content.contains("event=KeyPress"));

    docs().ActivateDocument(1, true);
    playSelected(0);
    EXPECT_EQ(active()->Editor->text(), typed);
    EXPECT_EQ(editorA->text(), typed) << "the document it was recorded in gets nothing more";
}

TEST_F(MacrosTest, AKeyThatRunsACommandPlaysAsThatCommand) {
    const QString a = file("a.txt", "");
    const QString b = file("b.txt", "xyz");
    app.write("m/keep", "");
    startOnMacroPage({a, b});
    docs().ActivateDocument(0, true);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QsciScintilla* editorA = active()->Editor;
    editorA->setFocus();

    record(app.file("m/mark.omcr"));
    QTest::keyClicks(editorA, "ab");
    // Ctrl+A the editor takes as a key of its own; Ctrl+F2 is the window's
    // command that bookmarks the line.
    QTest::keyClick(editorA, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editorA, Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClicks(editorA, "Q");
    clickStop();
    ASSERT_EQ(editorA->text(), "Q");
    ASSERT_EQ(active()->BookmarkLines, QStringList{"0"});
    EXPECT_TRUE(app.read("m/mark.omcr").contains("event=Shortcut"));

    docs().ActivateDocument(1, true);
    playSelected(0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return active()->BookmarkLines == QStringList{"0"}; }));
    EXPECT_EQ(active()->Editor->text(), "Q");
}

TEST_F(MacrosTest, AClickOnAWidgetPlaysAtTheSamePlaceInIt) {
    const QString a = file("a.txt"), b = file("b.txt"), c = file("c.txt");
    app.write("m/keep", "");
    startOnMacroPage({a, b, c});
    QTabBar* tabs = window->tabBar();
    docs().ActivateDocument(0, true);

    record(app.file("m/tab.omcr"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(tabs->currentIndex(), 2);
    clickStop();

    docs().ActivateDocument(0, true);
    playSelected(0);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(active()->ShortName, "c.txt");
}

TEST_F(MacrosTest, InputToAWidgetThatIsGoneIsSkippedAndTheRestPlays) {
    const QString a = file("a.txt", "");
    const QString macro = app.write(
        "m/gone.omcr",
        "OrbIDE Macro 1\n"
        "wait=0 event=MousePress target=QDialog#0#frmGone/QPushButton#0#cmdOk modifiers=0 x=3 y=3 "
        "buttons=1 button=1\n"
        "wait=0 event=KeyPress target=TfrmMainWindow#0#frmMainWindow/QWidget#9#nowhere modifiers=0 "
        "key=81 text=q repeat=0\n"
        "wait=0 event=KeyPress target=X#0#x editor= modifiers=0 key=75 text=k repeat=0\n");
    start({a});
    prompter.queueOpenFiles({macro});
    trigger("tlbBtnPlayMacroX");
    EXPECT_TRUE(playbackEnds());
    EXPECT_EQ(active()->Editor->text(), "k");
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
}

namespace {
// A macro typing `count` times the letter k into the document's editor, each
// key `wait` milliseconds after the one before.
QByteArray typingMacro(int count, int wait) {
    QByteArray macro = "OrbIDE Macro 1\n";
    for (int i = 0; i < count; ++i)
        macro += "wait=" + QByteArray::number(wait) +
                 " event=KeyPress target=X#0#x editor= modifiers=0 key=75 text=k repeat=0\n";
    return macro;
}
} // namespace

// The pauses a user made while recording are not played back: a macro that
// waited minutes between its keys plays at once.
TEST_F(MacrosTest, IdleTimeIsNotPlayedBack) {
    const QString a = file("a.txt", "");
    const QString macro = app.write("m/slow.omcr", typingMacro(3, 60000));
    start({a});
    prompter.queueOpenFiles({macro});
    trigger("tlbBtnPlayMacroX");
    EXPECT_TRUE(playbackEnds());
    EXPECT_EQ(active()->Editor->text(), "kkk");
}

// Stop, and Escape, end a playback: nothing more is typed.
TEST_F(MacrosTest, StopAndEscapeEndAPlayback) {
    const QString a = file("a.txt", "");
    const QString macro = app.write("m/long.omcr", typingMacro(100, 100));
    start({a});
    QsciScintilla* editor = active()->Editor;
    for (const char* how : {"Stop", "Escape"}) {
        SCOPED_TRACE(how);
        editor->setText("");
        prompter.queueOpenFiles({macro});
        trigger("tlbBtnPlayMacroX");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->text().isEmpty(); }, 10000));
        if (QLatin1String(how) == QLatin1String("Stop"))
            trigger("tlbBtnStopRecordingMacro");
        else
            QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_FALSE(macros().Macro.playing());
        const QString typed = editor->text();
        QTest::qWait(500);
        EXPECT_EQ(editor->text(), typed);
        EXPECT_LT(typed.size(), 50);
    }
}

// A playback types into the document it started in; once another document
// is active, or its own is closed, it stops instead of typing elsewhere.
TEST_F(MacrosTest, APlaybackStopsWhenItsDocumentIsLeftOrClosed) {
    const QString a = file("a.txt", "");
    const QString b = file("b.txt", "");
    const QString macro = app.write("m/long.omcr", typingMacro(100, 100));
    start({a, b});
    for (const char* how : {"another becomes active", "its document is closed"}) {
        SCOPED_TRACE(how);
        docs().ActivateDocument(docs().IndexOfDocument(a), true);
        Container* started = active();
        prompter.queueOpenFiles({macro});
        trigger("tlbBtnPlayMacroX");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !started->Editor->text().isEmpty(); }, 10000));
        const bool closing = QLatin1String(how) == QLatin1String("its document is closed");
        if (closing) {
            started->Editor->setModified(false);
            docs().ClearModifiedMark(docs().activeIndex());
            trigger("mnuCloseFile");
        } else {
            docs().ActivateDocument(docs().IndexOfDocument(b), true);
        }
        EXPECT_TRUE(playbackEnds());
        EXPECT_EQ(docs().Documents[docs().IndexOfDocument(b)]->Editor->text(), "");
        if (closing) {
            EXPECT_EQ(docs().count(), 1);
        } else {
            const QString typed = started->Editor->text();
            QTest::qWait(300);
            EXPECT_EQ(started->Editor->text(), typed);
            EXPECT_LT(typed.size(), 50);
            started->Editor->setText("");
            started->Editor->setModified(false);
        }
    }
}

TEST_F(MacrosTest, AFileThatIsNotAWholeMacroIsRefusedBeforeAnythingPlays) {
    const QString a = file("a.txt", "text\n");
    const QByteArray key = "wait=0 event=KeyPress target=X#0#x editor= modifiers=0 key=75 text=k "
                           "repeat=0\n";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another version", "OrbIDE Macro 7\n" + key},
        {"a damaged line after a good one", "OrbIDE Macro 1\n" + key + "wait=0 event=KeyPre"},
        {"empty", ""},
        {"binary", rawBytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR")},
    };
    start({a});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = app.write("m/bad.omcr", c.bytes);
        prompter.queueOpenFiles({path});
        trigger("tlbBtnPlayMacroX");
        EXPECT_FALSE(macros().Macro.playing());
        ASSERT_EQ(prompter.shown().size(), 2); // the open dialog, then the message
        const ScriptedPrompter::Shown& shown = prompter.shown().last();
        EXPECT_EQ(shown.text, kPlayFailed);
        EXPECT_EQ(shown.icon, PromptIcon::Error);
        EXPECT_EQ(shown.caption, "OrbIDE 2.0");
        QTest::qWait(50);
        EXPECT_EQ(active()->Editor->text(), "text\n");
        EXPECT_EQ(app.read("m/bad.omcr"), c.bytes);
        prompter.clear();
    }

    // The same from the tree, and for a macro whose file is gone.
    macros().AddMacro(app.file("m/bad.omcr"));
    macros().AddMacro(app.file("m/missing.omcr"));
    // A file that cannot be read says why.
    const QString expected[] = {kPlayFailed, kPlayFailed + "\n\n" + app.file("m/missing.omcr") +
                                                 ": No such file or directory"};
    for (int node : {0, 1}) {
        tree()->setCurrentItem(tree()->topLevelItem(node)->child(0));
        trigger("tlbBtnPlayMacro");
        EXPECT_EQ(prompter.messageTexts(), QStringList{expected[node]});
        prompter.clear();
    }
    EXPECT_EQ(active()->Editor->text(), "text\n");

    // Cancelling the open dialog plays nothing and says nothing.
    trigger("tlbBtnPlayMacroX");
    EXPECT_EQ(prompter.messageTexts(), QStringList());
    EXPECT_FALSE(macros().Macro.playing());
}

TEST_F(MacrosTest, StopWithoutARecordingDoesNothingEvenAfterTheStartupMacro) {
    const QByteArray startupBytes = "OrbIDE Macro 1\n";
    const QString startup = app.write("m/startup.omcr", startupBytes);
    settings().setString("MAIN", "Startup Macro", startup);
    start();
    EXPECT_TRUE(playbackEnds());
    for (const char* stop : {"tlbBtnStopRecordingMacro", "tlbBtnStopRecordingMacroX"})
        trigger(stop);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(app.read("m/startup.omcr"), startupBytes) << "the start-up macro was overwritten";
    expectEnabled(kRecordAndPlay, true);
}

TEST_F(MacrosTest, ARecordedMacroIsListedAndIsThereAgainAfterARestart) {
    app.write("m/keep", "");
    const QString macro = app.file("m/a.omcr");
    startOnMacroPage();

    // Cancelling the dialog records nothing.
    trigger("tlbBtnRecordMacroX");
    EXPECT_FALSE(macros().Macro.recording());
    ASSERT_EQ(prompter.shown().size(), 1);
    const FileDialogRequest asked = prompter.shown().first().request;
    EXPECT_EQ(prompter.shown().first().kind, ScriptedPrompter::Kind::SaveFile);
    EXPECT_EQ(asked.title, "Record New Macro");
    EXPECT_EQ(asked.filter, "OrbIDE Macros (*.omcrj)|*.OMCR");
    EXPECT_EQ(asked.defaultSuffix, "omcr");
    EXPECT_EQ(asked.folder, QDir::homePath());
    prompter.clear();

    prompter.queueSaveFile(macro);
    trigger("tlbBtnRecordMacroX");
    ASSERT_TRUE(macros().Macro.recording());
    QTest::mouseClick(
        button(window->findChild<QToolBar*>("tlbMacrosX"), "tlbBtnStopRecordingMacroX"),
        Qt::LeftButton);
    EXPECT_FALSE(macros().Macro.recording());
    EXPECT_EQ(macroNodes(), QStringList{"a.omcr > " + macro});
    EXPECT_EQ(app.read("m/a.omcr"), "OrbIDE Macro 1\n") << "no click on Stop in it";
    EXPECT_EQ(tree()->topLevelItem(0)->icon(0).cacheKey() != 0, true);

    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(app.read("Settings/macros.lst"), (macro + "\n").toUtf8());
    start();
    EXPECT_EQ(macroNodes(), QStringList{"a.omcr > " + macro});
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
}

TEST_F(MacrosTest, ClosingTheWindowWhileRecordingKeepsTheRecording) {
    const QString a = file("a.txt", "");
    app.write("m/keep", "");
    const QString macro = app.file("m/open.omcr");
    start({a});
    record(macro);
    QTest::keyClicks(active()->Editor, "w");
    active()->Editor->setModified(false);
    docs().ClearModifiedMark(0);
    ASSERT_TRUE(closeWindow());
    EXPECT_FALSE(macros().Macro.recording());
    const std::optional<QList<MacroEvent>> kept = MacroFile::read(macro);
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), 2);
    EXPECT_EQ(kept->first().text, "w");
    EXPECT_EQ(app.read("Settings/macros.lst"), (macro + "\n").toUtf8());
}

TEST_F(MacrosTest, RemovingAMacroDropsItsLineButLeavesItsFile) {
    const QString a = app.write("m/a.omcr", "OrbIDE Macro 1\n");
    const QString b = app.write("m/b.omcr", "OrbIDE Macro 1\n");
    const QString c = app.write("m/c.omcr", "OrbIDE Macro 1\n");
    // Written on Windows: CR LF ends and a blank line read the same.
    app.write("Settings/macros.lst", (a + "\r\n" + b + "\r\n\r\n" + c + "\r\n").toUtf8());
    start();
    ASSERT_EQ(macroNodes(), QStringList({"a.omcr > " + a, "b.omcr > " + b, "c.omcr > " + c}));

    tree()->clearSelection();
    tree()->setCurrentItem(nullptr);
    trigger("tlbBtnRemoveMacro");
    EXPECT_EQ(tree()->topLevelItemCount(), 3) << "nothing selected, nothing removed";

    tree()->setCurrentItem(tree()->topLevelItem(1)->child(0)); // the path of b
    trigger("tlbBtnRemoveMacro");
    tree()->setCurrentItem(tree()->topLevelItem(0)); // a itself
    trigger("tlbBtnRemoveMacro");
    EXPECT_EQ(macroNodes(), QStringList{"c.omcr > " + c});

    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(app.read("Settings/macros.lst"), (c + "\n").toUtf8());
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
}

TEST_F(MacrosTest, AddedMacrosComeInTheDialogsOrderDuplicatesIncluded) {
    const QString a = app.write("m/a.omcr", "OrbIDE Macro 1\n");
    const QString b = app.write("m/b.omcr", "OrbIDE Macro 1\n");
    start();
    prompter.queueOpenFiles({b, a, b});
    trigger("tlbBtnAddMacro");
    EXPECT_EQ(macroNodes(), QStringList({"b.omcr > " + b, "a.omcr > " + a, "b.omcr > " + b}));
    const FileDialogRequest asked = prompter.shown().first().request;
    EXPECT_EQ(asked.filter, "OrbIDE Macros (*.omcr)|*.omcr");
    EXPECT_TRUE(asked.multiple);
    EXPECT_EQ(asked.folder, QDir::homePath());

    trigger("tlbBtnAddMacro"); // cancelled
    EXPECT_EQ(tree()->topLevelItemCount(), 3);
}

TEST_F(MacrosTest, AMissingListGivesAnEmptyTreeWithoutMessage) {
    ASSERT_FALSE(QFile::exists(app.file("Settings/macros.lst")));
    start();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MacrosTest, AListThatCannotBeReadOrWrittenIsReported) {
    // A folder where the list should be: neither read nor replaced.
    ASSERT_TRUE(QDir().mkpath(app.file("Settings/macros.lst")));
    start();
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{"An error has occured in TfrmMainWindow::LoadMacroList() -- TryCatch 1. "
                          "Failed to read from the macros list."});
    EXPECT_EQ(prompter.shown().last().icon, PromptIcon::Error);
    prompter.clear();
    macros().AddMacro(app.write("m/a.omcr", "OrbIDE Macro 1\n"));
    closeWindow();
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{"An error has occured in TfrmMainWindow::SaveMacroList() -- TryCatch 1. "
                          "Failed to save the macros list."});
    EXPECT_EQ(prompter.shown().last().icon, PromptIcon::Error);
}

TEST_F(MacrosTest, TheStartupMacroRunsUnlessTheSettingIsEmptyOrNone) {
    const QString a = file("a.txt", "");
    const QString typeK = app.write(
        "m/k.omcr", "OrbIDE Macro 1\nwait=0 event=KeyPress target=X#0#x editor= modifiers=0 "
                    "key=75 text=k repeat=0\n");
    const QString bad = app.write("m/bad.omcr", "OrbIDE Macro 0\n");
    const struct {
        QString setting;
        QString text;
        QStringList messages;
    } cases[] = {
        {"  " + typeK + "  ", "k", {}}, {"NONE", "", {}}, {"  NONE ", "", {}}, {"   ", "", {}},
        {bad, "", {kPlayFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        settings().setString("MAIN", "Startup Macro", c.setting);
        start({a});
        EXPECT_TRUE(playbackEnds());
        EXPECT_EQ(active()->Editor->text(), c.text);
        EXPECT_EQ(prompter.messageTexts(), c.messages);
        active()->Editor->setText("");
        active()->Editor->setModified(false);
        window.reset();
        prompter.clear();
    }
}

// A macro that is no regular file of a sensible size is refused before a
// byte of it is read, with the reason, and the window comes up: a named pipe
// used to keep it from ever appearing, a link to /dev/zero to fill the
// memory, a huge macro to be read and parsed whole.
TEST_F(MacrosTest, AMacroThatIsNoRegularFileOrTooLargeIsRefusedWithItsReason) {
    const Deadline deadline(120, "macros that are special files");
    const MemoryCeiling ceiling;
    const QString a = file("a.txt", "text\n");
    const QString fifo = app.file("m/pipe.omcr");
    const QString zero = app.file("m/zero.omcr");
    QDir().mkpath(app.file("m"));
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    // A valid macro, one line more than the largest one read.
    const QByteArray line = "wait=0 event=KeyPress target=X#0#x editor= modifiers=0 key=75 text=k "
                            "repeat=0\n";
    QByteArray huge = "OrbIDE Macro 1\n";
    huge += line.repeated(MacroFile::kLargestMacro / line.size() + 1);
    const QString large = app.write("m/large.omcr", huge);

    const struct {
        const char* name;
        QString path;
        QString reason;
    } kinds[] = {
        {"named pipe", fifo, "Is a named pipe, not a regular file"},
        {"link to /dev/zero", zero, "Is a device, not a regular file"},
        {"larger than a macro can be", large, "File too large"},
    };
    const struct {
        const char* name;
        std::function<void(const QString&)> play;
    } routes[] = {
        {"start-up macro",
         [&](const QString& path) {
             settings().setString("MAIN", "Startup Macro", path);
             start({a});
         }},
        {"Play Macro of the status bar",
         [&](const QString& path) {
             settings().setString("MAIN", "Startup Macro", "NONE");
             start({a});
             prompter.queueOpenFiles({path});
             trigger("tlbBtnPlayMacroX");
         }},
    };
    for (const auto& route : routes) {
        for (const auto& kind : kinds) {
            SCOPED_TRACE(std::string(route.name) + ", " + kind.name);
            route.play(kind.path);
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(macros().Macro.playing());
            EXPECT_EQ(prompter.messageTexts(),
                      QStringList{kPlayFailed + "\n\n" + kind.path + ": " + kind.reason});
            EXPECT_EQ(active()->Editor->text(), "text\n");
            window.reset();
            prompter.clear();
        }
    }
}

TEST_F(MacrosTest, TheMacroBarFollowsItsViewToggle) {
    const QString a = file("a.txt");
    startOnMacroPage({a});
    QToolBar* bar = macros().toolBar();
    EXPECT_TRUE(bar->isVisible());
    trigger("mnuMacroBar");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(settings().getBool("MAIN", "Macros Toolbar", true));
    trigger("mnuMacroBar");
    EXPECT_TRUE(bar->isVisible());
}

} // namespace
