#pragma once

#include <functional>

class AppFolders;
class CommandTable;
class DocumentTable;
class Prompter;
class TabSessions;

// The commands of the open documents: saving, closing, renaming and the
// desktop around a file; the syntax of a document; sessions of tabs.
struct DocumentCommandTargets {
    DocumentTable& documents;
    TabSessions& sessions;
    const AppFolders& folders;
    Prompter& prompter;
    // True when the "Files by Type" tree points at a file, so its pop-up's
    // items have a document to act on.
    std::function<bool()> filesByTypeOnFile;
};

void AddDocumentCommands(CommandTable& commands, const DocumentCommandTargets& targets);
