#pragma once

#include <QStringList>

// What compilers newer than the analysers' rules print around their
// messages: source excerpts with their gutters, carets and fix-its (g++ 9
// and later, clang, ghc), javac's echo of the source line and its caret, and
// ghc's progress lines. They stay in "Original Output" but give no row and
// count no error or warning, whatever words the source holds.
namespace OutputDecorations {

// True when the line is such a line; before and twoBefore are the log's lines
// before it (null strings at the log's start).
bool givesNoRow(const QString& line, const QString& before, const QString& twoBefore);

} // namespace OutputDecorations
