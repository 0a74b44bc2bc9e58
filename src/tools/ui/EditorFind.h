#pragma once

#include <QString>

class QsciScintilla;

// The editor's find operation: the text between two byte positions (backwards
// when the start lies after the end) with the flags 4 (match case) and
// 2 (whole words); the match position or -1. Plain text is found in the
// editor's own buffer, without copying it.
qsizetype findInEditor(QsciScintilla* editor, const QString& text, int flags, qsizetype start,
                       qsizetype end);

// The editor's text as one buffer, valid until the text next changes.
struct EditorBuffer {
    const char* text = nullptr;
    qsizetype length = 0;
};
EditorBuffer bufferOf(QsciScintilla* editor);
