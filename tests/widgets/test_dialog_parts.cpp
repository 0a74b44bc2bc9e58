/*
 * Tests the DialogParts helpers that build a labelled list page with buttons and that edit list
 * widgets. The first test checks that the page's widgets are found by object name from the parent
 * dialog, and that an empty label or button set leaves those parts out. The second traces where
 * the current row and selection land after removing an entry.
 */
#include "widgets/DialogParts.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <vector>

using namespace DialogParts;

namespace {

TEST(DialogParts, AListPageIsFoundByItsNamesFromTheDialog) {
    QWidget dialog;
    const ListPage page = makeListPage(&dialog, QStringLiteral("Folders:"), "lstDirs",
                                       {{"&Add", "cmdAddDir"}, {"&Remove", "cmdRemoveDir"}});
    EXPECT_EQ(dialog.findChild<QListWidget*>("lstDirs"), page.list);
    // Guards the indexing of buttons below.
    ASSERT_EQ(page.buttons.size(), 2);
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdAddDir"), page.buttons[0]);
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdRemoveDir"), page.buttons[1]);
    EXPECT_EQ(page.buttons[1]->text(), "&Remove");
    // Enter in a text box of the dialog presses none of them.
    EXPECT_FALSE(page.buttons[0]->autoDefault());
    ASSERT_NE(page.page->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(page.page->findChild<QLabel*>()->text(), "Folders:");

    // An empty QString label creates no QLabel at all.
    const ListPage bare = makeListPage(&dialog, QString(), "lstOther", {});
    EXPECT_EQ(bare.page->findChild<QLabel*>(), nullptr);
    EXPECT_TRUE(bare.buttons.isEmpty());
}

TEST(DialogParts, RemovingTheSelectedEntryKeepsASelectionNearby) {
    struct Case {
        const char* name;
        int selected; // -1: a current row but nothing selected
        QStringList left;
        int current;
    };
    // For "last", removing row 2 of three leaves two rows, so the current row falls back to row 1.
    const std::vector<Case> cases = {
        {"first", 0, {"/b", "/c"}, 0},
        {"middle", 1, {"/a", "/c"}, 1},
        {"last", 2, {"/a", "/b"}, 1},
        {"none", -1, {"/a", "/b", "/c"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget dialog;
        QListWidget* list = makeList("lstDirs", &dialog);
        // Filling twice shows that setListEntries replaces entries, since no expected list keeps
        // "/x".
        setListEntries(list, {"/x"});
        setListEntries(list, {"/a", "/b", "/c"});
        if (c.selected >= 0) {
            list->setCurrentRow(c.selected);
        } else {
            list->setCurrentRow(1);
            list->clearSelection();
        }
        EXPECT_EQ(selectedRow(list), c.selected);
        EXPECT_EQ(removeSelectedEntry(list), c.selected >= 0);
        EXPECT_EQ(listEntries(list), c.left);
        EXPECT_EQ(list->currentRow(), c.current);
        // The selection follows the new current row only when something was selected before.
        EXPECT_EQ(selectedRow(list), c.selected >= 0 ? c.current : -1);
    }

    // The only entry leaves an empty list with nothing selected.
    QListWidget* list = makeList("lstOne", nullptr);
    setListEntries(list, {"/only"});
    list->setCurrentRow(0);
    EXPECT_TRUE(removeSelectedEntry(list));
    EXPECT_TRUE(listEntries(list).isEmpty());
    EXPECT_EQ(selectedRow(list), -1);
    // A second removal on the empty list reports false.
    EXPECT_FALSE(removeSelectedEntry(list));
    // The list was made without a parent, so it is deleted by hand.
    delete list;
}

} // namespace
