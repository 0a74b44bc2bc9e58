#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Prompter;

// The keys of a project file: the project's own in [MAIN], and a source
// file's in its section.
namespace ProjectKeys {

// [MAIN], in the order a new project file lists them.
inline const QString kProjectType = QStringLiteral("Project Type");
inline const QString kCompilerName = QStringLiteral("Compiler Name");
inline const QString kCompilerIndex = QStringLiteral("Compiler Index");
inline const QString kCompilerLocation = QStringLiteral("Compiler Location");
inline const QString kSourceDirectory = QStringLiteral("Source Directory");
inline const QString kIncludeDirectory = QStringLiteral("Include Directory");
inline const QString kBinaryDirectory = QStringLiteral("Binary Directory");
inline const QString kImportDirectory = QStringLiteral("Import Directory");
inline const QString kCompilationType = QStringLiteral("Compilation Type");
inline const QString kCommandString = QStringLiteral("Command String");
inline const QString kDirectories = QStringLiteral("Directories");
inline const QString kSourcePaths = QStringLiteral("Source Paths");
inline const QString kClassPaths = QStringLiteral("Class Paths");
// In [MAIN] and in a file's section.
inline const QString kUseShortPaths = QStringLiteral("Use Short Paths");
// The documents listed under the project in the tree.
inline const QString kDocuments = QStringLiteral("Documents");

// A source file's section.
inline const QString kFileParameters = QStringLiteral("File Parameters");
inline const QString kFileCommandString = QStringLiteral("File Command String");
inline const QString kFileIncludeDirs = QStringLiteral("File Include Dirs");
inline const QString kJavaClassPaths = QStringLiteral("Java Class Paths");
inline const QString kJavaSourcePaths = QStringLiteral("Java Source Paths");

} // namespace ProjectKeys

// Reading and editing project files (.oprj). Nothing is cached: every call reads the file as
// it is on disk, and every change is written at once.
//
// A source file's section is named ":$PROJECT_DIR" + its path relative to the
// project directory, written with the native separator. Projects written on
// Windows name them with backslashes, so every reader takes either separator
// after the marker.
namespace ProjectServices {

inline const QString kProjectDirMarker = QStringLiteral(":$PROJECT_DIR");

// The project directory: the folder that holds the project file.
QString ProjectDirOf(const QString& project);
// The file's path with the project directory removed, starting with the
// separator ("/src/a.cpp"). A file outside the project directory keeps its
// whole path.
QString RelativeProjectPath(const QString& project, const QString& file);
// ":$PROJECT_DIR/src/a.cpp", the section name of a source file.
QString ProjectSectionName(const QString& project, const QString& file);
// "[:$PROJECT_DIR/src/a.cpp]", the header line of a source file's section.
QString SectionHeader(const QString& project, const QString& file);
// Blanks and control characters cut from both ends, as header lines are
// compared.
QString TrimBlanks(const QString& line);
// True when a line of a project file is that header: trimmed, compared
// without regard to case, either separator after the marker.
bool IsHeaderLine(const QString& line, const QString& header);

// [MAIN] of the project: "" when the key is absent, "0" when the file cannot
// be read.
QString ReadProjectKey(const QString& project, const QString& key);
bool WriteProjectKey(const QString& project, const QString& key, const QString& value);

enum class ProjectFolder { Source, Include, Binary, Import };
// The project directory, a separator and the folder named in [MAIN]; the
// default folder ("src", "include", "bin", "import") when the file cannot be
// read; only the directory and a separator when the key is absent.
QString GetProjectDirectory(const QString& project, ProjectFolder which);
bool SetProjectDirectory(const QString& project, ProjectFolder which, const QString& folder);

// A key of the file's own section, with the same "" and "0" rules.
QString ReadProjectFileKey(const QString& project, const QString& file, const QString& key);
// Writes into the file's section, also when that section was written with
// backslashes; appends the section when there is none.
bool WriteProjectFileKey(const QString& project, const QString& file, const QString& key,
                         const QString& value);

// The keys of a file's section, looked up with the long form of the file.
QString GetFileIncludeDirs(const QString& project, const QString& file);
QString GetFileJavaClassPaths(const QString& project, const QString& file);
QString GetFileJavaSourcePaths(const QString& project, const QString& file);
QString GetFileParameters(const QString& project, const QString& file);
QString GetFileCommandString(const QString& project, const QString& file);
QString GetFileUseShortPaths(const QString& project, const QString& file);

// The file's folder relative to the project directory, without a leading or
// trailing separator ("src", "src/net"); empty for a file in the project
// directory itself.
QString GetFileHomeDir(const QString& project, const QString& file);

// The full paths of the project's source files in file order; nothing (after
// a message) when the project file cannot be read.
std::optional<QStringList> GetProjectFiles(const QString& project, Prompter& prompter);
// True when the project has a section for the file. Also true (after a
// message) when the project file cannot be read, so that nothing is added to
// a project we cannot check.
bool ProjectFileExists(const QString& project, const QString& file, Prompter& prompter);

// Line edits of a project file; each reads, changes and writes the whole file.
// Renames every header of oldFile to the header of newFile.
bool ReplaceProjectSectionFromFileName(const QString& project, const QString& oldFile,
                                       const QString& newFile, Prompter& prompter);
// After a rename: in every line holding the old path, the first old path and
// then the first old base name are replaced by the new ones.
void UpdateProjectFileEntry(const QString& project, const QString& oldFile, const QString& newFile,
                            Prompter& prompter);
// Deletes the file's section; no messages.
bool RemoveProjectFileSection(const QString& project, const QString& file);
// Appends a copy of the source's section under the target's header at the end
// of the file. False, writing nothing, when the source has no section.
bool CopyProjectFileSection(const QString& project, const QString& source, const QString& target,
                            Prompter& prompter);

// What the project tree writes when files join, go or change their names.
// A file joins a project only from inside the project directory: its section
// name is the path below that directory.
bool CanJoinProject(const QString& project, const QString& file);
// The section of a file added as an existing file: no parameters, the plain
// command string "$(PRJCOMP) $(CMPFILE)", no include folders, long paths.
// False as soon as one key cannot be written.
bool AddExistingFileSection(const QString& project, const QString& file);
// After a source file was renamed on disk its section takes the new name and
// the command strings that named the file follow it. The short form of the
// old path is noted by the caller before the rename, while the file still
// exists under that name.
void FollowRenamedProjectFile(const QString& project, const QString& oldFile,
                              const QString& oldShortFile, const QString& newFile,
                              Prompter& prompter);
// A renamed project file stays in its folder; the typed name is taken as it
// is, without adding an extension.
QString RenamedProjectPath(const QString& project, const QString& name);

// The name a duplicate of a file takes among the names taken in its folder:
// "Main.cpp" gives "Main2.CPP" (the extension upper-cased); once that is
// taken, "main3.cpp", "main4.cpp"... in lower case. A name counts as taken
// in any letter case.
QString DuplicateFileName(const QString& name, const QStringList& taken);
// The full path of the duplicate, beside the source, its folder's entries
// being the names taken.
QString DuplicateFilePath(const QString& source);

// The external documents: [MAIN] "Documents" split at ";", each trimmed,
// empty items dropped.
QStringList GetProjectDocuments(const QString& project);
// Writes "Documents" as the paths joined with ";"; nothing left gives "".
bool SetProjectDocuments(const QString& project, const QStringList& documents);

} // namespace ProjectServices
