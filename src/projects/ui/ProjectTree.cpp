/*
 * Builds and keeps up the project tree: each opened project becomes a top-level node with a path
 * branch, a files branch and a documents branch. Every node stores its kind, image index and full
 * path in item data roles, so later lookups never parse the text it shows. OpenProject reads the
 * project file through ProjectServices, builds the branch and appends the path to the shared
 * open-projects list, so top-level index i matches list entry i; closeSelectedProject removes both
 * at the same index. Selection queries climb to the top-level node and answer "0" when nothing
 * fits. Mouse, selection and menu-show events all lead to UpdateProjectPopup, which has the
 * command table re-evaluate its enable rules, while the Delete key is only passed on as a signal
 * for the commands to handle.
 */
#include "projects/ui/ProjectTree.h"

#include "compile/CompilerKinds.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"
#include "projects/ProjectServices.h"
#include "widgets/CommandTable.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

// Labels shown on the fixed child nodes; code finds these nodes by their kind role, never by these
// strings.
const QString kProjectPathText = QStringLiteral("Project Path");
const QString kFilesText = QStringLiteral("[FILES]");
const QString kDocumentsText = QStringLiteral("[Documents]");

// The pop-up: "|" is a divider, ">name ... <" a sub-menu.
const char* const kPopupLayout =
    "pmnuCompileProject | pmnuAddNewProjectFile pmnuAddExistingFiles | "
    "pmnuCreateNewProject pmnuOpenExistingProject | "
    ">pmnuFileOptions pmnuRenameFile pmnuDuplicateFile | "
    "    pmnuOpenFileDir pmnuOpenCommandPromptAtFileDir | "
    "    pmnuRemoveFromProject pmnuFileProperties < "
    ">pmnuProjectOptions pmnuSaveProject | "
    "    pmnuOpenProjectDir pmnuOpenCommandPromptAtProjectDir "
    "    pmnuOpenCompilerDir pmnuOpenCommandPromptAtCompilerDir | "
    "    pmnuRenameProject pmnuProjectProperties < "
    "pmnuCloseProject | "
    ">pmnuExternalDocuments pmnuAddExternalDocuments pmnuRemoveExternalDocument <";

// Image indices stored under kImageRole and handed to the treeImage hook when a node is created.
constexpr int kProjectImage = 0;
constexpr int kDocumentsImage = 11;
constexpr int kFileImage = 12;
constexpr int kPathImage = 13;

} // namespace

// Both the menu's aboutToShow and any selection change refresh the command states, so the pop-up
// and menus match the current node.
ProjectTree::ProjectTree(CommandTable& commands, QStringList& openProjects, Prompter& prompter,
                         QWidget* parent)
    : QTreeWidget(parent), commands_(commands), openProjects_(openProjects), prompter_(prompter) {
    setObjectName(QStringLiteral("tvOrbProjects"));
    setHeaderHidden(true);
    // selectedNode takes the first selected item, which is only the whole selection because at
    // most one node can be selected.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Names change through the rename commands, never in place, so a double
    // click always opens.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The menu is a child of the tree, so Qt destroys it along with the tree.
    pmProjects_ = new QMenu(this);
    pmProjects_->setObjectName(QStringLiteral("pmProjects"));
    connect(pmProjects_, &QMenu::aboutToShow, this, [this] { UpdateProjectPopup(); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateProjectPopup(); });
}

void ProjectTree::PlacePopup() {
    // Placing needs the commands to be in the table already; the refresh then sets their enabled
    // state for the current selection.
    commands_.place(pmProjects_, QString::fromLatin1(kPopupLayout));
    UpdateProjectPopup();
}

ProjectTree::~ProjectTree() {
    // Taking the nodes down changes the selection; nothing is left to enable.
    disconnect(this, nullptr, this, nullptr);
}

QAction* ProjectTree::action(const QString& name) const {
    return commands_.action(name);
}

void ProjectTree::UpdateProjectPopup() {
    commands_.updateStates();
}

// ---------------------------------------------------------------- keys and mouse

void ProjectTree::keyPressEvent(QKeyEvent* event) {
    // Delete is accepted and never reaches QTreeWidget's own handling; what it removes is decided
    // by whoever listens to the signal.
    if (event->key() == Qt::Key_Delete) {
        emit deleteKeyPressed();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ProjectTree::mousePressEvent(QMouseEvent* event) {
    // A right press picks the node under the pointer before the pop-up opens.
    if (event->button() == Qt::RightButton) {
        // On empty space itemAt gives null and the previous selection stays.
        if (QTreeWidgetItem* node = itemAt(event->position().toPoint()))
            setCurrentItem(node);
    }
    QTreeWidget::mousePressEvent(event);
    // The refresh is skipped while no project is open.
    if (topLevelItemCount() > 0)
        UpdateProjectPopup();
}

void ProjectTree::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (topLevelItemCount() > 0)
        UpdateProjectPopup();
}

// The node under the pointer is selected and the states refreshed before the pop-up shows, so its
// items match that node; on empty space the pop-up still opens for the old selection.
void ProjectTree::contextMenuEvent(QContextMenuEvent* event) {
    if (QTreeWidgetItem* node = itemAt(event->pos()))
        setCurrentItem(node);
    UpdateProjectPopup();
    pmProjects_->popup(event->globalPos());
    event->accept();
}

// ---------------------------------------------------------------- nodes

int ProjectTree::ProjectTypeImageIndex(const QString& projectType) {
    return CompilerKinds::imageOfProjectType(projectType);
}

// A null node gives -1, which matches no NodeKind.
int ProjectTree::kindOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKindRole).toInt() : -1;
}

QTreeWidgetItem* ProjectTree::newNode(QTreeWidgetItem* parent, const QString& text, int kind,
                                      int image, const QString& path) {
    // A node without a parent is not in the tree yet; the caller must add it, as OpenProject does
    // with addTopLevelItem.
    auto* node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem({text});
    node->setData(0, kKindRole, kind);
    node->setData(0, kImageRole, image);
    if (!path.isEmpty())
        setPath(node, path);
    // Without the hook the node gets no icon but still keeps its image index.
    if (treeImage)
        node->setIcon(0, treeImage(image));
    return node;
}

// Climbs parent links to the root; a top-level node returns itself and null stays null.
QTreeWidgetItem* ProjectTree::topLevelOf(QTreeWidgetItem* node) {
    while (node && node->parent())
        node = node->parent();
    return node;
}

const QTreeWidgetItem* ProjectTree::topLevelOf(const QTreeWidgetItem* node) {
    while (node && node->parent())
        node = node->parent();
    return node;
}

// Looks only at direct children and returns the first of that kind.
QTreeWidgetItem* ProjectTree::childOfKind(QTreeWidgetItem* projectNode, int kind) const {
    if (!projectNode)
        return nullptr;
    for (int i = 0; i < projectNode->childCount(); ++i) {
        if (kindOf(projectNode->child(i)) == kind)
            return projectNode->child(i);
    }
    return nullptr;
}

QString ProjectTree::pathOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kPathRole).toString() : QString();
}

void ProjectTree::setPath(QTreeWidgetItem* node, const QString& path) {
    node->setData(0, kPathRole, path);
}

QString ProjectTree::projectPathOf(const QTreeWidgetItem* projectNode) {
    const QString path = pathOf(projectNode);
    // "0" marks no project; SelectedProjectDir and the commands compare against it.
    return path.isEmpty() ? QStringLiteral("0") : path;
}

QTreeWidgetItem* ProjectTree::projectNode(const QString& project) const {
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = topLevelItem(i);
        if (projectPathOf(node) == project)
            return node;
    }
    return nullptr;
}

QTreeWidgetItem* ProjectTree::AddFileNode(QTreeWidgetItem* filesNode, const QString& path,
                                          bool pathIsFull) {
    if (!filesNode)
        return nullptr;
    // With a project directory of /home/p, the full path /home/p/src/a.cpp loses the directory and
    // keeps /src/a.cpp, leading separator included, and full rebuilds /home/p/src/a.cpp.
    const QString project = projectPathOf(topLevelOf(filesNode));
    const QString dir = ProjectServices::ProjectDirOf(project);
    QString relative;
    if (pathIsFull) {
        relative = path.startsWith(dir + PathForms::kSeparator)
                       ? path.mid(dir.size())
                       : ProjectServices::RelativeProjectPath(project, path);
    } else {
        // A stored path has the project-directory marker cut off and its Windows separators
        // converted, so dir + relative forms a path on this platform.
        relative = path.startsWith(ProjectServices::kProjectDirMarker)
                       ? path.mid(ProjectServices::kProjectDirMarker.size())
                       : path;
        relative = PathForms::fromWindowsSeparators(relative);
    }
    const QString full = dir + relative;
    // The file node and its entry below it carry the same full path, so selecting either one means
    // the same file.
    QTreeWidgetItem* file =
        newNode(filesNode, StringHelpers::GetFileNamePart(relative), FileNode, kFileImage, full);
    newNode(file, relative, RelativePathNode, kPathImage, full);
    filesNode->setExpanded(true);
    return file;
}

QTreeWidgetItem* ProjectTree::AddFileNodeToProject(const QString& project, const QString& path,
                                                   bool pathIsFull) {
    // When the project is not open, childOfKind gets null and returns null, and AddFileNode then
    // returns null as well.
    return AddFileNode(childOfKind(projectNode(project), FilesNode), path, pathIsFull);
}

QTreeWidgetItem* ProjectTree::AddDocumentNode(QTreeWidgetItem* documentsNode, const QString& path) {
    if (!documentsNode)
        return nullptr;
    QTreeWidgetItem* document = newNode(documentsNode, StringHelpers::GetFileNamePart(path),
                                        DocumentNode, kPathImage, path);
    newNode(document, path, DocumentPathNode, kPathImage, path);
    return document;
}

bool ProjectTree::OpenProject(const QString& given) {
    // Everything below works on the project directory, so a relative name
    // (from a command line) is made absolute first.
    const QString path = PathForms::looksAbsolute(given) ? given : PathForms::absoluteForm(given);
    if (openProjects_.contains(path)) {
        prompter_.message(path + QStringLiteral(" is already open."));
        return false;
    }
    // An unreadable project file and a failed file list end in the same message, and nothing is
    // added to the tree or the list.
    const std::optional<QStringList> lines = LineFiles::readLines(path);
    const std::optional<QStringList> files =
        lines ? ProjectServices::GetProjectFiles(path, prompter_) : std::nullopt;
    if (!files) {
        prompter_.message(QStringLiteral("Cannot open ") + path, PromptIcon::Error);
        return false;
    }
    // The project type's image marks both the path entry and the files node.
    const int typeImage =
        ProjectTypeImageIndex(ProjectServices::ReadProjectKey(path, ProjectKeys::kProjectType));

    QTreeWidgetItem* project =
        newNode(nullptr, StringHelpers::GetFileNamePart(path), ProjectNode, kProjectImage, path);
    addTopLevelItem(project);
    // The "Project Path" label and the entry below it share the ProjectPathNode kind, but only the
    // entry carries the path; ShowRenamedProject relies on the entry being its first child.
    QTreeWidgetItem* pathNode = newNode(project, kProjectPathText, ProjectPathNode, kFileImage);
    newNode(pathNode, path, ProjectPathNode, typeImage, path);
    QTreeWidgetItem* filesNode = newNode(project, kFilesText, FilesNode, typeImage);
    // GetProjectFiles gives full paths, hence pathIsFull.
    for (const QString& file : *files)
        AddFileNode(filesNode, file, true);

    QTreeWidgetItem* documentsNode =
        newNode(project, kDocumentsText, DocumentsNode, kDocumentsImage);
    for (const QString& document : ProjectServices::GetProjectDocuments(path))
        AddDocumentNode(documentsNode, document);

    documentsNode->setExpanded(true);
    // Selecting the new project means the next command acts on it.
    setCurrentItem(project);
    project->setExpanded(true);
    filesNode->setExpanded(true);
    // Appended after the node is added at the end, which keeps tree index and list index paired.
    openProjects_ << path;
    UpdateProjectPopup();
    return true;
}

// ---------------------------------------------------------------- selection

QTreeWidgetItem* ProjectTree::selectedNode() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem* ProjectTree::SelectedProjectNode() const {
    return topLevelOf(selectedNode());
}

QString ProjectTree::SelectedProjectPath() const {
    return projectPathOf(SelectedProjectNode());
}

QString ProjectTree::SelectedProjectDir() const {
    const QString project = SelectedProjectPath();
    // "0" passes through as it is rather than being asked for a directory.
    return project == QLatin1String("0") ? project : ProjectServices::ProjectDirOf(project);
}

QString ProjectTree::filePathOf(const QTreeWidgetItem* node) {
    const int kind = kindOf(node);
    // Document nodes carry a path too, but give "0" here, so file commands never act on documents.
    return kind == FileNode || kind == RelativePathNode ? pathOf(node) : QStringLiteral("0");
}

QString ProjectTree::SelectedFilePath() const {
    return filePathOf(selectedNode());
}

QTreeWidgetItem* ProjectTree::SelectedFileNode() const {
    QTreeWidgetItem* node = selectedNode();
    if (kindOf(node) == FileNode)
        return node;
    // Selecting a file's relative-path entry counts as selecting its file node.
    if (kindOf(node) == RelativePathNode)
        return node->parent();
    return nullptr;
}

QStringList ProjectTree::projectFiles(const QString& project) const {
    QStringList files;
    QTreeWidgetItem* filesNode = childOfKind(projectNode(project), FilesNode);
    if (!filesNode)
        return files;
    // Only the file nodes are read, not the entries below them, so each file appears once.
    for (int i = 0; i < filesNode->childCount(); ++i)
        files << pathOf(filesNode->child(i));
    return files;
}

// ---------------------------------------------------------------- documents

QStringList ProjectTree::documentPaths(const QTreeWidgetItem* documentsNode) {
    QStringList paths;
    // A null documents node gives an empty list.
    for (int i = 0; documentsNode && i < documentsNode->childCount(); ++i)
        paths << pathOf(documentsNode->child(i));
    return paths;
}

bool ProjectTree::SaveProjectDocuments() {
    QTreeWidgetItem* documentsNode = childOfKind(SelectedProjectNode(), DocumentsNode);
    // False when no project is selected or it has no documents node; nothing is written then.
    if (!documentsNode)
        return false;
    return ProjectServices::SetProjectDocuments(SelectedProjectPath(),
                                                documentPaths(documentsNode));
}

// ---------------------------------------------------------------- changes

void ProjectTree::closeSelectedProject() {
    QTreeWidgetItem* node = SelectedProjectNode();
    if (!node)
        return;
    // The index is taken before the node is removed, and the list entry at that same index goes
    // too; the bound check stops removeAt on a list shorter than the tree.
    const int index = indexOfTopLevelItem(node);
    // Deleting the taken item frees the whole project branch.
    delete takeTopLevelItem(index);
    if (index < openProjects_.size())
        openProjects_.removeAt(index);
    UpdateProjectPopup();
}

void ProjectTree::ShowRenamedProject(QTreeWidgetItem* projectNode, const QString& newPath) {
    // The old path is read before it is overwritten, since it is needed to find the matching
    // open-projects entry.
    const QString oldPath = projectPathOf(projectNode);
    projectNode->setText(0, StringHelpers::GetFileNamePart(newPath));
    setPath(projectNode, newPath);
    if (QTreeWidgetItem* pathNode = childOfKind(projectNode, ProjectPathNode);
        pathNode && pathNode->childCount() > 0) {
        pathNode->child(0)->setText(0, newPath);
        setPath(pathNode->child(0), newPath);
    }
    for (QString& entry : openProjects_) {
        // Paths are compared with isSamePath, and only the first match is replaced.
        if (PathForms::isSamePath(entry, oldPath)) {
            entry = newPath;
            break;
        }
    }
}

void ProjectTree::ShowRenamedFile(QTreeWidgetItem* fileNode, const QString& newPath) {
    const QString project = projectPathOf(topLevelOf(fileNode));
    fileNode->setText(0, StringHelpers::GetFileNamePart(newPath));
    setPath(fileNode, newPath);
    if (fileNode->childCount() > 0) {
        // The entry shows the new path without the project directory: with /home/p as directory,
        // /home/p/src/b.cpp shows as /src/b.cpp.
        fileNode->child(0)->setText(0, newPath.mid(ProjectServices::ProjectDirOf(project).size()));
        setPath(fileNode->child(0), newPath);
    }
}

void ProjectTree::removeNode(QTreeWidgetItem* node) {
    // Deleting a QTreeWidgetItem detaches it from its parent and deletes its children; the refresh
    // follows because the selection may have been inside it.
    delete node;
    UpdateProjectPopup();
}
