#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The words a document offers to complete the word being typed. Texts are
// the editor's UTF-8 and positions are byte offsets, as the editor counts.
namespace WordCompletion {

// Letters, digits, the underscore and every byte of a non-ASCII character,
// as the editor's own word characters.
bool isWordByte(char byte);

// Where the word ending at `caret` starts; `caret` itself when no word
// character stands before it.
qsizetype wordStartBefore(QByteArrayView text, qsizetype caret);

// Every word of the text that begins with `typed`, each once, sorted without
// regard to the case of ASCII letters (the order the editor's list needs). The word being typed, at
// `typedStart`, is left out: it is what the list would replace. Ignoring case, "sha" finds
// "SHAPES_H" too.
QStringList wordsBeginningWith(QByteArrayView text, QByteArrayView typed, qsizetype typedStart,
                               bool ignoreCase);

// The entries of a list that still begin with what is typed now, when more of
// the word has been typed since the list was made.
QStringList narrowed(const QStringList& words, const QString& typed, bool ignoreCase);

// A list is worth showing when it offers something besides the word exactly
// as it stands.
bool worthOffering(const QStringList& words, const QString& typed);

} // namespace WordCompletion
