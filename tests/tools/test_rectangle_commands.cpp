// The rectangle commands on a real document: clear, replace and number a
// column block, extend it, and what happens without one or drawn upwards.

#include "LineEditorFixture.h"

#include "tools/ui/RectangleCommands.h"

namespace {

// The information text every command must show when the selection is not rectangular; the tests
// compare it whole, so any change to the wording has to be made here as well.
const QString kNoRectangle = QStringLiteral(
    "No rectangular selection has been made. To make such a selection, press the Alt button on "
    "your keyboard, left click on the position where you want the selection to start and start "
    "dragging the mouse downwards.");

// The commands reach the editor through a callback, so they work on whichever editor the fixture
// has active when a command runs, and they ask their questions through the scripted prompter.
struct RectangleCommandsTest : LineEditorTest {
    RectangleCommands commands{[this] { return active(); }, prompter};

    // Sets the anchor first and the caret second, each given as a line and column. An anchor line
    // above the caret line draws the rectangle downwards; the reverse draws it upwards. The
    // assertion stops the test if the editor did not take the selection as a rectangle, so no
    // later check runs against an ordinary selection.
    void rectangle(int anchorLine, int anchorColumn, int caretLine, int caretColumn) {
        editor().SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONANCHOR,
                               position(anchorLine, anchorColumn));
        editor().SendScintilla(Sci::SCI_SETRECTANGULARSELECTIONCARET,
                               position(caretLine, caretColumn));
        ASSERT_TRUE(editor().SendScintilla(Sci::SCI_SELECTIONISRECTANGLE));
    }
};

using RectangleCommand = void (RectangleCommands::*)();

// Worked cases: anchor column 1 and caret column 4 cover columns 1 to 3, so "bcd" becomes three
// spaces and the line becomes "a   ef". On the short line "ab" only "b" is inside the block, so it
// becomes a single space and the line is not padded out. Numbering replaces "__" on four lines
// with 7, 8, 9 and 10, and each number's width sets its line's width. With "007" only the first
// piece keeps the text as typed. Starting from -2 counts up through zero.
TEST_F(RectangleCommandsTest, ClearReplaceAndNumberThePiecesOfEachLine) {
    const struct {
        const char* name;
        RectangleCommand run;
        const char* text;
        int anchorLine, anchorColumn, caretLine, caretColumn;
        const char* answer; // "" for none
        const char* expected;
    } cases[] = {
        {"clear 3 columns from column 1", &RectangleCommands::ClearRectangle,
         "abcdef\nabcdef\nabcdef", 0, 1, 2, 4, "", "a   ef\na   ef\na   ef"},
        {"clear keeps each line's length past a short line", &RectangleCommands::ClearRectangle,
         "abcdef\nab\nabcdef", 0, 1, 2, 4, "", "a   ef\na \na   ef"},
        {"replace 2 columns by a wider text", &RectangleCommands::ReplaceRectangle,
         "abcdef\n123456\nkeep", 0, 2, 1, 4, "xyz", "abxyzef\n12xyz56\nkeep"},
        {"replace, the answer as typed", &RectangleCommands::ReplaceRectangle, "abcd\nabcd", 0, 1,
         1, 3, " - ", "a - d\na - d"},
        {"number from 7", &RectangleCommands::NumberRectangle, "a__b\na__b\na__b\na__b", 0, 1, 3, 3,
         "7", "a7b\na8b\na9b\na10b"},
        {"number from 007", &RectangleCommands::NumberRectangle, "a__b\na__b\na__b\na__b", 0, 1, 3,
         3, "007", "a007b\na8b\na9b\na10b"},
        {"number from -2", &RectangleCommands::NumberRectangle, "[ ]\n[ ]\n[ ]", 0, 1, 2, 2, "-2",
         "[-2]\n[-1]\n[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setText(QString::fromUtf8(c.text));
        rectangle(c.anchorLine, c.anchorColumn, c.caretLine, c.caretColumn);
        prompter.clear();
        // An empty answer queues nothing, so Clear runs with no prompt at all. If an answer were
        // queued and never asked for, the unanswered check below would fail.
        if (*c.answer)
            prompter.queueInput(QString::fromUtf8(c.answer));
        (commands.*c.run)();
        EXPECT_EQ(text(), QString::fromUtf8(c.expected));
        // Together with the next check, this shows the command asked exactly as many questions as
        // there were queued answers and showed no message.
        EXPECT_TRUE(prompter.messageTexts().isEmpty());
        EXPECT_TRUE(prompter.unanswered().isEmpty());
    }
}

TEST_F(RectangleCommandsTest, ARectangleDrawnUpwardsChangesNothing) {
    const RectangleCommand all[] = {&RectangleCommands::ClearRectangle,
                                    &RectangleCommands::ReplaceRectangle,
                                    &RectangleCommands::NumberRectangle};
    for (const RectangleCommand run : all) {
        setText("abcdef\nabcdef\nabcdef");
        rectangle(2, 4, 0, 1);
        prompter.clear();
        // "12" is a valid answer for both Replace and Number, so the unchanged text comes from the
        // rectangle's direction and not from a missing answer.
        prompter.queueInput("12");
        (commands.*run)();
        EXPECT_EQ(text(), "abcdef\nabcdef\nabcdef");
        EXPECT_TRUE(prompter.messageTexts().isEmpty());
        // Nothing in the undo history shows that no edit was made, not even one that was later
        // reverted.
        EXPECT_FALSE(editor().SendScintilla(Sci::SCI_CANUNDO));
    }
}

TEST_F(RectangleCommandsTest, WithoutARectangleEachCommandSaysHowToMakeOne) {
    const RectangleCommand all[] = {&RectangleCommands::ClearRectangle,
                                    &RectangleCommands::ReplaceRectangle,
                                    &RectangleCommands::NumberRectangle};
    for (const RectangleCommand run : all) {
        setText("abcdef\nabcdef");
        select(0, 1, 1, 3); // an ordinary selection
        prompter.clear();
        (commands.*run)();
        EXPECT_EQ(prompter.messageTexts(), QStringList{kNoRectangle});
        EXPECT_EQ(prompter.shown().first().icon, PromptIcon::Information);
        // The message comes before any prompt.
        EXPECT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(text(), "abcdef\nabcdef");
    }
}

TEST_F(RectangleCommandsTest, PromptsAndTheCheckAfterThem) {
    setText("abcd\nabcd");
    rectangle(0, 1, 1, 3);
    prompter.queueInput("5");
    commands.NumberRectangle();
    ASSERT_EQ(prompter.shown().size(), 1);
    InputRequest asked = prompter.shown().first().input;
    EXPECT_EQ(asked.caption, "OrbIDE Input Dialog");
    EXPECT_EQ(asked.pageCaption, "Subsequentially Number a Selection");
    EXPECT_EQ(asked.groupCaption, "");
    EXPECT_EQ(asked.firstLine,
              "This will subsequentially number your rectangular selection selection. Please type "
              "the text that you would want to use as a replacement with the one already "
              "selected.");
    EXPECT_EQ(asked.secondLine, "Please enter a valid number to start from:");
    EXPECT_FALSE(asked.acceptAnyText);
    EXPECT_EQ(text(), "a5d\na6d");

    setText("abcd\nabcd");
    rectangle(0, 1, 1, 3);
    // Clearing drops the record of the numbering prompt, so first() below is the Replace prompt.
    prompter.clear();
    prompter.queueInput("");
    commands.ReplaceRectangle();
    asked = prompter.shown().first().input;
    EXPECT_EQ(asked.caption, "Replace Text");
    EXPECT_EQ(asked.pageCaption, "Replace Text in Rectangular Selection");
    EXPECT_EQ(asked.firstLine, "Please type the text that you would want to use as a replacement "
                               "with the one already selected in the seleced lines.");
    EXPECT_EQ(asked.secondLine, "Text To Insert:");
    EXPECT_TRUE(asked.acceptAnyText);
    // An empty answer changes nothing.
    EXPECT_EQ(text(), "abcd\nabcd");
}

// Clearing columns 1 and 2 on three lines takes exactly three undo steps to get back to the
// original, one for each line.
TEST_F(RectangleCommandsTest, EachPieceIsOneUndoStep) {
    setText("abcdef\nabcdef\nabcdef");
    rectangle(0, 1, 2, 3);
    commands.ClearRectangle();
    EXPECT_EQ(text(), "a  def\na  def\na  def");
    EXPECT_EQ(undoStepsTo("abcdef\nabcdef\nabcdef"), 3);
}

TEST_F(RectangleCommandsTest, ExtendUpAndDownGrowTheRectangleByALine) {
    setText("abcd\nabcd\nabcd\nabcd");
    // Two columns of line 1 taken as a rectangle from the keyboard.
    editor().SendScintilla(Sci::SCI_GOTOPOS, position(1, 1));
    editor().SendScintilla(Sci::SCI_CHARRIGHTRECTEXTEND);
    editor().SendScintilla(Sci::SCI_CHARRIGHTRECTEXTEND);
    commands.ExtendDown();
    commands.ExtendDown();
    EXPECT_TRUE(editor().SendScintilla(Sci::SCI_SELECTIONISRECTANGLE));
    commands.ClearRectangle();
    EXPECT_EQ(text(), "abcd\na  d\na  d\na  d");

    setText("abcd\nabcd\nabcd");
    caretAt(2, 2);
    commands.ExtendUp();
    commands.ExtendUp();
    // The caret went up: a rectangle drawn upwards, which the commands leave alone.
    EXPECT_TRUE(editor().SendScintilla(Sci::SCI_SELECTIONISRECTANGLE));
    EXPECT_EQ(editor().SendScintilla(Sci::SCI_LINEFROMPOSITION,
                                     static_cast<unsigned long>(editor().SendScintilla(
                                         Sci::SCI_GETRECTANGULARSELECTIONCARET))),
              0);
}

} // namespace
