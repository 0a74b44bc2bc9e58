#pragma once

#include <QString>

class CommandExpander;
class OrbCompileClass;

// After the run of one file: analyses the logs into the Output table, adds
// the summary row and deletes the logs.
void ProcessFileOutput(OrbCompileClass& job);
// The same after a whole-project run.
void ProcessProjectOutput(OrbCompileClass& job);
// Appends a project compile's report block for the file or project at
// titlePath to job.Report.
void AppendCompileReport(OrbCompileClass& job, const QString& titlePath,
                         const CommandExpander& expander);

// The summary texts of the Output table.
extern const QString kCompileSucceededMessage;
extern const QString kCompileFailedMessage;
extern const QString kCompileStoppedMessage;
