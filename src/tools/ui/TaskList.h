#pragma once

#include "tools/TaskDays.h"

#include <QDate>
#include <QWidget>

#include <functional>

class CommandTable;
class QCalendarWidget;
class QMenu;
class QSplitter;
class QTableWidget;

// The "Simple Task Manager" panel: the tasks of one day above a month
// calendar. Each day's tasks are filed in a day file of their own; choosing
// another day files the one left and shows the one chosen.
class TaskList : public QWidget {
    Q_OBJECT
public:
    // daysDir: the folder of the day files; failSafe copies the open
    // documents away before the close saves the day.
    TaskList(QString daysDir, std::function<void()> failSafe, QWidget* parent = nullptr);

    QTableWidget* table() const { return tdTasks_; }
    QCalendarWidget* calendar() const { return plCalendar_; }
    QDate shownDay() const { return shownDay_; }
    QList<Task> tasks() const;

    // Start-up: shows the calendar's selected day.
    void LoadDay();
    // Close: the fail-safe copies, then the day on display to its file.
    void SaveDay();
    void plCalendarDayChange();
    void mnuAddNewTaskClick();
    void mnuSaveChangesNowClick();
    void mnuDeleteEntryClick();

    // True while the main window closes: no key is sent to the table then.
    std::function<bool()> closingDown;

    void setCalendarHeight(int height);
    int calendarHeight() const;

    // The three pop-up commands of the table.
    void AddCommands(CommandTable& commands);
    // The pop-up the table shows on a right click.
    void setPopup(QMenu* menu);

private:
    void showTasks(const QList<Task>& tasks);
    void insertTask(int row);
    void saveShownDay();

    QString daysDir_;
    std::function<void()> failSafe_;
    QSplitter* spCalendar_;
    QTableWidget* tdTasks_;
    QCalendarWidget* plCalendar_;
    QDate shownDay_;
    int calendarHeight_ = 153;
};
