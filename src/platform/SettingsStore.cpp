/*
 * Implements SettingsStore over IniFile. Every getter reads through storedText, which turns a
 * missing key or a thrown std::exception into an empty optional. Numeric getters then go through
 * storedInt, which also refuses text that does not parse as an int. Every setter formats its value
 * as text and writes through store, which turns an exception into false. Booleans are written as
 * "1" and "0".
 */
#include "platform/SettingsStore.h"

#include "platform/IniFile.h"

#include <exception>
#include <optional>

namespace {

// Only a Found status gives a value; every other status falls through to nullopt.
std::optional<QString> storedText(const QString& path, const QString& section, const QString& key) {
    try {
        const IniFile::ReadResult read = IniFile::read(path, section, key);
        if (read.status == IniFile::ReadStatus::Found)
            return read.value;
    } catch (const std::exception&) {
        // A damaged file reads as a missing key.
    }
    return std::nullopt;
}

std::optional<int> storedInt(const QString& path, const QString& section, const QString& key) {
    const std::optional<QString> text = storedText(path, section, key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Surrounding whitespace is allowed, so " 42 " reads 42, while "4x" or an empty value reads as
    // no number.
    const int value = text->trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

bool store(const QString& path, const QString& section, const QString& key, const QString& value) {
    try {
        return IniFile::write(path, section, key, value);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool SettingsStore::setBool(const QString& section, const QString& key, bool value) const {
    return store(path_, section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::getBool(const QString& section, const QString& key, bool defaultValue) const {
    const std::optional<int> value = storedInt(path_, section, key);
    // Any nonzero number is true: a stored "2" or "-1" reads true, and "yes" is no number and
    // gives the default.
    return value ? *value != 0 : defaultValue;
}

bool SettingsStore::setInt(const QString& section, const QString& key, int value) const {
    return store(path_, section, key, QString::number(value));
}

int SettingsStore::getInt(const QString& section, const QString& key, int defaultValue) const {
    const std::optional<int> value = storedInt(path_, section, key);
    // A stored -1 counts as a missing key: after setInt with -1, getInt with default 5 gives 5.
    return (!value || *value == -1) ? defaultValue : *value;
}

bool SettingsStore::holdsNoNumber(const QString& section, const QString& key) const {
    // Reads the file twice: true for a present "abc", false for a missing key and for "7".
    return storedText(path_, section, key) && !storedInt(path_, section, key);
}

bool SettingsStore::setString(const QString& section, const QString& key,
                              const QString& value) const {
    return store(path_, section, key, value);
}

QString SettingsStore::getString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    const std::optional<QString> value = storedText(path_, section, key);
    // A key that is present but empty returns empty, not the default.
    return value ? *value : defaultValue;
}
