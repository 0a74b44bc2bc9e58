// The line writer on a real document: how a line goes or is written over,
// the undo steps it leaves and the change it reports.

#include "LineEditorFixture.h"

#include "tools/ui/EditorLines.h"

#include <QSignalSpy>

namespace {

using EditorLinesTest = LineEditorTest;

TEST_F(EditorLinesTest, RemovingWholeTakesALineBreakEvenFromTheLastLine) {
    const struct {
        const char* text;
        int line;
        const char* whole;   // removeWhole
        const char* removed; // remove, which keeps an empty last line
    } cases[] = {
        {"a\nb\nc", 0, "b\nc", "b\nc"},
        {"a\nb\nc", 1, "a\nc", "a\nc"},
        {"a\nb\nc", 2, "a\nb", "a\nb\n"},
        // The empty line after a final line break is a line of its own.
        {"a\nb\n", 2, "a\nb", "a\nb\n"},
        {"a\r\nb\r\nc", 2, "a\r\nb", "a\r\nb\r\n"},
        {"a\r\nb", 0, "b", "b"},
        {"only", 0, "", ""},
        {"", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " line " << c.line);
        setText(c.text);
        {
            EditorLines lines(editor());
            lines.removeWhole(c.line);
        }
        EXPECT_EQ(text(), c.whole);
        setText(c.text);
        {
            EditorLines lines(editor());
            lines.remove(c.line);
        }
        EXPECT_EQ(text(), c.removed);
    }
}

TEST_F(EditorLinesTest, EachWholeRemovalIsAnUndoStepOfItsOwn) {
    setText("x1\nkeep\nx2\nx3");
    QSignalSpy changes(&editor(), &QsciScintilla::textChanged);
    {
        EditorLines lines(editor());
        // Numbered as the document stands at each removal.
        lines.removeWhole(0);
        lines.removeWhole(1);
        lines.removeWhole(1);
        EXPECT_EQ(changes.count(), 0);
    }
    EXPECT_EQ(text(), "keep");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(undoStepsTo("x1\nkeep\nx2\nx3"), 3);
}

TEST_F(EditorLinesTest, OverwritingChangesTheLineEvenWithItsOwnText) {
    setText("int a;\nint b;\n");
    editor().setModified(false);
    QSignalSpy changes(&editor(), &QsciScintilla::textChanged);
    {
        EditorLines lines(editor());
        EXPECT_FALSE(lines.replace(1, "int b;"));
    }
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(editor().SendScintilla(Sci::SCI_CANUNDO));
    EXPECT_FALSE(editor().isModified());

    // The same text written over is a change with its undo step...
    {
        EditorLines lines(editor());
        lines.overwrite(1, "int b;");
    }
    EXPECT_EQ(text(), "int a;\nint b;\n");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(editor().isModified());
    EXPECT_TRUE(undo());
    EXPECT_FALSE(undo());

    // ...and another text replaces the line's, never its line break.
    {
        EditorLines lines(editor());
        lines.overwrite(0, "x = 2;");
        lines.overwrite(2, "tail");
    }
    EXPECT_EQ(text(), "x = 2;\nint b;\ntail");
    EXPECT_EQ(undoStepsTo("int a;\nint b;\n"), 2);
}

} // namespace
