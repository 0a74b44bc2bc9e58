/*
 * Builds the quick search box and its two check boxes on the window, and finds text in the active
 * document's editor starting from its current selection. Text changes, Enter and the arrow keys in
 * the box, and the two commands all end in search(), which reads the options, calls findInEditor
 * and selects the match. The bar keeps no position of its own: each search starts from wherever
 * the editor's selection is at that moment.
 */
#include "tools/ui/QuickSearchBar.h"

#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "tools/TextFinder.h"
#include "tools/ui/EditorFind.h"
#include "widgets/CommandTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

// The window is the parent of the bar and of its widgets, so they all go when the window is
// destroyed.
QuickSearchBar::QuickSearchBar(DocumentTable& documents, QWidget* window)
    : QObject(window), documents_(documents) {
    cboSingleSearch = new QComboBox(window);
    cboSingleSearch->setObjectName(QStringLiteral("cboSingleSearch"));
    cboSingleSearch->setEditable(true);
    // No history: the box holds the one text being looked for.
    cboSingleSearch->setInsertPolicy(QComboBox::NoInsert);
    cboSingleSearch->setMinimumWidth(180);
    cboSingleSearch->setAccessibleName(QStringLiteral("Quick search text"));
    cboSingleSearch->setToolTip(QStringLiteral("Quick Search (Keyboard Up/Down/Left/Right)"));
    // Installed on both the box and its line edit; eventFilter acts only on keys that reach the
    // line edit.
    cboSingleSearch->installEventFilter(this);
    cboSingleSearch->lineEdit()->installEventFilter(this);
    chkSingleSearchMatchCase = new QCheckBox(QStringLiteral("Match Case"), window);
    chkSingleSearchMatchCase->setObjectName(QStringLiteral("chkSingleSearchMatchCase"));
    chkSingleSearchMatchCase->setAccessibleName(QStringLiteral("Quick search: match case"));
    chkSingleSearchWholeWords = new QCheckBox(QStringLiteral("Whole Words"), window);
    chkSingleSearchWholeWords->setObjectName(QStringLiteral("chkSingleSearchWholeWords"));
    chkSingleSearchWholeWords->setAccessibleName(QStringLiteral("Quick search: whole words"));
    // Each edit of the text searches down at once; an empty text is ignored in search().
    connect(cboSingleSearch, &QComboBox::editTextChanged, this, [this] { cmdSingleSearchClick(); });
}

void QuickSearchBar::search(bool down) {
    const QString text = cboSingleSearch->currentText();
    Container* active = documents_.ActiveContainer();
    if (text.isEmpty() || !active)
        return;
    const int flags = (chkSingleSearchMatchCase->isChecked() ? SearchFlags::MatchCase : 0) |
                      (chkSingleSearchWholeWords->isChecked() ? SearchFlags::WholeWords : 0);
    OrbEditor* editor = active->Editor;
    // In UTF-8 bytes because the editor's positions are byte offsets: "é" counts as 2, not 1.
    const qsizetype length = text.toUtf8().size();
    const qsizetype selectionStart =
        editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    const qsizetype end = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // Down starts one text length after the selection's start, so a selected
    // match is stepped over; Up looks back from the selection's start.
    const qsizetype found = down ? findInEditor(editor, text, flags, selectionStart + length, end)
                                 : findInEditor(editor, text, flags, selectionStart, 0);
    // Nothing found leaves the selection as it was, with no message and no wrap to the other end.
    if (found < 0)
        return;
    const int line = int(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                               static_cast<unsigned long>(found)));
    // Unfolds the line if it is folded, so the selection is not hidden inside a fold.
    editor->SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLE, static_cast<unsigned long>(line));
    // The match is selected with the caret at its end, so a following Down starts after it; with
    // selection start 40 and "foo", Down searches from 43 to the end and Up from 40 back to 0.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(found),
                          long(found + length));
    editor->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

void QuickSearchBar::cmdSingleSearchClick() {
    search(true);
}

void QuickSearchBar::tlbtnSingleSearchUpClick() {
    search(false);
}

bool QuickSearchBar::eventFilter(QObject* watched, QEvent* event) {
    // The keys search and then do what they always do in the box. The box
    // and its line edit both see a key; only the line edit acts on it.
    if (event->type() == QEvent::KeyPress && watched == cboSingleSearch->lineEdit()) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            cmdSingleSearchClick();
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            tlbtnSingleSearchUpClick();
            break;
        default:
            break;
        }
    }
    // The base filter lets the key go on, so Left and Right still move the cursor in the box after
    // searching.
    return QObject::eventFilter(watched, event);
}

void QuickSearchBar::AddCommands(CommandTable& commands) {
    commands.add({
        Command("cmdSingleSearch", "Search", {}, [this] { cmdSingleSearchClick(); })
            .withIcon("orbide-find-next")
            .shownAs({{"tlbtnSingleSearchDown", "Down"}})
            .usableWhileBusy(),
        Command("tlbtnSingleSearchUp", "Up", {}, [this] { tlbtnSingleSearchUpClick(); })
            .withIcon("orbide-find-previous")
            .usableWhileBusy(),
    });
    // The Down button is found by the name it was given through shownAs, not by the command's own
    // name.
    commands.action(QStringLiteral("tlbtnSingleSearchDown"))
        ->setToolTip(QStringLiteral("Search Down"));
    commands.action(QStringLiteral("tlbtnSingleSearchUp"))->setToolTip(QStringLiteral("Search Up"));
    // The box and check boxes are registered by their object names.
    commands.addControl(QStringLiteral("cboSingleSearch"), cboSingleSearch);
    commands.addControl(QStringLiteral("chkSingleSearchMatchCase"), chkSingleSearchMatchCase);
    commands.addControl(QStringLiteral("chkSingleSearchWholeWords"), chkSingleSearchWholeWords);
}
