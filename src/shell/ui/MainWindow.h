#pragma once

#include "documents/DocumentHost.h"
#include "preferences/DialogFilters.h"
#include "shell/FailSafe.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>

#include <memory>

class CommandTable;
class CompileFlows;
class TProfilePickers;
class ProjectTree;
class CompilerOutputModel;
class Container;
class DocumentStatusBar;
class DocumentTable;
class GoToLineAndZoom;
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
class SessionManager;
class SideBar;
class TOrbAPI;
class TabSessions;

// The main window: it builds the window, brings the program's state up in
// order when first shown, saves it when closed, and wires the subsystems'
// commands to its menus, toolbars and pop-ups.
class TfrmMainWindow : public QMainWindow, public DocumentHost {
    Q_OBJECT
public:
    TfrmMainWindow(TOrbAPI& api, QStringList arguments, QWidget* parent = nullptr);
    ~TfrmMainWindow() override;

    // Menu and toolbar commands by object name ("mnuNew", "tlbBtnSave", ...),
    // the window's own and those of the command table.
    QAction* action(const QString& name) const;
    DocumentTable& documents() const { return *documents_; }
    DocumentStatusBar& statusPanels() const { return *statusBar_; }
    SessionManager* sessionManager() const { return sessionManager_.get(); }
    CompilerOutputModel& outputTable() const { return *outputModel_; }
    QTabBar* tabBar() const { return tbTabSet_; }
    CompileFlows& compileFlows() const { return *compileFlows_; }
    QPlainTextEdit* originalOutputPane() const { return rchCompilerOutput_; }
    QPlainTextEdit* commandHistoryPane() const { return rchCommandHistory_; }
    QTableView* outputTableView() const { return tdCompilerOutput_; }
    QComboBox* profilePicker() const { return cboProfileNames_; }
    ProjectTree& projectTree() const { return *projectTree_; }
    // Opens or activates the file of an Output row and selects its line.
    void OutputRowClicked(int row);
    // Fills the profile pickers from Compilers.lst.
    void RefreshProfilePickers();

    bool StartupDone = false;
    bool ClosingDown = false;
    QStringList OpenProjects;

    // DocumentHost.
    void DoFailSafe() override;
    void RefreshActiveDocumentViews() override;
    void UpdateStatusBar() override;
    void EnableDocumentCommands() override;
    void DisableDocumentCommands() override;
    void RebuildActiveDocumentsMenus() override;
    void CheckActiveDocumentMenu(int index) override;
    void CheckSyntaxMenu(int languageCode) override;
    void SetSaveCommandsEnabled(bool enabled) override;
    void SetWindowCaption(const QString& caption) override;
    QString ShowSaveDialog(const QString& title) override;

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
    void FormShow();
    bool FormCloseQuery();
    void buildWindow();
    void buildMenus();
    void buildToolbars();
    void buildSideBar();
    void buildBottomPane();
    void buildPopups();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption,
                        const QKeySequence& shortcut, std::function<void()> handler,
                        bool needsDocument = true);
    // A command of the document table, or of the active document.
    std::function<void()> onDocuments(void (DocumentTable::*command)());
    std::function<void()> onActive(void (Container::*command)());
    void toggleView(int toggle);
    void newFileCommand();
    void openFileCommand();
    void showAbout();
    void showFirstStartBoxes();
    void buildCompileMenu();
    void buildProjectTree();
    void mnuCompilerProfilesClick();
    void buildOutputPanePopup();
    QString selectedCompilerFolder();
    void onStatusPanelClicked(int index);
    void onDocumentCreated(Container* container);

    TOrbAPI& api_;
    QStringList arguments_;
    bool shownOnce_ = false;
    int macrosHeight_ = 360;
    std::unique_ptr<SessionManager> sessionManager_;
    DocumentTable* documents_ = nullptr;
    std::unique_ptr<TabSessions> sessions_;
    std::unique_ptr<GoToLineAndZoom> zoom_;
    std::unique_ptr<FailSafeWriter> failSafe_;
    DocumentStatusBar* statusBar_ = nullptr;
    CompilerOutputModel* outputModel_ = nullptr;
    DialogFilters filters_;
    CompileFlows* compileFlows_ = nullptr;
    TProfilePickers* pickers_ = nullptr;
    // The commands the subsystems declare; the window places them by name.
    CommandTable* commands_ = nullptr;
    ProjectTree* projectTree_ = nullptr;
    QMenu* pmCompilerOutput_ = nullptr;

    QHash<QString, QAction*> actions_;
    QList<QAction*> documentActions_;
    QList<QMenu*> documentMenus_;
    QList<QWidget*> toolbarsDisabledWithoutDocuments_;
    QHash<QString, QWidget*> viewControls_;
    QTabWidget* advPager_ = nullptr;
    QTabBar* tbTabSet_ = nullptr;
    QWidget* pnParent_ = nullptr;
    SideBar* nvpSideBar_ = nullptr;
    QTabWidget* pgBottomPane_ = nullptr;
    QSplitter* spSideBar_ = nullptr;
    QSplitter* spCompiler_ = nullptr;
    QSplitter* envManagerSplitter_ = nullptr;
    QTabWidget* pgProjectManager_ = nullptr;
    QTabWidget* pgEnvManager_ = nullptr;
    QTabWidget* pgMacros_ = nullptr;
    QWidget* plCalendar_ = nullptr;
    QTabWidget* pgFunctions_ = nullptr;
    QTreeWidget* tvSessionView_ = nullptr;
    QComboBox* cboProfileNames_ = nullptr;
    QTableView* tdCompilerOutput_ = nullptr;
    QPlainTextEdit* rchCompilerOutput_ = nullptr;
    QPlainTextEdit* rchCommandHistory_ = nullptr;
    QMenu* mnuOpenTabs_ = nullptr;
    QMenu* pmnuOpenDocuments_ = nullptr;
    QMenu* pmMemo_ = nullptr;
    QMenu* pmTabBar_ = nullptr;
    QMenu* pmSessionViewer_ = nullptr;
    QMenu* pmnuView_ = nullptr;
    QMenu* mnuSyntax_ = nullptr;
};
