/*
 * Expands command-string templates into command lines for three cases: a file compiled with a
 * profile, a file inside a project, and a whole project. Each entry point reads its template and
 * short-paths flag from the profile, project or settings files and wraps them in a Substitution.
 * It then puts every variable it knows and returns the Substitution's result. Putting only records
 * a value and leaves a placeholder in the text, so the first put of a variable claims all of its
 * occurrences, and values are spliced in once, at the end. ExpandCommandForFile and
 * CommandNamesProgram both use contextOf, so they choose the same template.
 */
#include "compile/CommandExpander.h"

#include "compile/OrbCompileClass.h"
#include "compile/ProfileStore.h"
#include "platform/AppFolders.h"
#include "platform/Environment.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/ShellQuote.h"
#include "platform/StringHelpers.h"
#include "projects/ProjectServices.h"

#include <QList>
#include <QPair>

QString ReplaceVariable(const QString& text, const QString& variable, const QString& value) {
    if (variable.isEmpty())
        return text;
    QString result = text;
    qsizetype replaced = 0;
    for (;;) {
        // Each search starts again at position 0, so a match that a replacement forms with the
        // text to its left is found too: replacing "ab" by "b" in "aab" gives "ab" and then "b".
        const qsizetype at = result.indexOf(variable);
        if (at < 0)
            break;
        result.replace(at, variable.size(), value);
        ++replaced;
        // A value holding the variable is replaced again; the count is
        // bounded by the original length as well, since such a value never
        // makes the text shorter and the loop would otherwise not end.
        if (result.size() < replaced || replaced > text.size())
            break;
    }
    return result;
}

namespace {

// Values are put in through placeholders and filled in at the very end, so a
// value that happens to hold a variable's name (a file called
// "$(ORBDIR).cpp", say) is never expanded again.
class Substitution {
public:
    Substitution(QString text, bool shortPaths) : text_(std::move(text)), short_(shortPaths) {}

    bool shortPaths() const { return short_; }
    bool contains(const QString& variable) const { return text_.contains(variable); }

    // With no values yet, put("$(X)", "'a'") makes the token U+E000 "0" U+E001, stores "'a'" at
    // index 0, and turns "cc $(X)" into "cc " followed by that token.
    void put(const QString& variable, const QString& shellWord) {
        // The token holds only private-use characters and digits, never "$(" or "%". No variable
        // put later can match inside it, and nothing in a stored value is searched again.
        const QString token =
            QString(QChar(0xE000)) + QString::number(values_.size()) + QChar(0xE001);
        values_ << shellWord;
        text_ = ReplaceVariable(text_, variable, token);
    }
    // short(p) or quoted-long(p).
    void putPath(const QString& variable, const QString& path) {
        // In short mode an empty path adds no word. In long mode it still becomes a quoted empty
        // word.
        put(variable, short_ ? shortWord(PathForms::shortPath(path))
                             : ShellQuote::longMode(PathForms::longPath(path)));
    }
    // plain(v) or quoted(v): no path conversion.
    void putValue(const QString& variable, const QString& value) {
        put(variable, short_ ? shortWord(value) : ShellQuote::longMode(value));
    }
    // A stored ';'-list goes on the command line joined with ':'.
    void putList(const QString& variable, const QString& stored) {
        putValue(variable, StringHelpers::SplitString(stored, u';', false).join(u':'));
    }
    // exe(p): the base name and the platform's executable suffix.
    void putExe(const QString& variable, const QString& path) {
        // The program name is quoted in short mode whatever the template's mode is.
        put(variable, ShellQuote::shortMode(StringHelpers::GetBaseName(path) +
                                            PathForms::executableSuffix()));
    }

    // In short mode an empty value adds no word: '' would be an empty
    // argument, which a compiler takes for a file name.
    static QString shortWord(const QString& value) {
        return value.isEmpty() ? QString() : ShellQuote::shortMode(value);
    }

    QString result() const {
        QString out;
        out.reserve(text_.size());
        for (qsizetype i = 0; i < text_.size(); ++i) {
            if (text_[i] != QChar(0xE000)) {
                out += text_[i];
                continue;
            }
            // A marker is read as U+E000, a decimal index, then U+E001.
            const qsizetype end = text_.indexOf(QChar(0xE001), i);
            bool ok = false;
            const int index = text_.mid(i + 1, end - i - 1).toInt(&ok);
            // An opening mark with no closing mark, a non-numeric index or an index outside
            // values_ is copied as it stands, and the scan goes on at the next character.
            if (end < 0 || !ok || index < 0 || index >= values_.size()) {
                out += text_[i];
                continue;
            }
            out += values_[index];
            // Jumps to the closing mark; the loop's increment then moves past it.
            i = end;
        }
        return out;
    }

private:
    // The template, with placeholders where variables have been put.
    QString text_;
    bool short_;
    // Values in the order they were put; a placeholder's number is its index here.
    QStringList values_;
};

// The names listed under "Environment Variables", without their % signs.
void putListedEnvironment(Substitution& s, const SettingsStore& settings) {
    // An unset or empty list puts nothing.
    QString list =
        settings.getString(SettingsKeys::kMain, SettingsKeys::kEnvironmentVariables, QString());
    if (list.isEmpty())
        return;
    // Removing every '%' accepts both forms: "%PATH%;HOME" yields the names PATH and HOME, put as
    // %PATH% and %HOME%.
    list.remove(u'%');
    for (const QString& name : StringHelpers::SplitString(list, u';', true)) {
        if (name.isEmpty())
            continue;
        // The value is treated as a path, so it goes through short-path or long-path conversion
        // like any other path.
        s.putPath(u'%' + name + u'%', Environment::valueOrNotFound(name));
    }
}

// Called last by every entry point. A USERPROFILE or WINDIR named in the environment list has
// already claimed its text, so these puts then find nothing.
void putCommonTail(Substitution& s, const AppFolders& folders) {
    s.putPath(QStringLiteral("$(ORBDIR)"), folders.appDir());
    s.putPath(QStringLiteral("%USERPROFILE%"),
              Environment::valueOrNotFound(QStringLiteral("USERPROFILE")));
    s.putPath(QStringLiteral("%WINDIR%"), Environment::valueOrNotFound(QStringLiteral("WINDIR")));
}

void putProjectFolders(Substitution& s, const QString& project) {
    using ProjectServices::ProjectFolder;
    // $(PROJDIR) is the directory of the project file itself; the others come from the project's
    // folder settings.
    s.putPath(QStringLiteral("$(PROJDIR)"), StringHelpers::GetDirFromPath(project));
    s.putPath(QStringLiteral("$(PROJBIN)"),
              ProjectServices::GetProjectDirectory(project, ProjectFolder::Binary));
    s.putPath(QStringLiteral("$(PROJSRC)"),
              ProjectServices::GetProjectDirectory(project, ProjectFolder::Source));
    s.putPath(QStringLiteral("$(PROJINC)"),
              ProjectServices::GetProjectDirectory(project, ProjectFolder::Include));
    s.putPath(QStringLiteral("$(PROJIMP)"),
              ProjectServices::GetProjectDirectory(project, ProjectFolder::Import));
    s.putList(QStringLiteral("$(PROJDIRS)"),
              ProjectServices::ReadProjectKey(project, ProjectKeys::kDirectories));
}

void putIfNotZero(Substitution& s, const QString& variable, const QString& value) {
    // A stored value of exactly "0" puts nothing, so the variable stays in the command as written.
    if (value != QLatin1String("0"))
        s.putList(variable, value);
}

// A project's "Use Short Paths": on when missing or not a number.
bool projectUsesShortPaths(const QString& project) {
    bool ok = false;
    const int value =
        ProjectServices::ReadProjectKey(project, ProjectKeys::kUseShortPaths).trimmed().toInt(&ok);
    // "", "yes" or a missing key give true; only a number equal to 0 gives false.
    return !ok || value != 0;
}

} // namespace

QString CommandExpander::ExpandProfileCommand(int profileId, const QString& activeFile) const {
    return expandProfileTemplate(
        profileId, activeFile,
        ProfileStore(folders_.compilersFile()).GetProfileCommandString(profileId));
}

QString CommandExpander::ExpandProfileRunCommand(int profileId, const QString& activeFile) const {
    return expandProfileTemplate(
        profileId, activeFile,
        ProfileStore(folders_.compilersFile()).GetProfileRunCommand(profileId));
}

QString CommandExpander::expandProfileTemplate(int profileId, const QString& activeFile,
                                               const QString& templ) const {
    // A profile whose short-paths value cannot be read is expanded in long mode.
    const ProfileStore profiles(folders_.compilersFile());
    bool shortPaths = false;
    try {
        shortPaths = profiles.GetProfileUseShortPaths(profileId);
    } catch (const ProfileValueError&) {
        shortPaths = false;
    }
    Substitution s(templ, shortPaths);
    putListedEnvironment(s, SettingsStore(folders_.settingsFile()));
    s.putPath(QStringLiteral("$(PRFCOMP)"), profiles.GetProfileCompilerLocation(profileId));
    s.putPath(QStringLiteral("$(ACTIVEFILE)"), activeFile);
    // When a profile has no directories, class paths or source paths, that variable stays in the
    // command as written.
    if (const auto dirs = profiles.GetProfileDirectories(profileId))
        s.putValue(QStringLiteral("$(PRFDIRS)"), dirs->join(u':'));
    if (const auto classPaths = profiles.GetProfileClassPaths(profileId))
        s.putValue(QStringLiteral("$(PRFCLSPATHS)"), classPaths->join(u':'));
    if (const auto sourcePaths = profiles.GetProfileSourcePaths(profileId))
        s.putValue(QStringLiteral("$(PRFSRCPATHS)"), sourcePaths->join(u':'));
    s.putPath(QStringLiteral("$(FILEHOME)"), StringHelpers::GetDirFromPath(activeFile));
    // Both $(FILEHOME) and $(FILEXE) derive from the active file's path.
    s.putExe(QStringLiteral("$(FILEXE)"), activeFile);
    putCommonTail(s, folders_);
    return s.result();
}

QString CommandExpander::expandProjectFile(const QString& project, const QString& file,
                                           bool shared) const {
    QString templ;
    bool shortPaths = false;
    // A shared compile uses the project's command string and short-paths flag, and an own compile
    // uses the file's.
    if (shared) {
        templ = ProjectServices::ReadProjectKey(project, ProjectKeys::kCommandString);
        shortPaths = projectUsesShortPaths(project);
    } else {
        templ = ProjectServices::GetFileCommandString(project, file);
        bool ok = false;
        const int flag = ProjectServices::GetFileUseShortPaths(project, file).trimmed().toInt(&ok);
        // Here the default is the opposite of projectUsesShortPaths: a missing or non-numeric flag
        // means long paths.
        shortPaths = ok && flag != 0;
    }
    Substitution s(templ, shortPaths);
    putListedEnvironment(s, SettingsStore(folders_.settingsFile()));
    s.putPath(QStringLiteral("$(PRJCOMP)"),
              ProjectServices::ReadProjectKey(project, ProjectKeys::kCompilerLocation));
    s.putPath(QStringLiteral("$(CMPFILE)"), file);
    // For a shared compile $(CMPFDIRS) is never put and stays as written.
    if (!shared)
        s.putList(QStringLiteral("$(CMPFDIRS)"),
                  ProjectServices::GetFileIncludeDirs(project, file));
    s.putPath(QStringLiteral("$(CMPFHOME)"), StringHelpers::GetDirFromPath(file));
    putIfNotZero(s, QStringLiteral("$(PROJCLSPATHS)"),
                 ProjectServices::ReadProjectKey(project, ProjectKeys::kClassPaths));
    putIfNotZero(s, QStringLiteral("$(PROJSRCPATHS)"),
                 ProjectServices::ReadProjectKey(project, ProjectKeys::kSourcePaths));
    putIfNotZero(s, QStringLiteral("$(CMPFCLSPATHS)"),
                 ProjectServices::GetFileJavaClassPaths(project, file));
    putIfNotZero(s, QStringLiteral("$(CMPFSRCPATHS)"),
                 ProjectServices::GetFileJavaSourcePaths(project, file));
    s.putExe(QStringLiteral("$(CMPFEXE)"), file);
    // Project folders and the common tail come after the file variables, so a file value that
    // names them is not expanded again.
    putProjectFolders(s, project);
    putCommonTail(s, folders_);
    return s.result();
}

QString CommandExpander::ExpandProjectFileCommand(const QString& project,
                                                  const QString& file) const {
    return expandProjectFile(project, file, false);
}

QString CommandExpander::ExpandSharedProjectFileCommand(const QString& project,
                                                        const QString& file) const {
    return expandProjectFile(project, file, true);
}

QString CommandExpander::ExpandProjectCommand(const QString& project) const {
    Substitution s(ProjectServices::ReadProjectKey(project, ProjectKeys::kCommandString),
                   projectUsesShortPaths(project));
    putListedEnvironment(s, SettingsStore(folders_.settingsFile()));
    s.putPath(QStringLiteral("$(PRJCOMP)"),
              ProjectServices::ReadProjectKey(project, ProjectKeys::kCompilerLocation));
    // The file list is fetched only when the template names $(ALLFILES), since GetProjectFiles is
    // given the prompter.
    if (s.contains(QStringLiteral("$(ALLFILES)"))) {
        const std::optional<QStringList> files =
            ProjectServices::GetProjectFiles(project, prompter_);
        if (!files) {
            prompter_.message(QStringLiteral(
                "An error has occured while trying to retrieve your project files."));
            // After a failure the bare text 0 goes in, unquoted.
            s.put(QStringLiteral("$(ALLFILES)"), QStringLiteral("0"));
        } else {
            // Every file is its own word, in either mode.
            QStringList words;
            // Each file is quoted on its own and the words are joined with spaces. Only short mode
            // converts the path; long mode quotes the stored path without calling longPath.
            for (const QString& f : *files)
                words << (s.shortPaths() ? ShellQuote::shortMode(PathForms::shortPath(f))
                                         : ShellQuote::longMode(f));
            s.put(QStringLiteral("$(ALLFILES)"), words.join(u' '));
        }
    }
    putIfNotZero(s, QStringLiteral("$(PROJCLSPATHS)"),
                 ProjectServices::ReadProjectKey(project, ProjectKeys::kClassPaths));
    putIfNotZero(s, QStringLiteral("$(PROJSRCPATHS)"),
                 ProjectServices::ReadProjectKey(project, ProjectKeys::kSourcePaths));
    // $(PROJEXE) is built from the project file's base name.
    s.putExe(QStringLiteral("$(PROJEXE)"), project);
    // In a whole-project compile, $(CMPFDIRS) takes the project's directory list, the same one
    // $(PROJDIRS) gets.
    s.putList(QStringLiteral("$(CMPFDIRS)"),
              ProjectServices::ReadProjectKey(project, ProjectKeys::kDirectories));
    putProjectFolders(s, project);
    putCommonTail(s, folders_);
    return s.result();
}

namespace {

// None covers a project "Compilation Type" other than 0 or 1.
enum class FileContext { Profile, ProjectFileOwn, ProjectFileShared, None };

// A file outside any project always uses its profile.
FileContext contextOf(const CompilingFileClass& file) {
    if (!file.InProject)
        return FileContext::Profile;
    bool ok = false;
    const int type =
        ProjectServices::ReadProjectKey(file.ProjectPath, ProjectKeys::kCompilationType)
            .trimmed()
            .toInt(&ok);
    // A missing or non-numeric type counts as 0: "" gives ProjectFileOwn, "1" gives
    // ProjectFileShared and "2" gives None.
    if (!ok || type == 0)
        return FileContext::ProjectFileOwn;
    return type == 1 ? FileContext::ProjectFileShared : FileContext::None;
}

} // namespace

QString CommandExpander::ExpandCommandForFile(const CompilingFileClass& file) const {
    switch (contextOf(file)) {
    case FileContext::Profile:
        return ExpandProfileCommand(file.ProfileId, file.FilePath);
    case FileContext::ProjectFileOwn:
        return ExpandProjectFileCommand(file.ProjectPath, file.FilePath);
    case FileContext::ProjectFileShared:
        return ExpandSharedProjectFileCommand(file.ProjectPath, file.FilePath);
    case FileContext::None:
        break;
    }
    // For None no command is built and the empty string is returned.
    return QString();
}

// Looks at the unexpanded template that ExpandCommandForFile would use for the same context. A
// value that expands into the program name does not count.
bool CommandExpander::CommandNamesProgram(const CompilingFileClass& file) const {
    switch (contextOf(file)) {
    case FileContext::Profile:
        return ProfileStore(folders_.compilersFile())
            .GetProfileCommandString(file.ProfileId)
            .contains(QLatin1String("$(FILEXE)"));
    case FileContext::ProjectFileOwn:
        return ProjectServices::GetFileCommandString(file.ProjectPath, file.FilePath)
            .contains(QLatin1String("$(CMPFEXE)"));
    case FileContext::ProjectFileShared:
        return ProjectServices::ReadProjectKey(file.ProjectPath, ProjectKeys::kCommandString)
            .contains(QLatin1String("$(CMPFEXE)"));
    case FileContext::None:
        break;
    }
    // A file whose compilation type gives None never names a program.
    return false;
}
