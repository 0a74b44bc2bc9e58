// Comment Block, Comment Box and Comment Stream on real documents, with the
// comment markers of each language's shipped .sci file.

#include "LineEditorFixture.h"

#include "tools/Comments.h"
#include "tools/ui/CommentCommands.h"

namespace {

struct CommentCommandsTest : LineEditorTest {
    // The callback asks for active() at each command, so every later call works on the document
    // that open() last put in place.
    CommentCommands commands{[this] { return active(); }, prompter};
};

// In the first case the blank line is skipped when finding the common indentation of two, so "
// b();" gets its marker at column two and keeps its other two spaces: "  //   b();".
TEST_F(CommentCommandsTest, BlockCommentsTheLinesAtTheirCommonIndentationAndBack) {
    const struct {
        int language;
        const char* text;
        int lastLine;
        const char* commented;
    } cases[] = {
        {0, "  int a;\n\n    b();\nrest", 2, "  // int a;\n\n  //   b();\nrest"},
        {5, "  x := 1;\n  y := 2;\nrest", 1, "  // x := 1;\n  // y := 2;\nrest"},
        {15, "main = do\n  print 1\nrest", 1, "-- main = do\n--   print 1\nrest"},
        {4, "Dim a\nDim b\nrest", 1, "' Dim a\n' Dim b\nrest"},
        {13, "x := 1\ny := 2\nrest", 1, "; x := 1\n; y := 2\nrest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        open(c.language);
        setText(QString::fromUtf8(c.text));
        // Anchor on the last line, caret mid-way along the first: a backward selection that starts
        // inside a line still takes the whole lines.
        select(c.lastLine, 1, 0, 2);
        commands.CommentBlock();
        EXPECT_EQ(text(), QString::fromUtf8(c.commented));
        // The lines stay selected, so a second press takes the comments away.
        commands.CommentBlock();
        EXPECT_EQ(text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(prompter.messageTexts().isEmpty());
    }
}

TEST_F(CommentCommandsTest, BlockOnPartlyCommentedLinesCommentsThemAll) {
    setText("// a\nb");
    select(0, 0, 1, 1);
    // Not every line carries the marker, so each one gets it, even the line already commented.
    commands.CommentBlock();
    EXPECT_EQ(text(), "// // a\n// b");
    // One undo step per changed line.
    EXPECT_EQ(undoStepsTo("// a\nb"), 2);
}

TEST_F(CommentCommandsTest, BoxPutsMarkerLinesAroundTheLines) {
    const struct {
        int language;
        const char* text;
        const char* boxed;
    } cases[] = {
        {0, "x;\n    int a;\n\n    b();\ny;",
         "x;\n    /*\n     * int a;\n     *\n     * b();\n     */\ny;"},
        {5, "a;\nb;", "(*\n * a;\n *)\nb;"},
        {10, "<p>\n</p>", "<!--\n<p>\n-->\n</p>"},
        {4, "Dim a", "'\n' Dim a\n'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        open(c.language);
        setText(QString::fromUtf8(c.text));
        if (c.language == 0)
            select(3, 1, 1, 0);
        else
            caretAt(0, 1);
        commands.CommentBox();
        EXPECT_EQ(text(), QString::fromUtf8(c.boxed));
        EXPECT_TRUE(prompter.messageTexts().isEmpty());
    }
    // The box is selected afterwards.
    open(0);
    setText("a;\nb;\nc;");
    select(0, 0, 1, 1);
    commands.CommentBox();
    EXPECT_EQ(selection(), "0:0-3:3");
}

TEST_F(CommentCommandsTest, StreamWrapsTheSelectionOrTheWordAndUnwrapsIt) {
    open(0);
    setText("int value = 10;");
    select(0, 4, 0, 9);
    commands.CommentStream();
    EXPECT_EQ(text(), "int /*value*/ = 10;");
    EXPECT_EQ(selection(), "0:4-0:13");
    commands.CommentStream();
    EXPECT_EQ(text(), "int value = 10;");

    // Nothing selected: the word at the caret; no word: an empty comment.
    caretAt(0, 6);
    commands.CommentStream();
    EXPECT_EQ(text(), "int /*value*/ = 10;");
    setText("a  b");
    caretAt(0, 2);
    commands.CommentStream();
    EXPECT_EQ(text(), "a /**/ b");
    // The caret sits between the markers, at 2 + 2.
    EXPECT_EQ(selection(), "0:4-0:4");

    open(10);
    setText("<p>x</p>");
    select(0, 0, 0, 8);
    commands.CommentStream();
    EXPECT_EQ(text(), "<!--<p>x</p>-->");
}

TEST_F(CommentCommandsTest, ALanguageWithoutTheKindOfCommentSaysSo) {
    const struct {
        int language;
        void (CommentCommands::*run)();
        const char* message;
    } cases[] = {
        {10, &CommentCommands::CommentBlock,
         "There are no line comments in this document's language."},
        {4, &CommentCommands::CommentStream,
         "There are no stream comments in this document's language."},
        {7, &CommentCommands::CommentStream,
         "There are no stream comments in this document's language."},
        {9, &CommentCommands::CommentBox, "There are no box comments in this document's language."},
        {9, &CommentCommands::CommentBlock,
         "There are no line comments in this document's language."},
    };
    for (const auto& c : cases) {
        open(c.language);
        setText("some text");
        // Clearing right before the command leaves only the message that the command gives.
        prompter.clear();
        (commands.*c.run)();
        EXPECT_EQ(prompter.messageTexts(), QStringList{c.message});
        EXPECT_EQ(text(), "some text");
    }
}

TEST_F(CommentCommandsTest, MarkersFollowTheSyntaxShown) {
    open(0);
    doc->setSyntax(5); // Pascal's look for a C++ file
    setText("a;");
    // The box uses the markers of the syntax set, not those of the language the document was
    // opened with.
    commands.CommentBox();
    EXPECT_EQ(text(), "(*\n * a;\n *)");
}

TEST(Comments, TogglingRules) {
    const CommentMarkers c = CommentMarkers::from(
        {{"block", "//"}, {"box.start", "/*"}, {"box.middle", " *"}, {"box.end", " */"}});
    // Blank lines alone: nothing to comment.
    EXPECT_EQ(Comments::toggleBlock({"", "  \t"}, "//"), QStringList({"", "  \t"}));
    // A marker without a blank after it comes away too.
    EXPECT_EQ(Comments::toggleBlock({"  //x", "//  y"}, "//"), QStringList({"  x", " y"}));
    // Tabs count as indentation.
    EXPECT_EQ(Comments::toggleBlock({"\tx", "\t\ty"}, "//"), QStringList({"\t// x", "\t// \ty"}));
    // One empty line boxed: its middle marker gets no blank after it.
    EXPECT_EQ(Comments::box({""}, c), QStringList({"/*", " *", " */"}));
    // Markers around nothing unwrap to an empty string.
    EXPECT_EQ(Comments::toggleStream("/**/", "/*", "*/"), "");
    EXPECT_EQ(Comments::toggleStream("/*/", "/*", "*/"), "/*/*/*/");
}

} // namespace
