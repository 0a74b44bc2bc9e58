#pragma once

#include "tools/ui/MacroRecorder.h"

#include <QWidget>

#include <functional>

class CommandTable;
class Prompter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The side bar's "Recorded Macros" page: the tree of known macros under the
// macro button bar, the recorder, and the list file that keeps the tree
// between runs. Each macro is a node with its file name over a child with the
// full path.
class Macros : public QWidget {
    Q_OBJECT
public:
    // macrosFile: the list file; failSafe copies the open documents away
    // before a recording or a playback starts.
    Macros(QString macrosFile, Prompter& prompter, std::function<void()> failSafe,
           QWidget* parent = nullptr);

    TMacroRecorder Macro;

    QTreeWidget* tree() const { return tvMacros_; }
    // The bar that holds the macro buttons on the page.
    QToolBar* toolBar() const { return bar_; }

    // Record, Stop Recording, Play (side bar and status bar), Add and Remove.
    void AddCommands(CommandTable& commands);
    // Clicks on the macro buttons in this bar are never recorded.
    void keepOutOfRecordings(QWidget* bar);

    void tlbBtnRecordMacroClick();
    void tlbBtnStopRecordingMacroClick();
    void tlbBtnPlayMacroClick();
    void tlbBtnPlayMacroXClick();
    void tlbBtnAddMacroClick();
    void tlbBtnRemoveMacroClick();

    void LoadMacroList();
    void SaveMacroList();
    // The "Startup Macro" setting: nothing when empty or "NONE" after trimming.
    void RunStartupMacro(const QString& setting);

    // Adds a macro node with its path child at the end of the tree.
    QTreeWidgetItem* AddMacro(const QString& path);

private:
    bool play(const QString& path);
    void reportPlayFailed(const QString& path, const QString& reason);
    void updateCommands();
    QStringList askForMacroFiles(const QString& title, bool multiple);

    QString macrosFile_;
    Prompter& prompter_;
    std::function<void()> failSafe_;
    QToolBar* bar_;
    QTreeWidget* tvMacros_;
    CommandTable* commands_ = nullptr;
};
