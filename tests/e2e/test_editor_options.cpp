// Options > "&TScintilla Editor Options..." in the main window: where it is,
// when it can be used, and that new settings reach every document shown with
// the same .sci file, and no other.

#include "MainWindowFixture.h"

#include "support/EditorOptionsDriver.h"

#include <QMenu>
#include <QMenuBar>

namespace {

using Sci = QsciScintillaBase;
using namespace editor_options;

long bgr(const QColor& c) {
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

struct EditorOptionsWindowTest : MainWindowTest {
    ScriptedColourChooser colours;
    bool seen = false;

    // Sets the style's text colour and bold through the Highlighter page of
    // the active document's dialog.
    void restyle(int style, const QColor& colour) {
        docs().colourChooser = &colours;
        colours.answers = {colour};
        answerNextDialog(
            [style](TfrmEditorOptions& d) {
                showPage(d, "Highlighter");
                ASSERT_TRUE(selectStyle(d, style));
                click(d, "cmdStyleFore");
                setChecked(d, "chkBold", true);
            },
            true, &seen);
        trigger("mnuEditorOptions");
        ASSERT_TRUE(seen);
    }
};

long foreOf(Container* c, int style) {
    return c->Editor->SendScintilla(Sci::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
}

long boldOf(Container* c, int style) {
    return c->Editor->SendScintilla(Sci::SCI_STYLEGETBOLD, static_cast<unsigned long>(style));
}

TEST_F(EditorOptionsWindowTest, TheCommandIsInTheOptionsMenuAndNeedsADocument) {
    start();
    QAction* command = window->action("mnuEditorOptions");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("&TScintilla Editor Options..."));
    auto* options = window->findChild<QMenu*>("mnuOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title(), QStringLiteral("&Options"));
    EXPECT_TRUE(options->actions().contains(command));
    // The menu comes right before Help.
    const QList<QAction*> menus = window->menuBar()->actions();
    const qsizetype at = menus.indexOf(options->menuAction());
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, menus.size());
    EXPECT_EQ(menus[at + 1]->menu()->objectName(), QStringLiteral("mnuHelp"));

    EXPECT_FALSE(command->isEnabled());
    ASSERT_TRUE(docs().OpenDocument(file("a.cpp")));
    EXPECT_TRUE(command->isEnabled());
    trigger("mnuCloseFile");
    EXPECT_EQ(docs().count(), 0);
    EXPECT_FALSE(command->isEnabled());
}

TEST_F(EditorOptionsWindowTest, NewStylesReachTheDocumentsOfThatFileOnly) {
    start({file("e.cpp"), file("a.cpp"), file("b.cpp"), file("c.java"), file("d.cpp")});
    ASSERT_EQ(docs().count(), 5);
    Container* neverShown = docs().Documents[0];
    Container* a = docs().Documents[1];
    Container* b = docs().Documents[2];
    Container* java = docs().Documents[3];
    Container* dAsJava = docs().Documents[4];
    for (int i = 1; i < 5; ++i)
        docs().ActivateDocument(i, true);
    ASSERT_FALSE(neverShown->PropertiesLoaded);
    trigger("mnuJavaSyntax"); // d.cpp now shows java.sci
    const long javaFore = foreOf(java, 11);

    docs().ActivateDocument(1, true);
    const QColor red(0xC0, 0x10, 0x20);
    restyle(11, red);
    for (Container* same : {a, b}) {
        EXPECT_EQ(foreOf(same, 11), bgr(red)) << same->ShortName.toStdString();
        EXPECT_EQ(boldOf(same, 11), 1) << same->ShortName.toStdString();
        EXPECT_FALSE(same->Modified);
    }
    for (Container* other : {java, dAsJava}) {
        EXPECT_EQ(foreOf(other, 11), javaFore) << other->ShortName.toStdString();
        EXPECT_EQ(boldOf(other, 11), 0) << other->ShortName.toStdString();
    }
    EXPECT_EQ(loadSciPropertyFile(app.file("Settings/sci/cpp.sci")).styles.value(11).fore, red);
    // A document not shown yet takes the new file when it is.
    docs().ActivateDocument(0, true);
    EXPECT_EQ(foreOf(neverShown, 11), bgr(red));

    // From the Java document: the .cpp document shown as Java follows.
    docs().ActivateDocument(3, true);
    const QColor green(0x10, 0x80, 0x20);
    restyle(11, green);
    EXPECT_EQ(foreOf(dAsJava, 11), bgr(green));
    EXPECT_EQ(foreOf(java, 11), bgr(green));
    EXPECT_EQ(foreOf(b, 11), bgr(red));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

} // namespace
