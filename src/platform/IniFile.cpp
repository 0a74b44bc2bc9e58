/*
 * Edits INI-style text files line by line: load() reads the whole file through TextFile into lines
 * and keeps its encoding, forEachLineOfSection walks the lines of every section of one name, and
 * keyOf picks out keys. read(), write(), sectionNames() and readAll() each load the file anew;
 * write() rewrites all lines in the encoding they were read in, or UTF-8 for a new file. Lines
 * before the first header belong to no section and are never read or changed.
 */
#include "platform/IniFile.h"

#include "platform/TextFile.h"

#include <QFileInfo>
#include <QSet>

namespace {

struct LoadedIni {
    bool exists = false;
    // readable starts true, so a missing file loads as readable with no lines, which lets write()
    // create it.
    bool readable = true;
    QStringList lines;
    TextEncoding encoding = TextEncoding::Utf8;
};

LoadedIni load(const QString& path) {
    LoadedIni ini;
    QFileInfo info(path);
    ini.exists = info.exists();
    if (!ini.exists)
        return ini;
    const TextReadResult read = TextFile::read(path);
    if (!read.ok) {
        ini.readable = false;
        return ini;
    }
    ini.lines = TextFile::splitLines(read.content.text);
    ini.encoding = read.content.encoding;
    return ini;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line, or a null string for any other line.
QString keyOf(const QString& line) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u';'))
        return QString();
    // The key is cut at the first '=', so "a = b=c" gives the key "a"; a line without '=', such as
    // a blank one, gives a null key.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return QString();
    return line.left(eq).trimmed();
}

// Calls visit(lineIndex) for every line of every section named `section`, in
// file order; stops early when visit returns true.
template <typename Visit>
bool forEachLineOfSection(const QStringList& lines, const QString& section, Visit visit) {
    bool inside = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString header = IniFile::headerName(lines[i]);
        if (!header.isNull()) {
            // Every header switches the state, so with [A], [B], [A] the lines of both [A]
            // sections are visited and those of [B] are not.
            inside = sameName(header, section);
            continue;
        }
        if (inside && visit(i))
            return true;
    }
    return false;
}

} // namespace

namespace IniFile {

QString headerName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return QString();
    const qsizetype close = trimmed.lastIndexOf(u']');
    // A line holding '[' but no later ']' is no header, so "[Tools" gives a null name.
    if (close < 1)
        return QString();
    // The name lies between the leading '[' and the last ']', so "[ Tools ] ;x" gives "Tools".
    return trimmed.mid(1, close - 1).trimmed();
}

ReadResult read(const QString& path, const QString& sectionName, const QString& keyName) {
    ReadResult result;
    const LoadedIni ini = load(path);
    if (!ini.readable) {
        result.status = ReadStatus::Unreadable;
        return result;
    }
    // Names stand in the file without blanks around them.
    const QString section = sectionName.trimmed();
    const QString key = keyName.trimmed();
    // The first matching key in file order wins, even when a later section of the same name
    // repeats it.
    forEachLineOfSection(ini.lines, section, [&](qsizetype i) {
        const QString existingKey = keyOf(ini.lines[i]);
        if (existingKey.isNull() || !sameName(existingKey, key))
            return false;
        const QString& line = ini.lines[i];
        result.status = ReadStatus::Found;
        // The value is all after the first '=', trimmed, so "Path = /usr/bin " gives "/usr/bin".
        result.value = line.mid(line.indexOf(u'=') + 1).trimmed();
        return true;
    });
    // A missing file, section or key leaves the status at Missing with an empty value.
    return result;
}

bool write(const QString& path, const QString& sectionName, const QString& keyName,
           const QString& value) {
    const QString section = sectionName.trimmed();
    const QString key = keyName.trimmed();
    // A key must come back as a key: one that would start a header or a
    // comment, or run into its value or the next line, is refused.
    if (key.isEmpty() || key.startsWith(u'[') || key.startsWith(u';') || key.contains(u'=') ||
        key.contains(u'\n') || key.contains(u'\r') || section.contains(u'\n') ||
        section.contains(u'\r'))
        return false;
    LoadedIni ini = load(path);
    if (!ini.readable)
        return false;

    QString singleLine = value;
    // Line breaks become spaces, so "a\nb" is stored as "a b".
    singleLine.replace(u'\r', u' ').replace(u'\n', u' ');

    const bool replaced = forEachLineOfSection(ini.lines, section, [&](qsizetype i) {
        const QString existingKey = keyOf(ini.lines[i]);
        if (existingKey.isNull() || !sameName(existingKey, key))
            return false;
        // Only the first matching line is replaced; the key keeps its spelling from the file while
        // blanks around it and around '=' are dropped.
        ini.lines[i] = existingKey + u'=' + singleLine;
        return true;
    });

    if (!replaced) {
        // After the last non-blank line of the first section of that name.
        qsizetype insertAt = -1;
        bool inside = false;
        bool seen = false;
        for (qsizetype i = 0; i < ini.lines.size(); ++i) {
            const QString header = headerName(ini.lines[i]);
            if (!header.isNull()) {
                if (inside)
                    break;
                // seen keeps a later section of the same name from being chosen; once inside, the
                // next header ends the search.
                inside = !seen && sameName(header, section);
                if (inside) {
                    seen = true;
                    insertAt = i + 1;
                }
                continue;
            }
            if (inside && !ini.lines[i].trimmed().isEmpty())
                insertAt = i + 1;
        }
        const QString line = key + u'=' + singleLine;
        if (insertAt >= 0) {
            ini.lines.insert(insertAt, line);
        } else {
            // With no section of that name, a header and the key are appended at the end, with no
            // blank line before them.
            ini.lines << u'[' + section + u']' << line;
        }
    }

    // The lines are joined with '\n' and followed by one more, whatever breaks the file had on
    // reading.
    QString text = ini.lines.join(u'\n');
    text += u'\n';
    return TextFile::write(path, text, ini.encoding);
}

QStringList sectionNames(const QString& path) {
    QStringList names;
    QSet<QString> known;
    const LoadedIni ini = load(path);
    for (const QString& line : ini.lines) {
        const QString header = headerName(line);
        if (header.isNull())
            continue;
        // Names compare in lower case, so "[Tools]" and "[TOOLS]" give one entry, spelled as it
        // first appears.
        if (!known.contains(header.toLower())) {
            known.insert(header.toLower());
            names << header;
        }
    }
    return names;
}

Contents readAll(const QString& path) {
    Contents contents;
    const LoadedIni ini = load(path);
    QHash<QString, QString>* section = nullptr;
    for (const QString& line : ini.lines) {
        const QString header = headerName(line);
        if (!header.isNull()) {
            // Sections of the same name share one inner table under the lowercased header.
            section = &contents[header.toLower()];
            continue;
        }
        const QString key = keyOf(line);
        // Lines before the first header and lines without a key are skipped.
        if (!section || key.isNull())
            continue;
        const QString lower = key.toLower();
        // The first value seen for a key is kept, matching read().
        if (!section->contains(lower))
            section->insert(lower, line.mid(line.indexOf(u'=') + 1).trimmed());
    }
    return contents;
}

} // namespace IniFile

namespace IniFile {

QString readString(const QString& path, const QString& section, const QString& key) {
    const ReadResult result = read(path, section, key);
    switch (result.status) {
    case ReadStatus::Found:
        return result.value;
    case ReadStatus::Unreadable:
        // An unreadable file gives the text "0", unlike a missing key, which gives an empty
        // string.
        return QStringLiteral("0");
    case ReadStatus::Missing:
        break;
    }
    return QString();
}

QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue) {
    const ReadResult result = read(path, section, key);
    return result.status == ReadStatus::Found ? result.value : defaultValue;
}

} // namespace IniFile
