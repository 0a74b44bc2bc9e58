/*
 * Turns a FailSafeIndex to and from its Index.txt text. serialize writes a header, the format and
 * exit lines, then one section per entry. parse reads it back line by line and tolerates CRLF
 * ends, comments, unknown keys and damaged values. Enumerations go through two name tables and
 * free-text values through escaped and unescaped, while isCopyName limits section names to
 * File<n>.txt. digestOf gives the hex SHA-1 the entries store and CrashRecovery compares.
 */
#include "shell/FailSafeIndex.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

#include <utility>

const QString FailSafeIndex::kFileName = QStringLiteral("Index.txt");

namespace {

const QByteArray kHeader = "# OrbIDE fail-safe index";
constexpr int kFormat = 1;

const std::pair<TextEncoding, const char*> kEncodings[] = {
    {TextEncoding::Utf8, "UTF-8"},
    {TextEncoding::Utf8WithBom, "UTF-8 BOM"},
    {TextEncoding::Windows1252, "Windows-1252"},
    {TextEncoding::Utf16LE, "UTF-16LE"},
    {TextEncoding::Utf16BE, "UTF-16BE"},
};
const std::pair<LineBreakStyle, const char*> kLineBreaks[] = {
    {LineBreakStyle::LF, "LF"},
    {LineBreakStyle::CRLF, "CRLF"},
    {LineBreakStyle::CR, "CR"},
};

// A value missing from the table gets the first name, so serialize always writes a name that parse
// accepts.
template <typename T, size_t N>
const char* nameOf(const std::pair<T, const char*> (&table)[N], T value) {
    for (const auto& [known, name] : table) {
        if (known == value)
            return name;
    }
    return table[0].second;
}

// Exact, case-sensitive match; an unknown name gives nothing, which parse turns into UTF-8 or LF.
template <typename T, size_t N>
std::optional<T> valueOf(const std::pair<T, const char*> (&table)[N], const QString& name) {
    for (const auto& [known, text] : table) {
        if (name == QLatin1String(text))
            return known;
    }
    return std::nullopt;
}

// Keeps each value on one line: the five characters C:\a followed by a line break become the seven
// characters C:\\a\n.
QString escaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar ch : value) {
        if (ch == u'\\')
            out += QStringLiteral("\\\\");
        else if (ch == u'\n')
            out += QStringLiteral("\\n");
        else if (ch == u'\r')
            out += QStringLiteral("\\r");
        else
            out += ch;
    }
    return out;
}

QString unescaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value[i];
        // A lone backslash at the very end is kept as it is.
        if (ch != u'\\' || i + 1 == value.size()) {
            out += ch;
            continue;
        }
        const QChar next = value[++i];
        // Any other escaped character stands for itself, so "\t" reads back as "t".
        out += next == u'n' ? QChar(u'\n') : next == u'r' ? QChar(u'\r') : next;
    }
    return out;
}

} // namespace

bool FailSafeIndex::isCopyName(const QString& name) {
    // Accepts File0.txt and File followed by one to nine digits with no leading zero; File01.txt,
    // file0.txt and any name containing a slash or ".." are refused.
    static const QRegularExpression pattern(QStringLiteral("^File(0|[1-9][0-9]{0,8})\\.txt$"));
    return pattern.match(name).hasMatch();
}

QByteArray FailSafeIndex::digestOf(const QByteArray& bytes) {
    // Lowercase hex from toHex, 40 characters for SHA-1.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

QByteArray FailSafeIndex::serialize() const {
    QString text = QString::fromLatin1(kHeader) + u'\n';
    text += QStringLiteral("format=%1\n").arg(kFormat);
    // "exit=clean" is the only mark of a normal end; any other value, or no exit line, reads back
    // as a run that did not finish.
    text += cleanExit ? QStringLiteral("exit=clean\n") : QStringLiteral("exit=running\n");
    for (const FailSafeEntry& entry : entries) {
        // Each section starts after a blank line, which parse skips.
        text += QStringLiteral("\n[") + entry.copy + QStringLiteral("]\n");
        text += QStringLiteral("path=") + escaped(entry.path) + u'\n';
        text += QStringLiteral("name=") + escaped(entry.name) + u'\n';
        text += QStringLiteral("saved=%1\n").arg(entry.savedOnce ? 1 : 0);
        text += QStringLiteral("modified=%1\n").arg(entry.modified ? 1 : 0);
        text += QStringLiteral("language=%1\n").arg(entry.languageCode);
        text +=
            QStringLiteral("encoding=") + QLatin1String(nameOf(kEncodings, entry.encoding)) + u'\n';
        text += QStringLiteral("linebreaks=") +
                QLatin1String(nameOf(kLineBreaks, entry.lineBreaks)) + u'\n';
        // The digest is already hex, so Latin-1 carries it unchanged.
        text += QStringLiteral("sha1=") + QString::fromLatin1(entry.sha1) + u'\n';
    }
    return text.toUtf8();
}

std::optional<FailSafeIndex> FailSafeIndex::parse(const QByteArray& bytes) {
    // Only the header prefix decides whether the text is an index; the format line is not read
    // back.
    if (!bytes.startsWith(kHeader))
        return std::nullopt;
    FailSafeIndex index;
    FailSafeEntry* entry = nullptr;
    bool skippingSection = false;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    for (QString line : lines) {
        // Strips the CR of a CRLF line end, so an index saved with CRLF still parses.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString copy = line.mid(1, line.size() - 2);
            // A section with a bad name turns off key reading until the next valid section, so its
            // keys cannot land on the previous entry.
            skippingSection = !isCopyName(copy);
            entry = nullptr;
            if (!skippingSection) {
                index.entries.append(FailSafeEntry{});
                // Points at the entry just appended; it is reset at every section header and is
                // never held across an append.
                entry = &index.entries.last();
                entry->copy = copy;
            }
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines without '=' or starting with it are skipped; the value is split at the first '=',
        // so it may itself contain '='.
        if (equals <= 0 || skippingSection)
            continue;
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        // Before the first section only exit= is read; other keys there are ignored.
        if (!entry) {
            if (key == QLatin1String("exit"))
                index.cleanExit = value == QLatin1String("clean");
            continue;
        }
        if (key == QLatin1String("path"))
            entry->path = unescaped(value);
        else if (key == QLatin1String("name"))
            entry->name = unescaped(value);
        else if (key == QLatin1String("saved"))
            entry->savedOnce = value == QLatin1String("1");
        else if (key == QLatin1String("modified"))
            entry->modified = value == QLatin1String("1");
        else if (key == QLatin1String("language"))
            entry->languageCode = value.toInt();
        else if (key == QLatin1String("encoding"))
            entry->encoding = valueOf(kEncodings, value).value_or(TextEncoding::Utf8);
        else if (key == QLatin1String("linebreaks"))
            entry->lineBreaks = valueOf(kLineBreaks, value).value_or(LineBreakStyle::LF);
        else if (key == QLatin1String("sha1"))
            entry->sha1 = value.toLatin1();
    }
    return index;
}

std::optional<FailSafeIndex> FailSafeIndex::read(const QString& path) {
    // Used only as a gate: when it fails there is no index; otherwise the raw bytes are read
    // below.
    const TextReadResult result = TextFile::read(path);
    if (!result.ok)
        return std::nullopt;
    // TextFile refuses anything but a regular file of a sane size; the bytes
    // are then taken as they are, whatever encoding it guessed.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}
