#pragma once

#include <QDialog>
#include <QString>

class AppFolders;
class Prompter;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// Shows what a command string expands to, lets the user switch between short
// and long paths (which changes the stored setting) and saves the expansion as
// a batch file. Profile mode previews a compiler profile for the active
// document; project-file mode previews one file of a project.
class TfrmCommandPreview : public QDialog {
    Q_OBJECT
public:
    TfrmCommandPreview(const AppFolders& folders, Prompter& prompter, QWidget* parent = nullptr);

    bool ProjectFileMode = false;
    int PreviewProfileId = -1;
    // Project-file mode: the file previewed and the project it belongs to.
    QString PreviewFile;
    QString ProjectPath;
    // Profile mode: the active document's path, which the expansion needs.
    QString ActiveFile;

    // Fills txtCommandPreview with the expansion for the current mode.
    void RefreshPreview();
    // Sets the check box without running its click handler.
    void setShortPaths(bool on);
    bool shortPaths() const;
    QString previewText() const;

    void chkShortVerClick();
    void cmdSaveBatchClick();
    void cmdCloseClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const AppFolders& folders_;
    Prompter& prompter_;
    QPlainTextEdit* txtCommandPreview_ = nullptr;
    QCheckBox* chkShortVer_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdSaveBatch_ = nullptr;
};
