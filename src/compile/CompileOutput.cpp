#include "compile/CompileOutput.h"

#include "compile/CommandExpander.h"
#include "compile/CompilerKinds.h"
#include "compile/CompilerLog.h"
#include "compile/CompilerOutputModel.h"
#include "compile/OrbCompileClass.h"
#include "compile/OutputAnalysers.h"
#include "compile/OutputDecorations.h"
#include "compile/UnitSearch.h"
#include "platform/PathForms.h"
#include "platform/StringHelpers.h"
#include "platform/TextFile.h"

#include <QByteArrayMatcher>
#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <memory>

const QString kCompileSucceededMessage =
    QStringLiteral("*** Compiler Exit Code is 0 | Success! ***");
const QString kCompileFailedMessage =
    QStringLiteral("*** Compiler Exit Code is 1 | Fail - Please check code ***");
const QString kCompileStoppedMessage =
    QStringLiteral("*** Compile stopped by the user | Fail - the compiler did not finish ***");

namespace {

// How many lines the analysis reads between two reports of its progress; the
// rows found meanwhile go into the table in one insertion.
constexpr qsizetype kLinesPerStep = 16384;

const QLatin1String kNotRecognized("is not recognized as an internal or external command");
const QLatin1String kNotFound("not found");

bool isBlank(QStringView text) {
    for (const QChar ch : text) {
        if (!ch.isSpace())
            return false;
    }
    return true;
}

// A plain search for an ASCII needle: every line passes here.
template <std::size_t N> bool holds(QStringView text, const char16_t (&needle)[N]) {
    constexpr qsizetype length = qsizetype(N - 1);
    const char16_t* units = text.utf16();
    const qsizetype last = text.size() - length;
    for (qsizetype i = 0; i <= last; ++i) {
        if (units[i] != needle[0])
            continue;
        qsizetype k = 1;
        while (k < length && units[i + k] == needle[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

// The linker's driver: its lines give no row. Every line passes here, and
// the search goes by the '2', which few lines hold.
bool holdsCollect2(QStringView text) {
    return UnitSearch::containsByRare(text, u"collect2", 7);
}

// True when the file's bytes hold the text anywhere; read a block at a time.
bool fileHolds(const QString& path, QLatin1String text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArrayView needle(text.data(), text.size());
    const QByteArrayMatcher matcher(needle.toByteArray());
    QByteArray block;
    for (;;) {
        // Each block starts with the end of the one before, so a text across
        // the border is found too.
        const qsizetype kept = qMin<qsizetype>(block.size(), needle.size() - 1);
        block = block.right(kept) + file.read(qint64(1) << 20);
        if (block.size() == kept)
            return false;
        if (matcher.indexIn(block) >= 0)
            return true;
    }
}

// The lines of the logs the analysis reads: the primary log, then the other
// one (some compilers here write their messages to the stream the Windows
// tools did not use).
class LogLines {
public:
    virtual ~LogLines() = default;
    // False after the last line.
    virtual bool next(QString& line) = 0;
    // How far the reading has come, out of how much.
    virtual qint64 done() const = 0;
    virtual qint64 total() const = 0;
    // cmd.exe's report of a missing command, or the shell's: status 127 and
    // a "not found" line.
    virtual bool commandWasNotFound(int exitCode) = 0;
};

// Lines the job holds.
class ListedLines : public LogLines {
public:
    explicit ListedLines(const OrbCompileClass& job) {
        const PrimaryLog primary = CompilerKinds::PrimaryLogOfKind(job.KindId);
        lines_ = primary == PrimaryLog::StdErr ? job.StdErrLines + job.StdOutLines
                                               : job.StdOutLines + job.StdErrLines;
    }
    bool next(QString& line) override {
        if (at_ >= lines_.size())
            return false;
        line = lines_[at_++];
        return true;
    }
    qint64 done() const override { return at_; }
    qint64 total() const override { return lines_.size(); }
    bool commandWasNotFound(int exitCode) override {
        for (const QString& line : std::as_const(lines_)) {
            if (line.contains(kNotRecognized) || (exitCode == 127 && line.contains(kNotFound)))
                return true;
        }
        return false;
    }

private:
    QStringList lines_;
    qsizetype at_ = 0;
};

// Lines read from the log files as the analysis goes, so a log of any size
// costs no more than its rows.
class LoggedLines : public LogLines {
public:
    explicit LoggedLines(const OrbCompileClass& job) {
        const PrimaryLog primary = CompilerKinds::PrimaryLogOfKind(job.KindId);
        const bool errFirst = primary == PrimaryLog::StdErr;
        paths_[0] = errFirst ? job.StdErrLogPath : job.StdOutLogPath;
        paths_[1] = errFirst ? job.StdOutLogPath : job.StdErrLogPath;
        const CompilerKind* kind = CompilerKinds::find(job.KindId);
        // The banner of the .NET compilers starts their standard output.
        if (kind && kind->banner == Banner::Dropped)
            bannerLog_ = errFirst ? 1 : 0;
        for (const QString& path : paths_)
            total_ += path.isEmpty() ? 0 : QFileInfo(path).size();
        openLog(0);
    }
    bool next(QString& line) override {
        for (;;) {
            QByteArrayView bytes;
            if (reader_ && reader_->nextBytes(bytes)) {
                CompilerLog::decodeLineInto(bytes, line);
                if (log_ == bannerLog_ && bannerLines_ < 3) {
                    if (isBanner(line)) {
                        ++bannerLines_;
                        continue;
                    }
                    bannerLines_ = 3;
                }
                return true;
            }
            if (log_ >= 1)
                return false;
            openLog(1);
        }
    }
    qint64 done() const override { return before_ + (reader_ ? reader_->bytesRead() : 0); }
    qint64 total() const override { return total_; }
    bool commandWasNotFound(int exitCode) override {
        // A look through the files' bytes first (the texts are plain ASCII,
        // so the bytes tell as the decoded lines do); a log that holds one of
        // the texts is then read line by line, its banner left out.
        const auto anywhere = [&](const QString& path) {
            return fileHolds(path, kNotRecognized) ||
                   (exitCode == 127 && fileHolds(path, kNotFound));
        };
        for (int log = 0; log < 2; ++log) {
            if (paths_[log].isEmpty() || !anywhere(paths_[log]))
                continue;
            CompilerLog::LineReader reader;
            if (!reader.open(paths_[log]))
                continue;
            int banner = log == bannerLog_ ? 0 : 3;
            QByteArrayView bytes;
            while (reader.nextBytes(bytes)) {
                if (banner < 3) {
                    if (isBanner(CompilerLog::decodeLine(bytes))) {
                        ++banner;
                        continue;
                    }
                    banner = 3;
                }
                if (bytes.contains(QByteArrayView(kNotRecognized.data(), kNotRecognized.size())) ||
                    (exitCode == 127 &&
                     bytes.contains(QByteArrayView(kNotFound.data(), kNotFound.size()))))
                    return true;
            }
        }
        return false;
    }

private:
    static bool isBanner(const QString& text) {
        const QString line = text.trimmed();
        return line.isEmpty() || line.contains(QLatin1String("Copyright")) ||
               line.contains(QLatin1String("(R)")) ||
               line.contains(QLatin1String("version"), Qt::CaseInsensitive);
    }
    void openLog(int log) {
        before_ += reader_ ? reader_->bytesRead() : 0;
        log_ = log;
        reader_ = std::make_unique<CompilerLog::LineReader>();
        if (paths_[log].isEmpty() || !reader_->open(paths_[log]))
            reader_.reset();
    }

    QString paths_[2];
    int bannerLog_ = -1;
    int bannerLines_ = 0;
    int log_ = 0;
    std::unique_ptr<CompilerLog::LineReader> reader_;
    qint64 before_ = 0;
    qint64 total_ = 0;
};

// Analyses the lines into rows. False when the progress report asked to stop.
bool analyseIntoTable(OrbCompileClass& job, AnalyserMemory& memory, LogLines& lines,
                      bool skipEmptyLines, int exitCode, const QString& compiledFileName,
                      const OutputProgress& progress) {
    CompilerOutputModel& table = *job.OutputTable;
    if (table.rowCount() == 0)
        table.appendEmptyRow();
    const bool notFound = lines.commandWasNotFound(exitCode);
    AnalysisVariables vars;
    AnalysisContext context(memory);
    CompilerOutputModel::Batch batch;
    QString line, before, twoBefore;
    bool first = true;
    qsizetype sinceStep = 0;
    bool goOn = true;
    while (lines.next(line)) {
        const bool skipped = holdsCollect2(line) || (skipEmptyLines && isBlank(line)) ||
                             OutputDecorations::givesNoRow(line, before, twoBefore);
        if (!skipped) {
            AnalyseLine(job, line, first ? line : before, vars, context);
            if (notFound)
                break;
            if (!vars.Message.isEmpty()) {
                batch.add(vars.Path, holds(vars.Name, u"!!") ? compiledFileName : vars.Name,
                          vars.LineNumber, QStringView(vars.Message).trimmed());
            }
        }
        // The three strings take turns, so a line is decoded into the memory
        // of the one three lines before.
        twoBefore.swap(before);
        before.swap(line);
        first = false;
        if (++sinceStep == kLinesPerStep) {
            sinceStep = 0;
            table.insertBeforeLast(batch);
            if (progress && !progress(lines.done(), lines.total())) {
                goOn = false;
                break;
            }
        }
    }
    table.insertBeforeLast(batch);
    return goOn;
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

std::unique_ptr<LogLines> linesOf(const OrbCompileClass& job) {
    if (job.LogsOnDisk)
        return std::make_unique<LoggedLines>(job);
    return std::make_unique<ListedLines>(job);
}

} // namespace

void ProcessFileOutput(OrbCompileClass& job, AnalyserMemory& memory,
                       const OutputProgress& progress) {
    if (job.OutputTable) {
        if (!job.File.InProject)
            job.OutputTable->clear();
        const QString fileName = StringHelpers::GetFileNamePart(job.File.FilePath);
        const std::unique_ptr<LogLines> lines = linesOf(job);
        if (!analyseIntoTable(job, memory, *lines, true, job.File.ExitCode, fileName, progress))
            job.Stopped = true;
        // The analysis may turn a compile into a failure (OWC's "unable to").
        addSummaryRow(*job.OutputTable, job.File.ExitCode, job.Stopped, job.File.FilePath);
    }
    deleteLogs(job);
}

void ProcessProjectOutput(OrbCompileClass& job, AnalyserMemory& memory,
                          const OutputProgress& progress) {
    if (job.OutputTable) {
        job.OutputTable->clear();
        const std::unique_ptr<LogLines> lines = linesOf(job);
        if (!analyseIntoTable(job, memory, *lines, false, job.Project.ExitCode,
                              StringHelpers::GetFileNamePart(job.File.FilePath), progress))
            job.Stopped = true;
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
