/*
 * Keeps one day's tasks in a three-column table above a calendar, and the table itself is the only
 * store of the shown day's tasks: showTasks fills it and tasks() reads it back row by row.
 * shownDay_ records which day the table holds, so a calendar change first saves the table under
 * that day and only then loads the new one. LoadDay fills the table at start-up, and SaveDay runs
 * the fail-safe before saving. The commands from AddCommands and the pop-up from setPopup all act
 * on the selected table rows.
 */
#include "tools/ui/TaskList.h"

#include "widgets/CommandTable.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The values double as the column indexes given to setItem and item; the handle column holds an
// empty item that can be selected but not edited.
enum Column { HandleColumn, SubjectColumn, CompletionColumn };

// A completion is a percentage: its editor takes nothing outside 0 to 100,
// so what the cell shows is what the day file keeps.
class CompletionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base delegate picks the editor from the cell's data type, so a completion stored as an
    // int gets a QSpinBox, whose range is then narrowed; any other editor passes through
    // unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setRange(0, 100);
        return editor;
    }
};
} // namespace

TaskList::TaskList(QString daysDir, std::function<void()> failSafe, QWidget* parent)
    : QWidget(parent), daysDir_(std::move(daysDir)), failSafe_(std::move(failSafe)) {
    setObjectName(QStringLiteral("nvTaskManager"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    spCalendar_ = new QSplitter(Qt::Vertical, this);
    spCalendar_->setObjectName(QStringLiteral("spCalendar"));
    spCalendar_->setChildrenCollapsible(false);
    layout->addWidget(spCalendar_);

    // Starts with no rows; LoadDay or a day change fills it.
    tdTasks_ = new QTableWidget(0, 3, spCalendar_);
    tdTasks_->setObjectName(QStringLiteral("tdTasks"));
    tdTasks_->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Subject"), QStringLiteral("Completion")});
    tdTasks_->setColumnWidth(HandleColumn, 32);
    tdTasks_->setColumnWidth(SubjectColumn, 100);
    tdTasks_->setColumnWidth(CompletionColumn, 100);
    tdTasks_->setItemDelegateForColumn(CompletionColumn, new CompletionDelegate(tdTasks_));
    tdTasks_->horizontalHeader()->setStretchLastSection(true);
    tdTasks_->verticalHeader()->hide();
    tdTasks_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tdTasks_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Row order is the order tasks() reads, and so the order the day file gets.
    tdTasks_->setSortingEnabled(false);
    // Makes the table emit customContextMenuRequested, which setPopup connects to its menu.
    tdTasks_->setContextMenuPolicy(Qt::CustomContextMenu);
    spCalendar_->addWidget(tdTasks_);

    plCalendar_ = new QCalendarWidget(spCalendar_);
    plCalendar_->setObjectName(QStringLiteral("plCalendar"));
    plCalendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    spCalendar_->addWidget(plCalendar_);
    // Index 0 is the table, added first, so extra height goes to the table and the calendar keeps
    // its size.
    spCalendar_->setStretchFactor(0, 1);
    // The height the user gives the calendar, also while the panel is hidden.
    connect(spCalendar_, &QSplitter::splitterMoved, this,
            [this] { calendarHeight_ = spCalendar_->sizes().value(1, calendarHeight_); });
    // The first selection change needs a day to save the table under, so shownDay_ starts at the
    // calendar's initial selection.
    shownDay_ = plCalendar_->selectedDate();
    connect(plCalendar_, &QCalendarWidget::selectionChanged, this,
            [this] { plCalendarDayChange(); });
}

// A missing item counts as an empty subject or a completion of 0, and completions are clamped: a
// stored 140 reads as 100, and -5 as 0.
QList<Task> TaskList::tasks() const {
    QList<Task> tasks;
    for (int row = 0; row < tdTasks_->rowCount(); ++row) {
        const QTableWidgetItem* subject = tdTasks_->item(row, SubjectColumn);
        const QTableWidgetItem* completion = tdTasks_->item(row, CompletionColumn);
        tasks << Task{subject ? subject->text() : QString(),
                      completion ? qBound(0, completion->data(Qt::EditRole).toInt(), 100) : 0};
    }
    return tasks;
}

void TaskList::showTasks(const QList<Task>& tasks) {
    // Drops every row and its items before the new day's rows are built.
    tdTasks_->setRowCount(0);
    for (int row = 0; row < tasks.size(); ++row) {
        insertTask(row);
        // insertTask has just created all three items, so item() is not null here.
        tdTasks_->item(row, SubjectColumn)->setText(tasks[row].subject);
        tdTasks_->item(row, CompletionColumn)
            ->setData(Qt::EditRole, qBound(0, tasks[row].completion, 100));
    }
}

// Every row gets all three items; the handle's flags leave out ItemIsEditable, and the completion
// starts as an int 0 so the delegate gives it a spin box.
void TaskList::insertTask(int row) {
    tdTasks_->insertRow(row);
    auto* handle = new QTableWidgetItem;
    handle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    tdTasks_->setItem(row, HandleColumn, handle);
    tdTasks_->setItem(row, SubjectColumn, new QTableWidgetItem);
    auto* completion = new QTableWidgetItem;
    completion->setData(Qt::EditRole, 0);
    tdTasks_->setItem(row, CompletionColumn, completion);
}

void TaskList::saveShownDay() {
    // A cell still being edited counts with what it holds now.
    QWidget* focused = QApplication::focusWidget();
    // commitData is a protected slot of the view, so it is called by name; it writes the open
    // editor's value into the item before tasks() reads it.
    if (focused && tdTasks_->viewport()->isAncestorOf(focused))
        QMetaObject::invokeMethod(tdTasks_, "commitData", Q_ARG(QWidget*, focused));
    // Saves under shownDay_, not the calendar's selection, which may already have moved on.
    TaskDays::SaveDay(daysDir_, shownDay_, tasks());
}

// Replaces what the table shows without saving it first.
void TaskList::LoadDay() {
    shownDay_ = plCalendar_->selectedDate();
    showTasks(TaskDays::LoadDay(daysDir_, shownDay_));
}

void TaskList::SaveDay() {
    // A null fail-safe is skipped; the day is still saved after it.
    if (failSafe_)
        failSafe_();
    saveShownDay();
}

void TaskList::plCalendarDayChange() {
    const QDate chosen = plCalendar_->selectedDate();
    // Selecting the day already shown would otherwise save and reload the same file.
    if (chosen == shownDay_)
        return;
    // The old day must be saved while shownDay_ still names it, before the switch.
    saveShownDay();
    shownDay_ = chosen;
    showTasks(TaskDays::LoadDay(daysDir_, shownDay_));
}

void TaskList::mnuSaveChangesNowClick() {
    saveShownDay();
}

void TaskList::mnuAddNewTaskClick() {
    if (tdTasks_->rowCount() == 0) {
        insertTask(0);
        return;
    }
    const QModelIndexList selected = tdTasks_->selectionModel()->selectedRows();
    // The new row goes below the first row the selection model lists, or at the top when nothing
    // is selected: with rows 0 to 3 and row 2 selected, it goes in at 3.
    const int row = selected.isEmpty() ? 0 : selected.first().row() + 1;
    insertTask(row);
}

void TaskList::mnuDeleteEntryClick() {
    QList<int> rows;
    for (const QModelIndex& index : tdTasks_->selectionModel()->selectedRows())
        rows << index.row();
    // From the bottom up, so the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int row : std::as_const(rows))
        tdTasks_->removeRow(row);
    // A null closingDown counts as not closing.
    if (closingDown && closingDown())
        return;
    // Escape ends an edit still open in the table.
    QWidget* focused = QApplication::focusWidget();
    if (focused && (focused == tdTasks_ || tdTasks_->isAncestorOf(focused))) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers at once, so the editor has reacted before this method returns.
        QApplication::sendEvent(focused, &press);
        QApplication::sendEvent(focused, &release);
    }
}

// The total asked for is at least height + 64, so the table is offered at least 64 pixels: a
// splitter 100 high with height 153 gives sizes 64 and 153, and one 400 high gives 247 and 153.
void TaskList::setCalendarHeight(int height) {
    calendarHeight_ = height;
    const int total = qMax(spCalendar_->height(), height + 64);
    spCalendar_->setSizes({total - height, height});
}

// The last height set here or dragged to, 153 until then.
int TaskList::calendarHeight() const {
    return calendarHeight_;
}

void TaskList::AddCommands(CommandTable& commands) {
    // All three commands act on the table alone, so they are marked withoutDocument, and each
    // calls the matching menu method.
    commands.add({
        Command("mnuAddNewTask", "Add New Entry", {}, [this] { mnuAddNewTaskClick(); })
            .withIcon("list-add")
            .withoutDocument(),
        Command("mnuSaveChangesNow", "Save Changes Now", {}, [this] { mnuSaveChangesNowClick(); })
            .withIcon("document-save")
            .withoutDocument(),
        Command("mnuDeleteEntry", "Delete Selected Entry", {}, [this] { mnuDeleteEntryClick(); })
            .withIcon("edit-delete")
            .withoutDocument(),
    });
}

void TaskList::setPopup(QMenu* menu) {
    menu->setObjectName(QStringLiteral("pmToDo"));
    connect(tdTasks_, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(tdTasks_->viewport()->mapToGlobal(at)); });
}
