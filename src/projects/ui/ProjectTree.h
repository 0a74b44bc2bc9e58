#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

class CommandTable;
class Prompter;
class QAction;
class QMenu;
class QTreeWidgetItem;

// The project manager tree tvOrbProjects: one top-level branch per open
// project, kept in step with the list of open project files, entry i for
// top-level node i. The tree shows the projects and tells what is selected;
// its commands (ProjectCommands) act on the selected project and listen to
// its keys and double clicks. The tree's pop-up places them by name.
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

    ProjectTree(CommandTable& commands, QStringList& openProjects, Prompter& prompter,
                QWidget* parent = nullptr);
    ~ProjectTree() override;

    // Hooks the window connects to the project dialogs; the commands run them.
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
    // The child of a project node of that kind ("[FILES]", "[Documents]"),
    // or null.
    QTreeWidgetItem* childOfKind(QTreeWidgetItem* projectNode, int kind) const;

    // What a node stands for, from the node and never from the text it shows.
    static QTreeWidgetItem* topLevelOf(QTreeWidgetItem* node);
    static const QTreeWidgetItem* topLevelOf(const QTreeWidgetItem* node);
    static QString pathOf(const QTreeWidgetItem* node);
    // The project file of a project node; "0" for none.
    static QString projectPathOf(const QTreeWidgetItem* projectNode);
    // The source file of a file node or its entry; "0" for any other node.
    static QString filePathOf(const QTreeWidgetItem* node);
    // The paths of a documents node's documents in tree order.
    static QStringList documentPaths(const QTreeWidgetItem* documentsNode);

    // Changes of what the tree shows, after the commands changed the files.
    // Removes the selected project's branch and its entry in the open
    // projects; nothing is written.
    void closeSelectedProject();
    // The project node, its path entry and its entry in the open projects
    // take the renamed project file.
    void ShowRenamedProject(QTreeWidgetItem* projectNode, const QString& newPath);
    // The file node and its relative-path entry take the renamed file.
    void ShowRenamedFile(QTreeWidgetItem* fileNode, const QString& newPath);
    // Takes a file or document node away with what is below it.
    void removeNode(QTreeWidgetItem* node);

    QMenu* popupMenu() const { return pmProjects_; }
    // The tree's commands and their items by object name
    // ("pmnuCompileProject", "mnuOpenProject", ...).
    QAction* action(const QString& name) const;
    // Places the tree's commands into its pop-up, once they are declared.
    void PlacePopup();

signals:
    // "Compile Project" was chosen; the compile session runs it.
    void compileProjectRequested();
    // The Delete key was pressed on the tree.
    void deleteKeyPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTreeWidgetItem* newNode(QTreeWidgetItem* parent, const QString& text, int kind, int image,
                             const QString& path = QString());
    static void setPath(QTreeWidgetItem* node, const QString& path);

    CommandTable& commands_;
    QStringList& openProjects_;
    Prompter& prompter_;
    QMenu* pmProjects_ = nullptr;
};
