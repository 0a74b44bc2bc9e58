/*
 * Drives the main window's document commands end to end: the Syntax menu, tab dragging, the tab
 * menus, re-open, reload and restore, file properties, session files, the dialog filters, names
 * for new documents, and opening and saving unusual files. Each test starts a window through the
 * fixture, which may be given files to open. It queues the scripted prompter's answers before
 * triggering the menu action, by its object name, that will ask for them. It then checks the open
 * documents, the files on disk and what the prompter recorded as shown.
 */
#include "MainWindowFixture.h"

#include "platform/LineFiles.h"
#include "preferences/DialogFilters.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTabBar>

namespace {

// Captions in menu order, with " *" after each checked item; for example "b.cpp *" marks b as the
// active tab.
QStringList menuCaptions(QMenu* menu) {
    QStringList captions;
    for (QAction* item : menu->actions())
        captions << item->text() + (item->isChecked() ? QStringLiteral(" *") : QString());
    return captions;
}

TEST_F(MainWindowTest, SyntaxMenuChangesTheLexerButNotTheLanguage) {
    start({file("a.cpp", "int main() { return 0; }\n")});
    EXPECT_TRUE(window->action("mnuCPPSyntax")->isChecked());
    trigger("mnuJavaSyntax");
    EXPECT_TRUE(window->action("mnuJavaSyntax")->isChecked());
    EXPECT_FALSE(window->action("mnuCPPSyntax")->isChecked());
    // The language code stays 0 while only the lexer's property file changes to java.sci.
    EXPECT_EQ(active()->LanguageCode, 0);
    EXPECT_TRUE(active()->PropertyFile.endsWith("/sci/java.sci"));
    trigger("mnuPlainTextSyntax");
    EXPECT_EQ(active()->Editor->lexerName(), "null");
    // Changing the lexer, even to plain text, does not mark the document modified.
    EXPECT_FALSE(active()->Modified);
}

TEST_F(MainWindowTest, DraggingATabReordersTheDocuments) {
    start({file("t0.cpp"), file("t1.cpp"), file("t2.cpp"), file("t3.cpp")});
    // Moving tab 0 to index 3 puts t0 last; the documents are reordered to match.
    window->tabBar()->moveTab(0, 3);
    EXPECT_EQ(tabNames(), QStringList({"t1.cpp", "t2.cpp", "t3.cpp", "t0.cpp"}));
    // Save and Close act on the document under the tab.
    docs().ActivateDocument(3, true);
    type("moved ");
    trigger("mnuSave");
    // The typed text goes in before the file's default contents, so t0.cpp, not the tab now at
    // index 0, was written.
    EXPECT_EQ(app.read("work/t0.cpp"), "moved int x;\n");
    trigger("mnuCloseFile");
    EXPECT_EQ(tabNames(), QStringList({"t1.cpp", "t2.cpp", "t3.cpp"}));
    const QStringList tabsMenu = menuCaptions(window->findChild<QMenu*>("mnuOpenTabs"));
    // After t0 closes, the tabs menu lists the new order and stars t3, now active.
    EXPECT_EQ(tabsMenu, QStringList({"t1.cpp", "t2.cpp", "t3.cpp *"}));
}

TEST_F(MainWindowTest, ActiveDocumentsMenusFollowTheTabs) {
    start({file("a.cpp"), file("b.cpp")});
    QMenu* tabs = window->findChild<QMenu*>("mnuOpenTabs");
    QMenu* popup = window->findChild<QMenu*>("pmnuOpenDocuments");
    EXPECT_EQ(menuCaptions(tabs), QStringList({"a.cpp", "b.cpp *"}));
    EXPECT_EQ(menuCaptions(popup), QStringList({"a.cpp", "b.cpp *"}));
    // Triggering a tabs-menu item activates that document, and the popup's star moves with it.
    tabs->actions()[0]->trigger();
    EXPECT_EQ(active()->ShortName, "a.cpp");
    EXPECT_EQ(menuCaptions(popup), QStringList({"a.cpp *", "b.cpp"}));
}

TEST_F(MainWindowTest, ReOpenReloadAndRestore) {
    const QString a = file("a.cpp", "original\n");
    start({a});
    type("edited ");
    app.write("work/a.cpp", "changed on disk\n");

    // No keeps the edited buffer. Yes then replaces it with the disk text, yet the document still
    // counts as modified.
    prompter.queueAnswer(PromptAnswer::No);
    trigger("mnuReOpenCurrentFile");
    EXPECT_EQ(active()->documentText(), "edited original\n");
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuReOpenCurrentFile");
    EXPECT_EQ(active()->documentText(), "changed on disk\n");
    EXPECT_TRUE(active()->Modified);

    app.write("work/a.cpp", "again\n");
    prompter.queueAnswer(PromptAnswer::Yes);
    // Reload from the popup menu also takes the disk text when answered Yes.
    trigger("pmnuReloadFile");
    EXPECT_EQ(active()->documentText(), "again\n");

    prompter.queueAnswer(PromptAnswer::Yes);
    // Restore returns to the text read at first open, not to either text loaded later.
    trigger("mnuRestoreOriginalContents");
    EXPECT_EQ(active()->documentText(), "original\n");

    // A new document has nothing to restore; a file gone from disk can't be re-opened.
    docs().NewDocument(0, true, QString(), true);
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuRestoreOriginalContents");
    // An unnamed document has no original buffer, so restore reports it empty.
    EXPECT_EQ(prompter.messageTexts().last(),
              "There is nothing to restore. The original buffer is empty.");
    prompter.queueAnswer(PromptAnswer::Yes);
    trigger("mnuReOpenCurrentFile");
    // Re-opening an unnamed document fails by its tab name, with the operation aborted.
    EXPECT_EQ(prompter.messageTexts().last(),
              "Source_2 does not exist on disk. Operation aborted.");
}

TEST_F(MainWindowTest, PropertiesOfAFileAndOfANewDocument) {
    const QString a = file("a.cpp", "12345");
    start({a});
    trigger("mnuFileProperties");
    // "12345" is five bytes, and the properties message reports that size.
    EXPECT_TRUE(prompter.messageTexts().last().contains("Size: 5 bytes"));
    docs().NewDocument(0, true, QString(), true);
    trigger("mnuFileProperties");
    // The caption combines the product name with the action that failed.
    EXPECT_EQ(prompter.shown().last().text, "Source_2 does not exist on disk.");
    EXPECT_EQ(prompter.shown().last().caption, "OrbIDE 2.0 - Attempting to show File Properties");
}

TEST_F(MainWindowTest, UserSessionFiles) {
    const QString a = file("a.cpp");
    const QString b = file("b.cpp");
    start({a});
    // Tabs are now a, Source_2 and b, with b active.
    docs().NewDocument(0, true, QString(), true);
    docs().OpenDocument(b);
    // The whole session refuses a never-saved document before any dialog.
    trigger("mnuSaveTabGroup");
    EXPECT_EQ(prompter.shown().last().text,
              "Source_2 does not exist on disk. Please give this un-named source file a name "
              "before trying to save the session.");
    EXPECT_EQ(prompter.shown().last().icon, PromptIcon::Error);
    // From the right of tab 2 there is only b.cpp.
    const QString session = app.file("work/mine.otbs");
    prompter.queueSaveFile(session);
    trigger("mnuSaveTabGroupFromRight");
    // The session dialog uses the "Description (*.ext)|*.ext" filter form.
    EXPECT_EQ(prompter.shown().last().request.filter, "OrbIDE Session Files (*.otbs)|*.otbs");
    // The session file holds one full path per line, here only b's.
    EXPECT_EQ(LineFiles::readLines(session), QStringList({b}));

    // Opening a session skips relative lines and files already open.
    app.write("work/other.otbs", ("relative.cpp\n" + a + "\n" + file("c.cpp") + "\n").toUtf8());
    prompter.queueOpenFiles({app.file("work/other.otbs")});
    trigger("mnuOpenTabGroup");
    EXPECT_EQ(tabNames(), QStringList({"a.cpp", "Source_2", "b.cpp", "c.cpp"}));
}

TEST_F(MainWindowTest, FiltersFromTheFilterFileAndTheForcedIndex) {
    // Three description and pattern pairs; the INI file forces index 1.
    app.write("Settings/filter.lst", "Text|*.txt\nC++|*.cpp;*.h\nAll|*.*\n");
    app.write("Settings/Settings.INI",
              "[OpenSave Dialogs]\nForce Filter Index=1\nFilter Index=1\n");
    start();
    // An empty answer opens nothing, but the dialog request is still recorded.
    prompter.queueOpenFiles({});
    trigger("mnuOpen");
    const auto& open = prompter.shown().last();
    EXPECT_EQ(open.request.title, "Open Source File");
    // The pairs are joined with '|' and the string keeps a trailing '|'.
    EXPECT_EQ(open.request.filter, "Text|*.txt|C++|*.cpp;*.h|All|*.*|");
    EXPECT_EQ(open.request.filterIndex, 1);
    EXPECT_TRUE(open.request.multiple);
}

// A new document is saved in its language: the Save dialog opens on the
// language's filter and a name typed without an extension gets the
// language's, so a Pascal program saved as "answer" never has the name its
// compiled program takes.
TEST_F(MainWindowTest, ANewDocumentIsSavedUnderItsLanguagesFilterAndExtension) {
    // One row per language chosen in the New File chooser.
    struct Case {
        int choice; // in the New File chooser
        const char* typed;
        const char* written;
        const char* proposed;
        const char* offered; // the filter the dialog opens on
    };
    const Case cases[] = {
        {5, "answer", "answer.pas", "Source_1.pas", "Pascal Source Files|*.pas;*.pp"},
        {1, "Hello", "Hello.java", "Source_1.java", "Java Source Files|*.java"},
        {0, "shapes.h", "shapes.h", "Source_1.cpp", "C/C++ Source Files|*.cpp;*.c;*.h;*.hpp"},
        {10, "Main", "Main.hs", "Source_1.hs", "Haskell Source Files|*.hs"},
        // Plain text files are often named without one: README stays README.
        {9, "README", "README", "Source_1", "Text Documents|*.txt;*.log;*.dat;*.data"},
    };
    QDir().mkpath(app.file("work"));
    // Read through the same reader the window uses. An empty result stops the test here, since
    // every case compares against it.
    const QString shipped =
        DialogFilters::readFilterFile(app.file("Settings/filter.lst")).value_or(QString());
    ASSERT_FALSE(shipped.isEmpty());
    start();
    // Picks the description and pattern at the zero-based filter index; for "A|*.a|B|*.b" with
    // index 1, parts 2 and 3 give "B|*.b".
    const auto offered = [](const FileDialogRequest& request) {
        const QStringList parts = request.filter.split(u'|');
        return parts.mid(2 * request.filterIndex, 2).join(u'|');
    };
    // Each case makes a new document in one language, saves it under the typed name, and closes
    // it, so every case is proposed Source_1 again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        prompter.clear();
        // Answers the New File chooser with the case's language choice.
        prompter.queueChoice(c.choice);
        trigger("mnuNew");
        type("program x;\n");
        prompter.queueSaveFile(app.file(QStringLiteral("work/") + QLatin1String(c.typed)));
        trigger("mnuSave");
        const ScriptedPrompter::Shown& dialog = prompter.shown().last();
        ASSERT_EQ(dialog.kind, ScriptedPrompter::Kind::SaveFile);
        EXPECT_EQ(dialog.request.fileName, QLatin1String(c.proposed));
        EXPECT_EQ(offered(dialog.request), QLatin1String(c.offered));
        // The filters stay as the user arranged them.
        EXPECT_EQ(dialog.request.filter, shipped);

        EXPECT_EQ(active()->FileName, app.file(QStringLiteral("work/") + QLatin1String(c.written)));
        EXPECT_EQ(app.read(QStringLiteral("work/") + QLatin1String(c.written)), "program x;\n");
        // When an extension was added, nothing was written under the bare typed name.
        if (QLatin1String(c.typed) != QLatin1String(c.written)) {
            EXPECT_FALSE(QFile::exists(app.file(QStringLiteral("work/") + QLatin1String(c.typed))));
        }
        trigger("mnuCloseFile");
    }

    // A filter the preferences force is the one offered; the name still gets
    // the language's extension.
    settings().setBool("OpenSave Dialogs", "Force Filter Index", true);
    // Index 12 is forced, so the dialog opens on that filter instead of the language's own.
    settings().setInt("OpenSave Dialogs", "Filter Index", 12);
    prompter.clear();
    prompter.queueChoice(5);
    trigger("mnuNew");
    type("begin end.\n");
    prompter.queueSaveFile(app.file("work/forced"));
    trigger("mnuSave");
    EXPECT_EQ(prompter.shown().last().request.filterIndex, 12);
    // The typed name "forced" still receives the Pascal extension.
    EXPECT_EQ(active()->FileName, app.file("work/forced.pas"));
}

// With filter.lst gone, start-up reports it once and the Open dialog falls back to the built-in
// filter string.
TEST_F(MainWindowTest, AMissingFilterFileIsReportedAndTheBuiltInFiltersStay) {
    QFile::remove(app.file("Settings/filter.lst"));
    start();
    EXPECT_EQ(prompter.messageTexts(), QStringList({"Filter file not found."}));
    trigger("mnuOpen");
    EXPECT_EQ(prompter.shown().last().request.filter,
              "All Files|*.*|Log Files|*.log|Log Files|*.log");
}

TEST_F(MainWindowTest, OpeningAWarnedNameAMissingFileAndABinaryFile) {
    start();
    // The parentheses in this name draw a warning, but the file still opens.
    const QString odd = file("odd(1).cpp");
    EXPECT_TRUE(docs().OpenDocument(odd));
    EXPECT_TRUE(prompter.messageTexts().last().startsWith("WARNING: " + odd));
    // A missing file is refused, OpenDocument returns false, and the message names the full path.
    EXPECT_FALSE(docs().OpenDocument(app.file("work/none.cpp")));
    EXPECT_EQ(prompter.messageTexts().last(),
              app.file("work/none.cpp") + " does not exist on disk.");
    // The literal is split so the hex escape ends after two digits instead of running into the
    // letters that follow.
    const QByteArray binary = rawBytes("\x7f"
                                       "ELF\x02\x01\x01\x00\x00\x00\xff\xfe text");
    const QString program = file("program", binary);
    EXPECT_TRUE(docs().OpenDocument(program));
    EXPECT_TRUE(prompter.messageTexts().last().contains("does not look like a text file"));
    // Saving it unchanged writes the same bytes back.
    type("");
    // Saved unchanged, the file is written back byte for byte, including bytes that are not text.
    EXPECT_TRUE(docs().SaveDocument(docs().activeIndex(), program));
    EXPECT_EQ(app.read("work/program"), binary);
}

TEST_F(MainWindowTest, SavingKeepsEncodingAndLineBreaks) {
    // A byte that is not valid UTF-8 on its own, plus CR LF breaks; both must survive a save.
    const QByteArray windows = "caf\xe9\r\nline 2\r\n";
    const QString a = file("legacy.pas", windows);
    start({a});
    active()->Editor->setCursorPosition(1, 0);
    type("x");
    trigger("mnuSave");
    EXPECT_EQ(app.read("work/legacy.pas"), "caf\xe9\r\nxline 2\r\n");
}

} // namespace
