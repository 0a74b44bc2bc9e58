#pragma once

#include <QString>

#include <functional>
#include <optional>

class CommandTable;
class Container;
class Prompter;
class QsciScintilla;

// The commands that work on the lines of the line range (tools/ui/LineRange.h)
// of the active document: cut, copy, delete, clear and duplicate them, insert
// or delete text at their start or end, trim, number, join, drop the empty
// ones and cut them at a marker. Each changed line is one undo step.
class LineCommands {
public:
    LineCommands(std::function<Container*()> active, Prompter& prompter)
        : active_(std::move(active)), prompter_(prompter) {}

    void CutLines();
    void CopyLines();
    void DeleteLines();
    void ClearLines();
    void DuplicateLines();
    void InsertAtLineStart();
    void InsertAtLineEnd();
    void DeleteAtLineStart();
    void DeleteAtLineEnd();
    void TrimLeft();
    void TrimRight();
    void NumerateLines();
    void JoinLines();
    void DeleteEmptyLines();
    void AutomaticDeletion();

    void AddCommands(CommandTable& commands);

private:
    QsciScintilla* editor() const;
    // The answer of a prompt; nothing when it was cancelled or left empty.
    std::optional<QString> ask(const QString& caption, const QString& pageCaption,
                               const QString& groupCaption, const QString& firstLine,
                               const QString& secondLine, bool acceptAnyText);
    // Asks for a number of characters, then removes them from every line.
    void deleteCharacters(bool atStart);
    void cutOrDeleteLines(bool toClipboard);

    std::function<Container*()> active_;
    Prompter& prompter_;
};
