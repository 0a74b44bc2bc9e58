#pragma once

#include <QString>

#include <functional>

class CommandTable;
class Container;
class Prompter;
class QsciScintilla;

// The commands on a rectangular (column) selection of the active document:
// blank it, replace it by a text, number it, and extend it by a line.
class RectangleCommands {
public:
    RectangleCommands(std::function<Container*()> active, Prompter& prompter)
        : active_(std::move(active)), prompter_(prompter) {}

    void ClearRectangle();
    void ReplaceRectangle();
    void NumberRectangle();
    void ExtendUp();
    void ExtendDown();

    void AddCommands(CommandTable& commands);

private:
    QsciScintilla* editor() const;
    // True when the editor holds a rectangle; otherwise says how to make one.
    bool hasRectangle(QsciScintilla& editor);
    // Replaces each line's piece of the rectangle, from the anchor's line down
    // to the caret's line, by what `piece` gives for it (its index from 0 and
    // its width in characters). A rectangle drawn upwards changes nothing.
    void replacePieces(QsciScintilla& editor,
                       const std::function<QString(int index, int width)>& piece);

    std::function<Container*()> active_;
    Prompter& prompter_;
};
