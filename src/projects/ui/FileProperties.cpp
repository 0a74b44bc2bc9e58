/*
 * A dialog that edits the settings a project keeps for one source file: its name, its home folder
 * below the project directory, its command-string parameters, its include or Java path lists and
 * whether short paths are used. Before showing it, the caller sets SelectedProjectPath, Mode and,
 * for an existing file, FilePath. FormShow then either loads that file's section or clears the
 * fields for a new file. A new file is created on disk by cmdBrowseDirClick, which saves its
 * section at once and reports it through AddFileNode. Edits reach the project file only through
 * save, called from OK, from the preview button and from creation. The copy and paste buttons
 * share their clipboards through services_, so entries copied in one dialog can be pasted into
 * another.
 */
#include "projects/ui/FileProperties.h"

#include "compile/ui/CommandPreview.h"
#include "platform/PathForms.h"
#include "platform/Prompter.h"
#include "platform/StringHelpers.h"
#include "projects/ProjectServices.h"
#include "widgets/DialogParts.h"
#include "widgets/EnvironmentVariableList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace DialogParts;
using namespace ProjectDialogParts;
using ProjectServices::kProjectDirMarker;

namespace {

// Every preview starts with this text, followed by the parameter lines joined without line breaks.
const QString kPreviewStart = QStringLiteral("$(PRJCOMP) $(CMPFILE) ");

// A directory list page with its four buttons: "&Add" and "&Remove" named
// after the list's role, the copy and paste buttons after its view.
struct DirViewPage {
    // The page holding the list and its buttons, which the caller adds as a tab.
    QWidget* page;
    QListWidget* list;
    QPushButton* add;
    QPushButton* remove;
    QPushButton* copy;
    QPushButton* paste;
};

// role names the add and remove buttons ("cmdAddDir") and view names the copy and paste buttons
// ("cmdCopyDirView").
DirViewPage makeDirViewPage(QWidget* parent, const QString& label, const QString& listName,
                            const QString& role, const QString& view) {
    const ListPage made =
        makeListPage(parent, label, listName,
                     {{QStringLiteral("&Add"), QStringLiteral("cmdAdd") + role},
                      {QStringLiteral("&Remove"), QStringLiteral("cmdRemove") + role},
                      {QStringLiteral("&Copy Dir View"), QStringLiteral("cmdCopy") + view},
                      {QStringLiteral("&Paste Dir View"), QStringLiteral("cmdPaste") + view}});
    // The buttons come back in the order they were passed to makeListPage. Reordering that list
    // would wire the clicks below to the wrong actions.
    return {made.page,       made.list,       made.buttons[0],
            made.buttons[1], made.buttons[2], made.buttons[3]};
}

// The lines of a text box as a list of lines: a final line break ends the
// last line rather than starting an empty one.
QStringList linesOf(const QString& text) {
    // An empty box gives no lines, where split would give one empty line.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    // Example: "a\nb\n" splits into "a", "b", "" and is returned as "a", "b".
    if (text.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

} // namespace

// The widgets are built once here. Their contents are loaded again each time the dialog is really
// shown.
TfrmFileProperties::TfrmFileProperties(const ProjectDialogServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName(QStringLiteral("frmFileProperties"));
    buildWindow();
}

void TfrmFileProperties::buildWindow() {
    auto* layout = new QVBoxLayout(this);
    pgFileProperties = new QTabWidget(this);
    pgFileProperties->setObjectName(QStringLiteral("pgFileProperties"));
    layout->addWidget(pgFileProperties);
    auto* tsProperties = new QWidget(pgFileProperties);
    tsProperties->setObjectName(QStringLiteral("tsProperties"));
    pgFileProperties->addTab(tsProperties, QStringLiteral("Properties"));
    auto* pageLayout = new QVBoxLayout(tsProperties);

    auto* gbFile = new QGroupBox(QStringLiteral("File Properties"), tsProperties);
    pageLayout->addWidget(gbFile);
    auto* grid = new QGridLayout(gbFile);
    int row = 0;
    txtFileName = new QLineEdit(gbFile);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    grid->addWidget(new QLabel(QStringLiteral("Enter File Name:"), gbFile), row, 0);
    grid->addWidget(txtFileName, row++, 1, 1, 2);

    txtHomeDir = new QLineEdit(gbFile);
    txtHomeDir->setObjectName(QStringLiteral("txtHomeDir"));
    txtHomeDir->setReadOnly(true);
    cmdBrowseDir = makeButton(QStringLiteral("..."), QStringLiteral("cmdBrowseDir"), gbFile);
    grid->addWidget(new QLabel(QStringLiteral("Home Dir:"), gbFile), row, 0);
    grid->addWidget(txtHomeDir, row, 1);
    grid->addWidget(cmdBrowseDir, row++, 2);

    grid->addWidget(
        new QLabel(
            QStringLiteral("Command String Builder  - Right click to access available variables:"),
            gbFile),
        row++, 0, 1, 3);
    txtParameters = new QPlainTextEdit(gbFile);
    txtParameters->setObjectName(QStringLiteral("txtParameters"));
    // The right-click menu offers these variable names for insertion into the parameters.
    attachVariablesMenu(
        txtParameters,
        {QStringLiteral("$(CMPFILE)"), QStringLiteral("$(CMPFEXE)"), QStringLiteral("$(CMPFHOME)"),
         QStringLiteral("$(CMPFDIRS)"), QStringLiteral("$(CMPFCLSPATHS)"),
         QStringLiteral("$(CMPFSRCPATHS)"), QStringLiteral("$(PROJDIR)"),
         QStringLiteral("$(PROJDIRS)"), QStringLiteral("$(PROJCLSPATHS)"),
         QStringLiteral("$(PROJSRCPATHS)"), QStringLiteral("$(PROJEXE)"),
         QStringLiteral("$(PROJSRC)"), QStringLiteral("$(PROJINC)"), QStringLiteral("$(PROJBIN)"),
         QStringLiteral("$(PROJIMP)"), QStringLiteral("$(ORBDIR)"), QStringLiteral("$(PRJCOMP)")});
    grid->addWidget(txtParameters, row++, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Command Preview for this file:"), gbFile), row++, 0,
                    1, 3);
    txtCommandPreview = new QPlainTextEdit(gbFile);
    txtCommandPreview->setObjectName(QStringLiteral("txtCommandPreview"));
    txtCommandPreview->setReadOnly(true);
    grid->addWidget(txtCommandPreview, row++, 0, 1, 3);

    chkShortVer = new QCheckBox(QStringLiteral("Use 8.3 version (short name) file paths"), gbFile);
    chkShortVer->setObjectName(QStringLiteral("chkShortVer"));
    // Checked is the default for a new file. loadFile and FormShow override it.
    chkShortVer->setChecked(true);
    cmdWordWrap = makeButton(QStringLiteral("Word Wrap"), QStringLiteral("cmdWordWrap"), gbFile);
    cmdWordWrap->setToolTip(QStringLiteral("Word wrap"));
    cmdRealTimePreview =
        makeButton(QStringLiteral("Preview"), QStringLiteral("cmdRealTimePreview"), gbFile);
    cmdRealTimePreview->setToolTip(QStringLiteral("Command preview"));
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(chkShortVer);
    checkRow->addStretch();
    checkRow->addWidget(cmdWordWrap);
    checkRow->addWidget(cmdRealTimePreview);
    grid->addLayout(checkRow, row++, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    pageLayout->addWidget(
        new QLabel(QStringLiteral("#include directories for this file:"), tsProperties));
    pgDirs = new QTabWidget(tsProperties);
    pgDirs->setObjectName(QStringLiteral("pgDirs"));
    pageLayout->addWidget(pgDirs);

    const DirViewPage dirButtons = makeDirViewPage(
        pgDirs, QStringLiteral("Add these #include dirs to the file's command string:"),
        QStringLiteral("lstDirsCPP"), QStringLiteral("Dir"), QStringLiteral("DirView"));
    // Only the C/C++ list and its add and remove buttons are kept as members. The copy and paste
    // buttons of all three pages are wired below through the local structs.
    lstDirsCPP = dirButtons.list;
    cmdAddDir = dirButtons.add;
    cmdRemoveDir = dirButtons.remove;
    tsNonJava = dirButtons.page;
    tsNonJava->setObjectName(QStringLiteral("tsNonJava"));
    pgDirs->addTab(tsNonJava, QStringLiteral("Non-Java"));

    // Created without a parent; it is reparented when javaLayout, and then pgDirs, take it.
    auto* pgJava = new QTabWidget;
    pgJava->setObjectName(QStringLiteral("pgJava"));
    const DirViewPage sourceButtons =
        makeDirViewPage(pgJava, QString(), QStringLiteral("lstJavaSourcePaths"),
                        QStringLiteral("SourcePaths"), QStringLiteral("SourcePaths"));
    lstJavaSourcePaths = sourceButtons.list;
    pgJava->addTab(sourceButtons.page, QStringLiteral("Source Paths"));
    const DirViewPage classButtons =
        makeDirViewPage(pgJava, QStringLiteral("For java.exe"), QStringLiteral("lstJavaClassPaths"),
                        QStringLiteral("ClassPaths"), QStringLiteral("ClassPaths"));
    lstJavaClassPaths = classButtons.list;
    pgJava->addTab(classButtons.page, QStringLiteral("Class Paths"));
    tsJava = new QWidget;
    tsJava->setObjectName(QStringLiteral("tsJava"));
    auto* javaLayout = new QVBoxLayout(tsJava);
    javaLayout->addWidget(pgJava);
    pgDirs->addTab(tsJava, QStringLiteral("Java"));

    auto* envRow = new QHBoxLayout;
    envRow->addWidget(new QLabel(QStringLiteral("Environment Variables:"), tsProperties));
    cboEnviroVars = new QComboBox(tsProperties);
    cboEnviroVars->setObjectName(QStringLiteral("cboEnviroVars"));
    envRow->addWidget(cboEnviroVars, 1);
    auto* cmdAddEnviroVar =
        makeButton(QStringLiteral("Add New"), QStringLiteral("cmdAddEnviroVar"), tsProperties);
    auto* cmdDeleteEnviroVar =
        makeButton(QStringLiteral("Delete"), QStringLiteral("cmdDeleteEnviroVar"), tsProperties);
    envRow->addWidget(cmdAddEnviroVar);
    envRow->addWidget(cmdDeleteEnviroVar);
    pageLayout->addLayout(envRow);

    auto* bottom = new QHBoxLayout;
    // Shown only while short paths are off: by chkShortVerClick, loadFile and the preview dialog.
    lblWarning = new QLabel(
        QStringLiteral("WARNING! Some compilers have problems with long names even with \"\""),
        this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->hide();
    bottom->addWidget(lblWarning);
    bottom->addStretch();
    cmdOk = makeButton(QStringLiteral("&Ok"), QStringLiteral("cmdOk"), this);
    cmdOk->setDefault(true);
    cmdCancel = makeButton(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    bottom->addWidget(cmdOk);
    bottom->addWidget(cmdCancel);
    layout->addLayout(bottom);

    connect(cmdOk, &QPushButton::clicked, this, &TfrmFileProperties::cmdOkClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdBrowseDir, &QPushButton::clicked, this, &TfrmFileProperties::cmdBrowseDirClick);
    connect(cmdRealTimePreview, &QPushButton::clicked, this,
            &TfrmFileProperties::cmdRealTimePreviewClick);
    connect(cmdWordWrap, &QPushButton::clicked, this, &TfrmFileProperties::cmdWordWrapClick);
    connect(chkShortVer, &QCheckBox::clicked, this, &TfrmFileProperties::chkShortVerClick);
    // The preview follows every edit of the three boxes.
    connect(txtParameters, &QPlainTextEdit::textChanged, this, &TfrmFileProperties::rebuildPreview);
    connect(txtFileName, &QLineEdit::textChanged, this, &TfrmFileProperties::rebuildPreview);
    connect(txtHomeDir, &QLineEdit::textChanged, this, &TfrmFileProperties::rebuildPreview);
    connect(cmdAddEnviroVar, &QPushButton::clicked, this, [this] {
        EnvironmentVariableList::AddEnviroVar(cboEnviroVars, services_.folders, services_.prompter);
    });
    connect(cmdDeleteEnviroVar, &QPushButton::clicked, this, [this] {
        EnvironmentVariableList::DeleteEnviroVar(cboEnviroVars, services_.folders,
                                                 services_.prompter);
    });

    const QString pickFolder = QStringLiteral("Select a folder:");
    connect(cmdAddDir, &QPushButton::clicked, this,
            [this] { addDirectory(lstDirsCPP, true, QStringLiteral("Select Directory")); });
    connect(sourceButtons.add, &QPushButton::clicked, this,
            [this, pickFolder] { addDirectory(lstJavaSourcePaths, false, pickFolder); });
    connect(classButtons.add, &QPushButton::clicked, this,
            [this, pickFolder] { addDirectory(lstJavaClassPaths, false, pickFolder); });
    connect(cmdRemoveDir, &QPushButton::clicked, this, [this] { removeSelectedEntry(lstDirsCPP); });
    connect(sourceButtons.remove, &QPushButton::clicked, this,
            [this] { removeSelectedEntry(lstJavaSourcePaths); });
    connect(classButtons.remove, &QPushButton::clicked, this,
            [this] { removeSelectedEntry(lstJavaClassPaths); });
    connect(dirButtons.copy, &QPushButton::clicked, this,
            [this] { copyDirView(lstDirsCPP, services_.includeDirsClipboard); });
    connect(sourceButtons.copy, &QPushButton::clicked, this,
            [this] { copyDirView(lstJavaSourcePaths, services_.sourcePathsClipboard); });
    connect(classButtons.copy, &QPushButton::clicked, this,
            [this] { copyDirView(lstJavaClassPaths, services_.classPathsClipboard); });
    connect(dirButtons.paste, &QPushButton::clicked, this, [this] {
        pasteDirView(lstDirsCPP, services_.includeDirsClipboard,
                     QStringLiteral("There is nothing to paste to. No directories have been "
                                    "copied before."),
                     QStringLiteral("This will paste the following directories into the list box "
                                    "below:\n\n"));
    });
    const QString javaNothing =
        QStringLiteral("There is nothing to paste to. No directory paths have been copied yet.");
    const QString javaQuestion =
        QStringLiteral("This will paste the following directories into the list box above:\n\n");
    // Captures this and the two texts by value, so the texts outlive buildWindow.
    connect(sourceButtons.paste, &QPushButton::clicked, this, [=] {
        pasteDirView(lstJavaSourcePaths, services_.sourcePathsClipboard, javaNothing, javaQuestion);
    });
    connect(classButtons.paste, &QPushButton::clicked, this, [=] {
        pasteDirView(lstJavaClassPaths, services_.classPathsClipboard, javaNothing, javaQuestion);
    });
    resize(560, 640);
}

// Spontaneous show events come from the window system, such as a restore. Only a show the program
// asks for reloads the fields and overwrites any edits in progress.
void TfrmFileProperties::showEvent(QShowEvent* event) {
    // A window restored from the task bar is shown again; only a real
    // opening loads the fields.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TfrmFileProperties::FormShow() {
    // Java projects keep class and source paths instead of include folders.
    const bool java =
        ProjectServices::ReadProjectKey(SelectedProjectPath, ProjectKeys::kProjectType).toUpper() ==
        QLatin1String("JAVA");
    // Only one of the two tabs is visible, so only the matching lists can be edited.
    pgDirs->setTabVisible(pgDirs->indexOf(tsJava), java);
    pgDirs->setTabVisible(pgDirs->indexOf(tsNonJava), !java);
    pgDirs->setCurrentWidget(java ? tsJava : tsNonJava);

    if (Mode == NewFileMode) {
        setWindowTitle(QStringLiteral("Add Project File"));
        resetForNewFile();
    } else {
        loadFile();
    }
    EnvironmentVariableList::LoadEnviroVars(cboEnviroVars, services_.folders);
    txtFileName->setFocus();
    // Haskell projects never use short paths: the box is forced off and locked, and the warning
    // stays hidden.
    if (isHaskellProject()) {
        chkShortVer->setChecked(false);
        chkShortVer->setEnabled(false);
        lblWarning->hide();
    } else {
        chkShortVer->setEnabled(true);
    }
}

// Clears everything loadFile may have filled. FilePath stays empty until cmdBrowseDirClick creates
// the file.
void TfrmFileProperties::resetForNewFile() {
    // The dialog may have shown another file before; a new file starts from
    // the defaults.
    FilePath.clear();
    txtFileName->clear();
    txtFileName->setReadOnly(false);
    txtHomeDir->clear();
    txtParameters->clear();
    lstDirsCPP->clear();
    lstJavaSourcePaths->clear();
    lstJavaClassPaths->clear();
    chkShortVer->setChecked(true);
    lblWarning->hide();
    setCreationControlsEnabled(true);
    cmdBrowseDir->setEnabled(true);
    // The preview dialog reads the file's saved section, which a new file does not have yet.
    cmdRealTimePreview->setEnabled(false);
    rebuildPreview();
}

void TfrmFileProperties::loadFile() {
    const QString& project = SelectedProjectPath;
    txtFileName->setText(StringHelpers::GetFileNamePart(FilePath));
    const QString home = ProjectServices::GetFileHomeDir(project, FilePath);
    // An empty home means the project directory itself. It is shown as the marker, which
    // fileFromBoxes and sectionFromBoxes map back to that directory.
    txtHomeDir->setText(home.isEmpty() ? kProjectDirMarker : home);
    setListEntries(lstDirsCPP,
                   StringHelpers::SplitString(
                       ProjectServices::GetFileIncludeDirs(project, FilePath), u';', true));
    QStringList parameters;
    // Parameter lines are stored joined with '>', as save writes them. Example: "-O2>-Wall" loads
    // as the lines "-O2 " and "-Wall ".
    for (const QString& item : StringHelpers::SplitString(
             ProjectServices::GetFileParameters(project, FilePath), u'>', true)) {
        // The space keeps the lines separate words once the preview joins
        // them.
        if (!item.isEmpty())
            parameters << item + u' ';
    }
    txtParameters->setPlainText(parameters.join(u'\n'));
    bool isNumber = false;
    // A value that is not a number, such as "" for an absent key, leaves the box checked. Example:
    // "0" unchecks it, while "1" and "" check it.
    const int useShort =
        ProjectServices::GetFileUseShortPaths(project, FilePath).trimmed().toInt(&isNumber);
    chkShortVer->setChecked(!isNumber || useShort != 0);

    setWindowTitle(QStringLiteral("File Properties"));
    lblWarning->setVisible(!chkShortVer->isChecked());
    // An existing file keeps its name, and its home folder cannot be browsed, because the section
    // is keyed by that path.
    txtFileName->setReadOnly(true);
    setCreationControlsEnabled(true);
    cmdBrowseDir->setEnabled(false);
    cmdRealTimePreview->setEnabled(true);
    rebuildPreview();
}

bool TfrmFileProperties::isHaskellProject() const {
    // An exact, case-sensitive match on the compiler name.
    return ProjectServices::ReadProjectKey(SelectedProjectPath, ProjectKeys::kCompilerName) ==
           QLatin1String("HASKELL_GHC");
}

QString TfrmFileProperties::projectDir() const {
    return ProjectServices::ProjectDirOf(SelectedProjectPath);
}

// Example: project "/w/Demo/x.oprj", home "src", name "a.cpp" give "/w/Demo/src/a.cpp". With the
// marker as home, the result is "/w/Demo/a.cpp".
QString TfrmFileProperties::fileFromBoxes() const {
    const QString name = txtFileName->text().trimmed();
    const QString home = txtHomeDir->text();
    if (home == kProjectDirMarker)
        return projectDir() + PathForms::kSeparator + name;
    return projectDir() + PathForms::kSeparator + home + PathForms::kSeparator + name;
}

// The same path in section-name form: ":$PROJECT_DIR/src/a.cpp", or ":$PROJECT_DIR/a.cpp" for the
// marker.
QString TfrmFileProperties::sectionFromBoxes() const {
    const QString name = txtFileName->text().trimmed();
    const QString home = txtHomeDir->text();
    if (home == kProjectDirMarker)
        return kProjectDirMarker + PathForms::kSeparator + name;
    return kProjectDirMarker + PathForms::kSeparator + home + PathForms::kSeparator + name;
}

void TfrmFileProperties::rebuildPreview() {
    QString parameters = txtParameters->toPlainText();
    // Lines are joined with no space added, which is why loadFile ends each line with one.
    // Example: "-O2 \n-Wall " gives "$(PRJCOMP) $(CMPFILE) -O2 -Wall ".
    parameters.remove(u'\r').remove(u'\n');
    txtCommandPreview->setPlainText(kPreviewStart + parameters);
}

void TfrmFileProperties::setCreationControlsEnabled(bool enabled) {
    // The controls that make sense only once the file exists. A failed creation turns them off.
    for (QWidget* control : std::initializer_list<QWidget*>{txtCommandPreview, lstDirsCPP,
                                                            cmdAddDir, cmdRemoveDir, cmdOk})
        control->setEnabled(enabled);
}

void TfrmFileProperties::save() {
    const QString& project = SelectedProjectPath;
    // The section is chosen from the boxes, not from FilePath.
    const QString file = fileFromBoxes();
    const bool shortForm = chkShortVer->isChecked();
    // Haskell projects always store "0", whatever the box shows.
    const QString useShort =
        isHaskellProject() ? QStringLiteral("0") : QString::number(shortForm ? 1 : 0);
    // Key writes fail silently: the project file is the user's to fix.
    ProjectServices::WriteProjectFileKey(project, file, ProjectKeys::kFileParameters,
                                         linesOf(txtParameters->toPlainText()).join(u'>'));
    // The saved command string is the preview text, so callers rebuild the preview before saving.
    ProjectServices::WriteProjectFileKey(project, file, ProjectKeys::kFileCommandString,
                                         txtCommandPreview->toPlainText());
    ProjectServices::WriteProjectFileKey(project, file, ProjectKeys::kFileIncludeDirs,
                                         JoinPathList(listEntries(lstDirsCPP), shortForm));
    ProjectServices::WriteProjectFileKey(project, file, ProjectKeys::kUseShortPaths, useShort);
}

void TfrmFileProperties::cmdBrowseDirClick() {
    Prompter& prompter = services_.prompter;
    const QString name = txtFileName->text();
    // The name must be usable before a folder is chosen, because the folder choice creates the
    // file at once.
    if (name.trimmed().isEmpty()) {
        prompter.message(QStringLiteral(
            "You must first type the name of your file before selecting a home directory."));
        return;
    }
    if (!StringHelpers::IsValidFileName(name)) {
        prompter.message(QStringLiteral("The specified name for your file is invalid. Please "
                                        "re-type your input before proceeding."));
        return;
    }
    const QString rememberedHome = txtHomeDir->text();
    const QString dir = projectDir();
    QString chosen;
    // Repeats until the chosen folder is the project directory or lies inside it. Cancelling
    // returns and leaves the home box unchanged.
    for (;;) {
        chosen = prompter.folder(QString(), dir);
        if (chosen.isEmpty())
            return;
        if (PathForms::isSamePath(chosen, dir) || PathForms::isInsideFolder(chosen, dir))
            break;
        prompter.message(QStringLiteral(
            "The home directory for the new file must be within your project's dir but the one "
            "selected indicates otherwise. Please select a directory path which is in your "
            "project's path."));
    }
    if (PathForms::isSamePath(chosen, dir)) {
        txtHomeDir->setText(kProjectDirMarker);
    } else {
        // Leading separators are stripped, so "/src/net" is shown as "src/net", the form
        // fileFromBoxes expects.
        QString home = ProjectServices::RelativeProjectPath(SelectedProjectPath, chosen);
        while (home.startsWith(PathForms::kSeparator))
            home.remove(0, 1);
        txtHomeDir->setText(home);
    }
    const QString file = fileFromBoxes();
    const QString section = sectionFromBoxes();

    // The home box is already set, so fileFromBoxes and sectionFromBoxes show the final path.
    // Answering No restores the previous home.
    if (prompter.message(
            QStringLiteral("File ") + file +
                QStringLiteral(" will be created! The following section will be added to your "
                               "project file:\n\n[") +
                section +
                QStringLiteral("]\n\nThis section will be referenced to identify the settings for "
                               "this file. OrbIDE identifies settings for each project file by "
                               "creating unique sections for each file. These sections are "
                               "stored in your project file which is using an INI-like "
                               "format.\n\nWould you like to continue?"),
            PromptIcon::Information, PromptButtons::YesNo) != PromptAnswer::Yes) {
        txtHomeDir->setText(rememberedHome);
        return;
    }
    if (QFileInfo::exists(file)) {
        prompter.message(u'"' + file +
                         QStringLiteral("\" cannot be created because a file with the same name "
                                        "already exists in the specified path."));
        txtHomeDir->setText(rememberedHome);
        return;
    }
    QFile created(file);
    // NewOnly fails if a file appeared since the exists check, so an existing file is never
    // truncated.
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        prompter.message(
            QStringLiteral("Error while creating a template source file. CreateFile() returned "
                           "INVALID_HANDLE_VALUE. Please make sure you have the right privileges, "
                           "the media is not write protected and the file does not already "
                           "exist."),
            PromptIcon::Error);
        // A failed creation leaves no file to save settings for, so OK and the list controls are
        // disabled.
        setCreationControlsEnabled(false);
        cmdBrowseDir->setEnabled(false);
        return;
    }
    created.close();
    FilePath = file;
    setCreationControlsEnabled(true);
    rebuildPreview();
    cmdRealTimePreview->setEnabled(true);
    cmdBrowseDir->setEnabled(false);
    // The section now belongs to this name; a different name would save a
    // section for a file that does not exist.
    txtFileName->setReadOnly(true);
    // The new section is written at once, before OK. AddFileNode is called only when set, with the
    // section name without brackets.
    save();
    if (AddFileNode)
        AddFileNode(section);
}

void TfrmFileProperties::cmdOkClick() {
    Prompter& prompter = services_.prompter;
    // Rebuilt first so the saved command string matches the parameters.
    rebuildPreview();
    const QString name = txtFileName->text();
    if (name.trimmed().isEmpty() || !StringHelpers::IsValidFileName(name)) {
        prompter.message(QStringLiteral("The file name \"") + name +
                         QStringLiteral("\" you have specified is invalid. Please specify a "
                                        "different name for the file and try again."));
        return;
    }
    // The home box is read-only. In new-file mode it stays empty until a folder is browsed, so OK
    // is refused until the file has been created.
    if (txtHomeDir->text().trimmed().isEmpty()) {
        prompter.message(QStringLiteral("The home directory for file \"") + name +
                         QStringLiteral("\" cannot be empty. Please enter a valid home dir before "
                                        "continuing."));
        return;
    }
    save();
    accept();
}

void TfrmFileProperties::cmdRealTimePreviewClick() {
    // Saved first, because the preview dialog reads the file's settings from the project file.
    save();
    TfrmCommandPreview preview(services_.folders, services_.prompter, this);
    preview.ProjectFileMode = true;
    preview.ProjectPath = SelectedProjectPath;
    preview.PreviewFile = fileFromBoxes();
    preview.RefreshPreview();
    preview.setShortPaths(chkShortVer->isChecked());
    preview.exec();
    // The preview dialog's short-path choice is taken back, except that Haskell projects stay off.
    chkShortVer->setChecked(preview.shortPaths() && !isHaskellProject());
    lblWarning->setVisible(!chkShortVer->isChecked() && !isHaskellProject());
}

void TfrmFileProperties::cmdWordWrapClick() {
    // Both boxes switch together, following the preview's current mode.
    const bool wrap = txtCommandPreview->lineWrapMode() == QPlainTextEdit::NoWrap;
    const auto mode = wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
    txtCommandPreview->setLineWrapMode(mode);
    txtParameters->setLineWrapMode(mode);
}

void TfrmFileProperties::chkShortVerClick() {
    lblWarning->setVisible(!chkShortVer->isChecked());
    rebuildPreview();
}

void TfrmFileProperties::addDirectory(QListWidget* list, bool rememberFolder,
                                      const QString& title) {
    const QString start = rememberFolder ? services_.lastAddDirFolder : QString();
    const QString chosen = services_.prompter.folder(title, start);
    // Cancelling the picker gives an empty path and adds nothing. The same folder can be added
    // more than once.
    if (chosen.isEmpty())
        return;
    list->addItem(chosen);
    if (rememberFolder)
        services_.lastAddDirFolder = chosen;
}

void TfrmFileProperties::copyDirView(QListWidget* list, QStringList& clipboard) {
    Prompter& prompter = services_.prompter;
    const QStringList entries = listEntries(list);
    // Entries that are all blank count as an empty list.
    if (entries.join(u'\n').trimmed().isEmpty()) {
        prompter.message(QStringLiteral("The directory list box is empty. Please add at least one "
                                        "entry before trying to use this feature."));
        return;
    }
    // Confirming replaces the clipboard, which services_ keeps for other lists and dialogs.
    if (prompter.message(
            QStringLiteral("This will copy the directories listed below to the internal OrbIDE "
                           "clipboard. You can then select the \"Paste Dir View\" button below "
                           "and paste the entries to another file properties.\n\nWould you like "
                           "to continue?"),
            PromptIcon::Information, PromptButtons::YesNo) == PromptAnswer::Yes)
        clipboard = entries;
}

void TfrmFileProperties::pasteDirView(QListWidget* list, const QStringList& clipboard,
                                      const QString& nothingText, const QString& questionText) {
    Prompter& prompter = services_.prompter;
    if (clipboard.isEmpty()) {
        prompter.message(nothingText);
        return;
    }
    // The list takes the clipboard entries only when the user confirms.
    if (prompter.message(questionText + clipboard.join(u'\n') +
                             QStringLiteral("\n\nWould you like to continue?"),
                         PromptIcon::Information, PromptButtons::YesNo) == PromptAnswer::Yes)
        setListEntries(list, clipboard);
    // The preview is rebuilt whether or not the paste was confirmed.
    rebuildPreview();
}
