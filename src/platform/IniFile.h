#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Reads and writes single values of INI-style files (Settings.INI,
// Compilers.lst, project files). Sections and keys match without regard to
// case; nothing is cached, so every call sees the file as it is on disk.
namespace IniFile {

enum class ReadStatus {
    Found,     // the key exists; value holds its text
    Missing,   // the file, the section or the key does not exist
    Unreadable // the file exists but could not be read
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QString value;
};

ReadResult read(const QString& path, const QString& section, const QString& key);

// Replaces the value where the key stands, else appends the key at the end of
// its section, else appends the section at the end of the file (creating the
// file, but never its folder). Line breaks inside the value become spaces so a
// value can never turn into further keys. Returns false on any failure.
bool write(const QString& path, const QString& section, const QString& key, const QString& value);

// The names of the sections in file order (repeated names are listed once).
QStringList sectionNames(const QString& path);

// Every value of the file from one read, for callers that need many: by
// section and key, both in lower case; the first occurrence counts, as for
// read().
using Contents = QHash<QString, QHash<QString, QString>>;
Contents readAll(const QString& path);

// The header text of a line ("[name]" gives "name"), or a null string when
// the line is no section header.
QString headerName(const QString& line);

} // namespace IniFile

namespace IniFile {
// The value; the empty text when the key is absent; "0" when the file cannot
// be read.
QString readString(const QString& path, const QString& section, const QString& key);
// The value, or the default when the key is absent or the file cannot be read.
QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue);
} // namespace IniFile
