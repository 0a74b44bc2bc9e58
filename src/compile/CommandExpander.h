#pragma once

#include <QString>

class AppFolders;
class CompilingFileClass;
class Prompter;

// Returns the text with every occurrence of variable replaced by value. Each
// search restarts at the beginning, so a value holding the variable is
// replaced again, until the number of replacements passes the text's length
// (the text's length before the first replacement as well).
QString ReplaceVariable(const QString& text, const QString& variable, const QString& value);

// Turns a command-string template into the command line a compile runs.
// Every value put into the command (paths, environment values, joined lists)
// becomes exactly one shell word, whatever characters it holds; the user's
// own template text is taken as written. Everything is read afresh from the
// profile, project and settings files on every call.
class CommandExpander {
public:
    CommandExpander(const AppFolders& folders, Prompter& prompter)
        : folders_(folders), prompter_(prompter) {}

    QString ExpandProfileCommand(int profileId, const QString& activeFile) const;
    // The profile's "Run Command", with the variables and quoting of its
    // command string.
    QString ExpandProfileRunCommand(int profileId, const QString& activeFile) const;
    // A project file with its own command string ("Compilation Type" 0).
    QString ExpandProjectFileCommand(const QString& project, const QString& file) const;
    // A project file compiled with the project's command string (type 1).
    QString ExpandSharedProjectFileCommand(const QString& project, const QString& file) const;
    // The project as a whole.
    QString ExpandProjectCommand(const QString& project) const;
    // Chooses the context for one file of a compile job.
    QString ExpandCommandForFile(const CompilingFileClass& file) const;
    // True when the template ExpandCommandForFile expands names the file's
    // program: $(FILEXE) in a profile's, $(CMPFEXE) in a project file's.
    bool CommandNamesProgram(const CompilingFileClass& file) const;

private:
    QString expandProfileTemplate(int profileId, const QString& activeFile,
                                  const QString& templ) const;
    QString expandProjectFile(const QString& project, const QString& file, bool shared) const;
    const AppFolders& folders_;
    Prompter& prompter_;
};
