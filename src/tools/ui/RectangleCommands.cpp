#include "tools/ui/RectangleCommands.h"

#include "documents/ui/Container.h"
#include "platform/Prompter.h"
#include "tools/LineTransforms.h"
#include "tools/ui/EditorLines.h"
#include "widgets/CommandTable.h"

#include <QAction>

#include <QList>

#include <algorithm>

namespace {

using Sci = QsciScintillaBase;

const QString kNoRectangle = QStringLiteral(
    "No rectangular selection has been made. To make such a selection, press the Alt button on "
    "your keyboard, left click on the position where you want the selection to start and start "
    "dragging the mouse downwards.");

} // namespace

QsciScintilla* RectangleCommands::editor() const {
    Container* container = active_ ? active_() : nullptr;
    return container ? container->Editor : nullptr;
}

bool RectangleCommands::hasRectangle(QsciScintilla& editor) {
    if (editor.SendScintilla(Sci::SCI_SELECTIONISRECTANGLE))
        return true;
    prompter_.message(kNoRectangle);
    return false;
}

void RectangleCommands::replacePieces(QsciScintilla& editor,
                                      const std::function<QString(int, int)>& piece) {
    const auto lineOf = [&editor](long position) {
        return int(
            editor.SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    };
    const int anchorLine = lineOf(editor.SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONANCHOR));
    const int caretLine = lineOf(editor.SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONCARET));
    struct Piece {
        int line;
        long start;
        long end;
    };
    // Every piece is read before the first change moves the text. The
    // rectangle holds one range per line; asking for each line's piece by
    // its line number would search them all every time.
    QList<Piece> pieces;
    if (anchorLine <= caretLine) {
        const int ranges = int(editor.SendScintilla(Sci::SCI_GETSELECTIONS));
        for (int r = 0; r < ranges; ++r) {
            const long start =
                editor.SendScintilla(Sci::SCI_GETSELECTIONNSTART, static_cast<unsigned long>(r));
            const long end =
                editor.SendScintilla(Sci::SCI_GETSELECTIONNEND, static_cast<unsigned long>(r));
            const int line = lineOf(start);
            if (line >= anchorLine && line <= caretLine)
                pieces.append({line, start, end});
        }
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.line < b.line; });
    if (pieces.isEmpty())
        return;
    EditorLines lines(editor);
    // The editor moves every range of a selection at each change, so a tall
    // rectangle would cost its height at every piece: the caret goes to the
    // first piece instead, where it stays while the pieces below change.
    editor.SendScintilla(Sci::SCI_SETEMPTYSELECTION,
                         static_cast<unsigned long>(qMax(0L, pieces.first().start)));
    // From the top down: the editor's line index takes changes in that order
    // at no cost, and each piece moves by what the pieces above it gained.
    long moved = 0;
    for (int i = 0; i < int(pieces.size()); ++i) {
        const Piece p = pieces.at(i);
        if (p.start < 0 || p.end < p.start)
            continue;
        const long start = p.start + moved;
        const long end = p.end + moved;
        // In characters, as the user sees the block.
        const int width = int(lines.range(start, end).toUcs4().size());
        const QString replacement = piece(i, width);
        lines.replaceRange(start, end, replacement);
        moved += long(replacement.toUtf8().size()) - (end - start);
    }
}

void RectangleCommands::ClearRectangle() {
    QsciScintilla* e = editor();
    if (!e || !hasRectangle(*e))
        return;
    replacePieces(*e, [](int, int width) { return QString(width, u' '); });
}

void RectangleCommands::ReplaceRectangle() {
    QsciScintilla* e = editor();
    if (!e || !hasRectangle(*e))
        return;
    InputRequest request;
    request.caption = QStringLiteral("Replace Text");
    request.pageCaption = QStringLiteral("Replace Text in Rectangular Selection");
    request.firstLine = QStringLiteral(
        "Please type the text that you would want to use as a replacement with the one already "
        "selected in the seleced lines.");
    request.secondLine = QStringLiteral("Text To Insert:");
    request.twoLines = true;
    const QString answer = prompter_.input(request).value_or(QString());
    if (answer.isEmpty() || !hasRectangle(*e))
        return;
    replacePieces(*e, [&answer](int, int) { return answer; });
}

void RectangleCommands::NumberRectangle() {
    QsciScintilla* e = editor();
    if (!e || !hasRectangle(*e))
        return;
    InputRequest request;
    request.caption = QStringLiteral("OrbIDE Input Dialog");
    request.pageCaption = QStringLiteral("Subsequentially Number a Selection");
    request.firstLine = QStringLiteral(
        "This will subsequentially number your rectangular selection selection. Please type the "
        "text that you would want to use as a replacement with the one already selected.");
    request.secondLine = QStringLiteral("Please enter a valid number to start from:");
    request.twoLines = true;
    request.acceptAnyText = false;
    const QString answer = prompter_.input(request).value_or(QString());
    if (answer.isEmpty() || !hasRectangle(*e))
        return;
    const auto start = LineTransforms::canonicalDecimal(answer);
    if (!start)
        return;
    // The first line gets the answer as typed ("007"), the next ones n + 1,
    // n + 2 and so on.
    QStringList numbers{answer};
    QString number = *start;
    replacePieces(*e, [&](int index, int) {
        while (numbers.size() <= index) {
            number = LineTransforms::nextDecimal(number);
            numbers << number;
        }
        return numbers.at(index);
    });
}

void RectangleCommands::ExtendUp() {
    if (QsciScintilla* e = editor())
        e->SendScintilla(Sci::SCI_LINEUPRECTEXTEND);
}

void RectangleCommands::ExtendDown() {
    if (QsciScintilla* e = editor())
        e->SendScintilla(Sci::SCI_LINEDOWNRECTEXTEND);
}

void RectangleCommands::AddCommands(CommandTable& commands) {
    commands.add({
        Command("mnuClearRectangularSelection", "Clear Rectangular Selection", {},
                [this] { ClearRectangle(); })
            .usableWhileBusy(),
        Command("mnuSubsequentlyNumberSelection", "Subsequentially Number Selection...", {},
                [this] { NumberRectangle(); })
            .usableWhileBusy(),
        Command("mnuReplaceRectangularSelection", "Replace Text In Rectangular Selection...", {},
                [this] { ReplaceRectangle(); })
            .usableWhileBusy(),
        Command("tlbBtnRectExtendUp", "Rect Up", {}, [this] { ExtendUp(); })
            .withIcon("orbide-rect-up")
            .usableWhileBusy(),
        Command("tlbBtnRectExtendDown", "Rect Down", {}, [this] { ExtendDown(); })
            .withIcon("orbide-rect-down")
            .usableWhileBusy(),
    });
    // Short labels keep the toolbar narrow; the hints say what the buttons do.
    commands.action(QStringLiteral("tlbBtnRectExtendUp"))
        ->setToolTip(QStringLiteral("Rectangle Extend Up"));
    commands.action(QStringLiteral("tlbBtnRectExtendDown"))
        ->setToolTip(QStringLiteral("Rectangle Extend Down"));
}
