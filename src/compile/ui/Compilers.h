#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class AppFolders;
class Prompter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
struct CompilerProfile;

// The compiler profiles dialog: creates, saves and removes the profiles of
// Compilers.lst and edits the global environment-variable list. It is
// modal; when it closes, the caller rebuilds its profile pickers and makes
// selectedProfileIndex() the active profile, or keeps activeProfileIndex()
// when no profile is selected.
class TfrmCompilers : public QDialog {
    Q_OBJECT
public:
    // activeProfile is the main window's active profile (-1 for none);
    // activeDocument the active document's path, which previews expand
    // against; lastAddDirFolder is the folder the program last added a
    // directory from, where "&Add Dir" starts when the active profile names
    // no compiler folder.
    TfrmCompilers(const AppFolders& folders, Prompter& prompter, int activeProfile,
                  const QString& activeDocument, QString& lastAddDirFolder,
                  QWidget* parent = nullptr);

    // The profile selected in the list, -1 for none; after closing, the one
    // that was selected when the dialog closed.
    int selectedProfileIndex() const;
    // The main window's active profile under its number after the removals
    // made here; -1 when it was removed or there was none.
    int activeProfileIndex() const { return activeProfile_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    QString kindId() const;
    bool isJavaKind() const;
    void showPagesForKind();
    void applyHaskellRule();
    void loadSelectedProfile();
    void selectQuietly(int row);
    void resetFields();
    void rebuildPreview();
    bool checkFields();
    CompilerProfile profileFromFields() const;
    QString compilerFolderOf(int profile) const;
    void addDir(QListWidget* list, const QString& startFolder, bool rebuild);
    void removeDir(QListWidget* list, bool rebuild);
    void loadEnvironmentVariables();
    void storeEnvironmentVariables();

    void cboCompilerNameChange();
    void cmdAddProfileClick();
    void cmdSaveSelectedClick();
    void cmdRemoveSelectedClick();
    void cmdCreateNewClick();
    void cmdBrowseCompilerClick();
    void cmdRealTimePreviewClick();
    void cmdVisualCppNoticeClick();
    void cmdAddEnviroVarClick();
    void cmdDeleteEnviroVarClick();

    const AppFolders& folders_;
    Prompter& prompter_;
    int activeProfile_;
    QString activeDocument_;
    QString& lastAddDirFolder_;
    int closedSelection_ = -1;
    bool closed_ = false;
    bool quietSelection_ = false;
    bool environmentLoaded_ = false;

    QListWidget* lstProfileNames_ = nullptr;
    QLineEdit* txtProfileName_ = nullptr;
    QComboBox* cboCompilerName_ = nullptr;
    QLineEdit* txtCompilerLoc_ = nullptr;
    QPushButton* cmdBrowseCompiler_ = nullptr;
    QLineEdit* txtCompilerParams_ = nullptr;
    QLineEdit* txtCommandPreview_ = nullptr;
    QPushButton* cmdRealTimePreview_ = nullptr;
    QComboBox* cboEnviroVars_ = nullptr;
    QPushButton* cmdAddEnviroVar_ = nullptr;
    QPushButton* cmdDeleteEnviroVar_ = nullptr;
    QCheckBox* chkShortVer_ = nullptr;
    QLineEdit* txtRunCommand_ = nullptr;
    QTabWidget* pgDirs_ = nullptr;
    QWidget* tsFolders_ = nullptr;
    QWidget* tsJava_ = nullptr;
    QListWidget* lstDirsCPP_ = nullptr;
    QListWidget* lstJavaSourcePaths_ = nullptr;
    QListWidget* lstJavaClassPaths_ = nullptr;
    QPushButton* cmdSaveSelected_ = nullptr;
};
