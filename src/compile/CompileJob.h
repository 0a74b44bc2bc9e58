#pragma once

#include "compile/CompileOutput.h"
#include "compile/OutputAnalysers.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

class AppFolders;
class CommandExpander;
class OrbCompileClass;
class Prompter;
class QTextDocument;

// A failure that ends a compile before the compiler runs.
class CompileJobError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Adds text to an output pane as a paragraph of its own.
void AppendToPane(QTextDocument* pane, const QString& text);

// Fills in what a job needs to know about its kind and compiler: the batch
// and log paths in the Output folder.
void SetUpCompileJob(OrbCompileClass& job, const QString& kindId, const QString& compilerPath,
                     const AppFolders& folders, Prompter& prompter);

// The batch's first line, with its line break: into the folder of the work
// (the compiled file's, or the project's for a whole-project compile), so what
// the compiler writes without a folder lands there, and the compiler's folder
// first on PATH, so the tools it runs by name are its own.
QString FirstBatchLine(const OrbCompileClass& job);

// Writes a job's batch file, runs it through /bin/sh, and hands the logs to
// the output analysis. The two halves around the run are public so a caller
// can run the script itself and stay responsive meanwhile. What the analysers
// remember from one compile to the next lives as long as the runner.
class CompileRunner {
public:
    CompileRunner(Prompter& prompter, const CommandExpander& expander)
        : prompter_(prompter), expander_(expander) {}

    // The exit code; 0 when the output could not be read; -1 when the
    // compiler does not exist.
    int RunCompileJob(OrbCompileClass& job);

    // The lines of the batch file: the folder change, then the command with
    // its output redirected into the two logs.
    QStringList BatchLines(const OrbCompileClass& job) const;
    // Writes the batch file and keeps its lines in the job; throws
    // CompileJobError when it cannot.
    void WriteBatchFile(OrbCompileClass& job) const;
    // Everything after the run: logs, panes, analysis, clean-up. The
    // progress is asked now and then while a long output is analysed.
    int FinishRun(OrbCompileClass& job, int exitCode, const OutputProgress& progress = {});

    // The exit code of the last compiler run; the program returns it when it ends.
    int LastExitCode() const { return lastExitCode_; }

private:
    Prompter& prompter_;
    const CommandExpander& expander_;
    AnalyserMemory analyserMemory_;
    int lastExitCode_ = 0;
};
