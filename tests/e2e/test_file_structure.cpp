// The side bar's File Structure panel in the real window: the trees of the
// active document, jumping to a node's source, what a rebuild keeps, and the
// events that rebuild.

#include "MainWindowFixture.h"

#include "documents/ui/DocumentStatusBar.h"
#include "documents/ui/StructureTreeView.h"
#include "shell/ui/SideBar.h"
#include "widgets/TreeImages.h"

#include <QImage>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

const QByteArray kShapes = "// shapes\n"                          // 0
                           "#include <cmath>\n"                   // 1
                           "\n"                                   // 2
                           "/* helpers\n"                         // 3
                           "int hidden(int a)\n"                  // 4
                           "*/\n"                                 // 5
                           "class Shape : public Base {\n"        // 6
                           "    int id;\n"                        // 7
                           "public:\n"                            // 8
                           "    Shape(int id);\n"                 // 9
                           "    virtual double area() const;\n"   // 10
                           "private:\n"                           // 11
                           "    double  scale; // factor\n"       // 12
                           "};\n"                                 // 13
                           "\n"                                   // 14
                           "double Shape::area() const {\n"       // 15
                           "    return 0;\n"                      // 16
                           "}\n"                                  // 17
                           "\n"                                   // 18
                           "int main(int argc, char *argv[]) {\n" // 19
                           "    return 0;\n"                      // 20
                           "}\n";                                 // 21

// Collects captions in the tree's flat order, root included, so a functions list always begins
// with "Functions". Flat order is not source order: in the classes list "int id;" comes last
// although it is declared before "public:".
QStringList flatCaptions(const StructureTreeView* view) {
    QStringList captions;
    const StructureTree& tree = view->structure().tree();
    for (int number : tree.flatOrder())
        captions << tree.node(number).caption;
    return captions;
}

// Translates a flat position into a node and then into the view's model index; flat 0 is the root.
QModelIndex atFlat(const StructureTreeView* view, int flat) {
    const StructureModel& model = view->structure();
    return model.indexOfNode(model.nodeAtFlatIndex(flat));
}

// What the user does by clicking a node or moving to it with the keys.
void choose(StructureTreeView* view, int flat) {
    // Setting the current index runs the same selection-change path as a click or arrow key,
    // without needing the row to be on screen.
    view->setCurrentIndex(atFlat(view, flat));
}

// Trailing line breaks are cut so the result can be compared with selectedText(), which the tests
// expect without them.
QString lineText(const OrbEditor* editor, int line) {
    QString text = editor->text(line);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

// The column is read but dropped; only the zero-based line matters here.
int caretLine(const Container* c) {
    int line = 0;
    int index = 0;
    c->Editor->getCursorPosition(&line, &index);
    return line;
}

// QIcon has no equality operator, so icons are compared by their pictures at one fixed size.
QImage pictureOf(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// Row 0 under the invisible root is the tree's own root node.
QImage rootPicture(const StructureTreeView* view) {
    return pictureOf(view->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>());
}

// Checks both trees of a parsed .cpp, their icons, and where the trees sit among the side bar's
// pages.
TEST_F(MainWindowTest, TheActiveDocumentsFunctionsAndClassesAreListed) {
    start({file("shapes.cpp", kShapes)});
    StructureTreeView* functions = active()->FunctionsTree;
    StructureTreeView* classes = active()->ClassesTree;
    EXPECT_EQ(flatCaptions(functions), QStringList({"Functions", "double Shape::area() const",
                                                    "int main(int argc, char *argv[])"}));
    // The functions root starts expanded, so its children are reachable without user action.
    EXPECT_TRUE(functions->isExpanded(atFlat(functions, 0)));
    // The class head is normalised: "class Shape : public Base" becomes "class Shape: public
    // Base", and members keep their trailing semicolons.
    EXPECT_EQ(flatCaptions(classes),
              QStringList({"class Shape: public Base", "public", "Shape(int id);",
                           "virtual double area() const;", "private", "double scale;", "int id;"}));
    // The functions root carries the language's picture (Cpp for a .cpp file), while a class node
    // carries the Class picture.
    EXPECT_EQ(rootPicture(functions), pictureOf(fileStructureImages()[StructureImage::Cpp]));
    EXPECT_EQ(pictureOf(atFlat(classes, 0).data(Qt::DecorationRole).value<QIcon>()),
              pictureOf(fileStructureImages()[StructureImage::Class]));
    // The trees sit on the File Structure pages, the active document's in front.
    auto* pages = window->findChild<QTabWidget*>("pgFunctions");
    EXPECT_EQ(functions->parentWidget(), pages->widget(0));
    EXPECT_EQ(classes->parentWidget(), pages->widget(1));
    // The last child of a parent is painted above its siblings, which is how the active document's
    // tree ends up on top.
    EXPECT_EQ(functions->parentWidget()->children().last(), functions);
    // Side bar index 3 is the File Structure panel; the trees only become visible once it is
    // shown.
    window->findChild<SideBar*>("nvpSideBar")->setCurrentIndex(3);
    EXPECT_TRUE(functions->isVisible());
    pages->setCurrentIndex(1);
    EXPECT_TRUE(classes->isVisible());
    // Opening and parsing must not raise any prompt.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Activates each non-C++ document in turn and checks that its trees came from the parser for its
// extension.
TEST_F(MainWindowTest, EachLanguageGetsItsOwnParser) {
    start({file("shapes.cpp", kShapes),
           file("Form1.pas", "unit Form1;\n"
                             "{ procedure Commented(x: Integer);\n"
                             "}\n"
                             "procedure TForm1.Button1Click(Sender: TObject);\n"
                             "procedure Foo;\n"
                             "function Add(a, b: Integer): Integer;\n"),
           file("Module1.vb", "Module Module1\n"
                              "    ' Function Commented()\n"
                              "    Public Function Foo(ByVal x As Integer) ' note\n"
                              "    End Function\n"
                              "    Sub Main(args As String())\n"
                              "End Module\n"),
           file("Program.cs", "class Program {\n"
                              "public:\n"
                              "    int x;\n"
                              "    public static void Main(string[] args) {\n"
                              "    }\n"
                              "};\n")});
    // Each case names a document, its expected flat function captions and its root picture index.
    const struct {
        const char* name;
        QStringList functions;
        int rootImage;
    } cases[] = {
        {"Form1.pas",
         {"Functions", "procedure TForm1.Button1Click(Sender: TObject);",
          "function Add(a, b: Integer): Integer;"},
         StructureImage::Entry},
        {"Module1.vb",
         {"Functions", "Public Function Foo(ByValx As Integer)'", "Sub Main(args As String())"},
         StructureImage::Entry},
        // C# has no parser: the bare root, and no classes although the text has one.
        {"Program.cs", {"Functions"}, StructureImage::Entry},
    };
    // Documents are found by their full path under the work folder, and the ASSERT stops the loop
    // if the wrong tab came to the front.
    for (const auto& c : cases) {
        docs().ActivateDocumentByName(app.file(QStringLiteral("work/") + c.name), true);
        ASSERT_EQ(active()->ShortName, c.name);
        EXPECT_EQ(flatCaptions(active()->FunctionsTree), c.functions) << c.name;
        EXPECT_EQ(rootPicture(active()->FunctionsTree),
                  pictureOf(fileStructureImages()[c.rootImage]))
            << c.name;
        // None of these three languages fills the classes tree.
        EXPECT_EQ(active()->ClassesTree->model()->rowCount(), 0) << c.name;
    }
}

// Choosing a node selects its source line and moves the caret there; this test also covers the
// root and a repeated click.
TEST_F(MainWindowTest, ChoosingANodeSelectsItsSource) {
    start({file("shapes.cpp", kShapes)});
    Container* c = active();
    OrbEditor* editor = c->Editor;

    choose(c->FunctionsTree, 2);
    EXPECT_EQ(editor->selectedText(), "int main(int argc, char *argv[]) {");
    EXPECT_EQ(caretLine(c), 19);
    // The status bar follows the caret.
    EXPECT_EQ(window->statusPanels().panelText(2), "LINE: 20, COL:0");
    choose(c->FunctionsTree, 1);
    EXPECT_EQ(editor->selectedText(), "double Shape::area() const {");
    // The root stands for no line.
    choose(c->FunctionsTree, 0);
    // The selection is still the one from flat 1, because choosing the root moved nothing.
    EXPECT_EQ(editor->selectedText(), "double Shape::area() const {");

    // Class nodes select the whole first line holding their caption; a
    // caption the normalising changed is found on its own line.
    const struct {
        // A flat index in the classes tree paired with the zero-based line whose whole text must
        // end up selected.
        int flat;
        int line;
    } classCases[] = {
        {2, 9},  // "Shape(int id);"
        {1, 6},  // "public" first appears in the class head
        {5, 12}, // "double scale;" is written "double  scale;"
        {0, 6},  // "class Shape: public Base"
    };
    // Every chosen case both moves the caret to the expected line and selects exactly that line's
    // text.
    for (const auto& cc : classCases) {
        choose(c->ClassesTree, cc.flat);
        EXPECT_EQ(caretLine(c), cc.line) << cc.flat;
        EXPECT_EQ(editor->selectedText(), lineText(editor, cc.line)) << cc.flat;
    }
    // A chosen class node is expanded.
    EXPECT_TRUE(c->ClassesTree->isExpanded(atFlat(c->ClassesTree, 0)));

    // Clicking the selected node again goes back to it.
    window->findChild<SideBar*>("nvpSideBar")->setCurrentIndex(3);
    choose(c->FunctionsTree, 2);
    editor->setCursorPosition(0, 0);
    // Lets pending layout and paint run so visualRect reflects the shown tree.
    QCoreApplication::processEvents();
    const QRect row = c->FunctionsTree->visualRect(atFlat(c->FunctionsTree, 2));
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(c->FunctionsTree->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(caretLine(c), 19);
}

// Reparsing a document must keep the selected function and the expanded class nodes by flat
// position, and restoring them must not touch the editor.
TEST_F(MainWindowTest, ReactivationKeepsTheSelectedFunctionAndTheExpandedClasses) {
    start({file("shapes.cpp", kShapes), file("other.cpp", "int other(int a) {\n}\n")});
    docs().ActivateDocument(0, true);
    Container* c = active();
    choose(c->FunctionsTree, 2);
    // Flat 0 is the class and flat 1 is "public"; flat 4, "private", stays collapsed as a control.
    c->ClassesTree->expand(atFlat(c->ClassesTree, 0));
    c->ClassesTree->expand(atFlat(c->ClassesTree, 1));
    ASSERT_FALSE(c->ClassesTree->isExpanded(atFlat(c->ClassesTree, 4)));
    choose(c->ClassesTree, 2);
    c->Editor->setCursorPosition(3, 0);

    // Unchanged text is not parsed again.
    QSignalSpy functionsReset(c->FunctionsTree->model(), &QAbstractItemModel::modelReset);
    QSignalSpy classesReset(c->ClassesTree->model(), &QAbstractItemModel::modelReset);
    // Switching away and back is what triggers the reparse check on activation.
    docs().ActivateDocument(1, true);
    docs().ActivateDocument(0, true);
    EXPECT_EQ(functionsReset.count(), 0);
    EXPECT_EQ(classesReset.count(), 0);

    // Changed text is, and the selection and expansion stay by position.
    c->Editor->append("void added(int z) {\n}\n");
    c->Editor->setCursorPosition(3, 0);
    docs().ActivateDocument(1, true);
    docs().ActivateDocument(0, true);
    // One reset per tree for one changed activation.
    EXPECT_EQ(functionsReset.count(), 1);
    EXPECT_EQ(classesReset.count(), 1);
    EXPECT_EQ(flatCaptions(c->FunctionsTree).last(), "void added(int z)");
    EXPECT_EQ(c->FunctionsTree->selectedFlatIndex(), 2);
    EXPECT_EQ(c->FunctionsTree->currentIndex().data().toString(),
              "int main(int argc, char *argv[])");
    EXPECT_TRUE(c->ClassesTree->isExpanded(atFlat(c->ClassesTree, 0)));
    EXPECT_TRUE(c->ClassesTree->isExpanded(atFlat(c->ClassesTree, 1)));
    EXPECT_FALSE(c->ClassesTree->isExpanded(atFlat(c->ClassesTree, 4)));
    EXPECT_EQ(c->ClassesTree->selectedFlatIndex(), 2);
    // Restoring the selection does not move the editor.
    EXPECT_EQ(caretLine(c), 3);
    EXPECT_FALSE(c->Editor->hasSelectedText());
}

// Changed text is only reparsed on specific events: showing the panel, turning its pages, saving,
// or opening a file.
TEST_F(MainWindowTest, TreesAreRebuiltOnTheirEventsNotWhileTyping) {
    start({file("shapes.cpp", kShapes)});
    Container* c = active();
    auto* sideBar = window->findChild<SideBar*>("nvpSideBar");
    auto* pages = window->findChild<QTabWidget*>("pgFunctions");
    // Side bar index 0 hides the File Structure panel, so appending text leaves the count at 3.
    sideBar->setCurrentIndex(0);
    const auto functionCount = [c] { return c->FunctionsTree->nodeCount(); };
    // Three nodes: the root plus the two functions.
    ASSERT_EQ(functionCount(), 3);

    const auto addFunction = [c](int n) {
        c->Editor->append(QStringLiteral("int f%1(int a) {\n}\n").arg(n));
    };
    addFunction(1);
    EXPECT_EQ(functionCount(), 3);
    // Turning to the File Structure panel.
    sideBar->setCurrentIndex(3);
    // Showing the panel rebuilds: 3 becomes 4.
    EXPECT_EQ(functionCount(), 4);
    // Turning its pages.
    addFunction(2);
    // Turning to the classes page also rebuilds the functions tree: 4 becomes 5.
    pages->setCurrentIndex(1);
    EXPECT_EQ(functionCount(), 5);
    // Saving.
    addFunction(3);
    // Saving rebuilds: 5 becomes 6.
    trigger("mnuSave");
    EXPECT_EQ(functionCount(), 6);
    // Opening another file shows that file's trees at once.
    const QString other = file("other.cpp", "int other(int a) {\n}\n");
    // The newly opened document becomes active with its trees already built.
    docs().OpenDocument(other);
    EXPECT_EQ(flatCaptions(active()->FunctionsTree),
              QStringList({"Functions", "int other(int a)"}));
}

} // namespace
