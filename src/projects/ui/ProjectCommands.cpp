/*
 * Runs the project tree's menu, toolbar and key commands. The constructor registers every command
 * in the shared command table and hooks the tree's double-click and Delete key. Each handler and
 * enable test checks a shared alive flag, so nothing runs once this object is gone. Handlers read
 * the selection from the tree and change the project file through ProjectServices first, touching
 * the tree only when that write succeeds. Open documents are reached through the document table.
 * Dialogs come through optional function hooks on the tree, each tested for null before it is
 * called.
 */
#include "projects/ui/ProjectCommands.h"

#include "compile/CommandExpander.h"
#include "compile/OrbCompileClass.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "platform/AppFolders.h"
#include "platform/Desktop.h"
#include "platform/DesktopActions.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"
#include "projects/ProjectServices.h"
#include "projects/ui/ProjectTree.h"
#include "widgets/CommandTable.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

// Shown by requireSelection when no project node is selected.
const QString kNoProjectSelected = QStringLiteral(
    "No project selected? If you *do* have selected a project but you are getting this message, "
    "it means I have found where the error is and it will be fixed. Please report this message.");
// Shown by selectedFilesNode when the selected project has no [FILES] child; callers then return
// without touching the tree.
const QString kFilesNodeMissing = QStringLiteral(
    "An error has occured while trying to retrieve the [FILES] node. This is not good. Please "
    "report this error. The next message might be an access violation message. Please ignore it.");
// Shown by selectedDocumentsNode when the selected project has no Documents child.
const QString kDocumentsNodeMissing = QStringLiteral(
    "An error has occured while trying to retrieve the Documents node. Please report this error. "
    "The next message might be an access violation message. Please ignore it.");
// Shown by askNewName when the typed name fails the file-name check.
const QString kInvalidName = QStringLiteral(
    "The specified name for your file is invalid. Please re-type your input before proceeding.");
// Filter in "caption|pattern" form, used only by the Open Project dialog.
const QString kProjectFilter = QStringLiteral("OrbIDE Projects (*.oprj)|*.oprj");

} // namespace

ProjectCommands::ProjectCommands(ProjectTree& tree, CommandTable& commands,
                                 DocumentTable& documents, const AppFolders& folders,
                                 Prompter& prompter, std::function<void()> doFailSafe)
    : tree_(tree), commands_(commands), documents_(documents), folders_(folders),
      prompter_(prompter), doFailSafe_(std::move(doFailSafe)) {
    // Commands go into the table before any signal is connected, so the menus can find their
    // actions from the start.
    declareCommands();
    // Using the tree as the connection context drops the link when the tree dies. The copied alive
    // flag covers the other order, where this object dies while the tree still holds the lambda.
    QObject::connect(&tree_, &QTreeWidget::itemDoubleClicked, &tree_, [this, alive = alive_] {
        if (*alive)
            tvOrbProjectsDblClick();
    });
    // Delete on the tree goes through the same alive guard as double-click.
    QObject::connect(&tree_, &ProjectTree::deleteKeyPressed, &tree_, [this, alive = alive_] {
        if (*alive)
            tvOrbProjectsDeleteKey();
    });
}

// Lambdas still held by the tree or the command table see false from now on and do nothing.
ProjectCommands::~ProjectCommands() {
    *alive_ = false;
}

// ---------------------------------------------------------------- the table

Command ProjectCommands::command(const QString& name, const QString& caption,
                                 void (ProjectCommands::*handler)(), const QKeySequence& shortcut) {
    // Every project command wraps a member handler in a lambda that runs only while the alive flag
    // holds, and every one is marked withoutDocument.
    return Command(name, caption, shortcut,
                   [this, alive = alive_, handler] {
                       if (*alive)
                           (this->*handler)();
                   })
        .withoutDocument();
}

// Builds an enable test for the command table. It is false after destruction or with no selection.
// With an empty kinds list any selected node passes; otherwise the node's kind must be listed.
// Example: {FileNode, RelativePathNode} passes on a file node and on its path child.
std::function<bool()> ProjectCommands::whenSelected(const QList<int>& kinds) const {
    return [this, alive = alive_, kinds] {
        if (!*alive)
            return false;
        const QTreeWidgetItem* node = tree_.selectedNode();
        return node && (kinds.isEmpty() || kinds.contains(ProjectTree::kindOf(node)));
    };
}

void ProjectCommands::declareCommands() {
    // Called with no kinds, so it is true for any selected node.
    const auto anyNode = whenSelected();
    const auto fileNode = whenSelected({ProjectTree::FileNode, ProjectTree::RelativePathNode});
    const auto documentNode =
        whenSelected({ProjectTree::DocumentNode, ProjectTree::DocumentPathNode});
    // Submenu entries carry only a name and caption, with no handler, and are gated like their
    // children.
    const auto subMenu = [](const QString& name, const QString& caption) {
        return Command(name, caption).withoutDocument();
    };
    using C = ProjectCommands;
    // shownAs gives one command extra action names and captions, for its menu and toolbar forms.
    // Commands without .when stay enabled, and their handlers check the selection themselves.
    commands_.add({
        command("mnuNewProject", "New Project", &C::pmnuCreateNewProjectClick)
            .withIcon("folder-new")
            .shownAs({{"pmnuCreateNewProject", "Create New Project"},
                      {"tlbBtnNewProject", "New Project"}}),
        command("mnuOpenProject", "Open Project", &C::pmnuOpenExistingProjectClick)
            .withIcon("orbide-project-open")
            .shownAs({{"pmnuOpenExistingProject", "Open Exisiting Project"},
                      {"tlbBtnOpenProject", "Open OrbIDE Project"}}),
        command("mnuCompileProject", "Compile Project", &C::pmnuCompileProjectClick,
                QKeySequence(Qt::Key_F8))
            .withIcon("orbide-compile-project")
            .when(anyNode)
            .shownAs({{"pmnuCompileProject", "Compile Project"},
                      {"tlbBtnCompileProject", "Compile Project"}}),
        command("pmnuAddNewProjectFile", "Add New Project File", &C::pmnuAddNewProjectFileClick)
            .withIcon("document-new")
            .when(anyNode),
        command("pmnuAddExistingFiles", "Add Existing File(s) To Project",
                &C::pmnuAddExistingFilesClick)
            .withIcon("list-add")
            .when(anyNode),

        subMenu("pmnuFileOptions", "File Options").when(fileNode),
        command("pmnuRenameFile", "Rename File", &C::pmnuRenameFileClick).when(fileNode),
        command("pmnuDuplicateFile", "Duplicate File", &C::pmnuDuplicateFileClick).when(fileNode),
        command("pmnuOpenFileDir", "Open File's Directory (Explorer)", &C::pmnuOpenFileDirClick)
            .withIcon("folder-open"),
        command("pmnuOpenCommandPromptAtFileDir", "Open Command Prompt at File's Dir",
                &C::pmnuOpenCommandPromptAtFileDirClick)
            .withIcon("utilities-terminal"),
        command("pmnuRemoveFromProject", "Remove From Project", &C::pmnuRemoveFromProjectClick)
            .withIcon("list-remove")
            .when(fileNode),
        // For a document it shows the shell properties.
        command("pmnuFileProperties", "File Properties", &C::pmnuFilePropertiesClick)
            .withIcon("document-properties")
            .when([fileNode, documentNode] { return fileNode() || documentNode(); }),

        subMenu("pmnuProjectOptions", "Project Options").when(anyNode),
        command("pmnuSaveProject", "Save Project", &C::pmnuSaveProjectClick)
            .withIcon("document-save")
            .when(anyNode),
        command("pmnuOpenProjectDir", "Open Project's Directory (Explorer)",
                &C::pmnuOpenProjectDirClick)
            .withIcon("folder-open"),
        command("pmnuOpenCommandPromptAtProjectDir", "Open Command Prompt at Project's Dir",
                &C::pmnuOpenCommandPromptAtProjectDirClick)
            .withIcon("utilities-terminal"),
        command("pmnuOpenCompilerDir", "Open Project's Compiler Location's Dir (Explorer)",
                &C::pmnuOpenCompilerDirClick)
            .withIcon("folder-open"),
        command("pmnuOpenCommandPromptAtCompilerDir",
                "Open Command Prompt at Project's Compiler Location",
                &C::pmnuOpenCommandPromptAtCompilerDirClick),
        command("pmnuRenameProject", "Rename Project", &C::pmnuRenameProjectClick).when(anyNode),
        command("pmnuProjectProperties", "Project Properties", &C::pmnuProjectPropertiesClick)
            .withIcon("document-properties")
            .when(anyNode),
        command("pmnuCloseProject", "Close Project", &C::pmnuCloseProjectClick)
            .withIcon("document-close")
            .when(anyNode),

        subMenu("pmnuExternalDocuments", "External Documents"),
        command("pmnuAddExternalDocuments", "Add External Document(s)",
                &C::pmnuAddExternalDocumentsClick)
            .withIcon("list-add")
            .when(anyNode),
        command("pmnuRemoveExternalDocument", "Remove External Document",
                &C::pmnuRemoveExternalDocumentClick)
            .withIcon("list-remove")
            .when(documentNode),
    });
}

// ---------------------------------------------------------------- the selection

bool ProjectCommands::requireSelection() {
    // A selected project node is the precondition for most handlers; without one the user gets a
    // message and the caller stops.
    if (tree_.SelectedProjectNode())
        return true;
    prompter_.message(kNoProjectSelected);
    return false;
}

// The child looked up is under the selected project, whatever node inside it is selected.
QTreeWidgetItem* ProjectCommands::selectedFilesNode() {
    QTreeWidgetItem* node = tree_.childOfKind(tree_.SelectedProjectNode(), ProjectTree::FilesNode);
    if (!node)
        prompter_.message(kFilesNodeMissing);
    return node;
}

// Same lookup as selectedFilesNode, for the project's external documents.
QTreeWidgetItem* ProjectCommands::selectedDocumentsNode() {
    QTreeWidgetItem* node =
        tree_.childOfKind(tree_.SelectedProjectNode(), ProjectTree::DocumentsNode);
    if (!node)
        prompter_.message(kDocumentsNodeMissing);
    return node;
}

// ---------------------------------------------------------------- documents

void ProjectCommands::pmnuAddExternalDocumentsClick() {
    // Needs both a selected project and its Documents node before any dialog opens.
    if (!requireSelection())
        return;
    QTreeWidgetItem* documentsNode = selectedDocumentsNode();
    if (!documentsNode)
        return;
    // The dialog title is the action's caption with its padding trimmed, so it matches the menu
    // text.
    FileDialogRequest request;
    request.title = commands_.action(QStringLiteral("pmnuAddExternalDocuments"))->text().trimmed();
    // The tree's filter hook is optional; without it the dialog gets no filter.
    request.filter = tree_.openDialogFilter ? tree_.openDialogFilter() : QString();
    request.multiple = true;
    const QStringList chosen = prompter_.openFiles(request);
    // An empty list means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // The file first, the tree after, so a failed write leaves both as they were.
    if (!ProjectServices::SetProjectDocuments(tree_.SelectedProjectPath(),
                                              ProjectTree::documentPaths(documentsNode) + chosen))
        return;
    // Nodes are appended in the same order the paths were appended to the stored list.
    for (const QString& path : chosen)
        tree_.AddDocumentNode(documentsNode, path);
    documentsNode->setExpanded(true);
}

// Works from the selection alone, so both the menu command and the Delete key can use it.
void ProjectCommands::removeSelectedDocument() {
    QTreeWidgetItem* node = tree_.selectedNode();
    // A path child stands for its document, so the handler climbs to the document node first.
    if (ProjectTree::kindOf(node) == ProjectTree::DocumentPathNode)
        node = node->parent();
    if (ProjectTree::kindOf(node) != ProjectTree::DocumentNode)
        return;
    QTreeWidgetItem* documentsNode = node->parent();
    // The new list is every sibling except the removed one, read back from the tree in tree order.
    QStringList remaining;
    for (int i = 0; i < documentsNode->childCount(); ++i) {
        QTreeWidgetItem* document = documentsNode->child(i);
        if (document != node)
            remaining << ProjectTree::pathOf(document);
    }
    // The project comes from the node's top-level ancestor, not the tree's selected-project
    // accessor.
    const QString project = ProjectTree::projectPathOf(ProjectTree::topLevelOf(node));
    // The node is removed only after the project file accepts the shorter list.
    if (!ProjectServices::SetProjectDocuments(project, remaining))
        return;
    tree_.removeNode(node);
}

void ProjectCommands::pmnuRemoveExternalDocumentClick() {
    if (requireSelection())
        removeSelectedDocument();
}

// ---------------------------------------------------------------- files

void ProjectCommands::pmnuAddNewProjectFileClick() {
    // Opens the file properties hook with an empty file path and true. The existing-file calls
    // elsewhere pass a path and false.
    if (!requireSelection())
        return;
    if (tree_.filePropertiesDialog)
        tree_.filePropertiesDialog(tree_.SelectedProjectPath(), QString(), true);
}

void ProjectCommands::pmnuAddExistingFilesClick() {
    // Unlike most handlers this one returns silently, with no message, when no project is
    // selected.
    QTreeWidgetItem* projectNode = tree_.SelectedProjectNode();
    if (!projectNode)
        return;
    QTreeWidgetItem* filesNode = selectedFilesNode();
    if (!filesNode)
        return;
    const QString project = ProjectTree::projectPathOf(projectNode);
    const QString dir = ProjectServices::ProjectDirOf(project);
    FileDialogRequest request;
    request.title = commands_.action(QStringLiteral("pmnuAddExistingFiles"))->text().trimmed();
    request.folder = dir;
    request.filter = tree_.openDialogFilter ? tree_.openDialogFilter() : QString();
    request.multiple = true;
    QStringList chosen;
    // Repeats until the user cancels or picks files that may all join the project. Example:
    // choosing a.cpp inside the project directory and b.cpp outside refuses the whole set and
    // shows the dialog again.
    for (;;) {
        chosen = prompter_.openFiles(request);
        if (chosen.isEmpty())
            return;
        // Every chosen file, not just the first.
        const bool inside = std::all_of(chosen.cbegin(), chosen.cend(), [&](const QString& f) {
            return ProjectServices::CanJoinProject(project, f);
        });
        if (inside)
            break;
        prompter_.message(
            QStringLiteral("The selected file must be within the project directory itself."));
        // Each retry starts back in the project directory.
        request.folder = dir;
    }
    // A file already in the project is reported and skipped, and the rest are still added. A tree
    // node appears only for files whose section was written, labelled with the section name.
    for (const QString& file : chosen) {
        if (ProjectServices::ProjectFileExists(project, file, prompter_)) {
            prompter_.message(file +
                              QStringLiteral(" cannot be added because it already exists in your "
                                             "project."));
            continue;
        }
        if (ProjectServices::AddExistingFileSection(project, file))
            tree_.AddFileNode(filesNode, ProjectServices::ProjectSectionName(project, file), false);
    }
}

// Shared by the menu command and the Delete key; it does nothing unless a file node is selected.
void ProjectCommands::removeSelectedFile() {
    QTreeWidgetItem* fileNode = tree_.SelectedFileNode();
    if (!fileNode)
        return;
    const QString project = tree_.SelectedProjectPath();
    // The [FILES] section is removed first; on failure the tree keeps the node.
    if (!ProjectServices::RemoveProjectFileSection(project, tree_.SelectedFilePath()))
        return;
    tree_.removeNode(fileNode);
}

void ProjectCommands::pmnuRemoveFromProjectClick() {
    if (requireSelection())
        removeSelectedFile();
}

// Copies the selected file next to itself and adds the copy to the tree and the project.
void ProjectCommands::pmnuDuplicateFileClick() {
    QTreeWidgetItem* fileNode = tree_.SelectedFileNode();
    if (!fileNode)
        return;
    const QString project = tree_.SelectedProjectPath();
    const QString source = tree_.SelectedFilePath();
    QTreeWidgetItem* filesNode = selectedFilesNode();
    if (!filesNode)
        return;
    // The copy's path comes from ProjectServices, derived from the source path alone.
    const QString target = ProjectServices::DuplicateFilePath(source);

    // The optional fail-safe hook runs before anything on disk changes.
    if (doFailSafe_)
        doFailSafe_();
    // If the copy fails, neither the tree nor the project file is touched.
    if (!DesktopActions::CopyFileSilently(source, target, prompter_))
        return;
    tree_.AddFileNode(filesNode, target, true);
    ProjectServices::CopyProjectFileSection(project, source, target, prompter_);
}

// Only checks that a project is selected; the path given is whatever the tree reports as the
// selected file.
void ProjectCommands::pmnuOpenFileDirClick() {
    if (tree_.SelectedProjectNode())
        DesktopActions::OpenExplorerAt(tree_.SelectedFilePath(), prompter_);
}

// The output directory is passed along with the file path to the command-prompt helper.
void ProjectCommands::pmnuOpenCommandPromptAtFileDirClick() {
    if (tree_.SelectedProjectNode())
        DesktopActions::OpenCommandPromptAt(tree_.SelectedFilePath(), folders_.outputDir(),
                                            prompter_);
}

void ProjectCommands::pmnuFilePropertiesClick() {
    if (!requireSelection())
        return;
    QTreeWidgetItem* node = tree_.selectedNode();
    // Group nodes have no file to show. Documents are outside the project, so they get the shell's
    // own properties instead of the project dialog.
    switch (ProjectTree::kindOf(node)) {
    case ProjectTree::FilesNode:
    case ProjectTree::DocumentsNode:
        return;
    case ProjectTree::DocumentNode:
    case ProjectTree::DocumentPathNode:
        DesktopActions::ShowShellProperties(ProjectTree::pathOf(node), prompter_);
        return;
    default:
        // Project nodes stand for no source file; the dialog needs one.
        if (tree_.SelectedFilePath() != QLatin1String("0") && tree_.filePropertiesDialog)
            tree_.filePropertiesDialog(tree_.SelectedProjectPath(), tree_.SelectedFilePath(),
                                       false);
    }
}

// ---------------------------------------------------------------- renames

std::optional<QString> ProjectCommands::askNewName(const QString& heading, const QString& path,
                                                   const QString& current) {
    // Builds the two-line input prompt used by both renames and returns the trimmed new name, or
    // nothing.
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
    // While the prompt is up, editing_ makes the Delete key handler ignore presses, so Delete
    // typed in the prompt cannot remove tree nodes.
    editing_ = true;
    const std::optional<QString> answer = prompter_.input(request);
    editing_ = false;
    // Cancel, a blank answer or the unchanged name all give nothing. Example: current "main.cpp"
    // and typed " main.cpp " trims to the same name and is dropped.
    if (!answer || answer->trimmed().isEmpty() || answer->trimmed() == current)
        return std::nullopt;
    // A typed name must stay a name: it can never reach another folder.
    if (!StringHelpers::IsValidFileName(*answer)) {
        prompter_.message(kInvalidName);
        return std::nullopt;
    }
    return answer->trimmed();
}

// Renames the selected file, or the project when the project node is selected.
void ProjectCommands::pmnuRenameFileClick() {
    if (!requireSelection())
        return;
    QTreeWidgetItem* node = tree_.selectedNode();
    // A relative-path child is replaced by its file node and made current, so SelectedFilePath
    // then reads that file.
    if (ProjectTree::kindOf(node) == ProjectTree::RelativePathNode) {
        node = node->parent();
        tree_.setCurrentItem(node);
    }
    if (ProjectTree::kindOf(node) == ProjectTree::ProjectNode) {
        pmnuRenameProjectClick();
        return;
    }
    // Any other node kind, such as a group node, is ignored.
    if (ProjectTree::kindOf(node) != ProjectTree::FileNode)
        return;
    const std::optional<QString> name =
        askNewName(QStringLiteral("Rename File"), tree_.SelectedFilePath(),
                   StringHelpers::GetFileNamePart(tree_.SelectedFilePath()));
    if (name)
        renameFile(node, *name);
}

// Selecting the project node first keeps the tree's selected-project accessors on the project
// being renamed.
void ProjectCommands::pmnuRenameProjectClick() {
    QTreeWidgetItem* node = tree_.SelectedProjectNode();
    if (!node)
        return;
    tree_.setCurrentItem(node);
    const QString project = ProjectTree::projectPathOf(node);
    const std::optional<QString> name = askNewName(QStringLiteral("Rename Project"), project,
                                                   StringHelpers::GetFileNamePart(project));
    if (name)
        renameProject(node, *name);
}

// The new path is derived from the old one and the typed name by ProjectServices.
void ProjectCommands::renameProject(QTreeWidgetItem* node, const QString& name) {
    const QString oldPath = ProjectTree::projectPathOf(node);
    const QString newPath = ProjectServices::RenamedProjectPath(oldPath, name);
    // An existing target is refused outright, so no file is overwritten; the tree follows only a
    // successful rename.
    if (QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath)) {
        prompter_.message(QStringLiteral("An error occured while trying to rename ") + oldPath +
                              QStringLiteral(". Is there a file with the same name in the folder?"),
                          PromptIcon::Error);
        return;
    }
    tree_.ShowRenamedProject(node, newPath);
}

// Expands the command string as if compiling this file inside the project, so the user can check
// the result after a rename.
QString ProjectCommands::expandedFileCommand(const QString& project, const QString& file) const {
    CompilingFileClass compiling;
    compiling.InProject = true;
    compiling.ProjectPath = project;
    compiling.FilePath = file;
    return CommandExpander(folders_, prompter_).ExpandCommandForFile(compiling);
}

// Renames a project file on disk, then updates the tree, the open documents and the project file
// in that order.
void ProjectCommands::renameFile(QTreeWidgetItem* node, const QString& name) {
    const QString project = ProjectTree::projectPathOf(ProjectTree::topLevelOf(node));
    const QString oldPath = ProjectTree::filePathOf(node);
    // Taken before the rename, while oldPath still names the file on disk; the project update
    // needs both forms.
    const QString shortOld = PathForms::shortPath(oldPath);
    if (!QFileInfo::exists(oldPath)) {
        prompter_.message(QStringLiteral("The file ") + oldPath +
                              QStringLiteral(" cannot be renamed because it does not exist on "
                                             "disk."),
                          PromptIcon::Error);
        return;
    }
    // The new file stays in the same directory; only the name part changes.
    const QString newPath = StringHelpers::GetDirFromPath(oldPath) + PathForms::kSeparator + name;
    if (doFailSafe_)
        doFailSafe_();
    // As with projects, an existing target blocks the rename so nothing is overwritten.
    if (QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath)) {
        prompter_.message(QStringLiteral("An error occured while trying to rename ") + oldPath +
                              QStringLiteral(".\n\nMake sure a file with the same name does not "
                                             "already exist in the same location."),
                          PromptIcon::Error);
        return;
    }
    // The open documents and the project sections follow the new path only after the disk rename
    // has succeeded.
    tree_.ShowRenamedFile(node, newPath);
    documents_.FollowRenamedFile(oldPath, newPath);
    ProjectServices::FollowRenamedProjectFile(project, oldPath, shortOld, newPath, prompter_);

    // Shows the stored and the expanded command string side by side. Any answer but Yes, including
    // closing the box, opens File Properties for the renamed file.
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
    if (answer != PromptAnswer::Yes && tree_.filePropertiesDialog)
        tree_.filePropertiesDialog(project, newPath, false);
}

// ---------------------------------------------------------------- projects

void ProjectCommands::pmnuCompileProjectClick() {
    // The tree only emits a signal here; compiling is left to whoever listens to
    // compileProjectRequested.
    emit tree_.compileProjectRequested();
}

// The hook returns the created project's path, or an empty string when nothing was created, and
// only a real path is opened.
void ProjectCommands::pmnuCreateNewProjectClick() {
    if (!tree_.newProjectDialog)
        return;
    const QString created = tree_.newProjectDialog();
    if (!created.isEmpty())
        tree_.OpenProject(created);
}

// Only the first chosen path is opened.
void ProjectCommands::pmnuOpenExistingProjectClick() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open OrbIDE Project");
    request.filter = kProjectFilter;
    const QStringList chosen = prompter_.openFiles(request);
    if (!chosen.isEmpty())
        tree_.OpenProject(chosen.first());
}

// Saves the open editors of this project's compiling files after a Yes.
void ProjectCommands::pmnuSaveProjectClick() {
    if (!tree_.SelectedProjectNode())
        return;
    QTreeWidgetItem* filesNode = selectedFilesNode();
    if (!filesNode)
        return;
    // An empty [FILES] node ends the command before the confirmation prompt.
    if (filesNode->childCount() == 0) {
        prompter_.message(QStringLiteral("Your project is empty. You must add at least one project "
                                         "file before using this option."));
        return;
    }
    // The file list is read before the prompt, from the tree's record of the selected project.
    const QStringList files = tree_.projectFiles(tree_.SelectedProjectPath());
    if (prompter_.message(QStringLiteral("This will save all of your compiling files in your "
                                         "project that are currently open. Your compiling files "
                                         "are in the [FILES] section of your project.\n\nWould you "
                                         "like to continue?"),
                          PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    // Files that are not open are skipped; open ones are saved under their own document file name.
    for (const QString& file : files) {
        const int index = documents_.IndexOfDocument(file);
        if (index >= 0)
            documents_.SaveDocument(index, documents_.Documents[index]->FileName);
    }
}

void ProjectCommands::pmnuOpenProjectDirClick() {
    if (tree_.SelectedProjectNode())
        DesktopActions::OpenExplorerAt(tree_.SelectedProjectPath(), prompter_);
}

void ProjectCommands::pmnuOpenCommandPromptAtProjectDirClick() {
    if (tree_.SelectedProjectNode())
        DesktopActions::OpenCommandPromptAt(tree_.SelectedProjectPath(), folders_.outputDir(),
                                            prompter_);
}

// The compiler location is read from the project's key, not from the profile in the main window.
void ProjectCommands::pmnuOpenCompilerDirClick() {
    if (tree_.SelectedProjectNode())
        DesktopActions::OpenExplorerAt(
            ProjectServices::ReadProjectKey(tree_.SelectedProjectPath(),
                                            ProjectKeys::kCompilerLocation),
            prompter_);
}

void ProjectCommands::pmnuOpenCommandPromptAtCompilerDirClick() {
    if (tree_.SelectedProjectNode())
        DesktopActions::OpenCommandPromptAt(
            ProjectServices::ReadProjectKey(tree_.SelectedProjectPath(),
                                            ProjectKeys::kCompilerLocation),
            folders_.outputDir(), prompter_);
}

// Needs both a selected project and the optional properties hook.
void ProjectCommands::pmnuProjectPropertiesClick() {
    if (tree_.SelectedProjectNode() && tree_.projectPropertiesDialog)
        tree_.projectPropertiesDialog(tree_.SelectedProjectPath());
}

// The tree decides what closing means for the current selection.
void ProjectCommands::pmnuCloseProjectClick() {
    tree_.closeSelectedProject();
}

// ---------------------------------------------------------------- double click and Delete

void ProjectCommands::tvOrbProjectsDblClick() {
    // Documents open in the desktop's default application. Everything else goes through the
    // editor.
    QTreeWidgetItem* node = tree_.selectedNode();
    if (!node)
        return;
    const int kind = ProjectTree::kindOf(node);
    if (kind == ProjectTree::DocumentNode || kind == ProjectTree::DocumentPathNode) {
        Desktop::openPath(ProjectTree::pathOf(node));
        return;
    }
    const QString file = tree_.SelectedFilePath();
    // "0" is what the tree reports when the node has no source file, as for project-level nodes.
    if (file == QLatin1String("0"))
        return;
    const int index = documents_.IndexOfDocument(file);
    // An already open file is just brought forward. A missing one is reported, and otherwise the
    // file is opened and activated.
    if (index >= 0) {
        documents_.ActivateDocument(index, true);
    } else if (!QFileInfo::exists(file)) {
        prompter_.message(file + QStringLiteral(" does not exist on disk."), PromptIcon::Error);
    } else if (documents_.OpenDocument(file)) {
        // The index is looked up again because opening adds the document to the table.
        documents_.ActivateDocument(documents_.IndexOfDocument(file), true);
    }
}

// Delete removes a document or a file, or closes a project, with no confirmation prompt, and does
// nothing while a rename prompt is open.
void ProjectCommands::tvOrbProjectsDeleteKey() {
    if (editing_)
        return;
    switch (ProjectTree::kindOf(tree_.selectedNode())) {
    case ProjectTree::DocumentNode:
    case ProjectTree::DocumentPathNode:
        removeSelectedDocument();
        break;
    case ProjectTree::FileNode:
    case ProjectTree::RelativePathNode:
        removeSelectedFile();
        break;
    case ProjectTree::ProjectNode:
    case ProjectTree::ProjectPathNode:
        tree_.closeSelectedProject();
        break;
    default:
        break;
    }
}
