#pragma once

#include "preferences/DialogFilters.h"
#include "preferences/PreferencePages.h"

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QVector>

#include <array>
#include <functional>

class AppFolders;
class CommandTable;
class DocumentTable;
class Prompter;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// What the preferences dialog works on besides Settings.INI.
struct OptionsServices {
    const AppFolders& folders;
    Prompter& prompter;
    DocumentTable& documents;
    // Makes the main window read filter.lst again.
    std::function<void()> LoadDialogFilters;
};

// The "OrbIDE Options" dialog: a tree of pages, of which "&Apply" and "&Ok"
// store every one changed since the dialog was shown or last stored,
// whichever page is on display; pages left untouched are not written. It is
// made afresh for each use and deletes itself when closed.
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOptions(OptionsServices services, QWidget* parent = nullptr);

    // Set by any change on any page since the dialog was shown or last stored.
    bool SettingsChanged() const { return settingsChanged_; }
    QWidget* currentPage() const;
    // Shows the page of a tree node, as clicking it does; false for a node
    // without a page.
    bool showPageOf(const QString& node);

    void cmdApplyClick();
    void cmdOkClick();
    void cmdCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct EditorControls {
        const EditorPage* page = nullptr;
        QWidget* widget = nullptr;
        std::array<QCheckBox*, SettingsKeys::EditorFlagCount> flags{};
        QComboBox* font = nullptr;
        QComboBox* size = nullptr;
        QComboBox* tabWidth = nullptr;
        QComboBox* charset = nullptr;
        QCheckBox* useAll = nullptr;
    };

    void buildTree();
    QWidget* buildGeneralPage();
    QWidget* buildDialogsPage();
    QWidget* buildEditorPage(const EditorPage& page, const QStringList& fonts);
    // A change of the box counts as a change of its page.
    void watch(QCheckBox* box, QWidget* page);
    void watch(QComboBox* box, QWidget* page);
    void watch(QLineEdit* box, QWidget* page);
    void pageChanged(QWidget* page);
    void setSettingsChanged(bool changed);
    void showPageOfItem(QTreeWidgetItem* item);

    void FormShow();
    void loadEditorPage(EditorControls& controls);
    void storeEditorPage(const EditorControls& controls);
    void loadGeneralPage();
    void storeGeneralPage();
    void loadFilters();
    void storeDialogsPage();
    void RefreshEditorSettings();

    // The filter list's editing; the list on screen follows filters_.
    void showFilters(int selectRow);
    void fillModifyBoxes(int row);
    void cmdAddNewClick();
    void cmdModifyClick();
    void cmdRemoveClick();
    void cmdClearAllClick();
    void moveFilter(int from, int to);

    void cmdViewAbbrevationsClick(const EditorPage& page);
    void chooseFolder(QLineEdit* box);

    OptionsServices services_;
    bool settingsChanged_ = false;
    bool shownOnce_ = false;

    QTreeWidget* tvOptions_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QHash<QTreeWidgetItem*, QWidget*> pageOfNode_;
    // The pages changed since the dialog was shown or last stored.
    QSet<QWidget*> changedPages_;
    QPushButton* cmdApply_ = nullptr;

    QVector<EditorControls> editorPages_;

    // "Common Preferences".
    QWidget* generalPage_ = nullptr;
    QCheckBox* chkSaveTabSession_ = nullptr;
    QCheckBox* chkSaveProjectSession_ = nullptr;
    QCheckBox* chkAutoSaveFilesBeforeCompile_ = nullptr;
    QCheckBox* chkAutoSaveProjectFilesBeforeCompile_ = nullptr;
    QLineEdit* txtNewProjectInitDir_ = nullptr;
    QLineEdit* txtIncludeDir_ = nullptr;
    QLineEdit* txtSourceDir_ = nullptr;
    QComboBox* cboMacros_ = nullptr;
    QComboBox* cboEnviroVars_ = nullptr;

    // "Dialogs".
    QWidget* dialogsPage_ = nullptr;
    FilterList filters_;
    QListWidget* lstFilter_ = nullptr;
    QLineEdit* txtDescription_ = nullptr;
    QLineEdit* txtExtension_ = nullptr;
    QLineEdit* txtModDesc_ = nullptr;
    QLineEdit* txtModExt_ = nullptr;
    QComboBox* cboFilterIndex_ = nullptr;
    QCheckBox* chkForceFilterIndex_ = nullptr;
    // Where the mouse last went down in the filter list; -1 before it has.
    int filterMouseDownRow_ = -1;
};

// Makes every open document apply its editor settings again: at once when
// its language is set up, else when it is next activated.
void RefreshEditorSettings(DocumentTable& documents);

// Options > "OrbIDE  Preferences...": the fail-safe copy first, then a new
// dialog that leaves the main window usable.
void AddOptionsCommands(CommandTable& commands, OptionsServices services,
                        std::function<void()> doFailSafe, QWidget* window);
