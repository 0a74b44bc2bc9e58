#pragma once

#include "projects/ui/Project.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QTabWidget;
class QWidget;

// The dialog that adds a new source file to a project (mode 1: the file is
// created and its section written as soon as its home folder is chosen) and
// edits the section of an existing one (mode 2). Set Mode and the fields
// below, then show it: showing loads the fields for the mode.
class TfrmFileProperties : public QDialog {
    Q_OBJECT
public:
    enum { NewFileMode = 1, ExistingFileMode = 2 };

    explicit TfrmFileProperties(const ProjectDialogServices& services, QWidget* parent = nullptr);

    int Mode = ExistingFileMode;
    // The project selected in the project tree.
    QString SelectedProjectPath;
    // Existing-file mode: the file's full path. New-file mode: the created
    // file's path once it exists (empty before).
    QString FilePath;
    // Called with the new file's section name (":$PROJECT_DIR/src/a.cpp")
    // right after the file was created, so the tree can add its node.
    std::function<void(const QString& markerPath)> AddFileNode;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void FormShow();
    void resetForNewFile();
    void loadFile();
    bool isHaskellProject() const;
    QString projectDir() const;
    // The file and its section as the name and home boxes give them.
    QString fileFromBoxes() const;
    QString sectionFromBoxes() const;
    void rebuildPreview();
    void setCreationControlsEnabled(bool enabled);
    void save();

    void cmdBrowseDirClick();
    void cmdOkClick();
    void cmdRealTimePreviewClick();
    void cmdWordWrapClick();
    void chkShortVerClick();
    void addDirectory(QListWidget* list, bool rememberFolder, const QString& title);
    void copyDirView(QListWidget* list, QStringList& clipboard);
    void pasteDirView(QListWidget* list, const QStringList& clipboard, const QString& nothingText,
                      const QString& questionText);

    ProjectDialogServices services_;

    QTabWidget* pgFileProperties = nullptr;
    QLineEdit* txtFileName = nullptr;
    QLineEdit* txtHomeDir = nullptr;
    QPushButton* cmdBrowseDir = nullptr;
    QPlainTextEdit* txtParameters = nullptr;
    QPlainTextEdit* txtCommandPreview = nullptr;
    QCheckBox* chkShortVer = nullptr;
    QPushButton* cmdWordWrap = nullptr;
    QPushButton* cmdRealTimePreview = nullptr;
    QTabWidget* pgDirs = nullptr;
    QWidget* tsNonJava = nullptr;
    QWidget* tsJava = nullptr;
    QListWidget* lstDirsCPP = nullptr;
    QPushButton* cmdAddDir = nullptr;
    QPushButton* cmdRemoveDir = nullptr;
    QListWidget* lstJavaSourcePaths = nullptr;
    QListWidget* lstJavaClassPaths = nullptr;
    QComboBox* cboEnviroVars = nullptr;
    QLabel* lblWarning = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
};
