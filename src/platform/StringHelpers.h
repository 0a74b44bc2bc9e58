#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The small string, path-name and list helpers the whole program shares.
// Positions are zero-based and -1 means "absent". Path helpers split at the
// native separator '/'.
namespace StringHelpers {

// The characters before the last separator; empty when there is none.
QString GetDirFromPath(const QString& path);
int LastIndexOfChar(const QString& text, QChar ch);
// Position of the n-th occurrence (n counted from 1), or -1.
int NthIndexOfChar(QChar ch, int n, const QString& text);
// Characters first..last, both included; empty when first > last. Positions
// outside the text are cut back to it.
QString SubStringByIndex(const QString& text, int first, int last);
// The number of spaces plus one.
int CountWords(const QString& text);
// Drops a blank that has another blank right after it or two places after
// it, turns tabs into spaces and trims: "  int   main ( )\t" -> "int main()".
QString NormalizeSpaces(QStringView text);
bool ListContainsText(const QString& text, const QStringList& list);
int ListIndexOfText(const QString& text, const QStringList& list);
QString ReplaceChar(const QString& text, QChar from, QChar to);
// The text without the characters of code 32 or below (blanks, tabs and other
// control characters) at either end.
QStringView TrimControls(QStringView text);

// Items joined with the separator; "0" when there is no list at all.
QString JoinStrings(const std::optional<QStringList>& list, const QString& separator);
// An item ends at every separator and at the last character: "a;" gives
// {"a"}, ";a" gives {"", "a"}, "" gives {}.
QStringList SplitString(const QString& text, QChar separator, bool trim);
// False for an empty name and for names holding : ? * " \ / | < > or NUL, and
// for "." and "..", which would name a folder rather than a file.
bool IsValidFileName(const QString& name);
// Text after the last native separator; the whole text when there is none.
QString GetFileNamePart(const QString& path);
// Text after the last forward slash; the whole text when there is none.
QString GetFileNameAfterSlash(const QString& path);
// Text before the last dot; empty when there is no dot.
QString StripExtension(const QString& path);
// The file name without folder and without its last extension.
QString GetBaseName(const QString& path);
// The extension of the file name in upper case; "0" when the name has no dot
// or its only dot is its first character.
QString GetExtensionUpper(const QString& path);
// The first occurrence of find (case-sensitive) replaced.
QString ReplaceFirst(const QString& find, const QString& replacement, const QString& text);

} // namespace StringHelpers
