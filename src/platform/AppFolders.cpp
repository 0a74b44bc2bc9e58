#include "platform/AppFolders.h"

#include "platform/Environment.h"

#include <QCoreApplication>
#include <QDir>

namespace {

struct LanguageFiles {
    int code;
    const char* properties;
    const char* abbreviations;
};

constexpr LanguageFiles kLanguageFiles[] = {
    {0, "/sci/cpp.sci", "/sci/data/cpp.abbr"},
    {1, "/sci/java.sci", "/sci/data/java.abbr"},
    {2, "/sci/d.sci", "/sci/data/d.abbr"},
    {3, "/sci/c#.sci", "/sci/data/csharp.abbr"},
    {4, "/sci/vbnet.sci", "/sci/data/vbnet.abbr"},
    {5, "/sci/pascal.sci", "/sci/data/pascal.abbr"},
    {6, "/sci/js.sci", "/sci/data/javascript.abbr"},
    {7, "/sci/vbs.sci", "/sci/data/vbs.abbr"},
    {8, "/sci/php.sci", "/sci/data/php.abbr"},
    {9, "/sci/plain.sci", "/sci/data/plain.abbr"},
    {10, "/sci/html.sci", "/sci/data/html.abbr"},
    {13, "/sci/ahk.sci", "/sci/data/ahk.abbr"},
    {15, "/sci/haskell.sci", "/sci/data/haskell.abbr"},
    {16, "/sci/python.sci", "/sci/data/python.abbr"},
};

const LanguageFiles& filesOf(int code) {
    for (const LanguageFiles& files : kLanguageFiles) {
        if (files.code == code)
            return files;
    }
    return kLanguageFiles[9]; // plain text
}

QString ensureFolder(const QString& path) {
    QDir().mkpath(path);
    return path;
}

} // namespace

AppFolders::AppFolders(QString appDir) : appDir_(std::move(appDir)) {
    while (appDir_.size() > 1 && appDir_.endsWith(u'/'))
        appDir_.chop(1);
}

QString AppFolders::locateAppDir() {
    const QString home = qEnvironmentVariable("ORBIDE_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    return QCoreApplication::applicationDirPath();
}

QString AppFolders::settingsDir() const {
    return appDir_ + QStringLiteral("/Settings");
}
QString AppFolders::settingsFile() const {
    return settingsDir() + QStringLiteral("/Settings.INI");
}
QString AppFolders::compilersFile() const {
    return settingsDir() + QStringLiteral("/Compilers.lst");
}
QString AppFolders::filterFile() const {
    return settingsDir() + QStringLiteral("/filter.lst");
}
QString AppFolders::macrosFile() const {
    return settingsDir() + QStringLiteral("/macros.lst");
}
QString AppFolders::tabSessionFile() const {
    return settingsDir() + QStringLiteral("/TabSession.lst");
}
QString AppFolders::projectSessionFile() const {
    return settingsDir() + QStringLiteral("/ProjectSession.lst");
}
QString AppFolders::taskDaysDir() const {
    return settingsDir() + QStringLiteral("/ToDo/Days");
}
QString AppFolders::helpFile() const {
    return appDir_ + QStringLiteral("/Help.rtf");
}

QString AppFolders::guideFile() const {
    return appDir_ + QStringLiteral("/Help.html");
}
QString AppFolders::languagePropertiesFile(int languageCode) const {
    return settingsDir() + QLatin1String(filesOf(languageCode).properties);
}
QString AppFolders::abbreviationFile(int languageCode) const {
    return settingsDir() + QLatin1String(filesOf(languageCode).abbreviations);
}
QString AppFolders::outputDir() const {
    return ensureFolder(appDir_ + QStringLiteral("/Output"));
}
QString AppFolders::failSafeDir() const {
    return ensureFolder(appDir_ + QStringLiteral("/FailSafe"));
}
QString AppFolders::defaultProjectsDir() {
    return Environment::documentsFolder() + QStringLiteral("/OrbIDE Projects");
}
