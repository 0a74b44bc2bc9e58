#pragma once

#include <QString>

#include <functional>
#include <optional>

struct AnalyserMemory;
struct OutputRow;

class CommandExpander;
class OrbCompileClass;

// What a long analysis reports now and then: how far it has read, out of how
// much. Returning false stops it; the rows so far stay and the summary row
// says the compile was stopped.
using OutputProgress = std::function<bool(qint64 done, qint64 total)>;

// After the run of one file: analyses the logs into the Output table, adds
// the summary row and deletes the logs. The memory is the analysers' for the
// whole program run. The lines are the job's log files as it goes when
// job.LogsOnDisk, else its StdOutLines and StdErrLines.
void ProcessFileOutput(OrbCompileClass& job, AnalyserMemory& memory,
                       const OutputProgress& progress = {});
// The same after a whole-project run.
void ProcessProjectOutput(OrbCompileClass& job, AnalyserMemory& memory,
                          const OutputProgress& progress = {});
// Appends a project compile's report block for the file or project at
// titlePath to job.Report.
void AppendCompileReport(OrbCompileClass& job, const QString& titlePath,
                         const CommandExpander& expander);

// Where an Output row leads: an existing file that is not a program, and the
// 0-based line to select there (-1 when the row has no usable line number).
struct OutputRowTarget {
    QString path;
    int line = -1;
};
std::optional<OutputRowTarget> TargetOfOutputRow(const OutputRow& row);

// The summary texts of the Output table.
extern const QString kCompileSucceededMessage;
extern const QString kCompileFailedMessage;
extern const QString kCompileStoppedMessage;
