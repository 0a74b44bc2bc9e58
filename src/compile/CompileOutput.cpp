#include "compile/CompileOutput.h"

#include "compile/CommandExpansion.h"
#include "compile/CompilerKinds.h"
#include "compile/CompilerOutputModel.h"
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"
#include "compile/OutputDecorations.h"
#include "platform/PathForms.h"
#include "platform/StringHelpers.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>

const QString kCompileSucceededMessage =
    QStringLiteral("*** Compiler Exit Code is 0 | Success! ***");
const QString kCompileFailedMessage =
    QStringLiteral("*** Compiler Exit Code is 1 | Fail - Please check code ***");
const QString kCompileStoppedMessage =
    QStringLiteral("*** Compile stopped by the user | Fail - the compiler did not finish ***");

namespace {

// The primary log, then the other one: some compilers here write their
// messages to the stream the Windows tools did not use.
QStringList analysedLines(const OrbCompileClass& job) {
    const PrimaryLog primary = CompilerKinds::PrimaryLogOfKind(job.KindId);
    if (primary == PrimaryLog::StdErr)
        return job.StdErrLines + job.StdOutLines;
    return job.StdOutLines + job.StdErrLines;
}

// cmd.exe's report of a missing command, or the shell's: status 127 and a
// "not found" line.
bool commandWasNotFound(const QStringList& lines, int exitCode) {
    for (const QString& line : lines) {
        if (line.contains(QLatin1String("is not recognized as an internal or external command")))
            return true;
        if (exitCode == 127 && line.contains(QLatin1String("not found")))
            return true;
    }
    return false;
}

void analyseIntoTable(OrbCompileClass& job, AnalyserMemory& memory, bool skipEmptyLines,
                      int exitCode, const QString& compiledFileName) {
    CompilerOutputModel& table = *job.OutputTable;
    if (table.rowCount() == 0)
        table.appendEmptyRow();
    QStringList lines = analysedLines(job);
    const bool notFound = commandWasNotFound(lines, exitCode);
    AnalysisVariables vars;
    AnalysisContext context(memory);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        if (line.contains(QLatin1String("collect2")) ||
            (skipEmptyLines && line.trimmed().isEmpty()) || OutputDecorations::givesNoRow(lines, i))
            continue;
        const QString previous = i > 0 ? lines[i - 1] : line;
        AnalyseLine(job, line, previous, vars, context);
        if (notFound) {
            vars.Name = QStringLiteral("----");
            vars.Path = QStringLiteral("----");
            vars.Message.clear();
            lines.clear();
        }
        if (!vars.Message.isEmpty()) {
            table.appendEmptyRow();
            OutputRow row;
            row.FileName = vars.Name.contains(QLatin1String("!!")) ? compiledFileName : vars.Name;
            row.FilePath = vars.Path;
            row.LineNumber =
                vars.LineNumber < 0 ? QStringLiteral(" ---- ") : QString::number(vars.LineNumber);
            row.Message = vars.Message.trimmed();
            table.setRowBeforeLast(row);
        }
    }
}

void addSummaryRow(CompilerOutputModel& table, int exitCode, bool stopped, const QString& title) {
    table.appendEmptyRow();
    OutputRow summary;
    summary.Message = stopped         ? kCompileStoppedMessage
                      : exitCode == 0 ? kCompileSucceededMessage
                                      : kCompileFailedMessage;
    summary.FileName = StringHelpers::GetFileNamePart(title).toUpper();
    table.setRowBeforeLast(summary);
}

void deleteLogs(const OrbCompileClass& job) {
    for (const QString& log : {job.StdErrLogPath, job.StdOutLogPath}) {
        if (!log.isEmpty())
            QFile::remove(log);
    }
}

} // namespace

void ProcessFileOutput(OrbCompileClass& job, AnalyserMemory& memory) {
    if (job.OutputTable) {
        if (!job.File.InProject)
            job.OutputTable->clear();
        const QString fileName = StringHelpers::GetFileNamePart(job.File.FilePath);
        analyseIntoTable(job, memory, true, job.File.ExitCode, fileName);
        // The analysis may turn a compile into a failure (OWC's "unable to").
        addSummaryRow(*job.OutputTable, job.File.ExitCode, job.Stopped, job.File.FilePath);
    }
    deleteLogs(job);
}

void ProcessProjectOutput(OrbCompileClass& job, AnalyserMemory& memory) {
    if (job.OutputTable) {
        job.OutputTable->clear();
        analyseIntoTable(job, memory, false, job.Project.ExitCode,
                         StringHelpers::GetFileNamePart(job.File.FilePath));
        addSummaryRow(*job.OutputTable, job.Project.ExitCode, job.Stopped, job.Project.ProjectPath);
    }
    deleteLogs(job);
}

void AppendCompileReport(OrbCompileClass& job, const QString& titlePath,
                         const CommandExpander& expander) {
    if (!job.Report)
        return;
    const QString name = StringHelpers::GetFileNamePart(titlePath).toUpper();
    const bool whole = !job.IsFileCompile;
    const QString command = whole ? expander.ExpandProjectCommand(job.Project.ProjectPath)
                                  : expander.ExpandCommandForFile(job.File);
    const int exitCode = whole ? job.Project.ExitCode : job.File.ExitCode;
    *job.Report << u'<' + name + u'>'
                << QStringLiteral("\tCompiling: ") + PathForms::longPath(titlePath)
                << QStringLiteral("\tCommand String: ") + command
                << QStringLiteral("\tErrors: ") + QString::number(job.File.ErrorCount)
                << QStringLiteral("\tWarnings: ") + QString::number(job.File.WarningCount)
                << (exitCode != 0 ? QStringLiteral("\tStatus: FAIL")
                                  : QStringLiteral("\tStatus: SUCCESS"))
                << QStringLiteral("</") + name + u'>' << QString();
}

std::optional<OutputRowTarget> TargetOfOutputRow(const OutputRow& row) {
    const QString path = PathForms::longPath(row.FilePath.trimmed());
    // Rows that name a program (the linker, say) open nothing.
    if (!QFileInfo(path).isFile() || path.contains(QLatin1String(".exe")) ||
        TextFile::isBinaryProgram(path))
        return std::nullopt;
    bool ok = false;
    const int line = row.LineNumber.trimmed().toInt(&ok) - 1;
    return OutputRowTarget{path, ok && line >= 0 ? line : -1};
}
