#pragma once

#include <QString>

#include <optional>

struct AnalyserMemory;
struct OutputRow;

class CommandExpander;
class OrbCompileClass;

// After the run of one file: analyses the logs into the Output table, adds
// the summary row and deletes the logs. The memory is the analysers' for the
// whole program run.
void ProcessFileOutput(OrbCompileClass& job, AnalyserMemory& memory);
// The same after a whole-project run.
void ProcessProjectOutput(OrbCompileClass& job, AnalyserMemory& memory);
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
