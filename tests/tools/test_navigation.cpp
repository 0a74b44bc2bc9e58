// Navigation and selection by whole lines, bookmarks, the view toggles and
// autoscroll, on real documents with offscreen editors.

#include "documents/LanguageTable.h"
#include "documents/ui/Container.h"
#include "documents/ui/OrbEditor.h"
#include "platform/ScriptedPrompter.h"
#include "support/TestAppFolder.h"
#include "tools/ui/AutoScroll.h"
#include "tools/ui/Bookmarks.h"
#include "tools/ui/EditorDisplayToggles.h"
#include "tools/ui/NavigationCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

using Sci = QsciScintillaBase;

// A line and a column, for writing selections the way they read.
struct At {
    // Drives NavigationCommands, Bookmarks, EditorDisplayToggles and AutoScroll against a
    // Container shown in a fixed-size panel, reading the results back through Scintilla messages.
    // DocumentFixture makes a fresh Container on each open call and turns (line, column) pairs
    // into positions. It also reads the anchor, the caret and the bookmark marker bits. Each test
    // sets a selection, runs one command and compares positions, selected text, or the Container's
    // BookmarkLines and BookmarkCursor. AutoScroll is given a callback for the current editor and
    // a fail-safe callback it must call. It also gets the fixture's prompter, whose shown messages
    // the tests inspect.
    int line;
    int column;
};

// doc is declared after panel and prompter, so it is destroyed before the panel it was handed as a
// parent and the prompter it was given.
struct DocumentFixture : ::testing::Test {
    TestAppFolder app;
    ScriptedPrompter prompter;
    QWidget panel;
    std::unique_ptr<Container> doc;

    // A fixed size keeps the number of lines on screen the same from run to run, which the scroll
    // and visibility checks depend on.
    DocumentFixture() { panel.resize(600, 300); }

    // Replaces any earlier document, so a loop that opens again starts with no selection,
    // bookmarks or cursor left over. processEvents runs after show so the editor is laid out
    // before anything is measured.
    Container& open(const QString& text, int languageCode = LanguageCode::PlainText) {
        doc = std::make_unique<Container>(&panel, languageCode, QList<QIcon>(), nullptr, nullptr,
                                          AppFolders(app.path()), prompter);
        doc->ApplyLanguageSetup();
        doc->ApplyEditorPreferences();
        doc->setDocumentText(text);
        doc->Editor->show();
        panel.show();
        QCoreApplication::processEvents();
        return *doc;
    }
    OrbEditor& editor() const { return *doc->Editor; }
    // SCI_FINDCOLUMN gives the position of a column on a line, stopping at the line end if the
    // column is past it. In kFiveLines, {1, 2} is 6 + 2 = 8, because "alpha\n" takes positions 0
    // to 5.
    int pos(At at) const {
        return int(editor().SendScintilla(Sci::SCI_FINDCOLUMN, static_cast<unsigned long>(at.line),
                                          long(at.column)));
    }
    // The position just before the line's break, used wherever a table writes column -1.
    int lineEnd(int line) const {
        return int(
            editor().SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
    }
    // SCI_SETSEL takes the anchor first, so a caret before the anchor makes an upward selection.
    void select(At anchor, At caret) const {
        editor().SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(pos(anchor)),
                               long(pos(caret)));
    }
    int anchor() const { return int(editor().SendScintilla(Sci::SCI_GETANCHOR)); }
    int caret() const { return int(editor().SendScintilla(Sci::SCI_GETCURRENTPOS)); }
    int caretLine() const {
        return int(
            editor().SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret())));
    }
    // SCI_MARKERGET returns a bit mask of all markers on the line; only the bookmark's bit counts
    // here.
    bool marked(int line) const {
        return (editor().SendScintilla(Sci::SCI_MARKERGET, static_cast<unsigned long>(line)) &
                (1 << OrbEditor::kBookmarkMarker)) != 0;
    }
    // Scans the lines in ascending order, so the result is sorted by number, unlike BookmarkLines.
    QList<int> markedLines() const {
        QList<int> lines;
        for (int line = 0; line < editor().lines(); ++line)
            if (marked(line))
                lines << line;
        return lines;
    }
};

QString numberedLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(u'\n') + u'\n';
}

// ---------------------------------------------------------------------------------
// Navigation and selection

using NavigationTest = DocumentFixture;

// Five lines of different lengths, ending in a line break.
const QString kFiveLines = QStringLiteral("alpha\nbeta\ngamma ray\ndelta\nepsilon\n");

TEST_F(NavigationTest, EachCommandSetsAnchorAndCaret) {
    using Op = void (*)(Container&);
    // The table shows which end each command works from. HighlightNextLine goes from the caret's
    // line, and StartOfLine and EndOfLine go from the anchor's line and collapse the selection.
    // CompleteSelection spans whole lines from the upper line's start to the lower line's end in
    // either direction, even when the caret sits in column 0. CompleteLineSelectionStart selects
    // from the first line's start up to the selection start. CompleteLineSelectionEnd selects from
    // the selection start to the last line's end.
    const struct Case {
        const char* name;
        Op command;
        At anchorBefore, caretBefore;
        At anchorAfter, caretAfter; // column -1: the end of that line
    } cases[] = {
        {"start of document", NavigationCommands::StartOfDocument, {3, 2}, {3, 2}, {0, -1}, {0, 0}},
        {"select line", NavigationCommands::SelectLine, {1, 1}, {2, 4}, {2, -1}, {2, 0}},
        {"next line", NavigationCommands::HighlightNextLine, {2, 3}, {2, 3}, {3, -1}, {3, 0}},
        {"next line after a selection",
         NavigationCommands::HighlightNextLine,
         {3, 1},
         {1, 2},
         {2, -1},
         {2, 0}},
        {"previous line",
         NavigationCommands::HighlightPreviousLine,
         {2, 3},
         {2, 3},
         {1, -1},
         {1, 0}},
        {"previous line stays on the first",
         NavigationCommands::HighlightPreviousLine,
         {0, 2},
         {0, 2},
         {0, -1},
         {0, 0}},
        {"complete a downward selection",
         NavigationCommands::CompleteSelection,
         {1, 2},
         {3, 1},
         {1, 0},
         {3, -1}},
        {"complete an upward selection",
         NavigationCommands::CompleteSelection,
         {3, 1},
         {1, 2},
         {1, 0},
         {3, -1}},
        {"complete a selection ending in column 0",
         NavigationCommands::CompleteSelection,
         {1, 2},
         {3, 0},
         {1, 0},
         {3, -1}},
        {"complete at the caret",
         NavigationCommands::CompleteSelection,
         {2, 3},
         {2, 3},
         {2, 0},
         {2, -1}},
        {"until the start keeps the anchor",
         NavigationCommands::SelectUntilDocumentStart,
         {2, 3},
         {3, 1},
         {2, 3},
         {0, 0}},
        {"until the start from an upward selection",
         NavigationCommands::SelectUntilDocumentStart,
         {3, 1},
         {2, 3},
         {3, 1},
         {0, 0}},
        {"start of the anchor's line",
         NavigationCommands::StartOfLine,
         {1, 2},
         {3, 1},
         {1, 0},
         {1, 0}},
        {"start of the anchor's line, upward",
         NavigationCommands::StartOfLine,
         {3, 1},
         {1, 2},
         {3, 0},
         {3, 0}},
        {"end of the anchor's line",
         NavigationCommands::EndOfLine,
         {1, 2},
         {3, 1},
         {1, -1},
         {1, -1}},
        {"end of the anchor's line, upward",
         NavigationCommands::EndOfLine,
         {3, 1},
         {1, 2},
         {3, -1},
         {3, -1}},
        {"line start before the caret",
         NavigationCommands::CompleteLineSelectionStart,
         {2, 3},
         {2, 3},
         {2, 0},
         {2, 3}},
        {"line start with a selection",
         NavigationCommands::CompleteLineSelectionStart,
         {1, 2},
         {3, 1},
         {1, 0},
         {1, 2}},
        {"line end after the caret",
         NavigationCommands::CompleteLineSelectionEnd,
         {2, 3},
         {2, 3},
         {2, 3},
         {2, -1}},
        {"line end of an upward selection",
         NavigationCommands::CompleteLineSelectionEnd,
         {3, 1},
         {1, 2},
         {1, 2},
         {3, -1}},
    };
    open(kFiveLines);
    // Column -1 resolves through lineEnd; for example {0, -1} is 5, the end of "alpha".
    const auto position = [this](At at) { return at.column < 0 ? lineEnd(at.line) : pos(at); };
    for (const Case& c : cases) {
        // Each case sets its own starting selection, so the cases do not depend on the one before.
        select(c.anchorBefore, c.caretBefore);
        c.command(*doc);
        EXPECT_EQ(anchor(), position(c.anchorAfter)) << c.name;
        EXPECT_EQ(caret(), position(c.caretAfter)) << c.name;
    }
    // No command may change the text.
    EXPECT_EQ(doc->documentText(), kFiveLines);
}

TEST_F(NavigationTest, NextLineStaysOnTheLastLine) {
    // The last line has no break after it.
    open(QStringLiteral("a\nb\nlast"));
    select({2, 1}, {2, 1});
    NavigationCommands::HighlightNextLine(*doc);
    EXPECT_EQ(editor().selectedText(), "last");
    // The caret ends at the line start, with the anchor at its end.
    EXPECT_EQ(caret(), pos({2, 0}));
}

TEST_F(NavigationTest, EndOfDocumentSkipsOnlyTheEmptyLineAfterAFinalBreak) {
    const struct {
        const char* text;
        int line;
        const char* selected;
    } cases[] = {
        {"a\nb\n", 1, "b"},  {"a\nb", 1, "b"}, {"a\r\nb\r\n", 1, "b"}, {"a\nb\n\n", 2, ""},
        {"only", 0, "only"}, {"", 0, ""},      {"\n", 0, ""},
    };
    for (const auto& c : cases) {
        open(QString::fromLatin1(c.text));
        select({0, 0}, {0, 0});
        NavigationCommands::EndOfDocument(*doc);
        EXPECT_EQ(caretLine(), c.line) << c.text;
        EXPECT_EQ(caret(), pos({c.line, 0})) << c.text;
        EXPECT_EQ(editor().selectedText(), QString::fromLatin1(c.selected)) << c.text;
    }
}

// Whatever the selection's direction, the anchor moves to its start, pos({1, 2}) = 8, and the
// caret moves to the document end.
TEST_F(NavigationTest, SelectUntilDocumentEndRunsFromTheSelectionStartThroughTheLastCharacter) {
    open(kFiveLines);
    const int end = editor().documentLength();
    for (const auto& [anchorAt, caretAt] :
         {std::pair{At{1, 2}, At{2, 1}}, std::pair{At{2, 1}, At{1, 2}},
          std::pair{At{1, 2}, At{1, 2}}}) {
        select(anchorAt, caretAt);
        NavigationCommands::SelectUntilDocumentEnd(*doc);
        EXPECT_EQ(anchor(), pos({1, 2}));
        EXPECT_EQ(caret(), end);
        // mid works with editor positions only because the text is ASCII, so characters and bytes
        // line up; the expected text is "ta\ngamma ray\ndelta\nepsilon\n".
        EXPECT_EQ(editor().selectedText(), kFiveLines.mid(pos({1, 2})));
    }
}

TEST_F(NavigationTest, JumpsShowTheLineInsideAFold) {
    open(QStringLiteral("int f() {\n  int a;\n  int b;\n}\nint g;\n"), LanguageCode::Cpp);
    EditorDisplayToggles::FoldUnfoldAll(*doc);
    ASSERT_FALSE(editor().SendScintilla(Sci::SCI_GETLINEVISIBLE, 2UL));
    select({4, 0}, {4, 0});
    for (int i = 0; i < 2; ++i)
        NavigationCommands::HighlightPreviousLine(*doc);
    EXPECT_EQ(editor().selectedText(), "  int b;");
    EXPECT_TRUE(editor().SendScintilla(Sci::SCI_GETLINEVISIBLE, 2UL));
}

// ---------------------------------------------------------------------------------
// Bookmarks

struct BookmarksTest : DocumentFixture {
    // As the commands do: the cursor moves on, then its line is selected.
    void next() { goTo(Bookmarks::NextBookmark(*doc)); }
    // Next and previous return a negative line when there is no bookmark, and goTo then leaves the
    // selection as it was.
    void previous() { goTo(Bookmarks::PreviousBookmark(*doc)); }
    void goTo(int line) {
        if (line >= 0)
            doc->SelectLine(line);
    }
};

// A collapsed selection at column 1 makes the toggle act on that one line only.
void toggleAt(DocumentFixture& f, int line) {
    f.select({line, 1}, {line, 1});
    Bookmarks::ToggleBookmark(*f.doc);
}

TEST_F(BookmarksTest, TheListIsSortedAsStringsAndNextVisitsItInThatOrder) {
    open(numberedLines(14));
    for (int line : {9, 2, 10})
        toggleAt(*this, line);
    // Entries are strings sorted as strings, so "10" comes before "2" and "9".
    EXPECT_EQ(doc->BookmarkLines, QStringList({"10", "2", "9"}));
    EXPECT_EQ(markedLines(), QList<int>({2, 9, 10}));
    EXPECT_EQ(editor().SendScintilla(Sci::SCI_MARKERSYMBOLDEFINED, OrbEditor::kBookmarkMarker),
              Sci::SC_MARK_ROUNDRECT);

    // The cursor starts at the first entry and moves before it is used.
    for (int expected : {2, 9, 10, 2}) {
        next();
        EXPECT_EQ(caret(), pos({expected, 0}));
        EXPECT_EQ(editor().selectedText(), QStringLiteral("line %1").arg(expected));
    }
}

TEST_F(BookmarksTest, PreviousWrapsFromTheFirstEntryToTheLast) {
    open(numberedLines(14));
    for (int line : {2, 9, 10})
        toggleAt(*this, line);
    // Traced over the list "10", "2", "9": from cursor 0, previous wraps to 2 ("9"), then goes to
    // 1 ("2"), then 0 ("10"), then wraps to 2 ("9").
    for (int expected : {9, 2, 10, 9}) {
        previous();
        EXPECT_EQ(caretLine(), expected);
        EXPECT_EQ(editor().selectedText(), QStringLiteral("line %1").arg(expected));
    }
    // Next and Previous share the cursor: from the entry of 9 on to the first.
    next();
    EXPECT_EQ(caretLine(), 10);
}

TEST_F(BookmarksTest, TwoBookmarksInAFreshDocumentStartWithTheSecondEntry) {
    open(numberedLines(8));
    toggleAt(*this, 3);
    toggleAt(*this, 6);
    next();
    EXPECT_EQ(caretLine(), 6);
    next();
    EXPECT_EQ(caretLine(), 3);
}

TEST_F(BookmarksTest, TogglingTwiceRemovesMarkerAndEntry) {
    open(numberedLines(8));
    toggleAt(*this, 5);
    ASSERT_TRUE(marked(5));
    toggleAt(*this, 5);
    EXPECT_FALSE(marked(5));
    EXPECT_TRUE(doc->BookmarkLines.isEmpty());
}

// Every line from the selection's first to its last line is toggled, including a last line reached
// only at column 0. Each case opens a new document, so the list starts empty.
TEST_F(BookmarksTest, ASelectionBookmarksEveryLineItTouches) {
    const struct {
        const char* name;
        At anchorAt, caretAt;
    } cases[] = {
        {"downward", {4, 2}, {6, 3}},
        {"upward", {6, 3}, {4, 2}},
        {"ending in column 0", {4, 0}, {6, 0}},
    };
    for (const auto& c : cases) {
        open(numberedLines(10));
        select(c.anchorAt, c.caretAt);
        Bookmarks::ToggleBookmark(*doc);
        EXPECT_EQ(doc->BookmarkLines, QStringList({"4", "5", "6"})) << c.name;
        EXPECT_EQ(markedLines(), QList<int>({4, 5, 6})) << c.name;
    }
    // Over a range holding bookmarked and plain lines, each line turns over.
    select({5, 0}, {7, 0});
    Bookmarks::ToggleBookmark(*doc);
    EXPECT_EQ(doc->BookmarkLines, QStringList({"4", "7"}));
    EXPECT_EQ(markedLines(), QList<int>({4, 7}));
}

TEST_F(BookmarksTest, NoBookmarksMeansNoMove) {
    open(numberedLines(6));
    // With no bookmarks neither command moves the selection or the cursor.
    select({3, 1}, {4, 2});
    next();
    previous();
    EXPECT_EQ(anchor(), pos({3, 1}));
    EXPECT_EQ(caret(), pos({4, 2}));
    EXPECT_EQ(doc->BookmarkCursor, 0);
}

TEST_F(BookmarksTest, ClearAllRemovesMarkersListAndCursor) {
    open(numberedLines(12));
    for (int line : {1, 4, 11})
        toggleAt(*this, line);
    next();
    ASSERT_EQ(doc->BookmarkCursor, 1);
    Bookmarks::ClearAllBookmarks(*doc);
    EXPECT_TRUE(doc->BookmarkLines.isEmpty());
    EXPECT_EQ(doc->BookmarkCursor, 0);
    EXPECT_TRUE(markedLines().isEmpty());
    select({2, 0}, {2, 0});
    // With an empty list, next leaves the caret where it was.
    next();
    EXPECT_EQ(caret(), pos({2, 0}));
    // A fresh start: the next two bookmarks begin again with the second entry.
    toggleAt(*this, 3);
    toggleAt(*this, 8);
    next();
    EXPECT_EQ(caretLine(), 8);
}

// Removing entries does not pull the cursor back. After two nexts the cursor is 2, but only "1" is
// left, and previous still lands on entry 0. A cursor set to 5 over the two-entry list "1", "9"
// also ends at entry 0 after next.
TEST_F(BookmarksTest, ACursorLeftBeyondAShorterListStaysInside) {
    open(numberedLines(12));
    for (int line : {1, 4, 7})
        toggleAt(*this, line);
    next();
    next();
    ASSERT_EQ(doc->BookmarkCursor, 2);
    toggleAt(*this, 4);
    toggleAt(*this, 7);
    ASSERT_EQ(doc->BookmarkLines, QStringList{"1"});
    previous();
    EXPECT_EQ(doc->BookmarkCursor, 0);
    EXPECT_EQ(caretLine(), 1);
    toggleAt(*this, 9);
    doc->BookmarkCursor = 5;
    next();
    EXPECT_EQ(doc->BookmarkCursor, 0);
    EXPECT_EQ(caretLine(), 1);
}

TEST_F(BookmarksTest, ABookmarkBeyondTheTextGoesToTheLastLine) {
    // The list does not follow edits: deleting lines can leave an entry past the end.
    open(numberedLines(12));
    toggleAt(*this, 0);
    toggleAt(*this, 10);
    doc->setDocumentText(QStringLiteral("one\ntwo"));
    next();
    EXPECT_EQ(caretLine(), 1);
    EXPECT_EQ(editor().selectedText(), "two");
}

// ---------------------------------------------------------------------------------
// View toggles

using EditorDisplayTogglesTest = DocumentFixture;

// Each toggle is run twice, so the next case starts from the option as open set it, and the text
// is left unchanged.
TEST_F(EditorDisplayTogglesTest, EachToggleInvertsItsOptionAndReportsTheNewState) {
    open(QStringLiteral("\tint x;\n"), LanguageCode::Cpp);
    const struct {
        const char* name;
        // The toggle returns the new state, and the state function reads the editor directly to
        // check that the two agree.
        bool (*toggle)(Container&);
        std::function<bool(const OrbEditor&)> state;
    } cases[] = {
        {"word wrap", EditorDisplayToggles::WordWrap,
         [](const OrbEditor& e) { return e.wrapMode() == QsciScintilla::WrapWord; }},
        {"tabs into spaces", EditorDisplayToggles::TabsIntoSpaces,
         [](const OrbEditor& e) { return !e.indentationsUseTabs(); }},
        {"show spaces", EditorDisplayToggles::ShowDocumentSpaces,
         [](const OrbEditor& e) { return e.whitespaceVisibility() == QsciScintilla::WsVisible; }},
    };
    for (const auto& c : cases) {
        const bool before = c.state(editor());
        EXPECT_EQ(c.toggle(*doc), !before) << c.name;
        EXPECT_EQ(c.state(editor()), !before) << c.name;
        EXPECT_EQ(c.toggle(*doc), before) << c.name;
        EXPECT_EQ(c.state(editor()), before) << c.name;
    }
    EXPECT_EQ(doc->documentText(), "\tint x;\n");
}

// With tabs turned into spaces, a Tab key press types tabWidth blanks; after toggling back and
// clearing the text, it types one tab character.
TEST_F(EditorDisplayTogglesTest, TabsIntoSpacesDecidesWhatTheTabKeyTypes) {
    open(QString());
    editor().setIndentationsUseTabs(true);
    EditorDisplayToggles::TabsIntoSpaces(*doc);
    QTest::keyClick(&editor(), Qt::Key_Tab);
    EXPECT_EQ(doc->documentText(), QString(editor().tabWidth(), u' '));
    EditorDisplayToggles::TabsIntoSpaces(*doc);
    editor().SendScintilla(Sci::SCI_CLEARALL);
    QTest::keyClick(&editor(), Qt::Key_Tab);
    EXPECT_EQ(doc->documentText(), "\t");
}

// One character more than kLargestWrappedDocument. The wrap mode is forced off first, so the check
// does not depend on the preferences open applied.
TEST_F(EditorDisplayTogglesTest, AHugeDocumentStaysUnwrapped) {
    open(QString(Container::kLargestWrappedDocument + 1, u'x'));
    editor().setWrapMode(QsciScintilla::WrapNone);
    EXPECT_FALSE(EditorDisplayToggles::WordWrap(*doc));
    EXPECT_EQ(editor().wrapMode(), QsciScintilla::WrapNone);
}

TEST_F(EditorDisplayTogglesTest, FoldAllFoldsEveryFoldPointAndUnfoldsThemAgain) {
    open(QStringLiteral("int f() {\n  if (x) {\n    y();\n  }\n}\nint g() {\n  z();\n}\n"),
         LanguageCode::Cpp);
    const auto visible = [this](int line) {
        return editor().SendScintilla(Sci::SCI_GETLINEVISIBLE, static_cast<unsigned long>(line)) !=
               0;
    };
    const auto expanded = [this](int line) {
        return editor().SendScintilla(Sci::SCI_GETFOLDEXPANDED, static_cast<unsigned long>(line)) !=
               0;
    };
    EditorDisplayToggles::FoldUnfoldAll(*doc);
    for (int header : {0, 1, 5})
        EXPECT_FALSE(expanded(header)) << header;
    for (int line : {0, 5})
        EXPECT_TRUE(visible(line)) << line;
    for (int line : {1, 2, 3, 4, 6, 7})
        EXPECT_FALSE(visible(line)) << line;

    EditorDisplayToggles::FoldUnfoldAll(*doc);
    for (int line = 0; line < 8; ++line) {
        EXPECT_TRUE(visible(line)) << line;
        // Lines that are not fold headers pass on the first test; headers must also be expanded.
        EXPECT_TRUE(
            !(editor().SendScintilla(Sci::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)) &
              Sci::SC_FOLDLEVELHEADERFLAG) ||
            expanded(line))
            << line;
    }
}

// ---------------------------------------------------------------------------------
// Autoscroll

struct AutoScrollTest : DocumentFixture {
    // Counts the fail-safe calls that AutoScroll makes.
    int failSafes = 0;
    // When false, the editor callback returns nullptr, as if no document were left open.
    bool documentOpen = true;
    // The editor callback dereferences doc, so every test that starts a scroll or ticks it calls
    // open first.
    AutoScroll scroll{[this]() -> QsciScintilla* { return documentOpen ? doc->Editor : nullptr; },
                      [this] { ++failSafes; }, prompter};

    QTimer* up() const { return scroll.tmrScrollUp(); }
    QTimer* down() const { return scroll.tmrScrollDown(); }
    int firstVisible() const { return editor().firstVisibleLine(); }
};

// Needs no document: it only checks the state right after construction.
TEST_F(AutoScrollTest, TimersStartStoppedWithTheDesignInterval) {
    EXPECT_FALSE(up()->isActive());
    EXPECT_FALSE(down()->isActive());
    EXPECT_EQ(up()->interval(), 50);
    EXPECT_EQ(down()->interval(), 50);
    EXPECT_TRUE(scroll.txtScrollSpeed()->text().isEmpty());
    EXPECT_EQ(scroll.txtScrollSpeed()->toolTip(),
              "Type a number indicating the autoscroll speed. Fastest = 1");
    EXPECT_FALSE(scroll.txtScrollSpeed()->accessibleName().isEmpty());
}

TEST_F(AutoScrollTest, OneDirectionAtATimeUntilStopped) {
    open(numberedLines(50));
    scroll.txtScrollSpeed()->setText(QStringLiteral("1"));
    // A start stops the other direction, and starting the same direction again keeps it running.
    const struct {
        const char* step;
        void (AutoScroll::*command)();
        bool upActive, downActive;
    } steps[] = {
        {"up", &AutoScroll::StartUp, true, false},
        {"down stops up", &AutoScroll::StartDown, false, true},
        {"down again", &AutoScroll::StartDown, false, true},
        {"stop", &AutoScroll::Stop, false, false},
        {"up", &AutoScroll::StartUp, true, false},
        {"stop again", &AutoScroll::Stop, false, false},
    };
    for (const auto& s : steps) {
        (scroll.*s.command)();
        EXPECT_EQ(up()->isActive(), s.upActive) << s.step;
        EXPECT_EQ(down()->isActive(), s.downActive) << s.step;
    }
    EXPECT_EQ(up()->interval(), 1);
    EXPECT_EQ(down()->interval(), 1);
    // Every start copied the documents first; stopping did not.
    EXPECT_EQ(failSafes, 4);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(AutoScrollTest, AnInvalidSpeedIsReportedAndNothingStarts) {
    open(numberedLines(50));
    // "99999999999" is out of int range and "1.5" is not whole, so both are refused like "abc" and
    // the empty text.
    for (const char* text : {"", "abc", "1.5", "99999999999"}) {
        prompter.clear();
        // Blocking the field's signals means setText does not change the intervals, so only
        // StartDown reads the text.
        QSignalBlocker quiet(scroll.txtScrollSpeed());
        scroll.txtScrollSpeed()->setText(QString::fromLatin1(text));
        scroll.StartDown();
        EXPECT_FALSE(down()->isActive()) << text;
        EXPECT_FALSE(up()->isActive()) << text;
        // The prompter is cleared on each pass, so exactly one error belongs to each text.
        ASSERT_EQ(prompter.shown().size(), 1) << text;
        EXPECT_EQ(prompter.shown().first().text,
                  QStringLiteral("'%1' is not a valid integer value").arg(text));
        EXPECT_EQ(prompter.shown().first().icon, PromptIcon::Error);
    }
    // A scroll already running keeps running when a start fails.
    scroll.txtScrollSpeed()->setText(QStringLiteral("30"));
    scroll.StartUp();
    scroll.txtScrollSpeed()->setText(QStringLiteral("fast"));
    scroll.StartDown();
    EXPECT_TRUE(up()->isActive());
    EXPECT_FALSE(down()->isActive());
    EXPECT_EQ(up()->interval(), 30);
}

TEST_F(AutoScrollTest, TypingAWholeNumberSetsBothIntervals) {
    const struct {
        const char* typed;
        int interval; // both timers afterwards
    } cases[] = {
        {"20", 20}, {"20x", 20}, {"", 20}, {" 7 ", 7}, {"1", 1}, {"0", 1}, {"-5", 1}, {"250", 250},
    };
    // The order matters, because text that is not a number keeps the last interval. "20x" and ""
    // stay at 20, " 7 " gives 7, and "0" and "-5" are raised to 1. Nothing starts, and no message
    // is shown.
    for (const auto& c : cases) {
        scroll.txtScrollSpeed()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(up()->interval(), c.interval) << c.typed;
        EXPECT_EQ(down()->interval(), c.interval) << c.typed;
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_FALSE(up()->isActive());
    EXPECT_FALSE(down()->isActive());
}

TEST_F(AutoScrollTest, EachTickScrollsOneLineAndLeavesTheCaret) {
    open(numberedLines(200));
    select({120, 2}, {120, 2});
    editor().setFirstVisibleLine(100);
    const int caretBefore = caret();
    // Each tick is called directly, without the timers, and moves the first visible line by one.
    scroll.tmrScrollUpTimer();
    EXPECT_EQ(firstVisible(), 99);
    scroll.tmrScrollUpTimer();
    EXPECT_EQ(firstVisible(), 98);
    scroll.tmrScrollDownTimer();
    EXPECT_EQ(firstVisible(), 99);
    EXPECT_EQ(caret(), caretBefore);
}

TEST_F(AutoScrollTest, RunningTimersScrollThroughTheEventLoop) {
    open(numberedLines(400));
    scroll.txtScrollSpeed()->setText(QStringLiteral("1"));
    scroll.StartDown();
    // qWaitFor runs the event loop until the condition holds or its timeout passes, so the timer
    // running at a 1 ms interval does the scrolling.
    EXPECT_TRUE(QTest::qWaitFor([this] { return firstVisible() >= 3; }));
    scroll.StartUp();
    const int reached = firstVisible();
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstVisible() < reached; }));
    scroll.Stop();
}

TEST_F(AutoScrollTest, WithNoDocumentLeftTheTimersStop) {
    open(numberedLines(50));
    scroll.txtScrollSpeed()->setText(QStringLiteral("5"));
    scroll.StartDown();
    documentOpen = false;
    // A tick that finds no editor stops both timers.
    scroll.tmrScrollDownTimer();
    EXPECT_FALSE(down()->isActive());
    EXPECT_FALSE(up()->isActive());
}

} // namespace
