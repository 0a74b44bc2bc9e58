// The line, selection, comment and rectangle commands from the main window:
// where they stand in the menus, pop-up and toolbars, and that they act on
// the active document; Copy's rule for the output panes.

#include "MainWindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>

namespace {

using Sci = QsciScintillaBase;

// Flattens actions into one comparable list, keeping their order: a separator becomes "|", a
// sub-menu becomes ">" plus its caption, and any other action gives its object name. For example,
// Indent, a separator and Comment Block become {"tlbBtnIndent", "|", "tlbBtnCommentBlock"}.
QStringList names(const QList<QAction*>& actions) {
    QStringList result;
    for (QAction* a : actions) {
        if (a->isSeparator())
            result << "|";
        else if (a->menu())
            result << ">" + a->text();
        else
            result << a->objectName();
    }
    return result;
}

// Matches the sub-menu caption exactly and returns the first hit; it gives nullptr when nothing
// matches, so callers assert on the result before using it.
QMenu* subMenu(QMenu* menu, const QString& title) {
    for (QAction* a : menu->actions()) {
        if (a->menu() && a->text() == title)
            return a->menu();
    }
    return nullptr;
}

// Brings the tab page holding a widget to the front, as a click on its tab does.
void showPageOf(QWidget* window, QWidget* widget) {
    // Every tab widget in the window is searched, so each level of nested tabs turns to the page
    // containing the widget. A widget on a hidden page does not take focus until it is shown,
    // which is why the focus cases call this before setFocus.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i) == widget || tabs->widget(i)->isAncestorOf(widget))
                tabs->setCurrentIndex(i);
        }
    }
}

void selectText(OrbEditor* editor, long anchor, long caret) {
    // SCI_SETSEL takes the anchor as wParam and the caret as lParam, and the selection runs
    // between them; an equal anchor and caret, as in selectText(editor, 2, 2), leaves only a caret
    // with nothing selected.
    editor->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

TEST_F(MainWindowTest, TheToolbarsHoldTheLineAndRectangleButtons) {
    // With no files given, no document is open, which the enabled-state checks at the end rely on.
    start();
    auto* lines = window->findChild<QToolBar*>("tlbLineManipulationBar");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->windowTitle(), "Line Manipulation");
    EXPECT_EQ(
        names(lines->actions()),
        QStringList({"tlbBtnIndent", "tlbBtnOutdent", "|", "tlbBtnCommentBlock", "tlbBtnCommentBox",
                     "tlbBtnCommentStream", "|", "tlbBtnDeleteLine", "tlbBtnLineDuplicate"}));
    auto* selection = window->findChild<QToolBar*>("tlbSelectionBar");
    ASSERT_NE(selection, nullptr);
    // Guards the mid(0, 2) and the [0] and [1] lookups below. Only the first two selection buttons
    // are pinned, so more may follow them.
    ASSERT_GE(selection->actions().size(), 2);
    EXPECT_EQ(names(selection->actions().mid(0, 2)),
              QStringList({"tlbBtnRectExtendUp", "tlbBtnRectExtendDown"}));
    // Listed in the same order as the line toolbar's non-separator actions, since the comparison
    // is ordered.
    const QStringList hints = {"Indent Selection", "Outdent Selection", "Comment Block",
                               "Comment Box",      "Comment Stream",    "Delete Line(s)",
                               "Duplicate Lines"};
    QStringList shown;
    for (QAction* a : lines->actions()) {
        if (!a->isSeparator())
            shown << a->toolTip();
    }
    EXPECT_EQ(shown, hints);
    EXPECT_EQ(selection->actions()[0]->toolTip(), "Rectangle Extend Up");
    EXPECT_EQ(selection->actions()[1]->toolTip(), "Rectangle Extend Down");
    EXPECT_EQ(window->action("tlbBtnPaste")->toolTip(), "Paste from Clipboard");
    // Greyed out with no document, usable with one.
    QList<QAction*> buttons = selection->actions().mid(0, 2);
    for (QAction* a : lines->actions()) {
        if (!a->isSeparator())
            buttons << a;
    }
    for (QAction* a : buttons)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Opening one new document must enable every button that was checked as disabled above.
    window->documents().NewDocument(0, true, QString(), true);
    for (QAction* a : buttons)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(MainWindowTest, TheEditAndDocumentMenusAndTheEditorPopup) {
    start();
    auto* edit = window->findChild<QMenu*>("mnuEdit");
    ASSERT_NE(edit, nullptr);
    const QStringList editItems = names(edit->actions());
    // Only presence in the Edit menu is checked here, not position, so other items may sit between
    // these.
    for (const char* name :
         {"mnuUndo", "mnuRedo", "mnuCut", "mnuCopy", "mnuPaste", "mnuSelectAll", "mnuCopyAll",
          "mnuCutAll", "ClearAll1", "mnuCutSelectedLines", "mnuCopySeletedLines",
          "mnuDeleteSelectedLines", "mnuClearSelectedLines", "mnuToLowerCase", "mnuToUpperCase",
          "mnuIndentText", "mnuOutdentText"})
        EXPECT_TRUE(editItems.contains(name)) << name;
    // The expected caption keeps its trailing space exactly.
    EXPECT_EQ(window->action("mnuUndo")->text(), "Undo ");
    EXPECT_EQ(window->action("ClearAll1")->text(), "Delete All");
    EXPECT_EQ(window->action("mnuCopySeletedLines")->text(), "Copy Lines");

    auto* document = window->findChild<QMenu*>("mnuDocument");
    ASSERT_NE(document, nullptr);
    // Each row gives a sub-menu's title, its actions' object names in order, and their captions in
    // the same order.
    const struct {
        const char* title;
        QStringList items;
        QStringList captions;
    } subMenus[] = {
        {"Insert Text",
         {"mnuInsertCharsinFrontofLines", "mnuInsertTextOnLineEnd"},
         {"Start of Each Line...", "End of Each Line..."}},
        {"Delete Text",
         {"mnuDelCharsFromStart", "mnuDelCharsFromEnd"},
         {"Start of Each Line...", "End of Each Line..."}},
        {"Trim Spaces", {"mnuLeftTrimSpaces", "mnuRightTrimSpaces"}, {"From Left", "From Right"}},
    };
    for (const auto& sub : subMenus) {
        QMenu* menu = subMenu(document, sub.title);
        ASSERT_NE(menu, nullptr) << sub.title;
        EXPECT_EQ(names(menu->actions()), sub.items);
        QStringList captions;
        for (QAction* a : menu->actions())
            captions << a->text();
        EXPECT_EQ(captions, sub.captions);
    }
    const QStringList documentItems = names(document->actions());
    for (const char* name : {"mnuNumerateEachLine", "mnuJoinLines", "mnuRemoveEmptyLines",
                             "mnuAutoDelete", "mnuClearRectangularSelection",
                             "mnuSubsequentlyNumberSelection", "mnuReplaceRectangularSelection"})
        EXPECT_TRUE(documentItems.contains(name)) << name;
    EXPECT_EQ(window->action("mnuAutoDelete")->text(), "Automatic Character Deletion...");
    EXPECT_EQ(window->action("mnuSubsequentlyNumberSelection")->text(),
              "Subsequentially Number Selection...");

    // Pop-up items are found by name through window->action; the caption of the copy item is
    // pinned separately.
    for (const char* popupItem : {"pmnuCut", "pmnuCopyText", "pmnuPaste", "pmnuSelectAll"})
        EXPECT_NE(window->action(popupItem), nullptr) << popupItem;
    EXPECT_EQ(window->action("pmnuCopyText")->text(), "Copy");
}

TEST_F(MainWindowTest, LineCommandsActOnTheActiveDocument) {
    // Two files are opened; the assertion below shows the last one opened is the active document.
    start({file("a.cpp", "one\ntwo\n"), file("b.cpp", "  x;\n  y;\nz;\n")});
    ASSERT_EQ(active()->ShortName, "b.cpp");
    OrbEditor* editor = active()->Editor;
    // The first line "  x;\n" fills offsets 0 to 4, so caret 6 lies inside the second line. Both
    // lines are therefore selected, and each gets "// " after its indentation.
    selectText(editor, 0, 6); // lines 0 and 1
    trigger("tlbBtnCommentBlock");
    EXPECT_EQ(active()->documentText(), "  // x;\n  // y;\nz;\n");
    // The queued "1" answers the numbering prompt. Each selected line then gets "1. ", "2. " in
    // front of its whole text, indentation included.
    prompter.queueInput("1");
    trigger("mnuNumerateEachLine");
    EXPECT_EQ(active()->documentText(), "1.   // x;\n2.   // y;\nz;\n");
    EXPECT_TRUE(active()->Modified);
    trigger("tlbBtnDeleteLine");
    EXPECT_EQ(active()->documentText(), "z;\n");
    // With no rectangular selection, the command only reports it, as exactly one message.
    trigger("mnuClearRectangularSelection");
    EXPECT_EQ(prompter.messageTexts().size(), 1);
    // The other document was not touched.
    EXPECT_EQ(docs().Documents[0]->documentText(), "one\ntwo\n");
}

TEST_F(MainWindowTest, CopyTakesTheSelectionOfAFocusedOutputPane) {
    start({file("a.cpp", "int editorText;\n")});
    // The window is the active one, as when the user works in it.
    QApplication::setActiveWindow(window.get());
    OrbEditor* editor = active()->Editor;
    // "int " is 4 characters long, so offsets 4 to 14 select exactly "editorText".
    selectText(editor, 4, 14);
    QPlainTextEdit* output = window->originalOutputPane();
    QPlainTextEdit* history = window->commandHistoryPane();
    output->setPlainText("first line\nsecond line");
    history->setPlainText("g++ a.cpp");
    const auto selectIn = [](QPlainTextEdit* pane, int from, int to) {
        QTextCursor cursor = pane->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        pane->setTextCursor(cursor);
    };
    // In "first line\nsecond line", offsets 6 to 17 cover "line", the newline and "second".
    selectIn(output, 6, 17);
    selectIn(history, 0, 3);

    // The editor appears again last, so Copy must return to the editor's selection after a pane
    // has had focus.
    const struct {
        QWidget* focus;
        const char* copied;
    } cases[] = {
        {editor, "editorText"},
        {output, "line\nsecond"},
        {history, "g++"},
        {editor, "editorText"},
    };
    for (const auto& c : cases) {
        showPageOf(window.get(), c.focus);
        c.focus->setFocus();
        // A known value is set first, so a Copy that did nothing cannot pass by matching a stale
        // clipboard.
        QApplication::clipboard()->setText("before");
        ASSERT_TRUE(window->action("mnuCopy")->isEnabled());
        trigger("mnuCopy");
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
    }
    // A focused pane with nothing selected: nothing to copy, even though the
    // editor has a selection.
    selectIn(output, 3, 3);
    showPageOf(window.get(), output);
    output->setFocus();
    // The menu item and the toolbar button follow the same state, so both are checked.
    EXPECT_FALSE(window->action("mnuCopy")->isEnabled());
    EXPECT_FALSE(window->action("tlbBtnCopy")->isEnabled());
}

TEST_F(MainWindowTest, WholeDocumentCaseAndIndentCommands) {
    start({file("a.cpp", "Alpha\nbeta\n")});
    OrbEditor* editor = active()->Editor;
    // A bare caret at 2 shows that Copy All leaves neither a selection nor a moved caret behind.
    selectText(editor, 2, 2);
    QApplication::clipboard()->setText("kept");
    trigger("mnuCopyAll");
    EXPECT_EQ(QApplication::clipboard()->text(), "Alpha\nbeta\n");
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->SendScintilla(Sci::SCI_GETCURRENTPOS), 2);

    // Offsets 0 to 5 select "Alpha" only, so the second line must keep its case.
    selectText(editor, 0, 5);
    trigger("mnuToUpperCase");
    EXPECT_EQ(active()->documentText(), "ALPHA\nbeta\n");
    selectText(editor, 0, 5);
    trigger("mnuToLowerCase");
    EXPECT_EQ(active()->documentText(), "alpha\nbeta\n");

    // Indenting with spaces at width 4 makes the expected text exact. Selection 0 to 8 reaches
    // into "beta", so both lines are indented.
    editor->setIndentationsUseTabs(false);
    editor->setIndentationWidth(4);
    selectText(editor, 0, 8);
    trigger("tlbBtnIndent");
    EXPECT_EQ(active()->documentText(), "    alpha\n    beta\n");
    // Outdent acts on the selection that the indent left in place.
    trigger("mnuOutdentText");
    EXPECT_EQ(active()->documentText(), "alpha\nbeta\n");

    // The clipboard is reset so the check can tell Delete All, which must not touch it, apart from
    // Cut All, which replaces it.
    QApplication::clipboard()->setText("kept");
    trigger("ClearAll1");
    EXPECT_EQ(active()->documentText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    trigger("mnuUndo");
    EXPECT_EQ(active()->documentText(), "alpha\nbeta\n");
    trigger("mnuCutAll");
    EXPECT_EQ(active()->documentText(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha\nbeta\n");
}

} // namespace
