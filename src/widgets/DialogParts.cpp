/*
 * Builds the widgets that several dialogs share and works on their single-selection lists.
 * makeListPage stacks an optional label, a list from makeList and a row of buttons from
 * makeButton, and returns the three together so the caller can connect the buttons by position.
 * The list helpers read and replace entries as plain strings and remove the selected row.
 * attachVariablesMenu gives a line or text box a right-click menu whose items insert their
 * variable text.
 */
#include "widgets/DialogParts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace DialogParts {

QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QListWidget* makeList(const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

ListPage makeListPage(QWidget* parent, const QString& label, const QString& listName,
                      const QList<std::pair<QString, QString>>& buttons) {
    ListPage made;
    made.page = new QWidget(parent);
    auto* layout = new QVBoxLayout(made.page);
    if (!label.isEmpty())
        layout->addWidget(new QLabel(label, made.page));
    made.list = makeList(listName, made.page);
    layout->addWidget(made.list);
    auto* row = new QHBoxLayout;
    // Each pair is (caption, object name). Buttons are appended in the order given, so
    // made.buttons[0] is the first pair's button.
    for (const auto& [caption, name] : buttons) {
        made.buttons << makeButton(caption, name, made.page);
        row->addWidget(made.buttons.last());
    }
    // The stretch after the buttons keeps them packed at the left of the row instead of spread
    // across it.
    row->addStretch();
    layout->addLayout(row);
    return made;
}

QStringList listEntries(const QListWidget* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

void setListEntries(QListWidget* list, const QStringList& entries) {
    list->clear();
    list->addItems(entries);
}

int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

bool removeSelectedEntry(QListWidget* list) {
    const int row = selectedRow(list);
    if (row < 0)
        return false;
    // takeItem only unlinks the item from the list and hands it back, so it has to be deleted
    // here.
    delete list->takeItem(row);
    // Removing from an empty list leaves nothing to select. Otherwise min picks the row that moved
    // up into the removed one's place, or the new last row: removing row 4 of 5 selects row 3.
    if (list->count() > 0)
        list->setCurrentRow(std::min(row, list->count() - 1));
    return true;
}

void attachVariablesMenu(QWidget* box, const QStringList& variables) {
    auto* menu = new QMenu(box);
    menu->setObjectName(QStringLiteral("pmnuVariables"));
    for (int i = 0; i < variables.size(); ++i) {
        // A separator goes before every item but the first, so no separator stands at either end
        // of the menu.
        if (i > 0)
            menu->addSeparator();
        // Copied by value because the lambda outlives this loop.
        const QString variable = variables[i];
        // The item's own text may gain an accelerator mark; the variable is
        // inserted as given.
        QObject::connect(menu->addAction(variable), &QAction::triggered, box, [box, variable] {
            // The box's type is checked when the item is triggered; a widget that is neither kind
            // gets nothing inserted.
            if (auto* line = qobject_cast<QLineEdit*>(box))
                line->insert(variable);
            else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
                text->insertPlainText(variable);
        });
    }
    // Without CustomContextMenu the box would show its own built-in menu and
    // customContextMenuRequested would never be emitted.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is parented to the box and is the connection's context, so both go away with the
    // box. The click point arrives in box coordinates and is mapped to the screen for popup.
    QObject::connect(box, &QWidget::customContextMenuRequested, menu,
                     [box, menu](const QPoint& at) { menu->popup(box->mapToGlobal(at)); });
}

} // namespace DialogParts
