#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class AppFolders;
class DocumentTable;
class Prompter;

// The session files: TabSession.lst and ProjectSession.lst written at every
// close and read at start-up, and the user's own .otbs session files.
class TabSessions {
public:
    TabSessions(DocumentTable& documents, const AppFolders& folders, Prompter& prompter)
        : documents_(documents), folders_(folders), prompter_(prompter) {}

    void ProcessSessionSave(const QStringList& openProjects);
    // openProject opens one project file; it is called for each line of
    // ProjectSession.lst when "Save Project Session" is on.
    void ProcessRestoreSession(const std::function<bool(const QString&)>& openProject);

    void SaveActiveSession();
    void SaveTabGroupFromLeft();
    void SaveTabGroupFromRight();
    void OpenSession();

private:
    void saveTabs(int first, int last, const QString& missingNameMessage);
    DocumentTable& documents_;
    const AppFolders& folders_;
    Prompter& prompter_;
};
