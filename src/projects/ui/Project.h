#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class AppFolders;
class Prompter;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;
class QTabWidget;
class QWidget;

// What the project dialogs share with the rest of the program. The folder of
// the last directory "&Add" and the three dir-view clipboards belong to the
// services object and outlive every dialog, so the dialogs work on them by
// reference.
struct ProjectDialogServices {
    const AppFolders& folders;
    Prompter& prompter;
    QString& lastAddDirFolder;
    QStringList& includeDirsClipboard;
    QStringList& sourcePathsClipboard;
    QStringList& classPathsClipboard;
};

// Pieces both project dialogs use alike.
namespace ProjectDialogParts {

// "Project Type" of a position in the compiler list; empty for no compiler.
QString ProjectTypeOfListIndex(int index);

// The entries in short or long form joined with ";", as project files keep
// directory lists.
QString JoinPathList(const QStringList& entries, bool shortForm);

} // namespace ProjectDialogParts

// The dialog that creates a project (mode 1) and edits the [MAIN] settings
// of an existing one (mode 2). Set Mode and the fields below, then show it:
// showing loads the fields for the mode.
class TfrmProject : public QDialog {
    Q_OBJECT
public:
    enum { NewProjectMode = 1, PropertiesMode = 2 };

    explicit TfrmProject(const ProjectDialogServices& services, QWidget* parent = nullptr);

    int Mode = NewProjectMode;
    // Properties mode: the project selected in the project tree.
    QString SelectedProjectPath;
    // New-project mode: the open projects, which cannot be overwritten.
    QStringList OpenProjects;
    // "Compiler Location" of the profile chosen in the main window; "&Add" on
    // "Source Paths" starts in its folder.
    QString ProfileCompilerLocation;

    // The project file "&Ok" created (empty until then); the caller opens it.
    const QString& CreatedProjectPath() const { return createdProjectPath_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void FormShow();
    void resetForNewProject();
    void loadProperties();
    QString chosenKind() const;
    bool forbidsAllFiles() const;
    void showCommandStringTabForType();
    void applyCompilerRules();
    QString commandStringToStore();

    void cmdOkClick();
    void cmdPreviousTabClick();
    void cmdBrowseDirClick();
    void cmdCompLocClick();
    void cmdAddDirClick();
    void cmdAddSourcePathClick();
    void cmdAddClassPathClick();
    bool saveProperties();
    bool createProject();
    bool writeMainSettings(const QString& project, bool creating);

    ProjectDialogServices services_;
    QString createdProjectPath_;

    QTabWidget* pgProject = nullptr;
    QWidget* tsNewProject = nullptr;
    QWidget* tsCommandString = nullptr;
    QLineEdit* txtProjectName = nullptr;
    QLineEdit* txtProjectHomeDir = nullptr;
    QPushButton* cmdBrowseDir = nullptr;
    QComboBox* cboCompilerName = nullptr;
    QLineEdit* txtCompilerLoc = nullptr;
    QPushButton* cmdCompLoc = nullptr;
    QComboBox* cboCompilationType = nullptr;
    QComboBox* cboEnviroVars = nullptr;
    QLineEdit* txtCommandString = nullptr;
    QListWidget* lstDirsCPP = nullptr;
    QListWidget* lstJavaSourcePaths = nullptr;
    QListWidget* lstJavaClassPaths = nullptr;
    QCheckBox* chkShortVer = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPreviousTab = nullptr;
};
