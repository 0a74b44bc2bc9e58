// Word completion in a document's editor, driven by real keys: when the list
// of the document's words opens and closes, and which keys take an entry.

#include "documents/LanguageTable.h"
#include "documents/WordCompletion.h"
#include "documents/ui/Container.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

using Sci = QsciScintillaBase;

// Types a script into a widget: plain characters as they are, a key by its
// name in angle brackets ("sha<Down><Return>").
void typeScript(QWidget* target, const QString& script) {
    // Only these key names may appear in angle brackets; any other name fails the assertion below
    // instead of being typed as text.
    static const QHash<QString, Qt::Key> keys = {
        {"Return", Qt::Key_Return},
        {"Enter", Qt::Key_Enter},
        {"Tab", Qt::Key_Tab},
        {"Down", Qt::Key_Down},
        {"Up", Qt::Key_Up},
        {"PageDown", Qt::Key_PageDown},
        {"PageUp", Qt::Key_PageUp},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
        {"Escape", Qt::Key_Escape},
        {"Backspace", Qt::Key_Backspace},
    };
    // A script splits into runs that are either a bracketed key name (group 1) or a stretch of
    // text up to the next '<' (group 2), so "sha<Down><Return>" gives "sha", then Down, then
    // Return.
    static const QRegularExpression pieces(QStringLiteral("<(\\w+)>|([^<]+)"));
    for (const QRegularExpressionMatch& piece : pieces.globalMatch(script)) {
        // Plain text goes in one character at a time through keyClicks, so the editor reacts to
        // each letter as if typed.
        if (piece.hasCaptured(2)) {
            QTest::keyClicks(target, piece.captured(2));
        } else {
            // Being a gtest assertion in a void helper, a failure here returns from typeScript
            // only, and the message names the unknown key.
            ASSERT_TRUE(keys.contains(piece.captured(1))) << qPrintable(piece.captured(1));
            QTest::keyClick(target, keys.value(piece.captured(1)));
        }
    }
}

// ---------------------------------------------------------------------------------
// The words offered

TEST(WordCompletion, WordsBeginningWithWhatIsTyped) {
    // Each case is one text with its caret marker, the case rule, and the exact words expected in
    // the order returned.
    const struct {
        const char* name;
        const char* text; // '|' marks the caret after the word typed
        bool ignoreCase;
        QStringList expected;
    } cases[] = {
        {"other words, once each, ASCII case folded in order",
         "shape Shell shape_x SHAPE shapeArea sha|",
         true,
         {"SHAPE", "shape", "shapeArea", "shape_x"}},
        {"matching case", "shape SHAPE Shape sha|", false, {"shape"}},
        {"the word typed itself is left out, a copy of it is not", "sha sha|", true, {"sha"}},
        {"the rest of the word after the caret is its own", "shapes sha|pes", true, {"shapes"}},
        {"words at both ends of the text", "shX, (sh|) shY", true, {"shX", "shY"}},
        {"a longer word's middle does not begin a word", "push shove sh|", true, {"shove"}},
        {"digits and underscores belong to words", "sh_1 sh2x sh|", true, {"sh2x", "sh_1"}},
        {"non-ASCII letters belong to words, matched exactly",
         "größe Größe grünlich gr|",
         true,
         {"Größe", "größe", "grünlich"}},
        {"nothing begins with it", "alpha beta s|", true, {}},
    };
    // A '|' the list expects in the result would be lost here, so no case text may use '|' except
    // as the caret.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text(c.text);
        const qsizetype caret = text.indexOf('|');
        // The marker is removed before any lookup, so caret becomes the index in the plain text
        // where typing stopped.
        text.remove(caret, 1);
        // The prefix is the slice from the word's start up to the caret; for "sha sha|" the caret
        // is 7, the start is 4 and the prefix is "sha".
        const qsizetype start = WordCompletion::wordStartBefore(text, caret);
        // The start is passed too, so the word at the caret is left out while an equal word
        // elsewhere, such as the first "sha", is still offered.
        EXPECT_EQ(WordCompletion::wordsBeginningWith(text, text.sliced(start, caret - start), start,
                                                     c.ignoreCase),
                  c.expected);
    }
}

TEST(WordCompletion, WhereTheWordTypedStarts) {
    const QByteArray text("a->shape_2 x");
    // From index 10 the walk back crosses "shape_2" and stops at the '>' at index 2, so the word
    // starts at 3.
    EXPECT_EQ(WordCompletion::wordStartBefore(text, 10), 3);
    // At index 3 the character before is '>', which is no word character, so the start equals the
    // caret.
    EXPECT_EQ(WordCompletion::wordStartBefore(text, 3), 3); // after "->"
    EXPECT_EQ(WordCompletion::wordStartBefore(text, 1), 0);
    // At the text's start there is nothing to walk back over, and 0 comes back.
    EXPECT_EQ(WordCompletion::wordStartBefore(text, 0), 0);
}

TEST(WordCompletion, ANarrowedListAndOneWorthOffering) {
    const QStringList words = {"shapeArea", "SHAPES_H", "shell"};
    // Ignoring case, "shape" begins "SHAPES_H" but not "shell"; the input order of the words is
    // kept.
    EXPECT_EQ(WordCompletion::narrowed(words, "shape", true),
              QStringList({"shapeArea", "SHAPES_H"}));
    // With case matched, only words whose first letters are exactly "SHAPE" stay.
    EXPECT_EQ(WordCompletion::narrowed(words, "SHAPE", false), QStringList({"SHAPES_H"}));
    EXPECT_TRUE(WordCompletion::narrowed(words, "shx", true).isEmpty());

    const struct {
        QStringList words;
        const char* typed;
        bool worth;
    } cases[] = {
        {{}, "sh", false},
        {{"SHAPES_H"}, "SHAPES_H", false},
        {{"SHAPES_H"}, "shapes_h", true}, // it would change the case
        {{"SHAPES_H"}, "SHAPES", true},
        {{"SHAPES_H", "SHAPES_HPP"}, "SHAPES_H", true},
    };
    // A list is worth showing unless it is empty or holds just the word already typed, spelled
    // exactly alike; a difference in case or a longer entry makes it worth showing.
    for (const auto& c : cases)
        EXPECT_EQ(WordCompletion::worthOffering(c.words, c.typed), c.worth) << c.typed;
}

// ---------------------------------------------------------------------------------
// In the editor

struct WordCompletionTest : ::testing::Test {
    TestAppFolder app;
    ScriptedPrompter prompter;
    QWidget panel;
    std::unique_ptr<Container> doc;

    WordCompletionTest() { panel.resize(800, 600); }

    // A shown C++ document holding the text, the caret at its end.
    void open(const QString& text) {
        // Each call builds a fresh document in place of any earlier one, so looped cases never
        // share text, caret or list state.
        doc = std::make_unique<Container>(&panel, LanguageCode::Cpp, QList<QIcon>(), nullptr,
                                          nullptr, AppFolders(app.path()), prompter);
        doc->ApplyLanguageSetup();
        doc->ApplyEditorPreferences();
        doc->Editor->show();
        panel.show();
        QCoreApplication::processEvents();
        doc->setDocumentText(text);
        // With the caret at the document's end, typed keys always append after the given text.
        editor().SendScintilla(Sci::SCI_DOCUMENTEND);
    }
    OrbEditor& editor() const { return *doc->Editor; }
    // The editing component reports a nonzero value for this message only while its list is open.
    bool listShown() const { return editor().SendScintilla(Sci::SCI_AUTOCACTIVE) != 0; }
    // The list the editor shows; the widget is the editing component's own.
    QListWidget* shownList() const {
        // The first visible list with entries is taken; when none is showing the result is null,
        // and callers treat that as no list.
        for (QListWidget* list : editor().findChildren<QListWidget*>())
            if (list->isVisible() && list->count() > 0)
                return list;
        return nullptr;
    }
};

// Enter starts a new line, keeping the typed letters, unless the user moved the choice by Down,
// Up, PageDown, End or a click; Tab always takes the current entry.
TEST_F(WordCompletionTest, EnterStartsALineUnlessTheUserMovedIntoTheList) {
    const QString shapes = QStringLiteral("int shapeArea, shapeCount, shapeEdges;\n");
    const struct {
        const char* name;
        QString text;
        const char* keys;
        QString expected;
    } cases[] = {
        {"the word typed is the list's only entry", "#ifndef SHAPES_H\n",
         "#define SHAPES_H<Return>", "#ifndef SHAPES_H\n#define SHAPES_H\n"},
        {"a prefix, Enter", shapes, "sha<Return>x", shapes + "sha\nx"},
        {"the keypad's Enter", shapes, "sha<Enter>", shapes + "sha\n"},
        {"a prefix, Down, Enter", shapes, "sha<Down><Return>", shapes + "shapeCount"},
        {"Down and back Up, Enter", shapes, "sha<Down><Up><Return>", shapes + "shapeArea"},
        {"Page Down, Enter", shapes, "sha<PageDown><Return>", shapes + "shapeEdges"},
        {"End, Enter", shapes, "sha<End><Return>", shapes + "shapeEdges"},
        {"Tab takes the entry without a move", shapes, "sha<Tab>", shapes + "shapeArea"},
        {"typing after a move puts the choice back", shapes, "sh<Down>a<Return>", shapes + "sha\n"},
        {"the word typed among longer entries", "SHAPES_H SHAPES_HPP\n", "SHAPES_H<Return>",
         "SHAPES_H SHAPES_HPP\nSHAPES_H\n"},
        {"the word typed in another case is offered", "#ifndef SHAPES_H\n", "shapes_h<Return>",
         "#ifndef SHAPES_H\nshapes_h\n"},
        {"... and Tab takes it", "#ifndef SHAPES_H\n", "shapes_h<Tab>",
         "#ifndef SHAPES_H\nSHAPES_H"},
        {"Escape closes the list", shapes, "sha<Down><Escape><Return>", shapes + "sha\n"},
    };
    // Every case must leave the list closed, whether a key took an entry, Escape closed it or
    // Enter only started a line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.text);
        typeScript(&editor(), QString::fromLatin1(c.keys));
        EXPECT_EQ(editor().documentText(), c.expected);
        EXPECT_FALSE(listShown());
    }
}

TEST_F(WordCompletionTest, TheListFollowsTheWordTypedAndClosesOnItsOnlyEntry) {
    open(QStringLiteral("#ifndef SHAPES_H\nint shapeArea, shell;\n"));
    // An empty list comes back when nothing is shown, so a closed list compares unequal to any
    // expected entries.
    const auto entries = [this] {
        QStringList texts;
        if (QListWidget* list = shownList())
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        return texts;
    };
    // One letter is enough to open the list; "S" matches three words ignoring case, and
    // "shapeArea" sorts before "SHAPES_H" because 'a' folds below 's'.
    typeScript(&editor(), QStringLiteral("#define S"));
    EXPECT_EQ(entries(), QStringList({"shapeArea", "SHAPES_H", "shell"}));
    typeScript(&editor(), QStringLiteral("HAPES"));
    EXPECT_EQ(entries(), QStringList({"SHAPES_H"}));
    // Letters taken back widen the list again.
    typeScript(&editor(), QStringLiteral("<Backspace><Backspace><Backspace><Backspace>"));
    EXPECT_EQ(entries(), QStringList({"shapeArea", "SHAPES_H", "shell"}));
    typeScript(&editor(), QStringLiteral("APES_"));
    // "SHAPES_" still differs from its only entry, so the list stays.
    EXPECT_TRUE(listShown());
    typeScript(&editor(), QStringLiteral("H"));
    // "SHAPES_H" now equals the list's only entry exactly, which is not worth offering, so the
    // list closes by itself.
    EXPECT_FALSE(listShown());
    typeScript(&editor(), QStringLiteral("<Return>"));
    EXPECT_EQ(editor().documentText(),
              QStringLiteral("#ifndef SHAPES_H\nint shapeArea, shell;\n#define SHAPES_H\n"));
    // Back over the start of the word, the list goes.
    typeScript(&editor(), QStringLiteral("sh<Backspace><Backspace>"));
    // With the word erased there is no prefix, and the list closes.
    EXPECT_FALSE(listShown());
}

TEST_F(WordCompletionTest, OneCharacterOpensTheListIgnoringCase) {
    open(QStringLiteral("Shape\n"));
    typeScript(&editor(), QStringLiteral("s"));
    // "s" matches "Shape" ignoring case, and one character suffices to show it.
    ASSERT_TRUE(listShown());
    typeScript(&editor(), QStringLiteral("<Tab>"));
    // Tab puts the entry in place of the typed "s", taking its case.
    EXPECT_EQ(editor().documentText(), QStringLiteral("Shape\nShape"));
}

TEST_F(WordCompletionTest, AnEntryClickedIsTakenByEnter) {
    open(QStringLiteral("int shapeArea, shapeCount, shapeEdges;\n"));
    typeScript(&editor(), QStringLiteral("sha"));
    QListWidget* list = shownList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    ASSERT_EQ(list->item(2)->text(), QStringLiteral("shapeEdges"));
    // A click on the third entry selects it without closing the list, like a keyboard move.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    ASSERT_TRUE(listShown());
    typeScript(&editor(), QStringLiteral("<Return>"));
    EXPECT_EQ(editor().documentText(),
              QStringLiteral("int shapeArea, shapeCount, shapeEdges;\nshapeEdges"));
}

TEST_F(WordCompletionTest, UseAutocompleteOffShowsNoList) {
    // The setting is stored under the C++ section before the document is built, and the new
    // document shows no list for it.
    SettingsStore(app.settingsFile()).setBool("C++", "Use Autocomplete", false);
    open(QStringLiteral("int shapeArea;\n"));
    typeScript(&editor(), QStringLiteral("sha"));
    EXPECT_FALSE(listShown());
    typeScript(&editor(), QStringLiteral("<Return>"));
    // With no list open, Return only starts a line after the typed letters.
    EXPECT_EQ(editor().documentText(), QStringLiteral("int shapeArea;\nsha\n"));
}

} // namespace
