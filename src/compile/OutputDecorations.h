#pragma once

#include <QStringList>

// What compilers newer than the analysers' rules print around their
// messages: source excerpts with their gutters, carets and fix-its (g++ 9
// and later, clang, ghc), javac's echo of the source line and its caret, and
// ghc's progress lines. They stay in "Original Output" but give no row and
// count no error or warning, whatever words the source holds.
namespace OutputDecorations {

// True when the line at index of the log is such a line.
bool givesNoRow(const QStringList& lines, qsizetype index);

} // namespace OutputDecorations
