#pragma once

#include <QString>

// Typed settings over one INI file with the program's fallback rules. Every
// call opens the file anew; no call ever throws. Reads give the caller's
// default when the key is missing or the file cannot be read; writes give
// false when the file cannot be written.
class SettingsStore {
public:
    explicit SettingsStore(QString iniPath) : path_(std::move(iniPath)) {}

    const QString& path() const { return path_; }

    bool setBool(const QString& section, const QString& key, bool value) const;
    // Read as an integer: true when it is not 0.
    bool getBool(const QString& section, const QString& key, bool defaultValue) const;
    bool setInt(const QString& section, const QString& key, int value) const;
    // A stored -1 or a text that is not a number also gives the default.
    int getInt(const QString& section, const QString& key, int defaultValue) const;
    // True when the key is there but holds no whole number that fits an int:
    // a damaged boolean or integer, which reads as its default.
    bool holdsNoNumber(const QString& section, const QString& key) const;
    bool setString(const QString& section, const QString& key, const QString& value) const;
    QString getString(const QString& section, const QString& key,
                      const QString& defaultValue) const;

private:
    QString path_;
};
