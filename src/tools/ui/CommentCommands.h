#pragma once

#include <functional>

class CommandTable;
class Container;
class Prompter;
struct CommentMarkers;

// Comment Block, Comment Box and Comment Stream with the comment markers of
// the active document's language, from its .sci file.
class CommentCommands {
public:
    CommentCommands(std::function<Container*()> active, Prompter& prompter)
        : active_(std::move(active)), prompter_(prompter) {}

    void CommentBlock();
    void CommentBox();
    void CommentStream();

    void AddCommands(CommandTable& commands);

private:
    std::function<Container*()> active_;
    Prompter& prompter_;
};
