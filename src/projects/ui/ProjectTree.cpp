#include "projects/ui/ProjectTree.h"

#include "compile/CommandExpansion.h"
#include "compile/CompilerKinds.h"
#include "compile/OrbCompileClass.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/FilesByType.h"
#include "platform/AppFolders.h"
#include "platform/Desktop.h"
#include "platform/DesktopActions.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"
#include "projects/ProjectServices.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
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

constexpr int kProjectImage = 0;
constexpr int kDocumentsImage = 11;
constexpr int kFileImage = 12;
constexpr int kPathImage = 13;

} // namespace

ProjectTree::ProjectTree(QTreeWidget* tvOrbProjects, QStringList& openProjects,
                         DocumentTable& documents, const AppFolders& folders, Prompter& prompter,
                         std::function<void()> doFailSafe, QObject* parent)
    : QObject(parent), tree_(tvOrbProjects), openProjects_(openProjects), documents_(documents),
      folders_(folders), prompter_(prompter), doFailSafe_(std::move(doFailSafe)) {
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names change through the rename commands, never in place, so a double
    // click always opens.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    buildPopup();
    connect(tree_, &QWidget::customContextMenuRequested, this, &ProjectTree::showPopup);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] { tvOrbProjectsDblClick(); });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateProjectPopup(); });
    tree_->installEventFilter(this);
    treeObject_ = tree_.data();
    treeViewport_ = tree_->viewport();
    tree_->viewport()->installEventFilter(this);
    UpdateProjectPopup();
}

ProjectTree::~ProjectTree() {
    if (tree_) {
        tree_->removeEventFilter(this);
        tree_->viewport()->removeEventFilter(this);
    }
}

// ---------------------------------------------------------------- pop-up

QAction* ProjectTree::addItem(QMenu* menu, const QString& name, const QString& caption,
                              void (ProjectTree::*handler)()) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    connect(item, &QAction::triggered, this, handler);
    actions_.insert(name, item);
    return item;
}

void ProjectTree::buildPopup() {
    pmProjects_ = new QMenu(tree_);
    pmProjects_->setObjectName(QStringLiteral("pmProjects"));
    QMenu* pm = pmProjects_;
    addItem(pm, QStringLiteral("pmnuCompileProject"), QStringLiteral("Compile Project"),
            &ProjectTree::pmnuCompileProjectClick);
    pm->addSeparator();
    addItem(pm, QStringLiteral("pmnuAddNewProjectFile"), QStringLiteral("Add New Project File"),
            &ProjectTree::pmnuAddNewProjectFileClick);
    addItem(pm, QStringLiteral("pmnuAddExistingFiles"),
            QStringLiteral("Add Existing File(s) To Project"),
            &ProjectTree::pmnuAddExistingFilesClick);
    pm->addSeparator();
    addItem(pm, QStringLiteral("pmnuCreateNewProject"), QStringLiteral("Create New Project"),
            &ProjectTree::pmnuCreateNewProjectClick);
    addItem(pm, QStringLiteral("pmnuOpenExistingProject"), QStringLiteral("Open Exisiting Project"),
            &ProjectTree::pmnuOpenExistingProjectClick);
    pm->addSeparator();

    QMenu* fileOptions = pm->addMenu(QStringLiteral("File Options"));
    fileOptions->menuAction()->setObjectName(QStringLiteral("pmnuFileOptions"));
    actions_.insert(QStringLiteral("pmnuFileOptions"), fileOptions->menuAction());
    addItem(fileOptions, QStringLiteral("pmnuRenameFile"), QStringLiteral("Rename File"),
            &ProjectTree::pmnuRenameFileClick);
    addItem(fileOptions, QStringLiteral("pmnuDuplicateFile"), QStringLiteral("Duplicate File"),
            &ProjectTree::pmnuDuplicateFileClick);
    fileOptions->addSeparator();
    addItem(fileOptions, QStringLiteral("pmnuOpenFileDir"),
            QStringLiteral("Open File's Directory (Explorer)"), &ProjectTree::pmnuOpenFileDirClick);
    addItem(fileOptions, QStringLiteral("pmnuOpenCommandPromptAtFileDir"),
            QStringLiteral("Open Command Prompt at File's Dir"),
            &ProjectTree::pmnuOpenCommandPromptAtFileDirClick);
    fileOptions->addSeparator();
    addItem(fileOptions, QStringLiteral("pmnuRemoveFromProject"),
            QStringLiteral("Remove From Project"), &ProjectTree::pmnuRemoveFromProjectClick);
    addItem(fileOptions, QStringLiteral("pmnuFileProperties"), QStringLiteral("File Properties"),
            &ProjectTree::pmnuFilePropertiesClick);

    QMenu* projectOptions = pm->addMenu(QStringLiteral("Project Options"));
    projectOptions->menuAction()->setObjectName(QStringLiteral("pmnuProjectOptions"));
    actions_.insert(QStringLiteral("pmnuProjectOptions"), projectOptions->menuAction());
    addItem(projectOptions, QStringLiteral("pmnuSaveProject"), QStringLiteral("Save Project"),
            &ProjectTree::pmnuSaveProjectClick);
    projectOptions->addSeparator();
    addItem(projectOptions, QStringLiteral("pmnuOpenProjectDir"),
            QStringLiteral("Open Project's Directory (Explorer)"),
            &ProjectTree::pmnuOpenProjectDirClick);
    addItem(projectOptions, QStringLiteral("pmnuOpenCommandPromptAtProjectDir"),
            QStringLiteral("Open Command Prompt at Project's Dir"),
            &ProjectTree::pmnuOpenCommandPromptAtProjectDirClick);
    addItem(projectOptions, QStringLiteral("pmnuOpenCompilerDir"),
            QStringLiteral("Open Project's Compiler Location's Dir (Explorer)"),
            &ProjectTree::pmnuOpenCompilerDirClick);
    addItem(projectOptions, QStringLiteral("pmnuOpenCommandPromptAtCompilerDir"),
            QStringLiteral("Open Command Prompt at Project's Compiler Location"),
            &ProjectTree::pmnuOpenCommandPromptAtCompilerDirClick);
    projectOptions->addSeparator();
    addItem(projectOptions, QStringLiteral("pmnuRenameProject"), QStringLiteral("Rename Project"),
            &ProjectTree::pmnuRenameProjectClick);
    addItem(projectOptions, QStringLiteral("pmnuProjectProperties"),
            QStringLiteral("Project Properties"), &ProjectTree::pmnuProjectPropertiesClick);

    addItem(pm, QStringLiteral("pmnuCloseProject"), QStringLiteral("Close Project"),
            &ProjectTree::pmnuCloseProjectClick);
    pm->addSeparator();
    QMenu* external = pm->addMenu(QStringLiteral("External Documents"));
    external->menuAction()->setObjectName(QStringLiteral("pmnuExternalDocuments"));
    actions_.insert(QStringLiteral("pmnuExternalDocuments"), external->menuAction());
    addItem(external, QStringLiteral("pmnuAddExternalDocuments"),
            QStringLiteral("Add External Document(s)"),
            &ProjectTree::pmnuAddExternalDocumentsClick);
    addItem(external, QStringLiteral("pmnuRemoveExternalDocument"),
            QStringLiteral("Remove External Document"),
            &ProjectTree::pmnuRemoveExternalDocumentClick);

    connect(pmProjects_, &QMenu::aboutToShow, this, [this] { UpdateProjectPopup(); });
}

QAction* ProjectTree::action(const QString& name) const {
    return actions_.value(name, nullptr);
}

void ProjectTree::UpdateProjectPopup() {
    static const char* const alwaysReset[] = {"pmnuRenameFile",
                                              "pmnuRemoveFromProject",
                                              "pmnuFileProperties",
                                              "pmnuCompileProject",
                                              "pmnuRenameProject",
                                              "pmnuCloseProject",
                                              "pmnuProjectProperties",
                                              "pmnuSaveProject",
                                              "pmnuProjectOptions",
                                              "pmnuAddNewProjectFile",
                                              "pmnuAddExistingFiles",
                                              "pmnuAddExternalDocuments",
                                              "pmnuRemoveExternalDocument",
                                              "pmnuDuplicateFile",
                                              "pmnuFileOptions"};
    for (const char* name : alwaysReset)
        actions_.value(QLatin1String(name))->setEnabled(false);
    const auto enable = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            actions_.value(QLatin1String(name))->setEnabled(true);
    };
    if (const QTreeWidgetItem* node = selectedNode()) {
        enable({"pmnuCompileProject", "pmnuRenameProject", "pmnuCloseProject",
                "pmnuProjectProperties", "pmnuSaveProject", "pmnuProjectOptions"});
        const int kind = kindOf(node);
        if (kind == FileNode || kind == RelativePathNode)
            enable({"pmnuRenameFile", "pmnuRemoveFromProject", "pmnuFileProperties",
                    "pmnuDuplicateFile", "pmnuFileOptions"});
        if (kind == DocumentNode || kind == DocumentPathNode)
            enable({"pmnuFileProperties", "pmnuRemoveExternalDocument"});
        enable({"pmnuAddExternalDocuments", "pmnuAddNewProjectFile", "pmnuAddExistingFiles"});
    }
    emit compileProjectEnabledChanged(
        actions_.value(QStringLiteral("pmnuCompileProject"))->isEnabled());
}

void ProjectTree::showPopup(const QPoint& position) {
    // The right button picks the node under the pointer first.
    if (QTreeWidgetItem* node = tree_->itemAt(position))
        tree_->setCurrentItem(node);
    UpdateProjectPopup();
    pmProjects_->popup(tree_->viewport()->mapToGlobal(position));
}

bool ProjectTree::eventFilter(QObject* watched, QEvent* event) {
    // Events still arrive while the tree is being destroyed, so they are
    // matched against the plain pointers kept at the start.
    if (watched == treeObject_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        tvOrbProjectsDeleteKey();
        return true;
    }
    if (watched == treeViewport_ &&
        (event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonRelease) &&
        tree_->topLevelItemCount() > 0) {
        // A right press selects before the pop-up opens; the enabling follows
        // the selection either way.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
            if (QTreeWidgetItem* node = tree_->itemAt(mouse->position().toPoint()))
                tree_->setCurrentItem(node);
        }
        UpdateProjectPopup();
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- nodes

int ProjectTree::ProjectTypeImageIndex(const QString& projectType) {
    return CompilerKinds::imageOfProjectType(projectType);
}

int ProjectTree::kindOf(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKindRole).toInt() : -1;
}

QTreeWidgetItem* ProjectTree::newNode(QTreeWidgetItem* parent, const QString& text, int kind,
                                      int image) {
    auto* node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem({text});
    node->setData(0, kKindRole, kind);
    node->setData(0, kImageRole, image);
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

QString ProjectTree::projectPathOf(const QTreeWidgetItem* projectNode) {
    if (!projectNode || projectNode->childCount() == 0 || projectNode->child(0)->childCount() == 0)
        return QStringLiteral("0");
    return projectNode->child(0)->child(0)->text(0);
}

QTreeWidgetItem* ProjectTree::projectNode(const QString& project) const {
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* node = tree_->topLevelItem(i);
        if (projectPathOf(node) == project)
            return node;
    }
    return nullptr;
}

QTreeWidgetItem* ProjectTree::AddFileNode(QTreeWidgetItem* filesNode, const QString& path,
                                          bool pathIsFull) {
    if (!filesNode)
        return nullptr;
    QString relative;
    if (pathIsFull) {
        const QString dir = ProjectServices::ProjectDirOf(projectPathOf(topLevelOf(filesNode)));
        relative =
            path.startsWith(dir + PathForms::kSeparator)
                ? path.mid(dir.size())
                : ProjectServices::RelativeProjectPath(projectPathOf(topLevelOf(filesNode)), path);
    } else {
        relative = path.startsWith(ProjectServices::kProjectDirMarker)
                       ? path.mid(ProjectServices::kProjectDirMarker.size())
                       : path;
        relative = PathForms::fromWindowsSeparators(relative);
    }
    QTreeWidgetItem* file =
        newNode(filesNode, StringHelpers::GetFileNamePart(relative), FileNode, kFileImage);
    newNode(file, relative, RelativePathNode, kPathImage);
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
    QTreeWidgetItem* document =
        newNode(documentsNode, StringHelpers::GetFileNamePart(path), DocumentNode, kPathImage);
    newNode(document, path, DocumentPathNode, kPathImage);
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
    const int typeImage = ProjectTypeImageIndex(
        ProjectServices::ReadProjectKey(path, QStringLiteral("Project Type")));

    QTreeWidgetItem* project =
        newNode(nullptr, StringHelpers::GetFileNamePart(path), ProjectNode, kProjectImage);
    tree_->addTopLevelItem(project);
    QTreeWidgetItem* pathNode = newNode(project, kProjectPathText, ProjectPathNode, kFileImage);
    newNode(pathNode, path, ProjectPathNode, typeImage);
    QTreeWidgetItem* filesNode = newNode(project, kFilesText, FilesNode, typeImage);
    for (const QString& file : *files)
        AddFileNode(filesNode, file, true);

    QTreeWidgetItem* documentsNode =
        newNode(project, kDocumentsText, DocumentsNode, kDocumentsImage);
    const QStringList documents = StringHelpers::SplitString(
        ProjectServices::ReadProjectKey(path, QStringLiteral("Documents")), u';', true);
    for (const QString& document : documents) {
        if (!document.isEmpty())
            AddDocumentNode(documentsNode, document);
    }

    documentsNode->setExpanded(true);
    tree_->setCurrentItem(project);
    project->setExpanded(true);
    filesNode->setExpanded(true);
    openProjects_ << path;
    UpdateProjectPopup();
    return true;
}

// ---------------------------------------------------------------- selection

QTreeWidgetItem* ProjectTree::selectedNode() const {
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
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

QString ProjectTree::filePathOf(const QTreeWidgetItem* node) const {
    const QString dir = ProjectServices::ProjectDirOf(projectPathOf(topLevelOf(node)));
    if (kindOf(node) == FileNode && node->childCount() > 0)
        return dir + node->child(0)->text(0);
    if (kindOf(node) == RelativePathNode)
        return dir + node->text(0);
    return QStringLiteral("0");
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
    const QString dir = ProjectServices::ProjectDirOf(project);
    for (int i = 0; i < filesNode->childCount(); ++i) {
        if (filesNode->child(i)->childCount() > 0)
            files << dir + filesNode->child(i)->child(0)->text(0);
    }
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

QStringList ProjectTree::documentPaths(const QTreeWidgetItem* documentsNode) const {
    QStringList paths;
    for (int i = 0; documentsNode && i < documentsNode->childCount(); ++i) {
        if (documentsNode->child(i)->childCount() > 0)
            paths << documentsNode->child(i)->child(0)->text(0);
    }
    return paths;
}

bool ProjectTree::writeDocuments(const QString& project, const QStringList& documents) {
    return ProjectServices::WriteProjectKey(project, QStringLiteral("Documents"),
                                            documents.join(u';'));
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
        if (document != node && document->childCount() > 0)
            remaining << document->child(0)->text(0);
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
            WriteProjectFileKey(project, file, QStringLiteral("File Parameters"), QString()) &&
            WriteProjectFileKey(project, file, QStringLiteral("File Command String"),
                                QStringLiteral("$(PRJCOMP) $(CMPFILE)")) &&
            WriteProjectFileKey(project, file, QStringLiteral("File Include Dirs"), QString()) &&
            WriteProjectFileKey(project, file, QStringLiteral("Use Short Paths"),
                                QStringLiteral("0"));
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
        if (node->childCount() > 0)
            DesktopActions::ShowShellProperties(node->child(0)->text(0), prompter_);
        return;
    case DocumentPathNode:
        DesktopActions::ShowShellProperties(node->text(0), prompter_);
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
        tree_->setCurrentItem(node);
    }
    if (kindOf(node) == ProjectNode) {
        pmnuRenameProjectClick();
        return;
    }
    if (kindOf(node) != FileNode)
        return;
    const std::optional<QString> name =
        askNewName(QStringLiteral("Rename File"), SelectedFilePath(), node->text(0));
    if (name)
        renameFile(node, *name);
}

void ProjectTree::pmnuRenameProjectClick() {
    QTreeWidgetItem* node = SelectedProjectNode();
    if (!node)
        return;
    tree_->setCurrentItem(node);
    const std::optional<QString> name =
        askNewName(QStringLiteral("Rename Project"), projectPathOf(node), node->text(0));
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
    node->child(0)->child(0)->setText(0, newPath);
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

void ProjectTree::followRenamedDocument(const QString& oldPath, const QString& newPath) {
    const int index = documents_.IndexOfDocument(oldPath);
    if (index >= 0) {
        Container* container = documents_.Documents[index];
        container->FileName = newPath;
        container->ShortName = StringHelpers::GetFileNamePart(newPath);
        if (documentTabs)
            documentTabs->setTabText(index, container->Modified
                                                ? container->ShortName + QStringLiteral(" (M)")
                                                : container->ShortName);
        if (index == documents_.activeIndex())
            documents_.UpdateCaption(newPath);
    }
    if (filesByType)
        filesByType->RenameExactEntries(oldPath, newPath);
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
    node->child(0)->setText(0, newPath.mid(ProjectServices::ProjectDirOf(project).size()));
    followRenamedDocument(oldPath, newPath);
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
            ProjectServices::ReadProjectKey(SelectedProjectPath(),
                                            QStringLiteral("Compiler Location")),
            prompter_);
}

void ProjectTree::pmnuOpenCommandPromptAtCompilerDirClick() {
    if (SelectedProjectNode())
        DesktopActions::OpenCommandPromptAt(
            ProjectServices::ReadProjectKey(SelectedProjectPath(),
                                            QStringLiteral("Compiler Location")),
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
    const int index = tree_->indexOfTopLevelItem(node);
    delete tree_->takeTopLevelItem(index);
    if (index < openProjects_.size())
        openProjects_.removeAt(index);
    UpdateProjectPopup();
}

void ProjectTree::pmnuCloseProjectClick() {
    closeSelectedProject();
}

// ---------------------------------------------------------------- mouse and keys

void ProjectTree::tvOrbProjectsDblClick() {
    QTreeWidgetItem* node = selectedNode();
    if (!node)
        return;
    if (kindOf(node) == DocumentPathNode) {
        Desktop::openPath(node->text(0));
        return;
    }
    if (kindOf(node) == DocumentNode) {
        if (node->childCount() > 0)
            Desktop::openPath(node->child(0)->text(0));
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
