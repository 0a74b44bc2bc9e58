#pragma once

#include <QList>
#include <QSet>
#include <QString>

// The language data files (.sci, .abbr) are read again for every document;
// their problems are worth telling once per file and run, not once per read.
class DataFileReports {
public:
    struct Problem {
        int line = 0; // 1-based
        QString message;
    };

    // The message listing the file's problems the first time it is asked for
    // with problems; empty afterwards, and for a file without problems.
    QString firstReport(const QString& path, const QList<Problem>& problems);

private:
    QSet<QString> reported_;
};
