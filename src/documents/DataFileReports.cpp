/*
 * Builds a report once per path. Reported paths are remembered for the object's lifetime, so a
 * later call for the same path returns empty.
 */
#include "documents/DataFileReports.h"

QString DataFileReports::firstReport(const QString& path, const QList<Problem>& problems) {
    if (problems.isEmpty() || reported_.contains(path))
        return QString();
    reported_.insert(path);
    QString text = path + QStringLiteral(" has lines that cannot be used; they are ignored:");
    for (const Problem& problem : problems)
        text += QStringLiteral("\nLine %1: %2").arg(problem.line).arg(problem.message);
    return text;
}
