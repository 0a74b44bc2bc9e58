/*
 * Drives the compiler-profile dialog, the command preview window and the combo/tree profile
 * pickers through their named child widgets, checking what they show and what they write to
 * Compilers.lst, project files and the settings file. Each test gets a fresh TestAppFolder with an
 * AppFolders over it, a ProfileStore on the compilers file the dialog writes, and a
 * ScriptedPrompter that answers queued file, folder, input and yes/no requests and records every
 * prompt. Profiles are seeded through the store before a dialog is opened. Modal windows are
 * driven by onNextModal, which must be armed before the call that blocks in exec().
 */
#include "compile/ProfileStore.h"
#include "compile/ui/CommandPreview.h"
#include "compile/ui/Compilers.h"
#include "compile/ui/ProfilePickers.h"
#include "platform/AppFolders.h"
#include "platform/IniFile.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Looks a control up by object name. A missing control records a failure but returns null instead
// of stopping the test, so callers such as click and items check the pointer.
template <class T> T* child(QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control named " << name;
    return found;
}

// QAbstractButton covers both push buttons and check boxes; click() emits the same signals a user
// click would.
void click(QObject* dialog, const char* button) {
    if (auto* b = child<QAbstractButton>(dialog, button))
        b->click();
}

// Both events are delivered synchronously, so whatever the key triggers, such as closing on
// Escape, has happened before the next line runs.
void pressKey(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Runs the action on the next modal window as soon as it is showing, so a
// test can work inside an exec(). Only the pending timer keeps the poll alive.
void onNextModal(std::function<void(QWidget*)> action) {
    // The poll reaches itself only through the weak pointer. Each queued timer lambda holds a
    // shared copy, so the function lives while a retry is pending and is freed once the action has
    // run and no timer is left.
    auto poll = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> weak = poll;
    *poll = [action, weak] {
        // Until exec() has shown the dialog there is no modal widget, so early tries fall through
        // and retry every 10 ms.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            action(modal);
            return;
        }
        if (auto self = weak.lock())
            QTimer::singleShot(10, [self] { (*self)(); });
    };
    // A zero-delay timer fires only when an event loop runs, which here is the modal exec()
    // entered after this call returns.
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

// A GCC profile as the dialog would store it at list index 3. UseShortPaths is true, so it is
// written as "1".
CompilerProfile gcc(const QString& name, const QString& location, const QString& dirs = {}) {
    CompilerProfile p;
    p.ProfileName = name;
    p.CompilerType = "C/C++";
    p.CompilerName = "GCC";
    p.CompilerIndex = 3;
    p.CompilerLocation = location;
    p.CompilerParameters = "-Wall";
    p.CommandString = "$(PRFCOMP) $(ACTIVEFILE) -Wall";
    p.UseShortPaths = true;
    p.Directories = dirs;
    return p;
}

// A Java profile at list index 6. The source paths carry the trailing semicolon the dialog writes,
// and ClassPaths "0" is what the dialog stores when no class path was added.
CompilerProfile javac(const QString& name, const QString& location) {
    CompilerProfile p;
    p.ProfileName = name;
    p.CompilerType = "JAVA";
    p.CompilerName = "JAVA";
    p.CompilerIndex = 6;
    p.CompilerLocation = location;
    p.CommandString = "$(PRFCOMP) $(ACTIVEFILE)";
    p.SourcePaths = "/w/src;/w/gen;";
    p.ClassPaths = "0";
    return p;
}

// The dialog and the store use the same compilers file, so profiles written through one are read
// back through the other.
struct CompilersDialogTest : ::testing::Test {
    TestAppFolder app;
    AppFolders folders{app.path()};
    ScriptedPrompter prompter;
    ProfileStore store{folders.compilersFile()};
    // Passed to the dialog as the start folder for folder pickers when no active profile supplies
    // one.
    QString lastAddDir = QStringLiteral("/last/used");

    // activeProfile is the profile id the dialog preselects (-1 for none); document is the active
    // file that previews expand $(ACTIVEFILE) with.
    std::unique_ptr<TfrmCompilers> open(int activeProfile = -1,
                                        const QString& document = QString()) {
        auto dialog =
            std::make_unique<TfrmCompilers>(folders, prompter, activeProfile, document, lastAddDir);
        // Shown so the dialog and its controls take clicks, keys and focus as on screen.
        dialog->show();
        return dialog;
    }
    QString compilersLst() const { return app.read("Settings/Compilers.lst"); }
    // The folder is created first so the paths added to directory lists name real folders.
    QString folder(const QString& name) const {
        QDir().mkpath(app.file(name));
        return app.file(name);
    }
    // Gives an empty list, after the failure recorded by child, when the list widget is missing.
    QStringList items(QWidget* dialog, const char* list) const {
        QStringList texts;
        if (auto* l = child<QListWidget>(dialog, list))
            for (int i = 0; i < l->count(); ++i)
                texts << l->item(i)->text();
        return texts;
    }
};

TEST_F(CompilersDialogTest, AddingAGccProfileWritesCompilersLstExactly) {
    auto d = open();
    const QString inc1 = folder("inc one"), inc2 = folder("inc2");
    child<QLineEdit>(d.get(), "txtProfileName")->setText("GNU 12");
    // Index 3 is GCC in the compiler list order.
    child<QComboBox>(d.get(), "cboCompilerName")->setCurrentIndex(3);

    // The queued path answers the open-file request from Browse; its title and filter come from
    // the GCC kind.
    prompter.queueOpenFiles({"/usr/bin/c++"});
    click(d.get(), "cmdBrowseCompiler");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "Location of GNU C++ Compiler (c++)");
    EXPECT_EQ(prompter.shown()[0].request.filter, "MUST BE c++ NOT gcc|c++");
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtCompilerLoc")->text(), "/usr/bin/c++");

    // The variables menu puts its text at the caret, over the selection.
    auto* params = child<QLineEdit>(d.get(), "txtCompilerParams");
    params->setText("-Wall -o XX");
    // Selects "XX" (characters 9 and 10), which the menu action replaces.
    params->setSelection(9, 2);
    auto* menu = child<QMenu>(d.get(), "pmnuVariables");
    QAction* fileExe = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "$(FILEXE)")
            fileExe = action;
    ASSERT_NE(fileExe, nullptr);
    fileExe->trigger();
    EXPECT_EQ(params->text(), "-Wall -o $(FILEXE)");
    // The preview rebuilds the command string from the parameters on each edit.
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtCommandPreview")->text(),
              "$(PRFCOMP) $(ACTIVEFILE) -Wall -o $(FILEXE)");

    // No active profile names a compiler folder, so the folder picker starts
    // where the program last added one.
    prompter.queueFolder(inc1);
    prompter.queueFolder(inc2);
    click(d.get(), "cmdAddDirCPP");
    click(d.get(), "cmdAddDirCPP");
    // Entry 0 is the compiler browse, so entry 1 is the first folder request, starting at
    // lastAddDir.
    EXPECT_EQ(prompter.shown()[1].text, "Select a folder:");
    EXPECT_EQ(prompter.shown()[1].request.folder, "/last/used");

    // The run command has the same variables menu.
    auto* run = child<QLineEdit>(d.get(), "txtRunCommand");
    for (QAction* action : child<QMenu>(run, "pmnuVariables")->actions())
        if (action->text() == "$(FILEHOME)")
            action->trigger();
    // Inserts at the caret, right after the "$(FILEHOME)" the menu put there.
    run->insert("/$(FILEXE) < input.txt");

    click(d.get(), "cmdAddProfile");
    EXPECT_TRUE(prompter.messageTexts().isEmpty())
        << prompter.messageTexts().join('\n').toStdString();
    // The whole file is compared: the section count, the first profile as [ID=0], the key order,
    // and Directories joined by ';' without a trailing separator.
    EXPECT_EQ(compilersLst(), "[Settings]\nSection Count=1\n"
                              "[ID=0]\nProfile Name=GNU 12\nCompiler Type=C/C++\n"
                              "Compiler Name=GCC\nCompiler Index=3\n"
                              "Compiler Location=/usr/bin/c++\n"
                              "Compiler Parameters=-Wall -o $(FILEXE)\n"
                              "Command String=$(PRFCOMP) $(ACTIVEFILE) -Wall -o $(FILEXE)\n"
                              "Use Short Paths=1\n"
                              "Directories=" +
                                  inc1 + ";" + inc2 +
                                  "\nRun Command=$(FILEHOME)/$(FILEXE) < input.txt\n");
    EXPECT_EQ(items(d.get(), "lstProfileNames"), QStringList({"GNU 12"}));
    // Adding a profile empties the fields for the next one, the run command included.
    EXPECT_EQ(run->text(), "");
    // The fields are emptied for the next profile; the selection stays.
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtProfileName")->text(), "");
    EXPECT_EQ(d->selectedProfileIndex(), -1);
    // Every queued answer was used, so both Add Folder clicks reached the prompter.
    EXPECT_TRUE(prompter.unanswered().isEmpty());
}

// Each case opens a dialog with profile 0 selected, edits the fields and presses one button.
// Exactly one message is expected, and the file must stay byte for byte the same. For example,
// kind 10 (Free Pascal) with "fpc.sh" fails because the file name must be fpc. An empty name with
// a valid location gives the name message instead.
TEST_F(CompilersDialogTest, ChecksRefuseAndLeaveCompilersLstAlone) {
    struct Case {
        const char* button;
        int kind;
        QString name, location, params, message;
    };
    const QString brackets = "Some of the values you entered are invalid. You cannot use \"]\" or "
                             "\"[\" characters in any of the text fields.";
    const Case cases[] = {
        {"cmdAddProfile", 3, "g", "/usr/bin/gcc", "",
         "You must select c++ for the GNU C++ compiler."},
        {"cmdAddProfile", 6, "j", "/usr/bin/java", "",
         "You must select javac for the Java compiler."},
        {"cmdAddProfile", 10, "f", "/usr/bin/fpc.sh", "",
         "You must select fpc for the Free Pascal compiler."},
        {"cmdAddProfile", 3, "a[1]", "/usr/bin/c++", "", brackets},
        {"cmdAddProfile", 3, "g", "/opt/x]/c++", "", brackets},
        {"cmdAddProfile", 3, "g", "/usr/bin/c++", "-I[x", brackets},
        {"cmdAddProfile", 3, "", "/usr/bin/c++", "", "You must enter a name for your profile."},
        {"cmdSaveSelected", 3, "g[", "/usr/bin/c++", "", brackets},
        {"cmdSaveSelected", 3, "g", "/usr/bin/cc", "",
         "You must select c++ for the GNU C++ compiler."},
        {"cmdSaveSelected", 3, "", "/usr/bin/c++", "", "You must enter a name for your profile."},
    };
    // The one seeded profile is the baseline that every refused case must leave untouched.
    store.AddProfile(gcc("kept", "/usr/bin/c++"));
    const QString before = compilersLst();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " / " + c.name.toStdString());
        prompter.clear();
        // A fresh dialog per case keeps the edits of one case out of the next.
        auto d = open(0);
        child<QListWidget>(d.get(), "lstProfileNames")->setCurrentRow(0);
        child<QComboBox>(d.get(), "cboCompilerName")->setCurrentIndex(c.kind);
        child<QLineEdit>(d.get(), "txtProfileName")->setText(c.name);
        child<QLineEdit>(d.get(), "txtCompilerLoc")->setText(c.location);
        child<QLineEdit>(d.get(), "txtCompilerParams")->setText(c.params);
        click(d.get(), c.button);
        EXPECT_EQ(prompter.messageTexts(), QStringList({c.message}));
        EXPECT_EQ(compilersLst(), before);
        EXPECT_EQ(items(d.get(), "lstProfileNames"), QStringList({"kept"}));
    }
    // Compilers.lst finds its sections by these characters in every value.
    prompter.clear();
    auto d = open(0);
    // Brackets are refused in the run command too, not only in the fields the cases above cover.
    child<QLineEdit>(d.get(), "txtRunCommand")->setText("[ -x a ] && ./a");
    click(d.get(), "cmdSaveSelected");
    EXPECT_EQ(prompter.messageTexts(), QStringList({brackets}));
    EXPECT_EQ(compilersLst(), before);
}

// BCC is list index 0. The upper-case "BCC32" matches its executable name, the location is stored
// exactly as typed, and the compiler name is stored as the id "BCC".
TEST_F(CompilersDialogTest, ExecutableNamesCompareWithoutCaseAndTheLocationKeepsItsCase) {
    auto d = open();
    child<QComboBox>(d.get(), "cboCompilerName")->setCurrentIndex(0);
    child<QLineEdit>(d.get(), "txtProfileName")->setText("bcc");
    child<QLineEdit>(d.get(), "txtCompilerLoc")->setText("/opt/BCC55/BIN/BCC32");
    click(d.get(), "cmdAddProfile");
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
    EXPECT_EQ(store.GetProfileCompilerLocation(0), "/opt/BCC55/BIN/BCC32");
    EXPECT_EQ(store.GetProfileCompilerName(0), "BCC");
}

TEST_F(CompilersDialogTest, SaveSelectedNeedsASelectionThenRewritesTheProfile) {
    auto d = open();
    // The button wakes up with the first edit.
    EXPECT_FALSE(child<QPushButton>(d.get(), "cmdSaveSelected")->isEnabled());
    // The first edit enables Save, so the click reaches the check for a selected profile.
    child<QLineEdit>(d.get(), "txtProfileName")->setText("x");
    click(d.get(), "cmdSaveSelected");
    EXPECT_EQ(
        prompter.messageTexts(),
        QStringList({"\"Save Profile\" is only used for existing profiles. Before you save an "
                     "exisiting profile, you must first select a profile from the list on "
                     "the left."}));
    // Without a selection nothing is written, not even an empty file.
    EXPECT_FALSE(QFile::exists(folders.compilersFile()));

    store.AddProfile(gcc("one", "/usr/bin/c++"));
    store.AddProfile(gcc("two", "/usr/bin/c++"));
    prompter.clear();
    // Reopened with profile 1 preselected. Loading its fields is not an edit, so Save stays
    // disabled.
    d = open(1);
    auto* save = child<QPushButton>(d.get(), "cmdSaveSelected");
    EXPECT_EQ(d->selectedProfileIndex(), 1);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtCommandPreview")->text(),
              "$(PRFCOMP) $(ACTIVEFILE) -Wall");
    child<QLineEdit>(d.get(), "txtProfileName")->setText("two renamed");
    EXPECT_TRUE(save->isEnabled());
    child<QLineEdit>(d.get(), "txtCompilerParams")->setText("-O2");
    // Turns short paths off for the profile being edited.
    child<QCheckBox>(d.get(), "chkShortVer")->click();
    // The first save writes the renamed profile with the new parameters and short paths off.
    click(d.get(), "cmdSaveSelected");
    // Changing only the run command makes the profile worth saving.
    auto* run = child<QLineEdit>(d.get(), "txtRunCommand");
    EXPECT_EQ(run->text(), "");
    // The loaded profile has no run command, so this text is the only change since the first save.
    run->setText("$(FILEHOME)/$(FILEXE) --verbose");
    EXPECT_TRUE(save->isEnabled());
    click(d.get(), "cmdSaveSelected");
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
    // Saving disables the button again until the next edit.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(items(d.get(), "lstProfileNames"), QStringList({"one", "two renamed"}));
    EXPECT_EQ(store.GetProfileCount(), 2);
    EXPECT_EQ(store.GetProfileName(1), "two renamed");
    EXPECT_EQ(store.GetProfileCommandString(1), "$(PRFCOMP) $(ACTIVEFILE) -O2");
    EXPECT_FALSE(store.GetProfileUseShortPaths(1));
    EXPECT_EQ(store.GetProfileRunCommand(1), "$(FILEHOME)/$(FILEXE) --verbose");
    EXPECT_EQ(store.GetProfileName(0), "one");
    // Switching rows reloads each profile's own run command; profile 0 never had one.
    child<QListWidget>(d.get(), "lstProfileNames")->setCurrentRow(0);
    EXPECT_EQ(run->text(), "");
    child<QListWidget>(d.get(), "lstProfileNames")->setCurrentRow(1);
    EXPECT_EQ(run->text(), "$(FILEHOME)/$(FILEXE) --verbose");
    // Reloading a row is not counted as an edit.
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(CompilersDialogTest, JavaProfilesUseTheJavaPagesAndStoreTheirPathLists) {
    store.AddProfile(gcc("active", "/opt/gnu/bin/c++"));
    auto d = open(0);
    auto* pages = child<QTabWidget>(d.get(), "pgDirs");
    auto* foldersPage = child<QWidget>(d.get(), "tsFolders");
    auto* javaPage = child<QWidget>(d.get(), "tsJava");
    // Checks tab visibility in the tab bar rather than the page widget, since a page that is not
    // current is hidden either way.
    const auto visible = [&](QWidget* page) { return pages->isTabVisible(pages->indexOf(page)); };
    EXPECT_TRUE(visible(foldersPage));
    EXPECT_FALSE(visible(javaPage));

    click(d.get(), "cmdCreateNew");
    EXPECT_EQ(d->selectedProfileIndex(), -1);
    // Index 6 (JAVA) hides the folders page, shows the Java page and makes it current.
    child<QComboBox>(d.get(), "cboCompilerName")->setCurrentIndex(6);
    EXPECT_FALSE(visible(foldersPage));
    EXPECT_TRUE(visible(javaPage));
    EXPECT_EQ(pages->currentWidget(), javaPage);

    child<QLineEdit>(d.get(), "txtProfileName")->setText("jdk");
    child<QLineEdit>(d.get(), "txtCompilerLoc")->setText("/usr/lib/jvm/bin/javac");
    prompter.queueFolder("/w/src");
    prompter.queueFolder("/w/gen");
    click(d.get(), "cmdAddSourcePath");
    click(d.get(), "cmdAddSourcePath");
    // Source paths start at the active profile's compiler folder.
    EXPECT_EQ(prompter.shown().last().request.folder, "/opt/gnu/bin");
    click(d.get(), "cmdAddProfile");
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
    // The new profile gets id 1 after the seeded one. Java profiles store source paths with a
    // trailing ';', class paths as "0" when empty, and no directories.
    EXPECT_EQ(store.ReadProfileField(1, "Source Paths"), "/w/src;/w/gen;");
    EXPECT_EQ(store.ReadProfileField(1, "Class Paths"), "0");
    EXPECT_EQ(store.ReadProfileField(1, "Directories"), "");
    EXPECT_EQ(store.GetProfileCompilerType(1), "JAVA");

    // Loading the Java profile fills its lists; class paths start at the
    // folder of the profile selected in the dialog.
    child<QListWidget>(d.get(), "lstProfileNames")->setCurrentRow(1);
    EXPECT_EQ(items(d.get(), "lstJavaSourcePaths"), QStringList({"/w/src", "/w/gen"}));
    EXPECT_TRUE(items(d.get(), "lstJavaClassPaths").isEmpty());
    EXPECT_TRUE(visible(javaPage));
    prompter.queueFolder("/w/lib");
    click(d.get(), "cmdAddClassPath");
    // The start folder is the folder of the selected Java profile's location,
    // /usr/lib/jvm/bin/javac giving /usr/lib/jvm/bin.
    EXPECT_EQ(prompter.shown().last().request.folder, "/usr/lib/jvm/bin");
    // Class paths are not part of the preview, so only the next edit
    // enables saving.
    EXPECT_FALSE(child<QPushButton>(d.get(), "cmdSaveSelected")->isEnabled());
    child<QLineEdit>(d.get(), "txtCompilerParams")->setText("-g");
    click(d.get(), "cmdSaveSelected");
    // One class path is stored with its trailing separator.
    EXPECT_EQ(store.ReadProfileField(1, "Class Paths"), "/w/lib;");

    // Going back to GCC restores the folders page.
    child<QComboBox>(d.get(), "cboCompilerName")->setCurrentIndex(3);
    EXPECT_TRUE(visible(foldersPage));
    EXPECT_FALSE(visible(javaPage));
}

// Removing an entry selects the one now in its row, or the new last entry when the last was
// removed. Starting from /a,/b,/c with row 1 selected, /b goes and row 1 is /c; removing again
// leaves /a at row 0.
TEST_F(CompilersDialogTest, RemoveDirSelectsTheEntryNowInItsPlace) {
    auto d = open();
    for (const char* f : {"/a", "/b", "/c"})
        prompter.queueFolder(f);
    for (int i = 0; i < 3; ++i)
        click(d.get(), "cmdAddDirCPP");
    auto* list = child<QListWidget>(d.get(), "lstDirsCPP");
    click(d.get(), "cmdRemoveDirCPP"); // nothing selected: nothing removed
    EXPECT_EQ(list->count(), 3);
    list->setCurrentRow(1);
    click(d.get(), "cmdRemoveDirCPP");
    EXPECT_EQ(items(d.get(), "lstDirsCPP"), QStringList({"/a", "/c"}));
    EXPECT_EQ(list->currentRow(), 1);
    click(d.get(), "cmdRemoveDirCPP");
    EXPECT_EQ(items(d.get(), "lstDirsCPP"), QStringList({"/a"}));
    EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(CompilersDialogTest, HaskellProfilesNeverUseShortPaths) {
    auto d = open();
    auto* shortPaths = child<QCheckBox>(d.get(), "chkShortVer");
    auto* compiler = child<QComboBox>(d.get(), "cboCompilerName");
    EXPECT_TRUE(shortPaths->isChecked());
    // Index 11 (Haskell) clears and disables the short-paths box.
    compiler->setCurrentIndex(11);
    EXPECT_FALSE(shortPaths->isChecked());
    EXPECT_FALSE(shortPaths->isEnabled());
    child<QLineEdit>(d.get(), "txtProfileName")->setText("ghc");
    // GHC's location is not checked.
    child<QLineEdit>(d.get(), "txtCompilerLoc")->setText("/opt/ghc/bin/ghc-9.4.7");
    click(d.get(), "cmdAddProfile");
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
    // The cleared box is stored as "0", and the compiler type of the Haskell kind is "0".
    EXPECT_EQ(store.ReadProfileField(0, "Use Short Paths"), "0");
    EXPECT_EQ(store.GetProfileCompilerType(0), "0");
    EXPECT_EQ(store.GetProfileCompilerName(0), "HASKELL_GHC");
    compiler->setCurrentIndex(3);
    // Another kind enables the box again; its check state is not asserted.
    EXPECT_TRUE(shortPaths->isEnabled());
}

TEST_F(CompilersDialogTest, RemoveSelectedRenumbersAndLoadsTheNewFirstProfile) {
    store.AddProfile(gcc("p0", "/usr/bin/c++"));
    store.AddProfile(gcc("p1", "/opt/p1/c++"));
    store.AddProfile(gcc("p2", "/usr/bin/c++"));
    // Opened with no profile preselected, so the first Remove click has nothing to act on.
    auto d = open(-1);
    click(d.get(), "cmdRemoveSelected"); // nothing selected
    EXPECT_EQ(store.GetProfileCount(), 3);

    child<QListWidget>(d.get(), "lstProfileNames")->setCurrentRow(0);
    click(d.get(), "cmdRemoveSelected");
    EXPECT_TRUE(prompter.shown().isEmpty()); // removes without asking
    EXPECT_EQ(items(d.get(), "lstProfileNames"), QStringList({"p1", "p2"}));
    // After removing row 0 the profiles are renumbered: p1 is now id 0, is selected, and its
    // fields are loaded.
    EXPECT_EQ(d->selectedProfileIndex(), 0);
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtProfileName")->text(), "p1");
    EXPECT_EQ(child<QLineEdit>(d.get(), "txtCompilerLoc")->text(), "/opt/p1/c++");
    EXPECT_EQ(store.GetProfileCount(), 2);
    EXPECT_EQ(store.profileNames(), QStringList({"p1", "p2"}));

    d->reject();
    // Rejecting the dialog keeps the selection it had.
    EXPECT_EQ(d->selectedProfileIndex(), 0);
}

TEST_F(CompilersDialogTest, EnvironmentVariablesAreAddedCheckedAndDeleted) {
    // A real variable is set so the existence check for it passes.
    qputenv("ORBIDE_DIALOG_VAR", "/opt/x");
    SettingsStore settings(folders.settingsFile());
    // The stored list has spaces around its separator; the dialog trims the entries, so it shows
    // two items.
    settings.setString("MAIN", "Environment Variables", "%PATH% ; %HOME%");
    auto d = open();
    auto* vars = child<QComboBox>(d.get(), "cboEnviroVars");
    EXPECT_EQ(vars->count(), 2);
    EXPECT_EQ(vars->itemText(0), "%PATH%");
    EXPECT_EQ(vars->currentIndex(), -1);

    // The spaces around the typed name are trimmed before the name is stored.
    prompter.queueInput(QString("  %ORBIDE_DIALOG_VAR% "));
    prompter.queueInput(QString("%ORBIDE_NO_SUCH_VAR%"));
    // nullopt answers the input request as cancelled, so the third click adds nothing.
    prompter.queueInput(std::nullopt);
    click(d.get(), "cmdAddEnviroVar");
    click(d.get(), "cmdAddEnviroVar");
    click(d.get(), "cmdAddEnviroVar");
    // Four prompts: the first input, the second input, the error for the missing variable, and the
    // cancelled third input.
    ASSERT_EQ(prompter.shown().size(), 4);
    const InputRequest& asked = prompter.shown()[0].input;
    EXPECT_EQ(asked.caption, "Add New Variable");
    EXPECT_EQ(asked.pageCaption, "Environment Variable Support");
    EXPECT_EQ(asked.groupCaption, "");
    EXPECT_EQ(asked.firstLine, "This lets you add a new existing environment variable to the list "
                               "of supported variables.");
    // The accepted variable is appended and the setting rewritten at once, joined by ';' without
    // spaces.
    EXPECT_EQ(settings.getString("MAIN", "Environment Variables", "?"),
              "%PATH%;%HOME%;%ORBIDE_DIALOG_VAR%");
    EXPECT_EQ(prompter.shown()[2].text,
              "%ORBIDE_NO_SUCH_VAR% does not seem to exist!? While checking for its validity, we "
              "received: 'ERROR_ENVVAR_NOT_FOUND' so it cannot be added.");

    prompter.clear();
    click(d.get(), "cmdDeleteEnviroVar");
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({"Please select an environment variables from the list before trying to "
                           "delete one :)"}));
    vars->setCurrentIndex(0);
    // Answering No leaves all three variables in place.
    prompter.queueAnswer(PromptAnswer::No);
    click(d.get(), "cmdDeleteEnviroVar");
    EXPECT_EQ(vars->count(), 3);
    vars->setCurrentIndex(0);
    prompter.queueAnswer(PromptAnswer::Yes);
    click(d.get(), "cmdDeleteEnviroVar");
    // Entry 0 is the "please select" message from before, so entry 1 is the first delete question.
    EXPECT_EQ(prompter.shown()[1].text, "Delete %PATH%?");
    EXPECT_EQ(prompter.shown()[1].buttons, PromptButtons::YesNo);
    EXPECT_EQ(settings.getString("MAIN", "Environment Variables", "?"),
              "%HOME%;%ORBIDE_DIALOG_VAR%");

    // Closing writes the list as the dialog shows it.
    settings.setString("MAIN", "Environment Variables", "changed behind our back");
    click(d.get(), "cmdClose");
    EXPECT_EQ(settings.getString("MAIN", "Environment Variables", "?"),
              "%HOME%;%ORBIDE_DIALOG_VAR%");
    // Unset so later tests do not see the variable.
    qunsetenv("ORBIDE_DIALOG_VAR");
}

TEST_F(CompilersDialogTest, VisualCppLineShowsItsNotice) {
    auto d = open();
    click(d.get(), "cmdVisualCppNotice");
    ASSERT_EQ(prompter.messageTexts().size(), 1);
    const QString text = prompter.messageTexts()[0];
    // Only the start, one middle piece and the end are compared, not the whole notice.
    EXPECT_TRUE(text.startsWith("For Visual C++ Express, you must select cl.exe located in the "));
    EXPECT_TRUE(text.contains("Anything else will not work.\n\nYou may get a missing DLL"));
    EXPECT_TRUE(text.endsWith("\n\nEverything should work without using Visual Studio Command "
                              "Prompt because OrbIDE passes the settings manually to the "
                              "compiler."));
}

// A compiler in a folder whose name needs quoting, so the two path modes
// give different commands.
struct CommandPreviewTest : CompilersDialogTest {
    QString compiler;
    void SetUp() override {
        // A real empty file in a folder with a space in its name. Short form quotes only the
        // compiler in single quotes; long form double-quotes the compiler and the file.
        compiler = folder("my tools") + "/c++";
        app.write("my tools/c++", "");
        // Profile 0 uses the spaced folder; profile 1 shows that other profiles keep their flag.
        store.AddProfile(gcc("spaced", compiler));
        store.AddProfile(gcc("other", "/usr/bin/c++"));
    }
    QString shortForm() const { return "'" + compiler + "' /w/a.cpp -Wall"; }
    QString longForm() const { return "\"" + compiler + "\" \"/w/a.cpp\" -Wall"; }
};

TEST_F(CommandPreviewTest, ShortPathsBoxWritesTheProfileAndRefreshesThePreview) {
    TfrmCommandPreview preview(folders, prompter);
    preview.PreviewProfileId = 0;
    preview.ActiveFile = "/w/a.cpp";
    preview.RefreshPreview();
    // Setting the box after the refresh changes the text shown without writing to the profile.
    preview.setShortPaths(true);
    preview.show();
    auto* text = child<QPlainTextEdit>(&preview, "txtCommandPreview");
    EXPECT_EQ(text->toPlainText(), shortForm());
    // Setting the box from code changes nothing on disk.
    preview.setShortPaths(false);
    EXPECT_EQ(store.ReadProfileField(0, "Use Short Paths"), "1");

    auto* box = child<QCheckBox>(&preview, "chkShortVer");
    EXPECT_EQ(box->text(), "Show me an 8.3 verion of this preview");
    // Two clicks end with the box off, and each click writes the flag and rebuilds the preview.
    box->click(); // on
    box->click(); // off
    EXPECT_EQ(store.ReadProfileField(0, "Use Short Paths"), "0");
    EXPECT_EQ(text->toPlainText(), longForm());
    box->click();
    EXPECT_EQ(store.ReadProfileField(0, "Use Short Paths"), "1");
    EXPECT_EQ(text->toPlainText(), shortForm());
    // Only the previewed profile's flag changes.
    EXPECT_EQ(store.ReadProfileField(1, "Use Short Paths"), "1");
}

TEST_F(CommandPreviewTest, ProjectFileModeWritesTheFilesOwnFlag) {
    // The per-file section is named ":$PROJECT_DIR/src/a.cpp", and its command string uses the
    // project compiler and the file itself, so the preview has no parameters.
    const QString project =
        app.write("Demo/Demo.oprj", "[MAIN]\nCompiler Location=" + compiler.toUtf8() +
                                        "\n[:$PROJECT_DIR/src/a.cpp]\n"
                                        "File Command String=$(PRJCOMP) "
                                        "$(CMPFILE)\nUse Short Paths=1\n");
    const QString file = app.file("Demo/src/a.cpp");
    TfrmCommandPreview preview(folders, prompter);
    preview.ProjectFileMode = true;
    preview.ProjectPath = project;
    preview.PreviewFile = file;
    preview.RefreshPreview();
    preview.setShortPaths(true);
    EXPECT_EQ(preview.previewText(), "'" + compiler + "' " + file);
    child<QCheckBox>(&preview, "chkShortVer")->click();
    // In project-file mode the flag goes to the file's section of the project file, not to
    // Compilers.lst.
    EXPECT_EQ(IniFile::readString(project, ":$PROJECT_DIR/src/a.cpp", "Use Short Paths"), "0");
    EXPECT_EQ(preview.previewText(), "\"" + compiler + "\" \"" + file + "\"");
}

TEST_F(CommandPreviewTest, SavesThePreviewAsABatchFile) {
    TfrmCommandPreview preview(folders, prompter);
    preview.PreviewProfileId = 0;
    preview.ActiveFile = "/w/a.cpp";
    preview.RefreshPreview();
    const QString target = app.file("a.bat");
    prompter.queueSaveFile(target);
    click(&preview, "cmdSaveBatch");
    // The save request itself is the only prompt on success.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].request.filter, "Batch Files|*.bat");
    // The file holds the preview text followed by a newline.
    EXPECT_EQ(app.read("a.bat"), (shortForm() + "\n").toUtf8());
    EXPECT_TRUE(prompter.messageTexts().isEmpty());

    // The folder does not exist, so writing fails and an information message is shown.
    prompter.queueSaveFile(app.file("no such folder/b.bat"));
    click(&preview, "cmdSaveBatch");
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({"An error has occured while saving your file. Sorry :( Beyond my "
                           "control."}));
    EXPECT_EQ(prompter.shown().last().icon, PromptIcon::Information);

    // A name typed without an extension is saved as a text file.
    prompter.queueSaveFile(app.file("commands"));
    click(&preview, "cmdSaveBatch");
    // The request asks for "txt" as default suffix, which turns "commands" into commands.txt.
    EXPECT_EQ(prompter.shown().last().request.defaultSuffix, "txt");
    EXPECT_EQ(app.read("commands.txt"), (shortForm() + "\n").toUtf8());

    // Cancelling the dialog writes nothing and says nothing.
    prompter.clear();
    // Nothing is queued, so the save request comes back without a name.
    click(&preview, "cmdSaveBatch");
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
}

TEST_F(CommandPreviewTest, EscapeClosesFromAnyControl) {
    // Escape hides the preview whether focus is in the text, on the box or on the button.
    for (const char* control : {"txtCommandPreview", "chkShortVer", "cmdSaveBatch"}) {
        SCOPED_TRACE(control);
        TfrmCommandPreview preview(folders, prompter);
        preview.show();
        ASSERT_TRUE(preview.isVisible());
        pressKey(child<QWidget>(&preview, control), Qt::Key_Escape);
        EXPECT_FALSE(preview.isVisible());
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Real-Time Preview saves the selected profile, opens the preview as a modal window, and takes the
// box state back when it closes. The modal handler is armed before the click because the click
// blocks in exec().
TEST_F(CommandPreviewTest, RealTimePreviewSavesOpensThePreviewAndTakesItsBoxBack) {
    auto d = open(0, "/w/a.cpp");
    child<QListWidget>(d.get(), "lstProfileNames")->setCurrentRow(0);
    child<QLineEdit>(d.get(), "txtCompilerParams")->setText("-Wall");
    QString shownText;
    bool boxOnOpening = false;
    onNextModal([&](QWidget* modal) {
        auto* preview = qobject_cast<TfrmCommandPreview*>(modal);
        if (!preview) {
            ADD_FAILURE() << "the command preview did not open";
            modal->close();
            return;
        }
        EXPECT_EQ(preview->windowTitle(), "Command Preview");
        shownText = preview->previewText();
        // The preview opens with the dialog's short-paths state, which is on for the seeded
        // profile.
        boxOnOpening = preview->shortPaths();
        child<QCheckBox>(preview, "chkShortVer")->click();
        pressKey(child<QWidget>(preview, "txtCommandPreview"), Qt::Key_Escape);
    });
    click(d.get(), "cmdRealTimePreview");
    EXPECT_EQ(shownText, shortForm());
    EXPECT_TRUE(boxOnOpening);
    // Unchecking inside the preview writes "0" to the profile and unchecks the dialog's own box.
    EXPECT_FALSE(child<QCheckBox>(d.get(), "chkShortVer")->isChecked());
    EXPECT_EQ(store.ReadProfileField(0, "Use Short Paths"), "0");
    EXPECT_TRUE(prompter.messageTexts().isEmpty());

    // Without a selected profile it only says why Save did nothing.
    click(d.get(), "cmdCreateNew");
    click(d.get(), "cmdRealTimePreview");
    // The single message is the one Save shows without a selection, and no preview window is left
    // open.
    EXPECT_EQ(prompter.messageTexts().size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct ProfilePickersTest : CompilersDialogTest {
    QWidget window;
    // Both pickers belong to window, which deletes them.
    QComboBox* combo = new QComboBox(&window);
    QTreeWidget* tree = new QTreeWidget(&window);
    std::unique_ptr<TProfilePickers> pickers;
    int dialogsOpened = 0;

    void SetUp() override {
        combo->setObjectName("cboProfileNames");
        tree->setObjectName("tvProfileNames");
        // A real geometry gives visualItemRect usable points for the synthetic mouse events.
        tree->setGeometry(0, 40, 300, 300);
        pickers = std::make_unique<TProfilePickers>(folders, prompter, combo, tree, &window);
        // Tooltips expand the command with this document as the active file, and opening the
        // dialog only counts calls.
        pickers->activeDocumentPath = [] { return QString("/w/a.cpp"); };
        pickers->openDialog = [this] { ++dialogsOpened; };
        window.resize(400, 400);
        window.show();
    }
    QTreeWidgetItem* node(int profile) const { return pickers->profilesNode()->child(profile); }
    // Sends a synthetic mouse event to the item's centre in viewport coordinates. A release
    // reports no buttons still held; other event types report the button as held.
    void mouse(QTreeWidgetItem* item, QEvent::Type type, Qt::MouseButton button) {
        const QPoint at = tree->visualItemRect(item).center();
        QMouseEvent event(type, at, tree->viewport()->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                          Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &event);
    }
    void leftClick(QTreeWidgetItem* item) {
        mouse(item, QEvent::MouseButtonPress, Qt::LeftButton);
        mouse(item, QEvent::MouseButtonRelease, Qt::LeftButton);
    }
};

TEST_F(ProfilePickersTest, RefreshFillsBothPickersInIdOrder) {
    pickers->RefreshProfilePickers();
    // With no profiles the tree still has its single "Profiles" node, and the combo is empty.
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(pickers->profilesNode()->text(0), "Profiles");
    EXPECT_EQ(pickers->profilesNode()->childCount(), 0);
    EXPECT_EQ(combo->count(), 0);

    store.AddProfile(gcc("gnu", "/usr/bin/c++"));
    store.AddProfile(javac("jdk", "/usr/bin/javac"));
    CompilerProfile ghc = gcc("ghc", "/usr/bin/ghc");
    ghc.CompilerType = "0";
    store.AddProfile(ghc);
    pickers->RefreshProfilePickers();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), "jdk");
    // Refreshing fills the combo without choosing an entry.
    EXPECT_EQ(combo->currentIndex(), -1);
    ASSERT_EQ(pickers->profilesNode()->childCount(), 3);
    EXPECT_TRUE(pickers->profilesNode()->isExpanded());
    EXPECT_EQ(node(2)->text(0), "ghc");
    // Each node keeps its image number in UserRole: 1 for C/C++, 2 for JAVA, -1 for type "0",
    // matching imageOfCompilerType.
    EXPECT_EQ(node(0)->data(0, Qt::UserRole).toInt(), 1);
    EXPECT_EQ(node(1)->data(0, Qt::UserRole).toInt(), 2);
    EXPECT_EQ(node(2)->data(0, Qt::UserRole).toInt(), -1);

    // After a removal and a refresh, the nodes follow the renumbered ids.
    store.RemoveProfile(0);
    pickers->RefreshProfilePickers();
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(pickers->profilesNode()->childCount(), 2);
    EXPECT_EQ(node(0)->text(0), "jdk");
}

TEST_F(ProfilePickersTest, ComboAndTreeFollowEachOther) {
    store.AddProfile(gcc("p0", "/usr/bin/c++"));
    store.AddProfile(gcc("p1", "/opt/p1/c++"));
    store.AddProfile(gcc("p2", "/usr/bin/c++"));
    pickers->RefreshProfilePickers();

    // Choosing in the combo moves the tree's current item, and -1 puts it on the Profiles node.
    combo->setCurrentIndex(2);
    EXPECT_EQ(tree->currentItem(), node(2));
    pickers->setSelectedProfile(-1);
    EXPECT_EQ(tree->currentItem(), pickers->profilesNode());

    leftClick(node(1));
    EXPECT_EQ(pickers->selectedProfile(), 1);
    // The tooltip is the profile's command expanded for the active document; the popup shows the
    // same text upper-cased in <B> tags.
    EXPECT_EQ(tree->toolTip(), "/opt/p1/c++ /w/a.cpp -Wall");
    EXPECT_EQ(pickers->popupText(), "<B>/OPT/P1/C++ /W/A.CPP -WALL</B>");

    // "Profiles" makes profile 0 active.
    leftClick(pickers->profilesNode());
    EXPECT_EQ(pickers->selectedProfile(), 0);

    tree->setCurrentItem(node(0));
    // Moving the current item with the keyboard also changes the selected profile.
    pressKey(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentItem(), node(1));
    EXPECT_EQ(pickers->selectedProfile(), 1);

    // A right press selects the item as well.
    mouse(node(2), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(tree->currentItem(), node(2));
    EXPECT_EQ(pickers->selectedProfile(), 2);

    QEvent leave(QEvent::Leave);
    // Leaving the tree empties the popup text.
    QApplication::sendEvent(tree->viewport(), &leave);
    EXPECT_EQ(pickers->popupText(), "");

    EXPECT_EQ(dialogsOpened, 0);
    // A full double-click sequence opens the dialog once and keeps the profile its first click
    // chose.
    mouse(node(1), QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(node(1), QEvent::MouseButtonRelease, Qt::LeftButton);
    mouse(node(1), QEvent::MouseButtonDblClick, Qt::LeftButton);
    mouse(node(1), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(dialogsOpened, 1);
    EXPECT_EQ(pickers->selectedProfile(), 1);
}

TEST_F(ProfilePickersTest, ClosingTheDialogActivatesItsLastSelection) {
    store.AddProfile(gcc("p0", "/usr/bin/c++"));
    store.AddProfile(gcc("p1", "/usr/bin/c++"));
    pickers->RefreshProfilePickers();
    // The dialog opens with this selection, shown by selectedOnOpening.
    pickers->setSelectedProfile(1);

    int selectedOnOpening = -2;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmCompilers*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the profiles dialog did not open";
            modal->close();
            return;
        }
        selectedOnOpening = dialog->selectedProfileIndex();
        child<QLineEdit>(dialog, "txtProfileName")->setText("added");
        child<QComboBox>(dialog, "cboCompilerName")->setCurrentIndex(3);
        child<QLineEdit>(dialog, "txtCompilerLoc")->setText("/usr/bin/c++");
        click(dialog, "cmdAddProfile");
        child<QListWidget>(dialog, "lstProfileNames")->setCurrentRow(2);
        click(dialog, "cmdClose");
    });
    // The profile selected when the dialog closes becomes active and is returned. The pickers are
    // refreshed, so the added profile appears as the third entry.
    EXPECT_EQ(pickers->ShowCompilersDialog(lastAddDir, &window), 2);
    EXPECT_EQ(selectedOnOpening, 1);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(tree->currentItem(), node(2));

    // Closing with nothing selected keeps the active profile.
    onNextModal([&](QWidget* modal) {
        // Create New leaves no row selected, then Escape closes the dialog.
        click(modal, "cmdCreateNew");
        pressKey(child<QWidget>(modal, "lstProfileNames"), Qt::Key_Escape);
    });
    EXPECT_EQ(pickers->ShowCompilersDialog(lastAddDir, &window), 2);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
}

// "Create New Profile" leaves no entry selected, so adding a profile after it
// and closing must not take away the profile the user compiles with. It stays
// active, under its new number when a profile before it was removed.
TEST_F(ProfilePickersTest, ClosingWithNothingSelectedKeepsTheActiveProfile) {
    // removed lists rows clicked away in turn before Create New; activeAfter is what
    // ShowCompilersDialog returns and the combo shows.
    const struct {
        const char* what;
        int activeBefore;
        std::vector<int> removed; // rows removed one after another, before Create New
        bool addOne;
        int activeAfter;
        const char* activeName; // empty for none
    } cases[] = {
        {"a second profile added", 0, {}, true, 0, "p0"},
        {"the last of three active, one added", 2, {}, true, 2, "p2"},
        {"nothing added", 1, {}, false, 1, "p1"},
        {"a profile before it removed", 2, {0}, true, 1, "p2"},
        {"a profile after it removed", 0, {2}, false, 0, "p0"},
        {"the active profile itself removed", 1, {1}, false, -1, ""},
        // With none active, the profile just added is the one to compile with.
        {"none active, one added", -1, {}, true, 3, "added"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is deleted so each case starts from exactly p0, p1 and p2.
        QFile::remove(folders.compilersFile());
        for (const char* name : {"p0", "p1", "p2"})
            store.AddProfile(gcc(name, "/usr/bin/c++"));
        pickers->RefreshProfilePickers();
        pickers->setSelectedProfile(c.activeBefore);
        onNextModal([&](QWidget* modal) {
            auto* list = child<QListWidget>(modal, "lstProfileNames");
            for (int row : c.removed) {
                list->setCurrentRow(row);
                click(modal, "cmdRemoveSelected");
            }
            click(modal, "cmdCreateNew");
            if (c.addOne) {
                child<QLineEdit>(modal, "txtProfileName")->setText("added");
                child<QComboBox>(modal, "cboCompilerName")->setCurrentIndex(3);
                child<QLineEdit>(modal, "txtCompilerLoc")->setText("/usr/bin/c++");
                click(modal, "cmdAddProfile");
            }
            // The list has no current row when the dialog closes, which is the situation under
            // test.
            EXPECT_EQ(list->currentRow(), -1);
            click(modal, "cmdClose");
        });
        // For example, with p2 active and row 0 removed, p2 becomes id 1 and "added" takes id 2,
        // so 1 is returned with the name p2.
        EXPECT_EQ(pickers->ShowCompilersDialog(lastAddDir, &window), c.activeAfter);
        EXPECT_EQ(combo->currentIndex(), c.activeAfter);
        EXPECT_EQ(combo->currentText(), c.activeName);
        if (c.activeAfter >= 0) {
            EXPECT_EQ(tree->currentItem(), node(c.activeAfter));
        }
        // The count follows removals and additions: three, minus the removed rows, plus one if a
        // profile was added.
        EXPECT_EQ(combo->count(), 3 - int(c.removed.size()) + (c.addOne ? 1 : 0));
    }
    EXPECT_TRUE(prompter.messageTexts().isEmpty());
}

} // namespace
