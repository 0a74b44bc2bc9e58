// The document table's own care of document state for the rest of the
// program: following a file renamed elsewhere and clearing a modified mark.

#include "documents/DocumentHost.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/FilesByType.h"
#include "documents/ui/OrbEditor.h"
#include "platform/AppFolders.h"
#include "platform/Prompter.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>

namespace {

// The window as the table sees it: the caption and the Save state it was
// last given.
struct RecordingHost : DocumentHost {
    QString caption;
    bool saveEnabled = false;

    void DoFailSafe() override {}
    void RefreshActiveDocumentViews() override {}
    void UpdateStatusBar() override {}
    void EnableDocumentCommands() override {}
    void DisableDocumentCommands() override {}
    void RebuildActiveDocumentsMenus() override {}
    void CheckActiveDocumentMenu(int) override {}
    void CheckSyntaxMenu(int) override {}
    void SetSaveCommandsEnabled(bool enabled) override { saveEnabled = enabled; }
    void SetWindowCaption(const QString& text) override { caption = text; }
    QString ShowSaveDialog(const QString&) override { return QString(); }
};

struct DocumentTableTest : ::testing::Test {
    TestAppFolder app;
    ScriptedPrompter prompter;
    AppFolders folders{app.path()};
    QWidget window;
    QTabBar* tabs = new QTabBar(&window);
    QWidget* panel = new QWidget(&window);
    QTreeWidget* filesTree = new QTreeWidget(&window);
    SessionManager filesByType{filesTree};
    RecordingHost host;
    DocumentTable table{tabs, panel, &filesByType, folders, prompter, host};

    QString open(const QString& name) {
        const QString path = app.write("work/" + name, "int x;\n");
        EXPECT_TRUE(table.OpenDocument(path)) << name.toStdString();
        return path;
    }
    // Edits a document the way a user does, in its own tab.
    void edit(int index, const QString& text) {
        table.ActivateDocument(index, true);
        table.Documents[index]->Editor->insert(text);
    }
    // The name node of a Files by Type entry, whose child is its path.
    QString nameShownFor(const QString& path) const {
        const QTreeWidgetItem* entry = filesByType.FindEntry(path);
        return entry && entry->parent() ? entry->parent()->text(0) : QString();
    }
};

TEST_F(DocumentTableTest, AFileRenamedElsewhereIsFollowedByItsDocumentTabAndFilesByType) {
    const QString a = open("a.cpp");
    const QString b = open("b.cpp");
    edit(0, "// changed\n");
    table.ActivateDocument(1, true);
    ASSERT_EQ(tabs->tabText(0), "a.cpp (M)");

    // Not the active tab: the window caption stays, the mark stays.
    const QString renamedA = app.file("work/renamed.cpp");
    table.FollowRenamedFile(a, renamedA);
    EXPECT_EQ(table.Documents[0]->FileName, renamedA);
    EXPECT_EQ(table.Documents[0]->ShortName, "renamed.cpp");
    EXPECT_TRUE(table.Documents[0]->Modified);
    EXPECT_EQ(tabs->tabText(0), "renamed.cpp (M)");
    EXPECT_EQ(host.caption, "OrbIDE 2.0 - [" + b + "]");
    EXPECT_EQ(nameShownFor(renamedA), "renamed.cpp");
    EXPECT_EQ(filesByType.FindEntry(a), nullptr);
    EXPECT_EQ(table.IndexOfDocument(renamedA), 0);

    // The active tab takes the window caption along.
    const QString renamedB = app.file("work/sub/b2.cpp");
    table.FollowRenamedFile(b, renamedB);
    EXPECT_EQ(tabs->tabText(1), "b2.cpp");
    EXPECT_EQ(host.caption, "OrbIDE 2.0 - [" + renamedB + "]");
    EXPECT_EQ(nameShownFor(renamedB), "b2.cpp");

    // A file that is not open changes no document.
    table.FollowRenamedFile(app.file("work/other.cpp"), app.file("work/other2.cpp"));
    EXPECT_EQ(table.Documents[0]->FileName, renamedA);
    EXPECT_EQ(table.Documents[1]->FileName, renamedB);
    EXPECT_EQ(tabs->tabText(0), "renamed.cpp (M)");
}

TEST_F(DocumentTableTest, ClearingAModifiedMarkLeavesTheDocumentAsASaveWould) {
    open("a.cpp");
    const QString b = open("b.cpp");
    edit(0, "// a\n");
    edit(1, "// b\n");
    ASSERT_EQ(tabs->tabText(0), "a.cpp (M)");
    ASSERT_TRUE(host.saveEnabled);
    ASSERT_EQ(host.caption, "OrbIDE 2.0 - [" + b + "] - (M)");

    // Another tab: only that tab's caption changes.
    table.ClearModifiedMark(0);
    EXPECT_FALSE(table.Documents[0]->Modified);
    EXPECT_FALSE(table.Documents[0]->Editor->isModified());
    EXPECT_EQ(tabs->tabText(0), "a.cpp");
    EXPECT_TRUE(host.saveEnabled);
    EXPECT_EQ(host.caption, "OrbIDE 2.0 - [" + b + "] - (M)");

    // The active tab: Save and the window caption follow.
    table.ClearModifiedMark(1);
    EXPECT_FALSE(table.Documents[1]->Modified);
    EXPECT_EQ(tabs->tabText(1), "b.cpp");
    EXPECT_FALSE(host.saveEnabled);
    EXPECT_EQ(host.caption, "OrbIDE 2.0 - [" + b + "]");

    // The next edit marks it again.
    edit(1, "x");
    EXPECT_TRUE(table.Documents[1]->Modified);
    EXPECT_EQ(tabs->tabText(1), "b.cpp (M)");
    EXPECT_TRUE(host.saveEnabled);

    // Indexes outside the table are ignored.
    table.ClearModifiedMark(-1);
    table.ClearModifiedMark(2);
    EXPECT_TRUE(table.Documents[1]->Modified);
}

} // namespace
