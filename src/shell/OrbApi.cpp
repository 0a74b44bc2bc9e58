/*
 * Gathers into one object the calls for settings, INI files, paths, strings, the environment, the
 * recycle bin, line files and the clipboard, almost all forwarded one to one to platform and tool
 * helpers. Construction prepares the user state, sweeps away temporaries left by interrupted
 * saves, and registers the object as the one instance() returns. The file, recycle-bin and
 * clipboard calls pass their helpers the Prompter given at construction.
 */
#include "shell/OrbApi.h"

#include "platform/Environment.h"
#include "platform/IniFile.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/RecycleBin.h"
#include "platform/SaveTemporaries.h"
#include "platform/StringHelpers.h"
#include "tools/Clipboard.h"

namespace {
// Set by each constructor, so it names the most recently built object.
TOrbAPI* gInstance = nullptr;
}

TOrbAPI::TOrbAPI(const QString& appDir, Prompter& prompter)
    : TOrbAPI(AppFolders(appDir), prompter) {}

TOrbAPI::TOrbAPI(AppFolders folders, Prompter& prompter)
    : LastAddDirFolder(folders.appDir()), folders_(std::move(folders)), prompter_(prompter) {
    gInstance = this;
    // Called before the sweep below, which reads the settings, task-days and work folders from
    // folders_.
    folders_.prepareUserState();
    // Saves killed half-way in an earlier run left their temporary files.
    const QString workDir = folders_.layout().workDir;
    for (const QString& folder :
         {folders_.settingsDir(), folders_.taskDaysDir(), workDir + QStringLiteral("/Output"),
          workDir + QStringLiteral("/FailSafe")})
        TextFile::removeStaleTemporaries(folder);
}

TOrbAPI::~TOrbAPI() {
    // A later object may have replaced this one; that object's registration is kept.
    if (gInstance == this)
        gInstance = nullptr;
}

TOrbAPI* TOrbAPI::instance() {
    // Null before any object is built and after the registered one is destroyed, even if an older
    // one still lives.
    return gInstance;
}

QString TOrbAPI::GetLanguagePropertiesFile(int languageCode) const {
    // Per-language file paths come from the folder layout held in folders_.
    return folders_.languagePropertiesFile(languageCode);
}
QString TOrbAPI::GetAbbreviationFile(int languageCode) const {
    return folders_.abbreviationFile(languageCode);
}

// The Set and Get pairs below all go through settings(), the program's own settings, and pass the
// defaults along unchanged.
bool TOrbAPI::SetBoolINI(const QString& section, const QString& key, bool value) const {
    return settings().setBool(section, key, value);
}
bool TOrbAPI::GetBoolINI(const QString& section, const QString& key, bool defaultValue) const {
    return settings().getBool(section, key, defaultValue);
}
bool TOrbAPI::SetIntINI(const QString& section, const QString& key, int value) const {
    return settings().setInt(section, key, value);
}
int TOrbAPI::GetIntINI(const QString& section, const QString& key, int defaultValue) const {
    return settings().getInt(section, key, defaultValue);
}
bool TOrbAPI::SetStringINI(const QString& section, const QString& key, const QString& value) const {
    return settings().setString(section, key, value);
}
QString TOrbAPI::GetStringINI(const QString& section, const QString& key,
                              const QString& defaultValue) const {
    return settings().getString(section, key, defaultValue);
}

QString TOrbAPI::ReadIniString(const QString& file, const QString& section,
                               const QString& key) const {
    // These two overloads and WriteIniString address any INI file by path through IniFile, not the
    // program's settings.
    return IniFile::readString(file, section, key);
}
QString TOrbAPI::ReadIniString(const QString& file, const QString& section, const QString& key,
                               const QString& defaultValue) const {
    return IniFile::readString(file, section, key, defaultValue);
}
bool TOrbAPI::WriteIniString(const QString& file, const QString& section, const QString& key,
                             const QString& value) const {
    return IniFile::write(file, section, key, value);
}

QString TOrbAPI::GetDirFromPath(const QString& path) const {
    // From here to ReplaceFirst each call forwards its arguments, in the same order, to
    // StringHelpers or PathForms. The orders differ between calls (NthIndexOfChar takes the
    // character first, ReplaceFirst the search text first) and follow the helpers.
    return StringHelpers::GetDirFromPath(path);
}
QString TOrbAPI::GetShortPath(const QString& path) const {
    return PathForms::shortPath(path);
}
QString TOrbAPI::GetLongPath(const QString& path) const {
    return PathForms::longPath(path);
}
int TOrbAPI::LastIndexOfChar(const QString& text, QChar ch) const {
    return StringHelpers::LastIndexOfChar(text, ch);
}
int TOrbAPI::NthIndexOfChar(QChar ch, int n, const QString& text) const {
    return StringHelpers::NthIndexOfChar(ch, n, text);
}
QString TOrbAPI::SubStringByIndex(const QString& text, int first, int last) const {
    return StringHelpers::SubStringByIndex(text, first, last);
}
int TOrbAPI::CountWords(const QString& text) const {
    return StringHelpers::CountWords(text);
}
QString TOrbAPI::NormalizeSpaces(const QString& text) const {
    return StringHelpers::NormalizeSpaces(text);
}
bool TOrbAPI::ListContainsText(const QString& text, const QStringList& list) const {
    return StringHelpers::ListContainsText(text, list);
}
int TOrbAPI::ListIndexOfText(const QString& text, const QStringList& list) const {
    return StringHelpers::ListIndexOfText(text, list);
}
QString TOrbAPI::ReplaceChar(const QString& text, QChar from, QChar to) const {
    return StringHelpers::ReplaceChar(text, from, to);
}
QString TOrbAPI::JoinStrings(const std::optional<QStringList>& list,
                             const QString& separator) const {
    // The optional list is handed over as given, including an empty optional.
    return StringHelpers::JoinStrings(list, separator);
}
QStringList TOrbAPI::SplitString(const QString& text, QChar separator, bool trim) const {
    return StringHelpers::SplitString(text, separator, trim);
}
bool TOrbAPI::IsValidFileName(const QString& name) const {
    return StringHelpers::IsValidFileName(name);
}
QString TOrbAPI::GetFileNamePart(const QString& path) const {
    return StringHelpers::GetFileNamePart(path);
}
QString TOrbAPI::GetFileNameAfterSlash(const QString& path) const {
    return StringHelpers::GetFileNameAfterSlash(path);
}
QString TOrbAPI::StripExtension(const QString& path) const {
    return StringHelpers::StripExtension(path);
}
QString TOrbAPI::GetBaseName(const QString& path) const {
    return StringHelpers::GetBaseName(path);
}
QString TOrbAPI::GetExtensionUpper(const QString& path) const {
    return StringHelpers::GetExtensionUpper(path);
}
QString TOrbAPI::ReplaceFirst(const QString& find, const QString& replacement,
                              const QString& text) const {
    return StringHelpers::ReplaceFirst(find, replacement, text);
}
QString TOrbAPI::GetEnvironmentValue(const QString& name) const {
    return Environment::valueOrNotFound(name);
}
QString TOrbAPI::GetStringReg(const QString&, const QString& keyPath,
                              const QString& valueName) const {
    // The first parameter is ignored and no registry is read: the result is always this message
    // naming the key path and the value name.
    return QStringLiteral("GetStringReg: ") + keyPath + QStringLiteral(" | Value = ") + valueName +
           QStringLiteral(" - This registry path or value does not exist on this operating "
                          "system.");
}

bool TOrbAPI::MoveToRecycleBin(const QString& path) const {
    // The leading :: calls the free function of the same name rather than this member.
    return ::MoveToRecycleBin(path, prompter_);
}

std::optional<QStringList> TOrbAPI::GetContentsFromFile(const QString& path) const {
    // The optional is passed back exactly as LineFiles returns it.
    return LineFiles::GetContentsFromFile(path, prompter_);
}

bool TOrbAPI::WriteFile(const QString& path, const QString& text) const {
    return LineFiles::WriteFile(path, text, prompter_);
}

bool TOrbAPI::CopyTextToClipboard(const QString& text) const {
    // As with MoveToRecycleBin, :: selects the free function, not this member.
    return ::CopyTextToClipboard(text, prompter_);
}
