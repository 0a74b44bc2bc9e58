/*
 * Carries out the line commands on the active container's editor. Each command finds the editor
 * through the active_ callback, takes the LineRange of anchor and caret, and reads and changes
 * lines through EditorLines. Commands that need input ask through the Prompter first and stop on a
 * cancelled or empty answer. Per-line rewrites go through rewriteRange with a function from old
 * text to new, some of them taken from LineTransforms, and the clipboard commands build their text
 * with LineTransforms::clipboardText.
 */
#include "tools/ui/LineCommands.h"

#include "documents/ui/Container.h"
#include "platform/Prompter.h"
#include "tools/Clipboard.h"
#include "tools/LineTransforms.h"
#include "tools/ui/EditorLines.h"
#include "tools/ui/LineRange.h"
#include "widgets/CommandTable.h"

namespace {

using Sci = QsciScintillaBase;

const QString kInputRequired = QStringLiteral("User Input required");
const QString kInsertNote = QStringLiteral("If no lines are selected, the line where the caret is "
                                           "will be modified. This action can be undone.");
const QString kHowManyChars = QStringLiteral(
    "Please enter a number specifying the number of chars to be deleted from each line.");

// Gives every line of the range a new text and leaves the range selected
// from the start of its first line to the end of its last.
void rewriteRange(QsciScintilla& editor, const std::function<QString(const QString&)>& change) {
    const LineRange range = LineRange::of(editor);
    EditorLines lines(editor);
    // change is called once per line in document order; NumerateLines depends on that order
    // because its function advances the number on each call.
    for (int line = range.first; line <= range.last; ++line)
        lines.replace(line, change(lines.text(line)));
    lines.selectLines(range.first, range.last);
}

} // namespace

QsciScintilla* LineCommands::editor() const {
    // Null when no callback was given or it finds no active container; every command checks this
    // and then does nothing.
    Container* container = active_ ? active_() : nullptr;
    return container ? container->Editor : nullptr;
}

std::optional<QString> LineCommands::ask(const QString& caption, const QString& pageCaption,
                                         const QString& groupCaption, const QString& firstLine,
                                         const QString& secondLine, bool acceptAnyText) {
    InputRequest request;
    request.caption = caption;
    request.pageCaption = pageCaption;
    request.groupCaption = groupCaption;
    request.firstLine = firstLine;
    request.secondLine = secondLine;
    request.twoLines = true;
    request.acceptAnyText = acceptAnyText;
    const QString answer = prompter_.input(request).value_or(QString());
    // A cancelled prompt and an empty answer both come back as nullopt, so no command runs with
    // empty input, and the insert commands cannot insert an empty string.
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

void LineCommands::cutOrDeleteLines(bool toClipboard) {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const LineRange range = LineRange::of(*e);
    EditorLines lines(*e);
    QStringList taken;
    // Each deletion moves the next line of the range up to the same index.
    for (int i = 0; i < range.count(); ++i) {
        // The line is read before it is removed, so taken holds the range's lines in document
        // order.
        if (toClipboard)
            taken << lines.text(range.first);
        lines.remove(range.first);
    }
    if (toClipboard)
        CopyTextToClipboard(LineTransforms::clipboardText(taken), prompter_);
}

void LineCommands::CutLines() {
    cutOrDeleteLines(true);
}

void LineCommands::DeleteLines() {
    cutOrDeleteLines(false);
}

void LineCommands::CopyLines() {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const LineRange range = LineRange::of(*e);
    EditorLines lines(*e);
    CopyTextToClipboard(LineTransforms::clipboardText(lines.texts(range.first, range.last)),
                        prompter_);
    // Copying leaves the text unchanged and only widens the selection to the whole lines of the
    // range.
    lines.selectLines(range.first, range.last);
}

void LineCommands::ClearLines() {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const LineRange range = LineRange::of(*e);
    EditorLines lines(*e);
    // Each line of the range is given empty text; unlike rewriteRange, no selection is made
    // afterwards.
    for (int line = range.first; line <= range.last; ++line)
        lines.replace(line, QString());
}

void LineCommands::DuplicateLines() {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const LineRange range = LineRange::of(*e);
    EditorLines lines(*e);
    // The copy goes in below the range in one piece; the selection stays.
    lines.insertBefore(range.last + 1,
                       lines.texts(range.first, range.last).join(lines.lineBreak()));
}

void LineCommands::InsertAtLineStart() {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const auto answer =
        ask(QStringLiteral("Insert Text"), QStringLiteral("Start Of Line"), kInputRequired,
            QStringLiteral(
                "This will insert text in front of each line. You can enter any text you wish."),
            kInsertNote, true);
    if (!answer)
        return;
    // The answer is captured by reference and put in front of each line, so with the answer "// "
    // the line "x = 1" becomes "// x = 1".
    rewriteRange(*e, [&](const QString& line) { return *answer + line; });
}

void LineCommands::InsertAtLineEnd() {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const auto answer =
        ask(QStringLiteral("Insert Text"), QStringLiteral("End Of Lines"), kInputRequired,
            QStringLiteral(
                "This will insert text at the end of each line. You can enter any text you wish."),
            kInsertNote, true);
    if (!answer)
        return;
    rewriteRange(*e, [&](const QString& line) { return line + *answer; });
}

void LineCommands::deleteCharacters(bool atStart) {
    QsciScintilla* e = editor();
    if (!e)
        return;
    // Only the start variant has a first prompt line, and the end variant passes an empty one;
    // unlike the insert commands, acceptAnyText is false here.
    const auto answer =
        ask(QStringLiteral("Automatic Char Deletion"),
            atStart ? QStringLiteral("Start Of Lines") : QStringLiteral("End Of Lines"),
            QStringLiteral("User Input Required"),
            atStart ? QStringLiteral("This will delete <number> chars from the start of each line.")
                    : QString(),
            kHowManyChars, false);
    if (!answer)
        return;
    bool ok = false;
    const qint64 count = answer->trimmed().toLongLong(&ok);
    // Text that is not a whole number, or 0, ends the command with nothing changed and no message.
    if (!ok || count == 0)
        return;
    rewriteRange(*e, [&](const QString& line) {
        return atStart ? LineTransforms::deleteAtStart(line, count)
                       : LineTransforms::deleteAtEnd(line, count);
    });
}

void LineCommands::DeleteAtLineStart() {
    deleteCharacters(true);
}

void LineCommands::DeleteAtLineEnd() {
    deleteCharacters(false);
}

void LineCommands::TrimLeft() {
    if (QsciScintilla* e = editor())
        rewriteRange(*e, LineTransforms::trimLeft);
}

void LineCommands::TrimRight() {
    if (QsciScintilla* e = editor())
        rewriteRange(*e, LineTransforms::trimRight);
}

void LineCommands::NumerateLines() {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const auto answer =
        ask(QStringLiteral("Numerate Lines"), QStringLiteral("Selected Line"), QString(),
            QStringLiteral("This will put a number in front of each of your "
                           "selection. If there are no selected lines, the line "
                           "where the caret is will be effected."),
            QStringLiteral("Please enter a number to start from:"), false);
    if (!answer)
        return;
    // The start number must pass canonicalDecimal; an answer it rejects ends the command without a
    // message.
    const auto start = LineTransforms::canonicalDecimal(*answer);
    if (!start)
        return;
    QString number = *start;
    // number is captured by reference and moved on by nextDecimal after each line, so each line
    // gets its own number: with start S, the first line "x" becomes "S. x".
    rewriteRange(*e, [&](const QString& line) {
        const QString numbered = number + QStringLiteral(". ") + line;
        number = LineTransforms::nextDecimal(number);
        return numbered;
    });
}

void LineCommands::JoinLines() {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const LineRange range = LineRange::of(*e);
    // A range of one line is refused with a message, since there is nothing to join it with.
    if (range.first == range.last) {
        prompter_.message(QStringLiteral("You can't join a line with itself."));
        return;
    }
    EditorLines lines(*e);
    // The texts are joined with no separator, so the breaks between the lines vanish and no space
    // is added: "ab" and "cd" become "abcd".
    const QString joined = lines.texts(range.first, range.last).join(QString());
    const long start = lines.start(range.first);
    lines.select(start, lines.end(range.last));
    // Everything from the start of the first line to the end of the last is replaced in one call
    // by the joined text.
    lines.replaceRange(start, lines.end(range.last), joined);
    // The joined line is selected with the caret at its start.
    lines.select(lines.end(range.first), start);
}

void LineCommands::DeleteEmptyLines() {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const LineRange range = LineRange::of(*e);
    EditorLines lines(*e);
    int last = range.last;
    for (int line = range.first; line <= last;) {
        if (LineTransforms::isBlank(lines.text(line))) {
            lines.remove(line);
            --last;
        } else {
            ++line;
        }
    }
    // The lines of anchor and caret as the deletions left them, selected as
    // whole lines whichever way the selection was made.
    const LineRange after = LineRange::of(*e);
    lines.selectLines(after.first, after.last);
}

void LineCommands::AutomaticDeletion() {
    QsciScintilla* e = editor();
    if (!e)
        return;
    const auto answer = ask(
        QStringLiteral("Delete From"), QStringLiteral("Delete From"),
        QStringLiteral("Automatic Deletion"),
        QStringLiteral("This will delete everything from the character that you specify untill "
                       "the end of the line in the selection. If the text you enter does not "
                       "exist on the line, the line will be ignored."),
        QStringLiteral("Please enter the character that indicates the deletion start pos:"), true);
    if (!answer)
        return;
    const LineRange range = LineRange::of(*e);
    EditorLines lines(*e);
    for (int line = range.first; line <= range.last; ++line) {
        // Lines where cutAtMarker gives no result keep their text. The marker is never empty,
        // because ask returns nothing for an empty answer.
        if (const auto cut = LineTransforms::cutAtMarker(lines.text(line), *answer))
            lines.replace(line, *cut);
    }
}

void LineCommands::AddCommands(CommandTable& commands) {
    // run turns a member function pointer into a no-argument lambda that calls it on this; every
    // command captures this, so the LineCommands object has to outlive the table's entries.
    const auto run = [this](void (LineCommands::*command)()) {
        return [this, command] { (this->*command)(); };
    };
    // None of these commands has a shortcut and all are usable while busy; Delete Lines alone is
    // also shown as a toolbar button, and it and Duplicate Lines are the only ones with icons.
    commands.add({
        Command("mnuCutSelectedLines", "Cut Lines", {}, run(&LineCommands::CutLines))
            .usableWhileBusy(),
        Command("mnuCopySeletedLines", "Copy Lines", {}, run(&LineCommands::CopyLines))
            .usableWhileBusy(),
        Command("mnuDeleteSelectedLines", "Delete Lines", {}, run(&LineCommands::DeleteLines))
            .withIcon("edit-delete")
            .shownAs({{"tlbBtnDeleteLine", "Delete Line(s)"}})
            .usableWhileBusy(),
        Command("mnuClearSelectedLines", "Clear Lines", {}, run(&LineCommands::ClearLines))
            .usableWhileBusy(),
        Command("tlbBtnLineDuplicate", "Duplicate Lines", {}, run(&LineCommands::DuplicateLines))
            .withIcon("orbide-line-duplicate")
            .usableWhileBusy(),
        Command("mnuInsertCharsinFrontofLines", "Start of Each Line...", {},
                run(&LineCommands::InsertAtLineStart))
            .usableWhileBusy(),
        Command("mnuInsertTextOnLineEnd", "End of Each Line...", {},
                run(&LineCommands::InsertAtLineEnd))
            .usableWhileBusy(),
        Command("mnuDelCharsFromStart", "Start of Each Line...", {},
                run(&LineCommands::DeleteAtLineStart))
            .usableWhileBusy(),
        Command("mnuDelCharsFromEnd", "End of Each Line...", {},
                run(&LineCommands::DeleteAtLineEnd))
            .usableWhileBusy(),
        Command("mnuLeftTrimSpaces", "From Left", {}, run(&LineCommands::TrimLeft))
            .usableWhileBusy(),
        Command("mnuRightTrimSpaces", "From Right", {}, run(&LineCommands::TrimRight))
            .usableWhileBusy(),
        Command("mnuNumerateEachLine", "Numerate Lines", {}, run(&LineCommands::NumerateLines))
            .usableWhileBusy(),
        Command("mnuJoinLines", "Join Lines", {}, run(&LineCommands::JoinLines)).usableWhileBusy(),
        Command("mnuRemoveEmptyLines", "Delete Empty Lines", {},
                run(&LineCommands::DeleteEmptyLines))
            .usableWhileBusy(),
        Command("mnuAutoDelete", "Automatic Character Deletion...", {},
                run(&LineCommands::AutomaticDeletion))
            .usableWhileBusy(),
    });
}
