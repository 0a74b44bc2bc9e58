/*
 * End-to-end tests drive the main window's multi search bar and its advanced SQL-like search
 * dialog, then check the results table, the open documents, the clipboard, the prompts and the
 * status bar. MultiSearchTest adds helpers that open a document, type into the search box and read
 * the results model as rows of file, line and text. Several tests queue a zero-delay QTimer
 * callback before a blocking call. Such a callback runs only once an event loop is entered, so it
 * fires while a scan runs or while a modal dialog waits. SqlSearchTest uses the same pattern to
 * fill the modal dialog.
 */
#include "MainWindowFixture.h"

#include "documents/ui/DocumentStatusBar.h"

#include "tools/MultiSearchResults.h"
#include "tools/ui/MultiSearch.h"
#include "tools/ui/MultiSearchBar.h"
#include "tools/ui/Searches.h"
#include "tools/ui/Tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// One results row as its three column texts. Equality compares all three, so a whole expected list
// can be checked with EXPECT_EQ.
struct Row {
    QString file;
    QString line;
    QString text;
    bool operator==(const Row& o) const {
        return file == o.file && line == o.line && text == o.text;
    }
};
// Lets gtest print a mismatched Row as "(file, line, text)" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << '(' << r.file.toStdString() << ", " << r.line.toStdString() << ", "
               << r.text.toStdString() << ')';
}

// The results window is reached through the search bar each time, because a new scan can replace
// it and leave an older pointer dangling.
struct MultiSearchTest : MainWindowTest {
    MultiSearchBar& multi() const { return window->searches().multiSearch(); }
    TfrmMultiSearch* results() const { return multi().resultsWindow(); }

    // EXPECT_TRUE rather than ASSERT_TRUE, since gtest's fatal assertions cannot be used in a
    // function that returns a value. The opened document is taken to be the active one.
    Container* openText(const QString& name, const QByteArray& text) {
        EXPECT_TRUE(docs().OpenDocument(file(name, text)));
        return active();
    }
    // Reads columns 0 to 2 of every model row as display text. The list is empty when no results
    // window exists yet.
    QList<Row> rows() const {
        QList<Row> list;
        if (!results())
            return list;
        MultiSearchResults* model = results()->results();
        for (int r = 0; r < model->rowCount(); ++r)
            list << Row{model->index(r, 0).data().toString(), model->index(r, 1).data().toString(),
                        model->index(r, 2).data().toString()};
        return list;
    }
    // -1 tells "no results window" apart from a window with zero rows.
    int rowCount() const { return results() ? results()->results()->rowCount() : -1; }
    // A text typed into the box: each change runs the scan.
    void search(const QString& text) const { multi().cboMultiSearch->setEditText(text); }
};

TEST_F(MultiSearchTest, WholeWordIntListsEveryLineOnceFirstDocumentFirst) {
    start();
    const QString a =
        openText("a.cpp", "int a;\nprint(x);\n  int b; int c; int d;\nfloat f;\n")->FileName;
    const QString b = openText("b.cpp", "x\ny int\nint z;")->FileName;
    multi().chkMultiSearchWholeWord->setChecked(true);
    search("int");
    ASSERT_NE(results(), nullptr);
    EXPECT_TRUE(results()->isVisible());
    // One row for the line holding three hits; the hit at the far end of a
    // line and the one on the next line both count.
    EXPECT_EQ(rows(), QList<Row>({{a, "1", "int a;"},
                                  {a, "3", "  int b; int c; int d;"},
                                  {b, "2", "y int"},
                                  {b, "3", "int z;"}}));
    // A finished scan names no position.
    EXPECT_EQ(results()->lblMultiSearchStatus->text(), "");
    // The focus goes back to the search box (its line edit).
    EXPECT_TRUE(window->focusWidget() == multi().cboMultiSearch ||
                window->focusWidget() == multi().cboMultiSearch->lineEdit());

    // Without whole words print counts; the current file alone is b.cpp.
    multi().chkMultiSearchWholeWord->setChecked(false);
    // Index 1 limits the scan to the current file, which is b.cpp because it was opened last.
    multi().chkMultiSearchRange->setCurrentIndex(1);
    EXPECT_EQ(rows(), QList<Row>({{b, "2", "y int"}, {b, "3", "int z;"}}));
    multi().chkMultiSearchRange->setCurrentIndex(0);
    // All documents without whole words: the four rows above plus a.cpp's "print(x);" line make 5.
    EXPECT_EQ(rowCount(), 5);
    // Match case.
    multi().chkMultiSearchMatchCase->setChecked(true);
    // With match case on, the upper-case text matches none of the lower-case "int" occurrences.
    search("INT");
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(MultiSearchTest, EachKeystrokeReplacesTheWindowAndAnEmptyTextLeavesItEmpty) {
    start();
    openText("a.txt", "alpha\nbeta\n");
    // "a" occurs in both "alpha" and "beta", giving 2 rows. "al" occurs only in "alpha", giving 1.
    search("a");
    // QPointer turns null when the window is deleted, so it shows that the next keystroke
    // destroyed this window.
    QPointer<TfrmMultiSearch> first = results();
    EXPECT_EQ(rowCount(), 2);
    search("al");
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(rowCount(), 1);
    // Even an empty search text leaves a visible window, just with no rows.
    search("");
    ASSERT_NE(results(), nullptr);
    EXPECT_TRUE(results()->isVisible());
    EXPECT_EQ(rowCount(), 0);
    // "Please Read".
    results()->cmdInfo->click();
    // The info button shows exactly one message through the prompter.
    ASSERT_EQ(prompter.messageTexts().size(), 1);
    EXPECT_TRUE(
        prompter.messageTexts().first().startsWith("This is the new multi search feature."));
    EXPECT_TRUE(
        prompter.messageTexts().first().endsWith("If you find any errors please report them."));
}

TEST_F(MultiSearchTest, ARowClickShowsTheLineAndAnEditedCellReplacesTheWholeLine) {
    start();
    Container* a = openText("a.cpp", "int a = 1;\nint b = 1;\nreturn 0;\n");
    Container* b = openText("b.cpp", "x = 1;\n");
    search("= 1");
    ASSERT_EQ(rowCount(), 3);
    QTableView* view = results()->tdMultiSearch;
    const QModelIndex second = view->model()->index(1, 1);
    // Row 1 is a.cpp's second line. A click on it activates a.cpp and selects that whole line.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(second).center());
    EXPECT_EQ(active(), a);
    EXPECT_EQ(active()->Editor->selectedText(), "int b = 1;");

    // Only "Line Contents" is editable.
    MultiSearchResults* model = results()->results();
    EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(1, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->setData(model->index(1, 2), "x = 2;"));
    EXPECT_EQ(a->documentText(), "int a = 1;\nx = 2;\nreturn 0;\n");
    EXPECT_EQ(b->documentText(), "x = 1;\n");
    EXPECT_EQ(model->index(1, 2).data().toString(), "x = 2;");
    // The edit goes to the row's own document even while another is active.
    docs().ActivateDocument(docs().Documents.indexOf(a), true);
    EXPECT_TRUE(model->setData(model->index(2, 2), "y = 3;"));
    EXPECT_EQ(b->documentText(), "y = 3;\n");
    // A closed document is left alone.
    docs().ActivateDocument(docs().Documents.indexOf(b), true);
    // Closing the modified b.cpp asks whether to save, and the queued No closes it unsaved.
    prompter.queueAnswer(PromptAnswer::No); // do not save b.cpp
    trigger("mnuCloseFile");
    ASSERT_EQ(docs().count(), 1);
    // Clicking a row of the closed document leaves a.cpp active.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(model->index(2, 0)).center());
    EXPECT_EQ(active(), a);
    // setData still reports success for a row whose document is gone.
    EXPECT_TRUE(model->setData(model->index(2, 2), "z"));
}

TEST_F(MultiSearchTest, StopSearchKeepsTheRowsFoundSoFar) {
    start();
    QByteArray text;
    // Large enough that the scan is still running when the zero-delay stop click fires.
    const int lines = 200000;
    for (int i = 0; i < lines; ++i)
        text += "hit\n";
    openText("big.txt", text);
    // The click fires from the event loop while search() is still scanning.
    QTimer::singleShot(0, window.get(), [this] { results()->cmdStopMultiSearch->click(); });
    search("hit");
    EXPECT_GT(rowCount(), 0);
    EXPECT_LT(rowCount(), lines);
    // Rows are in order, without gaps.
    EXPECT_EQ(rows().last().line, QString::number(rowCount()));
}

TEST_F(MultiSearchTest, ClosingTheWindowStopsItsScan) {
    start();
    // Closing the results window mid-scan must set StopRequested, which ends the scan early.
    openText("big.txt", QByteArray("hit\n").repeated(200000));
    QTimer::singleShot(0, window.get(), [this] { results()->close(); });
    search("hit");
    EXPECT_LT(rowCount(), 200000);
    EXPECT_TRUE(results()->StopRequested);
}

TEST_F(MultiSearchTest, ANewScanDuringAScanNeverWritesIntoTheDestroyedWindow) {
    start();
    openText("big.txt", QByteArray("hit one\n").repeated(100000));
    openText("small.txt", "one\n");
    QPointer<TfrmMultiSearch> firstWindow;
    // The callback starts a second scan for "one" while the "hit" scan runs, which replaces the
    // first window.
    QTimer::singleShot(0, window.get(), [&] {
        firstWindow = results();
        search("one");
    });
    search("hit");
    EXPECT_TRUE(firstWindow.isNull());
    // The newer scan ran to its end: every line of both documents.
    EXPECT_EQ(rowCount(), 100001);
    EXPECT_EQ(rows().last().text, "one");
}

TEST_F(MultiSearchTest, ADocumentClosedDuringTheScanIsLeftAndTheNextIsScanned) {
    start();
    Container* big = openText("big.txt", QByteArray("hit\n").repeated(200000));
    openText("small.txt", "hit small\n");
    // big.txt is activated and closed while its own scan is running.
    QTimer::singleShot(0, window.get(), [&] {
        docs().ActivateDocument(docs().Documents.indexOf(big), false);
        trigger("mnuCloseFile");
    });
    search("hit");
    EXPECT_EQ(docs().count(), 1);
    // Fewer rows than the 200000 big.txt lines plus one, because big.txt was dropped mid-scan.
    // small.txt was still scanned after it.
    EXPECT_LT(rowCount(), 200001);
    EXPECT_EQ(rows().last().text, "hit small");
}

TEST_F(MultiSearchTest, AnEditedRowWritesOnlyALineThatStillHoldsWhatTheRowShowed) {
    start();
    const QByteArray text = "int f() {\n  int result = 1;\n  return result;\n}\n";
    struct Case {
        // The cases check that a row edit first finds the row's original text near its recorded
        // line and refuses to write when it cannot.
        const char* change; // what happens to the document after the search
        std::function<void(Container*)> apply;
        const char* expected; // nullptr: refused, the document as changed
        int line = 0;         // where the row points afterwards, 1-based
    };
    const Case cases[] = {
        {"nothing", [](Container*) {}, "int f() {\n  int result = 1;\n  return 0;\n}\n", 3},
        // The row's line moved down: its text is found there and written.
        {"a line inserted above", [](Container* c) { c->Editor->insertAt("// top\n", 0, 0); },
         "// top\nint f() {\n  int result = 1;\n  return 0;\n}\n", 4},
        {"two lines removed above",
         [](Container* c) { c->setDocumentText("  return result;\n}\n"); }, "  return 0;\n}\n", 1},
        // The line itself changed, and no line near holds the row's text.
        {"the line edited", [](Container* c) { c->Editor->insertAt("x", 2, 2); }, nullptr},
        {"the line moved far away",
         [&](Container* c) { c->Editor->insertAt(QString("\n").repeated(200), 0, 0); }, nullptr},
    };
    for (const Case& c : cases) {
        // Each case opens a fresh f.cpp and closes it again at the end, so earlier cases leave no
        // document behind.
        Container* doc = openText("f.cpp", text);
        search("return result");
        trigger("tlbBtnMultiSearh"); // the same text again: a new scan of the new document
        ASSERT_EQ(rowCount(), 1) << c.change;
        c.apply(doc);
        const QString before = doc->documentText();
        // Clears the prompter, so the message count below sees only this case's prompt.
        prompter.clear();
        MultiSearchResults* model = results()->results();
        // Row 0 is the single "  return result;" hit found by the fresh scan.
        model->setData(model->index(0, 2), "  return 0;");
        if (c.expected) {
            EXPECT_EQ(doc->documentText(), c.expected) << c.change;
            EXPECT_TRUE(prompter.shown().isEmpty()) << c.change;
            // The row follows its line.
            EXPECT_EQ(model->index(0, 1).data().toString(), QString::number(c.line)) << c.change;
            EXPECT_EQ(model->index(0, 2).data().toString(), "  return 0;") << c.change;
            EXPECT_EQ(active()->Editor->selectedText(), "  return 0;") << c.change;
        } else {
            // A refused edit leaves the document exactly as the case left it.
            EXPECT_EQ(doc->documentText(), before) << c.change;
            ASSERT_EQ(prompter.messageTexts().size(), 1) << c.change;
            EXPECT_EQ(prompter.messageTexts().first(),
                      "Line 3 of f.cpp no longer holds \"  return result;\" and no line near it "
                      "does: the document changed after the search. Nothing was written; search "
                      "again to edit this line.")
                << c.change;
            // The row keeps what it showed, is marked stale and cannot be edited again.
            EXPECT_EQ(model->index(0, 2).data().toString(), "  return result;") << c.change;
            // A stale row is struck out and carries a tooltip, and its text cell is no longer
            // editable.
            EXPECT_TRUE(model->index(0, 2).data(Qt::FontRole).value<QFont>().strikeOut());
            EXPECT_FALSE(model->index(0, 2).data(Qt::ToolTipRole).toString().isEmpty());
            EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
        }
        prompter.queueAnswer(PromptAnswer::No);
        trigger("mnuCloseFile");
    }
}

TEST_F(MultiSearchTest, AnEditWritesIntoTheRowsDocumentAndRefreshesTheStatusBar) {
    start();
    Container* doc = openText("s.txt", "alpha\nbeta\n");
    // Refreshes the panels first, so panel 5 shows the saved state before anything changes.
    window->UpdateStatusBar();
    DocumentStatusBar& bar = window->statusPanels();
    ASSERT_EQ(bar.panelText(5), "FILE: SAVED");
    search("beta");
    ASSERT_EQ(rowCount(), 1);
    MultiSearchResults* model = results()->results();
    model->setData(model->index(0, 2), "gamma");
    EXPECT_EQ(doc->documentText(), "alpha\ngamma\n");
    EXPECT_EQ(bar.panelText(5), "<b>FILE NOT SAVED</b>");
    EXPECT_EQ(bar.panelText(2), "LINE: 2, COL:0");
}

TEST_F(MultiSearchTest, TheLineNumberHeaderIsShownWholeAndTheStatusNamesRealPositions) {
    start();
    // Each "x\nhit\n" repeat is 6 characters long, and "hit" starts 2 characters into it.
    openText("p.txt", QByteArray("x\nhit\n").repeated(3000));
    search("hit");
    QTableView* view = results()->tdMultiSearch;
    QHeaderView* header = view->horizontalHeader();
    const QFontMetrics metrics(header->font());
    // The caption and the sort-free header's margins fit in the column.
    EXPECT_GE(view->columnWidth(1), metrics.horizontalAdvance("Line Number") + 8);
    EXPECT_GE(view->columnWidth(1), 70);
    EXPECT_EQ(view->columnWidth(0), 200);

    // While a scan runs, the label names the position of a match it listed.
    QStringList seen;
    // The label is sampled once from the event loop while the scan started by the toolbar button
    // runs.
    QTimer::singleShot(0, window.get(), [&] { seen << results()->lblMultiSearchStatus->text(); });
    trigger("tlbBtnMultiSearh");
    ASSERT_FALSE(seen.isEmpty());
    for (const QString& text : seen) {
        ASSERT_TRUE(text.startsWith("Scanning File - Pos: ")) << text.toStdString();
        // 21 is the length of the "Scanning File - Pos: " prefix.
        const int position = text.mid(21).toInt();
        EXPECT_GE(position, 0) << text.toStdString();
        // Hits start at 2, 8, 14 and so on, so any real match position leaves remainder 2 when
        // divided by 6.
        EXPECT_EQ(position % 6, 2) << text.toStdString(); // where a "hit" starts
    }
    // Once the scan has finished, the label is empty again.
    EXPECT_EQ(results()->lblMultiSearchStatus->text(), "");
}

// ------------------------------------------------------------ SQL-like search

struct SqlSearchTest : MultiSearchTest {
    struct Query {
        QString verb = "Display";
        QString area = "Lines";
        // The value is used as an index into the documents combo. -1 selects its last entry.
        int documents = -1; // -1: "All Documents"
        QString text;
        bool matchCase = false;
        bool wholeWords = false;
    };
    TfrmTools& tools() const { return window->searches().tools(); }
    // Fills the dialog as a user would and presses Enter in the text box.
    void run(const Query& q) {
        // The timer fires inside the modal loop that trigger() enters. seen confirms the dialog
        // actually came up.
        bool seen = false;
        QTimer::singleShot(0, window.get(), [&] {
            auto* dialog = qobject_cast<TfrmTools*>(QApplication::activeModalWidget());
            // A failed ASSERT here returns only from the lambda, so seen stays false and the check
            // after trigger() reports it.
            ASSERT_NE(dialog, nullptr);
            seen = true;
            dialog->cboSqlSelect->setCurrentText(q.verb);
            dialog->cboSqlArea->setCurrentText(q.area);
            dialog->cboSqlSearchDocs->setCurrentIndex(
                q.documents < 0 ? dialog->cboSqlSearchDocs->count() - 1 : q.documents);
            dialog->txtSqlSearch->setText(q.text);
            dialog->chkSqlMultiSearchMatchCase->setChecked(q.matchCase);
            dialog->chkSqlMultiSearchWholeWord->setChecked(q.wholeWords);
            QTest::keyClick(dialog->txtSqlSearch, Qt::Key_Return);
            // If Enter did not close the dialog, rejecting it lets trigger() return.
            if (dialog->isVisible())
                dialog->reject();
        });
        trigger("mnuAdvancedSQLSearch");
        EXPECT_TRUE(seen);
    }
    QString clipboard() const { return QApplication::clipboard()->text(); }
};

TEST_F(SqlSearchTest, DisplayWritesFiveReportLinesPerHitIntoANewDocument) {
    start();
    Container* source = openText("x.txt", "x1\n  x2\ny");
    // Each hit yields "File:", "Line:" and "Result:" lines and then two empty lines. The result
    // text drops the leading spaces of "  x2", and "y" has no hit.
    run({"Display", "Lines", 0, "x"});
    ASSERT_EQ(docs().count(), 2);
    ASSERT_NE(active(), source);
    EXPECT_EQ(active()->documentText(), "File: x.txt\nLine: 1\nResult: x1\n\n\n"
                                        "File: x.txt\nLine: 2\nResult: x2\n\n\n");
    // The new report document is active, has all of its text selected and uses language code 0.
    // The source document is untouched.
    EXPECT_EQ(active()->Editor->selectedText(), active()->documentText());
    EXPECT_EQ(active()->LanguageCode, 0);
    EXPECT_EQ(source->documentText(), "x1\n  x2\ny");
}

// The report names a document by its file: a tab's modified mark is no part of it.
TEST_F(SqlSearchTest, TheReportNamesAModifiedDocumentWithoutItsMark) {
    start();
    openText("m.txt", "x1\n");
    // Typing marks the tab with " (M)". The report must still use the plain file name.
    type("x0\n");
    ASSERT_TRUE(window->tabBar()->tabText(0).endsWith(" (M)"));
    run({"Display", "Lines", 0, "x"});
    EXPECT_EQ(active()->documentText(), "File: m.txt\nLine: 1\nResult: x0\n\n\n"
                                        "File: m.txt\nLine: 2\nResult: x1\n\n\n");
}

TEST_F(SqlSearchTest, VerbsAndAreasDeleteCutAndCopyAsTheyShould) {
    start();
    struct Case {
        const char* verb;
        const char* area;
        const char* text;
        const char* documentAfter;
        const char* clipboardAfter; // nullptr: untouched
    };
    // Delete removes every line holding "x" and keeps "c". Cut removes the line and copies it
    // without its indent. Cut on Words leaves the text but still fills the clipboard. Copy puts "x
    // x" on the clipboard twice, once per hit. Display leaves the clipboard alone.
    const Case cases[] = {
        {"Delete", "Lines", "  a x\nx b\nc\nx", "c", nullptr},
        {"Cut", "Lines", "  int a;\nb\n", "b\n", "int a;\n"},
        {"Cut", "Words (Not Finished)", "  int a;\nb\n", "  int a;\nb\n", "int a;\n"},
        {"Copy", "Lines", "x x\n y \n", "x x\n y \n", "x x\nx x\n"},
        {"Display", "Lines", "x\n", "x\n", nullptr},
    };
    // Search texts, one per entry of cases, by index.
    const char* const needles[] = {"x", "int", "int", "x", "x"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A known clipboard value shows whether a case wrote the clipboard or left it untouched.
        QApplication::clipboard()->setText("untouched");
        Container* doc = openText(QStringLiteral("c%1.txt").arg(i), c.text);
        run({c.verb, c.area, int(docs().Documents.indexOf(doc)), needles[i]});
        EXPECT_EQ(doc->documentText(), c.documentAfter) << c.verb << " " << c.area;
        EXPECT_EQ(clipboard(), c.clipboardAfter ? c.clipboardAfter : "untouched")
            << c.verb << " " << c.area;
    }
    // Deleted lines are reported where each stood when it went.
    EXPECT_EQ(docs().Documents[1]->documentText(),
              "File: c0.txt\nLine: 1\nResult: a x\n\n\nFile: c0.txt\nLine: 1\nResult: x b\n\n\n"
              "File: c0.txt\nLine: 2\nResult: x\n\n\n");
}

TEST_F(SqlSearchTest, DeletedLinesGoInOneUndoStep) {
    start();
    QByteArray text;
    // Every third line of 300, starting with the first, is a "drop N" line. That makes 100
    // deletions and leaves 200 "keep" lines.
    for (int i = 0; i < 300; ++i)
        text += i % 3 == 0 ? "drop " + QByteArray::number(i) + "\n" : "keep\n";
    Container* doc = openText("d.txt", text);
    run({"Delete", "Lines", 0, "drop"});
    EXPECT_EQ(doc->documentText(), QString("keep\n").repeated(200));
    // A single Undo must restore all 100 deleted lines.
    doc->Undo();
    EXPECT_EQ(doc->documentText(), QString::fromUtf8(text));
}

TEST_F(SqlSearchTest, WholeWordsAndMatchCaseAndAnEmptyResult) {
    start();
    Container* doc = openText("w.txt", "print(1);\nint a;\nInt b;\n");
    // Whole words without match case finds "int" and "Int" but not "print".
    run({"Display", "Lines", 0, "int", false, true});
    EXPECT_EQ(active()->documentText(), "File: w.txt\nLine: 2\nResult: int a;\n\n\n"
                                        "File: w.txt\nLine: 3\nResult: Int b;\n\n\n");
    docs().ActivateDocument(docs().Documents.indexOf(doc), true);
    run({"Display", "Lines", 0, "Int", true, false});
    EXPECT_EQ(active()->documentText(), "File: w.txt\nLine: 3\nResult: Int b;\n\n\n");
    // Nothing found: an empty report, and Copy empties the clipboard's text.
    docs().ActivateDocument(docs().Documents.indexOf(doc), true);
    QApplication::clipboard()->setText("old");
    // A search with no hits still creates an empty report, and Copy sets the clipboard to empty
    // text.
    run({"Copy", "Lines", 0, "nothing"});
    EXPECT_EQ(active()->documentText(), "");
    EXPECT_EQ(clipboard(), "");
}

TEST_F(SqlSearchTest, AllDocumentsAreScannedInTabOrder) {
    start();
    openText("one.txt", "k1\n");
    openText("two.txt", "none\n");
    openText("three.txt", "k3\nk4\n");
    docs().ActivateDocument(1, true);
    // Although two.txt is active, every document is scanned from the first tab. two.txt
    // contributes nothing.
    run({"Display", "Lines", -1, "k"});
    EXPECT_EQ(active()->documentText(), "File: one.txt\nLine: 1\nResult: k1\n\n\n"
                                        "File: three.txt\nLine: 1\nResult: k3\n\n\n"
                                        "File: three.txt\nLine: 2\nResult: k4\n\n\n");
}

TEST_F(SqlSearchTest, TheDialogOffersTheActiveDocumentAndDisplayAndKeepsTheText) {
    start();
    openText("one.txt", "a\n");
    Container* two = openText("two.txt", "b\n");
    two->Editor->insert("z");
    // The earlier Copy run leaves the text "a" behind and adds a report document at index 2.
    run({"Copy", "Lines", 0, "a"});
    docs().ActivateDocument(1, true);
    QStringList entries;
    QString verb, text;
    int selected = -1;
    bool stillOpen = false;
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<TfrmTools*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->cboSqlSearchDocs->count(); ++i)
            entries << dialog->cboSqlSearchDocs->itemText(i);
        selected = dialog->cboSqlSearchDocs->currentIndex();
        verb = dialog->cboSqlSelect->currentText();
        text = dialog->txtSqlSearch->text();
        // An empty text runs nothing and leaves the dialog open; Escape closes it.
        dialog->txtSqlSearch->clear();
        // With an empty text, Enter runs nothing and the dialog stays open. Escape then closes it.
        QTest::keyClick(dialog->cboSqlArea, Qt::Key_Return);
        stillOpen = dialog->isVisible();
        QTest::keyClick(dialog->chkSqlMultiSearchMatchCase, Qt::Key_Escape);
    });
    const int before = docs().count();
    trigger("mnuAdvancedSQLSearch");
    // The entries show each tab caption, including two.txt's " (M)" mark and the report's caption,
    // with "All Documents" last. The active index 1 is preselected, the verb is back at "Display"
    // after the Copy run, and the text "a" is kept.
    EXPECT_EQ(entries, QStringList({"one.txt", "two.txt (M)",
                                    docs().tabCaption(docs().Documents[2]), "All Documents"}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(verb, "Display");
    EXPECT_EQ(text, "a");
    EXPECT_TRUE(stillOpen);
    // No report was added, so nothing ran.
    EXPECT_EQ(docs().count(), before);
    EXPECT_FALSE(tools().isVisible());
}

} // namespace
