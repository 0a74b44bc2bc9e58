/*
 * Loads and saves each day's task list as a text file named after the date. Saving writes the
 * format line and then one line per task, with the completion, a tab and the escaped subject.
 * Loading needs that exact format line first, skips any line it cannot parse and unescapes the
 * subject, so saved subjects survive tabs and line breaks.
 */
#include "tools/TaskDays.h"

#include "platform/LineFiles.h"

#include <QDir>
#include <QStringList>

namespace TaskDays {

namespace {

const QString kFormatLine = QStringLiteral("OrbIDE Tasks 1");

// Escaping the backslash itself keeps the mapping reversible: a subject holding a backslash
// followed by "t" is written with the backslash doubled and reads back unchanged.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString unescaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash as the line's last character has nothing to escape and is kept as it stands.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        if (next == u't')
            out += u'\t';
        else if (next == u'n')
            out += u'\n';
        else if (next == u'r')
            out += u'\r';
        else
            out += next;
    }
    return out;
}

} // namespace

QString DayFileName(const QDate& day) {
    // Month and day carry no leading zeros, and the slashes become hyphens so the name is a valid
    // file name.
    return day.toString(QStringLiteral("M/d/yyyy")).replace(u'/', u'-');
}

QString DayFilePath(const QString& daysDir, const QDate& day) {
    return daysDir + u'/' + DayFileName(day);
}

QList<Task> LoadDay(const QString& daysDir, const QDate& day) {
    QList<Task> tasks;
    const std::optional<QStringList> lines = LineFiles::readLines(DayFilePath(daysDir, day));
    // An unreadable or empty file, or one whose first line is not the exact format line, yields no
    // tasks.
    if (!lines || lines->isEmpty() || lines->first() != kFormatLine)
        return tasks;
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        const qsizetype tab = line.indexOf(u'\t');
        // Lines without a tab or with a non-numeric completion are skipped, not treated as errors.
        if (tab < 0)
            continue;
        bool ok = false;
        const int completion = line.left(tab).toInt(&ok);
        if (!ok)
            continue;
        // Only the first tab separates the fields, so the subject may contain escaped text of any
        // kind; the completion is clamped, so 150 loads as 100.
        tasks << Task{unescaped(line.mid(tab + 1)), qBound(0, completion, 100)};
    }
    return tasks;
}

bool SaveDay(const QString& daysDir, const QDate& day, const QList<Task>& tasks, QString* error) {
    // The folder is made first so that the first save into a new Days folder can succeed; on
    // failure the reason goes to `error` only when it is given.
    if (!QDir().mkpath(daysDir)) {
        if (error)
            *error = QStringLiteral("Cannot create the folder ") + daysDir;
        return false;
    }
    QStringList lines{kFormatLine};
    for (const Task& task : tasks)
        lines << QString::number(task.completion) + u'\t' + escaped(task.subject);
    return LineFiles::writeLines(DayFilePath(daysDir, day), lines, error);
}

} // namespace TaskDays
