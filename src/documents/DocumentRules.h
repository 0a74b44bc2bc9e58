#pragma once

#include "platform/Prompter.h"

#include <QString>

// What the document table decides about files and names, apart from its
// widgets: which paths may become documents, and the texts it shows.
namespace DocumentRules {

// The largest file the program opens; bigger ones are refused with a message.
constexpr qint64 kLargestFile = qint64(512) * 1024 * 1024;

// Why a path cannot become a document, and the icon of that message; no
// text when it can be read.
struct Refusal {
    QString text;
    PromptIcon icon = PromptIcon::Information;
};
Refusal refusalOf(const QString& path);
QString doesNotExist(const QString& path);
// The warning before a file whose name holds a bracket opens; empty when it
// holds none. Compilers run through scripts stumble over such names.
QString bracketWarning(const QString& path);
// Asked before a file with a line of `longestLine` bytes is shown.
QString longLineQuestion(const QString& path, qsizetype longestLine);

// Why a changed file must not replace its document's text on a reload
// (it no longer reads as text); empty when it may.
QString reloadRefusal(const QString& path);

// The extension a new document of the language gets when its name is typed
// without one, so that a program compiled from it never takes the source's
// own name; empty for plain text, often named without one (README, Makefile)
// and for languages with none.
QString extensionForNewName(int languageCode);
// The name with the extension added when its file name has none.
QString withExtension(const QString& path, const QString& extension);

// A document's tab: its name, marked when modified.
QString tabCaption(const QString& name, bool modified);
// The window's caption: with a document in front, its file and its mark;
// without one, the text alone ("No Open Files").
QString windowCaption(const QString& text, bool documentShown, bool modified);
// The name a new document takes when it makes `count` open documents.
QString newDocumentName(qsizetype count);

} // namespace DocumentRules
