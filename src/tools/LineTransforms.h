#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the line commands do to the text of one line, apart from the editor.
// Lengths count characters as the user sees them: a character outside the
// Basic Multilingual Plane is one character, never half of one.
namespace LineTransforms {

// Characters of code 32 or below (blanks, tabs and other control characters)
// removed from the start, the end or both ends.
QString trimLeft(const QString& line);
QString trimRight(const QString& line);
QString trimBoth(const QString& line);

// True when nothing but characters of code 32 or below is on the line.
bool isBlank(const QString& line);

// The line without its first or last `count` characters; empty when it is
// shorter. A count of 0 or less leaves the line as it is.
QString deleteAtStart(const QString& line, qint64 count);
QString deleteAtEnd(const QString& line, qint64 count);

// The decimal number one above `number` ("9" -> "10", "-1" -> "0"). Works on
// the digits, so no start number is too large to count on from. `number` is
// a canonical decimal: optional '-', no leading zeros.
QString nextDecimal(const QString& number);

// The canonical decimal form of a whole number as typed (" 007" -> "7",
// "-0" -> "0"), or nothing when the text is not a whole number.
std::optional<QString> canonicalDecimal(const QString& typed);

// Automatic deletion: the line cut at the first occurrence of `marker`, the
// rest trimmed at both ends; nothing when the marker is not on the line.
std::optional<QString> cutAtMarker(const QString& line, const QString& marker);

// The clipboard text of whole lines: each line followed by the native line
// break.
QString clipboardText(const QStringList& lines);

} // namespace LineTransforms
