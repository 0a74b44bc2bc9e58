#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QWidget;

// Another item of a command: a pop-up item or a toolbar button with an object
// name (and perhaps a caption) of its own. It runs the command and follows
// its enabled and checked state; a pop-up that acts on what was clicked may
// add a rule of its own.
struct CommandItem {
    CommandItem(QString name, QString caption = {}, std::function<bool()> when = {})
        : name(std::move(name)), caption(std::move(caption)), when(std::move(when)) {}
    QString name;
    QString caption; // empty: the command's own caption
    std::function<bool()> when;
};

// One command as a subsystem declares it, once: the object name and caption
// of its main item, its shortcut, what it does and when it can be used.
// Tables read as one call per command:
//   Command("mnuSave", "Save", Qt::CTRL | Qt::Key_S, save).when(modified)
//       .shownAs({{"tlbBtnSave", ""}, {"pmnuSaveTab", "Save "}})
struct Command {
    Command(QString name, QString caption, QKeySequence shortcut = {},
            std::function<void()> handler = {})
        : name(std::move(name)), caption(std::move(caption)), shortcut(std::move(shortcut)),
          handler(std::move(handler)) {}

    // Usable while no document is open.
    Command& withoutDocument() {
        needsDocument = false;
        return *this;
    }
    Command& when(std::function<bool()> rule) {
        enabledWhen = std::move(rule);
        return *this;
    }
    Command& shownAs(QList<CommandItem> more) {
        items += more;
        return *this;
    }
    Command& checkable() {
        isCheckable = true;
        return *this;
    }
    // Still usable while the program is busy (a compiler runs): commands
    // that change no file, project or profile.
    Command& usableWhileBusy() {
        whileBusy = true;
        return *this;
    }
    // Further keys for the same command (the usual keys of the desktop).
    Command& alsoKeys(QList<QKeySequence> keys) {
        moreShortcuts += keys;
        return *this;
    }
    // The icon of the command and all its items: the desktop theme's icon of
    // this freedesktop name, else the program's own (see CommandIcon.h).
    Command& withIcon(QString name) {
        iconName = std::move(name);
        return *this;
    }

    QString name;
    QString caption;
    QKeySequence shortcut;
    QList<QKeySequence> moreShortcuts;
    QString iconName;
    std::function<void()> handler;
    // Commands that act on a document are disabled while none is open.
    bool needsDocument = true;
    // The command's own rule on top of that; empty means always.
    std::function<bool()> enabledWhen;
    QList<CommandItem> items;
    bool isCheckable = false;
    bool whileBusy = false;
};

// Every command of the program by name. Subsystems add their tables; the
// window places commands into menus, pop-ups and toolbars by name only, so a
// menu item, its pop-up items and its toolbar button are one command. The
// enabled state of every command is set in one pass, updateStates().
class CommandTable : public QObject {
    Q_OBJECT
public:
    // Shortcuts work anywhere in the window.
    explicit CommandTable(QWidget* window);

    QAction* add(const Command& command);
    void add(const QList<Command>& commands);
    // A control of a toolbar (a search box, a speed box), placed by name like
    // a command. The table takes the control and, like the document commands,
    // disables it while no document is open unless told it needs none; it
    // stays usable while busy.
    QAction* addControl(const QString& name, QWidget* control, bool needsDocument = true);

    // A command or one of its items by object name; null when unknown.
    QAction* action(const QString& name) const;
    bool contains(const QString& name) const { return actions_.contains(name); }

    // Fills a menu with the named items in order. The layout is a list of
    // object names separated by blanks: "|" is a separator, ">name" opens a
    // sub-menu (titled by the command of that name, whose state it follows,
    // or by the name itself with '_' for blanks) and "<" closes it. Returns
    // the sub-menus by title, for the callers that fill them further.
    QHash<QString, QMenu*> place(QMenu* menu, const QString& layout);
    void place(QToolBar* toolbar, const QString& layout);

    // Whether a document is open, and whether the program is busy; the
    // window answers.
    std::function<bool()> documentsOpen;
    std::function<bool()> busy;
    // Sets every command's enabled state from documentsOpen and its own rule.
    void updateStates();

private:
    struct Entry {
        QAction* action;
        bool needsDocument;
        bool whileBusy;
        std::function<bool()> enabledWhen;
    };
    struct RuledItem {
        QAction* command;
        QAction* item;
        std::function<bool()> when;
    };
    QAction* addItem(QAction* command, const CommandItem& item);

    QWidget* window_;
    QList<Entry> commands_;
    QList<RuledItem> ruledItems_;
    QHash<QString, QAction*> actions_;
};
