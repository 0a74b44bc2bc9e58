#include "projects/ProjectServices.h"

#include "platform/IniFile.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"

#include <QDir>

namespace ProjectServices {

namespace {

const QString kMainSection = QStringLiteral("MAIN");

// The text after the marker as a path below the project directory: the
// backslashes of a Windows-written path become our separator, and a path
// that lost its leading separator ("[:$PROJECT_DIRa.cpp]") gets it back, so
// it names a file inside the project rather than a sibling of its folder.
QString pathBelowMarker(const QString& rest) {
    QString path = PathForms::fromWindowsSeparators(rest);
    if (!path.isEmpty() && !path.startsWith(PathForms::kSeparator))
        path.prepend(PathForms::kSeparator);
    return path;
}

// A header or section name in the form we compare: trimmed, upper case, and
// with the path after the marker in the form of pathBelowMarker. Letter case
// is folded because a project edited on Windows may spell a path differently
// from the disk.
QString comparableHeader(const QString& text) {
    QString result = TrimBlanks(text);
    const qsizetype at = result.indexOf(kProjectDirMarker);
    if (at >= 0) {
        const qsizetype pathStart = at + kProjectDirMarker.size();
        const QString rest = result.mid(pathStart);
        // "[:$PROJECT_DIR]" names no file; its bracket is no path.
        result =
            result.left(pathStart) + (rest == QLatin1String("]") ? rest : pathBelowMarker(rest));
    }
    return result.toUpper();
}

// The name under which the file's section stands in the project file: an
// existing section written with either separator, else our own form, which a
// write then appends.
QString sectionNameInFile(const QString& project, const QString& file) {
    const QString ours = ProjectSectionName(project, file);
    const QString wanted = comparableHeader(ours);
    for (const QString& name : IniFile::sectionNames(project)) {
        if (comparableHeader(name) == wanted)
            return name;
    }
    return ours;
}

QString folderKey(ProjectFolder which) {
    switch (which) {
    case ProjectFolder::Source:
        return ProjectKeys::kSourceDirectory;
    case ProjectFolder::Include:
        return ProjectKeys::kIncludeDirectory;
    case ProjectFolder::Binary:
        return ProjectKeys::kBinaryDirectory;
    case ProjectFolder::Import:
        return ProjectKeys::kImportDirectory;
    }
    return QString();
}

QString defaultFolder(ProjectFolder which) {
    switch (which) {
    case ProjectFolder::Source:
        return QStringLiteral("src");
    case ProjectFolder::Include:
        return QStringLiteral("include");
    case ProjectFolder::Binary:
        return QStringLiteral("bin");
    case ProjectFolder::Import:
        return QStringLiteral("import");
    }
    return QString();
}

// The file's own keys are looked up with its long form, so that any spelling
// of an existing file finds its section.
QString readLongFileKey(const QString& project, const QString& file, const QString& key) {
    return ReadProjectFileKey(project, PathForms::longPath(file), key);
}

} // namespace

QString ProjectDirOf(const QString& project) {
    return StringHelpers::GetDirFromPath(project);
}

QString RelativeProjectPath(const QString& project, const QString& file) {
    const QString dir = ProjectDirOf(project);
    // Compared in their clean forms, so "/w/./Demo" and "/w/Demo//src" agree;
    // a project in the root folder has an empty directory part.
    if (dir.isEmpty() || !PathForms::isInsideFolder(file, dir))
        return file;
    QString base = PathForms::absoluteForm(dir);
    if (!base.endsWith(PathForms::kSeparator))
        base += PathForms::kSeparator;
    return PathForms::absoluteForm(file).mid(base.size() - 1);
}

QString ProjectSectionName(const QString& project, const QString& file) {
    return kProjectDirMarker + RelativeProjectPath(project, file);
}

QString SectionHeader(const QString& project, const QString& file) {
    return u'[' + ProjectSectionName(project, file) + u']';
}

QString TrimBlanks(const QString& line) {
    return StringHelpers::TrimControls(line).toString();
}

bool IsHeaderLine(const QString& line, const QString& header) {
    return comparableHeader(line) == comparableHeader(header);
}

QString ReadProjectKey(const QString& project, const QString& key) {
    return IniFile::readString(project, kMainSection, key);
}

bool WriteProjectKey(const QString& project, const QString& key, const QString& value) {
    return IniFile::write(project, kMainSection, key, value);
}

QString GetProjectDirectory(const QString& project, ProjectFolder which) {
    QString folder = ReadProjectKey(project, folderKey(which));
    if (folder == QLatin1String("0"))
        folder = defaultFolder(which);
    return ProjectDirOf(project) + PathForms::kSeparator + folder;
}

bool SetProjectDirectory(const QString& project, ProjectFolder which, const QString& folder) {
    return WriteProjectKey(project, folderKey(which), folder);
}

QString ReadProjectFileKey(const QString& project, const QString& file, const QString& key) {
    return IniFile::readString(project, sectionNameInFile(project, file), key);
}

bool WriteProjectFileKey(const QString& project, const QString& file, const QString& key,
                         const QString& value) {
    return IniFile::write(project, sectionNameInFile(project, file), key, value);
}

QString GetFileIncludeDirs(const QString& project, const QString& file) {
    return readLongFileKey(project, file, ProjectKeys::kFileIncludeDirs);
}

QString GetFileJavaClassPaths(const QString& project, const QString& file) {
    return readLongFileKey(project, file, ProjectKeys::kJavaClassPaths);
}

QString GetFileJavaSourcePaths(const QString& project, const QString& file) {
    return readLongFileKey(project, file, ProjectKeys::kJavaSourcePaths);
}

QString GetFileParameters(const QString& project, const QString& file) {
    return readLongFileKey(project, file, ProjectKeys::kFileParameters);
}

QString GetFileCommandString(const QString& project, const QString& file) {
    return readLongFileKey(project, file, ProjectKeys::kFileCommandString);
}

QString GetFileUseShortPaths(const QString& project, const QString& file) {
    return readLongFileKey(project, file, ProjectKeys::kUseShortPaths);
}

QString GetFileHomeDir(const QString& project, const QString& file) {
    QString home = StringHelpers::GetDirFromPath(RelativeProjectPath(project, file));
    while (home.startsWith(PathForms::kSeparator))
        home.remove(0, 1);
    return home;
}

std::optional<QStringList> GetProjectFiles(const QString& project, Prompter& prompter) {
    const std::optional<QStringList> lines = LineFiles::readLines(project);
    if (!lines) {
        prompter.message(QStringLiteral(
            "There was an error while retrieving your project files. This was caught by the "
            "try-catch handler in GetProjectFiles()."));
        return std::nullopt;
    }
    const QString dir = ProjectDirOf(project);
    const QString opener = u'[' + kProjectDirMarker;
    QStringList files;
    for (const QString& line : *lines) {
        const qsizetype at = line.indexOf(opener);
        if (at < 0)
            continue;
        // Everything after the marker but the closing bracket. Blanks after
        // the bracket (an editor's leftovers) are not part of the path.
        QString relative = line.mid(at + opener.size());
        while (!relative.isEmpty() && relative.back().unicode() <= u' ')
            relative.chop(1);
        relative.chop(1);
        files << dir + pathBelowMarker(relative);
    }
    return files;
}

bool ProjectFileExists(const QString& project, const QString& file, Prompter& prompter) {
    const std::optional<QStringList> lines = LineFiles::GetContentsFromFile(project, prompter);
    if (!lines) {
        prompter.message(QStringLiteral("A serious error has occured in ProjectFileExists().\n\n"
                                        "GetContentsFromFile() returned NULL."));
        return true;
    }
    const QString header = SectionHeader(project, file);
    for (const QString& line : *lines) {
        if (IsHeaderLine(line, header))
            return true;
    }
    return false;
}

bool CanJoinProject(const QString& project, const QString& file) {
    return PathForms::isInsideFolder(file, ProjectDirOf(project));
}

bool AddExistingFileSection(const QString& project, const QString& file) {
    return WriteProjectFileKey(project, file, ProjectKeys::kFileParameters, QString()) &&
           WriteProjectFileKey(project, file, ProjectKeys::kFileCommandString,
                               QStringLiteral("$(PRJCOMP) $(CMPFILE)")) &&
           WriteProjectFileKey(project, file, ProjectKeys::kFileIncludeDirs, QString()) &&
           WriteProjectFileKey(project, file, ProjectKeys::kUseShortPaths, QStringLiteral("0"));
}

void FollowRenamedProjectFile(const QString& project, const QString& oldFile,
                              const QString& oldShortFile, const QString& newFile,
                              Prompter& prompter) {
    // Each edit reports its own failure; the second runs whatever the first did.
    ReplaceProjectSectionFromFileName(project, oldFile, newFile, prompter);
    UpdateProjectFileEntry(project, oldShortFile, PathForms::shortPath(newFile), prompter);
}

QString RenamedProjectPath(const QString& project, const QString& name) {
    return ProjectDirOf(project) + PathForms::kSeparator + name;
}

QString DuplicateFileName(const QString& name, const QStringList& taken) {
    // A leading dot starts no extension: ".profile" gives ".profile2".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? u'.' + name.mid(dot + 1).toUpper() : QString();
    const auto isTaken = [&taken](const QString& candidate) {
        return taken.contains(candidate, Qt::CaseInsensitive);
    };
    QString candidate = base + QStringLiteral("2") + extension;
    for (int n = 2; isTaken(candidate); ++n)
        candidate = (base + QString::number(n) + extension).toLower();
    return candidate;
}

QString DuplicateFilePath(const QString& source) {
    const QString folder = StringHelpers::GetDirFromPath(source);
    const QStringList taken = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    return folder + PathForms::kSeparator +
           DuplicateFileName(StringHelpers::GetFileNamePart(source), taken);
}

QStringList GetProjectDocuments(const QString& project) {
    QStringList documents;
    const QStringList items =
        StringHelpers::SplitString(ReadProjectKey(project, ProjectKeys::kDocuments), u';', true);
    for (const QString& item : items) {
        if (!item.isEmpty())
            documents << item;
    }
    return documents;
}

bool SetProjectDocuments(const QString& project, const QStringList& documents) {
    return WriteProjectKey(project, ProjectKeys::kDocuments, documents.join(u';'));
}

} // namespace ProjectServices
