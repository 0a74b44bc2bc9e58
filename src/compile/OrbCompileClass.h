#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

class CompilerOutputModel;
class QTextDocument;

// The file side of a compile job: one file, alone or as part of a project.
class CompilingFileClass {
public:
    bool InProject = false;
    QString FilePath;
    QString ProjectPath;
    int ProfileId = 0;
    int ErrorCount = 0;
    int WarningCount = 0;
    int ExitCode = 0;
};

// The project side of a compile job: a whole project in one command.
class CompilingProjectClass {
public:
    QString ProjectPath;
    int ErrorCount = 0;
    int WarningCount = 0;
    int ExitCode = 0;
};

// One compile: filled in by a compile flow, run once by RunCompileJob, then
// thrown away. The panes it writes to belong to the main window.
class OrbCompileClass {
public:
    QString CleanUpText;
    QString CleanUpBatchPath;
    QString BatchFilePath;
    QString CompilerPath;
    QString StdOutLogPath;
    QString StdErrLogPath;
    bool ShowBatchWindow = false;
    bool IsFileCompile = true;
    // The lines of the batch file as written, which is what ran.
    QStringList WrittenBatchLines;
    QStringList StdOutLines;
    QStringList StdErrLines;
    // The analysis reads the log files themselves rather than the lines above.
    bool LogsOnDisk = false;
    CompilingFileClass File;
    CompilingProjectClass Project;
    CompilerOutputModel* OutputTable = nullptr;
    QTextDocument* OriginalOutput = nullptr;
    QTextDocument* CommandHistory = nullptr;
    QStringList* Report = nullptr;
    QString KindId;
    // The user ended the compiler before it finished.
    bool Stopped = false;
    // The compiler's output was there to read after the run.
    bool OutputRead = false;

    // The folder the batch changes to and the compiler runs in: the compiled
    // file's, or the project's for a whole-project compile. Empty when the
    // job names neither.
    QString WorkFolder() const {
        const QString& work = IsFileCompile ? File.FilePath : Project.ProjectPath;
        return work.isEmpty() ? QString() : QFileInfo(work).absolutePath();
    }
};
