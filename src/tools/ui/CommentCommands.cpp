/*
 * Runs the three comment commands on the active container's editor, using the comment markers from
 * its language properties. Each command first checks that its kind of marker exists, and otherwise
 * shows a message and stops. Block and box comments work on the whole lines of the line range
 * through EditorLines. Stream comments work on the selected byte range or on the word at the
 * caret. Comments does the text transforms; this file reads the text, writes the result back and
 * reselects it.
 */
#include "tools/ui/CommentCommands.h"

#include "documents/ui/Container.h"
#include "platform/Prompter.h"
#include "tools/Comments.h"
#include "tools/ui/EditorLines.h"
#include "tools/ui/LineRange.h"
#include "widgets/CommandTable.h"

namespace {

using Sci = QsciScintillaBase;

CommentMarkers markersOf(const Container& container) {
    return CommentMarkers::from(container.Properties.comments);
}

} // namespace

void CommentCommands::CommentBlock() {
    Container* c = active_ ? active_() : nullptr;
    if (!c)
        return;
    const CommentMarkers markers = markersOf(*c);
    if (!markers.hasBlock()) {
        prompter_.message(
            QStringLiteral("There are no line comments in this document's language."));
        return;
    }
    const LineRange range = LineRange::of(*c->Editor);
    EditorLines lines(*c->Editor);
    // Each returned line replaces the line at the same offset from range.first.
    const QStringList toggled =
        Comments::toggleBlock(lines.texts(range.first, range.last), markers.block);
    for (int i = 0; i < toggled.size(); ++i)
        lines.replace(range.first + i, toggled.at(i));
    lines.selectLines(range.first, range.last);
}

void CommentCommands::CommentBox() {
    Container* c = active_ ? active_() : nullptr;
    if (!c)
        return;
    const CommentMarkers markers = markersOf(*c);
    if (!markers.hasBox()) {
        prompter_.message(QStringLiteral("There are no box comments in this document's language."));
        return;
    }
    const LineRange range = LineRange::of(*c->Editor);
    EditorLines lines(*c->Editor);
    const QStringList boxed = Comments::box(lines.texts(range.first, range.last), markers);
    // The box is laid out as the top border, then the lines, then the bottom border. Inserting the
    // top border shifts the range down by one, so the middle entries replace the lines from
    // range.first + 1 onward.
    lines.insertBefore(range.first, boxed.first());
    for (int i = 1; i + 1 < boxed.size(); ++i)
        lines.replace(range.first + i, boxed.at(i));
    // The bottom border goes in after the last replaced line. For example, a range 10..12 boxed
    // into five lines gets its bottom border at 14 and is selected as 10..14.
    const int endLine = range.first + int(boxed.size()) - 1;
    lines.insertBefore(endLine, boxed.last());
    lines.selectLines(range.first, endLine);
}

void CommentCommands::CommentStream() {
    Container* c = active_ ? active_() : nullptr;
    if (!c)
        return;
    const CommentMarkers markers = markersOf(*c);
    if (!markers.hasStream()) {
        prompter_.message(
            QStringLiteral("There are no stream comments in this document's language."));
        return;
    }
    QsciScintilla& editor = *c->Editor;
    EditorLines lines(editor);
    long from = editor.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    long to = editor.SendScintilla(Sci::SCI_GETSELECTIONEND);
    if (from == to) {
        // Nothing selected: the word at the caret.
        from =
            editor.SendScintilla(Sci::SCI_WORDSTARTPOSITION, static_cast<unsigned long>(from), 1L);
        to = editor.SendScintilla(Sci::SCI_WORDENDPOSITION, static_cast<unsigned long>(to), 1L);
    }
    const QString result =
        Comments::toggleStream(lines.range(from, to), markers.streamStart, markers.streamEnd);
    // Both positions are bytes, and the replacement covers exactly the range that was read.
    lines.replaceRange(from, to, result);
    if (from == to) {
        // An empty comment: the caret goes between its markers.
        const long inside = from + long(markers.streamStart.toUtf8().size());
        lines.select(inside, inside);
        return;
    }
    // The selection spans the whole replacement, also measured in bytes.
    lines.select(from, from + long(result.toUtf8().size()));
}

void CommentCommands::AddCommands(CommandTable& commands) {
    commands.add({
        Command("tlbBtnCommentBlock", "Comment Block", {}, [this] { CommentBlock(); })
            .withIcon("orbide-comment-block")
            .usableWhileBusy(),
        Command("tlbBtnCommentBox", "Comment Box", {}, [this] { CommentBox(); })
            .withIcon("orbide-comment-box")
            .usableWhileBusy(),
        Command("tlbBtnCommentStream", "Comment Stream", {}, [this] { CommentStream(); })
            .withIcon("orbide-comment-stream")
            .usableWhileBusy(),
    });
}
