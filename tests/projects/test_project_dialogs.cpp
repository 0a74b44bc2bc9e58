/*
 * Drives the new-project, project-properties and file-properties dialogs through their named child
 * widgets, with a scripted prompter answering every folder, file, input and yes/no prompt from a
 * queue. Each test queues the prompter's answers before clicking the button that asks, then checks
 * the prompts shown, the widget states and the project file bytes on disk. The fixture builds the
 * services object from its own folders, prompter, last-add folder and three clipboards, so dialogs
 * in one test share and change that state. Expected project files come from mainSection, so key
 * order and every byte are compared.
 */
#include "compile/ui/CommandPreview.h"
#include "platform/AppFolders.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "projects/ProjectServices.h"
#include "projects/ui/FileProperties.h"
#include "projects/ui/Project.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <ostream>

// Project files compared byte for byte read best as text.
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toStdString() << '"';
}

namespace {

// %1 takes the rejected name exactly as typed, blanks included, so the blank case expects two
// spaces inside the quotes.
const QString kInvalidProjectName = QStringLiteral(
    "The project name \"%1\" you have specified is invalid. Please specify a different name for "
    "the project and try again.");

// Finds a widget by object name anywhere under the dialog. EXPECT_NE records a failure and carries
// on, so a name that is not found makes this return null to the caller.
template <typename T> T* child(QWidget* dialog, const char* name) {
    T* found = dialog->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The click runs the slot before returning, so any answer the slot's prompt needs must already be
// queued on the prompter.
void click(QWidget* dialog, const char* button) {
    child<QPushButton>(dialog, button)->click();
}

// Returns the item texts in row order; an empty list gives an empty QStringList.
QStringList entries(QWidget* dialog, const char* list) {
    QStringList items;
    auto* widget = child<QListWidget>(dialog, list);
    for (int i = 0; i < widget->count(); ++i)
        items << widget->item(i)->text();
    return items;
}

// A file that cannot be opened reads as the marker text rather than as empty bytes, so a missing
// file also fails a comparison against empty expected bytes.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Creates the parent folders first, then truncates any old content.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // ASSERT_TRUE in a void helper only returns from this helper, so the calling test keeps
    // running after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A private application folder, the services' shared state and a work
// folder with a fake GNU compiler and GHC to point projects at.
class ProjectDialogs : public ::testing::Test {
public:
    // Members initialise in declaration order, so the application folder comes first and its path
    // is ready for the members below.
    TestAppFolder app;
    AppFolders folders{app.path()};
    ScriptedPrompter prompter;
    // Starts at the application folder; the add-directory test expects the folder prompt to open
    // here and afterwards finds the chosen folder stored in this member.
    QString lastAddDir = app.path();
    // Include, source-path and class-path clipboards. They belong to the fixture and outlive each
    // dialog, so a list copied in one dialog can be pasted in another.
    QStringList includeClipboard, sourceClipboard, classClipboard;
    // Must follow every member it receives. The tests read lastAddDir and the clipboards straight
    // from the fixture after clicks, so changes the dialogs make through the services show up in
    // these members.
    ProjectDialogServices services{folders,          prompter,        lastAddDir,
                                   includeClipboard, sourceClipboard, classClipboard};
    // Cleared and recreated per case by the refusal test; the fake compilers live under tools,
    // outside it, and survive that.
    QString work = app.file(QStringLiteral("Work"));
    // Empty files are enough for the compiler browse; the wrong-executable case shows the dialog
    // refuses ghc where c++ is required.
    QString gcc = app.file(QStringLiteral("tools/gcc/bin/c++"));
    QString ghc = app.file(QStringLiteral("tools/ghc/bin/ghc"));

    // Runs before every test, so each test starts with an empty work folder and both compiler
    // files present.
    void SetUp() override {
        QDir().mkpath(work);
        writeBytes(gcc, "");
        writeBytes(ghc, "");
    }

    // The [MAIN] section exactly as a new project writes it.
    static QByteArray mainSection(const QString& type, const QString& kind, int index,
                                  const QString& location, const QString& extra = QString()) {
        // QString::arg with five strings fills %1 to %5 in one pass, and %5 adds the caller's
        // extra keys right after Import Directory. For example mainSection("C++", "GCC", 3, gcc)
        // yields Project Type=C++, Compiler Name=GCC, Compiler Index=3 and Compiler Location set
        // to the gcc path, then the four fixed folders and nothing else.
        return QStringLiteral("[MAIN]\nProject Type=%1\nCompiler Name=%2\nCompiler Index=%3\n"
                              "Compiler Location=%4\nSource Directory=src\n"
                              "Include Directory=include\nBinary Directory=bin\n"
                              "Import Directory=import\n%5")
            .arg(type, kind, QString::number(index), location, extra)
            .toUtf8();
    }

    // A project Demo in the work folder with the given file text.
    QString writeProject(const QByteArray& bytes, const QString& name = QStringLiteral("Demo")) {
        // With the default name this is work/Demo/Demo.OPRJ, the same file FilePropertiesDialog
        // writes, so later calls overwrite the earlier content.
        const QString project = work + u'/' + name + u'/' + name + QStringLiteral(".OPRJ");
        writeBytes(project, bytes);
        return project;
    }

    // Fills the "New Project" page for a GNU C++ project named name in the
    // work folder.
    void fillNewProject(TfrmProject& dialog, const QString& name) {
        // A valid name; the refusal cases spoil one input after this helper has filled the rest.
        child<QLineEdit>(&dialog, "txtProjectName")->setText(name);
        // Each answer is queued just before the click that asks for it: the work folder for the
        // home-folder browse, then the gcc path for the compiler browse.
        prompter.queueFolder(work);
        click(&dialog, "cmdBrowseDir");
        // Index 3 is the entry the expected bytes write as Compiler Name=GCC and Compiler Index=3.
        child<QComboBox>(&dialog, "cboCompilerName")->setCurrentIndex(3);
        prompter.queueOpenFiles({gcc});
        click(&dialog, "cmdCompLoc");
    }
};

TEST_F(ProjectDialogs, CreatesTheProjectFoldersAndWritesMainInItsOrder) {
    // A saved New Project Initial Dir is where the home-folder browse must start, as the request
    // checked below shows.
    writeBytes(app.settingsFile(), "[MAIN]\nNew Project Initial Dir=/start/here\n");
    const QString include = app.file(QStringLiteral("inc"));
    QDir().mkpath(include);

    TfrmProject dialog(services);
    // Other tests never set Mode and still create projects, so the new-project behaviour they
    // check is also what an unset Mode gives.
    dialog.Mode = TfrmProject::NewProjectMode;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Create New Project");
    // Only the second compilation type has a project command string.
    auto* pages = child<QTabWidget>(&dialog, "pgProject");
    // Tab 1 is the command-string page; it stays hidden while compilation type 0 is chosen.
    EXPECT_FALSE(pages->isTabVisible(1));

    child<QLineEdit>(&dialog, "txtProjectName")->setText(QStringLiteral("Demo"));
    // The answer ends in a separator; the home-folder box is later expected to hold the work
    // folder without it.
    prompter.queueFolder(work + u'/');
    click(&dialog, "cmdBrowseDir");
    EXPECT_EQ(prompter.shown().last().request.folder, "/start/here");
    child<QComboBox>(&dialog, "cboCompilerName")->setCurrentIndex(3);
    prompter.queueOpenFiles({gcc});
    click(&dialog, "cmdCompLoc");
    // Copied so the title and filter of the compiler browse can be checked after later prompts are
    // shown.
    const ScriptedPrompter::Shown browse = prompter.shown().last();
    EXPECT_EQ(browse.request.title, "Location of GNU C++ Compiler (c++)");
    // The filter is compared as one whole string, description and pattern together.
    EXPECT_EQ(browse.request.filter, "MUST BE c++ NOT gcc|c++");
    // Switching the compilation type shows and hides the command-string tab in both directions.
    child<QComboBox>(&dialog, "cboCompilationType")->setCurrentIndex(1);
    EXPECT_TRUE(pages->isTabVisible(1));
    child<QComboBox>(&dialog, "cboCompilationType")->setCurrentIndex(0);
    EXPECT_FALSE(pages->isTabVisible(1));

    prompter.queueFolder(include);
    click(&dialog, "cmdAddDir");
    EXPECT_EQ(prompter.shown().last().text, "Select Directory");
    // The add-directory browse starts in lastAddDir, still the application folder at this point,
    // and the chosen folder is written back to it.
    EXPECT_EQ(prompter.shown().last().request.folder, app.path());
    EXPECT_EQ(lastAddDir, include);

    click(&dialog, "cmdOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The join puts any unexpected message into the failure output.
    EXPECT_TRUE(prompter.messageTexts().isEmpty())
        << prompter.messageTexts().join(" | ").toStdString();
    const QString dir = work + QStringLiteral("/Demo");
    EXPECT_EQ(dialog.CreatedProjectPath(), dir + QStringLiteral("/Demo.OPRJ"));
    // Each of the four folders named in [MAIN] is created under the new project folder.
    for (const char* sub : {"src", "include", "bin", "import"})
        EXPECT_TRUE(QFileInfo(dir + u'/' + QLatin1String(sub)).isDir()) << sub;
    // The trailing separator of the chosen folder is dropped from the box.
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtProjectHomeDir")->text(), work);
    // Directories holds the one added folder, the empty path lists are written with empty values,
    // and Use Short Paths is 1 for a GCC project left at its default.
    EXPECT_EQ(readBytes(dialog.CreatedProjectPath()),
              mainSection("C++", "GCC", 3, gcc,
                          "Compilation Type=0\nCommand String=\nDirectories=" + include +
                              "\nSource Paths=\nClass Paths=\nUse Short Paths=1\n"));
}

TEST_F(ProjectDialogs, HomeFolderDialogStartsInTheDocumentsProjectsFolderByDefault) {
    TfrmProject dialog(services);
    dialog.show();
    // An empty answer acts as a cancelled browse and leaves the home-folder box empty.
    prompter.queueFolder(QString());
    click(&dialog, "cmdBrowseDir");
    // With no saved initial folder the browse starts in this folder under the user's home.
    EXPECT_EQ(prompter.shown().last().request.folder,
              QDir::homePath() + QStringLiteral("/Documents/OrbIDE Projects"));
    EXPECT_TRUE(child<QLineEdit>(&dialog, "txtProjectHomeDir")->text().isEmpty());
}

TEST_F(ProjectDialogs, RefusesToCreateWithoutWritingAnything) {
    // arrange runs after fillNewProject, so each case spoils one input of an otherwise valid page.
    // The icon defaults to Information; only the existing-folder case expects Error.
    struct Case {
        const char* label;
        std::function<void(ProjectDialogs&, TfrmProject&)> arrange;
        QString message;
        PromptIcon icon = PromptIcon::Information;
    };
    // No case may leave this file behind.
    const QString demoFile = work + QStringLiteral("/Demo/Demo.OPRJ");
    const QList<Case> cases = {
        {"slash in name",
         [](ProjectDialogs&, TfrmProject& d) {
             child<QLineEdit>(&d, "txtProjectName")->setText(QStringLiteral("a/b"));
         },
         kInvalidProjectName.arg("a/b")},
        {"dot dot",
         [](ProjectDialogs&, TfrmProject& d) {
             child<QLineEdit>(&d, "txtProjectName")->setText(QStringLiteral(".."));
         },
         kInvalidProjectName.arg("..")},
        {"blanks",
         [](ProjectDialogs&, TfrmProject& d) {
             child<QLineEdit>(&d, "txtProjectName")->setText(QStringLiteral("  "));
         },
         kInvalidProjectName.arg("  ")},
        {"colon",
         [](ProjectDialogs&, TfrmProject& d) {
             child<QLineEdit>(&d, "txtProjectName")->setText(QStringLiteral("My:Proj"));
         },
         kInvalidProjectName.arg("My:Proj")},
        {"no home folder",
         [](ProjectDialogs&, TfrmProject& d) {
             child<QLineEdit>(&d, "txtProjectHomeDir")->clear();
         },
         QStringLiteral("The selected directory for the project does not exist. Please select a "
                        "different directory.")},
        {"no compiler",
         [](ProjectDialogs&, TfrmProject& d) {
             // Index -1 leaves the compiler box with nothing chosen.
             child<QComboBox>(&d, "cboCompilerName")->setCurrentIndex(-1);
         },
         QStringLiteral("Please select a compiler from the \"Compiler\" combo box.")},
        {"wrong executable",
         [](ProjectDialogs& f, TfrmProject& d) {
             // A second browse replaces the c++ location with ghc, which the GNU C++ entry
             // refuses.
             f.prompter.queueOpenFiles({f.ghc});
             click(&d, "cmdCompLoc");
         },
         QStringLiteral("You must select c++ for the GNU C++ compiler.")},
        {"already open",
         [demoFile](ProjectDialogs&, TfrmProject& d) { d.OpenProjects = {demoFile}; },
         demoFile + " is already opened. File cannot be overwritten while it's in use."},
        {"folder exists", [](ProjectDialogs& f, TfrmProject&) { QDir().mkpath(f.work + "/Demo"); },
         QStringLiteral("Creation of project failed. Unable to create the project directory. "
                        "There might be an existing directory with the same name as your project "
                        "file in the same location as your project."),
         PromptIcon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing and recreating the work folder removes a Demo folder made by an earlier case,
        // which would otherwise trigger the existing-folder refusal for every later case.
        QDir(work).removeRecursively();
        QDir().mkpath(work);
        // Cleared so messageTexts holds only the messages of this case.
        prompter.clear();
        TfrmProject dialog(services);
        dialog.show();
        fillNewProject(dialog, QStringLiteral("Demo"));
        c.arrange(*this, dialog);
        click(&dialog, "cmdOk");
        // ASSERT_EQ ends the whole test, not just this case, when the messages differ.
        ASSERT_EQ(prompter.messageTexts(), QStringList{c.message});
        EXPECT_EQ(prompter.shown().last().icon, c.icon);
        // A refusal leaves the dialog open and creates no project path.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(QFileInfo::exists(demoFile));
        EXPECT_TRUE(dialog.CreatedProjectPath().isEmpty());
    }
}

TEST_F(ProjectDialogs, SharedCommandStringRules) {
    // Type 1 with a blank string stores the default command.
    {
        TfrmProject dialog(services);
        dialog.show();
        fillNewProject(dialog, QStringLiteral("Blank"));
        child<QComboBox>(&dialog, "cboCompilationType")->setCurrentIndex(1);
        // A string of blanks counts as empty, and the default $(PRJCOMP) $(CMPFILE) is stored in
        // its place.
        child<QLineEdit>(&dialog, "txtCommandString")->setText(QStringLiteral("   "));
        click(&dialog, "cmdOk");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(readBytes(dialog.CreatedProjectPath()),
                  mainSection("C++", "GCC", 3, gcc,
                              "Compilation Type=1\nCommand String=$(PRJCOMP) $(CMPFILE)\n"
                              "Directories=\nSource Paths=\nClass Paths=\nUse Short Paths=1\n"));
    }
    // A Java project cannot compile all files at once.
    const QString javac = app.file(QStringLiteral("tools/jdk/bin/javac"));
    // An empty javac file is enough for the Java compiler browse.
    writeBytes(javac, "");
    prompter.clear();
    TfrmProject dialog(services);
    dialog.show();
    child<QLineEdit>(&dialog, "txtProjectName")->setText(QStringLiteral("Jav"));
    prompter.queueFolder(work);
    click(&dialog, "cmdBrowseDir");
    // Index 6 is the entry the expected bytes write as JAVA for both type and compiler name.
    child<QComboBox>(&dialog, "cboCompilerName")->setCurrentIndex(6);
    prompter.queueOpenFiles({javac});
    click(&dialog, "cmdCompLoc");
    child<QComboBox>(&dialog, "cboCompilationType")->setCurrentIndex(1);
    auto* command = child<QLineEdit>(&dialog, "txtCommandString");
    command->setText(QStringLiteral("$(PRJCOMP) $(ALLFILES)"));
    auto* pages = child<QTabWidget>(&dialog, "pgProject");
    auto* previous = child<QPushButton>(&dialog, "cmdPreviousTab");
    auto* ok = child<QPushButton>(&dialog, "cmdOk");
    const QString refusal =
        QStringLiteral("$(ALLFILES) cannot be used for Haskell and Java projects. Please remove "
                       "this variable from your project command string.");

    // The previous-page button is hidden while the first page shows.
    EXPECT_TRUE(previous->isHidden());
    // OK refuses, jumps to the command-string page, hides the first tab, shows the previous button
    // and hides OK.
    ok->click();
    EXPECT_EQ(prompter.messageTexts(), QStringList{refusal});
    EXPECT_EQ(pages->currentWidget()->objectName(), "tsCommandString");
    EXPECT_FALSE(pages->isTabVisible(0));
    EXPECT_FALSE(previous->isHidden());
    EXPECT_TRUE(ok->isHidden());
    // Going back runs the same check and refuses again while $(ALLFILES) remains, so the message
    // appears twice in total.
    previous->click();
    EXPECT_EQ(prompter.messageTexts(), (QStringList{refusal, refusal}));
    EXPECT_EQ(pages->currentWidget()->objectName(), "tsCommandString");

    // With the variable gone, going back restores the first page and its tab, and OK then creates
    // the project.
    command->setText(QStringLiteral("$(PRJCOMP) $(CMPFILE)"));
    previous->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), "tsNewProject");
    EXPECT_TRUE(pages->isTabVisible(0));
    EXPECT_TRUE(previous->isHidden());
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(readBytes(dialog.CreatedProjectPath()),
              mainSection("JAVA", "JAVA", 6, javac,
                          "Compilation Type=1\nCommand String=$(PRJCOMP) $(CMPFILE)\n"
                          "Directories=\nSource Paths=\nClass Paths=\nUse Short Paths=1\n"));
}

TEST_F(ProjectDialogs, HaskellNeverUsesShortPaths) {
    TfrmProject dialog(services);
    dialog.show();
    fillNewProject(dialog, QStringLiteral("Hs"));
    auto* check = child<QCheckBox>(&dialog, "chkShortVer");
    // Short paths start checked for the GCC entry chosen by fillNewProject.
    EXPECT_TRUE(check->isChecked());
    // Index 11 is the entry written as HASKELL_GHC; choosing it clears and disables the box, and
    // going back to index 3 enables it again.
    child<QComboBox>(&dialog, "cboCompilerName")->setCurrentIndex(11);
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(check->isEnabled());
    child<QComboBox>(&dialog, "cboCompilerName")->setCurrentIndex(3);
    EXPECT_TRUE(check->isEnabled());
    child<QComboBox>(&dialog, "cboCompilerName")->setCurrentIndex(11);
    // GHC has no required executable.
    prompter.queueOpenFiles({ghc});
    click(&dialog, "cmdCompLoc");
    click(&dialog, "cmdOk");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const QString project = dialog.CreatedProjectPath();
    EXPECT_EQ(readBytes(project),
              mainSection("HASKELL", "HASKELL_GHC", 11, ghc,
                          "Compilation Type=0\nCommand String=\nDirectories=\nSource Paths=\n"
                          "Class Paths=\nUse Short Paths=0\n"));

    // The project's properties and its files keep the box cleared too, even
    // when the stored value says otherwise.
    ASSERT_TRUE(ProjectServices::WriteProjectKey(project, "Use Short Paths", "1"));
    TfrmProject properties(services);
    properties.Mode = TfrmProject::PropertiesMode;
    properties.SelectedProjectPath = project;
    properties.show();
    EXPECT_FALSE(child<QCheckBox>(&properties, "chkShortVer")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&properties, "chkShortVer")->isEnabled());
    // OK writes the cleared box back as 0.
    click(&properties, "cmdOk");
    EXPECT_EQ(ProjectServices::ReadProjectKey(project, "Use Short Paths"), "0");

    TfrmFileProperties file(services);
    file.Mode = TfrmFileProperties::NewFileMode;
    file.SelectedProjectPath = project;
    file.show();
    EXPECT_FALSE(child<QCheckBox>(&file, "chkShortVer")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&file, "chkShortVer")->isEnabled());
    child<QLineEdit>(&file, "txtFileName")->setText(QStringLiteral("Main.hs"));
    // fillNewProject named the project Hs, so its source folder is work/Hs/src; Yes answers the
    // file-creation question.
    prompter.queueFolder(work + QStringLiteral("/Hs/src"));
    prompter.queueAnswer(PromptAnswer::Yes);
    click(&file, "cmdBrowseDir");
    // The new file's section records 0 as well.
    EXPECT_EQ(
        ProjectServices::ReadProjectFileKey(project, work + "/Hs/src/Main.hs", "Use Short Paths"),
        "0");
}

TEST_F(ProjectDialogs, PropertiesRewriteMainInPlaceAndFollowTheCompiler) {
    struct Case {
        const char* label;
        QString newCompiler;
    };
    // Each case moves the compiler to a new path and expects it in [MAIN] and in file command
    // strings.
    const QList<Case> cases = {
        {"moved compiler", app.file(QStringLiteral("tools/gcc2/bin/c++"))},
        // The new place holds the old one: the location must not double.
        {"nested compiler", app.file(QStringLiteral("tools/x") + gcc)},
    };
    const QString include = app.file(QStringLiteral("inc"));
    QDir().mkpath(include);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The new compiler file must exist for the browse to accept it.
        writeBytes(c.newCompiler, "");
        prompter.clear();
        // main.cpp has a command string that starts with the old compiler's full path, util.cpp
        // one that uses $(PRJCOMP); the expected result changes only the first.
        const QByteArray fileSections =
            "[:$PROJECT_DIR/src/main.cpp]\nFile Parameters=\nFile Command String=" + gcc.toUtf8() +
            " $(CMPFILE) -c\nFile Include Dirs=\nUse Short Paths=0\n"
            "[:$PROJECT_DIR/util.cpp]\nFile Parameters=\n"
            "File Command String=$(PRJCOMP) $(CMPFILE)\nFile Include Dirs=\nUse Short Paths=0\n";
        // The missing /not/there folder and the Documents key are not produced by a new project;
        // both must survive the rewrite in place.
        const QString project = writeProject(
            mainSection("C++", "GCC", 3, gcc,
                        "Compilation Type=0\nCommand String=\nDirectories=" + include +
                            ";/not/there\nSource Paths=\nClass Paths=\nUse Short Paths=1\n"
                            "Documents=/w/protocol.txt\n") +
            fileSections);

        TfrmProject dialog(services);
        dialog.Mode = TfrmProject::PropertiesMode;
        dialog.SelectedProjectPath = project;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Project Properties");
        // The name box shows the project file name with its extension and cannot be edited.
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtProjectName")->text(), "Demo.OPRJ");
        EXPECT_TRUE(child<QLineEdit>(&dialog, "txtProjectName")->isReadOnly());
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtProjectHomeDir")->text(), work + "/Demo");
        EXPECT_FALSE(child<QPushButton>(&dialog, "cmdBrowseDir")->isEnabled());
        EXPECT_EQ(child<QComboBox>(&dialog, "cboCompilerName")->currentIndex(), 3);
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtCompilerLoc")->text(), gcc);
        // The Directories value is split at ';', and a folder that does not exist is still listed.
        EXPECT_EQ(entries(&dialog, "lstDirsCPP"), (QStringList{include, "/not/there"}));

        prompter.queueOpenFiles({c.newCompiler});
        click(&dialog, "cmdCompLoc");
        // The compiler browse starts in the folder of the current compiler location.
        EXPECT_EQ(prompter.shown().last().request.folder, QFileInfo(gcc).path());
        child<QComboBox>(&dialog, "cboCompilationType")->setCurrentIndex(1);
        child<QLineEdit>(&dialog, "txtCommandString")->setText(QStringLiteral("$(PRJCOMP) -x"));
        child<QCheckBox>(&dialog, "chkShortVer")->setChecked(false);
        click(&dialog, "cmdOk");
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(prompter.messageTexts().isEmpty());
        // Only the changed keys differ: Documents keeps its place after Use Short Paths, and the
        // file sections follow with the old compiler path replaced by the new one.
        EXPECT_EQ(
            readBytes(project),
            mainSection("C++", "GCC", 3, c.newCompiler,
                        "Compilation Type=1\nCommand String=$(PRJCOMP) -x\nDirectories=" + include +
                            ";/not/there\nSource Paths=\nClass Paths=\nUse Short Paths=0\n"
                            "Documents=/w/protocol.txt\n") +
                QByteArray(fileSections).replace(gcc.toUtf8(), c.newCompiler.toUtf8()));
    }
}

TEST_F(ProjectDialogs, DirectoryListRemovalKeepsASelection) {
    TfrmProject dialog(services);
    dialog.show();
    auto* list = child<QListWidget>(&dialog, "lstDirsCPP");
    list->addItems({"/a", "/b", "/c"});
    // With no row selected the button removes nothing.
    click(&dialog, "cmdRemoveDir"); // nothing selected
    EXPECT_EQ(entries(&dialog, "lstDirsCPP"), (QStringList{"/a", "/b", "/c"}));
    // Removing the last row selects the new last row; removing row 0 leaves row 0 selected, now
    // holding /b.
    list->setCurrentRow(2);
    click(&dialog, "cmdRemoveDir");
    EXPECT_EQ(entries(&dialog, "lstDirsCPP"), (QStringList{"/a", "/b"}));
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    click(&dialog, "cmdRemoveDir");
    EXPECT_EQ(entries(&dialog, "lstDirsCPP"), QStringList{"/b"});
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(ProjectDialogs, EnvironmentVariablesAreCheckedAndStored) {
    // Only EXPECT checks follow, so the unset at the end is reached even when a check fails.
    qputenv("ORBIDE_DIALOG_TEST_VAR", "set");
    TfrmProject dialog(services);
    dialog.show();
    auto* box = child<QComboBox>(&dialog, "cboEnviroVars");
    // The settings hold no variable list yet, so the box starts empty.
    EXPECT_EQ(box->count(), 0);

    // The blanks around the name are dropped and the percent signs kept, as the stored list below
    // shows.
    prompter.queueInput(QStringLiteral("  %ORBIDE_DIALOG_TEST_VAR%  "));
    click(&dialog, "cmdAddEnviroVar");
    const ScriptedPrompter::Shown asked = prompter.shown().last();
    EXPECT_EQ(asked.input.caption, "OrbIDE User Input Dialog");
    EXPECT_EQ(asked.input.pageCaption, "Environment Variable Support");
    EXPECT_EQ(asked.input.groupCaption, "Add New Variable");
    EXPECT_EQ(asked.input.firstLine, "This lets you add a new existing environment variable to "
                                     "the list of supported variables.");
    // A variable that does not exist is refused with the message below and not stored.
    prompter.queueInput(QStringLiteral("%ORBIDE_NO_SUCH_VAR%"));
    click(&dialog, "cmdAddEnviroVar");
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{"%ORBIDE_NO_SUCH_VAR% does not seem to exist!? While checking for its "
                          "validity, we received: 'ERROR_ENVVAR_NOT_FOUND' so it cannot be "
                          "added."});
    // HOME comes from the test's environment; a name without percent signs is accepted as written.
    prompter.queueInput(QStringLiteral("HOME"));
    click(&dialog, "cmdAddEnviroVar");
    // Variables are stored in the order added, joined by ';', under MAIN in the settings file.
    EXPECT_EQ(SettingsStore(app.settingsFile()).getString("MAIN", "Environment Variables", "?"),
              "%ORBIDE_DIALOG_TEST_VAR%;HOME");

    // Another dialog loads the list with nothing chosen.
    TfrmFileProperties file(services);
    // The project has no section for a.cpp; the dialog still reads the shared variable list.
    file.SelectedProjectPath = writeProject(mainSection("C++", "GCC", 3, gcc));
    file.FilePath = work + "/Demo/a.cpp";
    file.show();
    auto* fileBox = child<QComboBox>(&file, "cboEnviroVars");
    EXPECT_EQ(fileBox->count(), 2);
    EXPECT_EQ(fileBox->currentIndex(), -1);
    prompter.clear();
    // Deleting with nothing chosen only shows a message.
    click(&file, "cmdDeleteEnviroVar");
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{"Please select an environment variables from the list before trying "
                          "to delete one :)"});
    fileBox->setCurrentIndex(0);
    // Answering No keeps both entries; Yes removes the chosen one and saves the shorter list.
    prompter.queueAnswer(PromptAnswer::No);
    click(&file, "cmdDeleteEnviroVar");
    EXPECT_EQ(fileBox->count(), 2);
    prompter.queueAnswer(PromptAnswer::Yes);
    click(&file, "cmdDeleteEnviroVar");
    EXPECT_EQ(prompter.shown().last().text, "Delete %ORBIDE_DIALOG_TEST_VAR%?");
    EXPECT_EQ(SettingsStore(app.settingsFile()).getString("MAIN", "Environment Variables", "?"),
              "HOME");
    qunsetenv("ORBIDE_DIALOG_TEST_VAR");
}

TEST_F(ProjectDialogs, VariablesMenuReplacesTheSelection) {
    TfrmProject project(services);
    project.show();
    auto* line = child<QLineEdit>(&project, "txtCommandString");
    line->setText(QStringLiteral("abc"));
    // Selects the single character b, which the inserted variable replaces.
    line->setSelection(1, 1);
    auto* menu = line->findChild<QMenu*>(QStringLiteral("pmnuVariables"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 13 * 2 - 1); // with dividers
    menu->actions().at(2 * 9)->trigger();          // $(PROJBIN)
    EXPECT_EQ(line->text(), "a$(PROJBIN)c");

    TfrmFileProperties file(services);
    file.Mode = TfrmFileProperties::NewFileMode;
    file.SelectedProjectPath = writeProject(mainSection("C++", "GCC", 3, gcc));
    file.show();
    auto* text = child<QPlainTextEdit>(&file, "txtParameters");
    text->setPlainText(QStringLiteral("-c "));
    // Puts the cursor after "-c " so the variable is inserted at the end.
    text->moveCursor(QTextCursor::End);
    auto* fileMenu = text->findChild<QMenu*>(QStringLiteral("pmnuVariables"));
    ASSERT_NE(fileMenu, nullptr);
    ASSERT_EQ(fileMenu->actions().size(), 17 * 2 - 1);
    fileMenu->actions().at(2 * 2)->trigger(); // $(CMPFHOME)
    // The preview is the default command followed by the parameter text.
    EXPECT_EQ(child<QPlainTextEdit>(&file, "txtCommandPreview")->toPlainText(),
              "$(PRJCOMP) $(CMPFILE) -c $(CMPFHOME)");
}

// Writes a GCC project with no file sections before each test and creates src/net inside it.
class FilePropertiesDialog : public ProjectDialogs {
protected:
    QString project;
    QString dir;
    // The exact [MAIN] bytes written in SetUp; tests compare the project against these bytes plus
    // the sections they expect.
    QByteArray main;

    void SetUp() override {
        ProjectDialogs::SetUp();
        main = mainSection("C++", "GCC", 3, gcc,
                           "Compilation Type=0\nCommand String=\nDirectories=\nSource Paths=\n"
                           "Class Paths=\nUse Short Paths=1\n");
        project = writeProject(main);
        dir = work + QStringLiteral("/Demo");
        QDir().mkpath(dir + QStringLiteral("/src/net"));
    }

    // The creation question for the given file path and section name.
    QString creationQuestion(const QString& file, const QString& section) const {
        return "File " + file +
               " will be created! The following section will be added to your project file:\n\n[" +
               section +
               "]\n\nThis section will be referenced to identify the settings for this file. "
               "OrbIDE identifies settings for each project file by creating unique sections for "
               "each file. These sections are stored in your project file which is using an "
               "INI-like format.\n\nWould you like to continue?";
    }
};

TEST_F(FilePropertiesDialog, NewFileIsCreatedWithItsSectionAppended) {
    struct Case {
        const char* label;
        QString folder;
        QString home;
        QString relative;
    };
    // A sub-folder chosen with a trailing separator shows as src/net; the project folder itself
    // shows as :$PROJECT_DIR and puts the file directly in it.
    const QList<Case> cases = {
        {"in a sub-folder", dir + "/src/net/", "src/net", "/src/net/net.cpp"},
        {"in the project folder", dir, ":$PROJECT_DIR", "/net.cpp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Rewriting the project and removing the file undo the previous case.
        writeProject(main);
        QFile::remove(dir + c.relative);
        prompter.clear();
        QStringList nodes;
        TfrmFileProperties dialog(services);
        dialog.Mode = TfrmFileProperties::NewFileMode;
        dialog.SelectedProjectPath = project;
        // Records each marker the dialog hands back for a new file node.
        dialog.AddFileNode = [&nodes](const QString& marker) { nodes << marker; };
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Add Project File");
        // The preview button stays disabled until the file exists.
        EXPECT_FALSE(child<QPushButton>(&dialog, "cmdRealTimePreview")->isEnabled());

        // With no name the browse refuses, and a name with a separator is refused too; neither
        // case asks for a folder.
        click(&dialog, "cmdBrowseDir");
        child<QLineEdit>(&dialog, "txtFileName")->setText(QStringLiteral("net/x.cpp"));
        click(&dialog, "cmdBrowseDir");
        EXPECT_EQ(prompter.messageTexts(),
                  (QStringList{"You must first type the name of your file before selecting a "
                               "home directory.",
                               "The specified name for your file is invalid. Please re-type "
                               "your input before proceeding."}));
        prompter.clear();

        child<QLineEdit>(&dialog, "txtFileName")->setText(QStringLiteral("net.cpp"));
        // Two parameter lines; the stored section below shows how they are joined.
        child<QPlainTextEdit>(&dialog, "txtParameters")->setPlainText("-c\n-w-8004");
        // A sibling folder that merely starts with the project's name is
        // outside it.
        QDir().mkpath(work + "/Demo2");
        // Answers in order: the sibling folder, which is refused, then the case's folder, then Yes
        // to the creation question.
        prompter.queueFolder(work + "/Demo2");
        prompter.queueFolder(c.folder);
        prompter.queueAnswer(PromptAnswer::Yes);
        click(&dialog, "cmdBrowseDir");

        const QString file = dir + c.relative;
        const QString section = ":$PROJECT_DIR" + c.relative;
        // Four prompts: the first folder browse, the refusal, the second browse and the question.
        ASSERT_EQ(prompter.shown().size(), 4);
        EXPECT_EQ(prompter.shown()[0].request.folder, dir);
        EXPECT_EQ(prompter.shown()[1].text,
                  "The home directory for the new file must be within your project's dir but the "
                  "one selected indicates otherwise. Please select a directory path which is in "
                  "your project's path.");
        EXPECT_EQ(prompter.shown()[3].text, creationQuestion(file, section));
        EXPECT_EQ(prompter.shown()[3].buttons, PromptButtons::YesNo);
        EXPECT_EQ(child<QLineEdit>(&dialog, "txtHomeDir")->text(), c.home);
        EXPECT_TRUE(QFileInfo(file).isFile());
        // The new file is created empty.
        EXPECT_EQ(QFileInfo(file).size(), 0);
        EXPECT_EQ(dialog.FilePath, file);
        EXPECT_EQ(nodes, QStringList{section});
        EXPECT_TRUE(child<QPushButton>(&dialog, "cmdRealTimePreview")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(&dialog, "cmdBrowseDir")->isEnabled());
        // Parameter lines are joined with '>' in File Parameters and joined without a separator in
        // the command string: "-c" and "-w-8004" give -c>-w-8004 and -c-w-8004.
        EXPECT_EQ(readBytes(project), main + "[" + section.toUtf8() +
                                          "]\nFile Parameters=-c>-w-8004\n"
                                          "File Command String=$(PRJCOMP) $(CMPFILE) -c-w-8004\n"
                                          "File Include Dirs=\nUse Short Paths=1\n");

        // "&Ok" writes the same section again, in place.
        prompter.queueFolder(app.path());
        click(&dialog, "cmdAddDir");
        click(&dialog, "cmdOk");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(readBytes(project), main + "[" + section.toUtf8() +
                                          "]\nFile Parameters=-c>-w-8004\n"
                                          "File Command String=$(PRJCOMP) $(CMPFILE) -c-w-8004\n"
                                          "File Include Dirs=" +
                                          app.path().toUtf8() + "\nUse Short Paths=1\n");
    }
}

TEST_F(FilePropertiesDialog, NewFileNotCreatedWhenDeclinedOrPresent) {
    struct Case {
        const char* label;
        PromptAnswer answer;
        bool fileExists;
        QStringList messages;
    };
    // The same path in both cases; the present case writes it first.
    const QString file = dir + "/src/util.cpp";
    const QList<Case> cases = {
        {"declined", PromptAnswer::No, false, {}},
        {"present",
         PromptAnswer::Yes,
         true,
         {"\"" + file +
          "\" cannot be created because a file with the same name already exists in the "
          "specified path."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(file);
        if (c.fileExists)
            writeBytes(file, "int x;\n");
        prompter.clear();
        TfrmFileProperties dialog(services);
        dialog.Mode = TfrmFileProperties::NewFileMode;
        dialog.SelectedProjectPath = project;
        bool nodeAdded = false;
        dialog.AddFileNode = [&nodeAdded](const QString&) { nodeAdded = true; };
        dialog.show();
        child<QLineEdit>(&dialog, "txtFileName")->setText(QStringLiteral("util.cpp"));
        prompter.queueFolder(dir + "/src");
        prompter.queueAnswer(c.answer);
        click(&dialog, "cmdBrowseDir");
        // mid(1) drops the first message and compares what follows: nothing when declined, the
        // already-exists refusal when present.
        EXPECT_EQ(prompter.messageTexts().mid(1), c.messages);
        EXPECT_TRUE(child<QLineEdit>(&dialog, "txtHomeDir")->text().isEmpty());
        EXPECT_EQ(QFileInfo::exists(file), c.fileExists);
        // Neither case changes the project file or adds a node.
        EXPECT_EQ(readBytes(project), main);
        EXPECT_FALSE(nodeAdded);
        // Without a home folder "&Ok" refuses too.
        prompter.clear();
        click(&dialog, "cmdOk");
        EXPECT_EQ(prompter.messageTexts(),
                  QStringList{"The home directory for file \"util.cpp\" cannot be empty. Please "
                              "enter a valid home dir before continuing."});
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_F(FilePropertiesDialog, ExistingFileIsLoadedAndEditedInPlace) {
    // A second section whose short-path value is no number; it must come through the edit of
    // main.cpp unchanged.
    const QByteArray other = "[:$PROJECT_DIR/util.cpp]\nFile Parameters=\n"
                             "File Command String=$(PRJCOMP) $(CMPFILE)\nFile Include Dirs=\n"
                             "Use Short Paths=x\n";
    // main.cpp has two parameter entries and an include list with a blank after the ';'.
    writeProject(main +
                 "[:$PROJECT_DIR/src/main.cpp]\nFile Parameters=-c >>-w-8004\n"
                 "File Command String=$(PRJCOMP) $(CMPFILE) -c-w-8004\n"
                 "File Include Dirs=/inc/a; /inc/b\nUse Short Paths=0\n" +
                 other);
    TfrmFileProperties dialog(services);
    dialog.SelectedProjectPath = project;
    dialog.FilePath = dir + "/src/main.cpp";
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "File Properties");
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtFileName")->text(), "main.cpp");
    EXPECT_TRUE(child<QLineEdit>(&dialog, "txtFileName")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(&dialog, "txtHomeDir")->text(), "src");
    EXPECT_FALSE(child<QPushButton>(&dialog, "cmdBrowseDir")->isEnabled());
    // Parameters are loaded one entry per line from the '>'-separated value.
    EXPECT_EQ(child<QPlainTextEdit>(&dialog, "txtParameters")->toPlainText(), "-c \n-w-8004 ");
    // The preview is built from the parameter lines, not copied from the stored command string,
    // which reads -c-w-8004.
    EXPECT_EQ(child<QPlainTextEdit>(&dialog, "txtCommandPreview")->toPlainText(),
              "$(PRJCOMP) $(CMPFILE) -c -w-8004 ");
    // The include list is split at ';' and the blank before /inc/b is dropped.
    EXPECT_EQ(entries(&dialog, "lstDirsCPP"), (QStringList{"/inc/a", "/inc/b"}));
    auto* check = child<QCheckBox>(&dialog, "chkShortVer");
    auto* warning = child<QLabel>(&dialog, "lblWarning");
    // A stored 0 leaves the box unchecked and the warning label visible.
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(warning->isHidden());
    EXPECT_EQ(warning->text(),
              "WARNING! Some compilers have problems with long names even with \"\"");

    child<QPlainTextEdit>(&dialog, "txtParameters")->appendPlainText(QStringLiteral("-O2"));
    check->click();
    // Checking the box hides the warning.
    EXPECT_TRUE(warning->isHidden());
    child<QListWidget>(&dialog, "lstDirsCPP")->setCurrentRow(0);
    click(&dialog, "cmdRemoveDir");
    click(&dialog, "cmdOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The lines "-c ", "-w-8004 " and "-O2" are joined with '>' for File Parameters and joined
    // directly for the command string. The section keeps its place before the untouched util.cpp
    // section, x included.
    EXPECT_EQ(readBytes(project),
              main +
                  "[:$PROJECT_DIR/src/main.cpp]\nFile Parameters=-c >-w-8004 >-O2\n"
                  "File Command String=$(PRJCOMP) $(CMPFILE) -c -w-8004 -O2\n"
                  "File Include Dirs=/inc/b\nUse Short Paths=1\n" +
                  other);

    // A file of the project folder itself; a value that is no number checks
    // the box.
    TfrmFileProperties util(services);
    util.SelectedProjectPath = project;
    util.FilePath = dir + "/util.cpp";
    util.show();
    // A file directly in the project folder shows :$PROJECT_DIR as its home folder.
    EXPECT_EQ(child<QLineEdit>(&util, "txtHomeDir")->text(), ":$PROJECT_DIR");
    EXPECT_TRUE(child<QCheckBox>(&util, "chkShortVer")->isChecked());
    // The warning stays hidden while the box is checked.
    EXPECT_TRUE(child<QLabel>(&util, "lblWarning")->isHidden());
}

TEST_F(FilePropertiesDialog, DirViewClipboardsCarryListsBetweenDialogs) {
    // A second project, work/Other, whose b.cpp section lists /old.
    const QString otherProject =
        writeProject(mainSection("C++", "GCC", 3, gcc) +
                         "[:$PROJECT_DIR/b.cpp]\nFile Parameters=\nFile Command String=\n"
                         "File Include Dirs=/old\nUse Short Paths=1\n",
                     QStringLiteral("Other"));
    writeProject(main + "[:$PROJECT_DIR/a.cpp]\nFile Parameters=\nFile Command String=\n"
                        "File Include Dirs=\nUse Short Paths=1\n");

    TfrmFileProperties first(services);
    first.SelectedProjectPath = project;
    first.FilePath = dir + "/a.cpp";
    first.show();
    // Copying an empty list and pasting with an empty clipboard are both refused.
    click(&first, "cmdCopyDirView");
    click(&first, "cmdPasteDirView");
    EXPECT_EQ(prompter.messageTexts(),
              (QStringList{"The directory list box is empty. Please add at least one entry before "
                           "trying to use this feature.",
                           "There is nothing to paste to. No directories have been copied "
                           "before."}));
    child<QListWidget>(&first, "lstDirsCPP")->addItems({"/inc/x", "/inc/y"});
    prompter.clear();
    // Answering No leaves the clipboard empty; Yes copies the two entries.
    prompter.queueAnswer(PromptAnswer::No);
    click(&first, "cmdCopyDirView");
    EXPECT_TRUE(includeClipboard.isEmpty());
    prompter.queueAnswer(PromptAnswer::Yes);
    click(&first, "cmdCopyDirView");
    EXPECT_EQ(prompter.messageTexts().last(),
              "This will copy the directories listed below to the internal OrbIDE clipboard. You "
              "can then select the \"Paste Dir View\" button below and paste the entries to "
              "another file properties.\n\nWould you like to continue?");
    EXPECT_EQ(includeClipboard, (QStringList{"/inc/x", "/inc/y"}));
    // The clipboard belongs to the fixture, so it outlives the closed dialog.
    first.reject();

    TfrmFileProperties second(services);
    second.SelectedProjectPath = otherProject;
    second.FilePath = work + "/Other/b.cpp";
    second.show();
    prompter.clear();
    prompter.queueAnswer(PromptAnswer::Yes);
    click(&second, "cmdPasteDirView");
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{"This will paste the following directories into the list box "
                          "below:\n\n/inc/x\n/inc/y\n\nWould you like to continue?"});
    // Pasting replaces the loaded /old entry rather than adding to it.
    EXPECT_EQ(entries(&second, "lstDirsCPP"), (QStringList{"/inc/x", "/inc/y"}));
    click(&second, "cmdOk");
    // OK saves the pasted list joined by ';'.
    EXPECT_EQ(ProjectServices::ReadProjectFileKey(otherProject, work + "/Other/b.cpp",
                                                  "File Include Dirs"),
              "/inc/x;/inc/y");

    // The Java lists have clipboards of their own.
    prompter.clear();
    // Pasting source paths with an empty source clipboard gives the first message checked at the
    // end.
    click(&second, "cmdPasteSourcePaths");
    child<QListWidget>(&second, "lstJavaClassPaths")->addItem("/classes");
    prompter.queueAnswer(PromptAnswer::Yes);
    // Copying class paths fills only the class clipboard.
    click(&second, "cmdCopyClassPaths");
    EXPECT_EQ(classClipboard, QStringList{"/classes"});
    EXPECT_TRUE(sourceClipboard.isEmpty());
    prompter.queueAnswer(PromptAnswer::No);
    // The last message is the paste question for class paths; answering No leaves the list
    // unchanged.
    click(&second, "cmdPasteClassPaths");
    EXPECT_EQ(prompter.messageTexts().first(),
              "There is nothing to paste to. No directory paths have been copied yet.");
    EXPECT_EQ(prompter.messageTexts().last(),
              "This will paste the following directories into the list box above:\n\n/classes"
              "\n\nWould you like to continue?");
}

TEST_F(FilePropertiesDialog, JavaProjectsShowOnlyTheJavaPage) {
    struct Case {
        const char* type;
        bool java;
    };
    // The lower-case type counts as Java too, and the C++ case shows the page follows Project
    // Type, not Compiler Name.
    for (const Case& c : {Case{"JAVA", true}, Case{"java", true}, Case{"C++", false}}) {
        SCOPED_TRACE(c.type);
        // Overwrites the fixture's project file for each case.
        writeProject(mainSection(c.type, "JAVA", 6, gcc));
        TfrmFileProperties dialog(services);
        dialog.Mode = TfrmFileProperties::NewFileMode;
        dialog.SelectedProjectPath = project;
        dialog.show();
        auto* pages = child<QTabWidget>(&dialog, "pgDirs");
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(child<QWidget>(&dialog, "tsJava"))), c.java);
        EXPECT_EQ(pages->isTabVisible(pages->indexOf(child<QWidget>(&dialog, "tsNonJava"))),
                  !c.java);
        EXPECT_EQ(pages->currentWidget()->objectName(), c.java ? "tsJava" : "tsNonJava");
    }
}

TEST_F(FilePropertiesDialog, CommandPreviewShowsTheSavedFileAndHandsBackItsSetting) {
    writeProject(main + "[:$PROJECT_DIR/a.cpp]\nFile Parameters=\nFile Command String=\n"
                        "File Include Dirs=\nUse Short Paths=1\n");
    TfrmFileProperties dialog(services);
    dialog.SelectedProjectPath = project;
    dialog.FilePath = dir + "/a.cpp";
    dialog.show();
    child<QPlainTextEdit>(&dialog, "txtParameters")->setPlainText(QStringLiteral("-Wall"));

    QString shownPreview;
    QByteArray fileWhilePreviewing;
    bool previewChecked = true;
    // A zero timer fires once the preview's modal loop handles events, while the click below is
    // still waiting for the preview to close.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<TfrmCommandPreview*>(QApplication::activeModalWidget());
        // Without an active preview the callback does nothing, and the checks below then fail.
        if (!preview)
            return;
        shownPreview = preview->previewText();
        fileWhilePreviewing = readBytes(project);
        previewChecked = preview->shortPaths();
        // The user switches to long paths and closes the preview.
        preview->findChild<QCheckBox*>(QStringLiteral("chkShortVer"))->click();
        preview->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    click(&dialog, "cmdRealTimePreview");

    // Read while the preview was open, so the dialog saved -Wall to the project file before
    // showing it.
    EXPECT_EQ(fileWhilePreviewing, main + "[:$PROJECT_DIR/a.cpp]\nFile Parameters=-Wall\n"
                                          "File Command String=$(PRJCOMP) $(CMPFILE) -Wall\n"
                                          "File Include Dirs=\nUse Short Paths=1\n");
    // The preview opened with the dialog's checked short-path setting.
    EXPECT_TRUE(previewChecked);
    EXPECT_TRUE(shownPreview.contains(dir + "/a.cpp")) << shownPreview.toStdString();
    EXPECT_TRUE(shownPreview.endsWith("-Wall")) << shownPreview.toStdString();
    // Unchecking in the preview carries back to the dialog box and to the stored value 0.
    EXPECT_FALSE(child<QCheckBox>(&dialog, "chkShortVer")->isChecked());
    EXPECT_EQ(ProjectServices::ReadProjectFileKey(project, dir + "/a.cpp", "Use Short Paths"), "0");
}

} // namespace
