#pragma once

#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <optional>

class Prompter;
class QTreeWidget;
class QTreeWidgetItem;

// The program's one services object: where its data files are, the settings
// in Settings.INI, and the string, path and list helpers everything shares.
// It exists before the first window and lives until exit; windows reach it
// through TOrbAPI::instance(). It keeps only the little state of the project
// dialogs and forwards all other work to the subsystems' logic.
class TOrbAPI {
public:
    // The portable layout in one folder (tests, ORBIDE_HOME).
    TOrbAPI(const QString& appDir, Prompter& prompter);
    TOrbAPI(AppFolders folders, Prompter& prompter);
    ~TOrbAPI();
    TOrbAPI(const TOrbAPI&) = delete;
    TOrbAPI& operator=(const TOrbAPI&) = delete;

    static TOrbAPI* instance();
    Prompter& prompter() const { return prompter_; }
    const AppFolders& folders() const { return folders_; }
    SettingsStore settings() const { return SettingsStore(folders_.settingsFile()); }

    // Data-file locations.
    QString GetAppDir() const { return folders_.appDir(); }
    QString GetSettingsDir() const { return folders_.settingsDir(); }
    QString GetSettingsFile() const { return folders_.settingsFile(); }
    QString GetCompilersFile() const { return folders_.compilersFile(); }
    QString GetFilterFile() const { return folders_.filterFile(); }
    QString GetMacrosFile() const { return folders_.macrosFile(); }
    QString GetTabSessionFile() const { return folders_.tabSessionFile(); }
    QString GetProjectSessionFile() const { return folders_.projectSessionFile(); }
    QString GetTaskDaysDir() const { return folders_.taskDaysDir(); }
    QString GetHelpFile() const { return folders_.helpFile(); }
    QString GetLanguagePropertiesFile(int languageCode) const;
    QString GetAbbreviationFile(int languageCode) const;
    QString GetOutputDir() const { return folders_.outputDir(); }
    QString GetFailSafeDir() const { return folders_.failSafeDir(); }
    QString GetDefaultProjectsDir() const { return AppFolders::defaultProjectsDir(); }

    // Settings.INI.
    bool SetBoolINI(const QString& section, const QString& key, bool value) const;
    bool GetBoolINI(const QString& section, const QString& key, bool defaultValue) const;
    bool SetIntINI(const QString& section, const QString& key, int value) const;
    int GetIntINI(const QString& section, const QString& key, int defaultValue) const;
    bool SetStringINI(const QString& section, const QString& key, const QString& value) const;
    QString GetStringINI(const QString& section, const QString& key,
                         const QString& defaultValue) const;

    // Any INI-like file.
    QString ReadIniString(const QString& file, const QString& section, const QString& key) const;
    QString ReadIniString(const QString& file, const QString& section, const QString& key,
                          const QString& defaultValue) const;
    bool WriteIniString(const QString& file, const QString& section, const QString& key,
                        const QString& value) const;

    // Strings, paths and lists.
    QString GetDirFromPath(const QString& path) const;
    QString GetShortPath(const QString& path) const;
    QString GetLongPath(const QString& path) const;
    int LastIndexOfChar(const QString& text, QChar ch) const;
    int NthIndexOfChar(QChar ch, int n, const QString& text) const;
    QString SubStringByIndex(const QString& text, int first, int last) const;
    int CountWords(const QString& text) const;
    QString NormalizeSpaces(const QString& text) const;
    bool ListContainsText(const QString& text, const QStringList& list) const;
    int ListIndexOfText(const QString& text, const QStringList& list) const;
    QString ReplaceChar(const QString& text, QChar from, QChar to) const;
    QString JoinStrings(const std::optional<QStringList>& list, const QString& separator) const;
    QStringList SplitString(const QString& text, QChar separator, bool trim) const;
    bool IsValidFileName(const QString& name) const;
    QString GetFileNamePart(const QString& path) const;
    QString GetFileNameAfterSlash(const QString& path) const;
    QString StripExtension(const QString& path) const;
    QString GetBaseName(const QString& path) const;
    QString GetExtensionUpper(const QString& path) const;
    QString ReplaceFirst(const QString& find, const QString& replacement,
                         const QString& text) const;
    QString GetEnvironmentValue(const QString& name) const;
    // There is no registry here: every value reads as missing, with the text
    // that says so ("GetStringReg: <key path> | Value = <name> - ...").
    QString GetStringReg(const QString& rootKey, const QString& keyPath,
                         const QString& valueName) const;
    // Flat pre-order position of the node in the tree; a null node means the
    // tree's current node. -1 when absent.
    int GetTreeNodeIndex(const QTreeWidget* tree, const QTreeWidgetItem* node) const;

    // Files.
    bool MoveToRecycleBin(const QString& path) const;
    std::optional<QStringList> GetContentsFromFile(const QString& path) const;
    bool WriteFile(const QString& path, const QString& text) const;
    bool CopyTextToClipboard(const QString& text) const;

    // State kept for the project dialogs' directory buttons.
    QString LastAddDirFolder;
    QStringList IncludeDirsClipboard;
    QStringList SourcePathsClipboard;
    QStringList ClassPathsClipboard;

private:
    AppFolders folders_;
    Prompter& prompter_;
};
