/*
 * Finds text in a QScintilla editor. A TextFinder scans the editor's raw buffer when it can handle
 * the text and flags; otherwise the editor's own target search is used.
 */
#include "tools/ui/EditorFind.h"

#include "tools/TextFinder.h"

#include <Qsci/qsciscintilla.h>

// SCI_GETCHARACTERPOINTER makes the text one contiguous block and returns its address, so nothing
// is copied.
EditorBuffer bufferOf(QsciScintilla* editor) {
    EditorBuffer buffer;
    buffer.length = qsizetype(editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    buffer.text = reinterpret_cast<const char*>(
        editor->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return buffer;
}

qsizetype findInEditor(QsciScintilla* editor, const QString& text, int flags, qsizetype start,
                       qsizetype end) {
    if (!editor || text.isEmpty())
        return -1;
    const TextFinder finder(text, flags);
    if (finder.usable()) {
        const EditorBuffer buffer = bufferOf(editor);
        // An empty document gives -1 without a search. A null pointer over a non-empty text falls
        // through to the editor's search.
        if (buffer.text || buffer.length == 0)
            return buffer.length == 0 ? -1 : finder.find(buffer.text, buffer.length, start, end);
    }
    // Letters beyond ASCII without matching case: the editor folds them by Unicode.
    editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, static_cast<unsigned long>(end));
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    const QByteArray bytes = text.toUtf8();
    return qsizetype(editor->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                                           static_cast<unsigned long>(bytes.size()),
                                           bytes.constData()));
}
