#pragma once

#include <QHash>
#include <QString>

class OrbCompileClass;

// The caller's four result variables; they keep their values from one line to the next.
struct AnalysisVariables {
    QString Name;
    QString Path;
    QString Message;
    int LineNumber = 0;
    // The long forms of the paths met so far in this log. The files do not
    // change while a finished compiler's log is read, and a log names the
    // same few files on line after line.
    QHash<QString, QString> LongPaths;
};

// Classifies one line of the kind's primary log (job.KindId), updating vars and
// job.File.ErrorCount / WarningCount (and job.File.ExitCode for OWC "unable to").
// Each compiler's messages are read in their Windows form (C:\w\a.c) and in their
// Linux form (/w/a.c) into the same rows; Linux paths come out native.
void AnalyseLine(OrbCompileClass& job, const QString& line, const QString& previous,
                 AnalysisVariables& vars);

// The DMC path is remembered across lines and compiles for the whole program run; tests reset it.
void ResetRememberedDmcPath();
