#include "projects/ui/ProjectTree.h"

#include "compile/CommandExpansion.h"
#include "compile/CompilerKinds.h"
#include "compile/OrbCompileClass.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "platform/AppFolders.h"
#include "platform/Desktop.h"
#include "platform/DesktopActions.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"
#include "projects/ProjectServices.h"
#include "widgets/CommandTable.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

namespace {

const QString kNoProjectSelected = QStringLiteral(
    "No project selected? If you *do* have selected a project but you are getting this message, "
    "it means I have found where the error is and it will be fixed. Please report this message.");
const QString kFilesNodeMissing = QStringLiteral(
    "An error has occured while trying to retrieve the [FILES] node. This is not good. Please "
    "report this error. The next message might be an access violation message. Please ignore it.");
const QString kDocumentsNodeMissing = QStringLiteral(
    "An error has occured while trying to retrieve the Documents node. Please report this error. "
    "The next message might be an access violation message. Please ignore it.");
const QString kInvalidName = QStringLiteral(
    "The specified name for your file is invalid. Please re-type your input before proceeding.");
const QString kProjectFilter = QStringLiteral("OrbIDE Projects (*.oprj)|*.oprj");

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

constexpr int kProjectImage = 0;
constexpr int kDocumentsImage = 11;
constexpr int kFileImage = 12;
constexpr int kPathImage = 13;

} // namespace

ProjectTree::ProjectTree(CommandTable& commands, QStringList& openProjects,
                         DocumentTable& documents, const AppFolders& folders, Prompter& prompter,
                         std::function<void()> doFailSafe, QWidget* parent)
    : QTreeWidget(parent), commands_(commands), openProjects_(openProjects), documents_(documents),
      folders_(folders), prompter_(prompter), doFailSafe_(std::move(doFailSafe)) {
    setObjectName(QStringLiteral("tvOrbProjects"));
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Names change through the rename commands, never in place, so a double
    // click always opens.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    declareCommands();
    pmProjects_ = new QMenu(this);
    pmProjects_->setObjectName(QStringLiteral("pmProjects"));
    commands_.place(pmProjects_, QString::fromLatin1(kPopupLayout));
    connect(pmProjects_, &QMenu::aboutToShow, this, [this] { UpdateProjectPopup(); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { tvOrbProjectsDblClick(); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateProjectPopup(); });
    UpdateProjectPopup();
}

ProjectTree::~ProjectTree() {
    *alive_ = false;
    // Taking the nodes down changes the selection; nothing is left to enable.
    disconnect(this, nullptr, this, nullptr);
}

// ---------------------------------------------------------------- commands

Command ProjectTree::command(const QString& name, const QString& caption,
                             void (ProjectTree::*handler)(), const QKeySequence& shortcut) {
    return Command(name, caption, shortcut,
                   [this, alive = alive_, handler] {
                       if (*alive)
                           (this->*handler)();
                   })
        .withoutDocument();
}

std::function<bool()> ProjectTree::whenSelected(const QList<int>& kinds) const {
    return [this, alive = alive_, kinds] {
        if (!*alive)
            return false;
        const QTreeWidgetItem* node = selectedNode();
        return node && (kinds.isEmpty() || kinds.contains(kindOf(node)));
    };
}

void ProjectTree::declareCommands() {
    const auto anyNode = whenSelected();
    const auto fileNode = whenSelected({FileNode, RelativePathNode});
    const auto documentNode = whenSelected({DocumentNode, DocumentPathNode});
    const auto subMenu = [](const QString& name, const QString& caption) {
        return Command(name, caption).withoutDocument();
    };
    using T = ProjectTree;
    commands_.add({
        command("mnuNewProject", "New Project", &T::pmnuCreateNewProjectClick)
            .withIcon("folder-new")
            .shownAs({{"pmnuCreateNewProject", "Create New Project"},
                      {"tlbBtnNewProject", "New Project"}}),
        command("mnuOpenProject", "Open Project", &T::pmnuOpenExistingProjectClick)
            .withIcon("orbide-project-open")
            .shownAs({{"pmnuOpenExistingProject", "Open Exisiting Project"},
                      {"tlbBtnOpenProject", "Open OrbIDE Project"}}),
        command("mnuCompileProject", "Compile Project", &T::pmnuCompileProjectClick,
                QKeySequence(Qt::Key_F8))
            .withIcon("orbide-compile-project")
            .when(anyNode)
            .shownAs({{"pmnuCompileProject", "Compile Project"},
                      {"tlbBtnCompileProject", "Compile Project"}}),
        command("pmnuAddNewProjectFile", "Add New Project File", &T::pmnuAddNewProjectFileClick)
            .withIcon("document-new")
            .when(anyNode),
        command("pmnuAddExistingFiles", "Add Existing File(s) To Project",
                &T::pmnuAddExistingFilesClick)
            .withIcon("list-add")
            .when(anyNode),

        subMenu("pmnuFileOptions", "File Options").when(fileNode),
        command("pmnuRenameFile", "Rename File", &T::pmnuRenameFileClick).when(fileNode),
        command("pmnuDuplicateFile", "Duplicate File", &T::pmnuDuplicateFileClick).when(fileNode),
        command("pmnuOpenFileDir", "Open File's Directory (Explorer)", &T::pmnuOpenFileDirClick)
            .withIcon("folder-open"),
        command("pmnuOpenCommandPromptAtFileDir", "Open Command Prompt at File's Dir",
                &T::pmnuOpenCommandPromptAtFileDirClick)
            .withIcon("utilities-terminal"),
        command("pmnuRemoveFromProject", "Remove From Project", &T::pmnuRemoveFromProjectClick)
            .withIcon("list-remove")
            .when(fileNode),
        // For a document it shows the shell properties.
        command("pmnuFileProperties", "File Properties", &T::pmnuFilePropertiesClick)
            .withIcon("document-properties")
            .when([fileNode, documentNode] { return fileNode() || documentNode(); }),

        subMenu("pmnuProjectOptions", "Project Options").when(anyNode),
        command("pmnuSaveProject", "Save Project", &T::pmnuSaveProjectClick)
            .withIcon("document-save")
            .when(anyNode),
        command("pmnuOpenProjectDir", "Open Project's Directory (Explorer)",
                &T::pmnuOpenProjectDirClick)
            .withIcon("folder-open"),
        command("pmnuOpenCommandPromptAtProjectDir", "Open Command Prompt at Project's Dir",
                &T::pmnuOpenCommandPromptAtProjectDirClick)
            .withIcon("utilities-terminal"),
        command("pmnuOpenCompilerDir", "Open Project's Compiler Location's Dir (Explorer)",
                &T::pmnuOpenCompilerDirClick)
            .withIcon("folder-open"),
        command("pmnuOpenCommandPromptAtCompilerDir",
                "Open Command Prompt at Project's Compiler Location",
                &T::pmnuOpenCommandPromptAtCompilerDirClick),
        command("pmnuRenameProject", "Rename Project", &T::pmnuRenameProjectClick).when(anyNode),
        command("pmnuProjectProperties", "Project Properties", &T::pmnuProjectPropertiesClick)
            .withIcon("document-properties")
            .when(anyNode),
        command("pmnuCloseProject", "Close Project", &T::pmnuCloseProjectClick)
            .withIcon("document-close")
            .when(anyNode),

        subMenu("pmnuExternalDocuments", "External Documents"),
        command("pmnuAddExternalDocuments", "Add External Document(s)",
                &T::pmnuAddExternalDocumentsClick)
            .withIcon("list-add")
            .when(anyNode),
        command("pmnuRemoveExternalDocument", "Remove External Document",
                &T::pmnuRemoveExternalDocumentClick)
            .withIcon("list-remove")
            .when(documentNode),
    });
}

QAction* ProjectTree::action(const QString& name) const {
    return commands_.action(name);
}

void ProjectTree::UpdateProjectPopup() {
    commands_.updateStates();
}

// ---------------------------------------------------------------- keys and mouse

void ProjectTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        tvOrbProjectsDeleteKey();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ProjectTree::mousePressEvent(QMouseEvent* event) {
    // A right press picks the node under the pointer before the pop-up opens.
    if (event->button() == Qt::RightButton) {
        if (QTreeWidgetItem* node = itemAt(event->position().toPoint()))
            setCurrentItem(node);
    }
    QTreeWidget::mousePressEvent(event);
    if (topLevelItemCount() > 0)
        UpdateProjectPopup();
}

void ProjectTree::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (topLevelItemCount() > 0)
        UpdateProjectPopup();
}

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

int ProjectTree::kindOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKindRole).toInt() : -1;
}

QTreeWidgetItem* ProjectTree::newNode(QTreeWidgetItem* parent, const QString& text, int kind,
                                      int image, const QString& path) {
    auto* node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem({text});
    node->setData(0, kKindRole, kind);
    node->setData(0, kImageRole, image);
    if (!path.isEmpty())
        setPath(node, path);
    if (treeImage)
        node->setIcon(0, treeImage(image));
    return node;
}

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
    const QString project = projectPathOf(topLevelOf(filesNode));
    const QString dir = ProjectServices::ProjectDirOf(project);
    QString relative;
    if (pathIsFull) {
        relative = path.startsWith(dir + PathForms::kSeparator)
                       ? path.mid(dir.size())
                       : ProjectServices::RelativeProjectPath(project, path);
    } else {
        relative = path.startsWith(ProjectServices::kProjectDirMarker)
                       ? path.mid(ProjectServices::kProjectDirMarker.size())
                       : path;
        relative = PathForms::fromWindowsSeparators(relative);
    }
    const QString full = dir + relative;
    QTreeWidgetItem* file =
        newNode(filesNode, StringHelpers::GetFileNamePart(relative), FileNode, kFileImage, full);
    newNode(file, relative, RelativePathNode, kPathImage, full);
    filesNode->setExpanded(true);
    return file;
}

QTreeWidgetItem* ProjectTree::AddFileNodeToProject(const QString& project, const QString& path,
                                                   bool pathIsFull) {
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
    const std::optional<QStringList> lines = LineFiles::readLines(path);
    const std::optional<QStringList> files =
        lines ? ProjectServices::GetProjectFiles(path, prompter_) : std::nullopt;
    if (!files) {
        prompter_.message(QStringLiteral("Cannot open ") + path, PromptIcon::Error);
        return false;
    }
    const int typeImage =
        ProjectTypeImageIndex(ProjectServices::ReadProjectKey(path, ProjectKeys::kProjectType));

    QTreeWidgetItem* project =
        newNode(nullptr, StringHelpers::GetFileNamePart(path), ProjectNode, kProjectImage, path);
    addTopLevelItem(project);
    QTreeWidgetItem* pathNode = newNode(project, kProjectPathText, ProjectPathNode, kFileImage);
    newNode(pathNode, path, ProjectPathNode, typeImage, path);
    QTreeWidgetItem* filesNode = newNode(project, kFilesText, FilesNode, typeImage);
    for (const QString& file : *files)
        AddFileNode(filesNode, file, true);

    QTreeWidgetItem* documentsNode =
        newNode(project, kDocumentsText, DocumentsNode, kDocumentsImage);
    const QStringList documents = StringHelpers::SplitString(
        ProjectServices::ReadProjectKey(path, ProjectKeys::kDocuments), u';', true);
    for (const QString& document : documents) {
        if (!document.isEmpty())
            AddDocumentNode(documentsNode, document);
    }

    documentsNode->setExpanded(true);
    setCurrentItem(project);
    project->setExpanded(true);
    filesNode->setExpanded(true);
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
    return project == QLatin1String("0") ? project : ProjectServices::ProjectDirOf(project);
}

QString ProjectTree::filePathOf(const QTreeWidgetItem* node) {
    const int kind = kindOf(node);
    return kind == FileNode || kind == RelativePathNode ? pathOf(node) : QStringLiteral("0");
}

QString ProjectTree::SelectedFilePath() const {
    return filePathOf(selectedNode());
}

QTreeWidgetItem* ProjectTree::SelectedFileNode() const {
    QTreeWidgetItem* node = selectedNode();
    if (kindOf(node) == FileNode)
        return node;
    if (kindOf(node) == RelativePathNode)
        return node->parent();
    return nullptr;
}

QStringList ProjectTree::projectFiles(const QString& project) const {
    QStringList files;
    QTreeWidgetItem* filesNode = childOfKind(projectNode(project), FilesNode);
    if (!filesNode)
        return files;
    for (int i = 0; i < filesNode->childCount(); ++i)
        files << pathOf(filesNode->child(i));
    return files;
}

bool ProjectTree::requireSelection() {
    if (SelectedProjectNode())
        return true;
    prompter_.message(kNoProjectSelected);
    return false;
}

QTreeWidgetItem* ProjectTree::selectedFilesNode() {
    QTreeWidgetItem* node = childOfKind(SelectedProjectNode(), FilesNode);
    if (!node)
        prompter_.message(kFilesNodeMissing);
    return node;
}

QTreeWidgetItem* ProjectTree::selectedDocumentsNode() {
    QTreeWidgetItem* node = childOfKind(SelectedProjectNode(), DocumentsNode);
    if (!node)
        prompter_.message(kDocumentsNodeMissing);
    return node;
}

// ---------------------------------------------------------------- documents

QStringList ProjectTree::documentPaths(const QTreeWidgetItem* documentsNode) {
    QStringList paths;
    for (int i = 0; documentsNode && i < documentsNode->childCount(); ++i)
        paths << pathOf(documentsNode->child(i));
    return paths;
}

bool ProjectTree::writeDocuments(const QString& project, const QStringList& documents) {
    return ProjectServices::WriteProjectKey(project, ProjectKeys::kDocuments, documents.join(u';'));
}

bool ProjectTree::SaveProjectDocuments() {
    QTreeWidgetItem* documentsNode = childOfKind(SelectedProjectNode(), DocumentsNode);
    if (!documentsNode)
        return false;
    return writeDocuments(SelectedProjectPath(), documentPaths(documentsNode));
}

void ProjectTree::pmnuAddExternalDocumentsClick() {
    if (!requireSelection())
        return;
    QTreeWidgetItem* documentsNode = selectedDocumentsNode();
    if (!documentsNode)
        return;
    FileDialogRequest request;
    request.title = action(QStringLiteral("pmnuAddExternalDocuments"))->text().trimmed();
    request.filter = openDialogFilter ? openDialogFilter() : QString();
    request.multiple = true;
    const QStringList chosen = prompter_.openFiles(request);
    if (chosen.isEmpty())
        return;
    // The file first, the tree after, so a failed write leaves both as they were.
    if (!writeDocuments(SelectedProjectPath(), documentPaths(documentsNode) + chosen))
        return;
    for (const QString& path : chosen)
        AddDocumentNode(documentsNode, path);
    documentsNode->setExpanded(true);
}

void ProjectTree::removeSelectedDocument() {
    QTreeWidgetItem* node = selectedNode();
    if (kindOf(node) == DocumentPathNode)
        node = node->parent();
    if (kindOf(node) != DocumentNode)
        return;
    QTreeWidgetItem* documentsNode = node->parent();
    QStringList remaining;
    for (int i = 0; i < documentsNode->childCount(); ++i) {
        QTreeWidgetItem* document = documentsNode->child(i);
        if (document != node)
            remaining << pathOf(document);
    }
    if (!writeDocuments(projectPathOf(topLevelOf(node)), remaining))
        return;
    delete node;
    UpdateProjectPopup();
}

void ProjectTree::pmnuRemoveExternalDocumentClick() {
    if (requireSelection())
        removeSelectedDocument();
}

// ---------------------------------------------------------------- files

void ProjectTree::pmnuAddNewProjectFileClick() {
    if (!requireSelection())
        return;
    if (filePropertiesDialog)
        filePropertiesDialog(SelectedProjectPath(), QString(), true);
}

void ProjectTree::pmnuAddExistingFilesClick() {
    QTreeWidgetItem* projectNode = SelectedProjectNode();
    if (!projectNode)
        return;
    QTreeWidgetItem* filesNode = selectedFilesNode();
    if (!filesNode)
        return;
    const QString project = projectPathOf(projectNode);
    const QString dir = ProjectServices::ProjectDirOf(project);
    FileDialogRequest request;
    request.title = action(QStringLiteral("pmnuAddExistingFiles"))->text().trimmed();
    request.folder = dir;
    request.filter = openDialogFilter ? openDialogFilter() : QString();
    request.multiple = true;
    QStringList chosen;
    for (;;) {
        chosen = prompter_.openFiles(request);
        if (chosen.isEmpty())
            return;
        // Every chosen file, not just the first: a section can only name a
        // file below the project directory.
        const bool inside = std::all_of(chosen.cbegin(), chosen.cend(), [&](const QString& f) {
            return PathForms::isInsideFolder(f, dir);
        });
        if (inside)
            break;
        prompter_.message(
            QStringLiteral("The selected file must be within the project directory itself."));
        request.folder = dir;
    }
    for (const QString& file : chosen) {
        if (ProjectServices::ProjectFileExists(project, file, prompter_)) {
            prompter_.message(file +
                              QStringLiteral(" cannot be added because it already exists in your "
                                             "project."));
            continue;
        }
        using ProjectServices::WriteProjectFileKey;
        const bool written =
            WriteProjectFileKey(project, file, ProjectKeys::kFileParameters, QString()) &&
            WriteProjectFileKey(project, file, ProjectKeys::kFileCommandString,
                                QStringLiteral("$(PRJCOMP) $(CMPFILE)")) &&
            WriteProjectFileKey(project, file, ProjectKeys::kFileIncludeDirs, QString()) &&
            WriteProjectFileKey(project, file, ProjectKeys::kUseShortPaths, QStringLiteral("0"));
        if (written)
            AddFileNode(filesNode, ProjectServices::ProjectSectionName(project, file), false);
    }
}

void ProjectTree::removeSelectedFile() {
    QTreeWidgetItem* fileNode = SelectedFileNode();
    if (!fileNode)
        return;
    const QString project = SelectedProjectPath();
    if (!ProjectServices::RemoveProjectFileSection(project, SelectedFilePath()))
        return;
    delete fileNode;
    UpdateProjectPopup();
}

void ProjectTree::pmnuRemoveFromProjectClick() {
    if (requireSelection())
        removeSelectedFile();
}

void ProjectTree::pmnuDuplicateFileClick() {
    QTreeWidgetItem* fileNode = SelectedFileNode();
    if (!fileNode)
        return;
    const QString project = SelectedProjectPath();
    const QString source = SelectedFilePath();
    QTreeWidgetItem* filesNode = selectedFilesNode();
    if (!filesNode)
        return;
    // "Main.cpp" gives "Main2.CPP", then "main3.cpp", "main4.cpp"... Only the
    // name is lower-cased, and a name taken in any letter case is taken.
    const QString folder = StringHelpers::GetDirFromPath(source);
    const QString name = StringHelpers::GetFileNamePart(source);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? u'.' + name.mid(dot + 1).toUpper() : QString();
    const QStringList taken = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    const auto isTaken = [&taken](const QString& candidate) {
        return taken.contains(candidate, Qt::CaseInsensitive);
    };
    QString candidate = base + QStringLiteral("2") + extension;
    for (int n = 2; isTaken(candidate); ++n)
        candidate = (base + QString::number(n) + extension).toLower();
    const QString target = folder + PathForms::kSeparator + candidate;

    if (doFailSafe_)
        doFailSafe_();
    if (!DesktopActions::CopyFileSilently(source, target, prompter_))
        return;
    AddFileNode(filesNode, target, true);
    ProjectServices::CopyProjectFileSection(project, source, target, prompter_);
}

void ProjectTree::pmnuOpenFileDirClick() {
    if (SelectedProjectNode())
        DesktopActions::OpenExplorerAt(SelectedFilePath(), prompter_);
}

void ProjectTree::pmnuOpenCommandPromptAtFileDirClick() {
    if (SelectedProjectNode())
        DesktopActions::OpenCommandPromptAt(SelectedFilePath(), folders_.outputDir(), prompter_);
}

void ProjectTree::pmnuFilePropertiesClick() {
    if (!requireSelection())
        return;
    QTreeWidgetItem* node = selectedNode();
    switch (kindOf(node)) {
    case FilesNode:
    case DocumentsNode:
        return;
    case DocumentNode:
    case DocumentPathNode:
        DesktopActions::ShowShellProperties(pathOf(node), prompter_);
        return;
    default:
        // Project nodes stand for no source file; the dialog needs one.
        if (SelectedFilePath() != QLatin1String("0") && filePropertiesDialog)
            filePropertiesDialog(SelectedProjectPath(), SelectedFilePath(), false);
    }
}

// ---------------------------------------------------------------- renames

std::optional<QString> ProjectTree::askNewName(const QString& heading, const QString& path,
                                               const QString& current) {
    InputRequest request;
    request.caption = QStringLiteral("OrbIDE User Input Dialog");
    request.pageCaption = heading;
    request.groupCaption = heading;
    request.firstLine = QStringLiteral("This will let you rename ") + path +
                        QStringLiteral(" to the name you will specify below.");
    request.secondLine = QStringLiteral("Enter the new name without the path. Please make sure "
                                        "you include the extension.");
    request.twoLines = true;
    request.initialText = current;
    editing_ = true;
    const std::optional<QString> answer = prompter_.input(request);
    editing_ = false;
    if (!answer || answer->trimmed().isEmpty() || answer->trimmed() == current)
        return std::nullopt;
    // A typed name must stay a name: it can never reach another folder.
    if (!StringHelpers::IsValidFileName(*answer)) {
        prompter_.message(kInvalidName);
        return std::nullopt;
    }
    return answer->trimmed();
}

void ProjectTree::pmnuRenameFileClick() {
    if (!requireSelection())
        return;
    QTreeWidgetItem* node = selectedNode();
    if (kindOf(node) == RelativePathNode) {
        node = node->parent();
        setCurrentItem(node);
    }
    if (kindOf(node) == ProjectNode) {
        pmnuRenameProjectClick();
        return;
    }
    if (kindOf(node) != FileNode)
        return;
    const std::optional<QString> name =
        askNewName(QStringLiteral("Rename File"), SelectedFilePath(),
                   StringHelpers::GetFileNamePart(SelectedFilePath()));
    if (name)
        renameFile(node, *name);
}

void ProjectTree::pmnuRenameProjectClick() {
    QTreeWidgetItem* node = SelectedProjectNode();
    if (!node)
        return;
    setCurrentItem(node);
    const std::optional<QString> name =
        askNewName(QStringLiteral("Rename Project"), projectPathOf(node),
                   StringHelpers::GetFileNamePart(projectPathOf(node)));
    if (name)
        renameProject(node, *name);
}

void ProjectTree::renameProject(QTreeWidgetItem* node, const QString& name) {
    const QString oldPath = projectPathOf(node);
    const QString newPath = ProjectServices::ProjectDirOf(oldPath) + PathForms::kSeparator + name;
    if (QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath)) {
        prompter_.message(QStringLiteral("An error occured while trying to rename ") + oldPath +
                              QStringLiteral(". Is there a file with the same name in the folder?"),
                          PromptIcon::Error);
        return;
    }
    node->setText(0, name);
    setPath(node, newPath);
    if (QTreeWidgetItem* pathNode = childOfKind(node, ProjectPathNode);
        pathNode && pathNode->childCount() > 0) {
        pathNode->child(0)->setText(0, newPath);
        setPath(pathNode->child(0), newPath);
    }
    for (QString& entry : openProjects_) {
        if (PathForms::isSamePath(entry, oldPath)) {
            entry = newPath;
            break;
        }
    }
}

QString ProjectTree::expandedFileCommand(const QString& project, const QString& file) const {
    CompilingFileClass compiling;
    compiling.InProject = true;
    compiling.ProjectPath = project;
    compiling.FilePath = file;
    return CommandExpander(folders_, prompter_).ExpandCommandForFile(compiling);
}

void ProjectTree::renameFile(QTreeWidgetItem* node, const QString& name) {
    const QString project = projectPathOf(topLevelOf(node));
    const QString oldPath = filePathOf(node);
    const QString shortOld = PathForms::shortPath(oldPath);
    if (!QFileInfo::exists(oldPath)) {
        prompter_.message(QStringLiteral("The file ") + oldPath +
                              QStringLiteral(" cannot be renamed because it does not exist on "
                                             "disk."),
                          PromptIcon::Error);
        return;
    }
    const QString newPath = StringHelpers::GetDirFromPath(oldPath) + PathForms::kSeparator + name;
    if (doFailSafe_)
        doFailSafe_();
    if (QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath)) {
        prompter_.message(QStringLiteral("An error occured while trying to rename ") + oldPath +
                              QStringLiteral(".\n\nMake sure a file with the same name does not "
                                             "already exist in the same location."),
                          PromptIcon::Error);
        return;
    }
    node->setText(0, name);
    setPath(node, newPath);
    if (node->childCount() > 0) {
        node->child(0)->setText(0, newPath.mid(ProjectServices::ProjectDirOf(project).size()));
        setPath(node->child(0), newPath);
    }
    documents_.FollowRenamedFile(oldPath, newPath);
    ProjectServices::ReplaceProjectSectionFromFileName(project, oldPath, newPath, prompter_);
    ProjectServices::UpdateProjectFileEntry(project, shortOld, PathForms::shortPath(newPath),
                                            prompter_);

    const PromptAnswer answer = prompter_.message(
        QStringLiteral("You just renamed your file. I have updated your project's compiler command "
                       "string to reflect the changes. Is the following correct?\n\nInternal "
                       "Command String: ") +
            ProjectServices::GetFileCommandString(project, newPath) +
            QStringLiteral("\nReal Command String: ") + expandedFileCommand(project, newPath) +
            QStringLiteral("\n\nIf this is not correct please notify me about the error. Pressing "
                           "\"No\" will show the \"File Properties\" dialog and that will "
                           "automatically build the right command upon dialog \"Show Up\" based on "
                           "the settings in the project files."),
        PromptIcon::Information, PromptButtons::YesNo);
    if (answer != PromptAnswer::Yes && filePropertiesDialog)
        filePropertiesDialog(project, newPath, false);
}

// ---------------------------------------------------------------- projects

void ProjectTree::pmnuCompileProjectClick() {
    emit compileProjectRequested();
}

void ProjectTree::pmnuCreateNewProjectClick() {
    if (!newProjectDialog)
        return;
    const QString created = newProjectDialog();
    if (!created.isEmpty())
        OpenProject(created);
}

void ProjectTree::pmnuOpenExistingProjectClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open OrbIDE Project");
    request.filter = kProjectFilter;
    const QStringList chosen = prompter_.openFiles(request);
    if (!chosen.isEmpty())
        OpenProject(chosen.first());
}

void ProjectTree::pmnuSaveProjectClick() {
    if (!SelectedProjectNode())
        return;
    QTreeWidgetItem* filesNode = selectedFilesNode();
    if (!filesNode)
        return;
    if (filesNode->childCount() == 0) {
        prompter_.message(QStringLiteral("Your project is empty. You must add at least one project "
                                         "file before using this option."));
        return;
    }
    const QStringList files = projectFiles(SelectedProjectPath());
    if (prompter_.message(QStringLiteral("This will save all of your compiling files in your "
                                         "project that are currently open. Your compiling files "
                                         "are in the [FILES] section of your project.\n\nWould you "
                                         "like to continue?"),
                          PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    for (const QString& file : files) {
        const int index = documents_.IndexOfDocument(file);
        if (index >= 0)
            documents_.SaveDocument(index, documents_.Documents[index]->FileName);
    }
}

void ProjectTree::pmnuOpenProjectDirClick() {
    if (SelectedProjectNode())
        DesktopActions::OpenExplorerAt(SelectedProjectPath(), prompter_);
}

void ProjectTree::pmnuOpenCommandPromptAtProjectDirClick() {
    if (SelectedProjectNode())
        DesktopActions::OpenCommandPromptAt(SelectedProjectPath(), folders_.outputDir(), prompter_);
}

void ProjectTree::pmnuOpenCompilerDirClick() {
    if (SelectedProjectNode())
        DesktopActions::OpenExplorerAt(
            ProjectServices::ReadProjectKey(SelectedProjectPath(), ProjectKeys::kCompilerLocation),
            prompter_);
}

void ProjectTree::pmnuOpenCommandPromptAtCompilerDirClick() {
    if (SelectedProjectNode())
        DesktopActions::OpenCommandPromptAt(
            ProjectServices::ReadProjectKey(SelectedProjectPath(), ProjectKeys::kCompilerLocation),
            folders_.outputDir(), prompter_);
}

void ProjectTree::pmnuProjectPropertiesClick() {
    if (SelectedProjectNode() && projectPropertiesDialog)
        projectPropertiesDialog(SelectedProjectPath());
}

void ProjectTree::closeSelectedProject() {
    QTreeWidgetItem* node = SelectedProjectNode();
    if (!node)
        return;
    const int index = indexOfTopLevelItem(node);
    delete takeTopLevelItem(index);
    if (index < openProjects_.size())
        openProjects_.removeAt(index);
    UpdateProjectPopup();
}

void ProjectTree::pmnuCloseProjectClick() {
    closeSelectedProject();
}

// ---------------------------------------------------------------- double click and Delete

void ProjectTree::tvOrbProjectsDblClick() {
    QTreeWidgetItem* node = selectedNode();
    if (!node)
        return;
    if (kindOf(node) == DocumentNode || kindOf(node) == DocumentPathNode) {
        Desktop::openPath(pathOf(node));
        return;
    }
    const QString file = SelectedFilePath();
    if (file == QLatin1String("0"))
        return;
    const int index = documents_.IndexOfDocument(file);
    if (index >= 0) {
        documents_.ActivateDocument(index, true);
    } else if (!QFileInfo::exists(file)) {
        prompter_.message(file + QStringLiteral(" does not exist on disk."), PromptIcon::Error);
    } else if (documents_.OpenDocument(file)) {
        documents_.ActivateDocument(documents_.IndexOfDocument(file), true);
    }
}

void ProjectTree::tvOrbProjectsDeleteKey() {
    if (editing_)
        return;
    switch (kindOf(selectedNode())) {
    case DocumentNode:
    case DocumentPathNode:
        removeSelectedDocument();
        break;
    case FileNode:
    case RelativePathNode:
        removeSelectedFile();
        break;
    case ProjectNode:
    case ProjectPathNode:
        closeSelectedProject();
        break;
    default:
        break;
    }
}
