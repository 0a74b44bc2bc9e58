// Word completion in a document the window opened, typed into with real keys.

#include "MainWindowFixture.h"

#include <QTest>

namespace {

struct WordCompletionWindowTest : MainWindowTest {
    OrbEditor* editor() const { return active()->Editor; }
    bool listShown() const {
        return editor()->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE) != 0;
    }
    // The header open, the caret at its end, the editor taking the keys.
    void openHeader(const QByteArray& text) {
        start({file("shapes.h", text)});
        active()->FocusEditor();
        editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    }
};

TEST_F(WordCompletionWindowTest, EnterAfterTheWordItOffersStartsALine) {
    openHeader("#ifndef SHAPES_H\n");
    QTest::keyClicks(editor(), "#define SHAPES_H");
    EXPECT_FALSE(listShown());
    QTest::keyClick(editor(), Qt::Key_Return);
    QTest::keyClicks(editor(), "#endif");
    EXPECT_EQ(active()->documentText(), "#ifndef SHAPES_H\n#define SHAPES_H\n#endif");
}

TEST_F(WordCompletionWindowTest, EnterTakesAnEntryOnlyAfterAMoveIntoTheList) {
    openHeader("double shapeArea(int shapeCount);\n");
    QTest::keyClicks(editor(), "sha");
    ASSERT_TRUE(listShown());
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(active()->documentText(), "double shapeArea(int shapeCount);\nsha\n");

    // "sha" is a word of the document now; "shap" leaves it out.
    QTest::keyClicks(editor(), "shap");
    ASSERT_TRUE(listShown());
    QTest::keyClick(editor(), Qt::Key_Down);
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(active()->documentText(), "double shapeArea(int shapeCount);\nsha\nshapeCount");
    EXPECT_FALSE(listShown());
}

} // namespace
