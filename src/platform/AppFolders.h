#pragma once

#include <QString>

// Where the program keeps its files: every path is built from the
// application folder, the folder of the program file, or the folder named by
// ORBIDE_HOME when that is set.
class AppFolders {
public:
    explicit AppFolders(QString appDir);
    // ORBIDE_HOME when set, else the folder of the running program.
    static QString locateAppDir();

    const QString& appDir() const { return appDir_; }
    QString settingsDir() const;
    QString settingsFile() const;
    QString compilersFile() const;
    QString filterFile() const;
    QString macrosFile() const;
    QString tabSessionFile() const;
    QString projectSessionFile() const;
    QString taskDaysDir() const;
    QString helpFile() const;
    // The same guide as a page the program shows itself.
    QString guideFile() const;
    // The .sci file and .abbr file of a language code; unknown codes get the
    // plain-text files.
    QString languagePropertiesFile(int languageCode) const;
    QString abbreviationFile(int languageCode) const;
    // Created with every missing level when absent.
    QString outputDir() const;
    QString failSafeDir() const;
    // The default projects folder: "OrbIDE Projects" in the user's documents.
    static QString defaultProjectsDir();

private:
    QString appDir_;
};
