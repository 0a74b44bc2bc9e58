#include "preferences/DialogFilters.h"

#include "platform/LineFiles.h"
#include "platform/SettingsStore.h"

std::optional<QString> DialogFilters::readFilterFile(const QString& path) {
    const std::optional<QStringList> lines = LineFiles::readLines(path);
    if (!lines)
        return std::nullopt;
    QString text;
    for (const QString& line : *lines)
        text += line + u'|';
    return text;
}

int DialogFilters::forcedFilterIndex(const SettingsStore& settings) {
    const QString section = QStringLiteral("OpenSave Dialogs");
    if (!settings.getBool(section, QStringLiteral("Force Filter Index"), false))
        return -1;
    return settings.getInt(section, QStringLiteral("Filter Index"), 1);
}
