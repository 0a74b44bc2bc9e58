/*
 * Runs the dialog that edits the compiler profiles held in the compilers file through
 * ProfileStore. A profile's row in the name list is also its id in the store. Choosing a row loads
 * that profile into the fields. Editing the name, location or parameters rebuilds the preview and
 * enables Save; loading or saving turns Save off again. Add and Save validate with checkFields and
 * write what profileFromFields builds. quietSelection_ marks selection changes made by the dialog
 * itself so they do not reload the fields. done records the selection and stores the environment
 * variables once per showing.
 */
#include "compile/ui/Compilers.h"

#include "compile/CommandExpander.h"
#include "compile/CompilerKinds.h"
#include "compile/ProfileStore.h"
#include "compile/ui/CommandPreview.h"
#include "platform/AppFolders.h"
#include "platform/Environment.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"
#include "widgets/DialogParts.h"
#include "widgets/EnvironmentVariableList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace DialogParts;

namespace {

// The kind id of GHC profiles. These keep short paths off and skip the compiler location check.
const QString kHaskell = QStringLiteral("HASKELL_GHC");
const QString kFolderTitle = QStringLiteral("Select a folder:");

// Java path lists are stored with a ";" after every folder, "0" when empty.
QString javaPathValue(const QListWidget* list) {
    const QStringList items = listEntries(list);
    // An empty list is stored as "0"; the folders a and b become "a;b;".
    if (items.isEmpty())
        return QStringLiteral("0");
    QString value;
    for (const QString& item : items)
        value += item + u';';
    return value;
}

} // namespace

// The list is filled before the first load and the pages are matched to the kind. The active
// profile is then selected quietly, so the fields are filled by the single explicit load that
// follows.
TfrmCompilers::TfrmCompilers(const AppFolders& folders, Prompter& prompter, int activeProfile,
                             const QString& activeDocument, QString& lastAddDirFolder,
                             QWidget* parent)
    : QDialog(parent), folders_(folders), prompter_(prompter), activeProfile_(activeProfile),
      activeDocument_(activeDocument), lastAddDirFolder_(lastAddDirFolder) {
    setObjectName(QStringLiteral("frmCompilers"));
    setWindowTitle(QStringLiteral("Compilers"));
    buildControls();

    // Names are added in store order, and each row index is the id later passed to the store.
    lstProfileNames_->addItems(ProfileStore(folders_.compilersFile()).profileNames());
    showPagesForKind();
    selectQuietly(activeProfile_);
    loadSelectedProfile();
}

// Builds the profile list, the settings page, the folder and Java pages and the button row, then
// connects them to the handlers below.
void TfrmCompilers::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top, 1);

    auto* pgProfiles = new QTabWidget(this);
    pgProfiles->setObjectName(QStringLiteral("pgProfiles"));
    lstProfileNames_ = makeList(QStringLiteral("lstProfileNames"), pgProfiles);
    pgProfiles->addTab(lstProfileNames_, QStringLiteral("Current Profiles"));
    top->addWidget(pgProfiles, 1);

    auto* pgSettings = new QTabWidget(this);
    pgSettings->setObjectName(QStringLiteral("pgSettings"));
    auto* tsSettings = new QWidget(pgSettings);
    tsSettings->setObjectName(QStringLiteral("tsSettings"));
    auto* grid = new QGridLayout(tsSettings);
    int row = 0;

    grid->addWidget(new QLabel(QStringLiteral("Profile Name:"), tsSettings), row++, 0, 1, 3);
    txtProfileName_ = new QLineEdit(tsSettings);
    txtProfileName_->setObjectName(QStringLiteral("txtProfileName"));
    grid->addWidget(txtProfileName_, row++, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Compiler Name:"), tsSettings), row++, 0, 1, 3);
    cboCompilerName_ = new QComboBox(tsSettings);
    cboCompilerName_->setObjectName(QStringLiteral("cboCompilerName"));
    cboCompilerName_->addItems(CompilerKinds::displayNames());
    grid->addWidget(cboCompilerName_, row++, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Compiler Location:"), tsSettings), row++, 0, 1, 3);
    txtCompilerLoc_ = new QLineEdit(tsSettings);
    txtCompilerLoc_->setObjectName(QStringLiteral("txtCompilerLoc"));
    cmdBrowseCompiler_ =
        makeButton(QStringLiteral("..."), QStringLiteral("cmdBrowseCompiler"), tsSettings);
    grid->addWidget(txtCompilerLoc_, row, 0, 1, 2);
    grid->addWidget(cmdBrowseCompiler_, row++, 2);

    grid->addWidget(
        new QLabel(
            QStringLiteral("Command String Builder - Right click to access available variables:"),
            tsSettings),
        row++, 0, 1, 3);
    txtCompilerParams_ = new QLineEdit(tsSettings);
    txtCompilerParams_->setObjectName(QStringLiteral("txtCompilerParams"));
    // The placeholders offered by the right-click menu of both the parameters field and the run
    // command.
    const QStringList variables = {
        QStringLiteral("$(ACTIVEFILE)"),  QStringLiteral("$(FILEXE)"),
        QStringLiteral("$(FILEHOME)"),    QStringLiteral("$(PRFCOMP)"),
        QStringLiteral("$(PRFDIRS)"),     QStringLiteral("$(PRFCLSPATHS)"),
        QStringLiteral("$(PRFSRCPATHS)"), QStringLiteral("$(ORBDIR)")};
    attachVariablesMenu(txtCompilerParams_, variables);
    grid->addWidget(txtCompilerParams_, row++, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Compiler Preview:"), tsSettings), row++, 0, 1, 3);
    txtCommandPreview_ = new QLineEdit(tsSettings);
    txtCommandPreview_->setObjectName(QStringLiteral("txtCommandPreview"));
    txtCommandPreview_->setReadOnly(true);
    cmdRealTimePreview_ =
        makeButton(QStringLiteral(">"), QStringLiteral("cmdRealTimePreview"), tsSettings);
    cmdRealTimePreview_->setToolTip(QStringLiteral("Real Time Preview"));
    grid->addWidget(txtCommandPreview_, row, 0, 1, 2);
    grid->addWidget(cmdRealTimePreview_, row++, 2);

    grid->addWidget(new QLabel(QStringLiteral("Environment Variables"), tsSettings), row++, 0, 1,
                    3);
    cboEnviroVars_ = new QComboBox(tsSettings);
    cboEnviroVars_->setObjectName(QStringLiteral("cboEnviroVars"));
    cmdAddEnviroVar_ =
        makeButton(QStringLiteral("Add New"), QStringLiteral("cmdAddEnviroVar"), tsSettings);
    cmdDeleteEnviroVar_ =
        makeButton(QStringLiteral("Delete"), QStringLiteral("cmdDeleteEnviroVar"), tsSettings);
    grid->addWidget(cboEnviroVars_, row, 0);
    grid->addWidget(cmdAddEnviroVar_, row, 1);
    grid->addWidget(cmdDeleteEnviroVar_, row++, 2);

    chkShortVer_ =
        new QCheckBox(QStringLiteral("Use 8.3 verion (short name) file paths"), tsSettings);
    chkShortVer_->setObjectName(QStringLiteral("chkShortVer"));
    // Starts checked, but every load sets it from the stored profile.
    chkShortVer_->setChecked(true);
    grid->addWidget(chkShortVer_, row++, 0, 1, 3);

    // What Run starts, with the same variables; empty runs what the compile
    // built.
    grid->addWidget(new QLabel(QStringLiteral("Run Command - empty runs the program the compile "
                                              "built; right click for the variables:"),
                               tsSettings),
                    row++, 0, 1, 3);
    txtRunCommand_ = new QLineEdit(tsSettings);
    txtRunCommand_->setObjectName(QStringLiteral("txtRunCommand"));
    txtRunCommand_->setPlaceholderText(QStringLiteral("$(FILEHOME)/$(FILEXE)"));
    attachVariablesMenu(txtRunCommand_, variables);
    grid->addWidget(txtRunCommand_, row++, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    pgSettings->addTab(tsSettings, QStringLiteral("Selected Profile's Settings"));
    top->addWidget(pgSettings, 2);

    pgDirs_ = new QTabWidget(this);
    pgDirs_->setObjectName(QStringLiteral("pgDirs"));
    const ListPage folders = makeListPage(
        pgDirs_, QStringLiteral("When compiling with the selected profile include these folders:"),
        QStringLiteral("lstDirsCPP"),
        {{"&Add Dir", "cmdAddDirCPP"}, {"&Remove Dir", "cmdRemoveDirCPP"}});
    tsFolders_ = folders.page;
    lstDirsCPP_ = folders.list;
    QPushButton* cmdAddDirCPP = folders.buttons[0];
    QPushButton* cmdRemoveDirCPP = folders.buttons[1];
    tsFolders_->setObjectName(QStringLiteral("tsFolders"));
    pgDirs_->addTab(tsFolders_, QStringLiteral("Folders"));

    tsJava_ = new QWidget(pgDirs_);
    tsJava_->setObjectName(QStringLiteral("tsJava"));
    auto* javaLayout = new QVBoxLayout(tsJava_);
    auto* pgJava = new QTabWidget(tsJava_);
    pgJava->setObjectName(QStringLiteral("pgJava"));
    const ListPage sources =
        makeListPage(pgJava, QString(), QStringLiteral("lstJavaSourcePaths"),
                     {{"&Add Dir", "cmdAddSourcePath"}, {"&Remove Dir", "cmdRemoveSourcePath"}});
    lstJavaSourcePaths_ = sources.list;
    QPushButton* cmdAddSourcePath = sources.buttons[0];
    QPushButton* cmdRemoveSourcePath = sources.buttons[1];
    pgJava->addTab(sources.page, QStringLiteral("Source Paths"));
    const ListPage classes =
        makeListPage(pgJava, QString(), QStringLiteral("lstJavaClassPaths"),
                     {{"&Add Dir", "cmdAddClassPath"}, {"&Remove Dir", "cmdRemoveClassPath"}});
    lstJavaClassPaths_ = classes.list;
    QPushButton* cmdAddClassPath = classes.buttons[0];
    QPushButton* cmdRemoveClassPath = classes.buttons[1];
    pgJava->addTab(classes.page, QStringLiteral("Class Paths"));
    javaLayout->addWidget(pgJava);
    pgDirs_->addTab(tsJava_, QStringLiteral("Java"));
    layout->addWidget(pgDirs_, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* cmdCreateNew =
        makeButton(QStringLiteral("&Create New Profile"), QStringLiteral("cmdCreateNew"), this);
    QPushButton* cmdRemoveSelected =
        makeButton(QStringLiteral("&Remove Selected"), QStringLiteral("cmdRemoveSelected"), this);
    QPushButton* cmdAddProfile =
        makeButton(QStringLiteral("&Add To Profiles"), QStringLiteral("cmdAddProfile"), this);
    cmdSaveSelected_ =
        makeButton(QStringLiteral("&Save Selected"), QStringLiteral("cmdSaveSelected"), this);
    QPushButton* cmdClose = makeButton(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    for (QPushButton* button :
         {cmdCreateNew, cmdRemoveSelected, cmdAddProfile, cmdSaveSelected_, cmdClose})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    QPushButton* cmdVisualCppNotice =
        makeButton(QStringLiteral("ATTENTION Visual C++ Users! Please click here!"),
                   QStringLiteral("cmdVisualCppNotice"), this);
    cmdVisualCppNotice->setFlat(true);
    cmdVisualCppNotice->setCursor(Qt::PointingHandCursor);
    layout->addWidget(cmdVisualCppNotice);

    // The list's selection is the dialog's selected profile: choosing one
    // loads it, selections made by the dialog itself do not.
    connect(lstProfileNames_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!quietSelection_)
            loadSelectedProfile();
    });
    // The profile name is not part of the preview. Changing it still goes through the same
    // rebuild, so Save becomes enabled.
    for (QLineEdit* edit : {txtProfileName_, txtCompilerLoc_, txtCompilerParams_})
        connect(edit, &QLineEdit::textChanged, this, [this] { rebuildPreview(); });
    connect(chkShortVer_, &QCheckBox::clicked, this, [this] { rebuildPreview(); });
    // The run command is not part of the preview, so changing it only enables Save.
    connect(txtRunCommand_, &QLineEdit::textChanged, this,
            [this] { cmdSaveSelected_->setEnabled(true); });
    connect(cboCompilerName_, &QComboBox::currentIndexChanged, this,
            [this] { cboCompilerNameChange(); });
    // Choosing an environment variable runs the same path as changing the compiler: pages,
    // short-path rule and preview.
    connect(cboEnviroVars_, &QComboBox::activated, this, [this] { cboCompilerNameChange(); });

    connect(cmdBrowseCompiler_, &QPushButton::clicked, this, [this] { cmdBrowseCompilerClick(); });
    connect(cmdRealTimePreview_, &QPushButton::clicked, this,
            [this] { cmdRealTimePreviewClick(); });
    connect(cmdAddEnviroVar_, &QPushButton::clicked, this, [this] { cmdAddEnviroVarClick(); });
    connect(cmdDeleteEnviroVar_, &QPushButton::clicked, this,
            [this] { cmdDeleteEnviroVarClick(); });
    connect(cmdCreateNew, &QPushButton::clicked, this, [this] { cmdCreateNewClick(); });
    connect(cmdRemoveSelected, &QPushButton::clicked, this, [this] { cmdRemoveSelectedClick(); });
    connect(cmdAddProfile, &QPushButton::clicked, this, [this] { cmdAddProfileClick(); });
    connect(cmdSaveSelected_, &QPushButton::clicked, this, [this] { cmdSaveSelectedClick(); });
    // Close rejects, which passes through done and so stores the environment variables.
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdVisualCppNotice, &QPushButton::clicked, this, [this] { cmdVisualCppNoticeClick(); });

    // Folders and source paths are part of the command a preview shows, so
    // changing them rebuilds it; class paths start at the dialog's own
    // profile rather than the active one.
    connect(cmdAddDirCPP, &QPushButton::clicked, this,
            [this] { addDir(lstDirsCPP_, compilerFolderOf(activeProfile_), true); });
    connect(cmdRemoveDirCPP, &QPushButton::clicked, this, [this] { removeDir(lstDirsCPP_, true); });
    connect(cmdAddSourcePath, &QPushButton::clicked, this,
            [this] { addDir(lstJavaSourcePaths_, compilerFolderOf(activeProfile_), true); });
    connect(cmdRemoveSourcePath, &QPushButton::clicked, this,
            [this] { removeDir(lstJavaSourcePaths_, true); });
    connect(cmdAddClassPath, &QPushButton::clicked, this, [this] {
        addDir(lstJavaClassPaths_, compilerFolderOf(selectedRow(lstProfileNames_)), false);
    });
    connect(cmdRemoveClassPath, &QPushButton::clicked, this,
            [this] { removeDir(lstJavaClassPaths_, false); });
    resize(760, 620);
}

// Once the dialog is closed, this reports the row recorded by done rather than the list's current
// selection.
int TfrmCompilers::selectedProfileIndex() const {
    return closed_ ? closedSelection_ : selectedRow(lstProfileNames_);
}

// An index that names no kind, such as -1 after a bad stored index was loaded, gives an empty id.
// An empty id counts as neither Java nor GHC.
QString TfrmCompilers::kindId() const {
    return CompilerKinds::CompilerKindFromListIndex(cboCompilerName_->currentIndex())
        .value_or(QString());
}

bool TfrmCompilers::isJavaKind() const {
    return CompilerKinds::CompilerTypeOfKind(kindId()) == QLatin1String("JAVA");
}

// Only one of the Folders and Java pages is visible at a time, and that page becomes the current
// one.
void TfrmCompilers::showPagesForKind() {
    const bool java = isJavaKind();
    const int folders = pgDirs_->indexOf(tsFolders_);
    const int javaPage = pgDirs_->indexOf(tsJava_);
    pgDirs_->setTabVisible(folders, !java);
    pgDirs_->setTabVisible(javaPage, java);
    pgDirs_->setCurrentIndex(java ? javaPage : folders);
}

void TfrmCompilers::applyHaskellRule() {
    // GHC takes no short paths.
    if (kindId() == kHaskell) {
        chkShortVer_->setChecked(false);
        chkShortVer_->setEnabled(false);
    } else {
        // Other kinds re-enable the box but keep its checked state.
        chkShortVer_->setEnabled(true);
    }
}

// Any row outside the list, such as -1, clears both the current row and the selection. The flag is
// raised around the change so itemSelectionChanged does not load the profile.
void TfrmCompilers::selectQuietly(int row) {
    quietSelection_ = true;
    if (row >= 0 && row < lstProfileNames_->count()) {
        lstProfileNames_->setCurrentRow(row);
    } else {
        lstProfileNames_->setCurrentRow(-1);
        lstProfileNames_->clearSelection();
    }
    quietSelection_ = false;
}

// The compiler index is set before the folder lists are filled, because isJavaKind reads it to
// choose which lists to fill. Setting the fields fires their change handlers, which rebuild the
// preview and enable Save. For that reason the stored command string is written to the preview,
// and Save is disabled, only at the end.
void TfrmCompilers::loadSelectedProfile() {
    // With nothing selected this reads a section that does not exist, which
    // leaves every field empty and no compiler chosen.
    const int id = selectedRow(lstProfileNames_);
    const ProfileStore store(folders_.compilersFile());
    txtProfileName_->setText(store.GetProfileName(id));
    txtCompilerLoc_->setText(store.GetProfileCompilerLocation(id));
    txtCompilerParams_->setText(store.GetProfileCompilerParameters(id));
    txtRunCommand_->setText(store.GetProfileRunCommand(id));
    bool shortPaths = false;
    try {
        shortPaths = store.GetProfileUseShortPaths(id);
    } catch (const ProfileValueError&) {
        // A flag that is not a number means long paths, as the expansion
        // reads it.
        shortPaths = false;
    }
    chkShortVer_->setChecked(shortPaths);

    bool ok = false;
    // A stored index that is not a number, or that lies past the last kind, leaves no compiler
    // chosen.
    const int index = store.ReadProfileField(id, ProfileKeys::kCompilerIndex).toInt(&ok);
    cboCompilerName_->setCurrentIndex(ok && index < cboCompilerName_->count() ? index : -1);

    lstDirsCPP_->clear();
    lstJavaSourcePaths_->clear();
    lstJavaClassPaths_->clear();
    // Stored paths are shown in long form. A list the store returns as absent adds nothing.
    const auto addLong = [](QListWidget* list, const std::optional<QStringList>& items) {
        if (!items)
            return;
        for (const QString& item : *items)
            list->addItem(PathForms::longPath(item));
    };
    if (isJavaKind()) {
        addLong(lstJavaSourcePaths_, store.GetProfileSourcePaths(id));
        addLong(lstJavaClassPaths_, store.GetProfileClassPaths(id));
    } else {
        addLong(lstDirsCPP_, store.GetProfileDirectories(id));
    }
    showPagesForKind();

    txtCommandPreview_->setText(store.GetProfileCommandString(id));
    cmdSaveSelected_->setEnabled(false);
    applyHaskellRule();
}

// Clears only the text fields and resets the kind to the first one; the folder lists keep their
// entries.
void TfrmCompilers::resetFields() {
    cboCompilerName_->setCurrentIndex(0);
    txtProfileName_->clear();
    txtCompilerLoc_->clear();
    txtCompilerParams_->clear();
    txtRunCommand_->clear();
}

// The preview is built from the parameters alone: with parameters -o $(FILEXE) it reads $(PRFCOMP)
// $(ACTIVEFILE) -o $(FILEXE). Every call marks the profile as changed.
void TfrmCompilers::rebuildPreview() {
    txtCommandPreview_->setText(QStringLiteral("$(PRFCOMP) $(ACTIVEFILE) ") +
                                txtCompilerParams_->text());
    cmdSaveSelected_->setEnabled(true);
}

// Checks run in order and stop at the first failure, each with a message: brackets in any field,
// then an empty name, then (except for GHC) whether the location has the executable the kind
// needs. An unknown kind fails the last check with no message.
bool TfrmCompilers::checkFields() {
    const QString name = txtProfileName_->text();
    for (const QString& text :
         {name, txtCompilerLoc_->text(), txtCompilerParams_->text(), txtRunCommand_->text()}) {
        // Compilers.lst finds its section boundaries by these characters.
        if (text.contains(u'[') || text.contains(u']')) {
            prompter_.message(QStringLiteral(
                "Some of the values you entered are invalid. You cannot use \"]\" or \"[\" "
                "characters in any of the text fields."));
            return false;
        }
    }
    if (name.isEmpty()) {
        prompter_.message(QStringLiteral("You must enter a name for your profile."));
        txtProfileName_->setFocus();
        return false;
    }
    // Windows folds the location to lower case here; file names here depend
    // on their case, so the location is kept as typed and only the check
    // below ignores the case of the executable's name.
    const QString kind = kindId();
    if (kind == kHaskell)
        return true;
    const QString location = txtCompilerLoc_->text();
    // Also tries the location with only its file name lowered, so a typed GCC in the same folder
    // is tried as gcc.
    const QString folded = StringHelpers::GetDirFromPath(location.trimmed()) +
                           PathForms::kSeparator +
                           StringHelpers::GetFileNamePart(location.trimmed()).toLower();
    if (CompilerKinds::locationHasRequiredExecutable(kind, location) ||
        CompilerKinds::locationHasRequiredExecutable(kind, folded))
        return true;
    if (const CompilerKind* entry = CompilerKinds::find(kind))
        prompter_.message(QString::fromLatin1(entry->missingExecutableMessage));
    return false;
}

// Java profiles store both path lists in the Java form and set no Directories. Other kinds store
// the folders joined by ";" with no trailing one, each turned short or long by the check box, and
// set neither Java list.
CompilerProfile TfrmCompilers::profileFromFields() const {
    CompilerProfile p;
    p.ProfileName = txtProfileName_->text();
    p.CompilerName = kindId();
    p.CompilerType = CompilerKinds::CompilerTypeOfKind(p.CompilerName);
    p.CompilerIndex = cboCompilerName_->currentIndex();
    p.CompilerLocation = txtCompilerLoc_->text();
    p.CompilerParameters = txtCompilerParams_->text();
    p.CommandString = txtCommandPreview_->text();
    p.UseShortPaths = chkShortVer_->isChecked();
    p.RunCommand = txtRunCommand_->text();
    if (isJavaKind()) {
        p.SourcePaths = javaPathValue(lstJavaSourcePaths_);
        p.ClassPaths = javaPathValue(lstJavaClassPaths_);
    } else {
        QStringList folders = listEntries(lstDirsCPP_);
        for (QString& folder : folders)
            folder = p.UseShortPaths ? PathForms::shortPath(folder) : PathForms::longPath(folder);
        p.Directories = folders.join(u';');
    }
    return p;
}

// No profile gives an empty folder, which addDir replaces with lastAddDirFolder_.
QString TfrmCompilers::compilerFolderOf(int profile) const {
    if (profile < 0)
        return QString();
    return StringHelpers::GetDirFromPath(
        ProfileStore(folders_.compilersFile()).GetProfileCompilerLocation(profile));
}

// A cancelled prompt returns an empty folder and adds nothing. Passing rebuild asks for the
// preview to be rebuilt, which also enables Save.
void TfrmCompilers::addDir(QListWidget* list, const QString& startFolder, bool rebuild) {
    const QString folder =
        prompter_.folder(kFolderTitle, startFolder.isEmpty() ? lastAddDirFolder_ : startFolder);
    if (folder.isEmpty())
        return;
    list->addItem(folder);
    if (rebuild)
        rebuildPreview();
}

// The preview is rebuilt only when an entry was actually removed.
void TfrmCompilers::removeDir(QListWidget* list, bool rebuild) {
    if (removeSelectedEntry(list) && rebuild)
        rebuildPreview();
}

void TfrmCompilers::cboCompilerNameChange() {
    showPagesForKind();
    applyHaskellRule();
    rebuildPreview();
}

// An empty preview is rebuilt first so the stored command string is not empty. GHC has short paths
// turned off again before writing. After the add, the new row is not selected: the fields are
// cleared and then the selected row, if any, is loaded again.
void TfrmCompilers::cmdAddProfileClick() {
    if (txtCommandPreview_->text().trimmed().isEmpty())
        rebuildPreview();
    if (!checkFields())
        return;
    if (kindId() == kHaskell)
        chkShortVer_->setChecked(false);
    const ProfileStore store(folders_.compilersFile());
    // A negative result means the store could not be written, and the list is left unchanged.
    if (store.AddProfile(profileFromFields()) < 0) {
        prompter_.message(
            QStringLiteral("An error has occured in TfrmCompilers::cmdAddProfileClick(). "
                           "Failed to write to ") +
                store.path(),
            PromptIcon::Error);
        return;
    }
    lstProfileNames_->addItem(txtProfileName_->text());
    resetFields();
    txtProfileName_->setFocus();
    loadSelectedProfile();
}

// The selection is checked after the preview is rebuilt but before the fields are, so with no
// profile selected only the Save message appears. On success the list row takes the saved name.
void TfrmCompilers::cmdSaveSelectedClick() {
    if (txtCommandPreview_->text().trimmed().isEmpty())
        rebuildPreview();
    const int id = selectedRow(lstProfileNames_);
    if (id < 0) {
        prompter_.message(QStringLiteral(
            "\"Save Profile\" is only used for existing profiles. Before you save an exisiting "
            "profile, you must first select a profile from the list on the left."));
        return;
    }
    if (!checkFields())
        return;
    const ProfileStore store(folders_.compilersFile());
    if (!store.SaveProfile(id, profileFromFields())) {
        prompter_.message(
            QStringLiteral("An error has occured in TfrmCompilers::cmdSaveSelectedClick(). "
                           "Failed to write to ") +
                store.path(),
            PromptIcon::Error);
        return;
    }
    txtProfileName_->setFocus();
    lstProfileNames_->item(id)->setText(txtProfileName_->text());
    cmdSaveSelected_->setEnabled(false);
}

// The flag covers takeItem because removing the selected row moves the selection, which would
// otherwise load a profile in the middle of the removal.
void TfrmCompilers::cmdRemoveSelectedClick() {
    const int id = selectedRow(lstProfileNames_);
    if (id < 0)
        return;
    // With profile 3 active, removing profile 1 makes the active profile 2; removing profile 3
    // itself leaves none active.
    ProfileStore(folders_.compilersFile()).RemoveProfile(id);
    // The profiles after the removed one move up a place.
    if (activeProfile_ == id)
        activeProfile_ = -1;
    else if (activeProfile_ > id)
        --activeProfile_;
    quietSelection_ = true;
    delete lstProfileNames_->takeItem(id);
    quietSelection_ = false;
    resetFields();
    // The first remaining profile is loaded, or with none left nothing is selected. The closing
    // rebuild leaves Save enabled.
    if (lstProfileNames_->count() > 0) {
        selectQuietly(0);
        loadSelectedProfile();
    } else {
        selectQuietly(-1);
    }
    txtProfileName_->setFocus();
    rebuildPreview();
}

// Deselecting quietly is what turns the following edits into a new profile: Save refuses with no
// selection, while Add appends.
void TfrmCompilers::cmdCreateNewClick() {
    cboCompilerName_->setCurrentIndex(0);
    txtProfileName_->clear();
    txtCompilerLoc_->clear();
    txtCompilerParams_->clear();
    txtRunCommand_->clear();
    txtProfileName_->setFocus();
    selectQuietly(-1);
    lstDirsCPP_->clear();
    lstJavaSourcePaths_->clear();
    lstJavaClassPaths_->clear();
    rebuildPreview();
}

void TfrmCompilers::cmdBrowseCompilerClick() {
    FileDialogRequest request;
    // With no known kind, the file prompt uses the request's defaults. The first chosen file
    // becomes the location.
    if (const CompilerKind* kind = CompilerKinds::find(kindId())) {
        request.title = QString::fromLatin1(kind->browseTitle);
        request.filter = QString::fromLatin1(kind->browseFilter);
    }
    const QStringList files = prompter_.openFiles(request);
    if (!files.isEmpty())
        txtCompilerLoc_->setText(files.first());
}

// The preview reads the profile by id from the store, so the fields are saved first; with no
// selection it ends after Save's message. The preview's short-path choice is copied back, except
// that GHC forces it off.
void TfrmCompilers::cmdRealTimePreviewClick() {
    cmdSaveSelectedClick();
    const int id = selectedRow(lstProfileNames_);
    if (id < 0)
        return;
    TfrmCommandPreview preview(folders_, prompter_, this);
    preview.ProjectFileMode = false;
    preview.PreviewProfileId = id;
    preview.ActiveFile = activeDocument_;
    preview.RefreshPreview();
    preview.setShortPaths(chkShortVer_->isChecked());
    preview.exec();
    chkShortVer_->setChecked(preview.shortPaths());
    if (kindId() == kHaskell)
        chkShortVer_->setChecked(false);
}

void TfrmCompilers::cmdVisualCppNoticeClick() {
    prompter_.message(
        QStringLiteral("For Visual C++ Express, you must select cl.exe located in the (Default "
                       "Path: C:\\\\Microsoft Visual Studio 9\\\\VC\\\\bin\\\\). Anything else "
                       "will not work.\n\n") +
        QStringLiteral(
            "You may get a missing DLL when trying to compile a file. If you get this type of "
            "message, please locate the missing DLL (you do have it) and drop it in the "
            "system32 directory. That should work.\n\nIf in case it doesn't then drop it in "
            "same the dir as the compiler (cl.exe).") +
        QStringLiteral("\n\nEverything should work without using Visual Studio Command Prompt "
                       "because OrbIDE passes the settings manually to the compiler."));
}

// environmentLoaded_ tells done that the combo box holds loaded variables, so there is something
// to store.
void TfrmCompilers::loadEnvironmentVariables() {
    EnvironmentVariableList::LoadEnviroVars(cboEnviroVars_, folders_);
    environmentLoaded_ = true;
}

void TfrmCompilers::storeEnvironmentVariables() {
    EnvironmentVariableList::storeEnviroVars(cboEnviroVars_, folders_);
}

void TfrmCompilers::cmdAddEnviroVarClick() {
    EnvironmentVariableList::AddEnviroVar(cboEnviroVars_, folders_, prompter_,
                                          QStringLiteral("Add New Variable"), QString());
}

void TfrmCompilers::cmdDeleteEnviroVarClick() {
    EnvironmentVariableList::DeleteEnviroVar(cboEnviroVars_, folders_, prompter_);
}

// Spontaneous shows, which come from the window system, are ignored. Each show made by the program
// reopens the dialog: it clears closed_, reselects the active profile quietly, and reloads it
// along with the environment variables.
void TfrmCompilers::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    closed_ = false;
    txtProfileName_->setFocus();
    selectQuietly(activeProfile_);
    loadSelectedProfile();
    loadEnvironmentVariables();
    cmdSaveSelected_->setEnabled(false);
    applyHaskellRule();
}

// Only the first done after a show records the selection and stores the variables, so a second
// call cannot overwrite them.
void TfrmCompilers::done(int result) {
    if (!closed_) {
        closedSelection_ = selectedRow(lstProfileNames_);
        closed_ = true;
        // A dialog closed before it was shown never loaded the list, and
        // must not wipe it.
        if (environmentLoaded_)
            storeEnvironmentVariables();
    }
    QDialog::done(result);
}
