#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Prompter;

// Whole text files handled as lists of lines, with the program's messages on
// failure. Lines are written with LF ends through a safe save; a file is read
// in its own encoding and line-break style.
namespace LineFiles {

// The file's lines; nothing (after showing the system's reason) when it
// cannot be read.
std::optional<QStringList> GetContentsFromFile(const QString& path, Prompter& prompter);
// The same without any message, for callers that report failures themselves.
std::optional<QStringList> readLines(const QString& path, QString* error = nullptr);
// Splits the text into lines and writes them, each ended by a line break,
// replacing the file.
bool WriteFile(const QString& path, const QString& text, Prompter& prompter);
// Writes the lines, each ended by a line break; false with the reason.
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace LineFiles
