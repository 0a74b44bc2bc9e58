/*
 * Drives the options dialog end to end through the main window fixture. Each test starts the app
 * on a prepared settings folder and opens the dialog by triggering mnuOrbIDEOptions. It then
 * changes widgets found by object name and presses OK, Apply or Cancel. Finally it checks what
 * reached Settings.INI, filter.lst and the open documents. Prompts are answered ahead of time
 * through the fixture's prompter queue, and deferred deletes are flushed so that a closed dialog
 * can be seen to be gone.
 */
#include "e2e/MainWindowFixture.h"

#include "preferences/ui/Options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Adds to the main window fixture the lookups that reach the dialog and its widgets by object
// name.
struct OptionsDialogTest : MainWindowTest {
    // A QPointer reads null once the dialog is deleted, which is how the close tests see it gone.
    QPointer<TfrmOptions> dialog;

    // The last dialog found is taken as the new one. An earlier one can still be a child until its
    // deferred delete runs, as after the Cancel in the Use All test. The ASSERTs return only from
    // this helper, not from the test.
    void openDialog() {
        trigger("mnuOrbIDEOptions");
        const QList<TfrmOptions*> all = window->findChildren<TfrmOptions*>();
        ASSERT_FALSE(all.isEmpty());
        dialog = all.last();
        ASSERT_TRUE(dialog->isVisible());
    }
    // Looks up the page first and then the widget inside it, so names that recur on every language
    // page (cboFontSize, chkWordWrap) resolve on the page asked for. Gives null when either lookup
    // fails.
    template <typename T> T* on(const char* page, const char* name) const {
        QWidget* pageWidget = dialog->findChild<QWidget*>(QString::fromLatin1(page));
        if (pageWidget == nullptr)
            return nullptr;
        return pageWidget->findChild<T*>(QString::fromLatin1(name));
    }
    // For buttons on one page. A missing button fails with its name and nothing is clicked.
    void click(const char* page, const char* button) const {
        auto* b = on<QPushButton>(page, button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // For the dialog's own buttons such as cmdOk, cmdApply and cmdCancel, searched in the whole
    // dialog rather than in one page.
    void press(const char* button) const {
        auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // Apply's enabled state is the visible sign that there are unsaved changes.
    bool applyEnabled() const {
        return dialog->findChild<QPushButton*>(QStringLiteral("cmdApply"))->isEnabled();
    }
    // Texts of a list on the Dialogs page, in row order.
    QStringList listed(const char* name) const {
        auto* list = on<QListWidget>("tsDialogs", name);
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    // Reads the raw INI text rather than going through SettingsStore, so a section counts only if
    // its [name] header was written to disk.
    bool sectionExists(const QString& section) const {
        return QString::fromUtf8(app.read("Settings/Settings.INI")).contains(u'[' + section + u']');
    }
    // visualItemRect is in viewport coordinates, which matches the widget the mouse events go to.
    QRect rowRect(int row) const {
        auto* list = on<QListWidget>("tsDialogs", "lstFilter");
        return list->visualItemRect(list->item(row));
    }
    // Mouse down on one line of the filter list, up on another.
    void dragFilter(int from, int to) const {
        // Events go to the viewport, which receives a QListWidget's item clicks. No move is sent
        // between press and release, so a drag here is only where the button went down and where
        // it came up.
        QWidget* viewport = on<QListWidget>("tsDialogs", "lstFilter")->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, rowRect(from).center());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowRect(to).center());
    }
    void writeThreeFilters() const {
        // Three CRLF lines in description|pattern form. The filter tests rely on the order Text,
        // C++, All.
        app.write("Settings/filter.lst", "Text|*.txt\r\nC++|*.cpp;*.h\r\nAll|*.*\r\n");
    }
};

TEST_F(OptionsDialogTest, ANewSettingsFileShowsTheDefaultsAndTheGeneralPage) {
    // With no settings file every value shown comes from the code's defaults, not from stored
    // keys.
    QFile::remove(app.settingsFile());
    start();
    openDialog();
    EXPECT_EQ(dialog->windowTitle(), "OrbIDE Options");
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->currentPage()->objectName(), "tsGeneral");
    EXPECT_FALSE(applyEnabled());
    EXPECT_FALSE(dialog->SettingsChanged());

    const QStringList boxes = {"chkBackspaceUnindents",
                               "chkTabIndents",
                               "chkKeepIndents",
                               "chkAutocloseTags",
                               "chkAutocloseBraces",
                               "chkAutocloseQuotes",
                               "chkUseAbbrevations",
                               "chkUseAutocomplete",
                               "chkTabsIntoSpaces",
                               "chkShowDocumentSpaces",
                               "chkShowVisualFlags",
                               "chkShowIndentationGuides",
                               "chkWordWrap"};
    // The flags are checked on the C++ page. Each box is asserted to exist before it is read.
    QWidget* cpp = dialog->findChild<QWidget*>("tsCpp");
    for (const QString& name : boxes) {
        auto* box = cpp->findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        EXPECT_TRUE(box->isChecked()) << name.toStdString();
    }
    EXPECT_EQ(on<QComboBox>("tsCpp", "cboFontName")->currentText(), "Courier New");
    // The size the editors take when none is stored.
    EXPECT_EQ(on<QComboBox>("tsCpp", "cboFontSize")->currentText(), "10");
    EXPECT_EQ(on<QComboBox>("tsCpp", "cboTabWidth")->currentText(), "4");
    EXPECT_EQ(on<QComboBox>("tsCpp", "cboCharset")->currentText(), "ANSI_CHARSET");
    EXPECT_FALSE(on<QCheckBox>("tsAll", "chkUseAll")->isChecked());
    EXPECT_FALSE(on<QCheckBox>("tsGeneral", "chkSaveTabSession")->isChecked());

    // The tree: the two groups open, each node its page, the groups none.
    auto* tree = dialog->findChild<QTreeWidget*>("tvOptions");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
    // One child per editor page. Child 2 is Java in the order editorPages() gives: C++, D, Java.
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 13);
    tree->setCurrentItem(tree->topLevelItem(1)->child(2));
    EXPECT_EQ(dialog->currentPage()->objectName(), "tsJava");
    // Selecting a group node keeps the last page on display, so tsJava is still current.
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_EQ(dialog->currentPage()->objectName(), "tsJava");
}

TEST_F(OptionsDialogTest, OkStoresEveryChangedPageWhicheverIsOnDisplay) {
    start();
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("C++"));
    // Position 0 of the width list is width 1, stored below as width 1 and index 0.
    on<QComboBox>("tsCpp", "cboTabWidth")->setCurrentIndex(0);
    EXPECT_TRUE(applyEnabled());
    ASSERT_TRUE(dialog->showPageOf("Java"));
    // The size box is editable. The typed 16 is stored as size 16 and as list position 8.
    on<QComboBox>("tsJava", "cboFontSize")->setCurrentText("16");
    on<QCheckBox>("tsJava", "chkWordWrap")->setChecked(false);
    // Another page on display when OK is pressed.
    ASSERT_TRUE(dialog->showPageOf("Common Preferences"));
    press("cmdOk");
    // OK deletes the dialog later. Flushing DeferredDelete runs that delete so the QPointer
    // becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(dialog.isNull()); // closed and gone
    const SettingsStore s = settings();
    EXPECT_EQ(s.getInt("JAVA", "Font Size", 0), 16);
    EXPECT_EQ(s.getInt("JAVA", "Font Size Index", 0), 8);
    // Java keeps its width 4 and its font name even though only size and wrap changed, because
    // every key of a changed page is written.
    EXPECT_EQ(s.getInt("JAVA", "Tab Width", 0), 4);
    EXPECT_EQ(s.getString("JAVA", "WordWrap", ""), "0");
    EXPECT_EQ(s.getString("JAVA", "Font Name", ""), "Courier New");
    EXPECT_EQ(s.getInt("C++", "Tab Width", 0), 1);
    EXPECT_EQ(s.getInt("C++", "Tab Width Index", -1), 0);
    EXPECT_EQ(s.getInt("C++", "Font Size", 0), 10);
    // Pages nobody changed are left as they were.
    for (const char* untouched : {"D", "PASCAL", "ALL", "OpenSave Dialogs"})
        EXPECT_FALSE(sectionExists(QLatin1String(untouched))) << untouched;
    // The "unset" default comes back only if the MAIN keys are absent, so the General page was not
    // written.
    EXPECT_FALSE(s.getBool("MAIN", "Save Tab Session", false));
    EXPECT_EQ(s.getString("MAIN", "Include Dir", "unset"), "unset");
}

// What the dialog shows is what the editors use: OK on a page changes
// nothing the user did not change there.
TEST_F(OptionsDialogTest, TheSizesShownAreTheOnesTheEditorsUse) {
    // Java stores size 14 with a list position of 3 that does not match it. D stores 30, a size
    // the list lacks, with position 5.
    app.write("Settings/Settings.INI", "[JAVA]\nFont Size=14\nFont Size Index=3\nTab Width=8\n"
                                       "[D]\nFont Size=30\nFont Size Index=5\n");
    start();
    openDialog();
    // C++ has no section, so it shows the default 10.
    EXPECT_EQ(on<QComboBox>("tsCpp", "cboFontSize")->currentText(), "10");
    // The box shows the stored size 14, not the list at the stored position 3.
    EXPECT_EQ(on<QComboBox>("tsJava", "cboFontSize")->currentText(), "14");
    EXPECT_EQ(on<QComboBox>("tsJava", "cboTabWidth")->currentText(), "8");
    // A size the list cannot show: the position stored for the list.
    EXPECT_EQ(on<QComboBox>("tsD", "cboFontSize")->currentText(), "13");

    ASSERT_TRUE(dialog->showPageOf("C++"));
    // Word wrap is toggled on both pages only to mark them changed.
    on<QCheckBox>("tsCpp", "chkWordWrap")->setChecked(false);
    ASSERT_TRUE(dialog->showPageOf("Java"));
    on<QCheckBox>("tsJava", "chkWordWrap")->setChecked(false);
    press("cmdOk");
    const SettingsStore s = settings();
    EXPECT_EQ(s.getInt("C++", "Font Size", 0), 10);
    // Size 10 sits at list position 2.
    EXPECT_EQ(s.getInt("C++", "Font Size Index", 0), 2);
    EXPECT_EQ(s.getInt("C++", "Tab Width", 0), 4);
    EXPECT_EQ(s.getInt("JAVA", "Font Size", 0), 14);
    // The mismatched position 3 is replaced by 6, where 14 sits in the list.
    EXPECT_EQ(s.getInt("JAVA", "Font Size Index", 0), 6);
    EXPECT_EQ(s.getInt("JAVA", "Tab Width", 0), 8);
    EXPECT_EQ(s.getInt("D", "Font Size", 0), 30) << "an untouched page is not written";
}

TEST_F(OptionsDialogTest, OkWithNothingChangedWritesNothing) {
    start();
    // The bytes are taken after start, so only what the dialog does is compared.
    const QByteArray before = app.read("Settings/Settings.INI");
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("C++"));
    press("cmdOk");
    EXPECT_EQ(app.read("Settings/Settings.INI"), before);
}

TEST_F(OptionsDialogTest, ApplyIsEnabledExactlyWhileSomethingChanged) {
    start();
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("Haskell"));
    EXPECT_FALSE(applyEnabled());
    // The charset is stored as its position in the list, here 5.
    on<QComboBox>("tsHaskell", "cboCharset")->setCurrentIndex(5);
    EXPECT_TRUE(applyEnabled());
    EXPECT_TRUE(dialog->SettingsChanged());
    // Apply stores the changes and clears the changed state while the dialog stays open.
    press("cmdApply");
    EXPECT_FALSE(applyEnabled());
    EXPECT_FALSE(dialog->SettingsChanged());
    EXPECT_EQ(settings().getInt("HASKELL", "Charset", 0), 5);
    EXPECT_TRUE(dialog->isVisible());

    // A folder box counts as typed.
    ASSERT_TRUE(dialog->showPageOf("Common Preferences"));
    on<QLineEdit>("tsGeneral", "txtSourceDir")->setText("/w/src");
    EXPECT_TRUE(applyEnabled());
}

// Python's page table entry has stored set to false. Apply still clears the changed mark although
// no section is written.
TEST_F(OptionsDialogTest, ThePythonPageIsNeverStored) {
    start();
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("Python"));
    on<QCheckBox>("tsPython", "chkAutocloseTags")->setChecked(false);
    press("cmdApply");
    EXPECT_FALSE(sectionExists("PYTHON"));
    EXPECT_FALSE(applyEnabled());
}

TEST_F(OptionsDialogTest, CancelAndEscapeCloseWithoutStoring) {
    start();
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("D"));
    on<QCheckBox>("tsD", "chkKeepIndents")->setChecked(false);
    press("cmdCancel");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());

    openDialog();
    ASSERT_TRUE(dialog->showPageOf("D"));
    on<QCheckBox>("tsD", "chkKeepIndents")->setChecked(false);
    // Escape sent to the tree closes the dialog just as Cancel does.
    QTest::keyClick(dialog->findChild<QTreeWidget*>("tvOptions"), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());

    openDialog();
    ASSERT_TRUE(dialog->showPageOf("Dialogs"));
    // Escape typed into a line edit closes the dialog too.
    QTest::keyClick(on<QLineEdit>("tsDialogs", "txtDescription"), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    // None of the three closings wrote the D change.
    EXPECT_FALSE(sectionExists("D"));
}

TEST_F(OptionsDialogTest, UseAllMakesDocumentsTakeTheAllSection) {
    start({file("a.cpp", "x\n")});
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("Common/All"));
    // 6 is typed into the All page's editable tab width box.
    on<QComboBox>("tsAll", "cboTabWidth")->setCurrentText("6");
    on<QCheckBox>("tsAll", "chkUseAll")->setChecked(true);
    press("cmdApply");
    EXPECT_TRUE(settings().getBool("ALL", "Use All", false));
    EXPECT_EQ(settings().getInt("ALL", "Tab Width", 0), 6);
    // With Use All on, the open a.cpp takes its settings from ALL, and its editor has width 6
    // right after Apply.
    EXPECT_EQ(active()->GetPreferenceSection(), "ALL");
    EXPECT_EQ(active()->Editor->tabWidth(), 6);

    // The dialog shows it again next time.
    press("cmdCancel");
    // Opened again without flushing deletes, so openDialog's last-found rule matters here.
    openDialog();
    EXPECT_TRUE(on<QCheckBox>("tsAll", "chkUseAll")->isChecked());
    EXPECT_EQ(on<QComboBox>("tsAll", "cboTabWidth")->currentText(), "6");
}

TEST_F(OptionsDialogTest, EnvironmentVariablesAddedAsTypedAndDeleted) {
    qputenv("ORBIDE_OPTIONS_TEST_VAR", "1");
    // Unset so that the second entry surely names a missing variable.
    qunsetenv("ORBIDE_NO_SUCH_VARIABLE");
    start();
    openDialog();
    // Input with blanks around it is stored trimmed, as %PATH%.
    prompter.queueInput(QStringLiteral(" %PATH% "));
    click("tsGeneral", "cmdAddEnvVar");
    EXPECT_EQ(prompter.shown().last().input.caption, "OrbIDE User Input Dialog");
    EXPECT_EQ(settings().getString("MAIN", "Environment Variables", ""), "%PATH%");

    // A name in percent signs whose variable is not set is refused with a message, and the stored
    // list is left as it was.
    prompter.queueInput(QStringLiteral("%ORBIDE_NO_SUCH_VARIABLE%"));
    click("tsGeneral", "cmdAddEnvVar");
    EXPECT_EQ(prompter.messageTexts().last(),
              "%ORBIDE_NO_SUCH_VARIABLE% does not seem to exist!? While checking for its "
              "validity, we received: 'ERROR_ENVVAR_NOT_FOUND' so it cannot be added.");
    EXPECT_EQ(settings().getString("MAIN", "Environment Variables", ""), "%PATH%");

    auto* vars = on<QComboBox>("tsGeneral", "cboEnviroVars");
    ASSERT_EQ(vars->count(), 1);
    vars->setCurrentIndex(0);
    // The queued Yes answers the delete confirmation.
    prompter.queueAnswer(PromptAnswer::Yes);
    click("tsGeneral", "cmdDelEnvVar");
    EXPECT_EQ(prompter.messageTexts().last(), "Delete %PATH%?");
    EXPECT_EQ(vars->count(), 0);
    // The key stays in the file with an empty value, since the "unset" default is not returned.
    EXPECT_EQ(settings().getString("MAIN", "Environment Variables", "unset"), "");
    qunsetenv("ORBIDE_OPTIONS_TEST_VAR");
}

TEST_F(OptionsDialogTest, GeneralPageWithFolderChoosersAndTheStartupMacro) {
    app.write("Settings/macros.lst", "/m/one.omcr\r\n/m/two.omcr\r\n");
    // The position is stored before start so that the dialog reads it on opening.
    settings().setInt("MAIN", "Startup Macro Index", 1);
    start();
    openDialog();
    auto* macros = on<QComboBox>("tsGeneral", "cboMacros");
    // "NONE" comes first, then the two macros. Stored position 1 therefore selects /m/one.omcr.
    ASSERT_EQ(macros->count(), 3);
    EXPECT_EQ(macros->itemText(0), "NONE");
    EXPECT_EQ(macros->currentText(), "/m/one.omcr");
    EXPECT_FALSE(on<QLineEdit>("tsGeneral", "txtNewProjectInitDir")->text().isEmpty());

    // The queued folder answers the include chooser. The source chooser below finds no queued
    // answer and counts as cancelled.
    prompter.queueFolder(QStringLiteral("/usr/include"));
    click("tsGeneral", "cmdIncludeDir");
    EXPECT_EQ(on<QLineEdit>("tsGeneral", "txtIncludeDir")->text(), "/usr/include");
    click("tsGeneral", "cmdSourceDir"); // cancelled: the box keeps its text
    EXPECT_EQ(on<QLineEdit>("tsGeneral", "txtSourceDir")->text(), "");
    EXPECT_TRUE(applyEnabled());

    // Position 2 is /m/two.omcr. Both the path and the position are stored.
    macros->setCurrentIndex(2);
    on<QCheckBox>("tsGeneral", "chkSaveTabSession")->setChecked(true);
    press("cmdApply");
    const SettingsStore s = settings();
    EXPECT_EQ(s.getString("MAIN", "Include Dir", ""), "/usr/include");
    EXPECT_EQ(s.getString("MAIN", "Startup Macro", ""), "/m/two.omcr");
    EXPECT_EQ(s.getInt("MAIN", "Startup Macro Index", 0), 2);
    EXPECT_TRUE(s.getBool("MAIN", "Save Tab Session", false));
    // Stored as false although never touched, because Apply writes the whole General page.
    EXPECT_FALSE(s.getBool("MAIN", "Save Files Before Compile", true));
}

TEST_F(OptionsDialogTest, AnUnreadableMacroListIsReported) {
    // A folder at the list's path makes it unreadable.
    QDir().mkpath(app.file("Settings/macros.lst"));
    start();
    // Cleared after start so that only the messages from opening the dialog count.
    prompter.clear();
    openDialog();
    ASSERT_FALSE(prompter.shown().isEmpty());
    EXPECT_EQ(prompter.shown().last().text,
              "An error has occured in TfrmMainWindow::LoadMacroList() -- TryCatch 1. Failed to "
              "read from the macros list.");
    EXPECT_EQ(prompter.shown().last().icon, PromptIcon::Error);
    // On the error the box stays empty, without even the NONE entry.
    EXPECT_EQ(on<QComboBox>("tsGeneral", "cboMacros")->count(), 0);
}

TEST_F(OptionsDialogTest, DraggingTheThirdFilterOntoTheFirstMovesItToTheTop) {
    writeThreeFilters();
    start();
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("Dialogs"));
    EXPECT_EQ(listed("lstFilter"), QStringList({"Text|*.txt", "C++|*.cpp;*.h", "All|*.*"}));

    // A click without moving only fills the modify boxes.
    dragFilter(1, 1);
    EXPECT_EQ(on<QLineEdit>("tsDialogs", "txtModDesc")->text(), "C++");
    EXPECT_EQ(on<QLineEdit>("tsDialogs", "txtModExt")->text(), "*.cpp;*.h");
    // Filling the modify boxes alone does not count as a change.
    EXPECT_FALSE(applyEnabled());

    // The dragged line is taken out and put in at row 0. The selection and the modify boxes follow
    // it.
    dragFilter(2, 0);
    EXPECT_EQ(listed("lstFilter"), QStringList({"All|*.*", "Text|*.txt", "C++|*.cpp;*.h"}));
    EXPECT_EQ(on<QListWidget>("tsDialogs", "lstFilter")->currentRow(), 0);
    EXPECT_EQ(on<QLineEdit>("tsDialogs", "txtModDesc")->text(), "All");
    EXPECT_EQ(on<QLineEdit>("tsDialogs", "txtModExt")->text(), "*.*");
    EXPECT_TRUE(dialog->SettingsChanged());

    press("cmdApply");
    EXPECT_EQ(app.read("Settings/filter.lst"), "All|*.*\r\nText|*.txt\r\nC++|*.cpp;*.h\r\n");

    // The keyboard's way: Ctrl+Down and Ctrl+Up move the selected line.
    auto* list = on<QListWidget>("tsDialogs", "lstFilter");
    // Ctrl+Down moves the selected top line one row down and keeps it selected.
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(listed("lstFilter"), QStringList({"Text|*.txt", "All|*.*", "C++|*.cpp;*.h"}));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(applyEnabled());
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier); // already first
    EXPECT_EQ(listed("lstFilter"), QStringList({"All|*.*", "Text|*.txt", "C++|*.cpp;*.h"}));
}

TEST_F(OptionsDialogTest, AddModifyRemoveAndClearTheFilters) {
    writeThreeFilters();
    start();
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("Dialogs"));
    on<QLineEdit>("tsDialogs", "txtDescription")->setText("Data");
    on<QLineEdit>("tsDialogs", "txtExtension")->setText("*.dat;*.data");
    // Adding appends to the end and empties both boxes.
    click("tsDialogs", "cmdAddNew");
    EXPECT_EQ(listed("lstFilter").last(), "Data|*.dat;*.data");
    EXPECT_EQ(listed("lstFilter"),
              QStringList({"Text|*.txt", "C++|*.cpp;*.h", "All|*.*", "Data|*.dat;*.data"}));
    EXPECT_TRUE(on<QLineEdit>("tsDialogs", "txtDescription")->text().isEmpty());
    EXPECT_TRUE(on<QLineEdit>("tsDialogs", "txtExtension")->text().isEmpty());
    // The filter index list follows.
    EXPECT_EQ(on<QComboBox>("tsDialogs", "cboFilterIndex")->count(), 4);

    // A click on row 0 fills the modify boxes. Only the extension is then changed.
    dragFilter(0, 0);
    on<QLineEdit>("tsDialogs", "txtModExt")->setText("*.txt;*.text");
    click("tsDialogs", "cmdModify");
    EXPECT_EQ(listed("lstFilter").first(), "Text|*.txt;*.text");

    // The mouse last went down on the last line: after removing it, the new
    // last line is selected.
    dragFilter(3, 3);
    click("tsDialogs", "cmdRemove");
    EXPECT_EQ(listed("lstFilter"), QStringList({"Text|*.txt;*.text", "C++|*.cpp;*.h", "All|*.*"}));
    EXPECT_EQ(on<QListWidget>("tsDialogs", "lstFilter")->currentRow(), 2);

    // Clear all empties the list. Apply then writes an empty file rather than deleting it.
    click("tsDialogs", "cmdClearAll");
    EXPECT_TRUE(listed("lstFilter").isEmpty());
    press("cmdApply");
    EXPECT_EQ(app.read("Settings/filter.lst"), "");
}

TEST_F(OptionsDialogTest, AMissingFilterFileIsCreatedAndAnUnwritableOneReported) {
    // A missing file is reported once on opening, and the list starts empty.
    QFile::remove(app.file("Settings/filter.lst"));
    start();
    prompter.clear();
    openDialog();
    EXPECT_EQ(prompter.messageTexts(), QStringList({"Filter file not found. It will be created."}));
    ASSERT_TRUE(dialog->showPageOf("Dialogs"));
    EXPECT_TRUE(listed("lstFilter").isEmpty());
    on<QLineEdit>("tsDialogs", "txtDescription")->setText("Text");
    on<QLineEdit>("tsDialogs", "txtExtension")->setText("*.txt");
    click("tsDialogs", "cmdAddNew");
    // OK creates the file with the one CRLF line.
    press("cmdOk");
    EXPECT_EQ(app.read("Settings/filter.lst"), "Text|*.txt\r\n");

    // A folder in the file's place can be neither read nor replaced.
    QFile::remove(app.file("Settings/filter.lst"));
    // A folder at the path can be neither read nor written.
    QDir().mkpath(app.file("Settings/filter.lst"));
    prompter.clear();
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("Dialogs"));
    // Ticking the box only marks the page changed so that Apply writes it.
    on<QCheckBox>("tsDialogs", "chkForceFilterIndex")->setChecked(true);
    press("cmdApply");
    const QStringList texts = prompter.messageTexts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[0], "Filter file not found. It will be created.");
    // The first message comes from opening the dialog, the second from Apply.
    EXPECT_EQ(texts[1], "Error writing to disk. Customized filter was not saved. Sorry :(");
    // The keys are written all the same, and the window reads its filters again.
    EXPECT_TRUE(settings().getBool("OpenSave Dialogs", "Force Filter Index", false));
    // The last message comes from the window's reread and lacks the "will be created" part.
    EXPECT_EQ(texts.mid(2), QStringList({"Filter file not found."}));
}

TEST_F(OptionsDialogTest, OpenAbbrevationsFileOpensTheLanguagesFileOnce) {
    start();
    openDialog();
    ASSERT_TRUE(dialog->showPageOf("Java"));
    // Java's page has abbreviation code 1, so the button opens GetAbbreviationFile(1).
    click("tsJava", "cmdViewAbbrevations");
    ASSERT_EQ(docs().count(), 1);
    EXPECT_EQ(active()->FileName, api->GetAbbreviationFile(1));
    // A second click reuses the open document instead of adding another.
    click("tsJava", "cmdViewAbbrevations");
    EXPECT_EQ(docs().count(), 1);

    // Every other page, "Common/All" among them, opens the plain-text one.
    ASSERT_TRUE(dialog->showPageOf("Common/All"));
    click("tsAll", "cmdViewAbbrevations");
    ASSERT_EQ(docs().count(), 2);
    // The new document is added at index 1 and becomes the active one.
    EXPECT_EQ(docs().activeIndex(), 1);
    EXPECT_EQ(active()->FileName, api->GetAbbreviationFile(9));
}

} // namespace
