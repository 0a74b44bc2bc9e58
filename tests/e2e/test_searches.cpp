#include "MainWindowFixture.h"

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
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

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

struct Selection {
    long start;
    long end;
    bool operator==(const Selection& o) const { return start == o.start && end == o.end; }
};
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
    Selection selection() const {
        OrbEditor* e = active()->Editor;
        return {e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART),
                e->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)};
    }
    void select(long start, long end) const {
        active()->Editor->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                                        static_cast<unsigned long>(start), end);
    }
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
    QTest::keyClick(box, Qt::Key_Left);          // Up, and the cursor moves left
    EXPECT_EQ(selection(), (Selection{4, 7}));
    EXPECT_EQ(box->cursorPosition(), 2);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(selection(), (Selection{4, 7})); // no abd before 4
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(selection(), (Selection{12, 15}));
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(selection(), (Selection{12, 15}));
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
    const Case cases[] = {
        {false, false, {6, 9}},  // foo in foobar
        {true, false, {6, 9}},   // foobar is lower case
        {false, true, {13, 16}}, // foobar is no whole word
        {true, true, {13, 16}},
    };
    for (const Case& c : cases) {
        quick().chkSingleSearchMatchCase->setChecked(c.matchCase);
        quick().chkSingleSearchWholeWords->setChecked(c.wholeWords);
        quick().cboSingleSearch->setEditText("");
        select(2, 5); // the first Foo
        quick().cboSingleSearch->setEditText("foo");
        EXPECT_EQ(selection(), c.expected) << c.matchCase << c.wholeWords;
    }
    quick().chkSingleSearchMatchCase->setChecked(true);
    select(2, 5);
    quick().cboSingleSearch->setEditText("FOO");
    EXPECT_EQ(selection(), (Selection{17, 20}));
}

// ------------------------------------------------------------ dialogs and F3/F4

TEST_F(SearchTest, SearchAgainBeforeAnySearchAsksForASearchText) {
    start();
    openText("a.txt", "foo bar foo");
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
        offered = form->cboSearchText->currentText();
        form->cmdOk->click();
    });
    EXPECT_EQ(offered, "bar");
    EXPECT_EQ(selection(), (Selection{12, 15}));
    // At the last match F3 asks; Yes selects the first match.
    prompter.queueAnswer(PromptAnswer::Yes);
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
    EXPECT_TRUE(window->action("mnuFindAndReplace")
                    ->shortcuts()
                    .contains(QKeySequence(Qt::CTRL | Qt::Key_H)));

    auto* quickBar = window->findChild<QToolBar*>("tlbQuickSearch");
    auto* multiBar = window->findChild<QToolBar*>("tlbMultiSearch");
    ASSERT_TRUE(quickBar && multiBar);
    EXPECT_TRUE(quickBar->isAncestorOf(quick().cboSingleSearch));
    EXPECT_TRUE(multiBar->isAncestorOf(multi().cboMultiSearch));
    EXPECT_EQ(multi().cboMultiSearch->currentText(), "Seach Text");
    EXPECT_EQ(multi().chkMultiSearchRange->currentText(), "All Files");
    for (QWidget* w : std::initializer_list<QWidget*>{
             quick().cboSingleSearch, quick().chkSingleSearchMatchCase,
             quick().chkSingleSearchWholeWords, multi().cboMultiSearch, multi().chkMultiSearchRange,
             multi().chkMultiSearchMatchCase, multi().chkMultiSearchWholeWord}) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        // No document open: the controls wait for one.
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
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
    EXPECT_FALSE(settings().getBool("MAIN", "QuickSearch Toolbar", true));
    trigger("mnuMultiSearchBar");
    EXPECT_TRUE(multiBar->isHidden());
    EXPECT_FALSE(settings().getBool("MAIN", "MultiSearch Toolbar", true));
}

} // namespace
