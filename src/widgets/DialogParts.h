#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QListWidget;
class QPushButton;
class QWidget;

// The pieces the project, file and compiler dialogs build alike: buttons,
// directory lists with their buttons, and the right-click variables menu.
namespace DialogParts {

// A button that Enter in a text box does not press of its own accord.
QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent);
// A list of which one entry at most is selected.
QListWidget* makeList(const QString& name, QWidget* parent);

// A page of an optional label, a list and a row of buttons under it.
struct ListPage {
    QWidget* page = nullptr;
    QListWidget* list = nullptr;
    // In the order they were asked for.
    QList<QPushButton*> buttons;
};
// buttons: the caption and object name of each button.
ListPage makeListPage(QWidget* parent, const QString& label, const QString& listName,
                      const QList<std::pair<QString, QString>>& buttons);

QStringList listEntries(const QListWidget* list);
void setListEntries(QListWidget* list, const QStringList& entries);
// The row of the selected entry; -1 when nothing is selected, even while
// the list has a current row.
int selectedRow(const QListWidget* list);
// Deletes the selected entry; the entry now at its place, or the new last
// one, becomes selected. False when nothing was selected.
bool removeSelectedEntry(QListWidget* list);

// A right-click menu (object name "pmnuVariables") that puts the chosen
// variable at the caret of a QLineEdit or QPlainTextEdit, replacing any
// selection.
void attachVariablesMenu(QWidget* box, const QStringList& variables);

} // namespace DialogParts
