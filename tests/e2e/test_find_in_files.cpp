/*
 * Drives Find in Files through the main window's multi-search bar and checks its results window
 * and model. The fixture types a search text, picks a range (the "Folder…" item with the keyboard,
 * answered by the scripted prompter's queued folder, or "Project Files"), waits for the scan to
 * stop, and reads each result row as file:line:text. The tests then click rows to open files, edit
 * row text that is written into documents, preview, cancel and apply replacements, reopen the
 * window to check the remembered folder, and stop a long scan.
 */
#include "MainWindowFixture.h"

#include "tools/MultiSearchResults.h"
#include "tools/ui/MultiSearch.h"
#include "tools/ui/MultiSearchBar.h"
#include "tools/ui/Searches.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <unistd.h>

namespace {

// Find in Files: the multi-search's "Project Files" and "Folder…" ranges,
// driven as a user drives them.
struct FindInFilesTest : MainWindowTest {
    // The results window and its model exist only after a search has shown them, so each accessor
    // after this one passes a null through.
    MultiSearchBar& multi() const { return window->searches().multiSearch(); }
    TfrmMultiSearch* results() const { return multi().resultsWindow(); }
    MultiSearchResults* model() const { return results() ? results()->results() : nullptr; }
    QComboBox* range() const { return multi().chkMultiSearchRange; }

    // The rows as "file:line:text", files relative to the tree.
    QStringList rows() const {
        // An empty list, rather than a crash, is returned when no results model exists yet.
        QStringList list;
        if (!model())
            return list;
        for (int r = 0; r < model()->rowCount(); ++r) {
            QString file = model()->index(r, 0).data().toString();
            // Files outside the tree keep their absolute path, as the two-folder test expects.
            if (file.startsWith(tree() + u'/'))
                file = file.mid(tree().size() + 1);
            list << file + u':' + model()->index(r, 1).data().toString() + u':' +
                        model()->index(r, 2).data().toString();
        }
        return list;
    }
    // A part of the results window, by its object name.
    template <typename T> T* part(const char* name) const {
        // A missing part fails the test through EXPECT but still returns null, so the caller
        // decides whether to go on.
        T* found = results() ? results()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QProgressBar* progress() const { return part<QProgressBar>("prgMultiSearch"); }
    QPushButton* button(const char* name) const { return part<QPushButton>(name); }
    QString status() const {
        return results() ? results()->lblMultiSearchStatus->text() : QString();
    }
    QString tree() const { return app.file("tree"); }
    QString inTree(const QString& name, const QByteArray& bytes) const {
        return app.write("tree/" + name, bytes);
    }
    // Types the text; the range stays what it is.
    void search(const QString& text) const { multi().cboMultiSearch->setEditText(text); }
    // Polls for up to 60 s until scanning ends, then processes events so that queued model and
    // status updates land before they are read.
    void waitForTheSearch() const {
        QTRY_VERIFY_WITH_TIMEOUT(!multi().scanning(), 60000);
        QCoreApplication::processEvents();
    }
    // Picks "Folder…" in the range list with the keyboard, the folder dialog
    // answered with `folder` (empty: cancelled).
    void pickFolder(const QString& folder) {
        // Queued before the pick, because choosing the item opens the folder dialog at once.
        prompter.queueFolder(folder);
        const int folderItem = range()->findText(QString::fromUtf8("Folder…"));
        ASSERT_GE(folderItem, 0);
        range()->setFocus();
        // If "Folder…" is already current, End would not change the index and nothing would fire,
        // so activation is emitted directly. Otherwise End moves to the last item, which this code
        // relies on being "Folder…".
        if (range()->currentIndex() == folderItem)
            emit range()->activated(folderItem); // picked again in the list
        else
            QTest::keyClick(range(), Qt::Key_End);
        waitForTheSearch();
    }
    // Clicks the centre of column 1, the line column, of the given row.
    void clickRow(int row) const {
        QTableView* view = results()->tdMultiSearch;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, 1)).center());
    }
    // Reads the file as saved, or gives an empty string if it cannot be opened.
    QString disk(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// Builds a tree with a binary file, hidden folders, a symlink back to the tree and a file over the
// size limit, then searches it as a folder.
TEST_F(FindInFilesTest, AFolderSearchListsItsTextFilesAndAClickOpensTheFileAtTheLine) {
    inTree("src/main.cpp", "int main() {\n  return answer();\n}\n");
    inTree("src/util.h", "int answer();\n");
    inTree("notes.txt", "the answer is 42\n");
    // The NUL byte makes this file count as binary.
    inTree("data.bin", QByteArray("answer\0\x01\x02", 9));
    inTree(".hidden/h.txt", "answer\n");
    inTree(".git/COMMIT_EDITMSG", "answer\n");
    // The link points back at the tree itself, yet each file still appears once in the expected
    // rows.
    ASSERT_EQ(::symlink(QFile::encodeName(tree()).constData(),
                        QFile::encodeName(tree() + "/src/loop").constData()),
              0);
    {
        QFile big(tree() + "/big.log");
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write("answer\n");
        // 513 MB is just past the 512 MB limit named in the status.
        ASSERT_TRUE(big.resize(qint64(513) * 1024 * 1024)); // sparse: no room taken
    }
    start();
    search("answer");
    pickFolder(tree());
    // The dialog started in the home folder: no folder was searched before.
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().last().kind, ScriptedPrompter::Kind::Folder);
    EXPECT_EQ(prompter.shown().last().request.folder, QDir::homePath());

    EXPECT_EQ(rows(),
              QStringList({"notes.txt:1:the answer is 42", "src/main.cpp:2:  return answer();",
                           "src/util.h:1:int answer();"}));
    // Five files are counted as searched: main.cpp, util.h, notes.txt, data.bin and big.log, the
    // last two then being left out. The two dot folders do not count.
    EXPECT_EQ(status(), "3 lines in 3 files (5 files searched; left out: 1 binary, 1 larger than "
                        "512 MB)");
    EXPECT_FALSE(progress()->isVisible());
    // Nothing was opened to search it.
    EXPECT_EQ(docs().count(), 0);

    // A click opens the file and selects the row's line.
    clickRow(1);
    ASSERT_EQ(docs().count(), 1);
    EXPECT_EQ(active()->FileName, tree() + "/src/main.cpp");
    EXPECT_EQ(active()->Editor->selectedText(), "  return answer();");
    int line = -1, index = -1;
    active()->Editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    // Typing another text searches the same folder again.
    search("main");
    waitForTheSearch();
    EXPECT_EQ(rows(), QStringList({"src/main.cpp:1:int main() {"}));
}

// Editing the text column of a row writes into the file's document, opening it if needed, and only
// when the line still holds the row's original text.
TEST_F(FindInFilesTest, AnEditedRowOfAFileNotOpenOpensItAndWritesOnlyALineThatStillHoldsTheRow) {
    const QString a = inTree("a.txt", "one\ntwo answer\nthree\n");
    const QString b = inTree("b.txt", "answer b\n");
    start();
    search("answer");
    pickFolder(tree());
    ASSERT_EQ(rows(), QStringList({"a.txt:2:two answer", "b.txt:1:answer b"}));

    EXPECT_TRUE(model()->setData(model()->index(0, 2), "TWO"));
    ASSERT_EQ(docs().count(), 1);
    EXPECT_EQ(active()->FileName, a);
    EXPECT_EQ(active()->documentText(), "one\nTWO\nthree\n");
    EXPECT_TRUE(active()->Modified);
    EXPECT_EQ(active()->Editor->selectedText(), "TWO");
    EXPECT_EQ(disk(a), "one\ntwo answer\nthree\n"); // the user saves
    EXPECT_EQ(rows().first(), "a.txt:2:TWO");
    // The same row again writes into the document now open.
    EXPECT_TRUE(model()->setData(model()->index(0, 2), "2"));
    EXPECT_EQ(docs().count(), 1);
    EXPECT_EQ(active()->documentText(), "one\n2\nthree\n");

    // b.txt changed on disk after the search: opened, its line is not there.
    QFile changed(b);
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write(QByteArray("new\n").repeated(60) + "answer b, edited\n");
    changed.close();
    prompter.clear();
    model()->setData(model()->index(1, 2), "written?");
    ASSERT_EQ(docs().count(), 2);
    EXPECT_EQ(active()->FileName, b);
    EXPECT_EQ(active()->documentText(), disk(b));
    ASSERT_EQ(prompter.messageTexts().size(), 1);
    EXPECT_TRUE(prompter.messageTexts().first().startsWith(
        "Line 1 of b.txt no longer holds \"answer b\" and no line near it does"));
    // After the refusal the row is no longer editable.
    EXPECT_FALSE(model()->flags(model()->index(1, 2)) & Qt::ItemIsEditable);
}

TEST_F(FindInFilesTest, AnOpenDocumentIsSearchedAsItStandsInItsEditor) {
    const QString a = inTree("a.txt", "x\nanswer on disk\n");
    inTree("b.txt", "answer b\n");
    start();
    ASSERT_TRUE(docs().OpenDocument(a));
    Container* open = active();
    // Inserting a line only in the editor shifts the disk text down by one, so rows must use the
    // editor's numbering.
    open->Editor->insertAt("answer typed\n", 0, 0);
    search("answer");
    pickFolder(tree());
    EXPECT_EQ(rows(),
              QStringList({"a.txt:1:answer typed", "a.txt:3:answer on disk", "b.txt:1:answer b"}));
    // Its rows belong to the document: an edit goes there without a reload.
    EXPECT_TRUE(model()->setData(model()->index(1, 2), "edited"));
    EXPECT_EQ(open->documentText(), "answer typed\nx\nedited\n");
    EXPECT_EQ(docs().count(), 1);
}

// Replace in results shows a preview first, can be cancelled, then writes every still-matching
// row, one undo step per document, without saving.
TEST_F(FindInFilesTest, ReplaceInResultsShowsTheReplacementThenWritesOneUndoStepPerDocument) {
    const QString a = inTree("a.cpp", "int count = 0;\ncount++;\nreturn count;\n");
    const QString b = inTree("b.cpp", "count = 2; // count\n");
    inTree("c.cpp", "int counter;\n");
    // Open but not in front: its tab shows its change all the same.
    const QString d = inTree("d.cpp", "if (count) {}\n");
    start();
    ASSERT_TRUE(docs().OpenDocument(d));
    Container* docD = active();
    ASSERT_TRUE(docs().OpenDocument(a));
    Container* docA = active();
    // a.cpp is edited before the search, so its rows are numbered from the editor text.
    docA->Editor->insertAt("// edited\n", 0, 0);
    // Whole word leaves out "counter", so c.cpp has no row.
    multi().chkMultiSearchWholeWord->setChecked(true);
    search("count");
    pickFolder(tree());
    ASSERT_EQ(rows(),
              QStringList({"a.cpp:2:int count = 0;", "a.cpp:3:count++;", "a.cpp:4:return count;",
                           "b.cpp:1:count = 2; // count", "d.cpp:1:if (count) {}"}));

    // The preview: every row shows its new line, nothing is written yet.
    part<QLineEdit>("txtReplaceInResults")->setText("total");
    QTest::mouseClick(button("cmdReplaceInResults"), Qt::LeftButton);
    EXPECT_EQ(rows(),
              QStringList({"a.cpp:2:int total = 0;", "a.cpp:3:total++;", "a.cpp:4:return total;",
                           "b.cpp:1:total = 2; // total", "d.cpp:1:if (total) {}"}));
    EXPECT_TRUE(button("cmdApplyReplace")->isVisible());
    EXPECT_TRUE(button("cmdCancelReplace")->isVisible());
    EXPECT_FALSE(button("cmdReplaceInResults")->isVisible());
    EXPECT_EQ(docA->documentText(), "// edited\nint count = 0;\ncount++;\nreturn count;\n");
    // The preview opens nothing: only d and a are open.
    EXPECT_EQ(docs().count(), 2);
    // Cancel leaves everything as it was.
    QTest::mouseClick(button("cmdCancelReplace"), Qt::LeftButton);
    EXPECT_EQ(rows().first(), "a.cpp:2:int count = 0;");
    EXPECT_TRUE(button("cmdReplaceInResults")->isVisible());
    EXPECT_EQ(docs().count(), 2);

    // Starts the preview again, this time to apply it.
    QTest::mouseClick(button("cmdReplaceInResults"), Qt::LeftButton);
    // Meanwhile one line of a.cpp changes: its row is not written.
    docA->Editor->insertAt(" + 1", 3, 12);
    prompter.clear();
    QTest::mouseClick(button("cmdApplyReplace"), Qt::LeftButton);
    EXPECT_EQ(docA->documentText(), "// edited\nint total = 0;\ntotal++;\nreturn count + 1;\n");
    // b.cpp had no document, so applying opens it as the third one.
    ASSERT_EQ(docs().count(), 3);
    Container* docB = docs().Documents[2];
    EXPECT_EQ(docB->FileName, b);
    EXPECT_EQ(docB->documentText(), "total = 2; // total\n");
    EXPECT_TRUE(docB->Modified);
    EXPECT_EQ(disk(b), "count = 2; // count\n");
    EXPECT_EQ(docD->documentText(), "if (total) {}\n");
    // Every changed document's tab says so; the user stays where they were.
    EXPECT_EQ(window->tabBar()->tabText(0), "d.cpp (M)");
    EXPECT_EQ(window->tabBar()->tabText(2), "b.cpp (M)");
    EXPECT_EQ(active(), docA);
    // 2 lines in a.cpp, 1 in b.cpp and 1 in d.cpp make 4 lines in 3 documents. b.cpp's two matches
    // share one line.
    EXPECT_EQ(status(), "4 lines replaced in 3 documents; nothing is saved yet");
    ASSERT_EQ(prompter.messageTexts().size(), 1);
    EXPECT_TRUE(prompter.messageTexts().first().startsWith("1 line was not replaced"));
    EXPECT_TRUE(model()->index(2, 2).data(Qt::FontRole).value<QFont>().strikeOut());
    EXPECT_EQ(rows().at(0), "a.cpp:2:int total = 0;");
    EXPECT_FALSE(button("cmdApplyReplace")->isVisible());

    // One undo step per document.
    docA->Undo();
    EXPECT_EQ(docA->documentText(), "// edited\nint count = 0;\ncount++;\nreturn count + 1;\n");
    docB->Undo();
    EXPECT_EQ(docB->documentText(), "count = 2; // count\n");
    // Undoing b.cpp's only change clears its modified mark and the tab's "(M)".
    EXPECT_FALSE(docB->Modified);
    EXPECT_EQ(window->tabBar()->tabText(2), "b.cpp");
}

// With no project open the range explains itself; once a project is open only the files it lists
// are searched.
TEST_F(FindInFilesTest, ProjectFilesSearchesTheOpenProjectsFilesOrSaysThereIsNone) {
    const QString project = inTree("P/P.oprj", "[MAIN]\nProject Type=C++\n"
                                               "[:$PROJECT_DIR/src/a.cpp]\n"
                                               "[:$PROJECT_DIR/src/b.cpp]\n");
    inTree("P/src/a.cpp", "// answer a\n");
    inTree("P/src/b.cpp", "none\nanswer b\n");
    inTree("P/src/c.cpp", "answer, but not in the project\n");
    start();
    search("answer");
    const int item = range()->findText("Project Files");
    ASSERT_GE(item, 0);
    range()->setCurrentIndex(item);
    waitForTheSearch();
    // No project is open yet, so there are no rows.
    EXPECT_EQ(rows(), QStringList());
    EXPECT_EQ(status(),
              "No project is open: open a project (File > Open Project) to search its files.");

    prompter.queueOpenFiles({project});
    trigger("tlbBtnOpenProject");
    ASSERT_EQ(window->OpenProjects, QStringList({project}));
    // Runs the multi-search again now that a project is open.
    trigger("tlbBtnMultiSearh");
    waitForTheSearch();
    // c.cpp lies in the same folder but is not listed in the project file, so it has no row.
    EXPECT_EQ(rows(), QStringList({"P/src/a.cpp:1:// answer a", "P/src/b.cpp:2:answer b"}));
    EXPECT_EQ(status(), "2 lines in 2 files (2 files searched)");
}

// The folder dialog starts where the last picked folder was, and that folder survives closing and
// restarting the window.
TEST_F(FindInFilesTest, TheFolderIsAskedForWhenPickedAndRememberedForTheNextRun) {
    QDir().mkpath(app.file("first"));
    QDir().mkpath(app.file("second"));
    app.write("second/s.txt", "answer\n");
    start();
    search("answer");
    pickFolder(app.file("first"));
    // An empty folder gives zero counts rather than an error.
    EXPECT_EQ(status(), "0 lines in 0 files (0 files searched)");
    // Picked again: another folder, the dialog starting at the last one.
    pickFolder(app.file("second"));
    EXPECT_EQ(prompter.shown().last().request.folder, app.file("first"));
    EXPECT_EQ(rows(), QStringList({app.file("second/s.txt") + ":1:answer"}));

    // The next run starts the dialog there; cancelling it keeps the range
    // the search had.
    ASSERT_TRUE(closeWindow());
    window.reset();
    start();
    // After a restart the range is back on item 0.
    ASSERT_EQ(range()->currentIndex(), 0);
    // An empty answer cancels the dialog, and the range stays on item 0.
    pickFolder(QString());
    EXPECT_EQ(prompter.shown().last().request.folder, app.file("second"));
    EXPECT_EQ(range()->currentIndex(), 0);
}

// Three thousand files in thirty folders keep the scan running long enough to stop it.
TEST_F(FindInFilesTest, StopSearchEndsAFolderSearchAndSaysSo) {
    for (int i = 0; i < 3000; ++i)
        inTree(QStringLiteral("d%1/f%2.txt").arg(i / 100).arg(i), "answer\n");
    start();
    search("answer");
    prompter.queueFolder(tree());
    range()->setFocus();
    // Picks "Folder…" with End directly, without waiting, so the scan is still in progress when
    // Stop is clicked.
    QTest::keyClick(range(), Qt::Key_End);
    ASSERT_TRUE(multi().scanning());
    EXPECT_TRUE(progress()->isVisible());
    QTest::mouseClick(results()->cmdStopMultiSearch, Qt::LeftButton);
    waitForTheSearch();
    EXPECT_TRUE(status().startsWith("Stopped: ")) << status().toStdString();
    // Stopping early leaves fewer than the 3000 possible rows.
    EXPECT_LT(model()->rowCount(), 3000);
    EXPECT_FALSE(progress()->isVisible());
}

} // namespace
