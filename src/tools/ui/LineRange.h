#pragma once

#include <Qsci/qsciscintilla.h>

#include <algorithm>

// The lines a line command works on: from the line of the selection's anchor
// to the line of the caret, in document order. The caret's line belongs to the
// range even when the selection ends in its first column; with no selection
// the range is the caret's line alone.
struct LineRange {
    int first = 0;
    int last = 0;

    int count() const { return last - first + 1; }

    static LineRange of(const QsciScintilla& editor) {
        const auto anchor = editor.SendScintilla(QsciScintilla::SCI_GETANCHOR);
        const auto caret = editor.SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
        const int anchorLine =
            int(editor.SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, anchor));
        const int caretLine = int(editor.SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, caret));
        return {std::min(anchorLine, caretLine), std::max(anchorLine, caretLine)};
    }
};
