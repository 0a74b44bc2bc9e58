/*
 * Implements whole-line caret and selection moves by sending Scintilla messages to a document's
 * editor through the small helpers below, then registers each move as a command on the active
 * document. Moves that land on one line hand it to Container::SelectLine; the others compute an
 * anchor and a caret position and set them with SCI_SETSEL, or move the caret alone with
 * SCI_GOTOPOS. Lines count from zero and positions are Scintilla's own. AddCommands wraps each
 * free function in ActiveDocumentCommand and then sets the longer toolbar hints.
 */
#include "tools/ui/NavigationCommands.h"

#include "documents/ui/Container.h"
#include "documents/ui/OrbEditor.h"
#include "tools/ui/ActiveDocumentCommand.h"
#include "tools/ui/LineRange.h"

namespace {

using Sci = QsciScintillaBase;

// Every helper goes through this call; wParam and lParam default to 0 for messages that take no
// argument, and callers narrow the long result to int.
long send(const QsciScintilla& editor, unsigned int message, unsigned long wParam = 0,
          long lParam = 0) {
    return editor.SendScintilla(message, wParam, lParam);
}

int anchorOf(const QsciScintilla& editor) {
    // The anchor is the fixed end of the selection and equals the caret when nothing is selected.
    return int(send(editor, Sci::SCI_GETANCHOR));
}

int lineOf(const QsciScintilla& editor, int position) {
    return int(send(editor, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

int caretLine(const QsciScintilla& editor) {
    return lineOf(editor, int(send(editor, Sci::SCI_GETCURRENTPOS)));
}

// Paired with lineEnd, which stops before the line's end characters, so selecting from one to the
// other takes a line's text without its line break.
int lineStart(const QsciScintilla& editor, int line) {
    return int(send(editor, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

int lineEnd(const QsciScintilla& editor, int line) {
    return int(send(editor, Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
}

// The lower of anchor and caret, whichever way the selection was dragged.
int selectionStart(const QsciScintilla& editor) {
    return int(send(editor, Sci::SCI_GETSELECTIONSTART));
}

// Anchor and caret; the caret is scrolled into view.
void select(QsciScintilla& editor, int anchor, int caret) {
    send(editor, Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

void caretTo(QsciScintilla& editor, int position) {
    send(editor, Sci::SCI_GOTOPOS, static_cast<unsigned long>(position));
}

} // namespace

namespace NavigationCommands {

void StartOfDocument(Container& document) {
    document.SelectLine(0);
}

void EndOfDocument(Container& document) {
    const OrbEditor& editor = *document.Editor;
    int last = int(send(editor, Sci::SCI_GETLINECOUNT)) - 1;
    // The empty line after a final line break is not a line of the text.
    if (last > 0 && lineStart(editor, last) == lineEnd(editor, last))
        --last;
    document.SelectLine(last);
}

void SelectLine(Container& document) {
    document.SelectLine(caretLine(*document.Editor));
}

void HighlightNextLine(Container& document) {
    // The neighbour is taken from the caret's line, not the anchor's, so with a selection made
    // upward it is the line after the selection's top.
    document.SelectLine(caretLine(*document.Editor) + 1);
}

void HighlightPreviousLine(Container& document) {
    document.SelectLine(caretLine(*document.Editor) - 1);
}

void CompleteSelection(Container& document) {
    OrbEditor& editor = *document.Editor;
    // The range's first and last line are widened to whole lines; the caret ends at the end of the
    // last line.
    const LineRange range = LineRange::of(editor);
    select(editor, lineStart(editor, range.first), lineEnd(editor, range.last));
}

void SelectUntilDocumentStart(Container& document) {
    OrbEditor& editor = *document.Editor;
    // The anchor stays put, so an existing selection grows from its fixed end up to position 0.
    select(editor, anchorOf(editor), 0);
}

void SelectUntilDocumentEnd(Container& document) {
    OrbEditor& editor = *document.Editor;
    // The selection's start, not the anchor, stays: a selection dragged upward keeps its top and
    // runs on to the document's end.
    select(editor, selectionStart(editor), editor.documentLength());
}

void StartOfLine(Container& document) {
    OrbEditor& editor = *document.Editor;
    // With a selection over several lines the caret goes to the line where the selection began,
    // not to the caret's line.
    caretTo(editor, lineStart(editor, lineOf(editor, anchorOf(editor))));
}

void EndOfLine(Container& document) {
    OrbEditor& editor = *document.Editor;
    caretTo(editor, lineEnd(editor, lineOf(editor, anchorOf(editor))));
}

void CompleteLineSelectionStart(Container& document) {
    OrbEditor& editor = *document.Editor;
    const int anchorLine = lineOf(editor, anchorOf(editor));
    // With the caret at column 5 and nothing selected, this selects columns 0 to 5 and leaves the
    // caret where it was.
    select(editor, lineStart(editor, anchorLine), selectionStart(editor));
}

void CompleteLineSelectionEnd(Container& document) {
    OrbEditor& editor = *document.Editor;
    const int anchorLine = lineOf(editor, anchorOf(editor));
    select(editor, selectionStart(editor), lineEnd(editor, anchorLine));
}

void AddCommands(CommandTable& commands, DocumentTable& documents) {
    // The lambda keeps a reference to documents, so the DocumentTable must outlive every command
    // built here.
    const auto command = [&documents](const char* name, const char* caption,
                                      void (*operation)(Container&), QKeySequence key = {}) {
        return ActiveDocumentCommand(documents, name, caption, operation, key);
    };
    // Only the two document ends get shortcuts, Shift+F1 and Shift+F2.
    commands.add({
        command("mnuStartOfDocument", "Start of Document", StartOfDocument,
                QKeySequence(Qt::SHIFT | Qt::Key_F1))
            .withIcon("go-top")
            .shownAs({{"pmnuStartOfDocument", "Top of File"}, {"tlbBtnGoToStartOfDoc", "Top"}}),
        command("mnuEndOfDocument", "End Of Document", EndOfDocument,
                QKeySequence(Qt::SHIFT | Qt::Key_F2))
            .withIcon("go-bottom")
            .shownAs({{"pmnuEndOfDocument", "End of File"}, {"tlbBtnGoToEndOfDoc", "Bottom"}}),
        command("mnuSelectCurrentLine", "Select Line At Caret", SelectLine)
            .shownAs({{"pmnuSelectLine", "Select Line"}}),
        command("tlbBtnDown", "Next Line", HighlightNextLine).withIcon("go-down"),
        command("tlbBtnUp", "Previous Line", HighlightPreviousLine).withIcon("go-up"),
        command("mnuCompleteSelection", "Complete Selection", CompleteSelection),
        command("mnuFromHereTillTop", "Select Until Document Start", SelectUntilDocumentStart),
        command("mnuSelectFronHereTillBottom", "Select Until  Document End",
                SelectUntilDocumentEnd),
        command("tlbBtnStartOfLine", "Line Start", StartOfLine).withIcon("go-first"),
        command("tlbBtnEndofLine", "Line End", EndOfLine).withIcon("go-last"),
        command("tlbBtnLineStartExtend", "Select To Line Start", CompleteLineSelectionStart)
            .withIcon("orbide-select-to-line-start"),
        command("tlbBtnLineEndExtend", "Select To Line End", CompleteLineSelectionEnd)
            .withIcon("orbide-select-to-line-end"),
    });
    // The toolbar items show short captions such as Top and Bottom; these hints give their full
    // names.
    SetToolbarHints(commands, {{"tlbBtnGoToStartOfDoc", "Start of Document"},
                               {"tlbBtnGoToEndOfDoc", "End of Document"},
                               {"tlbBtnDown", "Highlight Next Line"},
                               {"tlbBtnUp", "Highlight Previous Line"},
                               {"tlbBtnStartOfLine", "Start of Line"},
                               {"tlbBtnEndofLine", "End of Line"},
                               {"tlbBtnLineStartExtend", "Complete Line Selection Start"},
                               {"tlbBtnLineEndExtend", "Complete Line Selection End"}});
}

} // namespace NavigationCommands
