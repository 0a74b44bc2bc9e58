/*
 * Assembles the main window and wires its parts together. The constructor builds the frame, side
 * bar, document table with its command groups, status bar and project tree in that order, and each
 * step uses widgets or objects the earlier ones created. It then places the registered commands
 * into menus, toolbars and pop-ups through the shared command table. Start-up work runs once, from
 * the first show event, in a fixed order guarded by StartupDone. Many callbacks end in DoFailSafe,
 * which copies the open documents through the fail-safe writer; it, the menu rebuilds and the view
 * refreshes are all held back while a BulkTabs scope sets bulkTabs_.
 */
#include "shell/ui/MainWindow.h"

#include "compile/CompileSession.h"
#include "compile/CompilerOutputModel.h"
#include "compile/ui/CompileCommands.h"
#include "compile/ui/CompileWindows.h"
#include "compile/ui/OpenDocuments.h"
#include "compile/ui/OutputPanes.h"
#include "compile/ui/ProfilePickers.h"
#include "documents/DocumentRules.h"
#include "documents/LanguageTable.h"
#include "documents/StatusBarText.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/DocumentStatusBar.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/OrbEditor.h"
#include "documents/ui/SessionManager.h"
#include "documents/ui/TabSessions.h"
#include "platform/Desktop.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "platform/StringHelpers.h"
#include "platform/TextFile.h"
#include "preferences/NewResourceChoices.h"
#include "preferences/ui/Options.h"
#include "projects/ui/FileProperties.h"
#include "projects/ui/Project.h"
#include "projects/ui/ProjectCommands.h"
#include "projects/ui/ProjectTree.h"
#include "shell/CrashRecovery.h"
#include "shell/FailSafeSchedule.h"
#include "shell/OrbApi.h"
#include "shell/SettingsRecovery.h"
#include "shell/ui/CommandPlacement.h"
#include "shell/ui/CrashRecoveryOffer.h"
#include "shell/ui/GuideWindow.h"
#include "shell/ui/PanelToggles.h"
#include "shell/ui/SideBar.h"
#include "shell/ui/WindowLayout.h"
#include "tools/ui/AutoScroll.h"
#include "tools/ui/Bookmarks.h"
#include "tools/ui/CommentCommands.h"
#include "tools/ui/CppNavigationCommands.h"
#include "tools/ui/EditCommands.h"
#include "tools/ui/EditorDisplayToggles.h"
#include "tools/ui/ExportCommands.h"
#include "tools/ui/GoToLineAndZoom.h"
#include "tools/ui/LineCommands.h"
#include "tools/ui/Macros.h"
#include "tools/ui/MultiSearchBar.h"
#include "tools/ui/NavigationCommands.h"
#include "tools/ui/RectangleCommands.h"
#include "tools/ui/Searches.h"
#include "tools/ui/TaskList.h"
#include "widgets/CommandTable.h"
#include "widgets/TreeImages.h"

#include <Qsci/qsciglobal.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The side bar's "File Structure" panel.
constexpr int kFileStructurePanel = 3;

// Shown in the What's New box by showFirstStartBoxes, only while the first-start setting is still
// unset.
const QString kReleaseNotes = QStringLiteral(
    "What's new in OrbIDE 2.0\n\n"
    "- Runs natively on Linux, with the compilers you already have: g++, fpc, javac, ghc, "
    "ldc and Mono among them.\n"
    "- Every compile goes through a small shell script in the Output folder; its messages "
    "land in the Output table, and a click opens the file at the line.\n"
    "- Files keep their encoding (UTF-8 or Windows-1252) and their line breaks when saved, "
    "and every save is safe: the old file stays whole until the new one is written.\n"
    "- The fail-safe copies every open document into the FailSafe folder before anything "
    "risky, so your work is never lost.\n"
    "- Sessions, projects, bookmarks, abbreviations and per-language preferences.");

} // namespace

// One bitmap is registered per listed size, eight in all from 16 to 256 pixels, so the desktop can
// pick an exact match before it scales anything.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/orbide/program/%1.png").arg(size), QSize(size, size));
    // Drawn sharp at any other size where the desktop renders SVG.
    icon.addFile(QStringLiteral(":/orbide/program/scalable.svg"));
    return icon;
}

// Takes the palette by value and returns the adjusted copy. For the active and inactive groups
// only, a placeholder colour too close to the base colour is replaced by the text colour at half
// opacity.
QPalette WithReadablePlaceholders(QPalette palette) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor base = palette.color(group, QPalette::Base);
        const QColor hint = palette.color(group, QPalette::PlaceholderText);
        // Contrast is the lightness gap weighted by the hint's opacity. For example, base 240 and
        // hint 200 at full opacity give 40, below 64, so the hint is replaced. A gap of 100 at
        // alpha 0.5 gives 50 and is also replaced.
        if (std::abs(hint.lightness() - base.lightness()) * hint.alphaF() < 64) {
            QColor text = palette.color(group, QPalette::Text);
            text.setAlpha(128);
            palette.setColor(group, QPalette::PlaceholderText, text);
        }
    }
    return palette;
}

// The build steps must keep this order. The side bar needs the frame's splitter, the subsystems
// need the side bar's trees and pages, and the status bar needs compileSession_. The project tree
// needs pickers_, and the frame commands and placements need the commands registered before them.
TfrmMainWindow::TfrmMainWindow(TOrbAPI& api, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), api_(api), arguments_(std::move(arguments)) {
    setObjectName(QStringLiteral("frmMainWindow"));
    QApplication::setApplicationDisplayName(QString());
    setWindowTitle(kApplicationTitle);
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    // The folder is asked for on each write through the lambda, so a later change of the fail-safe
    // folder is followed.
    failSafe_ =
        std::make_unique<FailSafeWriter>([this] { return api_.GetFailSafeDir(); }, api_.prompter());
    // The schedule calls back into DoFailSafe whenever it decides a copy is due; it is parented to
    // the window, which deletes it.
    schedule_ = new FailSafeSchedule([this] { DoFailSafe(); }, this);
    commands_ = new CommandTable(this);
    // documents_ is still null until buildSubsystems runs, so command rules asked before then
    // report no documents instead of dereferencing it.
    commands_->documentsOpen = [this] { return documents_ && documents_->count() > 0; };
    buildFrame();
    buildSideBar();
    buildSubsystems();
    buildStatusBar();
    buildProjectTree();
    addFrameCommands();
    placeMenus();
    placeToolbars();
    placePopups();
    // Created last because it needs pickers_, cboProfileNames_ and pgBottomPane_, which only exist
    // after the steps above.
    layout_ = std::make_unique<WindowLayout>(
        api_,
        WindowLayout::Parts{this, advPager_, nvpSideBar_, envManagerSplitter_, pgMacros_,
                            spCompiler_, pgBottomPane_, taskList_, pickers_, cboProfileNames_});
    resize(1000, 700);
}

// focusFollower_ connects the application's focusChanged to CommandTable::updateStates; it is cut
// here because those rules read parts that are being deleted.
TfrmMainWindow::~TfrmMainWindow() {
    // The focus moves while the window's parts are destroyed; the command
    // rules must not be asked then.
    disconnect(focusFollower_);
}

// Looks up a command's action by object name. Callers in this file use the result without a null
// check, so the name must already be registered.
QAction* TfrmMainWindow::action(const QString& name) const {
    return commands_->action(name);
}

CompilerOutputModel& TfrmMainWindow::outputTable() const {
    return pgBottomPane_->outputTable();
}

QPlainTextEdit* TfrmMainWindow::originalOutputPane() const {
    return pgBottomPane_->originalOutputPane();
}

QPlainTextEdit* TfrmMainWindow::commandHistoryPane() const {
    return pgBottomPane_->commandHistoryPane();
}

QTableView* TfrmMainWindow::outputTableView() const {
    return pgBottomPane_->outputTableView();
}

// Forwards a click on an output row to the bottom pane, which opens the file at that row's line.
void TfrmMainWindow::OutputRowClicked(int row) {
    pgBottomPane_->OutputRowClicked(row);
}

// ---------------------------------------------------------------- the frame

void TfrmMainWindow::buildFrame() {
    // A margin-free vertical stack: the toolbar pager on top, then the side bar splitter, which
    // takes all remaining height.
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    advPager_ = new QTabWidget(central);
    advPager_->setObjectName(QStringLiteral("advPager"));
    // The fixed vertical policy keeps the pager at its toolbars' height; the splitter below gets
    // the stretch of 1 given at the next addWidget.
    advPager_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(advPager_);

    spSideBar_ = new QSplitter(Qt::Horizontal, central);
    spSideBar_->setObjectName(QStringLiteral("spSideBar"));
    // With collapsing off, dragging a handle cannot shrink the side bar or the document area to
    // nothing; the side bar stops at its minimum width of 32.
    spSideBar_->setChildrenCollapsible(false);
    layout->addWidget(spSideBar_, 1);

    nvpSideBar_ = new SideBar(spSideBar_);
    nvpSideBar_->setObjectName(QStringLiteral("nvpSideBar"));
    nvpSideBar_->setMinimumWidth(32);
    spSideBar_->addWidget(nvpSideBar_);

    spCompiler_ = new QSplitter(Qt::Vertical, spSideBar_);
    spCompiler_->setObjectName(QStringLiteral("spCompiler"));
    spCompiler_->setChildrenCollapsible(false);
    spSideBar_->addWidget(spCompiler_);
    // Index 1, the compiler splitter, takes any extra width; the side bar starts at 220 pixels
    // against 800 for the rest.
    spSideBar_->setStretchFactor(1, 1);
    spSideBar_->setSizes({220, 800});

    documentArea_ = new QWidget(spCompiler_);
    auto* documentLayout = new QVBoxLayout(documentArea_);
    documentLayout->setContentsMargins(0, 0, 0, 0);
    documentLayout->setSpacing(0);
    // The document tabs are only a bar; each editor sits in pnParent_ below it and is swapped in
    // by the document table.
    tbTabSet_ = new QTabBar(documentArea_);
    tbTabSet_->setObjectName(QStringLiteral("tbTabSet"));
    tbTabSet_->setMovable(true);
    tbTabSet_->setTabsClosable(true);
    tbTabSet_->setExpanding(false);
    tbTabSet_->setDocumentMode(true);
    // Lets eventFilter consume wheel events over the tabs, so the wheel never flips between
    // documents.
    tbTabSet_->installEventFilter(this);
    documentLayout->addWidget(tbTabSet_);
    pnParent_ = new QWidget(documentArea_);
    pnParent_->setObjectName(QStringLiteral("pnParent"));
    pnParent_->setMinimumSize(100, 100);
    documentLayout->addWidget(pnParent_, 1);
    spCompiler_->addWidget(documentArea_);
}

void TfrmMainWindow::buildSideBar() {
    // Environment Manager: "Files by Type" above the project manager.
    auto* environment = new QWidget(nvpSideBar_);
    auto* envLayout = new QVBoxLayout(environment);
    envLayout->setContentsMargins(0, 0, 0, 0);
    envManagerSplitter_ = new QSplitter(Qt::Vertical, environment);
    envManagerSplitter_->setChildrenCollapsible(false);
    envLayout->addWidget(envManagerSplitter_);
    pgProjectManager_ = new QTabWidget(envManagerSplitter_);
    pgProjectManager_->setObjectName(QStringLiteral("pgProjectManager"));
    tvSessionView_ = new QTreeWidget(pgProjectManager_);
    tvSessionView_->setObjectName(QStringLiteral("tvSessionView"));
    // The menu itself is placed and connected in placePopups.
    tvSessionView_->setContextMenuPolicy(Qt::CustomContextMenu);
    pgProjectManager_->addTab(tvSessionView_, QStringLiteral("Files by Type"));
    pgEnvManager_ = new QTabWidget(envManagerSplitter_);
    pgEnvManager_->setObjectName(QStringLiteral("pgEnvManager"));
    nvpSideBar_->addPanel(QStringLiteral("Environment Manager"), environment);

    // Filled by the profile pickers created in buildStatusBar.
    tvProfileNames_ = new QTreeWidget(nvpSideBar_);
    tvProfileNames_->setObjectName(QStringLiteral("tvProfileNames"));
    tvProfileNames_->setHeaderLabel(QStringLiteral("Double Click for Properties"));
    nvpSideBar_->addPanel(QStringLiteral("Compiler Profiles"), tvProfileNames_);

    pgMacros_ = new QTabWidget(nvpSideBar_);
    pgMacros_->setObjectName(QStringLiteral("pgMacros"));
    // The macro list is read from its file later in FormShow, through LoadMacroList.
    macros_ = new Macros(
        api_.GetMacrosFile(), api_.prompter(), [this] { DoFailSafe(); }, pgMacros_);
    // documents_ is only created in buildSubsystems, so this lambda must not run before then; with
    // no active document it yields null.
    macros_->Macro.activeEditor = [this]() -> QWidget* {
        Container* active = documents_->ActiveContainer();
        return active ? active->Editor : nullptr;
    };
    pgMacros_->addTab(macros_, QStringLiteral("Recorded Macros"));
    nvpSideBar_->addPanel(QStringLiteral("Macros"), pgMacros_);

    pgFunctions_ = new QTabWidget(nvpSideBar_);
    pgFunctions_->setObjectName(QStringLiteral("pgFunctions"));
    // Both pages start empty; the document table draws the function and class trees into them
    // after setStructurePages.
    auto* tsFunctions = new QWidget(pgFunctions_);
    tsFunctions->setObjectName(QStringLiteral("tsFunctions"));
    auto* tsClasses = new QWidget(pgFunctions_);
    tsClasses->setObjectName(QStringLiteral("tsClasses"));
    pgFunctions_->addTab(tsFunctions, QStringLiteral("Functions"));
    pgFunctions_->addTab(tsClasses, QStringLiteral("Classes"));
    nvpSideBar_->addPanel(QStringLiteral("File Structure"), pgFunctions_);

    taskList_ = new TaskList(
        api_.folders().taskDaysDir(), [this] { DoFailSafe(); }, nvpSideBar_);
    // Lets the task list tell a normal change from one made while the window is closing down.
    taskList_->closingDown = [this] { return ClosingDown; };
    nvpSideBar_->addPanel(QStringLiteral("Simple Task Manager"), taskList_);
    // Panel indices follow the addPanel order: 0 environment, 1 profiles, 2 macros, 3 file
    // structure, which is what kFileStructurePanel names.
    nvpSideBar_->setCurrentIndex(0);
}

void TfrmMainWindow::buildSubsystems() {
    // treeImage is handed to the session manager here and to the pickers and project tree later,
    // so all three trees draw the same images.
    sessionManager_ = std::make_unique<SessionManager>(tvSessionView_, treeImage);
    documents_ = new DocumentTable(
        tbTabSet_, pnParent_, sessionManager_.get(), api_.folders(), api_.prompter(),
        [this] { DoFailSafe(); }, [this](const QString& title) { return ShowSaveDialog(title); },
        this);
    // Connected straight after the table exists, so the window hears every later signal, including
    // the documents opened at start-up.
    listenToDocuments();
    documents_->setStructurePages(pgFunctions_->widget(0), pgFunctions_->widget(1),
                                  fileStructureImages());
    // The trees follow the text when the user turns to them.
    connect(pgFunctions_, &QTabWidget::currentChanged, this,
            [this] { RefreshActiveDocumentViews(); });
    // The trees are rebuilt only when the File Structure panel comes up, not on every side bar
    // change.
    connect(nvpSideBar_, &SideBar::currentChanged, this, [this](int index) {
        if (index == kFileStructurePanel)
            RefreshActiveDocumentViews();
    });
    sessions_ = std::make_unique<TabSessions>(*documents_, api_.folders(), api_.prompter());
    zoom_ = std::make_unique<GoToLineAndZoom>(*documents_, api_.folders(), api_.prompter());
    connect(documents_, &DocumentTable::zoomInRequested, this, [this] { zoom_->ZoomIn(); });
    connect(documents_, &DocumentTable::zoomOutRequested, this, [this] { zoom_->ZoomOut(); });
    // A node with no path, such as a group heading, yields an empty path and -1, so selecting it
    // opens nothing; a path not open also gives -1.
    connect(tvSessionView_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const QString path = SessionManager::pathOfNode(item);
        const int index = path.isEmpty() ? -1 : documents_->IndexOfDocument(path);
        if (index >= 0) {
            documents_->ActivateDocument(index, true);
            documents_->Documents[index]->FocusEditor();
        }
    });
    // The last argument tells whether the current Files by Type node has a state of 0 or more,
    // which the document commands use for their rules.
    AddDocumentCommands(*commands_,
                        {*documents_, *sessions_, api_.folders(), api_.prompter(), [this] {
                             return SessionManager::stateOfNode(tvSessionView_->currentItem()) >= 0;
                         }});
    zoom_->AddCommands(*commands_);
    // Each command group asks for the active container at the moment it runs, so it always works
    // on the current tab.
    const auto activeDocument = [this] { return documents_->ActiveContainer(); };
    editCommands_ = std::make_unique<EditCommands>(activeDocument, api_.prompter());
    editCommands_->AddCommands(*commands_);
    lineCommands_ = std::make_unique<LineCommands>(activeDocument, api_.prompter());
    lineCommands_->AddCommands(*commands_);
    commentCommands_ = std::make_unique<CommentCommands>(activeDocument, api_.prompter());
    commentCommands_->AddCommands(*commands_);
    rectangleCommands_ = std::make_unique<RectangleCommands>(activeDocument, api_.prompter());
    rectangleCommands_->AddCommands(*commands_);
    NavigationCommands::AddCommands(*commands_, *documents_);
    Bookmarks::AddCommands(*commands_, *documents_);
    EditorDisplayToggles::AddCommands(*commands_, *documents_);
    // With no active document the getter yields null.
    autoScroll_ = std::make_unique<AutoScroll>(
        [this]() -> QsciScintilla* {
            Container* active = documents_->ActiveContainer();
            return active ? active->Editor : nullptr;
        },
        [this] { DoFailSafe(); }, api_.prompter());
    autoScroll_->AddCommands(*commands_);
    // The open projects are read through a lambda, so a search sees the projects open when it
    // runs, not those open now.
    searches_ = new Searches(
        *documents_, api_.prompter(), [this] { DoFailSafe(); }, this,
        [this] { return OpenProjects; }, api_.GetSettingsFile());
    searches_->AddCommands(*commands_);
    cppNavigation_ = std::make_unique<CppNavigationCommands>(
        *documents_, api_.folders(), api_.prompter(), [this] { return OpenProjects; });
    cppNavigation_->AddCommands(*commands_);
    exportCommands_ = std::make_unique<ExportCommands>(*documents_, api_.prompter());
    exportCommands_->AddCommands(*commands_);
    // Export messages stay in the status bar for 20000 ms, twenty seconds, like the document
    // table's notices.
    exportCommands_->notice = [this](const QString& text) {
        statusBar()->showMessage(text, 20000);
    };
    taskList_->AddCommands(*commands_);
    AddOptionsCommands(
        *commands_, {api_.folders(), api_.prompter(), *documents_, [this] { LoadDialogFilters(); }},
        [this] { DoFailSafe(); }, this);
    macros_->AddCommands(*commands_);

    // The bottom pane is the second child of the compiler splitter; a stretch factor of 1 on child
    // 0 gives all extra height to the documents.
    pgBottomPane_ = new OutputPanes(*documents_, spCompiler_);
    spCompiler_->addWidget(pgBottomPane_);
    spCompiler_->setStretchFactor(0, 1);
    pgBottomPane_->AddCommands(*commands_);
    // Copy takes an output pane's selection while that pane has the focus.
    editCommands_->setOutputPanes({originalOutputPane(), commandHistoryPane()});
    // A selection appearing or vanishing in either pane re-evaluates the command states at once,
    // so Copy turns on and off with it.
    for (QPlainTextEdit* pane : {originalOutputPane(), commandHistoryPane()})
        connect(pane, &QPlainTextEdit::copyAvailable, commands_, &CommandTable::updateStates);
    // Kept so the destructor can cut it. Every focus change re-asks the command rules, since
    // several depend on which widget has the focus.
    focusFollower_ =
        connect(qApp, &QApplication::focusChanged, commands_, &CommandTable::updateStates);

    compileDocuments_ = std::make_unique<OpenDocuments>(*documents_, [this] { DoFailSafe(); });
    compileWindows_ = std::make_unique<CompileWindows>(this);
    // outputTable() and the two panes come from pgBottomPane_, so this must follow its creation
    // above.
    compileSession_ = new CompileSession(
        api_.folders(), api_.prompter(), *compileDocuments_, *compileWindows_,
        {outputTable(), originalOutputPane()->document(), commandHistoryPane()->document()}, this);
    // While a compile runs, the command table asks here whether the session is busy; commands not
    // marked usableWhileBusy are then disabled.
    commands_->busy = [this] { return compileSession_->busy(); };
    connect(compileSession_, &CompileSession::busyChanged, this, &TfrmMainWindow::compileBusy);
}

void TfrmMainWindow::buildStatusBar() {
    statusBar_ = new DocumentStatusBar(statusBar());
    connect(statusBar_, &DocumentStatusBar::panelClicked, this,
            &TfrmMainWindow::onStatusPanelClicked);
    // The combo and the profiles button sit in status panel 1, the panel compileBusy disables
    // while a compiler runs.
    cboProfileNames_ = new QComboBox(statusBar_->panel(1));
    cboProfileNames_->setObjectName(QStringLiteral("cboProfileNames"));
    cboProfileNames_->setMinimumWidth(160);
    // eventFilter swallows its wheel events so scrolling past it never switches profile.
    cboProfileNames_->installEventFilter(this);
    pickers_ = new TProfilePickers(api_.folders(), api_.prompter(), cboProfileNames_,
                                   tvProfileNames_, this, this);
    pickers_->openDialog = [this] { showProfilesDialog(); };
    pickers_->treeImage = treeImage;
    pickers_->activeDocumentPath = [this] {
        Container* active = documents_->ActiveContainer();
        return active ? active->FileName : QString();
    };
    // The compile session reads the chosen profile from the pickers each time it compiles.
    compileSession_->selectedProfile = [this] { return pickers_->selectedProfile(); };
    AddCompileCommands(*commands_,
                       {*compileSession_, *pickers_, api_.folders(), api_.prompter(),
                        [this] { showProfilesDialog(); },
                        [this] {
                            // True only when the focus is on the project tree or inside it; a null
                            // focus widget counts as false.
                            const QWidget* focused = focusWidget();
                            return projectTree_ && focused &&
                                   (focused == projectTree_ || projectTree_->isAncestorOf(focused));
                        }});

    // This action is registered by AddCompileCommands above; the button only shows it, so enabling
    // stays with the command table.
    QAction* profiles = action(QStringLiteral("tlbBtnCompilerProfiles"));
    profiles->setToolTip(QStringLiteral("Compiler Profiles"));
    auto* profilesButton = new QToolButton(statusBar_->panel(1));
    profilesButton->setObjectName(QStringLiteral("tlbBtnCompilerProfiles"));
    profilesButton->setDefaultAction(profiles);
    statusBar_->panel(1)->layout()->addWidget(profilesButton);
    statusBar_->panel(1)->layout()->addWidget(cboProfileNames_);
}

void TfrmMainWindow::buildProjectTree() {
    // The tree receives OpenProjects and the command table; its pop-up is placed right after the
    // project commands are registered.
    projectTree_ = new ProjectTree(*commands_, OpenProjects, api_.prompter(), pgEnvManager_);
    projectCommands_ =
        std::make_unique<ProjectCommands>(*projectTree_, *commands_, *documents_, api_.folders(),
                                          api_.prompter(), [this] { DoFailSafe(); });
    projectTree_->PlacePopup();
    pgEnvManager_->addTab(projectTree_, QStringLiteral("Project Manager"));
    projectTree_->treeImage = treeImage;
    projectTree_->openDialogFilter = [this] { return filters_.open; };
    // The services are built anew for each dialog, so a dialog starts from the current folders and
    // path clipboards.
    const auto services = [this] {
        return ProjectDialogServices{api_.folders(),
                                     api_.prompter(),
                                     api_.LastAddDirFolder,
                                     api_.IncludeDirsClipboard,
                                     api_.SourcePathsClipboard,
                                     api_.ClassPathsClipboard};
    };
    // "&Add" on a project's source paths starts in the selected profile's
    // compiler folder.
    const auto profileCompiler = [this] { return pickers_->selectedCompilerLocation(); };
    // Returns whatever project path the dialog reports as created after it closes.
    projectTree_->newProjectDialog = [this, services, profileCompiler] {
        TfrmProject dialog(services(), this);
        dialog.Mode = TfrmProject::NewProjectMode;
        dialog.OpenProjects = OpenProjects;
        dialog.ProfileCompilerLocation = profileCompiler();
        dialog.exec();
        return dialog.CreatedProjectPath();
    };
    projectTree_->projectPropertiesDialog = [this, services,
                                             profileCompiler](const QString& project) {
        TfrmProject dialog(services(), this);
        dialog.Mode = TfrmProject::PropertiesMode;
        dialog.SelectedProjectPath = project;
        dialog.OpenProjects = OpenProjects;
        dialog.ProfileCompilerLocation = profileCompiler();
        dialog.exec();
    };
    // Returns true only when the dialog is accepted. A file added from inside the dialog goes into
    // the named project section straight away.
    projectTree_->filePropertiesDialog = [this, services](const QString& project,
                                                          const QString& file, bool newFile) {
        TfrmFileProperties dialog(services(), this);
        dialog.Mode =
            newFile ? TfrmFileProperties::NewFileMode : TfrmFileProperties::ExistingFileMode;
        dialog.SelectedProjectPath = project;
        dialog.FilePath = file;
        dialog.AddFileNode = [this, project](const QString& section) {
            projectTree_->AddFileNodeToProject(project, section, false);
        };
        return dialog.exec() == QDialog::Accepted;
    };
    connect(projectTree_, &ProjectTree::compileProjectRequested, this,
            [this] { compileSession_->pmnuCompileProjectClick(); });
    // A selection the tree reports as "0" is passed to the compile session as an empty path,
    // meaning no project.
    compileSession_->selectedProjectPath = [this] {
        const QString project = projectTree_->SelectedProjectPath();
        return project == QLatin1String("0") ? QString() : project;
    };
}

// The frame's own commands: new and open, exit, the view toggles and help.
void TfrmMainWindow::addFrameCommands() {
    // Only About and the guide stay usable during a compile. New, Open and Exit are usable without
    // a document but not while busy.
    commands_->add({
        Command("mnuNew", "New File", QKeySequence(Qt::CTRL | Qt::Key_N),
                [this] { newFileCommand(); })
            .withIcon("document-new")
            .withoutDocument()
            .shownAs({{"tlbBtnNew", "New"}}),
        Command("mnuOpen", "Open File", QKeySequence(Qt::CTRL | Qt::Key_O),
                [this] { openFileCommand(); })
            .withIcon("document-open")
            .withoutDocument()
            .shownAs({{"tlbBtnOpenFile", "Open File(s)"}}),
        Command("mnuExit", "Exit OrbIDE", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); })
            .withIcon("application-exit")
            .withoutDocument(),
        Command("mnuShowHelp", "OrbIDE Variables", {}, [this] { showGuide(); })
            .withIcon("help-contents")
            .withoutDocument()
            .usableWhileBusy()
            .shownAs({{"cmdOpenGuide", "Open Guide"}}),
        Command("mnuAbout", "About OrbIDE", {}, [this] { showAbout(); })
            .withIcon("help-about")
            .withoutDocument()
            .usableWhileBusy(),
    });
    // The toolbar pager's pop-up repeats the View toggles. The pop-up works
    // with no document open; the View menu is then disabled like its
    // neighbours, so the pop-up item is the command and the menu item narrows it.
    const auto documentsOpen = [this] { return documents_->count() > 0; };
    // Each toggle gets a command named 'p' plus its View menu item; the plain menu item is a
    // second view of it, enabled only while documents are open.
    for (int i = 0; i < int(std::size(kPanelToggles)); ++i) {
        const QString name = QString::fromLatin1(kPanelToggles[i].menuItem);
        commands_->add(Command(u'p' + name, QString::fromLatin1(kPanelToggles[i].caption), {},
                               [this, i] { toggleView(i); })
                           .withoutDocument()
                           .usableWhileBusy()
                           .checkable()
                           .shownAs({{name, {}, documentsOpen}}));
    }
    // Both actions are registered by the earlier command groups; only their toolbar tooltips are
    // set here.
    QAction* compileProject = action(QStringLiteral("tlbBtnCompileProject"));
    compileProject->setToolTip(QStringLiteral("Compile Current Project"));
    action(QStringLiteral("tlbBtnNewProject"))->setToolTip(QStringLiteral("Create New Project"));
}

void TfrmMainWindow::placeMenus() {
    using namespace CommandPlacement;
    // Each main menu entry is built from its layout string; the returned map names the submenus
    // the layout created, by caption.
    for (const Placement& place : kMainMenu) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(place.title));
        menu->setObjectName(QString::fromLatin1(place.name));
        const QHash<QString, QMenu*> subMenus =
            commands_->place(menu, QString::fromLatin1(place.layout));
        // The Syntax submenu gets one action per syntax entry; each action must already be
        // registered, since action() is not checked.
        if (QMenu* syntax = subMenus.value(QStringLiteral("Syntax"))) {
            syntax->setObjectName(QStringLiteral("mnuSyntax"));
            for (const SyntaxMenuEntry& entry : syntaxMenuEntries())
                syntax->addAction(action(entry.objectName));
        }
        // Kept for RebuildActiveDocumentsMenus, which refills it as tabs change and dereferences
        // it without a check.
        if (QMenu* tabs = subMenus.value(QStringLiteral("Active Documents"))) {
            mnuOpenTabs_ = tabs;
            mnuOpenTabs_->setObjectName(QStringLiteral("mnuOpenTabs"));
        }
    }
}

void TfrmMainWindow::placeToolbars() {
    using namespace CommandPlacement;
    // Builds one pager tab from a list of toolbar placements. A kNextRow entry closes the current
    // row with a stretch, so toolbars pack to the left, and the next placement starts a new row.
    const auto page = [this](const char* name, const char* caption, const auto& toolbars) {
        auto* widget = new QWidget(advPager_);
        widget->setObjectName(QString::fromLatin1(name));
        // A page's toolbars never set the window's narrowest width: in a
        // narrow window the last ones are cut off instead.
        widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* rows = new QVBoxLayout(widget);
        rows->setContentsMargins(2, 2, 2, 2);
        rows->setSpacing(0);
        QHBoxLayout* row = nullptr;
        for (const Placement& place : toolbars) {
            if (row && qstrcmp(place.name, kNextRow) == 0) {
                row->addStretch(1);
                row = nullptr;
                continue;
            }
            if (!row) {
                row = new QHBoxLayout;
                row->setSpacing(6);
                rows->addLayout(row);
            }
            auto* bar = new QToolBar(QString::fromLatin1(place.title), widget);
            bar->setObjectName(QString::fromLatin1(place.name));
            bar->setMovable(false);
            // An icon over a short text: a row of buttons fits a 1366 pixel
            // screen, and each still says what it does.
            bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            bar->setIconSize(QSize(16, 16));
            commands_->place(bar, QString::fromLatin1(place.layout));
            // Registered by object name so ApplyViewSettings can show or hide the bar from its
            // toggle's control name.
            viewControls_.insert(bar->objectName(), bar);
            row->addWidget(bar);
        }
        // The last row has no kNextRow after it, so it gets its stretch here.
        if (row)
            row->addStretch(1);
        advPager_->addTab(widget, QString::fromLatin1(caption));
    };
    page("tsDoc", "Document", kDocumentPage);
    page("tsSearch", "Search", kSearchPage);
    page("tsHelp", "Help", kHelpPage);
    // The Help toolbar has no View toggle; the side bar and the bottom pane do.
    viewControls_.remove(QStringLiteral("tlbHelp"));
    viewControls_.insert(QStringLiteral("nvpSideBar"), nvpSideBar_);
    viewControls_.insert(QStringLiteral("pgBottomPane"), pgBottomPane_);
    commands_->place(macros_->toolBar(), QString::fromLatin1(kMacroBar));
    viewControls_.insert(macros_->toolBar()->objectName(), macros_->toolBar());
    auto* statusMacros = new QToolBar(statusBar_->panel(0));
    statusMacros->setObjectName(QStringLiteral("tlbMacrosX"));
    statusMacros->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // In a narrow window the buttons give way before the caret and file
    // panels do; the rest stays behind the bar's arrow.
    statusMacros->setMinimumWidth(1);
    commands_->place(statusMacros, QString::fromLatin1(kStatusMacroBar));
    statusBar_->panel(0)->layout()->addWidget(statusMacros);
    // The macro buttons in the status bar are left out of recordings.
    macros_->keepOutOfRecordings(statusMacros);

    // The pager's tab bar is filtered like the document tabs; the clicked page index is stored so
    // the layout can open on it again.
    advPager_->tabBar()->installEventFilter(this);
    connect(advPager_->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // A click outside any tab gives -1 and is not stored.
        if (index >= 0)
            api_.SetIntINI(SettingsKeys::kMain, SettingsKeys::kRibbonIndex, index);
    });
}

void TfrmMainWindow::placePopups() {
    using namespace CommandPlacement;
    // Builds " pA pB ..." from the toggle list, so the pager's pop-up lists the same 'p' commands
    // as the View toggles, in the same order.
    QString viewLayout;
    for (const PanelToggle& toggle : kPanelToggles)
        viewLayout += QStringLiteral(" p") + QString::fromLatin1(toggle.menuItem);
    pmnuView_ = new QMenu(this);
    commands_->place(pmnuView_, viewLayout);
    advPager_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(advPager_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmnuView_->popup(advPager_->mapToGlobal(at)); });

    pmTabBar_ = new QMenu(this);
    commands_->place(pmTabBar_, QString::fromLatin1(kTabBarPopup));
    tbTabSet_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click on a tab first activates that tab, so the pop-up's commands act on it. The
    // states are refreshed before showing, and nothing shows with no documents.
    connect(tbTabSet_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int index = tbTabSet_->tabAt(at);
        if (index >= 0)
            documents_->ActivateDocument(index, true);
        if (documents_->count() > 0) {
            commands_->updateStates();
            pmTabBar_->popup(tbTabSet_->mapToGlobal(at));
        }
    });

    pmMemo_ = new QMenu(this);
    const QHash<QString, QMenu*> memoMenus =
        commands_->place(pmMemo_, QString::fromLatin1(kEditorPopup));
    // The editor pop-up layout must contain an Active Documents submenu: it is dereferenced here
    // and in the menu rebuilds.
    pmnuOpenDocuments_ = memoMenus.value(QStringLiteral("Active Documents"));
    pmnuOpenDocuments_->setObjectName(QStringLiteral("pmnuOpenDocuments"));

    pmSessionViewer_ = new QMenu(this);
    commands_->place(pmSessionViewer_, QString::fromLatin1(kFilesByTypePopup));
    // A right-click on a node selects it before the rules are asked, so the pop-up works on the
    // node under the cursor; on empty space the selection stays.
    connect(tvSessionView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* item = tvSessionView_->itemAt(at))
            tvSessionView_->setCurrentItem(item);
        commands_->updateStates();
        pmSessionViewer_->popup(tvSessionView_->viewport()->mapToGlobal(at));
    });

    auto* pmToDo = new QMenu(this);
    commands_->place(pmToDo, QString::fromLatin1(kTaskListPopup));
    taskList_->setPopup(pmToDo);

    // The bottom pane places its own pop-ups with the shared command table.
    pgBottomPane_->PlacePopup(*commands_);
}

void TfrmMainWindow::compileBusy(bool busy) {
    // Typing, reading and scrolling go on while a compiler runs; what could
    // change the files, projects or profiles the compile works on cannot.
    commands_->updateStates();
    // The focus is remembered only when a compile starts; disabling the parts below may move it.
    if (busy)
        focusBeforeBusy_ = focusWidget();
    // The side bar, the document tabs and the profile panel are what can change files, projects or
    // profiles, so they are disabled for the compile; drops are refused too.
    for (QWidget* part : {static_cast<QWidget*>(nvpSideBar_), static_cast<QWidget*>(tbTabSet_),
                          statusBar_->panel(1)})
        part->setEnabled(!busy);
    setAcceptDrops(!busy);
    // The project tree keeps the focus through a compile of its project, so
    // the next key works on the same project.
    if (!busy && focusBeforeBusy_ && focusBeforeBusy_->isEnabled())
        focusBeforeBusy_->setFocus();
}

void TfrmMainWindow::RefreshProfilePickers() {
    pickers_->RefreshProfilePickers();
}

void TfrmMainWindow::showProfilesDialog() {
    // The dialog gets the last folder used for adding directories; afterwards the focus returns to
    // the active editor, if any.
    pickers_->ShowCompilersDialog(api_.LastAddDirFolder, this);
    if (Container* active = documents_->ActiveContainer())
        active->FocusEditor();
}

// ---------------------------------------------------------------- start-up

void TfrmMainWindow::showEvent(QShowEvent* event) {
    // The base class handles the show first; start-up then runs on the first show only, so hiding
    // and showing the window again does not repeat it.
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

// The settings flag is written only after both boxes close normally, so if the run is ended while
// one is up, both show again next time.
void TfrmMainWindow::showFirstStartBoxes() {
    api_.prompter().showWindow(QStringLiteral("What's New"), kReleaseNotes,
                               QStringLiteral("Continue"));
    showAbout();
    // Boxes cut short by a log-out are shown again at the next start.
    if (ending_)
        return;
    // The default projects folder is made, with any missing parents, before the first start is
    // marked done.
    QDir().mkpath(api_.GetDefaultProjectsDir());
    api_.SetBoolINI(SettingsKeys::kMain, SettingsKeys::kFirstStartDone, true);
}

void TfrmMainWindow::showGuide() {
    const QString rtf = api_.GetHelpFile();
    // The desktop program is tried first; if no program is registered for the file, or opening
    // fails, the built-in window is used.
    if (Desktop::hasApplicationFor(rtf) && Desktop::openPath(rtf))
        return;
    // No program here reads RTF: the same guide in a window of our own.
    const QString page = api_.folders().guideFile();
    if (!QFileInfo(page).isFile()) {
        api_.prompter().message(page + QStringLiteral(" does not exist on disk."),
                                PromptIcon::Error);
        return;
    }
    // Created once and parented to the main window, then only shown and raised again, so repeated
    // use keeps one window.
    if (!guide_)
        guide_ = new GuideWindow(page, this);
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

void TfrmMainWindow::showAbout() {
    api_.prompter().showWindow(
        QStringLiteral("About"),
        QStringLiteral("OrbIDE 2.0 Alpha 5\nRelease Date: 05/01/2009\n\nEditing component: "
                       "QScintilla %1\nhttps://www.riverbankcomputing.com/software/qscintilla/")
            .arg(QStringLiteral(QSCINTILLA_VERSION_STR)),
        QStringLiteral("OK"));
}

// The steps run in a fixed order. The fail-safe is held still, the running lock is taken, the last
// run's copies are set aside and damaged settings are set aside. Then come the first-start boxes,
// restoring session and layout, command-line files, crash recovery and the first copy, with
// watching resumed at the end.
void TfrmMainWindow::FormShow() {
    StartupDone = false;
    // Automatic copies stay off until the end of start-up, so the documents being restored are not
    // copied half-done.
    schedule_->setWatching(false);
    schedule_->WaitForWindowShown();
    // True only when no other window holds the lock; only then does this run write the indexed
    // copies and offer recovery, so a second window leaves the first window's copies alone.
    const bool onlyWindow = schedule_->HoldRunningLock(api_.GetFailSafeDir());
    failSafe_->setIndexed(onlyWindow);
    // Before this run's first copy can overwrite them.
    if (onlyWindow)
        CrashRecovery(api_.GetFailSafeDir()).SetAsideLastRun(QDateTime::currentDateTime());
    schedule_->setCopyWhenIdle(api_.GetBoolINI(SettingsKeys::kMain, SettingsKeys::kFailSafeWhenIdle,
                                               SettingsKeys::kFailSafeWhenIdleDefault));
    // Each check returns a message only when it set something aside; the user is then warned.
    if (const std::optional<QString> recovered =
            SettingsRecovery::SetAsideIfDamaged(api_.folders(), QDateTime::currentDateTime()))
        api_.prompter().message(*recovered, PromptIcon::Warning);
    if (const std::optional<QString> kept = SettingsRecovery::SetAsideUnusableSessionLists(
            api_.folders(), QDateTime::currentDateTime()))
        api_.prompter().message(*kept, PromptIcon::Warning);
    if (!api_.GetBoolINI(SettingsKeys::kMain, SettingsKeys::kFirstStartDone,
                         SettingsKeys::kFirstStartDoneDefault))
        showFirstStartBoxes();
    // Ended on a signal while a box was up: nothing more starts.
    if (ending_)
        return;
    // Cleared before and after the restore, so documents closed during start-up are not offered as
    // the last closed file.
    documents_->LastClosedFile.clear();
    OpenProjects.clear();
    LoadDialogFilters();
    RebuildActiveDocumentsMenus();
    taskList_->LoadDay();
    RefreshProfilePickers();
    commands_->updateStates();
    // The tab pop-up stays off until a document becomes active, through onActiveDocumentChanged.
    enableTabBarMenu(false);
    {
        // The session's tabs are opened inside one BulkTabs scope, so the tab bar lays them out
        // and the menus are rebuilt once, at the end of the scope.
        const BulkTabs bulk(*this);
        sessions_->ProcessRestoreSession(
            [this](const QString& project) { return projectTree_->OpenProject(project); });
    }
    macros_->LoadMacroList();
    ApplyViewSettings();
    RestoreWindowLayout();
    OpenCommandLineFiles();
    // Its input is posted once start-up is over.
    macros_->RunStartupMacro(
        api_.GetStringINI(SettingsKeys::kMain, SettingsKeys::kStartupMacro, QString()));
    // Only documents with changes need writing back; the others are on disk
    // exactly as they are shown.
    for (int i = 0; i < documents_->count(); ++i) {
        Container* c = documents_->Documents[i];
        // A document with changes and no file of its own is not saved here; it is left for crash
        // recovery and the fail-safe.
        if (c->Modified && c->SavedOnce)
            documents_->SaveDocument(i, c->FileName);
    }
    // After the save above, which must not write restored texts to their files.
    if (onlyWindow)
        OfferCrashRecovery(api_.GetFailSafeDir(), api_.prompter(), *documents_);
    // Restored texts are copied before anything else can happen; documents
    // as they are on disk, and the index that says this run is going, as
    // soon as the window is on screen.
    DoFailSafe();
    // Any copies held back while the window was starting are taken now.
    schedule_->CopyWhenWindowShown();
    documents_->LastClosedFile.clear();
    StartupDone = true;
    schedule_->setWatching(true);
    // The structure trees are built once StartupDone allows it; with no documents there is nothing
    // to build.
    if (documents_->count() > 0)
        RefreshActiveDocumentViews();
}

void TfrmMainWindow::LoadDialogFilters() {
    const std::optional<QString> filters = DialogFilters::readFilterFile(api_.GetFilterFile());
    // When the filter file cannot be read, both filters keep their previous values, empty on the
    // first load, and a notice is shown.
    if (!filters) {
        api_.prompter().message(kFilterFileNotFound);
        return;
    }
    filters_.open = *filters;
    filters_.save = *filters;
}

void TfrmMainWindow::OpenCommandLineFiles() {
    for (const QString& argument : arguments_) {
        // The arguments are read until the first empty one; anything after it is ignored.
        if (argument.isEmpty())
            break;
        const QString path = QFileInfo(argument).absoluteFilePath();
        // The test ignores case, so "demo.oprj" and "DEMO.OPRJ" both open as projects; anything
        // else opens as a document.
        if (StringHelpers::GetExtensionUpper(argument) == QLatin1String("OPRJ")) {
            // A project the last session reopened is simply there already.
            if (!OpenProjects.contains(path))
                projectTree_->OpenProject(path);
            continue;
        }
        documents_->OpenDocument(path);
    }
    // Language setup and editor preferences are applied to the active document only, which is the
    // last one opened.
    if (Container* c = documents_->ActiveContainer()) {
        c->ApplyLanguageSetup();
        c->ApplyEditorPreferences();
    }
}

// Only local paths reach here. Documents not yet open are opened. A single path already open is
// just activated, and the last path ends as the active document.
void TfrmMainWindow::DropFiles(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    // Only a document this drop opens may lose its mark; one open before keeps its edits.
    const bool lastWasOpen = documents_->IsDocumentOpen(paths.last());
    for (const QString& path : paths) {
        if (!documents_->IsDocumentOpen(path))
            documents_->OpenDocument(path);
        else if (paths.size() == 1)
            documents_->ActivateDocumentByName(path, true);
    }
    // For example, dropping a and b with b not yet open opens both, clears b's modified mark and
    // activates b. Had b been open, its mark and edits would stay.
    const int last = documents_->IndexOfDocument(paths.last());
    if (last >= 0) {
        if (!lastWasOpen)
            documents_->ClearModifiedMark(last);
        documents_->ActivateDocument(last, true);
    }
}

void TfrmMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted; dropEvent then keeps the local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmMainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    DropFiles(paths);
    // The drop is accepted even when no local file was in it; DropFiles then returns at once.
    event->acceptProposedAction();
}

// ---------------------------------------------------------------- layout and views

void TfrmMainWindow::RestoreWindowLayout() {
    layout_->Restore();
}

void TfrmMainWindow::SaveWindowLayout() {
    layout_->Save();
}

// A toggle whose control name is not registered in viewControls_ changes no widget, but its
// command's check mark still follows the stored setting.
void TfrmMainWindow::ApplyViewSettings() {
    for (const PanelToggle& toggle : kPanelToggles) {
        const bool on =
            api_.GetBoolINI(SettingsKeys::kMain, toggle.key, SettingsKeys::kPanelToggleDefault);
        if (QWidget* control = viewControls_.value(QString::fromLatin1(toggle.control)))
            control->setVisible(on);
        // The View menu's item follows the mark of its command.
        action(u'p' + QString::fromLatin1(toggle.menuItem))->setChecked(on);
    }
}

// The index is a position in kPanelToggles, fixed when the commands were created in
// addFrameCommands.
void TfrmMainWindow::toggleView(int index) {
    const PanelToggle& toggle = kPanelToggles[index];
    // The command has already inverted its check mark.
    const bool on = action(u'p' + QString::fromLatin1(toggle.menuItem))->isChecked();
    // The new state is stored first, then every toggle is applied from the settings, so the
    // widgets, the marks and the stored values stay in step.
    api_.SetBoolINI(SettingsKeys::kMain, toggle.key, on);
    ApplyViewSettings();
}

// ---------------------------------------------------------------- the documents

void TfrmMainWindow::listenToDocuments() {
    connect(documents_, &DocumentTable::documentCreated, this, &TfrmMainWindow::onDocumentCreated);
    connect(documents_, &DocumentTable::activeDocumentChanged, this,
            &TfrmMainWindow::onActiveDocumentChanged);
    // Any change to the tabs refills both Active Documents menus and checks the current tab; both
    // calls do nothing inside a BulkTabs scope.
    connect(documents_, &DocumentTable::tabsChanged, this, [this] {
        RebuildActiveDocumentsMenus();
        CheckActiveDocumentMenu(tbTabSet_->currentIndex());
    });
    // The table's caption becomes the window title directly.
    connect(documents_, &DocumentTable::captionChanged, this, &QWidget::setWindowTitle);
    connect(documents_, &DocumentTable::statusChanged, this, &TfrmMainWindow::UpdateStatusBar);
    connect(documents_, &DocumentTable::noticeRequested, this,
            [this](const QString& text) { statusBar()->showMessage(text, 20000); });
    connect(documents_, &DocumentTable::activeDocumentViewsOutdated, this,
            &TfrmMainWindow::RefreshActiveDocumentViews);
    // With no document left, the command states are re-asked and the tab pop-up is turned off
    // until a document is active again.
    connect(documents_, &DocumentTable::lastDocumentClosed, this, [this] {
        commands_->updateStates();
        enableTabBarMenu(false);
    });
    // Save, Cut and Copy follow the active document through their own rules.
    connect(documents_, &DocumentTable::modifiedMarkChanged, commands_,
            &CommandTable::updateStates);
    connect(documents_, &DocumentTable::selectionPresenceChanged, commands_,
            &CommandTable::updateStates);
    // Each keystroke restarts the idle wait; the copy is taken once typing
    // pauses, or after the longest wait while it goes on, and only of the
    // documents changed since their last copy.
    connect(documents_, &DocumentTable::documentModified, schedule_, &FailSafeSchedule::ChangeMade);
}

// Runs for each activation: the menus mark the tab, the rules are re-asked and the tab pop-up is
// allowed again.
void TfrmMainWindow::onActiveDocumentChanged(int index) {
    CheckActiveDocumentMenu(index);
    commands_->updateStates();
    enableTabBarMenu(true);
}

void TfrmMainWindow::enableTabBarMenu(bool enabled) {
    tbTabSet_->setContextMenuPolicy(enabled ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

// Remembers whether the tab bar was shown and closable, so the destructor can restore both
// exactly.
TfrmMainWindow::BulkTabs::BulkTabs(TfrmMainWindow& window)
    : window_(window), tabBarShown_(!window.tbTabSet_->isHidden()),
      tabsClosable_(window.tbTabSet_->tabsClosable()) {
    // While the flag is set, DoFailSafe, the menu rebuilds and the view refreshes all return at
    // once.
    window_.bulkTabs_ = true;
    // A hidden tab bar without close buttons lays its tabs out once, when
    // it shows again, rather than all of them for each tab added or removed.
    window_.tbTabSet_->hide();
    window_.tbTabSet_->setTabsClosable(false);
}

TfrmMainWindow::BulkTabs::~BulkTabs() {
    // The flag is cleared first, so the rebuild and check below really run.
    window_.bulkTabs_ = false;
    window_.tbTabSet_->setTabsClosable(tabsClosable_);
    window_.tbTabSet_->setVisible(tabBarShown_);
    window_.RebuildActiveDocumentsMenus();
    window_.CheckActiveDocumentMenu(window_.tbTabSet_->currentIndex());
    // During start-up the copy is left to FormShow, which copies once the restore and recovery are
    // done.
    if (window_.StartupDone)
        window_.DoFailSafe();
}

void TfrmMainWindow::RebuildActiveDocumentsMenus() {
    if (bulkTabs_)
        return;
    // Tabs opened, closed, moved or renamed: the index follows once things settle.
    schedule_->ChangeMade();
    // Both menus are emptied and refilled from the tab bar, one checkable item per tab; item i
    // carries i as data and activates tab i.
    for (QMenu* menu : {mnuOpenTabs_, pmnuOpenDocuments_}) {
        menu->clear();
        for (int i = 0; i < tbTabSet_->count(); ++i) {
            QAction* item = menu->addAction(tbTabSet_->tabText(i));
            item->setCheckable(true);
            item->setData(i);
            connect(item, &QAction::triggered, this,
                    [this, i] { documents_->ActivateDocument(i, true); });
        }
    }
}

// Checks the item whose position equals the index and clears the rest; -1 clears every item.
void TfrmMainWindow::CheckActiveDocumentMenu(int index) {
    if (bulkTabs_)
        return;
    for (QMenu* menu : {mnuOpenTabs_, pmnuOpenDocuments_}) {
        const QList<QAction*> items = menu->actions();
        for (int i = 0; i < items.size(); ++i)
            items[i]->setChecked(i == index);
    }
}

void TfrmMainWindow::UpdateStatusBar() {
    statusBar_->UpdateStatusBar(documents_->ActiveContainer());
}

// Skipped with no documents, before start-up is done and inside a BulkTabs scope. Otherwise the
// documents are copied first, then the active document's function and class trees are rebuilt and
// brought forward.
void TfrmMainWindow::RefreshActiveDocumentViews() {
    if (documents_->count() == 0 || !StartupDone || bulkTabs_)
        return;
    DoFailSafe();
    if (Container* c = documents_->ActiveContainer()) {
        c->BuildFunctionTree();
        c->BuildClassTree();
        c->BringTreesToFront();
    }
}

void TfrmMainWindow::DoFailSafe() {
    if (bulkTabs_)
        return;
    // While the window starts, documents that are on disk exactly as they
    // are shown lose nothing: their copies wait until the window is on
    // screen. A document with changes (a restored text) has all of them
    // copied at once.
    if (schedule_->waitingForWindowShown() &&
        std::none_of(documents_->Documents.cbegin(), documents_->Documents.cend(),
                     [](const Container* c) { return c->Modified; }))
        return;
    copyIntoFailSafe();
}

// Reports the copy to the schedule first, so its waits restart. Then one entry per open document
// goes to the writer, in tab order.
void TfrmMainWindow::copyIntoFailSafe() {
    schedule_->CopyTaken();
    QList<FailSafeWriter::Document> open;
    for (Container* c : std::as_const(documents_->Documents)) {
        FailSafeEntry entry;
        entry.path = c->FileName;
        entry.name = c->ShortName;
        entry.savedOnce = c->SavedOnce;
        entry.modified = c->Modified;
        entry.languageCode = c->LanguageCode;
        entry.encoding = c->Encoding;
        entry.lineBreaks = c->LineBreaks;
        // The bytes are not read here: the writer calls the lambda only for the documents it
        // decides to write, and the revision lets it tell which ones changed.
        open << FailSafeWriter::Document{c, documents_->revisionOf(c),
                                         [c] { return c->bytesForSaving(); }, entry};
    }
    failSafe_->DoFailSafe(open);
}

QString TfrmMainWindow::ShowSaveDialog(const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = filters_.save;
    // A filter index below zero means the preferences force none; for a new document it may then
    // be chosen from the document's language.
    request.filterIndex = DialogFilters::forcedFilterIndex(api_.settings());
    Container* c = documents_->ActiveContainer();
    if (c)
        request.fileName = c->ShortName;
    // A new document is saved in its language: the dialog opens on its
    // filter (unless the preferences force one) and its name takes the
    // language's extension.
    QString extension;
    if (c && !c->SavedOnce) {
        const QString filterExtension = languageInfo(c->LanguageCode).extension;
        if (request.filterIndex < 0 && !filterExtension.isEmpty())
            request.filterIndex = DialogFilters::indexOfExtension(request.filter, filterExtension);
        // For a document already saved, the extension stays empty and the name is used as it is.
        extension = DocumentRules::extensionForNewName(c->LanguageCode);
        request.defaultSuffix = extension;
        request.fileName = DocumentRules::withExtension(request.fileName, extension);
    }
    // Whatever dialog answered, as a dialog with a default suffix would.
    return DocumentRules::withExtension(api_.prompter().saveFile(request), extension);
}

// ---------------------------------------------------------------- commands

void TfrmMainWindow::newFileCommand() {
    // A negative code means the choice was cancelled and nothing is created.
    const int code = ChooseNewResource(api_.prompter());
    if (code < 0)
        return;
    Container* c = documents_->NewDocument(code, true, QString(), true);
    c->ApplyLanguageSetup();
    c->ApplyEditorPreferences();
}

void TfrmMainWindow::openFileCommand() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open Source File");
    request.filter = filters_.open;
    request.filterIndex = DialogFilters::forcedFilterIndex(api_.settings());
    request.multiple = true;
    const QStringList files = api_.prompter().openFiles(request);
    if (files.isEmpty())
        return;
    // One file already open is only activated; several files go to OpenFileList in one call.
    if (files.size() == 1) {
        const int index = documents_->IndexOfDocument(files.first());
        if (index >= 0)
            documents_->ActivateDocument(index, true);
        else
            documents_->OpenDocument(files.first());
    } else {
        documents_->OpenFileList(files);
    }
    if (Container* c = documents_->ActiveContainer()) {
        c->ApplyLanguageSetup();
        c->ApplyEditorPreferences();
    }
}

void TfrmMainWindow::onDocumentCreated(Container* container) {
    // Each new editor gets the shared editor pop-up; its states are re-asked just before it opens,
    // so they match that editor.
    container->Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(container->Editor, &QWidget::customContextMenuRequested, this,
            [this, container](const QPoint& at) {
                commands_->updateStates();
                pmMemo_->popup(container->Editor->mapToGlobal(at));
            });
}

// Panel clicks do nothing with no documents. Panel 2 opens Go To Line, panel 5 shows a notice and
// panel 6 shows the document properties; other panels are ignored.
void TfrmMainWindow::onStatusPanelClicked(int index) {
    if (documents_->count() == 0)
        return;
    switch (index) {
    case 2:
        zoom_->GoToLine();
        break;
    case 5:
        api_.prompter().message(kModificationPanelNotice);
        break;
    case 6:
        documents_->ShowProperties();
        break;
    default:
        break;
    }
}

bool TfrmMainWindow::eventFilter(QObject* watched, QEvent* event) {
    // With Ctrl held over the tabs, a vertical delta of exactly 120 reports "Scroll Up" and any
    // other delta "Scroll Down"; the wheel event is always consumed, so the tab never changes.
    if (event->type() == QEvent::Wheel) {
        if (watched == tbTabSet_) {
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->modifiers() == Qt::ControlModifier)
                api_.prompter().message(wheel->angleDelta().y() == 120
                                            ? QStringLiteral("Scroll Up")
                                            : QStringLiteral("Scroll Down"));
            return true;
        }
        // The profile picker never changes by the wheel.
        if (watched == cboProfileNames_)
            return true;
    }
    // Every other event goes on to the base class.
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- closing

bool TfrmMainWindow::FormCloseQuery() {
    // The layout and session are saved before any tab closes, so the session still lists every
    // open document. ClosingDown is then set, so the parts that check it treat what follows as
    // shutdown.
    DoFailSafe();
    SaveWindowLayout();
    sessions_->ProcessSessionSave(OpenProjects);
    ClosingDown = true;
    searches_->multiSearch().StopMultiSearch();
    // Every modified document is asked about before any tab closes, so that
    // a Cancel (or a save that fails) leaves all of them open.
    // Only those: the others have nothing to ask about.
    bool answered = true;
    // The modified documents are asked in turn from the last tab down; the first refusal stops the
    // loop and skips the close below.
    for (int i = documents_->count() - 1; i >= 0 && answered; --i) {
        if (documents_->Documents[i]->Modified)
            answered = documents_->QuerySaveDocument(i);
    }
    if (answered) {
        // All tabs are closed in one BulkTabs scope, last first; activating each one before
        // CloseSourceFile makes it the one closed.
        const BulkTabs bulk(*this);
        for (int i = documents_->count() - 1; i >= 0; --i) {
            documents_->ActivateDocument(i, false);
            documents_->CloseSourceFile();
        }
    }
    taskList_->SaveDay();
    // A recording still on is kept, as Stop Recording would keep it; a
    // cancelled close leaves it running.
    if (answered)
        macros_->tlbBtnStopRecordingMacroClick();
    macros_->SaveMacroList();
    // ClosingDown ends true only when every tab closed; a cancelled close leaves it false and the
    // window stays open.
    ClosingDown = documents_->count() == 0;
    return ClosingDown;
}

// Marks the run as ending, so any start-up still under way stops. A last copy of every open
// document is always taken, because this run is ending without a close query.
void TfrmMainWindow::KeepStateForTermination() {
    ending_ = true;
    ClosingDown = true;
    schedule_->setWatching(false);
    copyIntoFailSafe();
    // During start-up the last run's layout, sessions and lists are still
    // the ones to keep: this run has not shown its own yet.
    if (!StartupDone)
        return;
    SaveWindowLayout();
    sessions_->ProcessSessionSave(OpenProjects);
    searches_->multiSearch().StopMultiSearch();
    macros_->Macro.StopPlayback();
    taskList_->SaveDay();
    // A recording on is kept, as a close keeps it.
    macros_->tlbBtnStopRecordingMacroClick();
    macros_->SaveMacroList();
}

void TfrmMainWindow::closeEvent(QCloseEvent* event) {
    // A running compiler is stopped from its own box first.
    if (compileSession_->busy()) {
        event->ignore();
        return;
    }
    if (FormCloseQuery()) {
        // The copy is reported as taken before the clean exit is recorded, so no pending copy
        // follows the record.
        schedule_->CopyTaken();
        failSafe_->RecordCleanExit();
        event->accept();
    } else
        event->ignore();
}
