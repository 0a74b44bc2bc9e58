#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>

class AppFolders;
class Prompter;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// Keeps the main window's two profile pickers in step with Compilers.lst and
// with each other: the combo box cboProfileNames (its item index is the
// active profile) and the tree tvProfileNames (one top node "Profiles" with a
// child per profile).
class TProfilePickers : public QObject {
    Q_OBJECT
public:
    // window is where the command pop-up appears (above its status bar); it
    // may be null.
    TProfilePickers(const AppFolders& folders, Prompter& prompter, QComboBox* cboProfileNames,
                    QTreeWidget* tvProfileNames, QWidget* window = nullptr,
                    QObject* parent = nullptr);

    // The active document's path, which the command hint expands against;
    // empty when no document is open.
    std::function<QString()> activeDocumentPath;
    // Opens the profiles dialog; run by a double click in the tree.
    std::function<void()> openDialog;
    // The icon of a tree image index; nodes keep their index in Qt::UserRole
    // either way.
    std::function<QIcon(int)> treeImage;

    static constexpr int kProfilesImage = 13;
    // The image of the kinds of a compiler type; -1 for "0" and any other.
    static int imageOfCompilerType(const QString& compilerType);

    void RefreshProfilePickers();
    // The active profile, -1 for none.
    int selectedProfile() const;
    // The "Compiler Location" of the active profile; empty for none.
    QString selectedCompilerLocation() const;
    // Makes a profile active (-1 for none), moving the tree along.
    void setSelectedProfile(int id);
    QTreeWidgetItem* profilesNode() const { return profilesNode_; }
    // The text of the last command pop-up; empty once it is hidden.
    QString popupText() const { return popupText_; }

    // The whole round of the profiles dialog: shown modally, then the pickers
    // are rebuilt and the profile last selected in it becomes active; with
    // none selected there, the active profile stays. Returns the active
    // profile (-1 for none).
    int ShowCompilersDialog(QString& lastAddDirFolder, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cboProfileNamesChange();
    // Click, key and right press: the node's position among its siblings
    // becomes the active profile, and the command is shown.
    void tvProfileNamesClick();
    void showCommandPopup();
    void hideCommandPopup();

    const AppFolders& folders_;
    Prompter& prompter_;
    QComboBox* cbo_;
    QTreeWidget* tree_;
    QObject* treeViewport_ = nullptr;
    QWidget* window_;
    QTreeWidgetItem* profilesNode_ = nullptr;
    QString popupText_;
    bool settingCombo_ = false;
};
