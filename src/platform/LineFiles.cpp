/*
 * Turns whole text files into lists of lines and back through TextFile; GetContentsFromFile and
 * WriteFile add the program's error boxes to the quiet readLines and writeLines.
 */
#include "platform/LineFiles.h"

#include "platform/Prompter.h"
#include "platform/TextFile.h"

namespace LineFiles {

std::optional<QStringList> readLines(const QString& path, QString* error) {
    const TextReadResult read = TextFile::read(path);
    if (!read.ok) {
        if (error)
            *error = read.error;
        return std::nullopt;
    }
    return TextFile::splitLines(read.content.text);
}

std::optional<QStringList> GetContentsFromFile(const QString& path, Prompter& prompter) {
    QString error;
    std::optional<QStringList> lines = readLines(path, &error);
    if (!lines)
        prompter.message(path + QStringLiteral(": ") + error, PromptIcon::Error);
    return lines;
}

bool writeLines(const QString& path, const QStringList& lines, QString* error) {
    QString text;
    // Every line, the last included, gets a break, so ["a", "b"] is written as "a\nb\n".
    for (const QString& line : lines) {
        text += line;
        text += u'\n';
    }
    // A file we read as Windows-1252 keeps that encoding when it still fits.
    TextEncoding encoding = TextEncoding::Utf8;
    // The file is read in full before writing only to learn its encoding; a new or unreadable file
    // is written as UTF-8.
    const TextReadResult existing = TextFile::read(path);
    if (existing.ok)
        encoding = existing.content.encoding;
    return TextFile::write(path, text, encoding, error);
}

bool WriteFile(const QString& path, const QString& text, Prompter& prompter) {
    QString error;
    if (writeLines(path, TextFile::splitLines(text), &error))
        return true;
    // Two boxes are shown in turn: a fixed heading, then the reason writeLines gave.
    prompter.message(
        QStringLiteral("TOrbIDEAPI::WriteFile - Exception caught while writing file on disk."),
        PromptIcon::Error);
    prompter.message(error, PromptIcon::Error);
    return false;
}

} // namespace LineFiles
