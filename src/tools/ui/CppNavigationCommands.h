#pragma once

#include <QString>

class AppFolders;
class CommandTable;
class Container;
class DocumentTable;
class Prompter;

// The editor pop-up's C/C++ commands (Show Source File, Show Header File,
// Find Function Declaration) and its web search.
class CppNavigationCommands {
public:
    CppNavigationCommands(DocumentTable& documents, const AppFolders& folders, Prompter& prompter)
        : documents_(documents), folders_(folders), prompter_(prompter) {}

    void ShowHeaderFile();
    void ShowSourceFile();
    void FindFunctionDeclaration();
    void WebSearch();

    void AddCommands(CommandTable& commands);

private:
    // A header or a source file of the active document: the folder key that
    // names where to look first, the look-up, and the two messages when there
    // is none (the first ends with the key's value or `unsetFolder`).
    struct Companion {
        QString key;
        QString (*find)(const QString& documentPath, const QString& folder);
        QString notFound;
        QString unsetFolder;
        QString note;
    };
    void showCompanion(const Companion& companion);
    // Selects the line of the first match after the search text in the
    // document, passing over a match on the line `skipLine`; false when
    // there is none.
    bool selectMatchLine(Container& document, const QString& text, int skipLine);

    DocumentTable& documents_;
    const AppFolders& folders_;
    Prompter& prompter_;
};
