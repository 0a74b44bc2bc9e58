/*
 * Decides where the program's files live and names each of them. chooseFolderLayout turns
 * FolderInputs into three folders. ORBIDE_HOME, or a writable program folder holding Settings,
 * gives a portable layout with all three equal. Otherwise the XDG config folder holds state, the
 * XDG data folder holds output, and share/orbide beside the program holds shipped files. Settings
 * and session paths come from the state folder, shipped files prefer the user's own copy, and
 * output folders are made when asked for.
 */
#include "platform/AppFolders.h"

#include "platform/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct LanguageFiles {
    int code;
    const char* properties;
    const char* abbreviations;
};

// Codes 11, 12 and 14 have no entry and fall back to plain text.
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
    // Entry 9 must stay the plain-text one: code 12, for example, resolves to plain.sci and
    // plain.abbr.
    return kLanguageFiles[9]; // plain text
}

QString ensureFolder(const QString& path) {
    // The result of mkpath is not checked; the path is returned either way.
    QDir().mkpath(path);
    return path;
}

} // namespace

FolderInputs FolderInputs::current() {
    FolderInputs inputs;
    inputs.programDir = QCoreApplication::applicationDirPath();
    inputs.orbideHome = qEnvironmentVariable("ORBIDE_HOME");
    inputs.xdgConfigHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    inputs.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    inputs.home = QDir::homePath();
    const QFileInfo program(inputs.programDir);
    inputs.programDirWritable = program.isDir() && program.isWritable();
    // Only a Settings folder counts, not a file of that name.
    inputs.programDirHasSettings =
        QFileInfo(inputs.programDir + QStringLiteral("/Settings")).isDir();
    return inputs;
}

namespace {

QString withoutTrailingSeparators(QString path) {
    // A lone "/" is kept. "/opt/orbide//" becomes "/opt/orbide".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// An XDG base folder: the variable when it holds an absolute path (relative
// ones are invalid and ignored), else the usual place below home.
QString xdgBase(const QString& variable, const QString& home, const QString& fallback) {
    // XDG_CONFIG_HOME set to "cfg" is relative, so home/.config is used.
    if (QDir::isAbsolutePath(variable))
        return QDir::cleanPath(variable);
    return QDir::cleanPath(home + u'/' + fallback);
}

} // namespace

FolderLayout chooseFolderLayout(const FolderInputs& inputs) {
    const auto portable = [](const QString& folder) {
        const QString dir = withoutTrailingSeparators(QDir::cleanPath(folder));
        return FolderLayout{dir, dir, dir};
    };
    if (!inputs.orbideHome.isEmpty())
        return portable(QDir(inputs.orbideHome).absolutePath());
    // Both tests must pass, so a read-only install never becomes portable.
    if (inputs.programDirWritable && inputs.programDirHasSettings)
        return portable(inputs.programDir);
    FolderLayout layout;
    layout.stateDir =
        xdgBase(inputs.xdgConfigHome, inputs.home, QStringLiteral(".config")) + "/orbide";
    layout.workDir =
        xdgBase(inputs.xdgDataHome, inputs.home, QStringLiteral(".local/share")) + "/orbide";
    // A program in /usr/bin finds its shipped files in /usr/share/orbide.
    layout.sharedDir = QDir::cleanPath(inputs.programDir + QStringLiteral("/../share/orbide"));
    return layout;
}

AppFolders::AppFolders(QString appDir) {
    // A folder given directly is treated as portable.
    appDir = withoutTrailingSeparators(std::move(appDir));
    layout_ = {appDir, appDir, appDir};
}

AppFolders::AppFolders(FolderLayout layout) : layout_(std::move(layout)) {}

AppFolders AppFolders::locate() {
    return AppFolders(chooseFolderLayout(FolderInputs::current()));
}

void AppFolders::prepareUserState() const {
    // A portable folder is the user's to set up; nothing is made in it.
    if (layout_.sharedDir == layout_.stateDir)
        return;
    QDir().mkpath(settingsDir());
    const QString filters = filterFile();
    const QString shipped = layout_.sharedDir + QStringLiteral("/Settings/filter.lst");
    // An existing filter list is never replaced.
    if (!QFileInfo::exists(filters) && QFileInfo(shipped).isFile())
        QFile::copy(shipped, filters);
}

QString AppFolders::shippedFile(const QString& relative) const {
    const QString own = layout_.stateDir + u'/' + relative;
    // For Help.rtf, the user's copy in the state folder wins when present; otherwise the shipped
    // one is used.
    if (layout_.sharedDir == layout_.stateDir || QFileInfo::exists(own))
        return own;
    return layout_.sharedDir + u'/' + relative;
}

QString AppFolders::settingsDir() const {
    return layout_.stateDir + QStringLiteral("/Settings");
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
    return shippedFile(QStringLiteral("Help.rtf"));
}

QString AppFolders::guideFile() const {
    return shippedFile(QStringLiteral("Help.html"));
}
QString AppFolders::languagePropertiesFile(int languageCode) const {
    // Code 0 gives Settings/sci/cpp.sci below the chosen folder.
    return shippedFile(QStringLiteral("Settings") +
                       QLatin1String(filesOf(languageCode).properties));
}
QString AppFolders::abbreviationFile(int languageCode) const {
    return shippedFile(QStringLiteral("Settings") +
                       QLatin1String(filesOf(languageCode).abbreviations));
}
QString AppFolders::outputDir() const {
    // The folder is made on each call, so callers can write at once.
    return ensureFolder(layout_.workDir + QStringLiteral("/Output"));
}
QString AppFolders::failSafeDir() const {
    return ensureFolder(layout_.workDir + QStringLiteral("/FailSafe"));
}
// Static: it depends on the documents folder, not the layout.
QString AppFolders::defaultProjectsDir() {
    return Environment::documentsFolder() + QStringLiteral("/OrbIDE Projects");
}
