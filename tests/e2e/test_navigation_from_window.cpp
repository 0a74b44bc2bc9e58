// Navigation, bookmarks, autoscroll and the view toggles from the window's
// menus, pop-ups, toolbars and keys, on the active document.

#include "MainWindowFixture.h"

#include "tools/ui/AutoScroll.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

using Sci = QsciScintillaBase;

QString numberedLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n') + u'\n';
}

struct NavigationWindowTest : MainWindowTest {
    // Two documents, the second active.
    void startWithTwo() {
        // Both files hold the same text, so any edit or selection that lands in the wrong document
        // shows up when each document's text is compared with numberedLines(14).
        start(
            {file("a.cpp", numberedLines(14).toUtf8()), file("b.cpp", numberedLines(14).toUtf8())});
        ASSERT_EQ(docs().activeIndex(), 1);
    }
    OrbEditor& editor() const { return *active()->Editor; }
    // Column defaults to 1, which puts the caret inside the line rather than at its start.
    // Line-selecting commands must then reach column 0 themselves.
    void caretTo(int line, int column = 1) const {
        editor().SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(
                                                     editor().positionFromLineIndex(line, column)));
    }
    // Only the line is kept; the column from getCursorPosition is dropped.
    int caretLine() const {
        int line = 0, index = 0;
        editor().getCursorPosition(&line, &index);
        return line;
    }
    // Looks the toolbar up by object name and returns null when no toolbar has that name.
    QToolBar* toolbar(const char* name) const {
        return window->findChild<QToolBar*>(QString::fromLatin1(name));
    }
    // The menu of the window whose items include the given one.
    QMenu* menuHolding(const char* item) const {
        for (QMenu* menu : window->findChildren<QMenu*>())
            if (menu->actions().contains(window->action(QString::fromLatin1(item))))
                return menu;
        return nullptr;
    }
};

// The window must be active before QTest key clicks reach its widgets. The wait makes a focus
// failure stop here, not show up later as a wrong caret line.
TEST_F(NavigationWindowTest, KeysReachTheActiveDocument) {
    startWithTwo();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto press = [this](QKeyCombination key) {
        // Focus returns to the editor before each key so that no other widget in the window takes
        // it.
        active()->FocusEditor();
        QTest::keyClick(active()->Editor, key.key(), key.keyboardModifiers());
    };
    caretTo(5);
    press(Qt::SHIFT | Qt::Key_F2);
    EXPECT_EQ(caretLine(), 13);
    EXPECT_EQ(editor().selectedText(), "line 13");
    press(Qt::SHIFT | Qt::Key_F1);
    EXPECT_EQ(caretLine(), 0);
    EXPECT_EQ(editor().selectedText(), "line 0");

    for (int line : {9, 2, 10}) {
        caretTo(line);
        press(Qt::CTRL | Qt::Key_F2);
    }
    // The lines are kept as strings in text order, not numeric order: toggling 9, 2, 10 gives
    // "10", "2", "9".
    EXPECT_EQ(active()->BookmarkLines, QStringList({"10", "2", "9"}));
    EXPECT_TRUE(docs().Documents[0]->BookmarkLines.isEmpty());
    for (int expected : {2, 9, 10}) {
        press(QKeyCombination(Qt::Key_F2));
        EXPECT_EQ(caretLine(), expected);
    }
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_F2);
    EXPECT_EQ(caretLine(), 9);
    EXPECT_EQ(editor().selectedText(), "line 9");
    // Nothing typed into either document.
    for (const Container* c : docs().Documents)
        EXPECT_EQ(c->documentText(), numberedLines(14));
}

TEST_F(NavigationWindowTest, EveryItemStandsWhereItBelongsWithItsCaption) {
    start();
    // Toolbar entries set place and are checked by tooltip. Menu entries leave place null, are
    // checked by text, and name the menu title in under. An empty title marks the editor pop-up.
    const struct {
        const char* item;
        const char* caption; // the hint of a toolbar button
        const char* place;   // a toolbar, or the menu holding the item
        const char* under;   // for a menu: its title
    } items[] = {
        {"tlbBtnGoToStartOfDoc", "Start of Document", "tlbNavigationBar", nullptr},
        {"tlbBtnGoToEndOfDoc", "End of Document", "tlbNavigationBar", nullptr},
        {"tlbBtnToggleBookmark", "Bookmark", "tlbNavigationBar", nullptr},
        {"tlbBtnBookmarkGoNext", "Jump To Next Bookmark", "tlbNavigationBar", nullptr},
        {"tlbBtnBookmarkGoPrev", "Jump To Previous Bookmark", "tlbNavigationBar", nullptr},
        {"tlbBtnWordWrap", "Word Wrap", "tlbNavigationBar", nullptr},
        {"tlbBtnDown", "Highlight Next Line", "tlbSelectionBar", nullptr},
        {"tlbBtnUp", "Highlight Previous Line", "tlbSelectionBar", nullptr},
        {"tlbBtnStartOfLine", "Start of Line", "tlbSelectionBar", nullptr},
        {"tlbBtnEndofLine", "End of Line", "tlbSelectionBar", nullptr},
        {"tlbBtnLineStartExtend", "Complete Line Selection Start", "tlbSelectionBar", nullptr},
        {"tlbBtnLineEndExtend", "Complete Line Selection End", "tlbSelectionBar", nullptr},
        {"tlbBtnScrollUp", "Start Autoscroll (Up)", "tlbScroller", nullptr},
        {"tlbBtnScrollDown", "Start Autoscroll (Down)", "tlbScroller", nullptr},
        {"tlbBtnStopAutoScroll", "Stop Autoscroll", "tlbScroller", nullptr},
        {"mnuStartOfDocument", "Start of Document", nullptr, "Go To"},
        {"mnuEndOfDocument", "End Of Document", nullptr, "Go To"},
        {"mnuBookmarkLine", "Toggle Bookmark (Selection)", nullptr, "&View"},
        {"mnuGoToNextBookmark", "Go To Next Bookmarked Point", nullptr, "&View"},
        {"mnuGoToPreviousBookmarkPoint", "Go To Previous Bookmarked Point", nullptr, "&View"},
        {"mnuClearBookmark", "Clear All Bookmarks", nullptr, "&View"},
        {"mnuSelectCurrentLine", "Select Line At Caret", nullptr, "&Edit"},
        {"mnuTabsIntoSpaces", "Tabs Into Spaces", nullptr, "&Document"},
        {"mnuShowDocumentSpaces", "Show Document Spaces", nullptr, "&Document"},
        {"pmnuStartOfDocument", "Top of File", nullptr, "Go To"},
        {"pmnuEndOfDocument", "End of File", nullptr, "Go To"},
        {"pmnuSelectLine", "Select Line", nullptr, "Selection Options"},
        {"mnuCompleteSelection", "Complete Selection", nullptr, "Selection Options"},
        {"mnuFromHereTillTop", "Select Until Document Start", nullptr, "Selection Options"},
        {"mnuSelectFronHereTillBottom", "Select Until  Document End", nullptr, "Selection Options"},
        {"pmnuBookmarkLine", "Bookmark / Clear Bookmarks", nullptr, ""},
        {"pmnuFoldUnFold", "Fold / Unfold All", nullptr, ""},
    };
    for (const auto& i : items) {
        QAction* act = window->action(QString::fromLatin1(i.item));
        ASSERT_NE(act, nullptr) << i.item;
        // Toolbar buttons show their caption as a hint, so the tooltip is compared; menu items are
        // compared by their text.
        EXPECT_EQ(i.place ? act->toolTip() : act->text(), i.caption) << i.item;
        if (i.place) {
            ASSERT_NE(toolbar(i.place), nullptr) << i.place;
            EXPECT_TRUE(toolbar(i.place)->actions().contains(act)) << i.item;
        } else {
            QMenu* menu = menuHolding(i.item);
            ASSERT_NE(menu, nullptr) << i.item;
            EXPECT_EQ(menu->title(), i.under) << i.item;
        }
    }
    // The pop-up's own items sit in the editor's pop-up, beside its Cut.
    for (const char* item : {"pmnuBookmarkLine", "pmnuFoldUnFold"})
        EXPECT_EQ(menuHolding(item), menuHolding("pmnuCut")) << item;
    // These shortcuts belong to the menu items, which is how Shift+F1 and Shift+F2 act in the key
    // test.
    EXPECT_EQ(window->action("mnuStartOfDocument")->shortcut(),
              QKeySequence(Qt::SHIFT | Qt::Key_F1));
    EXPECT_EQ(window->action("mnuEndOfDocument")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));

    EXPECT_EQ(toolbar("tlbNavigationBar")->windowTitle(), "Navigate");
    EXPECT_EQ(toolbar("tlbSelectionBar")->windowTitle(), "Selection");
    EXPECT_EQ(toolbar("tlbScroller")->windowTitle(), "Autoscroll");
    auto* speed = window->findChild<QLineEdit*>("txtScrollSpeed");
    ASSERT_NE(speed, nullptr);
    // The speed box must sit on the Autoscroll toolbar and carry an accessible name, since it has
    // no caption of its own.
    EXPECT_EQ(speed->parentWidget(), toolbar("tlbScroller"));
    EXPECT_FALSE(speed->accessibleName().isEmpty());
    EXPECT_EQ(speed->toolTip(), "Type a number indicating the autoscroll speed. Fastest = 1");
}

TEST_F(NavigationWindowTest, TheCommandsWaitForADocument) {
    start();
    const char* names[] = {"mnuStartOfDocument", "tlbBtnGoToEndOfDoc", "pmnuSelectLine",
                           "tlbBtnDown",         "mnuBookmarkLine",    "tlbBtnBookmarkGoNext",
                           "mnuClearBookmark",   "tlbBtnScrollUp",     "tlbBtnStopAutoScroll",
                           "tlbBtnWordWrap",     "mnuTabsIntoSpaces",  "pmnuFoldUnFold"};
    auto* speed = window->findChild<QLineEdit*>("txtScrollSpeed");
    // With no document open, every command in the list and the speed box must be disabled.
    for (const char* name : names)
        EXPECT_FALSE(window->action(name)->isEnabled()) << name;
    EXPECT_FALSE(speed->isEnabled());
    // Opening one document must enable all of them again.
    docs().NewDocument(0, true, QString(), true);
    for (const char* name : names)
        EXPECT_TRUE(window->action(name)->isEnabled()) << name;
    EXPECT_TRUE(speed->isEnabled());
}

TEST_F(NavigationWindowTest, ItemsActOnTheActiveDocumentOnly) {
    startWithTwo();
    caretTo(4);
    trigger("tlbBtnDown");
    EXPECT_EQ(editor().selectedText(), "line 5");
    trigger("tlbBtnUp");
    trigger("tlbBtnUp");
    EXPECT_EQ(editor().selectedText(), "line 3");
    trigger("tlbBtnGoToEndOfDoc");
    EXPECT_EQ(caretLine(), 13);
    trigger("pmnuStartOfDocument");
    EXPECT_EQ(caretLine(), 0);

    // Bookmarks from the toolbar, the pop-up and the menu.
    editor().SendScintilla(Sci::SCI_SETSEL,
                           static_cast<unsigned long>(editor().positionFromLineIndex(6, 2)),
                           long(editor().positionFromLineIndex(4, 1)));
    trigger("tlbBtnToggleBookmark");
    EXPECT_EQ(active()->BookmarkLines, QStringList({"4", "5", "6"}));
    caretTo(5);
    trigger("pmnuBookmarkLine");
    EXPECT_EQ(active()->BookmarkLines, QStringList({"4", "6"}));
    trigger("tlbBtnBookmarkGoNext");
    EXPECT_EQ(caretLine(), 6);
    trigger("tlbBtnBookmarkGoPrev");
    EXPECT_EQ(caretLine(), 4);
    trigger("mnuClearBookmark");
    EXPECT_TRUE(active()->BookmarkLines.isEmpty());

    caretTo(7, 3);
    trigger("mnuSelectFronHereTillBottom");
    // The selection runs from (7,3) to the end of the text. Because positions equal string indexes
    // here, it equals the tail of numberedLines(14) from that position.
    EXPECT_EQ(editor().selectedText(), numberedLines(14).mid(editor().positionFromLineIndex(7, 3)));

    // None of these commands may change any document's text.
    for (const Container* c : docs().Documents)
        EXPECT_EQ(c->documentText(), numberedLines(14));
    // The inactive first document keeps no selection and its caret stays at position 0.
    Container* first = docs().Documents[0];
    EXPECT_FALSE(first->Editor->hasSelectedText());
    EXPECT_EQ(first->Editor->SendScintilla(Sci::SCI_GETCURRENTPOS), 0);
}

TEST_F(NavigationWindowTest, ToggleMarksShowTheStateTheyGave) {
    startWithTwo();
    const struct {
        const char* name;
        // Each entry reads the editor setting that its toggle controls.
        std::function<bool(const OrbEditor&)> state;
    } toggles[] = {
        {"tlbBtnWordWrap",
         [](const OrbEditor& e) { return e.wrapMode() != QsciScintilla::WrapNone; }},
        {"mnuTabsIntoSpaces", [](const OrbEditor& e) { return !e.indentationsUseTabs(); }},
        {"mnuShowDocumentSpaces",
         [](const OrbEditor& e) { return e.whitespaceVisibility() != QsciScintilla::WsInvisible; }},
    };
    for (const auto& t : toggles) {
        QAction* act = window->action(t.name);
        EXPECT_TRUE(act->isCheckable()) << t.name;
        // The test records the starting state instead of assuming it, so it holds whatever
        // defaults the editor starts with.
        const bool before = t.state(editor());
        const bool otherBefore = t.state(*docs().Documents[0]->Editor);
        // Two triggers flip the state and then restore it. Each time the check mark must match the
        // new state.
        for (bool expected : {!before, before}) {
            trigger(t.name);
            EXPECT_EQ(t.state(editor()), expected) << t.name;
            EXPECT_EQ(act->isChecked(), expected) << t.name;
        }
        // The inactive document's setting must not move.
        EXPECT_EQ(t.state(*docs().Documents[0]->Editor), otherBefore) << t.name;
    }
}

TEST_F(NavigationWindowTest, AutoscrollFromTheToolbar) {
    start({file("a.cpp"), file("long.cpp", numberedLines(300).toUtf8())});
    AutoScroll& scroll = window->autoScroll();
    auto* speed = window->findChild<QLineEdit*>("txtScrollSpeed");

    // The box starts empty: starting reports the text and nothing runs.
    trigger("tlbBtnScrollDown");
    ASSERT_EQ(prompter.messageTexts(), QStringList{"'' is not a valid integer value"});
    EXPECT_FALSE(scroll.tmrScrollDown()->isActive());

    // Typing 1 sets the down timer's interval to 1 ms straight away, before any start.
    QTest::keyClicks(speed, "1");
    EXPECT_EQ(scroll.tmrScrollDown()->interval(), 1);
    // The active document is edited before scrolling starts, so the fail-safe copy below can be
    // checked for that edit.
    type(QStringLiteral("edited "));
    trigger("tlbBtnScrollUp");
    // Starting one direction leaves the other direction's timer off.
    EXPECT_TRUE(scroll.tmrScrollUp()->isActive());
    EXPECT_FALSE(scroll.tmrScrollDown()->isActive());
    // The fail-safe copied the edit before scrolling began.
    EXPECT_TRUE(app.read("FailSafe/File1.txt").startsWith("edited "));
    // Starting down stops up, so the two timers never run together.
    trigger("tlbBtnScrollDown");
    EXPECT_FALSE(scroll.tmrScrollUp()->isActive());
    EXPECT_TRUE(scroll.tmrScrollDown()->isActive());
    // With 300 lines, the first visible line rises above 0 once scrolling runs.
    EXPECT_TRUE(QTest::qWaitFor([this] { return editor().firstVisibleLine() > 0; }));
    trigger("tlbBtnStopAutoScroll");
    EXPECT_FALSE(scroll.tmrScrollUp()->isActive());
    EXPECT_FALSE(scroll.tmrScrollDown()->isActive());
    // Only the single message from the empty box was shown; the valid speed produced no more.
    EXPECT_EQ(prompter.messageTexts().size(), 1);
}

TEST_F(NavigationWindowTest, NoTwoCommandsShareAKey) {
    start();
    QHash<QKeySequence, QString> owners;
    // Each key sequence is mapped to the first action that claims it, so a repeat reports both
    // object names.
    for (QAction* act : window->actions()) {
        for (const QKeySequence& key : act->shortcuts()) {
            EXPECT_FALSE(owners.contains(key))
                << key.toString().toStdString() << ": " << owners.value(key).toStdString()
                << " and " << act->objectName().toStdString();
            owners.insert(key, act->objectName());
        }
    }
    // These actions must each have a shortcut, which puts their keys under the uniqueness check
    // above.
    for (const char* name :
         {"mnuBookmarkLine", "mnuGoToNextBookmark", "mnuGoToPreviousBookmarkPoint",
          "mnuStartOfDocument", "mnuEndOfDocument"})
        EXPECT_FALSE(window->action(name)->shortcut().isEmpty()) << name;
}

} // namespace
