#pragma once

#include "projects/ProjectServices.h"
#include "tools/CppNavigation.h"

#include <QString>
#include <QStringList>

#include <functional>

class AppFolders;
class CommandTable;
class Container;
class DocumentTable;
class Prompter;

// The editor pop-up's C/C++ commands (Show Source File, Show Header File,
// Find Function Declaration) and its web search.
class CppNavigationCommands {
public:
    // openProjects: the projects open in the project tree, where headers and
    // sources are looked for too.
    CppNavigationCommands(DocumentTable& documents, const AppFolders& folders, Prompter& prompter,
                          std::function<QStringList()> openProjects = {})
        : documents_(documents), folders_(folders), prompter_(prompter),
          openProjects_(std::move(openProjects)) {}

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
        QString (*find)(const QString& documentPath, const QString& folder,
                        const CppNavigation::CompanionPlaces& elsewhere);
        // The project's own folder for such files.
        ProjectServices::ProjectFolder projectFolder;
        QString notFound;
        QString unsetFolder;
        QString note;
    };
    void showCompanion(const Companion& companion);
    // The open documents but the active one, then the open projects' files
    // and folders, the projects that hold the document first.
    CppNavigation::CompanionPlaces placesElsewhere(const Container& document,
                                                   ProjectServices::ProjectFolder folder) const;
    // Selects the line of the first match after the search text in the
    // document, passing over a match on the line `skipLine`; false when
    // there is none.
    bool selectMatchLine(Container& document, const QString& text, int skipLine);

    DocumentTable& documents_;
    const AppFolders& folders_;
    Prompter& prompter_;
    std::function<QStringList()> openProjects_;
};
