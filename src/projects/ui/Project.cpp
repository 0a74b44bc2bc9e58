/*
 * Builds and runs the project dialog, which either creates a new project (a folder with src,
 * include, bin and import subfolders plus a .OPRJ settings file) or edits the settings of the
 * selected project, depending on Mode. A non-spontaneous show runs FormShow, which resets or loads
 * the fields, reloads the environment variables and shows the Command String tab only for
 * compilation type 1. OK checks the compiler location and fills in a default command string. It
 * refuses $(ALLFILES) for Java and Haskell by switching to a correction state that is left through
 * Previous Tab. It then calls saveProperties or createProject and accepts only on success. Both
 * paths write their keys through writeMainSettings, and createdProjectPath_ is cleared on each
 * show and set only by a successful create.
 */
#include "projects/ui/Project.h"

#include "compile/CompilerKinds.h"
#include "platform/AppFolders.h"
#include "platform/Environment.h"
#include "platform/LineFiles.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "platform/StringHelpers.h"
#include "projects/ProjectServices.h"
#include "widgets/DialogParts.h"
#include "widgets/EnvironmentVariableList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Compiler kind names as chosenKind() returns them. Only these two kinds get special rules:
// neither may use $(ALLFILES), and Haskell always loses the short-path option.
const QString kHaskell = QStringLiteral("HASKELL_GHC");
const QString kJava = QStringLiteral("JAVA");
// Searched as a plain substring of the command string, so any occurrence counts, wherever it
// stands.
const QString kAllFiles = QStringLiteral("$(ALLFILES)");
// Put into an empty command string on OK when the compilation type is index 1 (one project command
// string). It holds no $(ALLFILES), so it always passes the later check.
const QString kDefaultCommand = QStringLiteral("$(PRJCOMP) $(CMPFILE)");

} // namespace

namespace ProjectDialogParts {

// writeMainSettings passes -1 here when no compiler kind is chosen; the resulting type is whatever
// CompilerKinds maps that index to.
QString ProjectTypeOfListIndex(int index) {
    return CompilerKinds::projectTypeOfListIndex(index);
}

// Converts each entry to its short or long form and joins them with ';', keeping their order. For
// example, {"a", "b"} becomes "a;b", and an empty list becomes an empty string. loadProperties
// splits the stored value on the same ';'.
QString JoinPathList(const QStringList& entries, bool shortForm) {
    QStringList forms;
    for (const QString& entry : entries)
        forms << (shortForm ? PathForms::shortPath(entry) : PathForms::longPath(entry));
    return forms.join(u';');
}

} // namespace ProjectDialogParts

using namespace DialogParts;
using namespace ProjectDialogParts;

// All widgets are built once here; each later showing only refills them.
TfrmProject::TfrmProject(const ProjectDialogServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("frmProject"));
    buildWindow();
}

// Lays out two tabs. Rows with a browse button span grid columns 1–2 and put the button in column
// 3, while the other rows span columns 1–3. The Add and Remove buttons are kept only as locals,
// because only their connections below need them.
void TfrmProject::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    pgProject = new QTabWidget(this);
    pgProject->setObjectName(QStringLiteral("pgProject"));
    layout->addWidget(pgProject);

    // "New Project" page.
    tsNewProject = new QWidget(pgProject);
    tsNewProject->setObjectName(QStringLiteral("tsNewProject"));
    pgProject->addTab(tsNewProject, QStringLiteral("New Project"));
    auto* newLayout = new QVBoxLayout(tsNewProject);
    auto* gbSettings = new QGroupBox(QStringLiteral("Project Settings"), tsNewProject);
    newLayout->addWidget(gbSettings);
    auto* grid = new QGridLayout(gbSettings);
    // Incremented after the last widget of each grid row is placed.
    int row = 0;

    txtProjectName = new QLineEdit(gbSettings);
    txtProjectName->setObjectName(QStringLiteral("txtProjectName"));
    grid->addWidget(new QLabel(QStringLiteral("Name:"), gbSettings), row, 0);
    grid->addWidget(txtProjectName, row++, 1, 1, 3);

    txtProjectHomeDir = new QLineEdit(gbSettings);
    txtProjectHomeDir->setObjectName(QStringLiteral("txtProjectHomeDir"));
    // Read-only, so the home folder is set only through cmdBrowseDirClick or by loadProperties.
    txtProjectHomeDir->setReadOnly(true);
    cmdBrowseDir = makeButton(QStringLiteral("..."), QStringLiteral("cmdBrowseDir"), gbSettings);
    grid->addWidget(new QLabel(QStringLiteral("Home Dir:"), gbSettings), row, 0);
    grid->addWidget(txtProjectHomeDir, row, 1, 1, 2);
    grid->addWidget(cmdBrowseDir, row++, 3);

    cboCompilerName = new QComboBox(gbSettings);
    cboCompilerName->setObjectName(QStringLiteral("cboCompilerName"));
    cboCompilerName->addItems(CompilerKinds::displayNames());
    // Index -1 shows a blank entry. chosenKind() then returns an empty kind until the user picks a
    // compiler.
    cboCompilerName->setCurrentIndex(-1);
    grid->addWidget(new QLabel(QStringLiteral("Compiler:"), gbSettings), row, 0);
    grid->addWidget(cboCompilerName, row++, 1, 1, 3);

    txtCompilerLoc = new QLineEdit(gbSettings);
    txtCompilerLoc->setObjectName(QStringLiteral("txtCompilerLoc"));
    // Read-only, so a location comes only from cmdCompLocClick or from the project file.
    txtCompilerLoc->setReadOnly(true);
    cmdCompLoc = makeButton(QStringLiteral("..."), QStringLiteral("cmdCompLoc"), gbSettings);
    grid->addWidget(new QLabel(QStringLiteral("Compiler Loc:"), gbSettings), row, 0);
    grid->addWidget(txtCompilerLoc, row, 1, 1, 2);
    grid->addWidget(cmdCompLoc, row++, 3);

    cboCompilationType = new QComboBox(gbSettings);
    cboCompilationType->setObjectName(QStringLiteral("cboCompilationType"));
    // Index 0 is per-file command strings and index 1 is the single project string. The code tests
    // currentIndex() == 1 and stores the index as kCompilationType, so the item order must stay as
    // it is.
    cboCompilationType->addItems({QStringLiteral("Separate command string for each file"),
                                  QStringLiteral("One project command string for each file")});
    grid->addWidget(new QLabel(QStringLiteral("Compilation Type:"), gbSettings), row, 0);
    grid->addWidget(cboCompilationType, row++, 1, 1, 3);

    cboEnviroVars = new QComboBox(gbSettings);
    cboEnviroVars->setObjectName(QStringLiteral("cboEnviroVars"));
    auto* cmdAddEnviroVar =
        makeButton(QStringLiteral("Add New"), QStringLiteral("cmdAddEnviroVar"), gbSettings);
    auto* cmdDeleteEnviroVar =
        makeButton(QStringLiteral("Delete"), QStringLiteral("cmdDeleteEnviroVar"), gbSettings);
    grid->addWidget(new QLabel(QStringLiteral("Env Variables:"), gbSettings), row, 0);
    grid->addWidget(cboEnviroVars, row, 1);
    grid->addWidget(cmdAddEnviroVar, row, 2);
    grid->addWidget(cmdDeleteEnviroVar, row++, 3);
    grid->setColumnStretch(1, 1);

    auto* help = new QLabel(
        QStringLiteral(
            "Separate command string for each file: every file is compiled with its own command "
            "string, which you set in the file's properties before compiling.\n\n"
            "One project command string for each file: one project command string is applied "
            "to each file, for example $(PRJCOMP) $(CMPFILE). To compile all files at once, "
            "choose this type with a string such as "
            "$(PRJCOMP) $(ALLFILES) -of$(PROJBIN)/$(PROJEXE) (for the D compiler).\n\n"
            "Environment variables such as %WINVAR% can be used in command strings once you have "
            "added them to the list."),
        tsNewProject);
    help->setWordWrap(true);
    newLayout->addWidget(help);
    newLayout->addStretch();

    // "Command String" page.
    tsCommandString = new QWidget(pgProject);
    tsCommandString->setObjectName(QStringLiteral("tsCommandString"));
    pgProject->addTab(tsCommandString, QStringLiteral("Command String"));
    auto* commandLayout = new QVBoxLayout(tsCommandString);
    auto* gbCommand = new QGroupBox(QStringLiteral("Command String"), tsCommandString);
    commandLayout->addWidget(gbCommand);
    auto* gbLayout = new QVBoxLayout(gbCommand);
    auto* note = new QLabel(
        QStringLiteral("These settings build one project command string that is applied to any "
                       "file, or that compiles all files at once.\n\n"
                       "To compile all files at once, start your command with $(PRJCOMP) "
                       "$(ALLFILES) <params>. If you want to include the directories below, add "
                       "$(PROJDIRS)  to the string. E.g: -I$(PROJDIRS)"),
        gbCommand);
    note->setWordWrap(true);
    gbLayout->addWidget(note);
    gbLayout->addWidget(new QLabel(
        QStringLiteral("Project Command String: (Right click to access available variables)"),
        gbCommand));
    txtCommandString = new QLineEdit(gbCommand);
    txtCommandString->setObjectName(QStringLiteral("txtCommandString"));
    // These tokens are the ones offered by the right-click menu that the label above mentions.
    attachVariablesMenu(
        txtCommandString,
        {QStringLiteral("$(CMPFILE)"), QStringLiteral("$(CMPFEXE)"), QStringLiteral("$(PROJDIR)"),
         QStringLiteral("$(PROJDIRS)"), QStringLiteral("$(PROJCLSPATHS)"),
         QStringLiteral("$(PROJSRCPATHS)"), QStringLiteral("$(PROJEXE)"),
         QStringLiteral("$(PROJSRC)"), QStringLiteral("$(PROJINC)"), QStringLiteral("$(PROJBIN)"),
         QStringLiteral("$(PROJIMP)"), QStringLiteral("$(ORBDIR)"), QStringLiteral("$(PRJCOMP)")});
    gbLayout->addWidget(txtCommandString);

    auto* pgDirs = new QTabWidget(gbCommand);
    pgDirs->setObjectName(QStringLiteral("pgDirs"));
    gbLayout->addWidget(pgDirs);
    const ListPage dirs = makeListPage(
        pgDirs, QStringLiteral("Add these #include dirs to the file's command string:"),
        QStringLiteral("lstDirsCPP"), {{"&Add", "cmdAddDir"}, {"&Remove", "cmdRemoveDir"}});
    // The buttons come back in the order they were requested, so [0] is Add and [1] is Remove.
    lstDirsCPP = dirs.list;
    QPushButton* cmdAddDir = dirs.buttons[0];
    QPushButton* cmdRemoveDir = dirs.buttons[1];
    pgDirs->addTab(dirs.page, QStringLiteral("C++/Pascal/D"));

    // Neither pgJava nor tsJava has a parent yet. Adding tsJava as a tab of pgDirs gives both of
    // them an owner.
    auto* pgJava = new QTabWidget;
    pgJava->setObjectName(QStringLiteral("pgJava"));
    const ListPage sources =
        makeListPage(pgJava, QString(), QStringLiteral("lstJavaSourcePaths"),
                     {{"&Add", "cmdAddSourcePath"}, {"&Remove", "cmdRemoveSourcePath"}});
    lstJavaSourcePaths = sources.list;
    QPushButton* cmdAddSourcePath = sources.buttons[0];
    QPushButton* cmdRemoveSourcePath = sources.buttons[1];
    pgJava->addTab(sources.page, QStringLiteral("Source Paths"));
    const ListPage classes =
        makeListPage(pgJava, QStringLiteral("For java.exe"), QStringLiteral("lstJavaClassPaths"),
                     {{"&Add", "cmdAddClassPath"}, {"&Remove", "cmdRemoveClassPath"}});
    lstJavaClassPaths = classes.list;
    QPushButton* cmdAddClassPath = classes.buttons[0];
    QPushButton* cmdRemoveClassPath = classes.buttons[1];
    pgJava->addTab(classes.page, QStringLiteral("Class Paths"));
    auto* tsJava = new QWidget;
    auto* javaLayout = new QVBoxLayout(tsJava);
    javaLayout->addWidget(pgJava);
    pgDirs->addTab(tsJava, QStringLiteral("Java"));

    // Below the pager.
    auto* bottom = new QHBoxLayout;
    chkShortVer = new QCheckBox(QStringLiteral("Use 8.3 version (short name) file paths"), this);
    chkShortVer->setObjectName(QStringLiteral("chkShortVer"));
    // Checked by default; resetForNewProject restores this state for every new project.
    chkShortVer->setChecked(true);
    bottom->addWidget(chkShortVer);
    bottom->addStretch();
    // "&Previous Tab" takes the place of "&Ok" while the command string is
    // being corrected.
    cmdPreviousTab =
        makeButton(QStringLiteral("&Previous Tab"), QStringLiteral("cmdPreviousTab"), this);
    // Stays hidden until cmdOkClick enters the $(ALLFILES) correction state.
    cmdPreviousTab->hide();
    cmdOk = makeButton(QStringLiteral("&Ok"), QStringLiteral("cmdOk"), this);
    cmdOk->setDefault(true);
    cmdCancel = makeButton(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    bottom->addWidget(cmdPreviousTab);
    bottom->addWidget(cmdOk);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);

    connect(cmdOk, &QPushButton::clicked, this, &TfrmProject::cmdOkClick);
    // Cancel closes the dialog without writing anything.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdPreviousTab, &QPushButton::clicked, this, &TfrmProject::cmdPreviousTabClick);
    connect(cmdBrowseDir, &QPushButton::clicked, this, &TfrmProject::cmdBrowseDirClick);
    connect(cmdCompLoc, &QPushButton::clicked, this, &TfrmProject::cmdCompLocClick);
    // Picking a compiler reruns the Haskell rule, and changing the compilation type shows or hides
    // the Command String tab.
    connect(cboCompilerName, &QComboBox::currentIndexChanged, this,
            &TfrmProject::applyCompilerRules);
    connect(cboCompilationType, &QComboBox::currentIndexChanged, this,
            &TfrmProject::showCommandStringTabForType);
    connect(cmdAddEnviroVar, &QPushButton::clicked, this, [this] {
        EnvironmentVariableList::AddEnviroVar(cboEnviroVars, services_.folders, services_.prompter);
    });
    connect(cmdDeleteEnviroVar, &QPushButton::clicked, this, [this] {
        EnvironmentVariableList::DeleteEnviroVar(cboEnviroVars, services_.folders,
                                                 services_.prompter);
    });
    connect(cmdAddDir, &QPushButton::clicked, this, &TfrmProject::cmdAddDirClick);
    connect(cmdRemoveDir, &QPushButton::clicked, this, [this] { removeSelectedEntry(lstDirsCPP); });
    connect(cmdAddSourcePath, &QPushButton::clicked, this, &TfrmProject::cmdAddSourcePathClick);
    connect(cmdRemoveSourcePath, &QPushButton::clicked, this,
            [this] { removeSelectedEntry(lstJavaSourcePaths); });
    connect(cmdAddClassPath, &QPushButton::clicked, this, &TfrmProject::cmdAddClassPathClick);
    connect(cmdRemoveClassPath, &QPushButton::clicked, this,
            [this] { removeSelectedEntry(lstJavaClassPaths); });
    resize(560, 520);
}

void TfrmProject::showEvent(QShowEvent* event) {
    // A window restored from the task bar is shown again; only a real
    // opening loads the fields.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

// The order of steps matters. Clearing createdProjectPath_ means a path is present only after a
// create in this showing. The Ok/Previous Tab swap and the hidden New Project tab are undone in
// case the last showing ended in the correction state. setCurrentIndex emits no change signal when
// the index is unchanged, so the tab visibility is set explicitly at the end, after the mode
// branch has set the compilation type.
void TfrmProject::FormShow() {
    createdProjectPath_.clear();
    cmdPreviousTab->hide();
    cmdOk->show();
    pgProject->setTabVisible(pgProject->indexOf(tsNewProject), true);
    if (Mode == PropertiesMode) {
        setWindowTitle(QStringLiteral("Project Properties"));
        loadProperties();
    } else {
        setWindowTitle(QStringLiteral("Create New Project"));
        resetForNewProject();
    }
    pgProject->setCurrentWidget(tsNewProject);
    EnvironmentVariableList::LoadEnviroVars(cboEnviroVars, services_.folders);
    showCommandStringTabForType();
}

void TfrmProject::resetForNewProject() {
    // The dialog may have shown another project's properties before; a new
    // project starts from the defaults.
    txtProjectName->clear();
    txtProjectName->setReadOnly(false);
    txtProjectHomeDir->clear();
    cmdBrowseDir->setEnabled(true);
    cboCompilerName->setCurrentIndex(-1);
    txtCompilerLoc->clear();
    cboCompilationType->setCurrentIndex(0);
    txtCommandString->clear();
    lstDirsCPP->clear();
    lstJavaSourcePaths->clear();
    lstJavaClassPaths->clear();
    // This is enabled explicitly because setCurrentIndex(-1) above emits no signal if the index
    // was already -1, so applyCompilerRules may not run.
    chkShortVer->setEnabled(true);
    chkShortVer->setChecked(true);
}

// Fills every field from the selected project's file. The name and home folder cannot be changed
// in this mode. The final applyCompilerRules call is needed because setting the same compiler
// index emits no signal, and it must run after the short-path box is set so that the Haskell rule
// overrides the stored value.
void TfrmProject::loadProperties() {
    using ProjectServices::ReadProjectKey;
    const QString& project = SelectedProjectPath;
    txtProjectName->setText(StringHelpers::GetFileNamePart(project));
    txtProjectName->setReadOnly(true);
    txtProjectHomeDir->setText(ProjectServices::ProjectDirOf(project));
    cmdBrowseDir->setEnabled(false);

    bool isNumber = false;
    const int compilerIndex =
        ReadProjectKey(project, ProjectKeys::kCompilerIndex).trimmed().toInt(&isNumber);
    // A non-numeric stored index, including an empty one, selects the first compiler (index 0),
    // not the blank entry.
    cboCompilerName->setCurrentIndex(isNumber ? compilerIndex : 0);
    txtCompilerLoc->setText(
        PathForms::longPath(ReadProjectKey(project, ProjectKeys::kCompilerLocation)));
    const int type =
        ReadProjectKey(project, ProjectKeys::kCompilationType).trimmed().toInt(&isNumber);
    // Only an exact 1 selects the project-string type. For example, "2", "abc" or an empty value
    // all give index 0.
    cboCompilationType->setCurrentIndex(isNumber && type == 1 ? 1 : 0);
    txtCommandString->setText(ReadProjectKey(project, ProjectKeys::kCommandString));
    const int useShort =
        ReadProjectKey(project, ProjectKeys::kUseShortPaths).trimmed().toInt(&isNumber);
    // Any non-zero number checks the box; a non-numeric value leaves it unchecked.
    chkShortVer->setChecked(isNumber && useShort != 0);
    setListEntries(lstDirsCPP, StringHelpers::SplitString(
                                   ReadProjectKey(project, ProjectKeys::kDirectories), u';', true));
    setListEntries(
        lstJavaSourcePaths,
        StringHelpers::SplitString(ReadProjectKey(project, ProjectKeys::kSourcePaths), u';', true));
    setListEntries(
        lstJavaClassPaths,
        StringHelpers::SplitString(ReadProjectKey(project, ProjectKeys::kClassPaths), u';', true));
    applyCompilerRules();
}

// Blank combo text, which covers index -1, gives an empty kind. Otherwise the index is mapped, and
// an index with no kind also gives an empty string.
QString TfrmProject::chosenKind() const {
    if (cboCompilerName->currentText().trimmed().isEmpty())
        return QString();
    return CompilerKinds::CompilerKindFromListIndex(cboCompilerName->currentIndex())
        .value_or(QString());
}

// For example, kind JAVA with the command "$(PRJCOMP) $(ALLFILES)" returns true. Any other kind,
// or an empty kind, returns false whatever the command holds.
bool TfrmProject::forbidsAllFiles() const {
    const QString kind = chosenKind();
    return (kind == kJava || kind == kHaskell) && txtCommandString->text().contains(kAllFiles);
}

void TfrmProject::showCommandStringTabForType() {
    pgProject->setTabVisible(pgProject->indexOf(tsCommandString),
                             cboCompilationType->currentIndex() == 1);
}

// Enabling the box does not restore its check mark. After Haskell clears it, the box stays cleared
// when another compiler is picked.
void TfrmProject::applyCompilerRules() {
    // GHC does not take 8.3 names.
    if (chosenKind() == kHaskell) {
        chkShortVer->setChecked(false);
        chkShortVer->setEnabled(false);
    } else {
        chkShortVer->setEnabled(true);
    }
}

// The executable check runs only when a kind is chosen. An empty kind passes here; createProject
// rejects it later, while properties mode saves it. In the correction state, Ok is replaced by
// Previous Tab and the New Project tab is hidden, so nothing is saved until Previous Tab finds the
// command string acceptable. The dialog is accepted only when the save or create succeeds.
void TfrmProject::cmdOkClick() {
    Prompter& prompter = services_.prompter;
    const QString kind = chosenKind();
    if (!kind.isEmpty() &&
        !CompilerKinds::locationHasRequiredExecutable(kind, txtCompilerLoc->text())) {
        prompter.message(QString::fromLatin1(CompilerKinds::find(kind)->missingExecutableMessage));
        return;
    }
    if (cboCompilationType->currentIndex() == 1 && txtCommandString->text().trimmed().isEmpty())
        txtCommandString->setText(kDefaultCommand);
    if (forbidsAllFiles()) {
        prompter.message(QStringLiteral("$(ALLFILES) cannot be used for Haskell and Java projects. "
                                        "Please remove this variable from your project command "
                                        "string."));
        pgProject->setTabVisible(pgProject->indexOf(tsCommandString), true);
        pgProject->setCurrentWidget(tsCommandString);
        pgProject->setTabVisible(pgProject->indexOf(tsNewProject), false);
        cmdOk->hide();
        cmdPreviousTab->show();
        return;
    }
    const bool done = Mode == PropertiesMode ? saveProperties() : createProject();
    if (done)
        accept();
}

// Leaves the correction state only once $(ALLFILES) is gone. It then restores the New Project tab
// and the type-based visibility of the Command String tab.
void TfrmProject::cmdPreviousTabClick() {
    if (forbidsAllFiles()) {
        services_.prompter.message(
            QStringLiteral("$(ALLFILES) cannot be used for Haskell and Java projects. Please "
                           "remove this variable from your project command string."));
        return;
    }
    pgProject->setTabVisible(pgProject->indexOf(tsNewProject), true);
    pgProject->setCurrentWidget(tsNewProject);
    showCommandStringTabForType();
    cmdPreviousTab->hide();
    cmdOk->show();
}

// Returns false if any key failed to write. The write call comes before && so that every key is
// still attempted after an earlier failure.
bool TfrmProject::writeMainSettings(const QString& project, bool creating) {
    using ProjectServices::WriteProjectKey;
    const QString kind = chosenKind();
    const bool shortForm = chkShortVer->isChecked();
    const QString useShort =
        kind == kHaskell ? QStringLiteral("0") : QString::number(chkShortVer->isChecked() ? 1 : 0);
    // The order of the keys is the order a new project file shows them.
    QList<QPair<QString, QString>> keys;
    // Only a new project gets its type and folder names. The four folder names match the
    // subfolders that createProject makes.
    if (creating)
        keys << qMakePair(
            ProjectKeys::kProjectType,
            ProjectTypeOfListIndex(kind.isEmpty() ? -1 : cboCompilerName->currentIndex()));
    // The compiler location is always stored in short form, unlike the directory lists, which
    // follow the check box.
    keys << qMakePair(ProjectKeys::kCompilerName, kind)
         << qMakePair(ProjectKeys::kCompilerIndex, QString::number(cboCompilerName->currentIndex()))
         << qMakePair(ProjectKeys::kCompilerLocation, PathForms::shortPath(txtCompilerLoc->text()));
    if (creating)
        keys << qMakePair(ProjectKeys::kSourceDirectory, QStringLiteral("src"))
             << qMakePair(ProjectKeys::kIncludeDirectory, QStringLiteral("include"))
             << qMakePair(ProjectKeys::kBinaryDirectory, QStringLiteral("bin"))
             << qMakePair(ProjectKeys::kImportDirectory, QStringLiteral("import"));
    keys << qMakePair(ProjectKeys::kCompilationType,
                      QString::number(cboCompilationType->currentIndex()))
         << qMakePair(ProjectKeys::kCommandString, txtCommandString->text())
         << qMakePair(ProjectKeys::kDirectories, JoinPathList(listEntries(lstDirsCPP), shortForm))
         << qMakePair(ProjectKeys::kSourcePaths,
                      JoinPathList(listEntries(lstJavaSourcePaths), shortForm))
         << qMakePair(ProjectKeys::kClassPaths,
                      JoinPathList(listEntries(lstJavaClassPaths), shortForm))
         << qMakePair(ProjectKeys::kUseShortPaths, useShort);
    bool written = true;
    for (const auto& [key, value] : keys)
        written = WriteProjectKey(project, key, value) && written;
    return written;
}

// The old compiler location is read before writeMainSettings overwrites it, so it can be compared
// with the new one. The result of writeMainSettings is not checked. Only the line-file read and
// write can make this return false.
bool TfrmProject::saveProperties() {
    Prompter& prompter = services_.prompter;
    const QString& project = SelectedProjectPath;
    const QString oldLocation =
        ProjectServices::ReadProjectKey(project, ProjectKeys::kCompilerLocation);
    writeMainSettings(project, false);

    // Command strings that name the compiler literally follow it to its new
    // place.
    const QString newLocation = PathForms::shortPath(txtCompilerLoc->text());
    std::optional<QStringList> lines = LineFiles::readLines(project);
    if (!lines) {
        prompter.message(QStringLiteral("An error has occured while loading the project file."));
        return false;
    }
    // Both locations are in short form, so an unchanged compiler leaves the file as
    // writeMainSettings wrote it.
    if (oldLocation.isEmpty() || oldLocation == newLocation)
        return true;
    // Only the first occurrence in each line is replaced. For example, with old C:\gcc and new
    // D:\gcc, a line "C:\gcc\gcc.exe $(CMPFILE)" becomes "D:\gcc\gcc.exe $(CMPFILE)".
    for (QString& line : *lines) {
        if (line.contains(oldLocation))
            line = StringHelpers::ReplaceFirst(oldLocation, newLocation, line);
    }
    if (!LineFiles::writeLines(project, *lines)) {
        prompter.message(QStringLiteral("An error has occured while updating the project file."));
        return false;
    }
    // A new location that holds the old one was rewritten a second time in
    // its own line.
    ProjectServices::WriteProjectKey(project, ProjectKeys::kCompilerLocation, newLocation);
    return true;
}

// The checks run in this order: name, then home folder, then compiler, then whether the project is
// already open, then folder creation. The first failure shows a message and returns false before
// anything is written.
bool TfrmProject::createProject() {
    Prompter& prompter = services_.prompter;
    const QString typedName = txtProjectName->text();
    if (typedName.trimmed().isEmpty() || !StringHelpers::IsValidFileName(typedName)) {
        prompter.message(QStringLiteral("The project name \"") + typedName +
                         QStringLiteral("\" you have specified is invalid. Please specify a "
                                        "different name for the project and try again."));
        return false;
    }
    QString home = txtProjectHomeDir->text();
    if (home.isEmpty() || !QFileInfo(home).isDir()) {
        prompter.message(QStringLiteral("The selected directory for the project does not exist. "
                                        "Please select a different directory."));
        return false;
    }
    if (chosenKind().isEmpty()) {
        prompter.message(
            QStringLiteral("Please select a compiler from the \"Compiler\" combo box."));
        return false;
    }
    // A trailing separator is dropped unless the path is that single character, so a root such as
    // "/" stays as it is. The next step therefore adds a separator only when one is missing. For
    // example, with '/', home "/work/" and name " demo " give the folder "/work/demo" and the file
    // "/work/demo/demo.OPRJ".
    if (home.size() > 1 && home.endsWith(PathForms::kSeparator))
        home.chop(1);
    txtProjectHomeDir->setText(home);
    // The validity check ignores blanks at the ends, so they are no part of
    // the name.
    const QString name = typedName.trimmed();
    const QString projectDir =
        (home.endsWith(PathForms::kSeparator) ? home : home + PathForms::kSeparator) + name;
    const QString projectFile = projectDir + PathForms::kSeparator + name + QStringLiteral(".OPRJ");
    // The new file's path is compared with each open project using isSamePath, not plain string
    // equality.
    if (std::any_of(OpenProjects.cbegin(), OpenProjects.cend(), [&](const QString& open) {
            return PathForms::isSamePath(open, projectFile);
        })) {
        prompter.message(projectFile + QStringLiteral(" is already opened. File cannot be "
                                                      "overwritten while it's in use."));
        return false;
    }
    // mkdir fails on an existing folder, so a folder already named like the project stops
    // creation. All five creations are still attempted after a failure, because the call comes
    // before &&.
    bool created = QDir().mkdir(projectDir);
    for (const char* sub : {"src", "include", "bin", "import"})
        created = QDir().mkdir(projectDir + PathForms::kSeparator + QLatin1String(sub)) && created;
    if (!created) {
        prompter.message(QStringLiteral("Creation of project failed. Unable to create the "
                                        "project directory. There might be an existing directory "
                                        "with the same name as your project file in the same "
                                        "location as your project."),
                         PromptIcon::Error);
        txtProjectName->setFocus();
        return false;
    }
    // The key write result is not checked; the created path is recorded whenever the folders were
    // made.
    writeMainSettings(projectFile, true);
    createdProjectPath_ = projectFile;
    return true;
}

// Starts from the folder saved in the settings file, or from the default projects folder when that
// value is blank. Cancelling leaves the home box unchanged.
void TfrmProject::cmdBrowseDirClick() {
    QString start =
        SettingsStore(services_.folders.settingsFile())
            .getString(SettingsKeys::kMain, SettingsKeys::kNewProjectInitialDir, QString());
    if (start.trimmed().isEmpty())
        start = AppFolders::defaultProjectsDir();
    const QString chosen = services_.prompter.folder(QString(), start);
    if (!chosen.isEmpty())
        txtProjectHomeDir->setText(chosen);
}

// The title and filter come from the chosen compiler kind; with no kind they are left at the
// request's defaults. The dialog opens in the folder of the current location, and only the first
// chosen file is used.
void TfrmProject::cmdCompLocClick() {
    const CompilerKind* kind = CompilerKinds::find(chosenKind());
    FileDialogRequest request;
    if (kind) {
        request.title = QString::fromLatin1(kind->browseTitle);
        request.filter = QString::fromLatin1(kind->browseFilter);
    }
    request.folder = StringHelpers::GetDirFromPath(txtCompilerLoc->text());
    const QStringList chosen = services_.prompter.openFiles(request);
    if (!chosen.isEmpty())
        txtCompilerLoc->setText(chosen.first());
}

// The chosen folder is kept in services_.lastAddDirFolder, so the next Add starts there. A
// cancelled choice changes neither the list nor that folder.
void TfrmProject::cmdAddDirClick() {
    const QString chosen =
        services_.prompter.folder(QStringLiteral("Select Directory"), services_.lastAddDirFolder);
    if (chosen.isEmpty())
        return;
    lstDirsCPP->addItem(chosen);
    services_.lastAddDirFolder = chosen;
}

// Starts in the folder of ProfileCompilerLocation, not of the location shown in this dialog.
void TfrmProject::cmdAddSourcePathClick() {
    const QString chosen = services_.prompter.folder(
        QStringLiteral("Select a folder:"), StringHelpers::GetDirFromPath(ProfileCompilerLocation));
    if (!chosen.isEmpty())
        lstJavaSourcePaths->addItem(chosen);
}

// Opens with an empty starting folder. Any non-empty choice is appended, even if it is already in
// the list.
void TfrmProject::cmdAddClassPathClick() {
    const QString chosen = services_.prompter.folder(QStringLiteral("Select a folder:"), QString());
    if (!chosen.isEmpty())
        lstJavaClassPaths->addItem(chosen);
}
