#pragma once

#include <QDate>
#include <QList>
#include <QString>

// One entry of the task list.
struct Task {
    QString subject;
    int completion = 0; // per cent
    bool operator==(const Task& other) const {
        return subject == other.subject && completion == other.completion;
    }
};

// The task list keeps one file per day in the ToDo/Days folder. A file
// starts with the format line, then holds one task a line: the completion,
// a tab and the subject, with backslash, tab and line breaks escaped.
namespace TaskDays {

// "M-d-yyyy": the date as the table shows it, with "-" for "/". The name
// does not follow the desktop's date format, so a change of locale does not
// lose the days filed before it.
QString DayFileName(const QDate& day);
QString DayFilePath(const QString& daysDir, const QDate& day);
// The tasks of a day; a day without a file (or with one that cannot be
// read) has none.
QList<Task> LoadDay(const QString& daysDir, const QDate& day);
// Replaces the day's file, making the folder when needed; false with the
// reason otherwise.
bool SaveDay(const QString& daysDir, const QDate& day, const QList<Task>& tasks,
             QString* error = nullptr);

} // namespace TaskDays
