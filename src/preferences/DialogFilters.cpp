/*
 * Reads, edits and saves the filter lists used by open and save dialogs, where each line joins a
 * description and a wildcard pattern with a bar. A filter file's lines are joined into one
 * bar-separated string, with descriptions at even positions and patterns at odd ones. FilterList
 * keeps the lines in memory and saves them as UTF-8 with CR LF breaks.
 */
#include "preferences/DialogFilters.h"

#include "platform/LineFiles.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"

#include <algorithm>

std::optional<QString> DialogFilters::readFilterFile(const QString& path) {
    const std::optional<QStringList> lines = LineFiles::readLines(path);
    if (!lines)
        return std::nullopt;
    QString text;
    // Each line gets a trailing bar, so the lines "Text|*.txt" and "All|*.*" give
    // "Text|*.txt|All|*.*|".
    for (const QString& line : *lines)
        text += line + u'|';
    return text;
}

int DialogFilters::forcedFilterIndex(const SettingsStore& settings) {
    using namespace SettingsKeys;
    // -1 means no index is forced; otherwise the stored index is returned unchecked.
    if (!settings.getBool(kOpenSaveDialogs, kForceFilterIndex, kForceFilterIndexDefault))
        return -1;
    return settings.getInt(kOpenSaveDialogs, kFilterIndex, kFilterIndexDefault);
}

int DialogFilters::indexOfExtension(const QString& filter, const QString& extension) {
    const QStringList parts = filter.split(u'|');
    const QString wanted = QStringLiteral("*.") + extension;
    // Patterns sit at odd positions, so pattern / 2 is the filter number: in
    // "Text|*.txt|C|*.c;*.h|" the extension "h" matches at position 3 and gives 1.
    for (qsizetype pattern = 1; pattern < parts.size(); pattern += 2) {
        const QStringList wildcards = parts[pattern].split(u';');
        if (std::any_of(wildcards.cbegin(), wildcards.cend(), [&](const QString& wildcard) {
                return wildcard.trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
            }))
            return int(pattern / 2);
    }
    return -1;
}

QString FilterList::joinLine(const QString& description, const QString& pattern) {
    return description + u'|' + pattern;
}

std::pair<QString, QString> FilterList::splitLine(const QString& line) {
    // Only the first bar splits, so the pattern keeps any later bars; a line without a bar is all
    // description.
    const qsizetype bar = line.indexOf(u'|');
    if (bar < 0)
        return {line, QString()};
    return {line.left(bar), line.mid(bar + 1)};
}

void FilterList::add(const QString& description, const QString& pattern) {
    lines << joinLine(description, pattern);
}

bool FilterList::modify(int row, const QString& description, const QString& pattern) {
    if (row < 0 || row >= lines.size())
        return false;
    lines[row] = joinLine(description, pattern);
    return true;
}

int FilterList::remove(int row, int preferredRow) {
    if (row < 0 || row >= lines.size())
        return -1;
    lines.removeAt(row);
    // The preferred row is kept if still in range, else the last row, giving -1 once the list is
    // empty.
    if (preferredRow >= 0 && preferredRow < lines.size())
        return preferredRow;
    return int(lines.size()) - 1;
}

int FilterList::move(int from, int to) {
    if (from < 0 || from >= lines.size() || to < 0 || to >= lines.size())
        return -1;
    lines.move(from, to);
    return to;
}

std::optional<QStringList> FilterList::load(const QString& path) {
    return LineFiles::readLines(path);
}

bool FilterList::save(const QString& path, const QStringList& lines, QString* error) {
    QString text;
    // Every line, the last included, ends with CR LF.
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return TextFile::write(path, text, TextEncoding::Utf8, error);
}
