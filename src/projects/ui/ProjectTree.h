#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

class AppFolders;
class CommandTable;
class DocumentTable;
class Prompter;
class QAction;
class QMenu;
class QTreeWidgetItem;
struct Command;

// The project manager tree tvOrbProjects: one top-level branch per open
// project, kept in step with the list of open project files, entry i for
// top-level node i. Every command acts on the project of the selected node
// and writes its change to the project file at once. The commands live in
// the window's command table; the tree's pop-up and the File and Compile
// menus place them by name.
class ProjectTree : public QTreeWidget {
    Q_OBJECT
public:
    // What a node stands for, kept in the node under kKindRole.
    enum NodeKind {
        ProjectNode = 0,      // the project file's name
        ProjectPathNode = 1,  // "Project Path" and the full path below it
        FilesNode = 2,        // "[FILES]"
        FileNode = 3,         // a source file's name
        RelativePathNode = 4, // "/src/main.cpp", below the file node
        DocumentsNode = 5,    // "[Documents]"
        DocumentNode = 6,     // an external document's name
        DocumentPathNode = 7  // its full path, below the document node
    };
    static constexpr int kKindRole = Qt::UserRole;
    // The node's index in the side bar's image list.
    static constexpr int kImageRole = Qt::UserRole + 1;
    // The full path a node stands for: the project file for the project node
    // and its path entry, the source file for a file node and its entry, the
    // document for a document node and its entry. Texts are only shown.
    static constexpr int kPathRole = Qt::UserRole + 2;

    // Adds the tree's commands to the table.
    ProjectTree(CommandTable& commands, QStringList& openProjects, DocumentTable& documents,
                const AppFolders& folders, Prompter& prompter, std::function<void()> doFailSafe,
                QWidget* parent = nullptr);
    ~ProjectTree() override;

    // Hooks the window connects to the project dialogs.
    // Runs the project dialog in new-project mode; the created project file,
    // or empty. The tree opens the project it returns.
    std::function<QString()> newProjectDialog;
    // Runs the project dialog in properties mode for the project.
    std::function<void(const QString& project)> projectPropertiesDialog;
    // Runs the file dialog: for a new file (file empty; the dialog reports the
    // created file through AddFileNodeToProject) or for an existing one.
    std::function<bool(const QString& project, const QString& file, bool newFile)>
        filePropertiesDialog;
    // The filter of the window's open dialog (external documents and existing
    // files); empty offers every file.
    std::function<QString()> openDialogFilter;
    // The icon of an image index; nodes keep their index either way.
    std::function<QIcon(int)> treeImage;

    // 1 "C++", 2 "JAVA", 3 "D", 4 "C#", 5 "VB.NET", 6 "PASCAL", 14 "HASKELL",
    // 0 for any other "Project Type".
    static int ProjectTypeImageIndex(const QString& projectType);
    static int kindOf(const QTreeWidgetItem* node);

    bool OpenProject(const QString& path);
    // Adds a file node and its entry under a files node. A full path loses
    // the project directory; a marker path (":$PROJECT_DIR/src/a.cpp") keeps
    // what follows the marker.
    QTreeWidgetItem* AddFileNode(QTreeWidgetItem* filesNode, const QString& path, bool pathIsFull);
    // The same under the files node of an open project; null when it is not
    // open.
    QTreeWidgetItem* AddFileNodeToProject(const QString& project, const QString& path,
                                          bool pathIsFull);
    QTreeWidgetItem* AddDocumentNode(QTreeWidgetItem* documentsNode, const QString& path);
    // Writes "Documents" of the selected project from its document nodes.
    bool SaveProjectDocuments();
    // Enables the commands for the selection.
    void UpdateProjectPopup();

    // The selection and what it stands for; "0" for nothing.
    QTreeWidgetItem* selectedNode() const;
    QTreeWidgetItem* SelectedProjectNode() const;
    QTreeWidgetItem* SelectedFileNode() const;
    QString SelectedProjectPath() const;
    QString SelectedProjectDir() const;
    QString SelectedFilePath() const;
    // The full paths of the project's file nodes in tree order; empty when
    // the project is not open.
    QStringList projectFiles(const QString& project) const;
    // The top-level node of an open project, or null.
    QTreeWidgetItem* projectNode(const QString& project) const;

    QMenu* popupMenu() const { return pmProjects_; }
    // The tree's commands and their items by object name
    // ("pmnuCompileProject", "mnuOpenProject", ...).
    QAction* action(const QString& name) const;

    // The pop-up's commands.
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
    void tvOrbProjectsDblClick();
    // The Delete key in the tree.
    void tvOrbProjectsDeleteKey();

signals:
    void compileProjectRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void declareCommands();
    // A command that runs a member while the tree lives, whether or not a
    // document is open.
    Command command(const QString& name, const QString& caption, void (ProjectTree::*handler)(),
                    const QKeySequence& shortcut = {});
    // A rule: a node is selected, of one of the kinds when any are given.
    std::function<bool()> whenSelected(const QList<int>& kinds = {}) const;
    QTreeWidgetItem* newNode(QTreeWidgetItem* parent, const QString& text, int kind, int image,
                             const QString& path = QString());
    QTreeWidgetItem* childOfKind(QTreeWidgetItem* projectNode, int kind) const;
    // The files or documents node of the selected project; null after the
    // message when it is missing.
    QTreeWidgetItem* selectedFilesNode();
    QTreeWidgetItem* selectedDocumentsNode();
    static QTreeWidgetItem* topLevelOf(QTreeWidgetItem* node);
    static const QTreeWidgetItem* topLevelOf(const QTreeWidgetItem* node);
    static QString pathOf(const QTreeWidgetItem* node);
    static void setPath(QTreeWidgetItem* node, const QString& path);
    static QString projectPathOf(const QTreeWidgetItem* projectNode);
    static QString filePathOf(const QTreeWidgetItem* node);
    // False, after the "No project selected?" message, when nothing is.
    bool requireSelection();
    bool writeDocuments(const QString& project, const QStringList& documents);
    static QStringList documentPaths(const QTreeWidgetItem* documentsNode);
    void removeSelectedFile();
    void removeSelectedDocument();
    void closeSelectedProject();
    void renameProject(QTreeWidgetItem* node, const QString& name);
    void renameFile(QTreeWidgetItem* node, const QString& name);
    // The typed new name, trimmed; nothing when cancelled or invalid.
    std::optional<QString> askNewName(const QString& heading, const QString& path,
                                      const QString& current);
    QString expandedFileCommand(const QString& project, const QString& file) const;

    CommandTable& commands_;
    QStringList& openProjects_;
    DocumentTable& documents_;
    const AppFolders& folders_;
    Prompter& prompter_;
    std::function<void()> doFailSafe_;
    QMenu* pmProjects_ = nullptr;
    // The table outlives the tree; its commands ask this before they reach it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Set while a new name is being asked for; the Delete key waits for it.
    bool editing_ = false;
};
