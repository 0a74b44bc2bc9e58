/*
 * CommandTable turns each command, and each item it is shown as, into its own QAction. Triggering
 * any of them runs the command's function. updateStates reads the documentsOpen and busy callbacks
 * together with each command's and item's rules and enables or disables every action and placed
 * control. place builds menus and toolbars from a layout string and returns the sub-menus it made.
 */
#include "widgets/CommandTable.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QWidget>

namespace {

// Separators appear as "|", which is the same mark the layout strings use for them.
QStringList texts(const QList<QAction*>& actions) {
    QStringList result;
    for (const QAction* act : actions)
        result << (act->isSeparator() ? QStringLiteral("|") : act->text());
    return result;
}

// updateStates reads open and modified through the callbacks, so tests change these fields and
// then call updateStates. saves counts how often Save ran.
struct Fixture {
    QWidget window;
    CommandTable commands{&window};
    int saves = 0;
    bool modified = false;
    bool open = false;

    Fixture() {
        commands.documentsOpen = [this] { return open; };
        // New and File Options work without a document, and File Options and Save also need
        // modified. Save appears as a toolbar item with an empty caption and as a popup item "Save
        // ". Close has no shortcut.
        commands.add({
            Command("mnuNew", "New File", QKeySequence(Qt::CTRL | Qt::Key_N), [] {})
                .withoutDocument(),
            Command("mnuSave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ++saves; })
                .when([this] { return modified; })
                .shownAs({{"tlbBtnSave", ""}, {"pmnuSaveTab", "Save "}}),
            Command("mnuClose", "Close", {}, [] {}),
            Command("pmnuFileOptions", "File Options").withoutDocument().when([this] {
                return modified;
            }),
        });
    }
};

} // namespace

// Each item is a separate action. An empty item caption takes the command's text. Triggering two
// items runs Save twice.
TEST(CommandTable, ItemsRunTheirCommandOnceAndFollowItsState) {
    Fixture f;
    QAction* command = f.commands.action("mnuSave");
    QAction* popupItem = f.commands.action("pmnuSaveTab");
    ASSERT_TRUE(command && popupItem && f.commands.action("tlbBtnSave"));
    EXPECT_NE(command, popupItem);
    EXPECT_EQ(popupItem->text(), QStringLiteral("Save "));
    EXPECT_EQ(f.commands.action("tlbBtnSave")->text(), QStringLiteral("Save"));
    EXPECT_EQ(f.commands.action("nothing"), nullptr);

    popupItem->trigger();
    f.commands.action("tlbBtnSave")->trigger();
    EXPECT_EQ(f.saves, 2);

    // No document: the document commands and their items are disabled, the
    // others are not; a document that is not modified keeps Save disabled.
    f.commands.updateStates();
    EXPECT_FALSE(command->isEnabled());
    EXPECT_FALSE(popupItem->isEnabled());
    EXPECT_FALSE(f.commands.action("mnuClose")->isEnabled());
    EXPECT_TRUE(f.commands.action("mnuNew")->isEnabled());
    // Open but not modified: Close becomes enabled and Save's popup item stays disabled.
    f.open = true;
    f.commands.updateStates();
    EXPECT_TRUE(f.commands.action("mnuClose")->isEnabled());
    EXPECT_FALSE(popupItem->isEnabled());
    f.modified = true;
    f.commands.updateStates();
    EXPECT_TRUE(command->isEnabled());
    EXPECT_TRUE(popupItem->isEnabled());
    EXPECT_TRUE(f.commands.action("tlbBtnSave")->isEnabled());
}

// An item is enabled only when both its command and its own rule allow it. The item's rule never
// affects the command itself.
TEST(CommandTable, AnItemsOwnRuleNarrowsItsCommandsState) {
    QWidget window;
    CommandTable commands(&window);
    bool open = false;
    bool onFile = false;
    commands.documentsOpen = [&] { return open; };
    commands.add(Command("mnuSave", "Save", {}, [] {
                 }).shownAs({{"pmnuSessionSave", "", [&] { return onFile; }}}));
    QAction* item = commands.action("pmnuSessionSave");
    const auto states = [&] {
        commands.updateStates();
        return std::pair(commands.action("mnuSave")->isEnabled(), item->isEnabled());
    };
    EXPECT_EQ(states(), std::pair(false, false));
    onFile = true;
    EXPECT_EQ(states(), std::pair(false, false));
    open = true;
    EXPECT_EQ(states(), std::pair(true, true));
    onFile = false;
    EXPECT_EQ(states(), std::pair(true, false));
}

// While busy, everything except commands marked usableWhileBusy is disabled, including New, which
// needs no document.
TEST(CommandTable, WhileBusyOnlyTheCommandsMarkedForItStayUsable) {
    Fixture f;
    bool busy = false;
    f.commands.busy = [&] { return busy; };
    f.commands.add(Command("mnuZoomIn", "Zoom In").usableWhileBusy());
    f.open = f.modified = true;
    busy = true;
    f.commands.updateStates();
    EXPECT_FALSE(f.commands.action("mnuSave")->isEnabled());
    EXPECT_FALSE(f.commands.action("pmnuSaveTab")->isEnabled());
    EXPECT_FALSE(f.commands.action("mnuNew")->isEnabled());
    EXPECT_TRUE(f.commands.action("mnuZoomIn")->isEnabled());
    busy = false;
    f.commands.updateStates();
    EXPECT_TRUE(f.commands.action("mnuSave")->isEnabled());
    EXPECT_TRUE(f.commands.action("mnuNew")->isEnabled());
}

// The item and its command share one checked state. Four triggers make four toggles, and two item
// triggers in a row bring it back to unchecked.
TEST(CommandTable, CheckableItemsKeepOneMarkWithTheirCommand) {
    QWidget window;
    CommandTable commands(&window);
    int toggles = 0;
    commands.add(Command("mnuLeftPane", "Left Pane", {}, [&] { ++toggles; })
                     .withoutDocument()
                     .checkable()
                     .shownAs({{"pmnuLeftPane", ""}}));
    QAction* item = commands.action("pmnuLeftPane");
    QAction* command = commands.action("mnuLeftPane");
    ASSERT_TRUE(item->isCheckable());

    item->trigger();
    EXPECT_TRUE(command->isChecked());
    EXPECT_TRUE(item->isChecked());
    command->trigger();
    EXPECT_FALSE(command->isChecked());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    item->trigger();
    EXPECT_FALSE(command->isChecked());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(toggles, 4);
}

// Names are separated by spaces. "|" adds a separator, ">name" opens a sub-menu titled with the
// command's caption, or with the name with underscores turned into spaces, and "<" closes it. The
// returned hash is keyed by those titles.
TEST(CommandTable, LayoutsPlaceCommandsSeparatorsAndSubMenus) {
    Fixture f;
    QMenu menu;
    const QHash<QString, QMenu*> subs =
        f.commands.place(&menu, "mnuNew | mnuSave >pmnuFileOptions mnuClose pmnuSaveTab < "
                                ">Active_Documents <");
    EXPECT_EQ(texts(menu.actions()),
              QStringList({"New File", "|", "Save", "File Options", "Active Documents"}));
    ASSERT_TRUE(subs.contains("File Options") && subs.contains("Active Documents"));
    EXPECT_EQ(texts(subs["File Options"]->actions()), QStringList({"Close", "Save "}));

    // A sub-menu that stands for a command follows its state.
    f.open = true;
    f.commands.updateStates();
    EXPECT_FALSE(subs["File Options"]->menuAction()->isEnabled());
    f.modified = true;
    f.commands.updateStates();
    EXPECT_TRUE(subs["File Options"]->menuAction()->isEnabled());
    EXPECT_TRUE(subs["Active Documents"]->menuAction()->isEnabled());

    QToolBar bar;
    f.commands.place(&bar, "tlbBtnSave | mnuNew");
    EXPECT_EQ(texts(bar.actions()), QStringList({"Save", "|", "New File"}));
}

// Save is placed in no menu here, yet Ctrl+S on the active window still runs it once.
TEST(CommandTable, ShortcutsReachCommandsThatOnlyAPopUpShows) {
    Fixture f;
    f.open = f.modified = true;
    f.commands.updateStates();
    f.window.show();
    QApplication::setActiveWindow(&f.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    QTest::keyClick(&f.window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f.saves, 1);
    // A disabled command takes no shortcut.
    f.modified = false;
    f.commands.updateStates();
    QTest::keyClick(&f.window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f.saves, 1);
}

// Placing the control in the toolbar moves it into the bar. Like a document command, it is enabled
// only while a document is open.
TEST(CommandTable, AControlStandsInAToolbarByNameAndWaitsForADocument) {
    Fixture f;
    auto* box = new QLineEdit;
    box->setObjectName("txtSpeed");
    f.commands.addControl("txtSpeed", box);
    QToolBar bar;
    f.commands.place(&bar, "tlbBtnSave txtSpeed");
    EXPECT_EQ(bar.widgetForAction(f.commands.action("txtSpeed")), box);
    EXPECT_EQ(box->parentWidget(), &bar);
    f.commands.updateStates();
    EXPECT_FALSE(box->isEnabled());
    f.open = true;
    f.commands.updateStates();
    EXPECT_TRUE(box->isEnabled());
    // It is no command: no menu item or key of its own.
    EXPECT_TRUE(f.commands.action("txtSpeed")->shortcuts().isEmpty());
}

// A command's icon shows on all its items; a caption that ends in a remark in
// brackets shows without it under a toolbar icon, and whole as the tooltip.
TEST(CommandTable, IconsAndToolbarTextsReachEveryItem) {
    QWidget window;
    CommandTable commands(&window);
    commands.add({
        Command("mnuSave", "Save").withIcon("document-save").shownAs({{"tlbBtnSave"}}),
        Command("mnuZoomIn", "Zoom In")
            .withIcon("zoom-in")
            .shownAs({{"tlbtnZoomIn", "Zoom In (Also Ctrl + Mouse Wheel)"}}),
        Command("mnuJoinLines", "Join Lines"),
    });
    // Icons are compared as 16-by-16 images. The toolbar item that names no icon shows the Save
    // command's icon.
    const auto image = [](const QAction* act) { return act->icon().pixmap(16, 16).toImage(); };
    EXPECT_FALSE(commands.action("mnuSave")->icon().isNull());
    EXPECT_EQ(image(commands.action("tlbBtnSave")), image(commands.action("mnuSave")));
    EXPECT_NE(image(commands.action("tlbtnZoomIn")), image(commands.action("mnuSave")));
    EXPECT_TRUE(commands.action("mnuJoinLines")->icon().isNull());

    QAction* zoom = commands.action("tlbtnZoomIn");
    EXPECT_EQ(zoom->iconText(), "Zoom In");
    EXPECT_EQ(zoom->text(), "Zoom In (Also Ctrl + Mouse Wheel)");
    EXPECT_EQ(zoom->toolTip(), "Zoom In (Also Ctrl + Mouse Wheel)");

    // The shown text drops a bracketed remark only when it ends the caption and text is left
    // before it, and it drops a trailing "...".
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {
        {"Open File(s)", "Open File(s)"}, // brackets inside a word stay
        {"Start Autoscroll (Up)", "Start Autoscroll"},
        {"(Untitled)", "(Untitled)"},                         // nothing would be left
        {"Project (Explorer) Dir", "Project (Explorer) Dir"}, // not at the end
        {"Fake SQL Search...", "Fake SQL Search"},
    };
    for (const auto& c : cases) {
        QWidget other;
        CommandTable table(&other);
        EXPECT_EQ(table.add(Command("cmd", c.caption))->iconText(), c.shown) << c.caption;
    }
}
