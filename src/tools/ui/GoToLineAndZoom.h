#pragma once

class AppFolders;
class CommandTable;
class DocumentTable;
class Prompter;

// Go To Line and the zoom commands of the View menu.
class GoToLineAndZoom {
public:
    GoToLineAndZoom(DocumentTable& documents, const AppFolders& folders, Prompter& prompter)
        : documents_(documents), folders_(folders), prompter_(prompter) {}

    void GoToLine();
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    void SetCustomZoom();
    // Stores the zoom in "Zoom Level" and gives it to every open editor.
    void ApplyZoomToAll(int zoom);

    // Go To Line and the zoom commands, with their toolbar and pop-up items.
    void AddCommands(CommandTable& commands);

private:
    DocumentTable& documents_;
    const AppFolders& folders_;
    Prompter& prompter_;
};
