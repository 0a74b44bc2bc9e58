#pragma once

#include "documents/ui/OrbEditor.h"

#include <Qsci/qsciscintillabase.h>

#include <QString>

// What a test reads back from an editor, through Scintilla itself.
namespace editor_queries {

// The style the lexer gives the character at `position`, the whole text
// coloured first.
inline int styleAt(OrbEditor* editor, int position) {
    editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    return int(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
}

// A lexer property as the editor holds it.
inline QString lexerProperty(OrbEditor* editor, const char* name) {
    char value[64] = {};
    editor->SendScintilla(QsciScintillaBase::SCI_GETPROPERTY, name, value);
    return QString::fromUtf8(value);
}

} // namespace editor_queries
