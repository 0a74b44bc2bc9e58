#pragma once

#include <QList>
#include <QPointer>

#include <functional>

class CommandTable;
class Container;
class Prompter;
class QPlainTextEdit;

// The Edit menu's basics on the active document: undo and redo, the
// clipboard, whole-document copy, cut and delete, case conversion and
// indentation. Copy takes the selection of an output pane instead when that
// pane has the keyboard focus.
class EditCommands {
public:
    EditCommands(std::function<Container*()> active, Prompter& prompter)
        : active_(std::move(active)), prompter_(prompter) {}

    // The panes whose selection Copy takes while they have the focus, in the
    // order they are asked ("Original Output", then "Command History").
    void setOutputPanes(const QList<QPlainTextEdit*>& panes);

    void Copy();
    void DeleteAll();

    void AddCommands(CommandTable& commands);

private:
    // The output pane holding the keyboard focus, if any.
    QPlainTextEdit* focusedPane() const;

    std::function<Container*()> active_;
    Prompter& prompter_;
    QList<QPointer<QPlainTextEdit>> panes_;
};
