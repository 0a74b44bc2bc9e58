/*
 * End-to-end tests of the window's searches: the quick-search bar, the Find and Replace dialog
 * with F3/F4, Replace All, the progress of long runs, and the search toolbars. Documents are
 * opened from temporary files, selections are set and read directly through Scintilla positions,
 * and modal dialogs are filled from a zero-delay timer queued before the command that opens them.
 * Questions and messages go through the scripted prompter, whose queued answers are used in order
 * and whose record of shown prompts the tests check. Replace All results are checked for undo as a
 * single step, the status-bar count, the FailSafe copy and termination on empty regular-expression
 * matches.
 */
#include "MainWindowFixture.h"

#include "documents/ui/DocumentStatusBar.h"
#include "support/HangGuards.h"

#include "tools/MultiSearchResults.h"
#include "tools/ui/MultiSearch.h"
#include "tools/ui/MultiSearchBar.h"
#include "tools/ui/QuickSearchBar.h"
#include "tools/ui/SciSearchReplace.h"
#include "tools/ui/SearchReplace.h"
#include "tools/ui/Searches.h"
#include "tools/ui/Tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

// Exact message texts that the prompter records, so tests can compare against the shown strings.
const QString kNoSearchText = QStringLiteral(
    "No search text specified. First you need to specify the text to be searched. To do this, "
    "double click a word and press Ctrl+F and press the \"Find\" button at least once or press "
    "Ctrl+F and type the word to be searched and press the \"Find\" button at least once and "
    "then you can use F3.");
const QString kRestartForwards = QStringLiteral(
    "Searching has finished. Would you like to restart the search from the beginning of the "
    "file?");
const QString kRestartBackwards = QStringLiteral(
    "Searching has finished. Would you like to restart the search from the end of the file?");

// Positions are Scintilla byte offsets, printed half-open as [start, end).
struct Selection {
    long start;
    long end;
    bool operator==(const Selection& o) const { return start == o.start && end == o.end; }
};
// Lets gtest print a Selection when an EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& out, const Selection& s) {
    return out << '[' << s.start << ", " << s.end << ')';
}

struct SearchTest : MainWindowTest {
    Searches& searches() const { return window->searches(); }
    QuickSearchBar& quick() const { return searches().quickSearch(); }
    MultiSearchBar& multi() const { return searches().multiSearch(); }

    Container* openText(const QString& name, const QByteArray& text) {
        EXPECT_TRUE(docs().OpenDocument(file(name, text)));
        return active();
    }
    // Reads the selection as start and end, so the direction the selection was made in does not
    // matter.
    Selection selection() const {
        OrbEditor* e = active()->Editor;
        return {e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
                e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)};
    }
    // SCI_SETSEL takes the anchor first and the caret second.
    void select(long start, long end) const {
        active()->Editor->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                                        static_cast<unsigned long>(start), end);
    }
    // An empty selection places the caret without selecting anything.
    void caretAt(long position) const { select(position, position); }

    // Runs `fill` on the modal dialog the command opens, then lets the
    // command go on.
    void withDialog(const char* command, std::function<void(QWidget*)> fill) {
        bool seen = false;
        QTimer::singleShot(0, window.get(), [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            seen = true;
            fill(dialog);
        });
        trigger(command);
        EXPECT_TRUE(seen) << command;
    }
    // The default button, cmdOk, runs the dialog's search or replace; other buttons can be passed
    // to close it differently.
    void searchDialog(const char* command, const QString& text,
                      const std::function<void(TfrmSearchReplace*)>& options = {},
                      const char* button = "cmdOk") {
        withDialog(command, [&](QWidget* dialog) {
            auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
            ASSERT_NE(form, nullptr);
            form->cboSearchText->setEditText(text);
            if (options)
                options(form);
            form->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
    }
    // Search & Replace with its Replace All button.
    void replaceAll(const QString& text, const QString& replacement,
                    const std::function<void(TfrmSearchReplace*)>& options = {}) {
        withDialog("mnuFindAndReplace", [&](QWidget* dialog) {
            auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
            ASSERT_NE(form, nullptr);
            form->setOptions({});
            form->cboSearchText->setEditText(text);
            form->cboReplaceText->setEditText(replacement);
            if (options)
                options(form);
            form->cmdReplaceAll->click();
        });
    }
    // The status bar's temporary message, where Replace All reports its count.
    QString notice() const { return window->statusBar()->currentMessage(); }
    // Plain OK messages are left out, so only the yes/no questions remain, in the order they were
    // asked.
    QStringList questions() const {
        QStringList texts;
        for (const auto& shown : prompter.shown())
            if (shown.buttons != PromptButtons::Ok)
                texts << shown.text;
        return texts;
    }
};

// ------------------------------------------------------------ quick search

TEST_F(SearchTest, QuickSearchStartsOneTextLengthAfterTheSelectionAndNeverWraps) {
    start();
    openText("a.txt", "foo bar foo");
    caretAt(0);
    // The first three characters after the caret are skipped: the second foo.
    quick().cboSingleSearch->setEditText("foo");
    EXPECT_EQ(selection(), (Selection{8, 11}));
    // At the last match nothing moves and nothing is said.
    trigger("cmdSingleSearch");
    trigger("tlbtnSingleSearchDown");
    EXPECT_EQ(selection(), (Selection{8, 11}));
    // Up finds the nearest match before the selection, then stops at the first.
    trigger("tlbtnSingleSearchUp");
    EXPECT_EQ(selection(), (Selection{0, 3}));
    trigger("tlbtnSingleSearchUp");
    EXPECT_EQ(selection(), (Selection{0, 3}));
    // From a caret after the last foo, Up selects that foo.
    caretAt(11);
    trigger("tlbtnSingleSearchUp");
    EXPECT_EQ(selection(), (Selection{8, 11}));
    EXPECT_TRUE(prompter.shown().isEmpty());
    // An empty text does nothing.
    caretAt(2);
    quick().cboSingleSearch->setEditText("");
    trigger("cmdSingleSearch");
    EXPECT_EQ(selection(), (Selection{2, 2}));
}

TEST_F(SearchTest, QuickSearchFollowsTypingAndTheArrowKeysWithoutSwallowingThem) {
    start();
    openText("a.txt", "abc abd abc abd");
    caretAt(0);
    QLineEdit* box = quick().cboSingleSearch->lineEdit();
    // Each keystroke searches from the previous match's start plus the new length.
    QTest::keyClicks(box, "ab");
    EXPECT_EQ(selection(), (Selection{8, 10})); // "a" at 4, then "ab" from 4 + 2
    QTest::keyClick(box, Qt::Key_D);
    EXPECT_EQ(selection(), (Selection{12, 15})); // "abd" from 4 + 3
    // Left moves the line-edit cursor from 3 to 2 and also runs an upward search from the current
    // match.
    QTest::keyClick(box, Qt::Key_Left);          // Up, and the cursor moves left
    EXPECT_EQ(selection(), (Selection{4, 7}));
    EXPECT_EQ(box->cursorPosition(), 2);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(selection(), (Selection{4, 7})); // no abd before 4
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(selection(), (Selection{12, 15}));
    // Up goes back to [4, 7), and Return then searches forward again, reaching [12, 15).
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(selection(), (Selection{12, 15}));
    // Right only moves the cursor, from 2 to 3.
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_EQ(box->cursorPosition(), 3);
}

TEST_F(SearchTest, QuickSearchHonoursMatchCaseAndWholeWords) {
    start();
    openText("a.txt", "x Foo foobar foo FOO");
    struct Case {
        bool matchCase, wholeWords;
        Selection expected;
    };
    // Selecting the first Foo, which ends at 5, makes each search start after it, so foobar at 6
    // is the first candidate and the foo at 13 is the first whole word.
    const Case cases[] = {
        {false, false, {6, 9}},  // foo in foobar
        {true, false, {6, 9}},   // foobar is lower case
        {false, true, {13, 16}}, // foobar is no whole word
        {true, true, {13, 16}},
    };
    for (const Case& c : cases) {
        quick().chkSingleSearchMatchCase->setChecked(c.matchCase);
        quick().chkSingleSearchWholeWords->setChecked(c.wholeWords);
        // Clearing the text first makes the next edit a fresh search that starts from the
        // selection set on the line below.
        quick().cboSingleSearch->setEditText("");
        select(2, 5); // the first Foo
        quick().cboSingleSearch->setEditText("foo");
        EXPECT_EQ(selection(), c.expected) << c.matchCase << c.wholeWords;
    }
    quick().chkSingleSearchMatchCase->setChecked(true);
    select(2, 5);
    // With match case on, FOO matches only the upper-case word at 17.
    quick().cboSingleSearch->setEditText("FOO");
    EXPECT_EQ(selection(), (Selection{17, 20}));
}

// ------------------------------------------------------------ dialogs and F3/F4

TEST_F(SearchTest, SearchAgainBeforeAnySearchAsksForASearchText) {
    start();
    openText("a.txt", "foo bar foo");
    // F3 and F4 both need a text from an earlier dialog search, so each shows the same information
    // message.
    trigger("mnuSearchAgain");
    trigger("mnuSearchReplaceAgain");
    EXPECT_EQ(prompter.messageTexts(), QStringList({kNoSearchText, kNoSearchText}));
    EXPECT_EQ(prompter.shown().first().icon, PromptIcon::Information);
    // A search that found nothing leaves F3 as it was.
    searchDialog("mnuFind", "zzz");
    prompter.clear();
    trigger("mnuSearchAgain");
    EXPECT_EQ(prompter.messageTexts(), QStringList{kNoSearchText});
}

TEST_F(SearchTest, SearchFileOpensWithTheSelectionAndF3RestartsFromTheBeginningOnYes) {
    start();
    openText("a.txt", "foo bar foo bar");
    select(4, 7);
    QString offered;
    withDialog("mnuFind", [&](QWidget* dialog) {
        auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
        // The selected "bar" fills the search box, and OK searches from the end of the selection,
        // reaching the bar at 12.
        offered = form->cboSearchText->currentText();
        form->cmdOk->click();
    });
    EXPECT_EQ(offered, "bar");
    EXPECT_EQ(selection(), (Selection{12, 15}));
    // At the last match F3 asks; Yes selects the first match.
    prompter.queueAnswer(PromptAnswer::Yes);
    // The match at 12 is the last one, so F3 asks to restart, and Yes selects the first bar from
    // the beginning.
    trigger("mnuSearchAgain");
    EXPECT_EQ(questions(), QStringList{kRestartForwards});
    EXPECT_EQ(selection(), (Selection{4, 7}));
    // No leaves the selection where it is.
    select(12, 15);
    prompter.clear();
    prompter.queueAnswer(PromptAnswer::No);
    trigger("mnuSearchAgain");
    EXPECT_EQ(questions(), QStringList{kRestartForwards});
    EXPECT_EQ(selection(), (Selection{12, 15}));
    // Nothing selected: the dialog opens empty, the earlier text is in its history.
    caretAt(0);
    QStringList history;
    withDialog("mnuFind", [&](QWidget* dialog) {
        auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
        offered = form->cboSearchText->currentText();
        for (int i = 0; i < form->cboSearchText->count(); ++i)
            history << form->cboSearchText->itemText(i);
        form->cmdCancel->click();
    });
    EXPECT_EQ(offered, "");
    EXPECT_EQ(history, QStringList{"bar"});
}

TEST_F(SearchTest, RestartFindsAMatchAtTheVeryStart) {
    start();
    openText("a.txt", "foo x foo");
    // The caret at 1 is past the foo at 0, so the first search finds 6; the restart after Yes must
    // still find the match that starts at position 0, and only one question is asked.
    caretAt(1);
    searchDialog("mnuFind", "foo");
    EXPECT_EQ(selection(), (Selection{6, 9}));
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuSearchAgain");
    EXPECT_EQ(selection(), (Selection{0, 3}));
    EXPECT_EQ(questions().size(), 1);
}

TEST_F(SearchTest, WhenTheTextIsGoneYesAsksAgainAndNoEndsTheLoop) {
    start();
    openText("a.txt", "foo bar");
    caretAt(0);
    searchDialog("mnuFind", "bar");
    // The search text no longer occurs, so each Yes restarts, finds nothing and asks again; No
    // ends the loop, and all three queued answers are used.
    active()->setDocumentText("nothing here");
    prompter.queueAnswer(PromptAnswer::Yes);
    prompter.queueAnswer(PromptAnswer::Yes);
    prompter.queueAnswer(PromptAnswer::No);
    trigger("mnuSearchAgain");
    EXPECT_EQ(questions(), QStringList({kRestartForwards, kRestartForwards, kRestartForwards}));
    EXPECT_TRUE(prompter.unanswered().isEmpty());
}

TEST_F(SearchTest, SearchUpAsksToRestartFromTheEnd) {
    start();
    openText("a.txt", "foo bar foo bar");
    // Searching backwards from the end finds the foo at 8, F3 then goes on backwards to the foo at
    // 0, and the next F3 asks to restart from the end, which finds 8 again.
    caretAt(15);
    searchDialog("mnuFind", "foo", [](TfrmSearchReplace* f) { f->chkBackwards->setChecked(true); });
    EXPECT_EQ(selection(), (Selection{8, 11}));
    trigger("mnuSearchAgain");
    EXPECT_EQ(selection(), (Selection{0, 3}));
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuSearchAgain");
    EXPECT_EQ(questions(), QStringList{kRestartBackwards});
    EXPECT_EQ(selection(), (Selection{8, 11}));
}

TEST_F(SearchTest, DialogOptionsWholeWordsCaseRegularExpressionAndSelection) {
    start();
    openText("a.txt", "Print print int Int x1 x22 int");
    struct Case {
        const char* text;
        std::function<void(TfrmSearchReplace*)> options;
        Selection expected;
    };
    // In "Print print int Int x1 x22 int", the caret at 1 lies before the "int" inside Print at 2;
    // whole words skips to 12, case skips to Int at 16, the pattern needs two digits so x1 fails
    // and x22 at 23 matches, and without From Caret the first int is the one inside Print.
    const Case cases[] = {
        {"int", [](TfrmSearchReplace* f) { f->chkWholeWords->setChecked(true); }, {12, 15}},
        {"Int", [](TfrmSearchReplace* f) { f->chkCaseSensitive->setChecked(true); }, {16, 19}},
        {"x[0-9]{2}",
         [](TfrmSearchReplace* f) { f->chkRegularExpression->setChecked(true); },
         {23, 26}},
        {"int", [](TfrmSearchReplace* f) { f->chkFromCaret->setChecked(false); }, {2, 5}},
    };
    for (const Case& c : cases) {
        caretAt(1);
        searchDialog("mnuFind", c.text, [&](TfrmSearchReplace* f) {
            f->setOptions({});
            f->chkFromCaret->setChecked(true);
            c.options(f);
        });
        EXPECT_EQ(selection(), c.expected) << c.text;
    }
    // Selected text only: the search stays within the selection.
    select(20, 30);
    searchDialog("mnuFind", "int", [](TfrmSearchReplace* f) {
        f->setOptions({});
        f->chkSelectionOnly->setChecked(true);
    });
    EXPECT_EQ(selection(), (Selection{27, 30}));
    // [0, 10) holds no x1, so the selection is kept and the not-found message is shown.
    select(0, 10);
    prompter.clear();
    searchDialog("mnuFind", "x1",
                 [](TfrmSearchReplace* f) { f->chkSelectionOnly->setChecked(true); });
    EXPECT_EQ(selection(), (Selection{0, 10}));
    EXPECT_EQ(prompter.messageTexts(), QStringList{"Search text \"x1\" not found."});
}

TEST_F(SearchTest, ReplaceAsksBeforeEachReplacementAndF4WorksInTheDocumentActiveNow) {
    start();
    Container* first = openText("a.txt", "old x old y old");
    caretAt(0);
    // Yes replaces the first old, No skips the second, and Cancel stops at the third, so three
    // questions are asked and one replacement is made.
    prompter.queueAnswer(PromptAnswer::Yes);
    prompter.queueAnswer(PromptAnswer::No);
    prompter.queueAnswer(PromptAnswer::Cancel);
    withDialog("mnuFindAndReplace", [](QWidget* dialog) {
        auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
        form->cboSearchText->setEditText("old");
        form->cboReplaceText->setEditText("new!");
        form->cmdOk->click();
    });
    EXPECT_EQ(first->documentText(), "new! x old y old");
    EXPECT_EQ(questions(), QStringList({"Replace this occurrence of \"old\" with \"new!\"?",
                                        "Replace this occurrence of \"old\" with \"new!\"?",
                                        "Replace this occurrence of \"old\" with \"new!\"?"}));

    // F4 reuses the last replace in the document that is active now, which is the new one, and
    // leaves the first document as it was.
    Container* second = openText("b.txt", "old old\nkeep\nold");
    ASSERT_NE(second, first);
    caretAt(0);
    prompter.clear();
    prompter.queueAnswer(PromptAnswer::Yes);
    prompter.queueAnswer(PromptAnswer::No);
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuSearchReplaceAgain");
    EXPECT_EQ(second->documentText(), "new! old\nkeep\nnew!");
    EXPECT_EQ(first->documentText(), "new! x old y old");
    // At the end F4 asks to restart; after Yes the next match is selected, not replaced.
    prompter.clear();
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuSearchReplaceAgain");
    EXPECT_EQ(questions(), QStringList{kRestartForwards});
    EXPECT_EQ(second->documentText(), "new! old\nkeep\nnew!");
    EXPECT_EQ(selection(), (Selection{5, 8}));
}

TEST_F(SearchTest, ReplaceAllReplacesEveryMatchAsOneUndoStep) {
    start();
    Container* c = openText("a.txt", "a-a-a\na");
    // Even with the caret at 3, Replace All changes every match, including the one before the
    // caret, without asking.
    caretAt(3);
    withDialog("mnuFindAndReplace", [](QWidget* dialog) {
        auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
        form->cboSearchText->setEditText("a");
        form->cboReplaceText->setEditText("bb");
        form->cmdReplaceAll->click();
    });
    EXPECT_EQ(c->documentText(), "bb-bb-bb\nbb");
    EXPECT_TRUE(prompter.shown().isEmpty());
    c->Undo();
    EXPECT_EQ(c->documentText(), "a-a-a\na");
}

TEST_F(SearchTest, RegularExpressionReplaceAllStepsPastEmptyMatches) {
    // A pattern that matches nothing at a place is replaced there once; after
    // an empty match the search goes on one character further, and an empty
    // match right where a replaced one ended is not taken.
    start();
    // The deadline stops the test if a loop over empty matches never ends.
    const Deadline deadline(60, "Replace All with empty matches");
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
        int count;
    };
    // In "abxd" with x*, the empty match at 3, right after the replaced x, is not taken, which
    // gives 4 replacements; in "xx" the one match takes both characters; the multibyte case steps
    // by whole characters; an empty pattern does nothing.
    const Case cases[] = {
        {"ab\ncd", "$", ";", "ab;\ncd;", 2},
        {"ab\ncd\n", "$", ";", "ab;\ncd;\n;", 3},
        {"ab\ncd", "^", ";", ";ab\n;cd", 2},
        {"ab cd", "\\b", ";", ";ab; ;cd;", 4},
        {"abxd", "x*", ";", ";a;b;d;", 4},
        {"xx", "x*", ";", ";", 1},
        {"a\n\nb", "^$", "-", "a\n-\nb", 1},
        {"a\r\nb", "$", ";", "a;\r\nb;", 2},
        {"\xc3\xa9"
         "a",
         "x*", ";", ";\xc3\xa9;a;", 3},
        {"ab", "", ";", "ab", 0}, // no search text: nothing to do
        {"a1b22", "[0-9]*", "#", "#a#b#", 3},
        {"foo", "(o)", "[\\1]", "f[o][o]", 2},
    };
    for (const Case& c : cases) {
        Container* doc = openText("e.txt", c.text);
        // The caret is not at the start, yet every expected result covers the whole text, so
        // Replace All starts from the beginning.
        caretAt(1);
        window->statusBar()->clearMessage();
        replaceAll(QString::fromUtf8(c.pattern), QString::fromUtf8(c.replacement),
                   [](TfrmSearchReplace* f) { f->chkRegularExpression->setChecked(true); });
        EXPECT_EQ(doc->documentText(), QString::fromUtf8(c.expected)) << c.text << " " << c.pattern;
        if (c.count > 0) {
            EXPECT_EQ(notice(), QStringLiteral("%1 occurrence%2 replaced")
                                    .arg(c.count)
                                    .arg(c.count == 1 ? "" : "s"))
                << c.pattern;
        }
        // One undo step takes it all back.
        doc->Undo();
        EXPECT_EQ(doc->documentText(), QString::fromUtf8(c.text)) << c.pattern;
        // No answers the save question on close, so the next case opens e.txt again with new text.
        prompter.queueAnswer(PromptAnswer::No);
        trigger("mnuCloseFile");
    }
}

TEST_F(SearchTest, ReplaceAllKeepsAFailSafeCopyFirstAndReportsInTheStatusBar) {
    start();
    Container* doc = openText("a.txt", "one two one\ntwo one\n");
    // Panel 5 shows whether the file is saved.
    window->UpdateStatusBar();
    DocumentStatusBar& bar = window->statusPanels();
    ASSERT_EQ(bar.panelText(5), "FILE: SAVED");
    // The window is on screen: the copies of the text as opened are taken.
    QCoreApplication::processEvents();
    caretAt(0);
    type("edited ");
    // Typing does not update the copy; only Replace All writes it again, and it writes the text as
    // it stood just before the replacement.
    ASSERT_EQ(app.read("FailSafe/File0.txt"), "one two one\ntwo one\n");
    // The copy holds the text as it was before the replacement.
    replaceAll("one", "1");
    EXPECT_EQ(app.read("FailSafe/File0.txt"), "edited one two one\ntwo one\n");
    EXPECT_EQ(doc->documentText(), "edited 1 two 1\ntwo 1\n");
    EXPECT_EQ(notice(), "3 occurrences replaced");
    EXPECT_TRUE(prompter.shown().isEmpty());
    // The status bar follows the change at once.
    EXPECT_EQ(bar.panelText(5), "<b>FILE NOT SAVED</b>");
    // F3 goes on with the search that replaced: it found something, so at
    // the end it offers to start again.
    prompter.queueAnswer(PromptAnswer::No);
    trigger("mnuSearchAgain");
    EXPECT_EQ(questions(), QStringList{kRestartForwards});
    // A single one is said in the singular; none gives the dialog's own message.
    replaceAll("edited 1", "e");
    EXPECT_EQ(notice(), "1 occurrence replaced");
    EXPECT_EQ(doc->documentText(), "e two 1\ntwo 1\n");
    prompter.clear();
    replaceAll("zzz", "z");
    EXPECT_EQ(prompter.messageTexts(), QStringList{"Search text \"zzz\" not found."});
}

TEST_F(SearchTest, UndoingAReplaceAllOfManyPlacesReportsTheChangeOnce) {
    start();
    const int lines = 3000;
    // Many lines with word wrap make it visible if an undo of thousands of replacements is
    // reported once per change; the event mask and wrap mode are saved here to check that they
    // come back.
    Container* doc = openText("u.txt", QByteArray("a b a\n").repeated(lines));
    OrbEditor* editor = doc->Editor;
    const long events = editor->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    editor->setWrapMode(QsciScintilla::WrapWord);
    replaceAll("a", "c");
    ASSERT_EQ(doc->documentText(), QStringLiteral("c b c\n").repeated(lines));
    struct Way {
        const char* name;
        std::function<void()> run;
        QString expected;
    };
    const Way ways[] = {
        {"Ctrl+Z in the editor", [&] { QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier); },
         QStringLiteral("a b a\n").repeated(lines)},
        {"Redo", [&] { doc->Redo(); }, QStringLiteral("c b c\n").repeated(lines)},
        {"Undo", [&] { trigger("mnuUndo"); }, QStringLiteral("a b a\n").repeated(lines)},
    };
    for (const Way& way : ways) {
        // Every way of undoing or redoing must send exactly one textChanged.
        QSignalSpy changed(editor, &QsciScintilla::textChanged);
        way.run();
        EXPECT_EQ(doc->documentText(), way.expected) << way.name;
        EXPECT_EQ(changed.count(), 1) << way.name;
        // Changes are reported one by one again afterwards.
        EXPECT_EQ(editor->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK), events)
            << way.name;
        EXPECT_EQ(editor->wrapMode(), QsciScintilla::WrapWord) << way.name;
    }
    QSignalSpy typed(editor, &QsciScintilla::textChanged);
    // Normal typing still sends one textChanged afterwards.
    type("x");
    EXPECT_EQ(typed.count(), 1);
}

TEST_F(SearchTest, ALongReplaceAllShowsProgressAndCancelKeepsWhatWasDone) {
    start();
    const int lines = 20000;
    Container* doc = openText("big.txt", QByteArray("a b\n").repeated(lines));
    // A threshold of 0 shows the progress dialog from the start of Replace All.
    searches().sciSearch().setProgressShownAfter(0);
    QString label;
    bool cancelled = false;
    withDialog("mnuFindAndReplace", [&](QWidget* dialog) {
        auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
        form->setOptions({});
        form->cboSearchText->setEditText("a");
        form->cboReplaceText->setEditText("c");
        // Runs once Replace All is under way.
        QTimer::singleShot(0, window.get(), [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<QProgressDialog*>(w);
                    progress && progress->isVisible()) {
                    label = progress->labelText();
                    progress->cancel();
                    cancelled = true;
                }
            }
        });
        form->cmdReplaceAll->click();
    });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(label, "Replacing \"a\" with \"c\"...");
    const QString text = doc->documentText();
    // done counts the replacements made before the cancel: more than none and fewer than all
    // lines.
    const int done = int(text.count(QLatin1Char('c')));
    EXPECT_GT(done, 0);
    EXPECT_LT(done, lines);
    // What was done is the first lines, in one undo step, and the bar says how many.
    EXPECT_TRUE(text.startsWith(QStringLiteral("c b\n").repeated(done) + QStringLiteral("a b\n")));
    EXPECT_EQ(notice(), done == 1 ? QStringLiteral("1 occurrence replaced")
                                  : QStringLiteral("%1 occurrences replaced").arg(done));
    doc->Undo();
    EXPECT_EQ(doc->documentText(), QStringLiteral("a b\n").repeated(lines));
}

// Lines "foo x\nfoo y\nfoo z" have foo at 0, 6 and 12; the selected match that filled the dialog
// is the first one offered, whichever way the search runs.
TEST_F(SearchTest, ReplaceOffersTheSelectedMatchThatFilledTheDialogFirst) {
    start();
    struct Case {
        Selection selected;
        bool backwards;
        QList<PromptAnswer> answers;
        const char* expected;
    };
    const Case cases[] = {
        // A double-clicked foo on the first line: it is the first one offered.
        {{0, 3},
         false,
         {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes},
         "bar x\nfoo y\nbar z"},
        {{6, 9}, false, {PromptAnswer::Yes, PromptAnswer::Cancel}, "foo x\nbar y\nfoo z"},
        // Backwards from the last one, which comes first.
        {{12, 15},
         true,
         {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes},
         "bar x\nfoo y\nbar z"},
    };
    for (const Case& c : cases) {
        Container* doc = openText("r.txt", "foo x\nfoo y\nfoo z");
        select(c.selected.start, c.selected.end);
        prompter.clear();
        for (PromptAnswer a : c.answers)
            prompter.queueAnswer(a);
        QString offered;
        withDialog("mnuFindAndReplace", [&](QWidget* dialog) {
            auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
            offered = form->cboSearchText->currentText();
            form->setOptions({});
            form->chkFromCaret->setChecked(true);
            form->chkBackwards->setChecked(c.backwards);
            form->cboReplaceText->setEditText("bar");
            form->cmdOk->click();
        });
        EXPECT_EQ(offered, "foo");
        EXPECT_EQ(doc->documentText(), c.expected) << c.selected;
        EXPECT_EQ(questions().size(), c.answers.size()) << c.selected;
        prompter.queueAnswer(PromptAnswer::No);
        trigger("mnuCloseFile");
    }
}

TEST_F(SearchTest, InteractiveReplaceOfAnEmptyMatchMovesOn) {
    // Yes to every question still comes to an end.
    start();
    const Deadline deadline(60, "Replace with empty matches");
    // With $ there are two empty matches, one at the end of each line, so only two of the five Yes
    // answers are used and the replace ends.
    Container* doc = openText("e.txt", "ab\ncd");
    caretAt(0);
    for (int i = 0; i < 5; ++i)
        prompter.queueAnswer(PromptAnswer::Yes);
    withDialog("mnuFindAndReplace", [](QWidget* dialog) {
        auto* form = qobject_cast<TfrmSearchReplace*>(dialog);
        form->setOptions({});
        form->chkFromCaret->setChecked(true);
        form->chkRegularExpression->setChecked(true);
        form->cboSearchText->setEditText("$");
        form->cboReplaceText->setEditText(";");
        form->cmdOk->click();
    });
    EXPECT_EQ(doc->documentText(), "ab;\ncd;");
    EXPECT_EQ(questions().size(), 2);
}

// ------------------------------------------------------------ toolbars and keys

TEST_F(SearchTest, SearchPageHoldsBothToolbarsWithKeysViewTogglesAndNamedControls) {
    start();
    struct Key {
        const char* command;
        QKeySequence key;
    };
    const Key keys[] = {{"mnuFind", QKeySequence(Qt::CTRL | Qt::Key_F)},
                        {"mnuFindAndReplace", QKeySequence(Qt::CTRL | Qt::Key_R)},
                        {"mnuSearchAgain", QKeySequence(Qt::Key_F3)},
                        {"mnuSearchReplaceAgain", QKeySequence(Qt::Key_F4)}};
    for (const Key& k : keys)
        EXPECT_EQ(window->action(k.command)->shortcut(), k.key) << k.command;
    // Ctrl+H is a second shortcut for Find and Replace, next to Ctrl+R.
    EXPECT_TRUE(window->action("mnuFindAndReplace")
                    ->shortcuts()
                    .contains(QKeySequence(Qt::CTRL | Qt::Key_H)));

    auto* quickBar = window->findChild<QToolBar*>("tlbQuickSearch");
    auto* multiBar = window->findChild<QToolBar*>("tlbMultiSearch");
    ASSERT_TRUE(quickBar && multiBar);
    EXPECT_TRUE(quickBar->isAncestorOf(quick().cboSingleSearch));
    EXPECT_TRUE(multiBar->isAncestorOf(multi().cboMultiSearch));
    // The multi-search box starts with this text, spelled as it stands.
    EXPECT_EQ(multi().cboMultiSearch->currentText(), "Seach Text");
    EXPECT_EQ(multi().chkMultiSearchRange->currentText(), "All Files");
    // Each control must have an accessible name, and with no document open only the multi-search
    // controls are enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{
             quick().cboSingleSearch, quick().chkSingleSearchMatchCase,
             quick().chkSingleSearchWholeWords, multi().cboMultiSearch, multi().chkMultiSearchRange,
             multi().chkMultiSearchMatchCase, multi().chkMultiSearchWholeWord}) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        // No document open: the quick search waits for one; the multi-search
        // can search files on disk.
        EXPECT_EQ(w->isEnabled(), multiBar->isAncestorOf(w)) << w->objectName().toStdString();
    }
    EXPECT_TRUE(window->action("tlbBtnMultiSearh")->isEnabled());
    EXPECT_FALSE(window->action("mnuFind")->isEnabled());
    openText("a.txt", "x");
    EXPECT_TRUE(quick().cboSingleSearch->isEnabled());
    EXPECT_TRUE(multi().cboMultiSearch->isEnabled());
    EXPECT_TRUE(window->action("mnuAdvancedSQLSearch")->isEnabled());

    // The View toggles show and hide the two bars and remember it.
    // (The Search page is not in front, so "shown" means not hidden.)
    ASSERT_FALSE(quickBar->isHidden());
    trigger("mnuQuickSearchBar");
    EXPECT_TRUE(quickBar->isHidden());
    // Each toggle writes the bar's visibility under MAIN in the settings.
    EXPECT_FALSE(settings().getBool("MAIN", "QuickSearch Toolbar", true));
    trigger("mnuMultiSearchBar");
    EXPECT_TRUE(multiBar->isHidden());
    EXPECT_FALSE(settings().getBool("MAIN", "MultiSearch Toolbar", true));
}

} // namespace
