#include "compile/CompileJob.h"

#include "compile/CommandExpansion.h"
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

// The Windows C# and VB.NET compilers start their output with a banner of
// name, version and copyright; the Mono ones print none, so only lines that
// look like a banner are dropped.
void dropBanner(QStringList& lines) {
    int dropped = 0;
    while (dropped < 3 && !lines.isEmpty()) {
        const QString line = lines.first().trimmed();
        const bool banner = line.isEmpty() || line.contains(QLatin1String("Copyright")) ||
                            line.contains(QLatin1String("(R)")) ||
                            line.contains(QLatin1String("version"), Qt::CaseInsensitive);
        if (!banner)
            break;
        lines.removeFirst();
        ++dropped;
    }
}

QString withoutFinalBreak(QString text) {
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

} // namespace

void AppendToPane(QTextDocument* pane, const QString& text) {
    if (!pane)
        return;
    QTextCursor cursor(pane);
    cursor.movePosition(QTextCursor::End);
    if (!pane->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
}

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
    const QString work = job.IsFileCompile ? job.File.FilePath : job.Project.ProjectPath;
    return QStringLiteral("cd ") + ShellQuote::shortMode(QFileInfo(work).absolutePath()) +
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
    return {FirstBatchLine(job).chopped(1), run};
}

void CompileRunner::WriteBatchFile(OrbCompileClass& job) const {
    QString error;
    const QStringList lines = BatchLines(job);
    if (!LineFiles::writeLines(job.BatchFilePath, lines, &error))
        throw CompileJobError(
            QStringLiteral("Could not write %1: %2").arg(job.BatchFilePath, error).toStdString());
    job.WrittenBatchLines = lines;
}

int CompileRunner::RunCompileJob(OrbCompileClass& job) {
    if (!QFileInfo(job.CompilerPath).isFile())
        return -1;
    WriteBatchFile(job);
    const int exitCode = ScriptProcess::run(job.BatchFilePath);
    return FinishRun(job, exitCode);
}

int CompileRunner::FinishRun(OrbCompileClass& job, int exitCode) {
    const PrimaryLog primary = CompilerKinds::PrimaryLogOfKind(job.KindId);
    const QString primaryPath =
        primary == PrimaryLog::StdErr ? job.StdErrLogPath : job.StdOutLogPath;
    const std::optional<QStringList> primaryLines =
        primary == PrimaryLog::None ? std::nullopt : CompilerLog::readLines(primaryPath);
    if (!primaryLines) {
        prompter_.message(QStringLiteral(
            "Unable to retrieve compiler output! This happens when the command string is "
            "invalid. Please check your command string."));
        return 0;
    }
    job.OutputRead = true;
    job.StdOutLines = CompilerLog::readLines(job.StdOutLogPath).value_or(QStringList());
    job.StdErrLines = CompilerLog::readLines(job.StdErrLogPath).value_or(QStringList());

    // Some compilers here write their messages to the other stream, so the
    // pane shows both logs.
    const QStringList& otherLines =
        primary == PrimaryLog::StdErr ? job.StdOutLines : job.StdErrLines;
    QString shown = withoutFinalBreak(primaryLines->join(u'\n'));
    const QString otherText = withoutFinalBreak(otherLines.join(u'\n'));
    if (!otherText.isEmpty())
        shown += (shown.isEmpty() ? QString() : QStringLiteral("\n")) + otherText;
    AppendToPane(job.OriginalOutput, shown);

    // What ran, even when the project or profile has changed since.
    QStringList commandLines =
        job.WrittenBatchLines.isEmpty() ? BatchLines(job) : job.WrittenBatchLines;
    commandLines.removeFirst();
    AppendToPane(job.CommandHistory, commandLines.join(u'\n'));

    job.File.ExitCode = exitCode;
    job.Project.ExitCode = exitCode;
    lastExitCode_ = exitCode;

    const CompilerKind* kind = CompilerKinds::find(job.KindId);
    if (kind && kind->banner == Banner::Dropped)
        dropBanner(job.StdOutLines);

    if (job.IsFileCompile)
        ProcessFileOutput(job, analyserMemory_);
    else
        ProcessProjectOutput(job, analyserMemory_);

    if (job.File.InProject) {
        QString cleanUp = job.CleanUpText;
        qsizetype blanks = 0;
        while (blanks < cleanUp.size() && (cleanUp[blanks] == u' ' || cleanUp[blanks] == u'\t'))
            ++blanks;
        cleanUp.remove(0, blanks);
        if (LineFiles::writeLines(job.CleanUpBatchPath, TextFile::splitLines(cleanUp).isEmpty()
                                                            ? QStringList{QString()}
                                                            : TextFile::splitLines(cleanUp)))
            QProcess::startDetached(QStringLiteral("/bin/sh"), {job.CleanUpBatchPath});
    }
    return exitCode;
}
