// The editor pop-up's C/C++ commands and its web search in the real window,
// on real files.

#include "MainWindowFixture.h"

#include "documents/ui/StructureTreeView.h"

#include <QDesktopServices>
#include <QMenu>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The first of the two messages shown when Show Header File finds nothing. %1 is filled with the
// include folder stored in the preferences, or with a fixed phrase when that key is not set.
const QString kHeaderNotFound =
    QStringLiteral("The header file cannot be located for the current file. Make sure the file "
                   "exists in %1 or in the same directory as your current file.");
// The second message, which always follows kHeaderNotFound.
const QString kHeaderNote = QStringLiteral("Please note: You can also copy the header file into "
                                           "your #include directory set in the Preferences "
                                           "dialog.");
// The counterpart of kHeaderNotFound for Show Source File. %1 takes the stored source folder, or a
// fixed phrase when the key is not set.
const QString kSourceNotFound =
    QStringLiteral("The \".C/.CPP\" file cannot be located for the current file. Make sure the "
                   "file exists in %1 or in the same directory as your current file.");
const QString kSourceNote = QStringLiteral("Please note: You can also copy the source file into "
                                           "your source directory set in the Preferences "
                                           "dialog.");

// Catches the addresses handed to the desktop, without starting a browser.
class OpenedAddresses : public QObject {
    Q_OBJECT
public:
    // Registers this object for the https scheme, so QDesktopServices::openUrl calls the slot open
    // instead of starting a browser. The destructor unregisters it, so the handler lasts only as
    // long as the object's scope in a test.
    OpenedAddresses() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~OpenedAddresses() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    // Every address opened, in the order the handler received them.
    QList<QUrl> urls;
public slots:
    // The slot's name must match the "open" passed to setUrlHandler. The Q_OBJECT macro and the
    // moc include at the end make it callable by name.
    void open(const QUrl& url) { urls << url; }
};

// Returns only the caret's zero-based line; the column is read and dropped.
int caretLine(const Container* c) {
    int line = 0;
    int index = 0;
    c->Editor->getCursorPosition(&line, &index);
    return line;
}

// messages() gives the texts of every box the scripted prompter showed since it was last cleared.
struct CppNavigationTest : MainWindowTest {
    QStringList messages() const { return prompter.messageTexts(); }
};

// The captions of all menus titled "C/C++" are gathered. If a second menu with that title existed,
// its items would be appended and the comparison would fail.
TEST_F(CppNavigationTest, ThePopUpHasTheCppSubMenuAndTheWebSearch) {
    start({file("shape.cpp")});
    QStringList captions;
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        if (menu->title() != "C/C++")
            continue;
        for (QAction* item : menu->actions())
            captions << item->text();
    }
    EXPECT_EQ(captions,
              QStringList({"Show Source File", "Show Header File", "Find Function Declaration"}));
    // The web search item is looked up by its object name, not by its caption.
    EXPECT_EQ(window->action("pmnuGoogleSearchThisWord")->text(), "Google Search");
}

TEST_F(CppNavigationTest, ShowHeaderFileOpensTheHeaderBesideTheSource) {
    const QString source = file("shape.cpp", "#include \"shape.h\"\n");
    const QString header = file("shape.h", "int area();\n");
    start({source});
    trigger("pmnuShowHeaderFile");
    EXPECT_EQ(tabNames(), QStringList({"shape.cpp", "shape.h"}));
    EXPECT_EQ(active()->FileName, header);
    // The header is a C++ document with its trees built.
    EXPECT_EQ(active()->FunctionsTree->nodeCount(), 1);
    EXPECT_TRUE(messages().isEmpty());

    // Back to the source, and on an open header only its tab is activated.
    trigger("pmnuShowSourceFile");
    EXPECT_EQ(active()->FileName, source);
    // The header is already open here, so the tab list stays at two names.
    trigger("pmnuShowHeaderFile");
    EXPECT_EQ(tabNames(), QStringList({"shape.cpp", "shape.h"}));
    EXPECT_EQ(active()->FileName, header);
    EXPECT_TRUE(messages().isEmpty());
}

// The include folder is stored before start, so the command sees it. Its shape.hpp is chosen over
// shape.h beside the source, even though the extensions differ.
TEST_F(CppNavigationTest, TheIncludeFoldersHeaderWinsOverTheOneBesideTheSource) {
    const QString include = app.write("include/shape.hpp", "int area();\n");
    file("shape.h", "int other();\n");
    settings().setString("MAIN", "Include Dir", app.file("include"));
    start({file("shape.cpp")});
    trigger("pmnuShowHeaderFile");
    EXPECT_EQ(active()->FileName, include);
}

// A project keeps its headers where it likes: the header of an open
// project's source is found among the project's files, in its folders, or
// in a tab, wherever the include folder of the preferences points.
TEST_F(CppNavigationTest, ShowHeaderFileFindsTheHeaderOfTheOpenProjectOrAnOpenTab) {
    // One row per way the header can be found. Each row runs in its own folder below work/, so
    // files from earlier rows cannot be found by mistake.
    struct Case {
        const char* what;
        QString folder;      // below work/, holding the project and src/shapes.cpp
        QByteArray project;  // the project file; empty: no project is open
        QString header;      // where the header is, below the folder
        bool headerOpen;     // open in a tab before the command
        QString extraFolder; // named by the project's "Directories"
    };
    // The "dirs" row has no project text of its own. Its project is built in the loop, because
    // Directories needs the absolute path of the extra folder.
    const Case cases[] = {
        {"listed among the project's files",
         "listed",
         "[MAIN]\nProject Type=C++\n[:$PROJECT_DIR/src/shapes.cpp]\nFile Parameters=\n"
         "[:$PROJECT_DIR/headers/shapes.h]\nFile Parameters=\n",
         "headers/shapes.h",
         false,
         {}},
        {"in the project's include folder",
         "include",
         "[MAIN]\nProject Type=C++\nInclude Directory=include\n"
         "[:$PROJECT_DIR/src/shapes.cpp]\nFile Parameters=\n",
         "include/shapes.h",
         false,
         {}},
        {"in a folder of the project's Directories", "dirs", {}, "ext/shapes.hpp", false, "ext"},
        {"listed and open in a tab",
         "open",
         "[MAIN]\nProject Type=C++\n[:$PROJECT_DIR/src/shapes.cpp]\nFile Parameters=\n"
         "[:$PROJECT_DIR/include/shapes.h]\nFile Parameters=\n",
         "include/shapes.h",
         true,
         {}},
        {"open in a tab without a project", "tab", {}, "elsewhere/shapes.h", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = "work/" + c.folder + "/";
        const QString source = app.write(folder + "src/shapes.cpp", "#include \"shapes.h\"\n");
        const QString header = app.write(folder + c.header, "struct Shape {};\n");
        QByteArray projectText = c.project;
        // Replaces the project text with one whose Directories names the extra folder by its
        // absolute path.
        if (!c.extraFolder.isEmpty())
            projectText = "[MAIN]\nProject Type=C++\nDirectories=" +
                          app.file(folder + c.extraFolder).toUtf8() +
                          "\n[:$PROJECT_DIR/src/shapes.cpp]\nFile Parameters=\n";
        // The project goes first, then the header if it should be open, and the source last, so
        // the source is the active tab.
        QStringList arguments;
        if (!projectText.isEmpty())
            arguments << app.write(folder + "shapes.oprj", projectText);
        if (c.headerOpen)
            arguments << header;
        arguments << source;
        // Destroys the previous row's window before the next start, and clears the prompter so
        // that messages() holds only this row's boxes.
        window.reset();
        prompter.clear();
        start(arguments);
        ASSERT_EQ(window->OpenProjects.size(), projectText.isEmpty() ? 0 : 1);
        // The tab count before the command. A header already open must be activated, not opened a
        // second time.
        const int tabs = docs().count();
        ASSERT_EQ(active()->FileName, source);

        trigger("pmnuShowHeaderFile");
        // On failure, the unexpected messages are printed one per line.
        EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
        EXPECT_EQ(active()->FileName, header);
        EXPECT_EQ(docs().count(), c.headerOpen ? tabs : tabs + 1);
    }

    // And back: the source of a header is found the same ways.
    trigger("pmnuShowSourceFile");
    // The window still open is the last row's ("tab"), with elsewhere/shapes.h active. Its source
    // is found because it is open in a tab.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(active()->FileName, app.file("work/tab/src/shapes.cpp"));
    window.reset();
    prompter.clear();
    // Only the project and the header are opened here. The source must be found through the
    // project's list of files.
    start({app.file("work/listed/shapes.oprj"), app.file("work/listed/headers/shapes.h")});
    trigger("pmnuShowSourceFile");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(active()->FileName, app.file("work/listed/src/shapes.cpp"));
}

// Settings are not reset between rows. For each key, the row with nothing stored must therefore
// come before the row that stores a value.
TEST_F(CppNavigationTest, AMissingHeaderOrSourceIsExplainedInTwoMessages) {
    // A source file finds itself as its own source, so each look-up starts
    // from the other kind of file.
    const QString source = file("alone.cpp");
    const QString header = file("single.h");
    // stored is set only when it is not nullptr. first and second are the two expected messages,
    // in order.
    const struct {
        QString document;
        const char* command;
        const char* key;
        const char* stored; // nullptr: the key is not set
        QString first;
        QString second;
    } cases[] = {
        {source, "pmnuShowHeaderFile", "Include Dir", nullptr,
         kHeaderNotFound.arg("the include directory set in the Options dialog"), kHeaderNote},
        {source, "pmnuShowHeaderFile", "Include Dir", "/nowhere/include",
         kHeaderNotFound.arg("/nowhere/include"), kHeaderNote},
        {header, "pmnuShowSourceFile", "Source Dir", nullptr,
         kSourceNotFound.arg("the source directory set in the Options dialog"), kSourceNote},
        {header, "pmnuShowSourceFile", "Source Dir", "", kSourceNotFound.arg(""), kSourceNote},
    };
    // Both files are opened once, and every row reuses this window.
    start({source, header});
    for (const auto& c : cases) {
        if (c.stored)
            settings().setString("MAIN", c.key, c.stored);
        docs().ActivateDocumentByName(c.document, true);
        prompter.clear();
        trigger(c.command);
        EXPECT_EQ(messages(), QStringList({c.first, c.second})) << c.command;
        // Every box shown for the row is an information box with the program's caption.
        for (const auto& shown : prompter.shown()) {
            EXPECT_EQ(shown.icon, PromptIcon::Information);
            EXPECT_EQ(shown.caption, "OrbIDE 2.0");
        }
        // A failed look-up opens no tab and leaves the starting document active.
        EXPECT_EQ(tabNames(), QStringList({"alone.cpp", "single.h"}));
        EXPECT_EQ(active()->FileName, c.document);
    }
}

TEST_F(CppNavigationTest, FindFunctionDeclarationInTheDocumentThenInItsHeader) {
    const QString header = file("shape.h", "class Shape {\n"
                                           "public:\n"
                                           "    void draw(int x);\n"
                                           "};\n"
                                           "int perimeter(int w);\n");
    // The trailing numbers are the zero-based editor lines used with setCursorPosition below.
    const QString source = file("shape.cpp", "#include \"shape.h\"\n"      // 0
                                             "int area();\n"               // 1
                                             "\n"                          // 2
                                             "int area() {\n"              // 3
                                             "    return 1;\n"             // 4
                                             "}\n"                         // 5
                                             "void Shape::draw(int x) {\n" // 6
                                             "}\n"                         // 7
                                             "int perimeter(int w) {\n"    // 8
                                             "}\n");                       // 9
    start({source});
    OrbEditor* editor = active()->Editor;

    // The declaration earlier in the same document.
    editor->setCursorPosition(3, 2);
    trigger("mnuFindFunctionDeclaration");
    EXPECT_EQ(active()->FileName, source);
    EXPECT_EQ(caretLine(active()), 1);
    EXPECT_EQ(editor->selectedText(), "int area();");

    // A member defined outside its class is found in the header by its own
    // name; so is a function whose only other mention here is its definition.
    const struct {
        int line;
        int headerLine;
        const char* selected;
    } cases[] = {
        {6, 2, "    void draw(int x);"},
        {8, 4, "int perimeter(int w);"},
    };
    for (const auto& c : cases) {
        // The previous pass left the header active, so the source is activated again before each
        // case.
        docs().ActivateDocumentByName(source, true);
        active()->Editor->setCursorPosition(c.line, 0);
        trigger("mnuFindFunctionDeclaration");
        EXPECT_EQ(active()->FileName, header) << c.line;
        EXPECT_EQ(caretLine(active()), c.headerLine) << c.line;
        EXPECT_EQ(active()->Editor->selectedText(), c.selected) << c.line;
    }
    EXPECT_TRUE(messages().isEmpty());

    // A line that is no function header does nothing.
    docs().ActivateDocumentByName(source, true);
    editor->setCursorPosition(4, 4);
    trigger("mnuFindFunctionDeclaration");
    EXPECT_EQ(active()->FileName, source);
    EXPECT_EQ(caretLine(active()), 4);
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CppNavigationTest, ADeclarationFoundNowhereLeavesTheCaretWhereItWas) {
    start({file("alone.cpp", "int only(int a) {\n}\n")});
    active()->Editor->setCursorPosition(0, 3);
    // alone.cpp has no earlier declaration and no header, so the command gives the same two
    // messages as Show Header File with the include folder unset.
    trigger("mnuFindFunctionDeclaration");
    // No header: its two messages, and nothing selected.
    EXPECT_EQ(messages(),
              QStringList({kHeaderNotFound.arg("the include directory set in the Options dialog"),
                           kHeaderNote}));
    EXPECT_EQ(caretLine(active()), 0);
    EXPECT_FALSE(active()->Editor->hasSelectedText());
}

TEST_F(CppNavigationTest, WebSearchSendsTheSelectionOrTheWordAtTheCaret) {
    // Created before start and destroyed at the end of the test, so every search in the test goes
    // to this handler.
    OpenedAddresses opened;
    start({file("search.cpp", "int value = compute(two words);  \n")});
    OrbEditor* editor = active()->Editor;
    // In "int value = compute(two words);", columns 20 through 28 are "two words". The end column
    // 29 is exclusive.
    editor->setSelection(0, 20, 0, 29);
    ASSERT_EQ(editor->selectedText(), "two words");
    trigger("pmnuGoogleSearchThisWord");
    ASSERT_EQ(opened.urls.size(), 1);
    // With full encoding the space becomes '+'. The query items hl, q, btnG and meta are expected
    // in that order.
    EXPECT_EQ(opened.urls[0].toString(QUrl::FullyEncoded),
              "https://www.google.com/search?hl=en&q=two+words&btnG=Google+Search&meta=");

    // Without a selection, the word at the caret, which the editor selects.
    editor->setCursorPosition(0, 14);
    // Column 14 falls inside "compute", which covers columns 12 to 18.
    trigger("pmnuGoogleSearchThisWord");
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(QUrlQuery(opened.urls[1]).queryItemValue("q"), "compute");
    EXPECT_EQ(editor->selectedText(), "compute");

    // Between blanks there is nothing to search for.
    editor->setCursorPosition(0, 32);
    // Column 32 lies between the two trailing blanks. No address is added and no box is shown.
    trigger("pmnuGoogleSearchThisWord");
    EXPECT_EQ(opened.urls.size(), 2);
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace

#include "test_cpp_navigation_commands.moc"
