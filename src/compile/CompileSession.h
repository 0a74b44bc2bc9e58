#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AppFolders;
class CommandExpander;
class CompileDocuments;
class CompileHost;
class CompileRunner;
class CompilingFileClass;
class CompilerOutputModel;
class OrbCompileClass;
class Prompter;
class QTextDocument;
struct ProgramRun;

// The commands that start a compile and the flows behind them: the active
// document with the selected profile, a project file by file, or a whole
// project in one command line. Each flow checks its inputs, asks to save
// unsaved changes, runs its job and writes the report; the window around it
// only shows the status dialog and waits for the compiler (CompileHost).
class CompileSession : public QObject {
    Q_OBJECT
public:
    struct Panes {
        CompilerOutputModel& table;
        QTextDocument* originalOutput = nullptr;
        QTextDocument* commandHistory = nullptr;
    };

    CompileSession(const AppFolders& folders, Prompter& prompter, CompileDocuments& documents,
                   CompileHost& host, Panes panes, QObject* parent = nullptr);
    ~CompileSession() override;

    // The selected profile (-1 for none) and project ("" for none).
    std::function<int()> selectedProfile;
    std::function<QString()> selectedProjectPath;

    QString CurrentCompileFile;
    // The report of the project compiles since the last fresh status dialog.
    QStringList Report;

    void mnuCompileFileClick();
    void CompileFile(const QString& file, bool isProjectFile, const QString& kindId);
    void pmnuCompileProjectClick();
    void CompileWholeProject(const QString& project, const QString& kindId);
    bool ActiveDocumentNeedsSaving() const;

    // Compiles the active file as Compile File does (the selected project as
    // Compile Project does, when project is true) and runs what it built
    // only when every compile it started succeeded.
    void CompileAndRun(bool project);
    // Runs what a compile of the active file (or the selected project)
    // built: in a terminal, or, when there is none, without one with its
    // output and exit status in "Original Output".
    void RunProgram(bool project);

    // True while a compiler runs.
    bool busy() const { return busy_; }
    // The exit code of the last compiler run; the program returns it when it ends.
    int LastExitCode() const;

signals:
    void compileFinished(int exitCode);
    // A compile (or a project's run of compiles) started or ended; while it
    // runs, nothing may change the files, projects or profiles it works on.
    void busyChanged(bool busy);

private:
    struct ActiveCompile {
        QString path;
        int profile = -1;
        QString kindId;
    };
    // The active document and the selected profile's kind, when the profile
    // can compile it; nothing after a message otherwise.
    std::optional<ActiveCompile> activeFileCompile();
    std::optional<ProgramRun> programOfActiveFile();
    std::optional<ProgramRun> programOfProject();
    void startProgram(const ProgramRun& run);
    void runWithoutTerminal(const ProgramRun& run);
    // False when the user cancelled.
    bool saveBeforeCompile(const QString& file, bool isProjectFile);
    // Refuses, with a message, a compile whose program would be written over
    // the file itself; true when it did.
    bool refuseOverwritingSource(const CompilingFileClass& file, const QString& kindId);
    void fillJob(OrbCompileClass& job, const QString& kindId, const QString& compilerPath);
    int runJob(OrbCompileClass& job);
    void compileProjectFiles(const QString& project, const QStringList& files);
    QString compilerProblem(const QString& compilerPath) const;
    void setBusy(bool busy);

    const AppFolders& folders_;
    Prompter& prompter_;
    CompileDocuments& documents_;
    CompileHost& host_;
    Panes panes_;
    std::unique_ptr<CommandExpander> expander_;
    std::unique_ptr<CompileRunner> runner_;
    bool busy_ = false;
    // The project of the per-file run in progress.
    QString runningProject_;
    // The compiles started and those that succeeded, since Compile && Run
    // began.
    struct {
        int started = 0;
        int succeeded = 0;
    } compiles_;
};
