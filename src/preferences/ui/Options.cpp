/*
 * Builds and runs the non-modal preferences dialog. A tree of page names on the left picks the
 * page shown in a stack: Common Preferences, the dialog filters, and one page per editor section.
 * The controls are filled from Settings.INI and filter.lst the first time the dialog is shown.
 * From then on, each watched control records its page in changedPages_ and enables Apply. Apply
 * and Ok write only the recorded pages, then refresh the open documents' editor settings. The
 * filter lines are edited in filters_ until stored; mouse drags and Ctrl+arrow keys reorder them.
 */
#include "preferences/ui/Options.h"

#include "documents/LanguageTable.h"
#include "documents/ui/Container.h"
#include "documents/ui/DocumentTable.h"
#include "platform/AppFolders.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "widgets/CommandTable.h"
#include "widgets/DialogParts.h"
#include "widgets/EnvironmentVariableList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace SettingsKeys;

namespace {

QLabel* labelFor(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// The font families offered: every family installed, and "Courier New",
// which stays the stored default even where it is absent (the editor then
// falls back to a monospaced font).
QStringList fontFamilies() {
    // The default font is added before duplicates are removed, so one copy remains when it is
    // installed. The case-insensitive sort then places it among the rest.
    QStringList families = QFontDatabase::families();
    families << kDefaultFontName;
    families.removeDuplicates();
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return families;
}

QComboBox* makeChoiceList(const QString& name, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

} // namespace

// Pages go into the stack before buildTree runs, because buildTree reads editorPages_, which
// buildEditorPage fills. The controls keep their built-in defaults until the first show.
TfrmOptions::TfrmOptions(OptionsServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("OrbIDE Options"));
    setModal(false);

    tvOptions_ = new QTreeWidget(this);
    tvOptions_->setObjectName(QStringLiteral("tvOptions"));
    tvOptions_->setAccessibleName(QStringLiteral("Option pages"));
    tvOptions_->setHeaderHidden(true);
    tvOptions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvOptions_->setMinimumWidth(170);
    tvOptions_->setMaximumWidth(220);
    // Key presses in the tree pass through eventFilter, where Escape cancels the dialog.
    tvOptions_->installEventFilter(this);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("pgOptions"));
    generalPage_ = buildGeneralPage();
    dialogsPage_ = buildDialogsPage();
    pages_->addWidget(generalPage_);
    pages_->addWidget(dialogsPage_);
    // The installed families are listed once and shared by every editor page's font list.
    const QStringList fonts = fontFamilies();
    for (const EditorPage& page : editorPages())
        pages_->addWidget(buildEditorPage(page, fonts));
    buildTree();

    cmdApply_ = DialogParts::makeButton(QStringLiteral("&Apply"), QStringLiteral("cmdApply"), this);
    auto* cmdOk = DialogParts::makeButton(QStringLiteral("&Ok"), QStringLiteral("cmdOk"), this);
    auto* cmdCancel =
        DialogParts::makeButton(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    connect(cmdApply_, &QPushButton::clicked, this, &TfrmOptions::cmdApplyClick);
    connect(cmdOk, &QPushButton::clicked, this, &TfrmOptions::cmdOkClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmOptions::cmdCancelClick);
    // Apply starts disabled; only a watched change or a filter edit enables it.
    cmdApply_->setEnabled(false);

    auto* body = new QHBoxLayout;
    body->addWidget(tvOptions_);
    body->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply_);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

void TfrmOptions::buildTree() {
    // Only nodes with a page go into pageOfNode_. The two group nodes map to nothing, so selecting
    // one leaves the current page on display.
    auto node = [this](QTreeWidgetItem* parent, const QString& caption, QWidget* page) {
        auto* item = new QTreeWidgetItem(parent, {caption});
        if (page != nullptr)
            pageOfNode_.insert(item, page);
        return item;
    };
    auto* general = new QTreeWidgetItem(tvOptions_, {QStringLiteral("General Settings")});
    node(general, QStringLiteral("Common Preferences"), generalPage_);
    node(general, QStringLiteral("Dialogs"), dialogsPage_);
    auto* languages = new QTreeWidgetItem(tvOptions_, {QStringLiteral("Language Settings")});
    for (const EditorControls& controls : std::as_const(editorPages_))
        node(languages, controls.page->node, controls.widget);
    // A click, or a key that moves through the tree, shows the node's page.
    connect(tvOptions_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { showPageOfItem(item); });
    // itemClicked also shows the page, which covers a click on a node that is already current and
    // so emits no currentItemChanged.
    connect(tvOptions_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showPageOfItem(item); });
}

void TfrmOptions::showPageOfItem(QTreeWidgetItem* item) {
    if (QWidget* page = pageOfNode_.value(item))
        pages_->setCurrentWidget(page);
}

// The node is found by its caption. Making it current fires currentItemChanged, which switches the
// page. Returns false when no page node has that caption.
bool TfrmOptions::showPageOf(const QString& node) {
    for (auto it = pageOfNode_.cbegin(); it != pageOfNode_.cend(); ++it) {
        if (it.key()->text(0) == node) {
            tvOptions_->setCurrentItem(it.key());
            return true;
        }
    }
    return false;
}

QWidget* TfrmOptions::currentPage() const {
    return pages_->currentWidget();
}

// Each watch overload ties one control's change signal to pageChanged for its page, so a later
// Apply knows which pages to store.
void TfrmOptions::watch(QCheckBox* box, QWidget* page) {
    connect(box, &QCheckBox::toggled, this, [this, page] { pageChanged(page); });
}

void TfrmOptions::watch(QComboBox* box, QWidget* page) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, page] { pageChanged(page); });
}

void TfrmOptions::watch(QLineEdit* box, QWidget* page) {
    connect(box, &QLineEdit::textChanged, this, [this, page] { pageChanged(page); });
}

// The set keeps each page once, however many of its controls changed.
void TfrmOptions::pageChanged(QWidget* page) {
    changedPages_.insert(page);
    setSettingsChanged(true);
}

// Apply's enabled state always follows this flag.
void TfrmOptions::setSettingsChanged(bool changed) {
    settingsChanged_ = changed;
    cmdApply_->setEnabled(changed);
}

// ------------------------------------------------------------------ pages

QWidget* TfrmOptions::buildGeneralPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsGeneral"));
    auto* layout = new QVBoxLayout(page);
    // Every check box made here is watched as a change to the general page.
    auto checkBox = [this, page](const QString& caption, const QString& name) {
        auto* box = new QCheckBox(caption, page);
        box->setObjectName(name);
        watch(box, page);
        return box;
    };

    auto* startUp = new QGroupBox(QStringLiteral("Start Up"), page);
    auto* startUpLayout = new QVBoxLayout(startUp);
    chkSaveTabSession_ =
        checkBox(QStringLiteral("Remember Last Tab Session"), QStringLiteral("chkSaveTabSession"));
    chkSaveProjectSession_ = checkBox(QStringLiteral("Open projects from previous session"),
                                      QStringLiteral("chkSaveProjectSession"));
    startUpLayout->addWidget(chkSaveTabSession_);
    startUpLayout->addWidget(chkSaveProjectSession_);

    auto* compiling = new QGroupBox(QStringLiteral("Compiling"), page);
    auto* compilingLayout = new QVBoxLayout(compiling);
    chkAutoSaveFilesBeforeCompile_ =
        checkBox(QStringLiteral("Autosave non-project files before compiling"),
                 QStringLiteral("chkAutoSaveFilesBeforeCompile"));
    chkAutoSaveProjectFilesBeforeCompile_ =
        checkBox(QStringLiteral("Autosave project files before compiling"),
                 QStringLiteral("chkAutoSaveProjectFilesBeforeCompile"));
    compilingLayout->addWidget(chkAutoSaveFilesBeforeCompile_);
    compilingLayout->addWidget(chkAutoSaveProjectFilesBeforeCompile_);

    auto* directories = new QGroupBox(QStringLiteral("Directories"), page);
    auto* directoriesLayout = new QGridLayout(directories);
    // Each folder box takes two new rows below those already in the grid: its label over both
    // columns, then the box with its "..." button.
    auto folderBox = [&](const QString& caption, const QString& name, const QString& button) {
        const int row = directoriesLayout->rowCount();
        auto* box = new QLineEdit(directories);
        box->setObjectName(name);
        watch(box, page);
        auto* choose = DialogParts::makeButton(QStringLiteral("..."), button, directories);
        choose->setAccessibleName(QStringLiteral("Choose folder: ") + caption);
        // The "..." button writes into its own box, and the box's textChanged watch records that
        // as a change.
        connect(choose, &QPushButton::clicked, this, [this, box] { chooseFolder(box); });
        directoriesLayout->addWidget(labelFor(caption, box, directories), row, 0, 1, 2);
        directoriesLayout->addWidget(box, row + 1, 0);
        directoriesLayout->addWidget(choose, row + 1, 1);
        return box;
    };
    txtNewProjectInitDir_ =
        folderBox(QStringLiteral("Default Project Directory for the New Project Dialog"),
                  QStringLiteral("txtNewProjectInitDir"), QStringLiteral("cmdNewProjectInitDir"));
    txtIncludeDir_ =
        folderBox(QStringLiteral("Standard #include directory for your C++ header files"),
                  QStringLiteral("txtIncludeDir"), QStringLiteral("cmdIncludeDir"));
    txtSourceDir_ = folderBox(QStringLiteral("Standard source directory for your C++ source files"),
                              QStringLiteral("txtSourceDir"), QStringLiteral("cmdSourceDir"));

    auto* other = new QGroupBox(QStringLiteral("Other"), page);
    auto* otherLayout = new QGridLayout(other);
    cboMacros_ = new QComboBox(other);
    cboMacros_->setObjectName(QStringLiteral("cboMacros"));
    watch(cboMacros_, page);
    otherLayout->addWidget(
        labelFor(QStringLiteral("Automatically run this macro on start up:"), cboMacros_, other), 0,
        0, 1, 3);
    otherLayout->addWidget(cboMacros_, 1, 0, 1, 3);
    cboEnviroVars_ = new QComboBox(other);
    cboEnviroVars_->setObjectName(QStringLiteral("cboEnviroVars"));
    cboEnviroVars_->setAccessibleName(QStringLiteral("Supported environment variables"));
    auto* addVar =
        DialogParts::makeButton(QStringLiteral("Add New"), QStringLiteral("cmdAddEnvVar"), other);
    auto* deleteVar =
        DialogParts::makeButton(QStringLiteral("Delete"), QStringLiteral("cmdDelEnvVar"), other);
    // Adding and deleting environment variables take effect at once through
    // EnvironmentVariableList. These buttons are not watched, so they do not enable Apply.
    connect(addVar, &QPushButton::clicked, this, [this] {
        EnvironmentVariableList::AddEnviroVar(cboEnviroVars_, services_.folders,
                                              services_.prompter);
    });
    connect(deleteVar, &QPushButton::clicked, this, [this] {
        EnvironmentVariableList::DeleteEnviroVar(cboEnviroVars_, services_.folders,
                                                 services_.prompter);
    });
    otherLayout->addWidget(cboEnviroVars_, 2, 0);
    otherLayout->addWidget(addVar, 2, 1);
    otherLayout->addWidget(deleteVar, 2, 2);

    layout->addWidget(startUp);
    layout->addWidget(compiling);
    layout->addWidget(directories);
    layout->addWidget(other);
    layout->addStretch();
    return page;
}

QWidget* TfrmOptions::buildDialogsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsDialogs"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Dialog Filter"), page));

    auto* addNew = new QGroupBox(QStringLiteral("Add New"), page);
    auto* addLayout = new QGridLayout(addNew);
    txtDescription_ = new QLineEdit(addNew);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtExtension_ = new QLineEdit(addNew);
    txtExtension_->setObjectName(QStringLiteral("txtExtension"));
    auto* cmdAddNew =
        DialogParts::makeButton(QStringLiteral("&Add"), QStringLiteral("cmdAddNew"), addNew);
    addLayout->addWidget(labelFor(QStringLiteral("Description:"), txtDescription_, addNew), 0, 0);
    addLayout->addWidget(txtDescription_, 0, 1);
    addLayout->addWidget(new QLabel(QStringLiteral("E.g: \"Text Documents\""), addNew), 0, 2);
    addLayout->addWidget(labelFor(QStringLiteral("Extension:"), txtExtension_, addNew), 1, 0);
    addLayout->addWidget(txtExtension_, 1, 1);
    addLayout->addWidget(new QLabel(QStringLiteral("E.g:: *.dat;*.data"), addNew), 1, 2);
    addLayout->addWidget(cmdAddNew, 2, 1);
    // The add, modify, remove and clear handlers change filters_ and mark the page themselves,
    // since the list is not watched.
    connect(cmdAddNew, &QPushButton::clicked, this, &TfrmOptions::cmdAddNewClick);

    auto* existing = new QGroupBox(QStringLiteral("Existing Entries"), page);
    auto* existingLayout = new QGridLayout(existing);
    // The viewport receives the mouse presses used for dragging rows; the list itself receives the
    // key presses for Ctrl+Up and Ctrl+Down.
    lstFilter_ = DialogParts::makeList(QStringLiteral("lstFilter"), existing);
    lstFilter_->viewport()->installEventFilter(this);
    lstFilter_->installEventFilter(this);
    // Choosing a row copies its description and pattern into the modify boxes.
    connect(lstFilter_, &QListWidget::currentRowChanged, this,
            [this](int row) { fillModifyBoxes(row); });
    txtModDesc_ = new QLineEdit(existing);
    txtModDesc_->setObjectName(QStringLiteral("txtModDesc"));
    txtModExt_ = new QLineEdit(existing);
    txtModExt_->setObjectName(QStringLiteral("txtModExt"));
    auto* cmdModify =
        DialogParts::makeButton(QStringLiteral("&Modify"), QStringLiteral("cmdModify"), existing);
    auto* cmdRemove =
        DialogParts::makeButton(QStringLiteral("&Remove"), QStringLiteral("cmdRemove"), existing);
    auto* cmdClearAll = DialogParts::makeButton(QStringLiteral("&Clear All"),
                                                QStringLiteral("cmdClearAll"), existing);
    connect(cmdModify, &QPushButton::clicked, this, &TfrmOptions::cmdModifyClick);
    connect(cmdRemove, &QPushButton::clicked, this, &TfrmOptions::cmdRemoveClick);
    connect(cmdClearAll, &QPushButton::clicked, this, &TfrmOptions::cmdClearAllClick);
    cboFilterIndex_ = new QComboBox(existing);
    cboFilterIndex_->setObjectName(QStringLiteral("cboFilterIndex"));
    // The Filter Index list and the force box are watched like any other control.
    watch(cboFilterIndex_, page);
    chkForceFilterIndex_ = new QCheckBox(QStringLiteral("Force Filter Index"), existing);
    chkForceFilterIndex_->setObjectName(QStringLiteral("chkForceFilterIndex"));
    watch(chkForceFilterIndex_, page);

    existingLayout->addWidget(labelFor(QStringLiteral("Entries:"), lstFilter_, existing), 0, 0, 1,
                              3);
    existingLayout->addWidget(lstFilter_, 1, 0, 1, 3);
    existingLayout->addWidget(labelFor(QStringLiteral("Description:"), txtModDesc_, existing), 2,
                              0);
    existingLayout->addWidget(txtModDesc_, 2, 1, 1, 2);
    existingLayout->addWidget(labelFor(QStringLiteral("Extension:"), txtModExt_, existing), 3, 0);
    existingLayout->addWidget(txtModExt_, 3, 1, 1, 2);
    existingLayout->addWidget(cmdModify, 4, 0);
    existingLayout->addWidget(cmdRemove, 4, 1);
    existingLayout->addWidget(cmdClearAll, 4, 2);
    existingLayout->addWidget(labelFor(QStringLiteral("Filter Index:"), cboFilterIndex_, existing),
                              5, 0);
    existingLayout->addWidget(cboFilterIndex_, 5, 1);
    existingLayout->addWidget(chkForceFilterIndex_, 5, 2);
    auto* note = new QLabel(QStringLiteral("Hold down the left mouse button and move the mouse to "
                                           "re-arrange the entries."),
                            existing);
    note->setWordWrap(true);
    existingLayout->addWidget(note, 6, 0, 1, 3);

    layout->addWidget(addNew);
    layout->addWidget(existing, 1);
    return page;
}

QWidget* TfrmOptions::buildEditorPage(const EditorPage& page, const QStringList& fonts) {
    EditorControls controls;
    // This is a pointer into the static editorPages() table, which outlives the dialog.
    controls.page = &page;
    auto* widget = new QWidget(this);
    widget->setObjectName(page.objectName);
    controls.widget = widget;
    auto* layout = new QVBoxLayout(widget);
    auto* title = new QLabel(page.title, widget);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    // The "ALL" page gathers its controls under one more group.
    QWidget* holder = widget;
    QVBoxLayout* holderLayout = layout;
    // On the "ALL" page, the three groups go into the extra box, while the title, Use All and the
    // abbreviation button stay on the page itself.
    if (page.all) {
        auto* group = new QGroupBox(
            QStringLiteral("Use the following to set the settings for all file types at once"),
            widget);
        holderLayout = new QVBoxLayout(group);
        holder = group;
        layout->addWidget(group);
    }

    auto* behaviour = new QGroupBox(QStringLiteral("Editor Behaviour"), holder);
    auto* behaviourLayout = new QGridLayout(behaviour);
    for (int i = 0; i < EditorFlagCount; ++i) {
        const EditorFlagBox& flag = editorFlagBoxes()[i];
        auto* box = new QCheckBox(flag.caption, behaviour);
        box->setObjectName(flag.objectName);
        // Defaults are set before anything is loaded; Python's page, which is never loaded, keeps
        // them.
        box->setChecked(kEditorFlagDefault);
        watch(box, widget);
        controls.flags[i] = box;
        // The boxes are laid out in two columns, flag i at row i / 2 and column i % 2. The
        // thirteenth flag (12) therefore sits alone on row 6.
        behaviourLayout->addWidget(box, i / 2, i % 2);
    }

    auto* font = new QGroupBox(QStringLiteral("Font Settings"), holder);
    auto* fontLayout = new QFormLayout(font);
    controls.font = makeChoiceList(QStringLiteral("cboFontName"), fonts, font);
    // On a non-editable list, setCurrentText selects the matching entry; fontFamilies always
    // includes the default.
    controls.font->setCurrentText(kDefaultFontName);
    controls.size = makeChoiceList(QStringLiteral("cboFontSize"), fontSizes(), font);
    // Position 3 shows size "11"; tab position 3 below shows "4".
    controls.size->setCurrentIndex(kFontSizeIndexDefault);
    fontLayout->addRow(labelFor(QStringLiteral("Font Name:"), controls.font, font), controls.font);
    fontLayout->addRow(labelFor(QStringLiteral("Size:"), controls.size, font), controls.size);

    auto* other = new QGroupBox(QStringLiteral("Other Settings"), holder);
    auto* otherLayout = new QFormLayout(other);
    controls.tabWidth = makeChoiceList(QStringLiteral("cboTabWidth"), tabWidths(), other);
    controls.tabWidth->setCurrentIndex(kTabWidthIndexDefault);
    controls.charset = makeChoiceList(QStringLiteral("cboCharset"), characterSets(), other);
    controls.charset->setCurrentIndex(kCharsetDefault);
    otherLayout->addRow(labelFor(QStringLiteral("Tab Stop Width:"), controls.tabWidth, other),
                        controls.tabWidth);
    otherLayout->addRow(labelFor(QStringLiteral("Charset"), controls.charset, other),
                        controls.charset);
    for (QComboBox* box : {controls.font, controls.size, controls.tabWidth, controls.charset})
        watch(box, widget);

    holderLayout->addWidget(behaviour);
    holderLayout->addWidget(font);
    holderLayout->addWidget(other);
    // The Use All box sits outside the group, directly on the page's layout.
    if (page.all) {
        controls.useAll =
            new QCheckBox(QStringLiteral("Use these settings for all file types"), widget);
        controls.useAll->setObjectName(QStringLiteral("chkUseAll"));
        watch(controls.useAll, widget);
        layout->addWidget(controls.useAll);
    }
    auto* abbreviations = DialogParts::makeButton(QStringLiteral("&Open Abbrevations File"),
                                                  QStringLiteral("cmdViewAbbrevations"), widget);
    connect(abbreviations, &QPushButton::clicked, this,
            [this, &page] { cmdViewAbbrevationsClick(page); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(abbreviations);
    layout->addLayout(row);
    layout->addStretch();

    // Controls are appended in editorPages() order, which buildTree and cmdApplyClick follow.
    editorPages_ << controls;
    return widget;
}

// ------------------------------------------------------------------ show and store

void TfrmOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show loads; hiding and showing again keeps edits that were not applied.
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TfrmOptions::FormShow() {
    loadFilters();
    EnvironmentVariableList::LoadEnviroVars(cboEnviroVars_, services_.folders);
    loadGeneralPage();
    for (EditorControls& controls : editorPages_) {
        // Python's page is skipped and keeps its built-in defaults.
        if (controls.page->stored)
            loadEditorPage(controls);
    }
    // Loading set every control; none of that is a change of the user's.
    changedPages_.clear();
    setSettingsChanged(false);
    tvOptions_->expandAll();
    // The dialog always opens on Common Preferences, whose node exists, so this selects it.
    showPageOf(QStringLiteral("Common Preferences"));
}

void TfrmOptions::loadEditorPage(EditorControls& controls) {
    // A SettingsStore is made on the settings file for each load and each store.
    const EditorPageValues values =
        LoadEditorPage(SettingsStore(services_.folders.settingsFile()), *controls.page);
    for (int i = 0; i < EditorFlagCount; ++i)
        controls.flags[i]->setChecked(values.flags[i]);
    // A font no longer installed is still the one stored.
    if (controls.font->findText(values.fontName) < 0)
        controls.font->insertItem(0, values.fontName);
    controls.font->setCurrentText(values.fontName);
    // LoadEditorPage has already brought these positions into the lists' ranges.
    controls.size->setCurrentIndex(values.fontSizeIndex);
    controls.tabWidth->setCurrentIndex(values.tabWidthIndex);
    controls.charset->setCurrentIndex(values.charset);
    // Only the "ALL" page has a Use All box; on other pages the pointer is null.
    if (controls.useAll)
        controls.useAll->setChecked(values.useAll);
}

void TfrmOptions::storeEditorPage(const EditorControls& controls) {
    EditorPageValues values;
    for (int i = 0; i < EditorFlagCount; ++i)
        values.flags[i] = controls.flags[i]->isChecked();
    values.fontName = controls.font->currentText();
    values.fontSizeIndex = controls.size->currentIndex();
    values.tabWidthIndex = controls.tabWidth->currentIndex();
    values.charset = controls.charset->currentIndex();
    // This is false on pages without the box; StoreEditorPage writes Use All only for the "ALL"
    // page.
    values.useAll = controls.useAll && controls.useAll->isChecked();
    StoreEditorPage(SettingsStore(services_.folders.settingsFile()), *controls.page, values);
}

void TfrmOptions::loadGeneralPage() {
    const SettingsStore settings(services_.folders.settingsFile());
    const GeneralValues values = LoadGeneralPage(settings);
    chkSaveTabSession_->setChecked(values.saveTabSession);
    chkSaveProjectSession_->setChecked(values.saveProjectSession);
    chkAutoSaveFilesBeforeCompile_->setChecked(values.saveFilesBeforeCompile);
    chkAutoSaveProjectFilesBeforeCompile_->setChecked(values.saveProjectFilesBeforeCompile);
    txtNewProjectInitDir_->setText(values.newProjectInitialDir);
    txtIncludeDir_->setText(values.includeDir);
    txtSourceDir_->setText(values.sourceDir);

    const StartupMacroChoices macros =
        LoadStartupMacroChoices(services_.folders.macrosFile(), settings);
    cboMacros_->clear();
    // The read error is shown, and the macro list then stays empty.
    if (!macros.error.isEmpty())
        services_.prompter.message(macros.error, PromptIcon::Error);
    cboMacros_->addItems(macros.entries);
    // -1 leaves no macro chosen when macros.lst is missing. Otherwise the stored index is used,
    // already kept within the entries.
    cboMacros_->setCurrentIndex(macros.listed ? macros.index : -1);
}

void TfrmOptions::storeGeneralPage() {
    GeneralValues values;
    values.saveTabSession = chkSaveTabSession_->isChecked();
    values.saveProjectSession = chkSaveProjectSession_->isChecked();
    values.saveFilesBeforeCompile = chkAutoSaveFilesBeforeCompile_->isChecked();
    values.saveProjectFilesBeforeCompile = chkAutoSaveProjectFilesBeforeCompile_->isChecked();
    values.newProjectInitialDir = txtNewProjectInitDir_->text();
    values.includeDir = txtIncludeDir_->text();
    values.sourceDir = txtSourceDir_->text();
    // With no entries, this stores an empty name and index -1.
    values.startupMacro = cboMacros_->currentText();
    values.startupMacroIndex = cboMacros_->currentIndex();
    StoreGeneralPage(SettingsStore(services_.folders.settingsFile()), values);
}

void TfrmOptions::loadFilters() {
    const std::optional<QStringList> lines = FilterList::load(services_.folders.filterFile());
    // A missing or unreadable filter.lst starts an empty list, which the next store writes as a
    // new file.
    filters_.lines = lines.value_or(QStringList());
    // Filling the list also fills the Filter Index choices, so the stored index then has entries
    // to select.
    showFilters(-1);
    const SettingsStore settings(services_.folders.settingsFile());
    cboFilterIndex_->setCurrentIndex(
        settings.getInt(kOpenSaveDialogs, kFilterIndex, kFilterIndexDefault));
    chkForceFilterIndex_->setChecked(
        settings.getBool(kOpenSaveDialogs, kForceFilterIndex, kForceFilterIndexDefault));
    if (!lines)
        services_.prompter.message(kFilterFileWillBeCreated);
}

void TfrmOptions::storeDialogsPage() {
    // The settings keys below are still written when filter.lst cannot be saved.
    if (!FilterList::save(services_.folders.filterFile(), filters_.lines))
        services_.prompter.message(kFilterFileNotSaved, PromptIcon::Error);
    const SettingsStore settings(services_.folders.settingsFile());
    settings.setInt(kOpenSaveDialogs, kFilterIndex, cboFilterIndex_->currentIndex());
    settings.setBool(kOpenSaveDialogs, kForceFilterIndex, chkForceFilterIndex_->isChecked());
    // Lets the main window re-read its dialog filters, when a reader was supplied.
    if (services_.LoadDialogFilters)
        services_.LoadDialogFilters();
}

void TfrmOptions::cmdApplyClick() {
    // Every page changed since the last store, whichever is on display, in
    // the order of the tree.
    if (changedPages_.contains(generalPage_))
        storeGeneralPage();
    if (changedPages_.contains(dialogsPage_))
        storeDialogsPage();
    // Pages that are not stored (Python's) are skipped even when a control on them changed.
    for (const EditorControls& controls : std::as_const(editorPages_)) {
        if (changedPages_.contains(controls.widget) && controls.page->stored)
            storeEditorPage(controls);
    }
    // Open documents are refreshed after any change, even one only to the general or filter page.
    if (settingsChanged_)
        RefreshEditorSettings();
    changedPages_.clear();
    setSettingsChanged(false);
}

void TfrmOptions::cmdOkClick() {
    // Ok stores exactly as Apply does, then closes with accept.
    cmdApplyClick();
    accept();
}

void TfrmOptions::cmdCancelClick() {
    reject();
}

void TfrmOptions::RefreshEditorSettings() {
    ::RefreshEditorSettings(services_.documents);
}

// Every document's preferences are first marked as not applied, so a document set up later picks
// up the new settings.
void RefreshEditorSettings(DocumentTable& documents) {
    for (Container* c : std::as_const(documents.Documents)) {
        c->PreferencesApplied = false;
        // A document not yet set up for its language applies its settings
        // along with that set-up, when it is first activated.
        if (c->PropertiesLoaded || !languageInfo(c->LanguageCode).loadsProperties)
            c->ApplyEditorPreferences();
    }
}

// ------------------------------------------------------------------ filter list

void TfrmOptions::showFilters(int selectRow) {
    // Signals are blocked, so refilling the list does not call fillModifyBoxes. Callers that need
    // the boxes refilled call it themselves.
    const QSignalBlocker blockList(lstFilter_);
    DialogParts::setListEntries(lstFilter_, filters_.lines);
    const int filterIndex = cboFilterIndex_->currentIndex();
    {
        // The choices follow the list; the chosen position stays.
        const QSignalBlocker blockIndex(cboFilterIndex_);
        cboFilterIndex_->clear();
        cboFilterIndex_->addItems(filters_.lines);
        // Example: position 4 with the list cut to three lines becomes 2, and an empty list gives
        // -1, no choice. The blocker keeps this from marking the page changed.
        cboFilterIndex_->setCurrentIndex(std::min(filterIndex, int(filters_.lines.size()) - 1));
    }
    // An out-of-range row, such as -1, leaves no row selected.
    if (selectRow >= 0 && selectRow < lstFilter_->count())
        lstFilter_->setCurrentRow(selectRow);
}

void TfrmOptions::fillModifyBoxes(int row) {
    // Ignores -1, which the list reports when it has no current row.
    if (row < 0 || row >= filters_.lines.size())
        return;
    // The line is split at the first bar, so "Data|*.dat|x" puts "Data" in the description box and
    // "*.dat|x" in the pattern box.
    const auto [description, pattern] = FilterList::splitLine(filters_.lines.at(row));
    txtModDesc_->setText(description);
    txtModExt_->setText(pattern);
}

void TfrmOptions::cmdAddNewClick() {
    // The entry is added even when both boxes are empty; the form is then cleared for the next
    // one.
    filters_.add(txtDescription_->text(), txtExtension_->text());
    showFilters(-1);
    txtDescription_->clear();
    txtExtension_->clear();
    txtDescription_->setFocus();
    pageChanged(dialogsPage_);
}

void TfrmOptions::cmdModifyClick() {
    const int row = DialogParts::selectedRow(lstFilter_);
    // With no selection the row is -1, so modify returns false and nothing is marked changed.
    if (filters_.modify(row, txtModDesc_->text(), txtModExt_->text())) {
        showFilters(row);
        pageChanged(dialogsPage_);
    }
    txtModDesc_->setFocus();
}

void TfrmOptions::cmdRemoveClick() {
    const int row = DialogParts::selectedRow(lstFilter_);
    if (row < 0)
        return;
    // Without a click in the list yet, the next line takes the removed one's place.
    const int preferred = filterMouseDownRow_ >= 0 ? filterMouseDownRow_ : row;
    // Example with five rows and no earlier press: removing row 2 selects row 2, the old row 3,
    // and removing row 4 selects the new last row, 3. After a press in the list, the row pressed
    // last is preferred even if the selection has moved since.
    const int select = filters_.remove(row, preferred);
    showFilters(select);
    // The modify boxes are refilled here because showFilters blocks the row signal.
    fillModifyBoxes(select);
    pageChanged(dialogsPage_);
}

void TfrmOptions::cmdClearAllClick() {
    filters_.clear();
    showFilters(-1);
    pageChanged(dialogsPage_);
}

void TfrmOptions::moveFilter(int from, int to) {
    // move gives -1 when either row does not exist, for example the row -1 that Ctrl+Up on the
    // first row asks for.
    const int at = filters_.move(from, to);
    if (at < 0)
        return;
    showFilters(at);
    fillModifyBoxes(at);
    pageChanged(dialogsPage_);
}

bool TfrmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstFilter_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                const QModelIndex index = lstFilter_->indexAt(mouse->position().toPoint());
                // A press outside any row clears the drag start.
                filterMouseDownRow_ = index.isValid() ? index.row() : -1;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QModelIndex index = lstFilter_->indexAt(mouse->position().toPoint());
            // A release on the pressed row, or outside the rows, reaches the list as an ordinary
            // click. The pressed row stays recorded either way.
            if (mouse->button() == Qt::LeftButton && index.isValid() && filterMouseDownRow_ >= 0 &&
                index.row() != filterMouseDownRow_) {
                moveFilter(filterMouseDownRow_, index.row());
                // Returning true stops the release here once it has moved a row.
                return true;
            }
        }
    } else if (watched == lstFilter_ && event->type() == QEvent::KeyPress) {
        // The keyboard's way to re-arrange: Ctrl+Up and Ctrl+Down.
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = DialogParts::selectedRow(lstFilter_);
        // Only Ctrl alone matches; Ctrl+Shift+Up is passed on.
        if (key->modifiers() == Qt::ControlModifier && row >= 0 &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            moveFilter(row, key->key() == Qt::Key_Up ? row - 1 : row + 1);
            // The key is consumed even when the move is out of range, so Ctrl+Up on the first row
            // does nothing.
            return true;
        }
    } else if (watched == tvOptions_ && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Escape in the tree closes the dialog without storing.
        cmdCancelClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------------ buttons

void TfrmOptions::cmdViewAbbrevationsClick(const EditorPage& page) {
    DocumentTable& documents = services_.documents;
    const QString path = services_.folders.abbreviationFile(page.abbreviationCode);
    // An abbreviation file that is already open is left as it is, not activated.
    if (documents.IsDocumentOpen(path))
        return;
    if (!documents.OpenDocument(path))
        return;
    // Activates the last document in the table, then sets up its language before applying the
    // editor preferences to it.
    documents.ActivateDocument(documents.count() - 1, true);
    if (Container* c = documents.ActiveContainer()) {
        c->ApplyLanguageSetup();
        c->ApplyEditorPreferences();
    }
}

void TfrmOptions::chooseFolder(QLineEdit* box) {
    const QString folder =
        services_.prompter.folder(QStringLiteral("Browse for Folder"), box->text());
    // An empty answer, as when the folder chooser is cancelled, keeps the current text.
    if (!folder.isEmpty())
        box->setText(folder);
}

// ------------------------------------------------------------------ command

void AddOptionsCommands(CommandTable& commands, OptionsServices services,
                        std::function<void()> doFailSafe, QWidget* window) {
    // Each use of the command first runs the fail-safe callback when one is given. It then opens a
    // new dialog, which deletes itself on close and is shown without blocking the window.
    commands.add(Command("mnuOrbIDEOptions", "OrbIDE  Preferences...", {},
                         [services, doFailSafe, window] {
                             if (doFailSafe)
                                 doFailSafe();
                             auto* dialog = new TfrmOptions(services, window);
                             dialog->setAttribute(Qt::WA_DeleteOnClose);
                             dialog->show();
                         })
                     .withoutDocument()
                     .withIcon("preferences-system"));
}
