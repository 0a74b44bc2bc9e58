/*
 * Writes a compile job's two-line shell batch, runs it, and turns what the compiler logged into
 * pane text and analysis rows. SetUpCompileJob fills in the batch and log paths. BatchLines builds
 * the folder/PATH line and the redirected command, and WriteBatchFile stores those lines in the
 * job. RunCompileJob runs the script, and FinishRun then reads the primary log, fills the Original
 * Output and Command History panes, records the exit code, hands the logs to the file or project
 * analysis, and starts a clean-up script for project files.
 */
#include "compile/CompileJob.h"

#include "compile/CommandExpander.h"
#include "compile/CompileOutput.h"
#include "compile/CompilerKinds.h"
#include "compile/CompilerLog.h"
#include "compile/OrbCompileClass.h"
#include "platform/AppFolders.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/ScriptProcess.h"
#include "platform/ShellQuote.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Strips every trailing CR and LF, not just one, so "a\r\n\n" becomes "a" and a log's last line
// leaves no empty paragraph when the logs are joined.
QString withoutFinalBreak(QString text) {
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

// The "Original Output" pane shows this much of the logs; past it, a last
// line tells how much more the compiler printed.
constexpr qint64 kPaneBytes = qint64(4) << 20;

// Both logs' text, the primary one first.
QString paneText(const QString& primaryPath, const QString& otherPath) {
    QString shown;
    qint64 taken = 0;
    qint64 total = 0;
    bool cut = false;
    // Each log that opens adds its whole size to total, even after the cut, so the closing figure
    // counts the unread rest of both files.
    for (const QString& path : {primaryPath, otherPath}) {
        CompilerLog::LineReader reader;
        // A log with no path, or one that cannot be opened, adds nothing to the text or to total.
        if (path.isEmpty() || !reader.open(path))
            continue;
        total += reader.size();
        if (cut)
            continue;
        QString text;
        QByteArrayView bytes;
        for (qsizetype lines = 0; reader.nextBytes(bytes); ++lines) {
            // The line that would pass 4 MB (4,194,304 bytes) ends the reading, and no later line
            // of either log is shown.
            if (taken + bytes.size() > kPaneBytes) {
                cut = true;
                break;
            }
            if (lines > 0)
                text += u'\n';
            text += CompilerLog::decodeLine(bytes);
            // The extra byte stands for the line's break, so taken tracks the bytes of the file
            // already shown.
            taken += bytes.size() + 1;
        }
        text = withoutFinalBreak(text);
        if (!text.isEmpty())
            shown += (shown.isEmpty() ? QString() : QStringLiteral("\n")) + text;
    }
    // For example, logs of 10 MB in all with 4 MB taken give "6.0 MB more".
    if (cut)
        shown += QStringLiteral("\n[%1 MB more of the compiler's output are not shown here]")
                     .arg(double(total - taken) / (1 << 20), 0, 'f', 1);
    return shown;
}

} // namespace

void AppendToPane(QTextDocument* pane, const QString& text) {
    if (!pane)
        return;
    QTextCursor cursor(pane);
    cursor.movePosition(QTextCursor::End);
    // A new block is started only after existing text, so the first paragraph does not begin with
    // an empty line.
    if (!pane->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
}

// The log paths go through PathForms::shortPath, and the same forms are then quoted into the batch
// and opened by FinishRun.
void SetUpCompileJob(OrbCompileClass& job, const QString& kindId, const QString& compilerPath,
                     const AppFolders& folders, Prompter& prompter) {
    const QString output = folders.outputDir();
    job.KindId = kindId;
    job.CompilerPath = compilerPath;
    job.CleanUpBatchPath = output + QStringLiteral("/CleanUp.bat");
    job.BatchFilePath = CompilerKinds::GetCompilerBatchFilePath(output, kindId, prompter);
    job.StdOutLogPath =
        PathForms::shortPath(CompilerKinds::GetCompilerStdOutLogPath(output, kindId));
    job.StdErrLogPath =
        PathForms::shortPath(CompilerKinds::GetCompilerStdErrLogPath(output, kindId, prompter));
}

QString FirstBatchLine(const OrbCompileClass& job) {
    return QStringLiteral("cd ") + ShellQuote::shortMode(job.WorkFolder()) +
           QStringLiteral("; PATH=") +
           ShellQuote::shortMode(QFileInfo(job.CompilerPath).absolutePath()) +
           QStringLiteral(":$PATH; export PATH\n");
}

QStringList CompileRunner::BatchLines(const OrbCompileClass& job) const {
    const QString command = job.IsFileCompile
                                ? expander_.ExpandCommandForFile(job.File)
                                : expander_.ExpandProjectCommand(job.Project.ProjectPath);
    // The templates are stored one line each, so a line break in the command
    // belongs to a value the expansion quoted (a file name holding a CR): the
    // command stays one line, or the compiler would get another name.
    QString run = command + QStringLiteral(" >") + ShellQuote::shortMode(job.StdOutLogPath) +
                  QStringLiteral(" 2>") + ShellQuote::shortMode(job.StdErrLogPath);
    qsizetype blanks = 0;
    while (blanks < run.size() && (run[blanks] == u' ' || run[blanks] == u'\t'))
        ++blanks;
    run.remove(0, blanks);
    // FirstBatchLine's closing break is chopped because each list entry is written as one line of
    // the file.
    return {FirstBatchLine(job).chopped(1), run};
}

void CompileRunner::WriteBatchFile(OrbCompileClass& job) const {
    QString error;
    const QStringList lines = BatchLines(job);
    // WrittenBatchLines is set only after a successful write, so a failed write leaves the job's
    // earlier lines in place.
    if (!LineFiles::writeLines(job.BatchFilePath, lines, &error))
        throw CompileJobError(
            QStringLiteral("Could not write %1: %2").arg(job.BatchFilePath, error).toStdString());
    job.WrittenBatchLines = lines;
}

int CompileRunner::RunCompileJob(OrbCompileClass& job) {
    // Returns -1 before anything is written when the compiler path is not a file; a failed batch
    // write throws out of this call.
    if (!QFileInfo(job.CompilerPath).isFile())
        return -1;
    WriteBatchFile(job);
    const int exitCode = ScriptProcess::run(job.BatchFilePath);
    return FinishRun(job, exitCode);
}

int CompileRunner::FinishRun(OrbCompileClass& job, int exitCode, const OutputProgress& progress) {
    const PrimaryLog primary = CompilerKinds::PrimaryLogOfKind(job.KindId);
    const bool errFirst = primary == PrimaryLog::StdErr;
    const QString primaryPath = errFirst ? job.StdErrLogPath : job.StdOutLogPath;
    CompilerLog::LineReader primaryLog;
    // With no primary log kind, or a primary log that cannot be opened, the run returns 0 with
    // OutputRead false, the panes untouched, lastExitCode_ unchanged and the logs left on disk.
    if (primary == PrimaryLog::None || !primaryLog.open(primaryPath)) {
        prompter_.message(QStringLiteral(
            "Unable to retrieve compiler output! This happens when the command string is "
            "invalid. Please check your command string."));
        return 0;
    }
    job.OutputRead = true;
    // The analysis reads the logs as it goes: a compiler may print far more
    // than the table's rows need.
    job.LogsOnDisk = true;

    // Some compilers here write their messages to the other stream, so the
    // pane shows both logs.
    AppendToPane(job.OriginalOutput,
                 paneText(primaryPath, errFirst ? job.StdOutLogPath : job.StdErrLogPath));

    // What ran, even when the project or profile has changed since.
    QStringList commandLines =
        job.WrittenBatchLines.isEmpty() ? BatchLines(job) : job.WrittenBatchLines;
    // Drops the cd/PATH line, so the history shows only the command and its redirections;
    // BatchLines always gives two lines, so one is left.
    commandLines.removeFirst();
    AppendToPane(job.CommandHistory, commandLines.join(u'\n'));

    // Stored on both File and Project, since the file analysis reads the one and the project
    // analysis the other.
    job.File.ExitCode = exitCode;
    job.Project.ExitCode = exitCode;
    lastExitCode_ = exitCode;

    if (job.IsFileCompile)
        ProcessFileOutput(job, analyserMemory_, progress);
    else
        ProcessProjectOutput(job, analyserMemory_, progress);

    // The clean-up script is written only for files compiled as part of a project.
    if (job.File.InProject) {
        QString cleanUp = job.CleanUpText;
        qsizetype blanks = 0;
        while (blanks < cleanUp.size() && (cleanUp[blanks] == u' ' || cleanUp[blanks] == u'\t'))
            ++blanks;
        cleanUp.remove(0, blanks);
        // When the clean-up text has no lines, one empty line is written so the script still
        // exists; the script is started only if the write succeeded, and the run does not wait for
        // it.
        if (LineFiles::writeLines(job.CleanUpBatchPath, TextFile::splitLines(cleanUp).isEmpty()
                                                            ? QStringList{QString()}
                                                            : TextFile::splitLines(cleanUp)))
            QProcess::startDetached(QStringLiteral("/bin/sh"), {job.CleanUpBatchPath});
    }
    // The exit code is returned as given, even when the analysis marked the job as stopped.
    return exitCode;
}
