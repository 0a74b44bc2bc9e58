#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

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
    // The long form of a path; a relative one is resolved against the folder
    // the compiler ran in when it names a file there. The files do not change
    // while a finished compiler's log is read, and a log names the same few
    // files on line after line, so each is looked up once per folder.
    QString longPath(const QString& path);

    // The folder the compiler ran in, where the paths it printed without a
    // folder are. It starts as the job's (the batch's folder) and follows
    // the folders make and ninja say they enter and leave.
    const QString& folder() const { return folder_; }
    // Starts the log of a compile that ran in folder.
    void startIn(const QString& folder);
    bool started() const { return started_; }
    // Reads a "make[N]: Entering directory '...'" or "Leaving directory"
    // line (also make's older `...' quotes and ninja's own line).
    void followDirectoryChange(const QString& line);
    // The absolute path of a file the compiler named relative to its
    // folder; empty when that names no file there.
    QString resolveRelative(QStringView path);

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
    void enterFolder(const QString& folder);

    AnalyserMemory& memory_;
    QString startFolder_;
    QString folder_;
    // The folders entered and not yet left, the latest last, with their
    // names as the line wrote them.
    struct EnteredFolder {
        QString named;
        QString folder;
    };
    QList<EnteredFolder> entered_;
    bool started_ = false;
    QHash<QString, QString> resolved_;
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
// Linux form (/w/a.c) into the same rows; Linux paths come out native. A path
// the compiler printed relative to its folder comes out absolute; a line whose
// relative path names no file keeps its text whole and points at no file.
// Kinds without an analyser change nothing.
void AnalyseLine(OrbCompileClass& job, const QString& line, const QString& previous,
                 AnalysisVariables& vars, AnalysisContext& context);
