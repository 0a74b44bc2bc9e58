/*
 * Drives the preferences dialog through the main window's menu and checks what reaches the open
 * documents and the file dialogs once OK is pressed. The fixture finds each new dialog among the
 * window's children, then finds controls by object name inside a named page of that dialog. The
 * first test checks how the command is placed, that unsaved text is copied to the FailSafe folder
 * before the dialog appears, and that the dialog is modeless. The second checks that the C++
 * page's tab settings reach C++ documents, including one that is only shown later. The third
 * checks that file filters reach the Open and Save As prompts.
 */
#include "MainWindowFixture.h"

#include "preferences/ui/Options.h"
#include "shell/FailSafeIndex.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

struct PreferencesFromWindowTest : MainWindowTest {
    // Returns the newest options dialog by taking the last TfrmOptions child that the window holds
    // after the command, or nullptr if the command made none.
    TfrmOptions* openDialog() {
        trigger("mnuOrbIDEOptions");
        const QList<TfrmOptions*> all = window->findChildren<TfrmOptions*>();
        return all.isEmpty() ? nullptr : all.last();
    }
    // Looks only inside the page widget with the given name, so a control is found on the page the
    // test means even if another page has a control with the same name.
    template <typename T> static T* on(TfrmOptions* dialog, const char* page, const char* name) {
        return dialog->findChild<QWidget*>(QString::fromLatin1(page))
            ->findChild<T*>(QString::fromLatin1(name));
    }
    static void press(TfrmOptions* dialog, const char* page, const char* button) {
        dialog->findChild<QWidget*>(QString::fromLatin1(page))
            ->findChild<QPushButton*>(QString::fromLatin1(button))
            ->click();
    }
    // Searches the whole dialog rather than one page, for the buttons that sit outside the pages,
    // such as cmdOk.
    static void press(TfrmOptions* dialog, const char* button) {
        dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
};

TEST_F(PreferencesFromWindowTest, TheMenuCommandCopiesTheDocumentsThenOpensAModelessDialog) {
    start();
    QMenu* options = window->menuBar()->findChild<QMenu*>("mnuOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title(), "&Options");
    QAction* command = window->action("mnuOrbIDEOptions");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), "OrbIDE  Preferences...");
    EXPECT_TRUE(options->actions().contains(command));
    EXPECT_TRUE(command->isEnabled()); // no document needed

    // type() inserts at the caret, which is at the start, so the document becomes "unsaved int a;"
    // without being saved, and that is the text the FailSafe copy must hold.
    const QString path = file("work.cpp", "int a;\n");
    ASSERT_TRUE(docs().OpenDocument(path));
    type("unsaved ");
    TfrmOptions* first = openDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The unsaved text was copied before the dialog came up.
    const std::optional<FailSafeIndex> index =
        FailSafeIndex::read(app.file(QStringLiteral("FailSafe/Index.txt")));
    ASSERT_TRUE(index.has_value());
    ASSERT_EQ(index->entries.size(), 1);
    EXPECT_EQ(index->entries[0].path, path);
    EXPECT_TRUE(app.read("FailSafe/" + index->entries[0].copy).contains("unsaved int a;"));

    // Each use makes a dialog of its own, and the window goes on working.
    TfrmOptions* second = openDialog();
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    // Select All still reaches the active editor while both dialogs are open, which shows that
    // neither dialog blocks the window.
    trigger("mnuSelectAll");
    EXPECT_TRUE(active()->Editor->hasSelectedText());
}

TEST_F(PreferencesFromWindowTest, OkMakesEveryOpenDocumentApplyTheNewSettings) {
    const QString a = file("a.cpp", "\tint a;\n");
    const QString b = file("b.cpp", "\tint b;\n");
    const QString h = file("c.h", "\tint c;\n");
    const QString text = file("d.txt", "plain\n");
    start({a, b, h, text});
    ASSERT_EQ(docs().count(), 4);
    // Two C++ documents shown once, one never shown since it was opened.
    docs().ActivateDocument(1, true);
    docs().ActivateDocument(0, true);
    Container* shown = docs().Documents[1];
    Container* neverShown = docs().Documents[2];
    // The starting width is 4, so the change to 6 can be seen.
    EXPECT_EQ(shown->Editor->tabWidth(), 4);

    TfrmOptions* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->showPageOf("C++"));
    on<QComboBox>(dialog, "tsCpp", "cboTabWidth")->setCurrentText("6");
    on<QCheckBox>(dialog, "tsCpp", "chkTabsIntoSpaces")->setChecked(false);
    press(dialog, "cmdOk");

    for (Container* c : {docs().Documents[0], shown}) {
        EXPECT_EQ(c->Editor->tabWidth(), 6) << c->ShortName.toStdString();
        EXPECT_TRUE(c->Editor->indentationsUseTabs()) << c->ShortName.toStdString();
        // Applying new editor settings must not mark a document as modified.
        EXPECT_FALSE(c->Modified);
    }
    // The plain-text document keeps its own section's settings.
    EXPECT_EQ(docs().Documents[3]->Editor->tabWidth(), 4);
    // The other gets them, with its language, when it is first shown.
    docs().ActivateDocument(2, true);
    EXPECT_EQ(neverShown->Editor->tabWidth(), 6);
    // The language properties are loaded only when the document is first activated, and that is
    // when the new tab width reaches it.
    EXPECT_TRUE(neverShown->PropertiesLoaded);
}

TEST_F(PreferencesFromWindowTest, FiltersSetInTheDialogReachTheOpenDialog) {
    start();
    TfrmOptions* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->showPageOf("Dialogs"));
    // Clearing the list first leaves exactly the three filters added below, in that order.
    press(dialog, "tsDialogs", "cmdClearAll");
    const std::pair<const char*, const char*> filters[] = {
        {"Text", "*.txt"}, {"C++", "*.cpp;*.h"}, {"All", "*.*"}};
    for (const auto& [description, pattern] : filters) {
        on<QLineEdit>(dialog, "tsDialogs", "txtDescription")->setText(description);
        on<QLineEdit>(dialog, "tsDialogs", "txtExtension")->setText(pattern);
        press(dialog, "tsDialogs", "cmdAddNew");
    }
    on<QComboBox>(dialog, "tsDialogs", "cboFilterIndex")->setCurrentIndex(1);
    on<QCheckBox>(dialog, "tsDialogs", "chkForceFilterIndex")->setChecked(true);
    press(dialog, "cmdOk");
    // Each filter is stored as description|pattern on its own line, ending with CRLF.
    EXPECT_EQ(app.read("Settings/filter.lst"), "Text|*.txt\r\nC++|*.cpp;*.h\r\nAll|*.*\r\n");

    for (const char* command : {"mnuOpen", "mnuNew"}) {
        prompter.clear();
        // New asks a question, answered with choice 0, and opens no file dialog of its own, so
        // Save As on the new document is used to show the save dialog; its queued empty answer
        // ends that prompt.
        if (QByteArray(command) == "mnuNew") {
            prompter.queueChoice(0);
            trigger("mnuNew");
            prompter.queueSaveFile(QString());
            trigger("mnuSaveAs");
        } else {
            trigger(command);
        }
        const QList<ScriptedPrompter::Shown> shown = prompter.shown();
        ASSERT_FALSE(shown.isEmpty());
        // The Qt-style prompt gets every description and pattern joined by '|', with a trailing
        // '|', and the filter index set in the combo box is passed on unchanged.
        EXPECT_EQ(shown.last().request.filter, "Text|*.txt|C++|*.cpp;*.h|All|*.*|") << command;
        EXPECT_EQ(shown.last().request.filterIndex, 1) << command;
    }
}

} // namespace
