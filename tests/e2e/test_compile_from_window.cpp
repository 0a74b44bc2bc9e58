/*
 * End-to-end tests that drive the main window's compile features. They cover the F9 compile
 * action, the compiler profile dialog and picker, the output table and its row clicks, and the
 * checks that refuse a compile. They also cover the locking of the window while a compiler runs,
 * the Stop button, and project compiles. The fixture adds helpers that write profiles straight to
 * Settings/Compilers.lst through ProfileStore, select them in the picker, and act on the next
 * modal dialog from a timer, because a modal dialog blocks the test's call until it closes. Tests
 * that need a real compiler look it up on PATH and skip when it is absent; the others use /bin/sh
 * or a written script as the compiler.
 */
#include "MainWindowFixture.h"

#include "compile/CompileOutput.h"
#include "compile/CompileSession.h"
#include "compile/CompilerOutputModel.h"
#include "compile/ProfileStore.h"
#include "compile/ui/CompileWindows.h"
#include "compile/ui/ProjectCompileStatus.h"
#include "documents/ui/DocumentStatusBar.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

struct CompileFromWindowTest : MainWindowTest {
    // Empty when no c++ is on PATH; every test that runs a real compile checks this first and
    // skips.
    QString cxx = QStandardPaths::findExecutable("c++");

    // Writes a profile into the settings file the window reads, for example one named "GCC
    // profile" for kind "GCC". It returns what AddProfile returns, which selectProfile uses as the
    // picker's index.
    int addProfile(const QString& kind, const QString& compiler, const QString& command) {
        CompilerProfile p;
        p.ProfileName = kind + " profile";
        p.CompilerName = kind;
        p.CompilerLocation = compiler;
        p.CommandString = command;
        p.UseShortPaths = true;
        return ProfileStore(app.file("Settings/Compilers.lst")).AddProfile(p);
    }
    void selectProfile(int id) {
        // The picker is refilled from the store before the index is set, since addProfile wrote to
        // the file without the window knowing.
        window->RefreshProfilePickers();
        window->profilePicker()->setCurrentIndex(id);
    }
    // Runs a step inside the next modal dialog once it is up.
    static void whenModal(const std::function<void(QWidget*)>& step) {
        // The step runs from the event loop, which keeps turning inside the dialog's exec. When no
        // modal widget is up yet, the lambda queues itself again, so it polls once per pass of the
        // loop until the dialog appears.
        QTimer::singleShot(0, [step] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                whenModal(step);
                return;
            }
            step(modal);
        });
    }
    // Starts with a C++ file whose line 3 does not compile, and a real GCC
    // profile selected.
    QString openBrokenFileWithGcc() {
        const QString broken =
            file("broken.cpp", "int main() {\n    int ok = 1;\n    return undefined_name;\n}\n");
        start({broken});
        // -fsyntax-only makes the compiler check the file without writing any output file next to
        // it.
        selectProfile(addProfile("GCC", cxx, "$(PRFCOMP) -fsyntax-only $(ACTIVEFILE)"));
        return broken;
    }
    const CompilerOutputModel& table() const { return window->outputTable(); }
    // Returns the first row whose LineNumber text equals line, or -1 when none does. Line numbers
    // are compared as strings.
    int rowWithLine(const QString& line) const {
        for (int i = 0; i < table().rowCount(); ++i) {
            if (table().row(i).LineNumber == line)
                return i;
        }
        return -1;
    }
};

TEST_F(CompileFromWindowTest, F9OnABrokenFileListsTheErrorAndAClickSelectsItsLine) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    const QString broken = openBrokenFileWithGcc();
    QAction* compile = window->action("mnuCompileFile");
    EXPECT_EQ(compile->shortcut(), QKeySequence(Qt::Key_F9));
    compile->trigger();

    // The second line of the generated batch file is the expanded command: the compiler, its
    // arguments and the source path, with stdout and stderr redirected to the two logs under
    // Output. value(1) yields an empty string if the file has fewer lines.
    EXPECT_EQ(QString::fromUtf8(app.read("Output/run_gcc.bat")).split('\n').value(1),
              cxx + " -fsyntax-only " + broken + " >" + app.path() + "/Output/std_out_gcc.log 2>" +
                  app.path() + "/Output/std_err_gcc.log");
    const int errorRow = rowWithLine("3");
    ASSERT_GE(errorRow, 0);
    EXPECT_EQ(table().row(errorRow).FilePath, broken);
    EXPECT_TRUE(table().row(errorRow).Message.contains("undefined_name"));
    // The row before the last carries the failure summary, and its FileName is the source's name
    // in upper case.
    EXPECT_EQ(table().row(table().rowCount() - 2).Message, kCompileFailedMessage);
    EXPECT_EQ(table().row(table().rowCount() - 2).FileName, "BROKEN.CPP");
    EXPECT_TRUE(window->originalOutputPane()->toPlainText().contains("undefined_name"));
    EXPECT_TRUE(window->commandHistoryPane()->toPlainText().contains("-fsyntax-only"));

    // Clicking the row selects that line in the editor.
    active()->Editor->setCursorPosition(0, 0);
    window->OutputRowClicked(errorRow);
    EXPECT_EQ(active()->Editor->selectedText(), "    return undefined_name;");
    // A row of no file opens nothing.
    const int docsBefore = docs().count();
    // The summary row names no file, so clicking it must not add a document.
    window->OutputRowClicked(table().rowCount() - 2);
    EXPECT_EQ(docs().count(), docsBefore);
}

// After a jump to a message's line the user types there, and the status bar
// tells where the caret went.
TEST_F(CompileFromWindowTest, AClickOnAnOutputRowLeavesTheEditorFocusedAndTheStatusBarCurrent) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    const QString broken = openBrokenFileWithGcc();
    trigger("mnuCompileFile");
    const int errorRow = rowWithLine("3");
    ASSERT_GE(errorRow, 0);
    EXPECT_EQ(window->statusPanels().panelText(2), "LINE: 1, COL:0");

    QTableView* view = window->outputTableView();
    // Focus is put on the table first, as a real click would leave it, so the check below proves
    // the click moves focus to the editor.
    view->setFocus();
    window->OutputRowClicked(errorRow);
    EXPECT_EQ(active()->Editor->selectedText(), "    return undefined_name;");
    QWidget* focused = window->focusWidget();
    // Focus may land on a child of the editor widget, so either case passes; on failure the
    // message names the class that holds focus.
    EXPECT_TRUE(focused == active()->Editor || active()->Editor->isAncestorOf(focused))
        << (focused ? focused->metaObject()->className() : "nothing");
    EXPECT_EQ(window->statusPanels().panelText(2), "LINE: 3, COL:0");
    // Panel 6 shows the active file's full path.
    EXPECT_EQ(window->statusPanels().panelText(6), broken);

    // The file was closed meanwhile: the click opens it again.
    docs().CloseCurrentFile();
    window->OutputRowClicked(errorRow);
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(window->statusPanels().panelText(2), "LINE: 3, COL:0");
    focused = window->focusWidget();
    EXPECT_TRUE(focused == active()->Editor || active()->Editor->isAncestorOf(focused));
}

TEST_F(CompileFromWindowTest, TheOutputTableIsNamedForAssistiveTools) {
    start();
    QTableView* view = window->outputTableView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->accessibleName(), "Output");
    // The name is read back through Qt's accessibility layer as well, so it reaches assistive
    // tools and not only the widget property.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Output");
}

TEST_F(CompileFromWindowTest, AProfileMadeInTheCompilersDialogCompilesTheActiveFile) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    start({file("broken.cpp", "int main() { return nope; }\n")});
    // The dialog's Browse button asks the prompter for a file, and this queued answer supplies the
    // compiler's path.
    prompter.queueOpenFiles({cxx});
    // The step is queued before the click that opens the dialog, because that click does not
    // return until the dialog is closed.
    whenModal([this](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("txtProfileName")->setText("GNU C++ here");
        // The combo shows "GNU C++", while the store records the compiler name "GCC". The
        // parameters end up after $(ACTIVEFILE) in the stored command string, as the checks below
        // show.
        dialog->findChild<QComboBox*>("cboCompilerName")->setCurrentText("GNU C++");
        dialog->findChild<QPushButton*>("cmdBrowseCompiler")->click();
        dialog->findChild<QLineEdit*>("txtCompilerParams")->setText("-fsyntax-only");
        dialog->findChild<QPushButton*>("cmdAddProfile")->click();
        // The user picks the new profile before closing.
        dialog->findChild<QListWidget*>("lstProfileNames")->setCurrentRow(0);
        dialog->findChild<QPushButton*>("cmdClose")->click();
    });
    window->findChild<QToolButton*>("tlbBtnCompilerProfiles")->click();
    const ProfileStore profiles(app.file("Settings/Compilers.lst"));
    ASSERT_EQ(profiles.GetProfileCount(), 1);
    EXPECT_EQ(profiles.GetProfileCompilerName(0), "GCC");
    EXPECT_EQ(profiles.GetProfileCompilerLocation(0), cxx);
    EXPECT_EQ(profiles.GetProfileCommandString(0), "$(PRFCOMP) $(ACTIVEFILE) -fsyntax-only");
    // The picker lists profiles by their profile name, not by compiler name.
    EXPECT_EQ(window->profilePicker()->currentText(), "GNU C++ here");
    trigger("mnuCompileFile");
    EXPECT_GE(rowWithLine("1"), 0);
    ASSERT_GE(table().rowCount(), 2);
    EXPECT_EQ(table().row(table().rowCount() - 2).Message, kCompileFailedMessage);
}

TEST_F(CompileFromWindowTest, TheChecksBeforeACompile) {
    // The checks come in this order: no profile selected, active file not a source, file type not
    // matching the compiler, and compiler missing. Each trigger below fails exactly one of them.
    start({file("A.java", "class A {}\n"), file("page.php", "<?php ?>\n")});
    trigger("mnuCompileFile");
    EXPECT_EQ(prompter.messageTexts().last(), "You have not selected any profile. Please first "
                                              "select a profile before compiling the file.");
    selectProfile(addProfile("GCC", "/usr/bin/c++", "$(PRFCOMP) $(ACTIVEFILE)"));
    trigger("mnuCompileFile");
    EXPECT_EQ(prompter.messageTexts().last(), "The current file cannot be compiled because it is "
                                              "not a valid source file.");
    // Document 0, A.java, is a source file, but it is not one GCC takes.
    docs().ActivateDocument(0, true);
    trigger("mnuCompileFile");
    EXPECT_EQ(prompter.messageTexts().last(), "The current file cannot be compiled because the "
                                              "file type does not match the compiler type.");
    // None of the refusals wrote the batch file, so every check happens before the command is
    // built.
    EXPECT_FALSE(QFile::exists(app.file("Output/run_gcc.bat")));

    // A.java matches a JAVA profile, so the compiler-exists check is the one reached, with a path
    // that does not exist.
    selectProfile(addProfile("JAVA", app.file("nowhere/javac"), "$(PRFCOMP) $(ACTIVEFILE)"));
    trigger("mnuCompileFile");
    EXPECT_EQ(prompter.messageTexts().last(),
              "There seems to be a problem with the current profile setting. " +
                  app.file("nowhere/javac") +
                  " does not seem to exist. Please make sure the compiler is installed.");
}

TEST_F(CompileFromWindowTest, AnUnsavedFileIsSavedOnlyWhenTheUserSaysSo) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    const QString source = file("a.cpp", "int main() { return 0; }\n");
    start({source});
    selectProfile(addProfile("GCC", cxx, "$(PRFCOMP) -fsyntax-only $(ACTIVEFILE)"));
    // Typing marks the document modified, so the compile must deal with an unsaved file.
    type("#error unsaved\n");
    // Cancel at the "not saved" prompt stops the compile: no batch file is written and the
    // document stays modified.
    prompter.queueAnswer(PromptAnswer::Cancel);
    trigger("mnuCompileFile");
    EXPECT_TRUE(prompter.messageTexts().last().startsWith(source + " is not saved."));
    EXPECT_FALSE(QFile::exists(app.file("Output/run_gcc.bat")));
    EXPECT_TRUE(active()->Modified);

    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuCompileFile");
    EXPECT_FALSE(active()->Modified);
    EXPECT_GE(rowWithLine("1"), 0);

    // With this setting the file is saved without asking, so the message count stays the same.
    settings().setBool("MAIN", "Save Files Before Compile", true);
    type("int x;\n");
    const int asked = int(prompter.messageTexts().size());
    trigger("mnuCompileFile");
    EXPECT_EQ(prompter.messageTexts().size(), asked);
    EXPECT_FALSE(active()->Modified);
}

TEST_F(CompileFromWindowTest, TheFirstProfileAddedIsSelected) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    start({file("a.cpp")});
    prompter.queueOpenFiles({cxx});
    // No parameters are given here; a profile made with the name, compiler and path alone is
    // enough.
    whenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("txtProfileName")->setText("first");
        dialog->findChild<QComboBox*>("cboCompilerName")->setCurrentText("GNU C++");
        dialog->findChild<QPushButton*>("cmdBrowseCompiler")->click();
        dialog->findChild<QPushButton*>("cmdAddProfile")->click();
        dialog->findChild<QPushButton*>("cmdClose")->click();
    });
    // Here the dialog is opened through the menu action rather than the toolbar button.
    trigger("mnuCompilerProfiles");
    ASSERT_EQ(window->profilePicker()->count(), 1);
    EXPECT_EQ(window->profilePicker()->currentText(), "first");
}

TEST_F(CompileFromWindowTest, AddingASecondProfileKeepsTheSelectedOneForTheNextF9) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    start({file("a.cpp", "int main() { return 0; }\n")});
    // Each call queues the compiler path for Browse, fills the dialog on its next appearance, and
    // opens it from the toolbar. For the second profile, the form is cleared with Create New
    // before it is filled.
    const auto addInDialog = [this](const char* name, bool createNewFirst) {
        prompter.queueOpenFiles({cxx});
        whenModal([name, createNewFirst](QWidget* dialog) {
            if (createNewFirst)
                dialog->findChild<QPushButton*>("cmdCreateNew")->click();
            dialog->findChild<QLineEdit*>("txtProfileName")->setText(name);
            dialog->findChild<QComboBox*>("cboCompilerName")->setCurrentText("GNU C++");
            dialog->findChild<QPushButton*>("cmdBrowseCompiler")->click();
            dialog->findChild<QLineEdit*>("txtCompilerParams")->setText("-fsyntax-only");
            dialog->findChild<QPushButton*>("cmdAddProfile")->click();
            dialog->findChild<QPushButton*>("cmdClose")->click();
        });
        window->findChild<QToolButton*>("tlbBtnCompilerProfiles")->click();
    };
    addInDialog("first", false);
    ASSERT_EQ(window->profilePicker()->currentText(), "first");

    addInDialog("second", true);
    ASSERT_EQ(window->profilePicker()->count(), 2);
    // Adding a second profile must not move the picker off the one already selected.
    EXPECT_EQ(window->profilePicker()->currentText(), "first");
    const auto* tree = window->findChild<QTreeWidget*>("tvProfileNames");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->currentItem(), nullptr);
    // The tree named tvProfileNames also still has the first profile current.
    EXPECT_EQ(tree->currentItem()->text(0), "first");

    const qsizetype messages = prompter.messageTexts().size();
    trigger("mnuCompileFile");
    // No prompt may appear, since a profile is selected and the source is valid; on failure the
    // last message is printed.
    EXPECT_EQ(prompter.messageTexts().size(), messages)
        << prompter.messageTexts().last().toStdString();
    ASSERT_GE(table().rowCount(), 2);
    EXPECT_EQ(table().row(table().rowCount() - 2).Message, kCompileSucceededMessage);
}

// A document saved again under a name without an extension (the Save dialog
// adds one only to a new document's name), then F9: the compilers name their
// program after the source without its extension, which is the source
// itself. The compile is refused before the compiler runs; the same document
// saved with its extension compiles as ever.
struct SourceOverwriteTest : CompileFromWindowTest {
    // Language indexes passed to NewDocument.
    static constexpr int kCpp = 0, kPascal = 5;
    // what labels the case in traces; name is the file name under work; refused says whether the
    // compile must be refused before the compiler runs.
    struct Case {
        const char* what;
        int language;
        const char* name;
        QByteArray text;
        const char* command;
        const char* program; // what the compile leaves beside the source
        bool refused;
    };
    // Each case makes a new document, types the text, saves it once as draft_<name>, and then uses
    // Save As with the case's exact name. It compiles, checks that the source on disk is
    // unchanged, and closes the document so the next case starts the same way.
    void run(const QString& compiler, const QString& kind, const Case& c) {
        SCOPED_TRACE(c.what);
        const QString source = app.file("work/" + QString::fromLatin1(c.name));
        QDir().mkpath(app.file("work"));
        docs().NewDocument(c.language, true, QString(), true);
        type(QString::fromUtf8(c.text));
        // The first save of the new document goes to a draft name, so the following Save As is a
        // re-save and keeps the name as given, without an extension.
        prompter.queueSaveFile(app.file("work/draft_" + QString::fromLatin1(c.name)));
        trigger("mnuSave");
        prompter.queueSaveFile(source);
        trigger("mnuSaveAs");
        ASSERT_EQ(active()->FileName, source);
        // The bytes on disk must equal the typed text before the compile, so the check after it
        // compares against a known state.
        ASSERT_EQ(app.read("work/" + QString::fromLatin1(c.name)), c.text);
        selectProfile(addProfile(kind, compiler, c.command));
        const qsizetype messages = prompter.messageTexts().size();

        trigger("mnuCompileFile");
        // In both outcomes the source keeps its text: either nothing ran, or the program went to a
        // different file.
        EXPECT_EQ(app.read("work/" + QString::fromLatin1(c.name)), c.text);
        EXPECT_FALSE(active()->Modified);
        const QString program = app.file("work/" + QString::fromLatin1(c.program));
        if (c.refused) {
            // A refusal adds exactly one message.
            ASSERT_EQ(prompter.messageTexts().size(), messages + 1);
            EXPECT_EQ(prompter.messageTexts().last(),
                      source + " cannot be compiled because the program the compiler writes "
                               "would have the same name and overwrite it. Save the file under "
                               "a name with its language's extension and compile that file.");
            // The table holds its one empty row: nothing ran.
            EXPECT_EQ(table().rowCount(), 1);
        } else {
            EXPECT_EQ(prompter.messageTexts().size(), messages)
                << prompter.messageTexts().join("\n---\n").toStdString();
            ASSERT_GE(table().rowCount(), 2);
            EXPECT_EQ(table().row(table().rowCount() - 2).Message, kCompileSucceededMessage);
            // An allowed case must leave the named program beside the source, executable.
            EXPECT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
        }
        docs().CloseCurrentFile();
    }
};

TEST_F(SourceOverwriteTest, PascalWithFpc) {
    const QString fpc = QStandardPaths::findExecutable("fpc");
    if (fpc.isEmpty())
        GTEST_SKIP() << "fpc is not installed";
    start();
    const QByteArray program = "program answer;\nbegin\n  writeln(42);\nend.\n";
    // Saved as answer, fpc's program answer would replace the source, so the compile is refused.
    // Saved as answer.pas, the program answer is a separate file and the compile goes ahead.
    run(fpc, "FPC",
        {"saved as answer", kPascal, "answer", program, "$(PRFCOMP) $(ACTIVEFILE)", "answer",
         true});
    run(fpc, "FPC",
        {"saved as answer.pas", kPascal, "answer.pas", program, "$(PRFCOMP) $(ACTIVEFILE)",
         "answer", false});
}

TEST_F(SourceOverwriteTest, CppWithGpp) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    start();
    const QByteArray program = "int main() { return 0; }\n";
    // -x c++ tells the compiler that the file without an extension is C++. The -o $(FILEXE) names
    // the program after the source, which is the source itself, so the compile is refused.
    run(cxx, "GCC",
        {"prog, the command names the program", kCpp, "prog", program,
         "$(PRFCOMP) -x c++ $(ACTIVEFILE) -o $(FILEXE)", "prog", true});
    // Without -o the compiler writes a.out, so tool is not overwritten and the compile is allowed.
    // The refusal therefore depends on the command, not only on the missing extension.
    run(cxx, "GCC",
        {"tool, the compiler writes a.out", kCpp, "tool", program,
         "$(PRFCOMP) -x c++ $(ACTIVEFILE)", "a.out", false});
    // With the extension in place, -o $(FILEXE) names prog, a file distinct from prog.cpp.
    run(cxx, "GCC",
        {"prog.cpp, the command names the program", kCpp, "prog.cpp", program,
         "$(PRFCOMP) $(ACTIVEFILE) -o $(FILEXE)", "prog", false});
}

TEST_F(CompileFromWindowTest, WhileACompilerRunsNothingCanChangeWhatItWorksOn) {
    start({file("a.cpp", "int main() {}\n"), file("b.cpp")});
    // The shell backgrounds a 600-second sleep and waits for it, so the compile lasts until it is
    // stopped.
    selectProfile(addProfile("GCC", "/bin/sh", "$(PRFCOMP) -c 'sleep 600 & wait'"));
    window->compileWindows().stopBoxDelayMs = 100;
    QStringList usable, refused;
    bool sideBarEnabled = true, tabsEnabled = true;
    // trigger does not return while the compile runs, so the states are sampled from a timer 800
    // ms in. The timer then stops the compile, which lets trigger return.
    QTimer::singleShot(800, window.get(), [&] {
        // These actions would save, close, rename, open or create documents, compile again, edit
        // profiles, open or close a project, or quit; all must be disabled.
        for (const char* name : {"mnuSave", "mnuCloseFile", "pmnuCloseActiveTab", "mnuRenameFile",
                                 "mnuOpen", "mnuNew", "mnuCompileFile", "mnuCompilerProfiles",
                                 "mnuOpenProject", "pmnuCloseProject", "mnuExit"})
            (window->action(name)->isEnabled() ? usable : refused) << name;
        // These actions only edit, select, zoom, move or switch the view, and all must stay
        // usable.
        for (const char* name : {"mnuPaste", "mnuSelectAll", "mnuZoomIn", "mnuGoToLine",
                                 "mnuNextTab", "pmnuStandardToolbar"})
            (window->action(name)->isEnabled() ? usable : refused) << name;
        sideBarEnabled = window->findChild<QWidget*>("nvpSideBar")->isEnabled();
        tabsEnabled = window->tabBar()->isEnabled();
        window->compileWindows().stopCompile();
    });
    trigger("mnuCompileFile");
    EXPECT_EQ(refused,
              QStringList({"mnuSave", "mnuCloseFile", "pmnuCloseActiveTab", "mnuRenameFile",
                           "mnuOpen", "mnuNew", "mnuCompileFile", "mnuCompilerProfiles",
                           "mnuOpenProject", "pmnuCloseProject", "mnuExit"}));
    EXPECT_EQ(usable, QStringList({"mnuPaste", "mnuSelectAll", "mnuZoomIn", "mnuGoToLine",
                                   "mnuNextTab", "pmnuStandardToolbar"}));
    EXPECT_FALSE(sideBarEnabled);
    EXPECT_FALSE(tabsEnabled);
    // Afterwards everything is back.
    EXPECT_TRUE(window->action("mnuCloseFile")->isEnabled());
    EXPECT_TRUE(window->action("mnuOpen")->isEnabled());
    EXPECT_TRUE(window->findChild<QWidget*>("nvpSideBar")->isEnabled());
    EXPECT_TRUE(window->tabBar()->isEnabled());
}

TEST_F(CompileFromWindowTest, StopEndsACompilerThatNeverFinishes) {
    start({file("a.cpp", "int main() {}\n")});
    // The "compiler" is a shell that waits forever, with a child of its own.
    selectProfile(addProfile("GCC", "/bin/sh", "$(PRFCOMP) -c 'sleep 600 & wait'"));
    CompileWindows& windows = window->compileWindows();
    CompileSession& session = window->compileSession();
    windows.stopBoxDelayMs = 100;
    bool sawBox = false;
    bool busyWhileRunning = false;
    // By 1.5 s the stop box is up, set to appear after 100 ms; the timer notes that the session is
    // busy and clicks Stop.
    QTimer::singleShot(1500, window.get(), [&] {
        busyWhileRunning = session.busy();
        if (QDialog* box = windows.compilingBox()) {
            sawBox = box->isVisible();
            box->findChild<QPushButton*>("cmdStopCompile")->click();
        }
    });
    QElapsedTimer timer;
    timer.start();
    trigger("mnuCompileFile");
    // The run must end within 30 s although the shell's child sleeps for 600 s.
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_TRUE(sawBox);
    EXPECT_TRUE(busyWhileRunning);
    EXPECT_FALSE(session.busy());
    // The summary row reports a stopped compile rather than a failure.
    EXPECT_EQ(table().row(table().rowCount() - 2).Message, kCompileStoppedMessage);
}

// A compiler that prints 300,000 messages: its output is read with the
// window answering, in a box whose Stop ends the reading.
TEST_F(CompileFromWindowTest, StopWhileALongOutputIsReadLeavesTheWindowUsable) {
    // The script prints 300,000 error lines in file:line:column form to stderr and then exits with
    // 1.
    const QString script = app.write(
        "tools/talkative", "#!/bin/sh\nseq 1 300000 | sed 's|.*|/w/big.c:&:1: error: a message "
                           "about this line|' >&2\nexit 1\n");
    // The owner's execute bit lets the script run as the compiler.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    start({file("a.cpp", "int main() {}\n")});
    selectProfile(addProfile("GCC", script, "$(PRFCOMP)"));
    CompileWindows& windows = window->compileWindows();
    CompileSession& session = window->compileSession();
    // A zero delay makes the box appear at once.
    windows.stopBoxDelayMs = 0;
    QString shownText;
    bool busyWhileReading = false;
    int rowsWhenStopped = 0;
    QTimer poll;
    // Every 5 ms the poll checks whether the box label starts with "Reading", meaning the output
    // is being read. It then records the label, the busy flag and the row count, and clicks Stop.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, window.get(), [&] {
        QDialog* box = windows.compilingBox();
        const QLabel* label = box ? box->findChild<QLabel*>() : nullptr;
        if (!box || !box->isVisible() || !label || !label->text().startsWith("Reading"))
            return;
        shownText = label->text();
        busyWhileReading = session.busy();
        rowsWhenStopped = table().rowCount();
        box->findChild<QPushButton*>("cmdStopCompile")->click();
        // The poll stops so that Stop is clicked only once.
        poll.stop();
    });
    poll.start();
    trigger("mnuCompileFile");
    EXPECT_EQ(shownText, "Reading the compiler's output...");
    EXPECT_TRUE(busyWhileReading);
    // Rows were there while the reading went on, and the reading ended soon after the Stop.
    EXPECT_GT(rowsWhenStopped, 1);
    // Fewer rows than printed lines shows the reading stopped early instead of finishing.
    EXPECT_LT(table().rowCount(), 300000);
    EXPECT_EQ(table().row(table().rowCount() - 2).Message, kCompileStoppedMessage);
    // The box is gone and every lock is released, so the window is usable again.
    EXPECT_EQ(windows.compilingBox(), nullptr);
    EXPECT_FALSE(session.busy());
    EXPECT_TRUE(window->action("mnuCompileFile")->isEnabled());
    EXPECT_TRUE(window->action("mnuOpen")->isEnabled());
    EXPECT_TRUE(window->tabBar()->isEnabled());
}

TEST_F(CompileFromWindowTest, ProjectFilesCompileLastFirstAndAllFilesInOneCommand) {
    if (cxx.isEmpty())
        GTEST_SKIP() << "c++ is not installed";
    const QString a = file("P/a.cpp", "int a() { return 0; }\n");
    const QString b = file("P/b.cpp", "int b() { return 0; }\n");
    // The project lists a then b. $(CMPFILE) gives one command per file, and $(PROJECT_DIR) ties
    // the entries to the project's folder.
    const QString project =
        app.write("work/P/P.OPRJ",
                  ("[MAIN]\nCompiler Name=GCC\nCompiler Location=" + cxx +
                   "\nCompilation Type=1\nCommand String=$(PRJCOMP) -fsyntax-only $(CMPFILE)\n"
                   "Use Short Paths=1\n[:$PROJECT_DIR/a.cpp]\n[:$PROJECT_DIR/b.cpp]\n")
                      .toUtf8());
    // Opened from the command line, the project is the tree's selection.
    start({project});
    // Yes confirms the prompt that lists the files in reverse order.
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuCompileProject");
    EXPECT_TRUE(prompter.messageTexts().last().startsWith(
        "The following files will be compiled in reversed order:\n\n" + a + "\n" + b));
    const QStringList report = window->compileWindows().statusDialog()->Report;
    // Two blocks of 8 lines, b's first; the sixth line of a's block holds its status.
    ASSERT_EQ(report.size(), 16);
    EXPECT_EQ(report[0], "<B.CPP>");
    EXPECT_EQ(report[8], "<A.CPP>");
    EXPECT_EQ(report[13], "\tStatus: SUCCESS");

    // With $(ALLFILES) the project is one command and one report block.
    QString text = QString::fromUtf8(app.read("work/P/P.OPRJ"));
    // $(ALLFILES) puts every project file into a single command.
    text.replace("$(CMPFILE)", "$(ALLFILES)");
    app.write("work/P/P.OPRJ", text.toUtf8());
    trigger("mnuCompileProject");
    // The report keeps the earlier 16 lines, so the new block is taken from after them.
    const QStringList whole = window->compileWindows().statusDialog()->Report.mid(16);
    ASSERT_EQ(whole.size(), 8);
    EXPECT_EQ(whole[0], "<P.OPRJ>");
    // The files follow the project's order, a then b, joined by spaces.
    EXPECT_EQ(whole[2], "\tCommand String: " + cxx + " -fsyntax-only " + a + " " + b);
}

TEST_F(CompileFromWindowTest, TheTextPanesPopUpCommands) {
    start({file("a.cpp")});
    QPlainTextEdit* history = window->commandHistoryPane();
    history->setPlainText("first command\nsecond command");
    // The history pane is made the current tab so the popup commands act on it.
    window->findChild<QTabWidget*>("pgBottomPane")->setCurrentWidget(history);
    QTextCursor caret = history->textCursor();
    // The caret is set to position 3 to check that copying everything leaves it in place.
    caret.setPosition(3);
    history->setTextCursor(caret);
    // The whole text is copied no matter where the caret is.
    trigger("pmnuCopyAllOutput");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "first command\nsecond command");
    EXPECT_EQ(history->textCursor().position(), 3);
    trigger("pmnuClearAllTextOutput");
    EXPECT_TRUE(history->toPlainText().isEmpty());
}

} // namespace
