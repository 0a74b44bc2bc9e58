#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Prompter;

// A program to run: its command line, as /bin/sh takes it, and the folder it
// runs in.
struct ProgramRun {
    QString command;
    QString folder;
};

namespace ProgramRuns {

// The program a compile of the kind left in folder for a source named base (a
// file's or a project's base name), started the kind's way: the executable
// itself, the Java class through `java` (class paths after "."), or the .NET
// assembly through `mono`; `java` and `mono` are the ones beside the compiler
// when it has them. Nothing, after a message naming the path looked for, when
// that is missing or cannot run.
std::optional<ProgramRun> BuiltProgram(const QString& kindId, const QString& folder,
                                       const QString& base, const QString& compilerPath,
                                       const QStringList& classPaths, Prompter& prompter);

// The program a compile of the kind leaves in folder for a source named
// base, as BuiltProgram looks for it: the executable, the Java class file or
// the .NET assembly.
QString ProgramPath(const QString& kindId, const QString& folder, const QString& base);

// True when compiling file with the kind would write the program over the
// file itself: a source saved without an extension, whose command names the
// program after it ($(FILEXE), $(CMPFEXE): commandNamesProgram) or whose
// compiler does so by default. The compile runs in the file's folder.
bool ProgramWouldOverwriteSource(const QString& kindId, const QString& file,
                                 bool commandNamesProgram);

// Runs the program in a terminal; after it ends the terminal shows its exit
// status and waits for Enter.
QStringList TerminalScript(const ProgramRun& run);
// Runs it without a terminal and without input, its output and errors into
// one log; the script's exit status is the program's.
QStringList CapturedScript(const ProgramRun& run, const QString& logPath);

QString ScriptPath(const QString& outputDir);
QString LogPath(const QString& outputDir);

} // namespace ProgramRuns
