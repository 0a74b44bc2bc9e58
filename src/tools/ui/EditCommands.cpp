/*
 * Registers the Edit menu's commands in a CommandTable and carries out the two that need more than
 * one call. Each command finds its target only when it runs, through the active_ callback, so the
 * same closures follow whichever document is active and do nothing when there is none or the
 * callback is empty. Copy and its enabled test first ask focusedPane, which walks the panes given
 * to setOutputPanes, so that call must come before an output pane's selection can be copied. The
 * toolbar hints are set after add, since the actions exist in the table only from then on.
 */
#include "tools/ui/EditCommands.h"

#include "documents/ui/Container.h"
#include "tools/Clipboard.h"
#include "widgets/CommandTable.h"

#include <QAction>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace {

using Sci = QsciScintillaBase;

// Builds a Ctrl shortcut for the key; for example, ctrl(Qt::Key_Z) gives Ctrl+Z.
QKeySequence ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

// Replaces any earlier list. Each pane is held by a QPointer, so a pane destroyed later reads as
// null and focusedPane passes over it.
void EditCommands::setOutputPanes(const QList<QPlainTextEdit*>& panes) {
    panes_.clear();
    for (QPlainTextEdit* pane : panes)
        panes_ << pane;
}

// Returns the first pane, in the order given, that is visible and is its window's focus widget. It
// returns null when none is, which sends Copy and its enabled test to the document.
QPlainTextEdit* EditCommands::focusedPane() const {
    for (const QPointer<QPlainTextEdit>& pane : panes_) {
        // The window's focus widget stays the pane while its menu is open.
        if (pane && pane->isVisible() && pane->window()->focusWidget() == pane)
            return pane;
    }
    return nullptr;
}

// A focused output pane wins even when the active document has a selection. Only the pane's
// selected text, as plain text, goes to the clipboard.
void EditCommands::Copy() {
    if (QPlainTextEdit* pane = focusedPane()) {
        CopyTextToClipboard(pane->textCursor().selection().toPlainText(), prompter_);
        return;
    }
    // With no focused pane and no active document, or no active_ callback, nothing happens.
    if (Container* c = active_ ? active_() : nullptr)
        c->Copy();
}

void EditCommands::DeleteAll() {
    // SCI_CLEARALL empties the whole text of the active editor. Nothing happens without an active
    // document.
    if (Container* c = active_ ? active_() : nullptr)
        c->Editor->SendScintilla(Sci::SCI_CLEARALL);
}

void EditCommands::AddCommands(CommandTable& commands) {
    // Wraps a Container member in a closure that looks up the active document each time it is
    // triggered, not once here.
    const auto onActive = [this](void (Container::*command)()) {
        return [this, command] {
            if (Container* c = active_ ? active_() : nullptr)
                (c->*command)();
        };
    };
    // Does the same for an editor message sent with no arguments. With a selection, SCI_TAB and
    // SCI_BACKTAB indent or outdent the selected lines.
    const auto sendToEditor = [this](int message) {
        return [this, message] {
            if (Container* c = active_ ? active_() : nullptr)
                c->Editor->SendScintilla(static_cast<unsigned int>(message));
        };
    };
    // Enables Cut only while the active editor has selected text.
    const auto activeHasSelection = [this] {
        const Container* c = active_ ? active_() : nullptr;
        return c && c->Editor->hasSelectedText();
    };
    // Enables Copy from the same source Copy itself will use. With a focused pane, the pane's
    // selection alone decides, whatever the document's selection.
    const auto copyable = [this, activeHasSelection] {
        if (QPlainTextEdit* pane = focusedPane())
            return pane->textCursor().hasSelection();
        return activeHasSelection();
    };
    commands.add({
        Command("mnuUndo", "Undo ", ctrl(Qt::Key_Z), onActive(&Container::Undo))
            .withIcon("edit-undo")
            .shownAs({{"tlbBtnUndo", "Undo"}})
            .usableWhileBusy(),
        Command("mnuRedo", "Redo", ctrl(Qt::Key_Y), onActive(&Container::Redo))
            .withIcon("edit-redo")
            .shownAs({{"tlbBtnRedo"}})
            .usableWhileBusy(),
        Command("mnuCut", "Cut", ctrl(Qt::Key_X), onActive(&Container::Cut))
            .withIcon("edit-cut")
            .when(activeHasSelection)
            .shownAs({{"tlbBtnCut"}, {"pmnuCut"}})
            .usableWhileBusy(),
        Command("mnuCopy", "Copy", ctrl(Qt::Key_C), [this] { Copy(); })
            .withIcon("edit-copy")
            .when(copyable)
            .shownAs({{"tlbBtnCopy"}, {"pmnuCopyText"}})
            .usableWhileBusy(),
        Command("mnuPaste", "Paste", ctrl(Qt::Key_V), onActive(&Container::Paste))
            .withIcon("edit-paste")
            .shownAs({{"tlbBtnPaste"}, {"pmnuPaste"}})
            .usableWhileBusy(),
        Command("mnuSelectAll", "Select All", ctrl(Qt::Key_A), onActive(&Container::SelectAll))
            .withIcon("edit-select-all")
            .shownAs({{"pmnuSelectAll"}})
            .usableWhileBusy(),
        Command("mnuCopyAll", "Copy All", {}, onActive(&Container::CopyAll)).usableWhileBusy(),
        Command("mnuCutAll", "Cut All", {}, onActive(&Container::CutAll)).usableWhileBusy(),
        Command("ClearAll1", "Delete All", {}, [this] { DeleteAll(); })
            .withIcon("edit-clear")
            .usableWhileBusy(),
        Command("mnuToLowerCase", "Lower Case", {}, sendToEditor(Sci::SCI_LOWERCASE))
            .usableWhileBusy(),
        Command("mnuToUpperCase", "Upper Case", {}, sendToEditor(Sci::SCI_UPPERCASE))
            .usableWhileBusy(),
        Command("mnuIndentText", "Indent Text", {}, sendToEditor(Sci::SCI_TAB))
            .withIcon("format-indent-more")
            .shownAs({{"tlbBtnIndent", "Indent"}})
            .usableWhileBusy(),
        Command("mnuOutdentText", "Outdent Text", {}, sendToEditor(Sci::SCI_BACKTAB))
            .withIcon("format-indent-less")
            .shownAs({{"tlbBtnOutdent", "Outdent"}})
            .usableWhileBusy(),
    });
    // The buttons' short labels keep the toolbar narrow; their hints say more.
    commands.action(QStringLiteral("tlbBtnIndent"))->setToolTip(QStringLiteral("Indent Selection"));
    commands.action(QStringLiteral("tlbBtnOutdent"))
        ->setToolTip(QStringLiteral("Outdent Selection"));
    commands.action(QStringLiteral("tlbBtnPaste"))
        ->setToolTip(QStringLiteral("Paste from Clipboard"));
}
