#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppFolders;
class CommandTable;
class DocumentTable;
class ProjectTree;
class Prompter;
class QTreeWidgetItem;
struct Command;

// The commands of the project tree: the pop-up's items, File > "New Project"
// and "Open Project", Compile > "Compile Project", and what the tree's double
// click and Delete key do. Each acts on the project of the tree's selected
// node and writes its change to the project file at once, through
// ProjectServices, which holds the rules of that file. The commands live in
// the window's command table; the tree's pop-up and the menus place them by
// name.
class ProjectCommands {
public:
    // Adds the commands to the table and answers the tree's double clicks
    // and Delete key.
    ProjectCommands(ProjectTree& tree, CommandTable& commands, DocumentTable& documents,
                    const AppFolders& folders, Prompter& prompter,
                    std::function<void()> doFailSafe);
    ~ProjectCommands();
    ProjectCommands(const ProjectCommands&) = delete;
    ProjectCommands& operator=(const ProjectCommands&) = delete;

    void pmnuCompileProjectClick();
    void pmnuAddNewProjectFileClick();
    void pmnuAddExistingFilesClick();
    void pmnuCreateNewProjectClick();
    void pmnuOpenExistingProjectClick();
    void pmnuRenameFileClick();
    void pmnuDuplicateFileClick();
    void pmnuOpenFileDirClick();
    void pmnuOpenCommandPromptAtFileDirClick();
    void pmnuRemoveFromProjectClick();
    void pmnuFilePropertiesClick();
    void pmnuSaveProjectClick();
    void pmnuOpenProjectDirClick();
    void pmnuOpenCommandPromptAtProjectDirClick();
    void pmnuOpenCompilerDirClick();
    void pmnuOpenCommandPromptAtCompilerDirClick();
    void pmnuRenameProjectClick();
    void pmnuProjectPropertiesClick();
    void pmnuCloseProjectClick();
    void pmnuAddExternalDocumentsClick();
    void pmnuRemoveExternalDocumentClick();
    // A double click on a node opens its file or document.
    void tvOrbProjectsDblClick();
    // The Delete key in the tree removes a document or a file, or closes the
    // project; not while a new name is being asked for.
    void tvOrbProjectsDeleteKey();

private:
    void declareCommands();
    // A command that runs a member while this object lives, whether or not a
    // document is open.
    Command command(const QString& name, const QString& caption, void (ProjectCommands::*handler)(),
                    const QKeySequence& shortcut = {});
    // A rule: a node is selected, of one of the kinds when any are given.
    std::function<bool()> whenSelected(const QList<int>& kinds = {}) const;
    // False, after the "No project selected?" message, when nothing is.
    bool requireSelection();
    // The files or documents node of the selected project; null after the
    // message when it is missing.
    QTreeWidgetItem* selectedFilesNode();
    QTreeWidgetItem* selectedDocumentsNode();
    void removeSelectedFile();
    void removeSelectedDocument();
    void renameProject(QTreeWidgetItem* node, const QString& name);
    void renameFile(QTreeWidgetItem* node, const QString& name);
    // The typed new name, trimmed; nothing when cancelled or invalid.
    std::optional<QString> askNewName(const QString& heading, const QString& path,
                                      const QString& current);
    QString expandedFileCommand(const QString& project, const QString& file) const;

    ProjectTree& tree_;
    CommandTable& commands_;
    DocumentTable& documents_;
    const AppFolders& folders_;
    Prompter& prompter_;
    std::function<void()> doFailSafe_;
    // The table outlives this object; its commands ask this before they reach it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Set while a new name is being asked for; the Delete key waits for it.
    bool editing_ = false;
};
