#pragma once

#include "preferences/DialogFilters.h"
#include "shell/FailSafe.h"

#include <QIcon>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QStringList>

#include <memory>

class AutoScroll;
class CommandTable;
class CommentCommands;
class CompileSession;
class CompileWindows;
class CompilerOutputModel;
class CppNavigationCommands;
class DocumentStatusBar;
class DocumentTable;
class ExportCommands;
class FailSafeSchedule;
class EditCommands;
class GoToLineAndZoom;
class GuideWindow;
class LineCommands;
class Macros;
class OpenDocuments;
class OutputPanes;
class ProjectCommands;
class ProjectTree;
class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolBar;
class QTreeWidget;
class Searches;
class RectangleCommands;
class SessionManager;
class SideBar;
class TOrbAPI;
class TProfilePickers;
class TabSessions;
class TaskList;
class WindowLayout;

// The program's own icon, at every size the install ships.
QIcon ProgramIcon();

// The desktop's palette with hint texts (a box's placeholder) readable on its
// base: some desktops' dark palettes leave them at the light default, dark on
// dark.
QPalette WithReadablePlaceholders(QPalette palette);

// The main window: it builds the frame, places the subsystems' commands into
// its menus, toolbars and pop-ups by name, brings the program's state up in
// order when first shown and saves it when closed.
class TfrmMainWindow : public QMainWindow {
    Q_OBJECT
public:
    TfrmMainWindow(TOrbAPI& api, QStringList arguments, QWidget* parent = nullptr);
    ~TfrmMainWindow() override;

    // A command or one of its items by object name ("mnuNew", "tlbBtnSave", ...).
    QAction* action(const QString& name) const;
    CommandTable& commands() const { return *commands_; }
    DocumentTable& documents() const { return *documents_; }
    DocumentStatusBar& statusPanels() const { return *statusBar_; }
    SessionManager* sessionManager() const { return sessionManager_.get(); }
    CompilerOutputModel& outputTable() const;
    QTabBar* tabBar() const { return tbTabSet_; }
    CompileSession& compileSession() const { return *compileSession_; }
    CompileWindows& compileWindows() const { return *compileWindows_; }
    QPlainTextEdit* originalOutputPane() const;
    QPlainTextEdit* commandHistoryPane() const;
    QTableView* outputTableView() const;
    QComboBox* profilePicker() const { return cboProfileNames_; }
    ProjectTree& projectTree() const { return *projectTree_; }
    ProjectCommands& projectCommands() const { return *projectCommands_; }
    AutoScroll& autoScroll() const { return *autoScroll_; }
    Searches& searches() const { return *searches_; }
    TaskList& taskList() const { return *taskList_; }
    Macros& macros() const { return *macros_; }
    ExportCommands& exportCommands() const { return *exportCommands_; }
    // Opens or activates the file of an Output row and selects its line.
    void OutputRowClicked(int row);
    // Fills the profile pickers from Compilers.lst.
    void RefreshProfilePickers();

    bool StartupDone = false;
    bool ClosingDown = false;
    QStringList OpenProjects;

    // Copies the open documents into the fail-safe.
    void DoFailSafe();
    // The program ends on a signal (a log-out): every document is copied
    // into the fail-safe, whose index goes on saying the run did not end
    // normally, so the next start offers the unsaved work back. Once
    // start-up is through, the layout, sessions, the day's tasks and the
    // macro list are written as a close writes them. Nothing is asked and
    // no document is closed.
    void KeepStateForTermination();
    // Rebuilds the active document's structure trees, after a copy.
    void RefreshActiveDocumentViews();
    void UpdateStatusBar();

    void ApplyViewSettings();
    void RestoreWindowLayout();
    void SaveWindowLayout();
    void LoadDialogFilters();
    void OpenCommandLineFiles();
    // Opens files dropped on the window, in order.
    void DropFiles(const QStringList& paths);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Many tabs open or close at once (a session restored, every tab closed
    // on exit): the work each tab change does for all tabs (the tab bar's
    // layout, the menus of open documents, the fail-safe copies) is done once,
    // when the last one is through.
    class BulkTabs {
    public:
        explicit BulkTabs(TfrmMainWindow& window);
        ~BulkTabs();
        BulkTabs(const BulkTabs&) = delete;
        BulkTabs& operator=(const BulkTabs&) = delete;

    private:
        TfrmMainWindow& window_;
        bool tabBarShown_;
        bool tabsClosable_;
    };
    bool bulkTabs_ = false;
    // Set once a signal ends the program.
    bool ending_ = false;

    void FormShow();
    bool FormCloseQuery();
    // Writes every open document's copy and the fail-safe index, now.
    void copyIntoFailSafe();

    // The frame, then the subsystems in it, then their commands in place.
    void buildFrame();
    void buildSideBar();
    void buildStatusBar();
    void buildSubsystems();
    void buildProjectTree();
    void addFrameCommands();
    void placeMenus();
    void placeToolbars();
    void placePopups();

    void toggleView(int toggle);
    void newFileCommand();
    void openFileCommand();
    void showAbout();
    // The variables guide: the desktop's RTF program, or our own window.
    void showGuide();
    void showFirstStartBoxes();
    void showProfilesDialog();
    void compileBusy(bool busy);
    // The window's answers to what the document table announces.
    void listenToDocuments();
    void onActiveDocumentChanged(int index);
    void enableTabBarMenu(bool enabled);
    void RebuildActiveDocumentsMenus();
    void CheckActiveDocumentMenu(int index);
    QString ShowSaveDialog(const QString& title);
    void onStatusPanelClicked(int index);
    void onDocumentCreated(class Container* container);

    TOrbAPI& api_;
    QStringList arguments_;
    bool shownOnce_ = false;
    CommandTable* commands_ = nullptr;
    std::unique_ptr<SessionManager> sessionManager_;
    DocumentTable* documents_ = nullptr;
    std::unique_ptr<TabSessions> sessions_;
    std::unique_ptr<WindowLayout> layout_;
    std::unique_ptr<GoToLineAndZoom> zoom_;
    std::unique_ptr<AutoScroll> autoScroll_;
    Searches* searches_ = nullptr;
    std::unique_ptr<CppNavigationCommands> cppNavigation_;
    std::unique_ptr<ExportCommands> exportCommands_;
    std::unique_ptr<EditCommands> editCommands_;
    std::unique_ptr<LineCommands> lineCommands_;
    std::unique_ptr<CommentCommands> commentCommands_;
    std::unique_ptr<RectangleCommands> rectangleCommands_;
    QMetaObject::Connection focusFollower_;
    std::unique_ptr<FailSafeWriter> failSafe_;
    FailSafeSchedule* schedule_ = nullptr;
    DocumentStatusBar* statusBar_ = nullptr;
    DialogFilters filters_;
    std::unique_ptr<OpenDocuments> compileDocuments_;
    std::unique_ptr<CompileWindows> compileWindows_;
    CompileSession* compileSession_ = nullptr;
    TProfilePickers* pickers_ = nullptr;
    ProjectTree* projectTree_ = nullptr;
    std::unique_ptr<ProjectCommands> projectCommands_;
    // Where the keyboard focus was when a compile began; disabling the side
    // bar meanwhile moves it away.
    QPointer<QWidget> focusBeforeBusy_;
    OutputPanes* pgBottomPane_ = nullptr;

    QTabWidget* advPager_ = nullptr;
    QTabBar* tbTabSet_ = nullptr;
    QWidget* pnParent_ = nullptr;
    QWidget* documentArea_ = nullptr;
    SideBar* nvpSideBar_ = nullptr;
    QSplitter* spSideBar_ = nullptr;
    QSplitter* spCompiler_ = nullptr;
    QSplitter* envManagerSplitter_ = nullptr;
    QTabWidget* pgProjectManager_ = nullptr;
    QTabWidget* pgEnvManager_ = nullptr;
    QTabWidget* pgMacros_ = nullptr;
    Macros* macros_ = nullptr;
    TaskList* taskList_ = nullptr;
    QTabWidget* pgFunctions_ = nullptr;
    QTreeWidget* tvSessionView_ = nullptr;
    QTreeWidget* tvProfileNames_ = nullptr;
    QComboBox* cboProfileNames_ = nullptr;
    QHash<QString, QWidget*> viewControls_;
    QMenu* mnuOpenTabs_ = nullptr;
    QMenu* pmnuOpenDocuments_ = nullptr;
    QMenu* pmMemo_ = nullptr;
    QMenu* pmTabBar_ = nullptr;
    QMenu* pmSessionViewer_ = nullptr;
    QMenu* pmnuView_ = nullptr;
    GuideWindow* guide_ = nullptr;
};
