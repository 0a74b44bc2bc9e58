/*
 * Registers commands as QActions parented to the window and looked up by unique name. Items are
 * proxy actions that mirror a command's enabled and checked state and trigger it. place() lays out
 * menus and toolbars from a space-separated layout of words. Enabled states are worked out again
 * only when updateStates runs, from documentsOpen, busy and each entry's rules.
 */
#include "widgets/CommandTable.h"

#include "widgets/CommandIcon.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>
#include <QWidgetAction>

namespace {

// Toolbars show a button's text under its icon, so a caption that ends in a
// remark in brackets ("Zoom In (Also Ctrl + Mouse Wheel)") shows without it
// there; the full caption stays the button's tooltip.
void setToolbarText(QAction* act) {
    const QString caption = act->text();
    // "Zoom In (Also Ctrl + Mouse Wheel)" gets the icon text "Zoom In"; a caption that starts with
    // " (" (open at 0) or does not end in ')' keeps its text.
    const qsizetype open = caption.lastIndexOf(QLatin1String(" ("));
    if (open > 0 && caption.endsWith(u')'))
        act->setIconText(caption.left(open));
}

} // namespace

CommandTable::CommandTable(QWidget* window) : QObject(window), window_(window) {}

QAction* CommandTable::add(const Command& command) {
    // Names are unique across commands, controls and items; a duplicate asserts in debug builds.
    Q_ASSERT(!actions_.contains(command.name));
    auto* act = new QAction(command.caption, window_);
    act->setObjectName(command.name);
    act->setCheckable(command.isCheckable);
    if (!command.iconName.isEmpty())
        act->setIcon(commandIcon(command.iconName));
    setToolbarText(act);
    // The main shortcut goes first in the list, ahead of the extra ones.
    QList<QKeySequence> keys = command.moreShortcuts;
    if (!command.shortcut.isEmpty())
        keys.prepend(command.shortcut);
    act->setShortcuts(keys);
    if (command.handler)
        connect(act, &QAction::triggered, this, [handler = command.handler] { handler(); });
    // The window holds every command, so its shortcut works wherever the
    // command is placed, even in a pop-up only.
    window_->addAction(act);
    actions_.insert(command.name, act);
    // This entry gives updateStates the command's rules.
    commands_.append({act, command.needsDocument, command.whileBusy, command.enabledWhen});
    for (const CommandItem& item : command.items)
        addItem(act, item);
    return act;
}

void CommandTable::add(const QList<Command>& commands) {
    for (const Command& command : commands)
        add(command);
}

QAction* CommandTable::addControl(const QString& name, QWidget* control, bool needsDocument) {
    Q_ASSERT(!actions_.contains(name));
    auto* act = new QWidgetAction(window_);
    act->setObjectName(name);
    act->setDefaultWidget(control);
    actions_.insert(name, act);
    // A control counts as usable while busy and has no rule of its own.
    commands_.append({act, needsDocument, true, {}});
    return act;
}

QAction* CommandTable::addItem(QAction* command, const CommandItem& item) {
    Q_ASSERT(!actions_.contains(item.name));
    auto* proxy = new QAction(item.caption.isEmpty() ? command->text() : item.caption, window_);
    proxy->setObjectName(item.name);
    proxy->setCheckable(command->isCheckable());
    proxy->setIcon(command->icon());
    setToolbarText(proxy);
    const auto follow = [command, proxy, when = item.when] {
        // The proxy is enabled only while the command is and its own rule, if any, holds; it is
        // re-run whenever the command changes.
        proxy->setEnabled(command->isEnabled() && (!when || when()));
        proxy->setChecked(command->isChecked());
    };
    follow();
    connect(command, &QAction::changed, proxy, follow);
    connect(proxy, &QAction::triggered, command, [command, proxy] {
        // A checkable item has already turned its own mark; the command turns
        // its mark and the item then follows it.
        proxy->setChecked(command->isChecked());
        command->trigger();
    });
    actions_.insert(item.name, proxy);
    // Only items with a rule of their own need updateStates; the others follow their command's
    // changed signal alone.
    if (item.when)
        ruledItems_.append({command, proxy, item.when});
    return proxy;
}

QAction* CommandTable::action(const QString& name) const {
    return actions_.value(name, nullptr);
}

// Each word is "|" for a separator, "<" to close the current sub-menu, ">name" to open a sub-menu,
// or an action name. For example, "mnuA >Recent_Files mnuB < mnuC" gives A, a sub-menu "Recent
// Files" holding B, then C. The sub-menus are returned keyed by their titles.
QHash<QString, QMenu*> CommandTable::place(QMenu* menu, const QString& layout) {
    QHash<QString, QMenu*> subMenus;
    QList<QMenu*> open{menu};
    for (const QString& word : layout.split(u' ', Qt::SkipEmptyParts)) {
        QMenu* current = open.last();
        if (word == QLatin1String("|")) {
            current->addSeparator();
        } else if (word == QLatin1String("<")) {
            Q_ASSERT(open.size() > 1);
            open.removeLast();
        } else if (word.startsWith(u'>')) {
            const QString name = word.mid(1);
            QAction* command = action(name);
            // A sub-menu named after a command takes its caption; any other name has its
            // underscores turned into spaces.
            QString title = command ? command->text() : name;
            if (!command)
                title.replace(u'_', u' ');
            QMenu* sub = current->addMenu(title);
            if (command) {
                // The sub-menu's own item stands for the command.
                QAction* entry = sub->menuAction();
                const auto follow = [command, entry] { entry->setEnabled(command->isEnabled()); };
                follow();
                connect(command, &QAction::changed, entry, follow);
            }
            // A second sub-menu with the same title replaces the first in the returned table.
            subMenus.insert(title, sub);
            open.append(sub);
        } else {
            QAction* item = action(word);
            Q_ASSERT_X(item, "CommandTable::place", qPrintable(word));
            if (item)
                current->addAction(item);
        }
    }
    return subMenus;
}

// The same layout words, without sub-menus.
void CommandTable::place(QToolBar* toolbar, const QString& layout) {
    for (const QString& word : layout.split(u' ', Qt::SkipEmptyParts)) {
        if (word == QLatin1String("|")) {
            toolbar->addSeparator();
            continue;
        }
        QAction* item = action(word);
        Q_ASSERT_X(item, "CommandTable::place", qPrintable(word));
        if (item)
            toolbar->addAction(item);
    }
}

void CommandTable::updateStates() {
    // A null documentsOpen counts as documents open, and a null busy as not busy.
    const bool open = documentsOpen ? documentsOpen() : true;
    const bool busyNow = busy && busy();
    for (const Entry& entry : std::as_const(commands_)) {
        bool enabled = (!entry.needsDocument || open) && (entry.whileBusy || !busyNow);
        // An entry's own rule is asked only when the document and busy checks already allow it.
        if (enabled && entry.enabledWhen)
            enabled = entry.enabledWhen();
        entry.action->setEnabled(enabled);
    }
    // An item's own rule may change while its command stays as it was.
    for (const RuledItem& ruled : std::as_const(ruledItems_))
        ruled.item->setEnabled(ruled.command->isEnabled() && ruled.when());
}
