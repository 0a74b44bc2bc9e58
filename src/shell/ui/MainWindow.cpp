#include "shell/ui/MainWindow.h"

#include "compile/CompileOutput.h"
#include "compile/CompilerOutputModel.h"
#include "compile/ProfileStore.h"
#include "compile/ui/CompileFlows.h"
#include "compile/ui/ProfilePickers.h"
#include "documents/LanguageTable.h"
#include "documents/StatusBarText.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentStatusBar.h"
#include "documents/ui/DocumentTable.h"
#include "documents/ui/FilesByType.h"
#include "documents/ui/OrbEditor.h"
#include "documents/ui/TabSessions.h"
#include "platform/Desktop.h"
#include "platform/DesktopActions.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"
#include "platform/TextFile.h"
#include "preferences/NewResourceChoices.h"
#include "projects/ProjectServices.h"
#include "projects/ui/FileProperties.h"
#include "projects/ui/ProjectDialog.h"
#include "projects/ui/ProjectTree.h"
#include "shell/OrbApi.h"
#include "shell/ui/SideBar.h"
#include "shell/ui/ViewSettings.h"
#include "tools/ui/GoToLineAndZoom.h"
#include "widgets/CommandTable.h"
#include "widgets/TreeImages.h"

#include <Qsci/qsciglobal.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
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

namespace {

const QString kMain = QStringLiteral("MAIN");
// Written once the first start's boxes have been shown.
const QString kFirstStartDone = QStringLiteral("First Start Done");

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

TfrmMainWindow::TfrmMainWindow(TOrbAPI& api, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), api_(api), arguments_(std::move(arguments)) {
    setObjectName(QStringLiteral("frmMainWindow"));
    QApplication::setApplicationDisplayName(QString());
    setWindowTitle(kApplicationTitle);
    setAcceptDrops(true);
    failSafe_ =
        std::make_unique<FailSafeWriter>([this] { return api_.GetFailSafeDir(); }, api_.prompter());
    buildWindow();
}

TfrmMainWindow::~TfrmMainWindow() = default;

QAction* TfrmMainWindow::action(const QString& name) const {
    if (QAction* own = actions_.value(name))
        return own;
    return commands_ ? commands_->action(name) : nullptr;
}

// ---------------------------------------------------------------- building

std::function<void()> TfrmMainWindow::onDocuments(void (DocumentTable::*command)()) {
    DocumentTable* table = documents_;
    return [table, command] { (table->*command)(); };
}

std::function<void()> TfrmMainWindow::onActive(void (Container::*command)()) {
    DocumentTable* table = documents_;
    return [table, command] {
        if (Container* c = table->ActiveContainer())
            (c->*command)();
    };
}

QAction* TfrmMainWindow::addCommand(QMenu* menu, const QString& name, const QString& caption,
                                    const QKeySequence& shortcut, std::function<void()> handler,
                                    bool needsDocument) {
    auto* act = new QAction(caption, this);
    act->setObjectName(name);
    if (!shortcut.isEmpty())
        act->setShortcut(shortcut);
    connect(act, &QAction::triggered, this, [handler] { handler(); });
    if (menu)
        menu->addAction(act);
    actions_.insert(name, act);
    if (needsDocument)
        documentActions_ << act;
    return act;
}

void TfrmMainWindow::buildWindow() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    advPager_ = new QTabWidget(central);
    advPager_->setObjectName(QStringLiteral("advPager"));
    advPager_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(advPager_);

    spSideBar_ = new QSplitter(Qt::Horizontal, central);
    spSideBar_->setObjectName(QStringLiteral("spSideBar"));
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
    spSideBar_->setStretchFactor(1, 1);
    spSideBar_->setSizes({220, 800});

    auto* documentArea = new QWidget(spCompiler_);
    auto* documentLayout = new QVBoxLayout(documentArea);
    documentLayout->setContentsMargins(0, 0, 0, 0);
    documentLayout->setSpacing(0);
    tbTabSet_ = new QTabBar(documentArea);
    tbTabSet_->setObjectName(QStringLiteral("tbTabSet"));
    tbTabSet_->setMovable(true);
    tbTabSet_->setTabsClosable(true);
    tbTabSet_->setExpanding(false);
    tbTabSet_->setDocumentMode(true);
    tbTabSet_->installEventFilter(this);
    documentLayout->addWidget(tbTabSet_);
    pnParent_ = new QWidget(documentArea);
    pnParent_->setObjectName(QStringLiteral("pnParent"));
    pnParent_->setMinimumSize(100, 100);
    documentLayout->addWidget(pnParent_, 1);
    spCompiler_->addWidget(documentArea);

    buildBottomPane();
    buildSideBar();

    statusBar_ = new DocumentStatusBar(statusBar());
    connect(statusBar_, &DocumentStatusBar::panelClicked, this,
            &TfrmMainWindow::onStatusPanelClicked);
    auto* profilesButton = new QToolButton(statusBar_->panel(1));
    profilesButton->setObjectName(QStringLiteral("tlbBtnCompilerProfiles"));
    profilesButton->setText(QStringLiteral("Profiles"));
    profilesButton->setToolTip(QStringLiteral("Compiler Profiles"));
    statusBar_->panel(1)->layout()->addWidget(profilesButton);
    cboProfileNames_ = new QComboBox(statusBar_->panel(1));
    cboProfileNames_->setObjectName(QStringLiteral("cboProfileNames"));
    cboProfileNames_->setMinimumWidth(160);
    cboProfileNames_->installEventFilter(this);
    statusBar_->panel(1)->layout()->addWidget(cboProfileNames_);
    pickers_ =
        new TProfilePickers(api_.folders(), api_.prompter(), cboProfileNames_,
                            findChild<QTreeWidget*>(QStringLiteral("tvProfileNames")), this, this);
    pickers_->openDialog = [this] { mnuCompilerProfilesClick(); };
    pickers_->treeImage = treeImage;
    connect(profilesButton, &QToolButton::clicked, this, [this] { mnuCompilerProfilesClick(); });

    sessionManager_ = std::make_unique<SessionManager>(tvSessionView_, treeImage);
    documents_ = new DocumentTable(tbTabSet_, pnParent_, sessionManager_.get(), api_.folders(),
                                   api_.prompter(), *this, this);
    documents_->setStructurePages(pgFunctions_->widget(0), pgFunctions_->widget(1));
    sessions_ = std::make_unique<TabSessions>(*documents_, api_.folders(), api_.prompter());
    compileFlows_ = new CompileFlows(
        api_.folders(), api_.prompter(), *documents_, *outputModel_, rchCompilerOutput_->document(),
        rchCommandHistory_->document(), this, [this] { DoFailSafe(); }, this);
    compileFlows_->selectedProfile = [this] { return pickers_->selectedProfile(); };
    pickers_->activeDocumentPath = [this] {
        Container* active = documents_->ActiveContainer();
        return active ? active->FileName : QString();
    };
    connect(tdCompilerOutput_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { OutputRowClicked(index.row()); });
    zoom_ = std::make_unique<GoToLineAndZoom>(*documents_, api_.folders(), api_.prompter());
    connect(documents_, &DocumentTable::zoomInRequested, this, [this] { zoom_->ZoomIn(); });
    connect(documents_, &DocumentTable::zoomOutRequested, this, [this] { zoom_->ZoomOut(); });
    connect(documents_, &DocumentTable::documentCreated, this, &TfrmMainWindow::onDocumentCreated);
    connect(documents_, &DocumentTable::selectionPresenceChanged, this, [this](bool selected) {
        for (const char* name :
             {"mnuCut", "mnuCopy", "tlbBtnCut", "tlbBtnCopy", "pmnuCut", "pmnuCopy"}) {
            if (QAction* act = action(QString::fromLatin1(name)))
                act->setEnabled(selected);
        }
    });

    commands_ = new CommandTable(this);
    buildProjectTree();
    buildMenus();
    buildToolbars();
    buildPopups();
    buildOutputPanePopup();
    tbTabSet_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tbTabSet_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int index = tbTabSet_->tabAt(at);
        if (index >= 0)
            documents_->ActivateDocument(index, true);
        if (documents_->count() > 0) {
            action(QStringLiteral("mnuUndoLastClose"))
                ->setEnabled(!documents_->LastClosedFile.isEmpty());
            pmTabBar_->popup(tbTabSet_->mapToGlobal(at));
        }
    });
    resize(1000, 700);
}

void TfrmMainWindow::buildBottomPane() {
    pgBottomPane_ = new QTabWidget(spCompiler_);
    pgBottomPane_->setObjectName(QStringLiteral("pgBottomPane"));
    pgBottomPane_->setMinimumHeight(32);
    outputModel_ = new CompilerOutputModel(this);
    tdCompilerOutput_ = new QTableView(pgBottomPane_);
    tdCompilerOutput_->setObjectName(QStringLiteral("tdCompilerOutput"));
    tdCompilerOutput_->setModel(outputModel_);
    tdCompilerOutput_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tdCompilerOutput_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tdCompilerOutput_->setSelectionMode(QAbstractItemView::SingleSelection);
    tdCompilerOutput_->horizontalHeader()->setStretchLastSection(true);
    QFont headerFont = tdCompilerOutput_->horizontalHeader()->font();
    headerFont.setBold(true);
    tdCompilerOutput_->horizontalHeader()->setFont(headerFont);
    tdCompilerOutput_->setColumnWidth(CompilerOutputModel::FilePathColumn, 100);
    tdCompilerOutput_->setColumnWidth(CompilerOutputModel::FileNameColumn, 100);
    tdCompilerOutput_->setColumnWidth(CompilerOutputModel::LineNumberColumn, 90);
    tdCompilerOutput_->verticalHeader()->setDefaultSectionSize(20);
    pgBottomPane_->addTab(tdCompilerOutput_, QStringLiteral("Output"));
    rchCompilerOutput_ = new QPlainTextEdit(pgBottomPane_);
    rchCompilerOutput_->setObjectName(QStringLiteral("rchCompilerOutput"));
    rchCompilerOutput_->setReadOnly(true);
    pgBottomPane_->addTab(rchCompilerOutput_, QStringLiteral("Original Output"));
    rchCommandHistory_ = new QPlainTextEdit(pgBottomPane_);
    rchCommandHistory_->setObjectName(QStringLiteral("rchCommandHistory"));
    rchCommandHistory_->setReadOnly(true);
    pgBottomPane_->addTab(rchCommandHistory_, QStringLiteral("Command History"));
    spCompiler_->addWidget(pgBottomPane_);
    spCompiler_->setStretchFactor(0, 1);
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
    tvSessionView_->setContextMenuPolicy(Qt::CustomContextMenu);
    pgProjectManager_->addTab(tvSessionView_, QStringLiteral("Files by Type"));
    pgEnvManager_ = new QTabWidget(envManagerSplitter_);
    pgEnvManager_->setObjectName(QStringLiteral("pgEnvManager"));
    nvpSideBar_->addPanel(QStringLiteral("Environment Manager"), environment);

    auto* profiles = new QTreeWidget(nvpSideBar_);
    profiles->setObjectName(QStringLiteral("tvProfileNames"));
    profiles->setHeaderLabel(QStringLiteral("Double Click for Properties"));
    nvpSideBar_->addPanel(QStringLiteral("Compiler Profiles"), profiles);

    pgMacros_ = new QTabWidget(nvpSideBar_);
    pgMacros_->setObjectName(QStringLiteral("pgMacros"));
    auto* macros = new QTreeWidget(pgMacros_);
    macros->setObjectName(QStringLiteral("tvMacros"));
    macros->setHeaderHidden(true);
    pgMacros_->addTab(macros, QStringLiteral("Recorded Macros"));
    nvpSideBar_->addPanel(QStringLiteral("Macros"), pgMacros_);

    pgFunctions_ = new QTabWidget(nvpSideBar_);
    pgFunctions_->setObjectName(QStringLiteral("pgFunctions"));
    auto* tsFunctions = new QWidget(pgFunctions_);
    tsFunctions->setObjectName(QStringLiteral("tsFunctions"));
    auto* tsClasses = new QWidget(pgFunctions_);
    tsClasses->setObjectName(QStringLiteral("tsClasses"));
    pgFunctions_->addTab(tsFunctions, QStringLiteral("Functions"));
    pgFunctions_->addTab(tsClasses, QStringLiteral("Classes"));
    nvpSideBar_->addPanel(QStringLiteral("File Structure"), pgFunctions_);

    auto* tasks = new QWidget(nvpSideBar_);
    tasks->setObjectName(QStringLiteral("nvTaskManager"));
    auto* tasksLayout = new QVBoxLayout(tasks);
    tasksLayout->setContentsMargins(0, 0, 0, 0);
    plCalendar_ = new QWidget(tasks);
    plCalendar_->setObjectName(QStringLiteral("plCalendar"));
    tasksLayout->addStretch(1);
    tasksLayout->addWidget(plCalendar_);
    nvpSideBar_->addPanel(QStringLiteral("Simple Task Manager"), tasks);
    nvpSideBar_->setCurrentIndex(0);

    connect(tvSessionView_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const QString path = SessionManager::pathOfNode(item);
        const int index = path.isEmpty() ? -1 : documents_->IndexOfDocument(path);
        if (index >= 0) {
            documents_->ActivateDocument(index, true);
            documents_->Documents[index]->FocusEditor();
        }
    });
}

void TfrmMainWindow::buildMenus() {
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addCommand(
        file, "mnuNew", "New File", QKeySequence(Qt::CTRL | Qt::Key_N),
        [this] { newFileCommand(); }, false);
    file->addAction(commands_->action(QStringLiteral("mnuNewProject")));
    addCommand(
        file, "mnuOpen", "Open File", QKeySequence(Qt::CTRL | Qt::Key_O),
        [this] { openFileCommand(); }, false);
    file->addAction(commands_->action(QStringLiteral("mnuOpenProject")));
    addCommand(file, "mnuReOpenCurrentFile", "Re-Open Current File", {},
               onDocuments(&DocumentTable::ReOpenCurrentFile));
    file->addSeparator();
    addCommand(file, "mnuSave", "Save", QKeySequence(Qt::CTRL | Qt::Key_S),
               onDocuments(&DocumentTable::SaveActive));
    addCommand(file, "mnuSaveAs", "Save As", {}, onDocuments(&DocumentTable::SaveActiveAs));
    addCommand(file, "mnuSaveAll", "Save All", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
               onDocuments(&DocumentTable::SaveAll));
    addCommand(file, "mnuSaveAsAll", "Save As All", {}, onDocuments(&DocumentTable::SaveAsAll));
    addCommand(file, "mnuSaveAllfromLeft", "Save All from Left", {},
               onDocuments(&DocumentTable::SaveAllFromLeft));
    addCommand(file, "mnuSaveAsAllFromLeft", "Save As All from Left", {},
               onDocuments(&DocumentTable::SaveAsAllFromLeft));
    addCommand(file, "mnuSaveAllfromRight", "Save All from Right", {},
               onDocuments(&DocumentTable::SaveAllFromRight));
    addCommand(file, "mnuSaveAsAllFromRight", "Save As All from Right", {},
               onDocuments(&DocumentTable::SaveAsAllFromRight));
    file->addSeparator();
    addCommand(file, "mnuRenameFile", "Rename Current File", {},
               onDocuments(&DocumentTable::RenameCurrentFile));
    addCommand(file, "mnuRestoreOriginalContents", "Restore Original File Contents", {},
               onDocuments(&DocumentTable::RestoreOriginalContents));
    addCommand(file, "mnuFileProperties", "File Properties", {},
               onDocuments(&DocumentTable::ShowProperties));
    addCommand(file, "mnuOpenFileDirWithExplorer", "Open File's Dir with Explorer", {}, [this] {
        if (Container* c = documents_->ActiveContainer())
            DesktopActions::OpenExplorerAt(c->FileName, api_.prompter());
    });
    addCommand(file, "mnuOpenCommandLineAtFileDir", "Open Command Line at File's Dir", {}, [this] {
        if (Container* c = documents_->ActiveContainer())
            DesktopActions::OpenCommandPromptAt(c->FileName, api_.GetOutputDir(), api_.prompter());
    });
    file->addSeparator();
    addCommand(file, "mnuCloseFile", "Close Current File", QKeySequence(Qt::CTRL | Qt::Key_E),
               onDocuments(&DocumentTable::CloseCurrentFile));
    addCommand(file, "mnuCloseAll", "Close All", {}, onDocuments(&DocumentTable::CloseAll));
    addCommand(file, "mnuCloseAllfromLeft", "Close All from Left", {},
               onDocuments(&DocumentTable::CloseAllFromLeft));
    addCommand(file, "mnuCloseAllFromRight", "Close All from Right", {},
               onDocuments(&DocumentTable::CloseAllFromRight));
    file->addSeparator();
    addCommand(
        file, "mnuExit", "Exit OrbIDE", {}, [this] { close(); }, false);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    documentMenus_ << edit;
    addCommand(edit, "mnuUndo", "Undo ", QKeySequence(Qt::CTRL | Qt::Key_Z),
               onActive(&Container::Undo));
    addCommand(edit, "mnuRedo", "Redo", QKeySequence(Qt::CTRL | Qt::Key_Y),
               onActive(&Container::Redo));
    edit->addSeparator();
    addCommand(edit, "mnuCut", "Cut", QKeySequence(Qt::CTRL | Qt::Key_X),
               onActive(&Container::Cut));
    addCommand(edit, "mnuCopy", "Copy", QKeySequence(Qt::CTRL | Qt::Key_C),
               onActive(&Container::Copy));
    addCommand(edit, "mnuPaste", "Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
               onActive(&Container::Paste));
    addCommand(edit, "mnuSelectAll", "Select All", QKeySequence(Qt::CTRL | Qt::Key_A),
               onActive(&Container::SelectAll));

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    documentMenus_ << view;
    for (int i = 0; i < int(std::size(kViewToggles)); ++i) {
        QAction* toggle = addCommand(view, QString::fromLatin1(kViewToggles[i].menuItem),
                                     QString::fromLatin1(kViewToggles[i].caption), {},
                                     [this, i] { toggleView(i); });
        toggle->setCheckable(true);
    }
    view->addSeparator();
    QMenu* goTo = view->addMenu(QStringLiteral("Go To"));
    addCommand(goTo, "mnuGoToLine", "Go To Line", QKeySequence(Qt::CTRL | Qt::Key_G),
               [this] { zoom_->GoToLine(); });
    view->addSeparator();
    addCommand(view, "mnuZoomIn", "Zoom In", {}, [this] { zoom_->ZoomIn(); });
    addCommand(view, "mnuZoomOut", "Zoom Out", {}, [this] { zoom_->ZoomOut(); });
    addCommand(view, "pmnuResetZoom", "Reset Zoom", {}, [this] { zoom_->ResetZoom(); });
    addCommand(view, "mnuSetCustomZoom", "Set Custom Zoom", {}, [this] { zoom_->SetCustomZoom(); });

    QMenu* document = bar->addMenu(QStringLiteral("&Document"));
    document->setObjectName(QStringLiteral("mnuDocument"));
    documentMenus_ << document;
    mnuSyntax_ = document->addMenu(QStringLiteral("Syntax"));
    mnuSyntax_->setObjectName(QStringLiteral("mnuSyntax"));
    auto* syntaxGroup = new QActionGroup(this);
    for (const SyntaxMenuEntry& entry : syntaxMenuEntries()) {
        const int code = entry.languageCode;
        QAction* item = addCommand(mnuSyntax_, entry.objectName, entry.caption, {}, [this, code] {
            if (Container* c = documents_->ActiveContainer()) {
                c->setSyntax(code);
                CheckSyntaxMenu(code);
            }
        });
        item->setCheckable(true);
        syntaxGroup->addAction(item);
    }

    buildCompileMenu();

    QMenu* tabs = bar->addMenu(QStringLiteral("&Tabs"));
    tabs->setObjectName(QStringLiteral("mnuTabs"));
    documentMenus_ << tabs;
    addCommand(tabs, "mnuClose", "Close", {}, onDocuments(&DocumentTable::CloseCurrentFile));
    mnuOpenTabs_ = tabs->addMenu(QStringLiteral("Active Documents"));
    mnuOpenTabs_->setObjectName(QStringLiteral("mnuOpenTabs"));

    QMenu* session = bar->addMenu(QStringLiteral("&Session"));
    session->setObjectName(QStringLiteral("mnuSession"));
    documentMenus_ << session;
    addCommand(session, "mnuSaveTabGroup", "Save Active Session", {},
               [this] { sessions_->SaveActiveSession(); });
    addCommand(session, "mnuSaveTabGroupFromLeft", "Save Tab Group from Left", {},
               [this] { sessions_->SaveTabGroupFromLeft(); });
    addCommand(session, "mnuSaveTabGroupFromRight", "Save Tab Group from Right", {},
               [this] { sessions_->SaveTabGroupFromRight(); });
    addCommand(
        session, "mnuOpenTabGroup", "Open OrbIDE Session From File", {},
        [this] { sessions_->OpenSession(); }, false);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addCommand(
        help, "mnuShowHelp", "OrbIDE Variables", {},
        [this] { Desktop::openPath(api_.GetHelpFile()); }, false);
    addCommand(
        help, "mnuAbout", "About OrbIDE", {}, [this] { showAbout(); }, false);
}

void TfrmMainWindow::buildProjectTree() {
    projectTree_ = new ProjectTree(
        *commands_, OpenProjects, *documents_, api_.folders(), api_.prompter(),
        [this] { DoFailSafe(); }, pgEnvManager_);
    pgEnvManager_->addTab(projectTree_, QStringLiteral("Project Manager"));
    projectTree_->treeImage = treeImage;
    projectTree_->openDialogFilter = [this] { return filters_.open; };
    const auto services = [this] {
        return ProjectDialogServices{api_.folders(),
                                     api_.prompter(),
                                     api_.LastAddDirFolder,
                                     api_.IncludeDirsClipboard,
                                     api_.SourcePathsClipboard,
                                     api_.ClassPathsClipboard};
    };
    projectTree_->newProjectDialog = [this, services] {
        TfrmProject dialog(services(), this);
        dialog.Mode = TfrmProject::NewProjectMode;
        dialog.OpenProjects = OpenProjects;
        dialog.exec();
        return dialog.CreatedProjectPath();
    };
    projectTree_->projectPropertiesDialog = [this, services](const QString& project) {
        TfrmProject dialog(services(), this);
        dialog.Mode = TfrmProject::PropertiesMode;
        dialog.SelectedProjectPath = project;
        dialog.OpenProjects = OpenProjects;
        const int profile = pickers_->selectedProfile();
        if (profile >= 0)
            dialog.ProfileCompilerLocation =
                ProfileStore(api_.GetCompilersFile()).GetProfileCompilerLocation(profile);
        dialog.exec();
    };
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
            [this] { compileFlows_->pmnuCompileProjectClick(); });
    compileFlows_->selectedProjectPath = [this] {
        const QString project = projectTree_->SelectedProjectPath();
        return project == QLatin1String("0") ? QString() : project;
    };
}

void TfrmMainWindow::buildCompileMenu() {
    QMenu* compile = menuBar()->addMenu(QStringLiteral("&Compile"));
    compile->setObjectName(QStringLiteral("mnuCompile"));
    addCommand(compile, "mnuCompileFile", "Compile File", QKeySequence(Qt::Key_F9),
               [this] { compileFlows_->mnuCompileFileClick(); });
    compile->addAction(commands_->action(QStringLiteral("mnuCompileProject")));
    QAction* run = compile->addAction(QStringLiteral("Compile && Run (Not Completed)"));
    run->setObjectName(QStringLiteral("mnuCompileAndRun"));
    run->setEnabled(false);
    compile->addSeparator();
    addCommand(
        compile, "mnuCompilerProfiles", "Compiler Profiles...", {},
        [this] { mnuCompilerProfilesClick(); }, false);
    addCommand(compile, "mnuOpenCompilerDir", "Open Compiler Dir With Explorer", {}, [this] {
        const QString folder = selectedCompilerFolder();
        if (!folder.isNull())
            DesktopActions::OpenExplorerAtFolder(folder);
    });
    addCommand(compile, "mnuOpenCommandLineAtCompilerDir", "Open Command Line at Compiler's Dir",
               {}, [this] {
                   const QString folder = selectedCompilerFolder();
                   if (!folder.isNull())
                       DesktopActions::OpenCommandPromptAtFolder(folder, api_.GetOutputDir(),
                                                                 api_.prompter());
               });
    addCommand(compile, "mnuOpenOutputDir", "Open OrbIDE Output Dir", {},
               [this] { DesktopActions::OpenExplorerAtFolder(api_.GetOutputDir()); });
}

void TfrmMainWindow::RefreshProfilePickers() {
    pickers_->RefreshProfilePickers();
}

void TfrmMainWindow::mnuCompilerProfilesClick() {
    pickers_->ShowCompilersDialog(api_.LastAddDirFolder, this);
    if (Container* active = documents_->ActiveContainer())
        active->FocusEditor();
}

QString TfrmMainWindow::selectedCompilerFolder() {
    const int profile = pickers_->selectedProfile();
    if (profile < 0) {
        api_.prompter().message(QStringLiteral("No Profile Selected."));
        return QString();
    }
    const QString location =
        ProfileStore(api_.GetCompilersFile()).GetProfileCompilerLocation(profile);
    return StringHelpers::GetDirFromPath(location);
}

void TfrmMainWindow::buildOutputPanePopup() {
    // One pop-up for both text panes; it acts on the page that is showing.
    pmCompilerOutput_ = new QMenu(this);
    const auto pane = [this] {
        return pgBottomPane_->currentWidget() == rchCommandHistory_ ? rchCommandHistory_
                                                                    : rchCompilerOutput_;
    };
    addCommand(
        pmCompilerOutput_, "pmnuCopyOutput", "Copy", {}, [pane] { pane()->copy(); }, false);
    addCommand(
        pmCompilerOutput_, "pmnuCopyAllOutput", "Copy All", {},
        [pane] {
            QPlainTextEdit* edit = pane();
            const QTextCursor kept = edit->textCursor();
            edit->selectAll();
            edit->copy();
            edit->setTextCursor(kept);
        },
        false);
    addCommand(
        pmCompilerOutput_, "pmnuSelectAllOutput", "Select All", {}, [pane] { pane()->selectAll(); },
        false);
    pmCompilerOutput_->addSeparator();
    addCommand(
        pmCompilerOutput_, "pmnuClearAllTextOutput", "Clear All Text", {},
        [pane] { pane()->clear(); }, false);
    for (QPlainTextEdit* edit : {rchCompilerOutput_, rchCommandHistory_}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint& at) {
            pmCompilerOutput_->popup(edit->mapToGlobal(at));
        });
    }
}

void TfrmMainWindow::OutputRowClicked(int row) {
    if (row < 0 || row >= outputModel_->rowCount())
        return;
    const std::optional<OutputRowTarget> target = TargetOfOutputRow(outputModel_->row(row));
    if (!target)
        return;
    const int open = documents_->IndexOfDocument(target->path);
    if (open >= 0) {
        documents_->ActivateDocument(open, true);
    } else if (documents_->OpenDocument(target->path)) {
        documents_->ActiveContainer()->ApplyLanguageSetup();
    }
    if (target->line >= 0 && documents_->ActiveContainer())
        documents_->ActiveContainer()->SelectLine(target->line);
    tdCompilerOutput_->setFocus();
}

void TfrmMainWindow::buildToolbars() {
    const auto makeBar = [this](const QString& name, const QString& title) {
        auto* bar = new QToolBar(title, advPager_);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        viewControls_.insert(name, bar);
        return bar;
    };
    const auto page = [this](const QString& name, const QString& caption) {
        auto* widget = new QWidget(advPager_);
        widget->setObjectName(name);
        auto* layout = new QHBoxLayout(widget);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(6);
        advPager_->addTab(widget, caption);
        return layout;
    };
    const auto button = [this](QToolBar* bar, const QString& name, const QString& text,
                               const QString& sameAs) {
        QAction* target = action(sameAs);
        auto* act = new QAction(text, this);
        act->setObjectName(name);
        connect(act, &QAction::triggered, target, &QAction::trigger);
        bar->addAction(act);
        actions_.insert(name, act);
        return act;
    };

    QHBoxLayout* doc = page(QStringLiteral("tsDoc"), QStringLiteral("Document"));
    QToolBar* standard = makeBar(QStringLiteral("tlbStandard"), QStringLiteral("Standard"));
    // The first three buttons work without a document.
    button(standard, "tlbBtnNew", "New", "mnuNew");
    button(standard, "tlbBtnOpenFile", "Open File(s)", "mnuOpen");
    button(standard, "tlbBtnSessionOpen", "Open Session", "mnuOpenTabGroup");
    standard->addAction(commands_->action(QStringLiteral("tlbBtnOpenProject")));
    for (const auto& [name, text, target] : {std::tuple{"tlbBtnSave", "Save", "mnuSave"},
                                             {"tlbBtnSaveAs", "Save As", "mnuSaveAs"},
                                             {"tlbBtnCut", "Cut", "mnuCut"},
                                             {"tlbBtnCopy", "Copy", "mnuCopy"},
                                             {"tlbBtnPaste", "Paste", "mnuPaste"},
                                             {"tlbBtnUndo", "Undo", "mnuUndo"},
                                             {"tlbBtnRedo", "Redo", "mnuRedo"}}) {
        documentActions_ << button(standard, name, text, target);
    }
    doc->addWidget(standard);
    QToolBar* zoom = makeBar(QStringLiteral("tlbZoomBar"), QStringLiteral("Zoom"));
    documentActions_ << button(zoom, "tlbtnZoomIn", "Zoom In (Also Ctrl + Mouse Wheel)",
                               "mnuZoomIn")
                     << button(zoom, "tlbtnZoomOut", "Zoom Out (Also Ctrl + Mouse Wheel)",
                               "mnuZoomOut");
    doc->addWidget(zoom);
    QToolBar* navigation =
        makeBar(QStringLiteral("tlbNavigationBar"), QStringLiteral("Navigation"));
    documentActions_ << button(navigation, "tlbBtnGoToLine", "Go To Line", "mnuGoToLine");
    doc->addWidget(navigation);
    for (const char* name : {"tlbSelectionBar", "tlbLineManipulationBar", "tlbScroller"})
        doc->addWidget(makeBar(QString::fromLatin1(name), QString::fromLatin1(name)));
    doc->addStretch(1);

    QHBoxLayout* search = page(QStringLiteral("tsSearch"), QStringLiteral("Search"));
    search->addWidget(makeBar(QStringLiteral("tlbQuickSearch"), QStringLiteral("Quick Search")));
    search->addWidget(makeBar(QStringLiteral("tlbMultiSearch"), QStringLiteral("Multi Search")));
    search->addStretch(1);

    QHBoxLayout* help = page(QStringLiteral("tsHelp"), QStringLiteral("Help"));
    QToolBar* guide = makeBar(QStringLiteral("tlbHelp"), QStringLiteral("Help"));
    viewControls_.remove(QStringLiteral("tlbHelp"));
    button(guide, "cmdOpenGuide", "Open Guide", "mnuShowHelp");
    help->addWidget(guide);
    help->addStretch(1);

    viewControls_.insert(QStringLiteral("nvpSideBar"), nvpSideBar_);
    viewControls_.insert(QStringLiteral("pgBottomPane"), pgBottomPane_);

    advPager_->tabBar()->installEventFilter(this);
    connect(advPager_->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            api_.SetIntINI(kMain, QStringLiteral("Ribbon Index"), index);
    });
}

void TfrmMainWindow::buildPopups() {
    // The toolbar pager's pop-up repeats the View toggles.
    pmnuView_ = new QMenu(this);
    for (const ViewToggle& toggle : kViewToggles) {
        QAction* main = action(QString::fromLatin1(toggle.menuItem));
        auto* item = new QAction(main->text(), this);
        item->setObjectName(u'p' + main->objectName());
        item->setCheckable(true);
        connect(item, &QAction::triggered, main, &QAction::trigger);
        pmnuView_->addAction(item);
        actions_.insert(item->objectName(), item);
    }
    advPager_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(advPager_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmnuView_->popup(advPager_->mapToGlobal(at)); });

    pmTabBar_ = new QMenu(this);
    addCommand(pmTabBar_, "pmnuSaveTab", "Save ", {}, onDocuments(&DocumentTable::SaveActive));
    addCommand(pmTabBar_, "pmnuSaveAsTab", "Save As", {},
               onDocuments(&DocumentTable::SaveActiveAs));
    addCommand(pmTabBar_, "pmnuSaveAllFromLeft", "Save All from Left", {},
               onDocuments(&DocumentTable::SaveAllFromLeft));
    addCommand(pmTabBar_, "pmnuSaveAsAllFromLeft", "Save As All from Left", {},
               onDocuments(&DocumentTable::SaveAsAllFromLeft));
    addCommand(pmTabBar_, "pmnuSaveAllFromRight", "Save All from Right", {},
               onDocuments(&DocumentTable::SaveAllFromRight));
    addCommand(pmTabBar_, "pmnuSaveAsAllFromRight", "Save As All from Right", {},
               onDocuments(&DocumentTable::SaveAsAllFromRight));
    pmTabBar_->addSeparator();
    addCommand(pmTabBar_, "pmnuCloseActiveTab", "Close Active Tab", {},
               onDocuments(&DocumentTable::CloseCurrentFile));
    addCommand(pmTabBar_, "pmnuCloseTabsFromLeft", "Close Tabs from Left", {},
               onDocuments(&DocumentTable::CloseAllFromLeft));
    addCommand(pmTabBar_, "pmnuCloseTabsFromRight", "Close Tabs from Right", {},
               onDocuments(&DocumentTable::CloseAllFromRight));
    addCommand(pmTabBar_, "mnuUndoLastClose", "Undo Last Close", {},
               onDocuments(&DocumentTable::UndoLastClose));
    pmTabBar_->addSeparator();
    addCommand(pmTabBar_, "pmnuRenameFile", "Rename File", {},
               onDocuments(&DocumentTable::RenameCurrentFile));
    addCommand(pmTabBar_, "pmnuDeleteFile", "Delete File", {},
               onDocuments(&DocumentTable::DeleteCurrentFile));
    addCommand(pmTabBar_, "pmnuFileProperties", "File Properties", {},
               onDocuments(&DocumentTable::ShowProperties));
    addCommand(pmTabBar_, "pmnuSaveTabGroup", "Save Tab Group  / Active Session", {},
               [this] { sessions_->SaveActiveSession(); });

    pmMemo_ = new QMenu(this);
    addCommand(pmMemo_, "pmnuCut", "Cut", {}, onActive(&Container::Cut));
    addCommand(pmMemo_, "pmnuCopy", "Copy", {}, onActive(&Container::Copy));
    addCommand(pmMemo_, "pmnuPaste", "Paste", {}, onActive(&Container::Paste));
    pmMemo_->addSeparator();
    QMenu* goTo = pmMemo_->addMenu(QStringLiteral("Go To"));
    addCommand(goTo, "pmnuGoToLine", "Go To Line", {}, [this] { zoom_->GoToLine(); });
    addCommand(pmMemo_, "pmnuUndoLastCloseX", "Undo Last Close", {},
               onDocuments(&DocumentTable::UndoLastClose));
    addCommand(pmMemo_, "pmnuReloadFile", "Reload Current File", {},
               onDocuments(&DocumentTable::ReloadCurrentFile));
    pmnuOpenDocuments_ = pmMemo_->addMenu(QStringLiteral("Active Documents"));
    pmnuOpenDocuments_->setObjectName(QStringLiteral("pmnuOpenDocuments"));

    pmSessionViewer_ = new QMenu(this);
    addCommand(pmSessionViewer_, "pmnuSessionSave", "Save", {},
               onDocuments(&DocumentTable::SaveActive));
    addCommand(pmSessionViewer_, "pmnuSessionSaveAs", "Save As", {},
               onDocuments(&DocumentTable::SaveActiveAs));
    addCommand(pmSessionViewer_, "pmnuSessionCloseFile", "Close File", {},
               onDocuments(&DocumentTable::CloseCurrentFile));
    addCommand(pmSessionViewer_, "pmnuSessionProperties", "Properties", {},
               onDocuments(&DocumentTable::ShowProperties));
    connect(tvSessionView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* item = tvSessionView_->itemAt(at))
            tvSessionView_->setCurrentItem(item);
        const bool onFile = SessionManager::stateOfNode(tvSessionView_->currentItem()) >= 0;
        for (QAction* item : pmSessionViewer_->actions())
            item->setEnabled(onFile);
        pmSessionViewer_->popup(tvSessionView_->viewport()->mapToGlobal(at));
    });
}

// ---------------------------------------------------------------- start-up

void TfrmMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TfrmMainWindow::showFirstStartBoxes() {
    api_.prompter().showWindow(QStringLiteral("What's New"), kReleaseNotes,
                               QStringLiteral("Continue"));
    showAbout();
    QDir().mkpath(api_.GetDefaultProjectsDir());
    api_.SetBoolINI(kMain, kFirstStartDone, true);
}

void TfrmMainWindow::showAbout() {
    api_.prompter().showWindow(
        QStringLiteral("About"),
        QStringLiteral("OrbIDE 2.0 Alpha 5\nRelease Date: 05/01/2009\n\nEditing component: "
                       "QScintilla %1\nhttps://www.riverbankcomputing.com/software/qscintilla/")
            .arg(QStringLiteral(QSCINTILLA_VERSION_STR)),
        QStringLiteral("OK"));
}

void TfrmMainWindow::FormShow() {
    StartupDone = false;
    if (!api_.GetBoolINI(kMain, kFirstStartDone, false))
        showFirstStartBoxes();
    documents_->LastClosedFile.clear();
    OpenProjects.clear();
    LoadDialogFilters();
    RebuildActiveDocumentsMenus();
    RefreshProfilePickers();
    DisableDocumentCommands();
    sessions_->ProcessRestoreSession(
        [this](const QString& project) { return projectTree_->OpenProject(project); });
    ApplyViewSettings();
    RestoreWindowLayout();
    OpenCommandLineFiles();
    // Only documents with changes need writing back; the others are on disk
    // exactly as they are shown.
    for (int i = 0; i < documents_->count(); ++i) {
        Container* c = documents_->Documents[i];
        if (c->Modified && c->SavedOnce)
            documents_->SaveDocument(i, c->FileName);
    }
    documents_->LastClosedFile.clear();
    StartupDone = true;
    if (documents_->count() > 0)
        RefreshActiveDocumentViews();
}

void TfrmMainWindow::LoadDialogFilters() {
    const std::optional<QString> filters = DialogFilters::readFilterFile(api_.GetFilterFile());
    if (!filters) {
        api_.prompter().message(kFilterFileNotFound);
        return;
    }
    filters_.open = *filters;
    filters_.save = *filters;
}

void TfrmMainWindow::OpenCommandLineFiles() {
    for (const QString& argument : arguments_) {
        if (argument.isEmpty())
            break;
        const QString path = QFileInfo(argument).absoluteFilePath();
        if (StringHelpers::GetExtensionUpper(argument) == QLatin1String("OPRJ")) {
            // A project the last session reopened is simply there already.
            if (!OpenProjects.contains(path))
                projectTree_->OpenProject(path);
            continue;
        }
        documents_->OpenDocument(path);
    }
    if (Container* c = documents_->ActiveContainer()) {
        c->ApplyLanguageSetup();
        c->ApplyEditorPreferences();
    }
}

void TfrmMainWindow::DropFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        if (!documents_->IsDocumentOpen(path))
            documents_->OpenDocument(path);
        else if (paths.size() == 1)
            documents_->ActivateDocumentByName(path, true);
    }
    if (paths.isEmpty())
        return;
    const int last = documents_->IndexOfDocument(paths.last());
    if (last >= 0) {
        documents_->ClearModifiedMark(last);
        documents_->ActivateDocument(last, true);
    }
}

void TfrmMainWindow::dragEnterEvent(QDragEnterEvent* event) {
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
    event->acceptProposedAction();
}

// ---------------------------------------------------------------- layout and views

void TfrmMainWindow::RestoreWindowLayout() {
    const auto get = [this](const char* key, int fallback) {
        return api_.GetIntINI(kMain, QString::fromLatin1(key), fallback);
    };
    const int state = get("Window State", 2);
    resize(get("Width", 500), get("Height", 700));
    move(get("Left", 200), y());
    if (state == 2)
        setWindowState(Qt::WindowMaximized);
    else if (state == 1)
        setWindowState(Qt::WindowMinimized);
    else
        setWindowState(Qt::WindowNoState);
    // The macro pager fills its panel; its stored height is kept for the next run.
    macrosHeight_ = get("Macros Height", 360);
    envManagerSplitter_->setSizes(
        {get("Project Manager Height", 217), get("Env Manager Height", 138)});
    nvpSideBar_->setCurrentIndex(get("Side Bar Index", 0));
    const int bottom = get("Bottom Pane Height", 150);
    spCompiler_->setSizes({qMax(100, height() - bottom), bottom});
    plCalendar_->setFixedHeight(qMax(32, get("Calendar Height", 153)));
    nvpSideBar_->setSplitterPosition(get("Splitter Position", 5));
    pickers_->setSelectedProfile(get("Profile Index", -1));
    const int ribbon = get("Ribbon Index", 0);
    if (ribbon >= 0 && ribbon <= 2)
        advPager_->setCurrentIndex(ribbon);
}

void TfrmMainWindow::SaveWindowLayout() {
    const auto set = [this](const char* key, int value) {
        api_.SetIntINI(kMain, QString::fromLatin1(key), value);
    };
    int state = 0;
    if (windowState() & Qt::WindowMaximized)
        state = 2;
    else if (windowState() & Qt::WindowMinimized)
        state = 1;
    set("Window State", state);
    set("Left", normalGeometry().x());
    set("Width", normalGeometry().width());
    set("Height", normalGeometry().height());
    set("Macros Height", pgMacros_->isVisibleTo(this) ? pgMacros_->height() : macrosHeight_);
    const QList<int> env = envManagerSplitter_->sizes();
    set("Project Manager Height", env.value(0, 217));
    set("Env Manager Height", env.value(1, 138));
    set("Side Bar Index", nvpSideBar_->currentIndex());
    set("Bottom Pane Height",
        pgBottomPane_->isHidden() ? spCompiler_->sizes().value(1, 150) : pgBottomPane_->height());
    set("Calendar Height", plCalendar_->height());
    set("Splitter Position", nvpSideBar_->splitterPosition());
    set("Profile Index", cboProfileNames_->currentIndex());
}

void TfrmMainWindow::ApplyViewSettings() {
    for (const ViewToggle& toggle : kViewToggles) {
        const bool on = api_.GetBoolINI(kMain, QString::fromLatin1(toggle.key), true);
        if (QWidget* control = viewControls_.value(QString::fromLatin1(toggle.control)))
            control->setVisible(on);
        action(QString::fromLatin1(toggle.menuItem))->setChecked(on);
    }
    for (const ViewToggle& toggle : kViewToggles) {
        const QString name = QString::fromLatin1(toggle.menuItem);
        action(u'p' + name)->setChecked(action(name)->isChecked());
    }
}

void TfrmMainWindow::toggleView(int index) {
    const ViewToggle& toggle = kViewToggles[index];
    // The menu item has already inverted its check mark.
    const bool on = action(QString::fromLatin1(toggle.menuItem))->isChecked();
    api_.SetBoolINI(kMain, QString::fromLatin1(toggle.key), on);
    ApplyViewSettings();
}

// ---------------------------------------------------------------- command states

void TfrmMainWindow::DisableDocumentCommands() {
    for (QAction* act : std::as_const(documentActions_))
        act->setEnabled(false);
    for (QMenu* menu : std::as_const(documentMenus_))
        menu->setEnabled(true);
    tbTabSet_->setContextMenuPolicy(Qt::NoContextMenu);
}

void TfrmMainWindow::EnableDocumentCommands() {
    for (QAction* act : std::as_const(documentActions_))
        act->setEnabled(true);
    tbTabSet_->setContextMenuPolicy(Qt::CustomContextMenu);
    if (Container* c = documents_->ActiveContainer()) {
        SetSaveCommandsEnabled(c->Modified);
        const bool selected = c->Editor->hasSelectedText();
        for (const char* name : {"mnuCut", "mnuCopy", "tlbBtnCut", "tlbBtnCopy"})
            action(QString::fromLatin1(name))->setEnabled(selected);
    }
}

void TfrmMainWindow::SetSaveCommandsEnabled(bool enabled) {
    if (documents_->count() == 0)
        enabled = false;
    action(QStringLiteral("mnuSave"))->setEnabled(enabled);
    action(QStringLiteral("tlbBtnSave"))->setEnabled(enabled);
}

void TfrmMainWindow::SetWindowCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TfrmMainWindow::RebuildActiveDocumentsMenus() {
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

void TfrmMainWindow::CheckActiveDocumentMenu(int index) {
    for (QMenu* menu : {mnuOpenTabs_, pmnuOpenDocuments_}) {
        const QList<QAction*> items = menu->actions();
        for (int i = 0; i < items.size(); ++i)
            items[i]->setChecked(i == index);
    }
}

void TfrmMainWindow::CheckSyntaxMenu(int languageCode) {
    const QString checked = languageInfo(languageCode).syntaxMenuObjectName;
    for (QAction* item : mnuSyntax_->actions())
        item->setChecked(item->objectName() == checked);
}

void TfrmMainWindow::UpdateStatusBar() {
    statusBar_->UpdateStatusBar(documents_->ActiveContainer());
}

void TfrmMainWindow::RefreshActiveDocumentViews() {
    if (documents_->count() == 0 || !StartupDone)
        return;
    DoFailSafe();
    if (Container* c = documents_->ActiveContainer())
        c->BringTreesToFront();
}

void TfrmMainWindow::DoFailSafe() {
    QList<FailSafeWriter::Document> open;
    for (Container* c : std::as_const(documents_->Documents)) {
        open << FailSafeWriter::Document{
            c, documents_->revisionOf(c),
            [c] { return TextCodec::encode(c->documentText(), c->Encoding); }};
    }
    failSafe_->DoFailSafe(open);
}

QString TfrmMainWindow::ShowSaveDialog(const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filter = filters_.save;
    request.filterIndex = DialogFilters::forcedFilterIndex(api_.settings());
    if (Container* c = documents_->ActiveContainer())
        request.fileName = c->ShortName;
    return api_.prompter().saveFile(request);
}

// ---------------------------------------------------------------- commands

void TfrmMainWindow::newFileCommand() {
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
    container->Editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(container->Editor, &QWidget::customContextMenuRequested, this,
            [this, container](const QPoint& at) {
                const bool canUndo = !documents_->LastClosedFile.isEmpty();
                action(QStringLiteral("pmnuUndoLastCloseX"))->setEnabled(canUndo);
                pmMemo_->popup(container->Editor->mapToGlobal(at));
            });
}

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
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- closing

bool TfrmMainWindow::FormCloseQuery() {
    DoFailSafe();
    SaveWindowLayout();
    sessions_->ProcessSessionSave(OpenProjects);
    ClosingDown = true;
    for (int i = documents_->count() - 1; i >= 0; --i) {
        if (!documents_->QuerySaveDocument(i))
            break;
        documents_->CloseSourceFile();
    }
    ClosingDown = documents_->count() == 0;
    return ClosingDown;
}

void TfrmMainWindow::closeEvent(QCloseEvent* event) {
    // A running compiler is stopped from its own box first.
    if (compileFlows_->busy()) {
        event->ignore();
        return;
    }
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}
