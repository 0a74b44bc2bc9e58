#pragma once

#include <QHash>
#include <QString>

#include <memory>

class OrbCompileClass;
struct CompilerKind;

namespace AnalyserRules {
struct RuleLine;
}

// The caller's four result variables; they keep their values from one line to the next.
struct AnalysisVariables {
    QString Name;
    QString Path;
    QString Message;
    int LineNumber = 0;
};

// What the analysers remember for the whole program run. DMC names a file
// once, and the lines after it, even those of a later compile, belong to it.
struct AnalyserMemory {
    QString rememberedDmcPath;
};

// What the analysis of one log carries from line to line besides the
// caller's variables.
class AnalysisContext {
public:
    explicit AnalysisContext(AnalyserMemory& memory);
    ~AnalysisContext();
    AnalysisContext(const AnalysisContext&) = delete;
    AnalysisContext& operator=(const AnalysisContext&) = delete;

    AnalyserMemory& memory() const { return memory_; }
    // The long form of a path. The files do not change while a finished
    // compiler's log is read, and a log names the same few files on line
    // after line, so each is looked up once per log.
    QString longPath(const QString& path);

    // A file as an analyser reported it (the text cut out of its line) and
    // the path and name it made of it, for the next line that reports the
    // same text. Only texts whose making asks nothing of the file system but
    // the long form above are kept.
    struct ReportedFile {
        QString reported;
        QString path;
        QString name;
    };
    const ReportedFile* reportedFile(QStringView reported) const;
    void keepReportedFile(ReportedFile file);

    // The line being analysed, its memory used again from line to line.
    AnalyserRules::RuleLine& ruleLine() { return *ruleLine_; }
    // The kind of the job, looked up once while its id stays the same.
    const CompilerKind* kindOf(const QString& kindId);

private:
    AnalyserMemory& memory_;
    QHash<QString, QString> longPaths_;
    ReportedFile reported_[8];
    size_t nextReported_ = 0;
    std::unique_ptr<AnalyserRules::RuleLine> ruleLine_;
    QString kindId_;
    const CompilerKind* kind_ = nullptr;
};

// Classifies one line of the kind's primary log (job.KindId), updating vars and
// job.File.ErrorCount / WarningCount (and job.File.ExitCode for OWC "unable to").
// Each compiler's messages are read in their Windows form (C:\w\a.c) and in their
// Linux form (/w/a.c) into the same rows; Linux paths come out native. Kinds
// without an analyser change nothing.
void AnalyseLine(OrbCompileClass& job, const QString& line, const QString& previous,
                 AnalysisVariables& vars, AnalysisContext& context);
