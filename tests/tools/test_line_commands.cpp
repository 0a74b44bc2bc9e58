// The line commands on a real document: the line range, what each command
// does to the lines, its prompt, the selection it leaves and its undo steps.

#include "LineEditorFixture.h"

#include "tools/ui/LineCommands.h"

#include <optional>

namespace {

// The document getter runs on every command call, so commands act on whatever document the fixture
// has active at that moment. Declaring commands here, after the fixture base, means prompter is
// already built when its reference is taken.
struct LineCommandsTest : LineEditorTest {
    LineCommands commands{[this] { return active(); }, prompter};
};

using LineCommand = void (LineCommands::*)();

// A command on a text with a selection (anchor line:column, caret
// line:column) and perhaps a prompt answer; the text and selection it leaves.
struct Case {
    const char* name;
    // A parameterless LineCommands member, called through a commands object with .* so that one
    // table can drive every command.
    LineCommand run;
    const char* text;
    // Zero-based line and column of the anchor and of the caret. Equal pairs mean there is no
    // selection, as in the caret-only cases.
    int anchorLine, anchorColumn, caretLine, caretColumn;
    // std::nullopt queues nothing, for commands that ask no question. The loop then checks that
    // any queued answer was used.
    std::optional<const char*> answer;
    const char* expected;
    const char* selectionAfter; // "" when the selection is not checked
};

// Worked case: numerate from 9 makes the prefix wider as the number gains a digit, so the last
// line "11. c" ends the selection at column 5. Numerate from -1 passes through "0. b".
TEST_F(LineCommandsTest, EachCommandOnItsLines) {
    const Case cases[] = {
        // The range: an upward selection covers the same lines as a downward one,
        // and a selection ending in column 0 takes that line in.
        {"insert at start, downward", &LineCommands::InsertAtLineStart, "a\nb\nc\nd", 1, 0, 2, 1,
         "> ", "a\n> b\n> c\nd", "1:0-2:3"},
        {"insert at start, upward", &LineCommands::InsertAtLineStart, "a\nb\nc\nd", 2, 1, 1, 0,
         "> ", "a\n> b\n> c\nd", "1:0-2:3"},
        {"selection ending in column 0", &LineCommands::InsertAtLineStart, "0\n1\n2\n3\n4\n5\n6", 3,
         0, 5, 0, "#", "0\n1\n2\n#3\n#4\n#5\n6", "3:0-5:2"},
        {"no selection: the caret's line", &LineCommands::InsertAtLineEnd, "a\nb\nc", 1, 1, 1, 1,
         " ;  ", "a\nb ;  \nc", "1:0-1:5"},
        {"insert at end, upward", &LineCommands::InsertAtLineEnd, "ab\ncd\nef", 2, 2, 0, 1, ";",
         "ab;\ncd;\nef;", "0:0-2:3"},

        {"delete 3 at end", &LineCommands::DeleteAtLineEnd, "abcdef", 0, 2, 0, 2, "3", "abc",
         "0:0-0:3"},
        {"delete 10 at end", &LineCommands::DeleteAtLineEnd, "abcdef\nxy", 0, 0, 1, 0, "10", "\n",
         "0:0-1:0"},
        {"delete 2 at start", &LineCommands::DeleteAtLineStart, "abcdef\nx\nkeep", 1, 1, 0, 0, "2",
         "cdef\n\nkeep", "0:0-1:0"},
        {"delete 0: nothing, not even the selection", &LineCommands::DeleteAtLineStart, "abc\ndef",
         0, 1, 0, 1, "0", "abc\ndef", "0:1-0:1"},
        {"delete -2: lines kept, block selected", &LineCommands::DeleteAtLineEnd, "abc\ndef", 0, 1,
         1, 1, "-2", "abc\ndef", "0:0-1:3"},

        {"trim left", &LineCommands::TrimLeft, " \t a \n\t\x01x\ny ", 0, 0, 2, 0, std::nullopt,
         "a \nx\ny ", "0:0-2:2"},
        {"trim right", &LineCommands::TrimRight, " a \t\nb\x02\n\t", 0, 0, 2, 1, std::nullopt,
         " a\nb\n", "0:0-2:0"},

        {"numerate from 9", &LineCommands::NumerateLines, "a\nb\nc", 0, 0, 2, 0, "9",
         "9. a\n10. b\n11. c", "0:0-2:5"},
        {"numerate from -1", &LineCommands::NumerateLines, "a\nb\nc", 2, 1, 0, 0, "-1",
         "-1. a\n0. b\n1. c", "0:0-2:4"},
        {"numerate past the largest 64-bit number", &LineCommands::NumerateLines, "a\nb", 0, 0, 1,
         0, "9223372036854775807", "9223372036854775807. a\n9223372036854775808. b", ""},

        {"join", &LineCommands::JoinLines, "x\na\n  b\ny", 1, 0, 2, 1, std::nullopt, "x\na  b\ny",
         "1:4-1:0"},
        {"join an upward selection of three", &LineCommands::JoinLines, "a\nb\nc\nd", 2, 1, 0, 0,
         std::nullopt, "abc\nd", "0:3-0:0"},

        {"delete empty lines", &LineCommands::DeleteEmptyLines, "a\n\n\t\nb\n   \n\nc\n\nd", 0, 0,
         6, 1, std::nullopt, "a\nb\nc\n\nd", "0:0-2:1"},
        {"delete empty lines, upward", &LineCommands::DeleteEmptyLines, "a\n\n\t\nb\n \nc", 5, 1, 0,
         0, std::nullopt, "a\nb\nc", "0:0-2:1"},
        {"delete empty lines keeps the final line break", &LineCommands::DeleteEmptyLines,
         "a\n\nb\n", 0, 0, 3, 0, std::nullopt, "a\nb\n", ""},

        {"automatic deletion at //", &LineCommands::AutomaticDeletion,
         "   x = 1; // note\nno marker\n  y; //", 0, 0, 2, 0, "//", "x = 1;\nno marker\ny;",
         "0:0-2:0"},
        {"automatic deletion: whole answer, case kept", &LineCommands::AutomaticDeletion,
         "a -- b -x\nA--B", 0, 1, 1, 1, "--", "a\nA", ""},

        {"clear lines", &LineCommands::ClearLines, "a\nbb\nc", 0, 1, 1, 1, std::nullopt, "\n\nc",
         ""},
        {"delete lines", &LineCommands::DeleteLines, "a\nb\nc\nd", 2, 0, 1, 0, std::nullopt, "a\nd",
         ""},
        {"delete the last line", &LineCommands::DeleteLines, "a\nb\nc", 2, 1, 2, 1, std::nullopt,
         "a\nb\n", ""},
        {"duplicate lines 2 to 3", &LineCommands::DuplicateLines, "0\n1\n2\n3\n4\n5", 2, 0, 3, 1,
         std::nullopt, "0\n1\n2\n3\n2\n3\n4\n5", "2:0-3:1"},
        {"duplicate the last line, no final break", &LineCommands::DuplicateLines, "a\nb", 1, 1, 1,
         1, std::nullopt, "a\nb\nb", "1:1-1:1"},
        {"duplicate in a CR LF document", &LineCommands::DuplicateLines, "a\r\nb\r\n", 0, 0, 1, 1,
         std::nullopt, "a\r\nb\r\na\r\nb\r\n", "0:0-1:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh text, so no earlier case's edits or selection carry over.
        setText(QString::fromUtf8(c.text));
        select(c.anchorLine, c.anchorColumn, c.caretLine, c.caretColumn);
        // Drops answers and records left from the previous case. Without this, a stale answer
        // could be consumed or be reported as unanswered.
        prompter.clear();
        if (c.answer)
            prompter.queueInput(QString::fromUtf8(*c.answer));
        (commands.*c.run)();
        EXPECT_EQ(text(), QString::fromUtf8(c.expected));
        // Dereferencing tests the first character, so only a non-empty selectionAfter is checked.
        if (*c.selectionAfter) {
            EXPECT_EQ(selection(), QString::fromLatin1(c.selectionAfter));
        }
        // An answer still in the queue means the command never asked. This catches a command that
        // should prompt but did not.
        EXPECT_TRUE(prompter.unanswered().isEmpty());
        // Any message box counts as a failure here. The streamed text joins the messages with '|'
        // to show what was said.
        EXPECT_TRUE(prompter.messageTexts().isEmpty())
            << prompter.messageTexts().join('|').toStdString();
    }
}

// Each prompting command runs once with a cancelled prompt (std::nullopt) and once with an empty
// answer. Both must leave the text, the selection and the undo history untouched.
TEST_F(LineCommandsTest, CancelOrAnEmptyAnswerChangesNothing) {
    const LineCommand prompting[] = {
        &LineCommands::InsertAtLineStart, &LineCommands::InsertAtLineEnd,
        &LineCommands::DeleteAtLineStart, &LineCommands::DeleteAtLineEnd,
        &LineCommands::NumerateLines,     &LineCommands::AutomaticDeletion};
    for (const LineCommand run : prompting) {
        const std::optional<QString> answers[] = {std::nullopt, QString()};
        for (const std::optional<QString>& answer : answers) {
            setText("  abc //x\ndef");
            select(0, 1, 1, 2);
            prompter.clear();
            prompter.queueInput(answer);
            (commands.*run)();
            EXPECT_EQ(text(), "  abc //x\ndef");
            EXPECT_EQ(selection(), "0:1-1:2");
            // SCI_CANUNDO being false shows that no edit was even recorded. This relies on setText
            // leaving nothing to undo, so a command that changed and then restored the text would
            // still fail.
            EXPECT_FALSE(editor().SendScintilla(Sci::SCI_CANUNDO));
        }
    }
}

// Pins each prompt's captions and lines exactly as shown, with no answer queued. acceptAnyText is
// false only for the two character-deletion commands and numerate, which take a number.
TEST_F(LineCommandsTest, PromptsAskWithTheirOwnTexts) {
    struct Prompt {
        LineCommand run;
        const char *caption, *page, *group, *first, *second;
        bool anyText;
    };
    const char* insertNote = "If no lines are selected, the line where the caret is will be "
                             "modified. This action can be undone.";
    const char* howMany =
        "Please enter a number specifying the number of chars to be deleted from each line.";
    const Prompt prompts[] = {
        {&LineCommands::InsertAtLineStart, "Insert Text", "Start Of Line", "User Input required",
         "This will insert text in front of each line. You can enter any text you wish.",
         insertNote, true},
        {&LineCommands::InsertAtLineEnd, "Insert Text", "End Of Lines", "User Input required",
         "This will insert text at the end of each line. You can enter any text you wish.",
         insertNote, true},
        {&LineCommands::DeleteAtLineStart, "Automatic Char Deletion", "Start Of Lines",
         "User Input Required", "This will delete <number> chars from the start of each line.",
         howMany, false},
        {&LineCommands::DeleteAtLineEnd, "Automatic Char Deletion", "End Of Lines",
         "User Input Required", "", howMany, false},
        {&LineCommands::NumerateLines, "Numerate Lines", "Selected Line", "",
         "This will put a number in front of each of your selection. If there are no selected "
         "lines, the line where the caret is will be effected.",
         "Please enter a number to start from:", false},
        {&LineCommands::AutomaticDeletion, "Delete From", "Delete From", "Automatic Deletion",
         "This will delete everything from the character that you specify untill the end of the "
         "line in the selection. If the text you enter does not exist on the line, the line will "
         "be ignored.",
         "Please enter the character that indicates the deletion start pos:", true},
    };
    for (const Prompt& p : prompts) {
        setText("abc");
        prompter.clear();
        (commands.*p.run)();
        // Exactly one prompt per command; a second one would mean the command asked again.
        ASSERT_EQ(prompter.shown().size(), 1);
        const InputRequest& asked = prompter.shown().first().input;
        EXPECT_EQ(asked.caption, p.caption);
        EXPECT_EQ(asked.pageCaption, p.page);
        EXPECT_EQ(asked.groupCaption, p.group);
        EXPECT_EQ(asked.firstLine, p.first);
        EXPECT_EQ(asked.secondLine, p.second);
        EXPECT_TRUE(asked.twoLines);
        // This loop has no SCOPED_TRACE, so the caption is streamed to name the failing entry.
        EXPECT_EQ(asked.acceptAnyText, p.anyText) << p.caption;
    }
}

TEST_F(LineCommandsTest, EveryChangedLineIsOneUndoStep) {
    struct Steps {
        const char* name;
        LineCommand run;
        std::optional<const char*> answer;
        int steps;
    };
    const QString original = "a\n b\n\n c\nd";
    // Lines 1 to 3 are the range; the empty line changes only when a command
    // puts something on it.
    const Steps cases[] = {
        {"insert at start", &LineCommands::InsertAtLineStart, "-", 3},
        {"numerate", &LineCommands::NumerateLines, "1", 3},
        {"trim left: the empty line stays as it was", &LineCommands::TrimLeft, std::nullopt, 2},
        {"delete lines", &LineCommands::DeleteLines, std::nullopt, 3},
        {"cut lines", &LineCommands::CutLines, std::nullopt, 3},
        {"clear lines", &LineCommands::ClearLines, std::nullopt, 2},
        {"delete empty lines", &LineCommands::DeleteEmptyLines, std::nullopt, 1},
        {"join", &LineCommands::JoinLines, std::nullopt, 1},
        {"duplicate", &LineCommands::DuplicateLines, std::nullopt, 1},
    };
    for (const Steps& c : cases) {
        SCOPED_TRACE(c.name);
        setText(original);
        select(1, 0, 3, 1);
        if (c.answer)
            prompter.queueInput(QString::fromUtf8(*c.answer));
        (commands.*c.run)();
        // A command that changed nothing would make the undo counts meaningless.
        ASSERT_NE(text(), original);
        // The first undo takes back the last changed line only.
        if (c.steps > 1) {
            ASSERT_TRUE(undo());
            EXPECT_NE(text(), original);
        }
        // Multi-step commands have already spent one undo, so insert at start expects 3 - 1 = 2
        // more. Single-step commands have taken none yet and need exactly 1.
        EXPECT_EQ(undoStepsTo(original), c.steps > 1 ? c.steps - 1 : 1);
    }
}

// Copy runs on both a CR LF and an LF document with an upward selection from 2:2 to 1:1. The old
// clipboard content must be replaced.
TEST_F(LineCommandsTest, CutAndCopyLinesPutWholeLinesOnTheClipboard) {
    // Copy: the text stays, the lines are selected, each line ends in the
    // native line break whatever the document uses.
    for (const char* text : {"zero\r\none\r\ntwo\r\nthree", "zero\none\ntwo\nthree"}) {
        setText(QString::fromUtf8(text));
        setClipboard("old");
        select(2, 2, 1, 1);
        commands.CopyLines();
        EXPECT_EQ(clipboard(), "one\ntwo\n");
        // this-> is needed because the loop variable named text hides the fixture's text() member.
        EXPECT_EQ(this->text(), QString::fromUtf8(text));
        // The selection widens to whole lines, from 1:0 to the end of "two" at column 3. In the CR
        // LF document this stops before the CR.
        EXPECT_EQ(selection(), "1:0-2:3");
    }
    // Cut: the lines go, the clipboard has them in order.
    setText("zero\none\ntwo\nthree");
    select(1, 2, 2, 0);
    commands.CutLines();
    EXPECT_EQ(clipboard(), "one\ntwo\n");
    EXPECT_EQ(text(), "zero\nthree");
    // Cutting the last line leaves an empty last line.
    caretAt(1, 2);
    commands.CutLines();
    EXPECT_EQ(clipboard(), "three\n");
    EXPECT_EQ(text(), "zero\n");
    // Delete and Clear leave the clipboard alone.
    setClipboard("kept");
    setText("a\nb");
    // Both commands act on the caret's line as setText left it; only the clipboard is checked
    // afterwards.
    commands.DeleteLines();
    commands.ClearLines();
    EXPECT_EQ(clipboard(), "kept");
}

// A selection within one line is refused with an information message, and the text and the
// selection stay as they were.
TEST_F(LineCommandsTest, JoiningOneLineWithItselfIsRefused) {
    setText("  a line\nnext");
    select(0, 1, 0, 5);
    commands.JoinLines();
    EXPECT_EQ(prompter.messageTexts(), QStringList{"You can't join a line with itself."});
    EXPECT_EQ(prompter.shown().first().icon, PromptIcon::Information);
    EXPECT_EQ(prompter.shown().first().caption, "OrbIDE 2.0");
    EXPECT_EQ(text(), "  a line\nnext");
    EXPECT_EQ(selection(), "0:1-0:5");
}

TEST_F(LineCommandsTest, TextOutsideAsciiAndNulBytesSurvive) {
    // Characters are counted as characters, not bytes or UTF-16 halves.
    setText(QStringLiteral("h\u00e9llo \U0001F600x\nend\u00e9"));
    select(0, 0, 1, 0);
    prompter.queueInput("2");
    commands.DeleteAtLineEnd();
    EXPECT_EQ(text(), QStringLiteral("h\u00e9llo \nen"));
    setText(QStringLiteral("a\u0000b\nc"));
    caretAt(0, 0);
    // The NUL in the middle must not end the line: duplication copies all three characters.
    commands.DuplicateLines();
    EXPECT_EQ(text(), QStringLiteral("a\u0000b\na\u0000b\nc"));
    prompter.queueInput("<");
    commands.InsertAtLineStart();
    EXPECT_EQ(text(), QStringLiteral("<a\u0000b\na\u0000b\nc"));
}

TEST_F(LineCommandsTest, NoDocumentNoAction) {
    // The getter returns no document. Every command, the prompting ones included, must return
    // without asking or showing anything.
    LineCommands none{[] { return nullptr; }, prompter};
    const LineCommand all[] = {&LineCommands::CutLines,         &LineCommands::CopyLines,
                               &LineCommands::DeleteLines,      &LineCommands::ClearLines,
                               &LineCommands::DuplicateLines,   &LineCommands::InsertAtLineStart,
                               &LineCommands::InsertAtLineEnd,  &LineCommands::DeleteAtLineStart,
                               &LineCommands::DeleteAtLineEnd,  &LineCommands::TrimLeft,
                               &LineCommands::TrimRight,        &LineCommands::NumerateLines,
                               &LineCommands::JoinLines,        &LineCommands::DeleteEmptyLines,
                               &LineCommands::AutomaticDeletion};
    for (const LineCommand run : all)
        (none.*run)();
    EXPECT_TRUE(prompter.shown().isEmpty());
}

} // namespace
