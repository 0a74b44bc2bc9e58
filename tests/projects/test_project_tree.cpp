/*
 * Exercises the project tree and its command handlers on top of the main-window fixture, using
 * real files under a scratch folder. Most tests follow the same pattern. They write a project
 * file, usually the worked example with its placeholders expanded, and open it in the tree. They
 * then drive a command slot, a key or mouse event, or a hook, feeding answers through the scripted
 * prompter. Finally they check the tree dump, the project file's lines, the files on disk, the
 * window's open-project list and the prompts that were recorded. Prompter answers must be queued
 * before the command that consumes them, because the command reads them synchronously while it
 * runs.
 */
#include "documents/ui/SessionManager.h"
#include "e2e/MainWindowFixture.h"
#include "projects/ProjectServices.h"
#include "projects/ui/ProjectCommands.h"
#include "projects/ui/ProjectTree.h"
#include "widgets/CommandTable.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <map>

namespace {

// The exact text that six commands show when no node is selected; the test compares it verbatim,
// so it must match character for character.
const QString kNoProjectSelected = QStringLiteral(
    "No project selected? If you *do* have selected a project but you are getting this message, "
    "it means I have found where the error is and it will be fixed. Please report this message.");

// The worked example, with this machine's paths: <dir> is the project
// directory, <work> the folder above it.
const char* const kDemoProject = "[MAIN]\n"
                                 "Project Type=C++\n"
                                 "Compiler Name=GCC\n"
                                 "Compiler Index=3\n"
                                 "Compiler Location=/usr/bin/c++\n"
                                 "Source Directory=src\n"
                                 "Include Directory=include\n"
                                 "Binary Directory=bin\n"
                                 "Import Directory=import\n"
                                 "Compilation Type=0\n"
                                 "Command String=\n"
                                 "Directories=\n"
                                 "Source Paths=\n"
                                 "Class Paths=\n"
                                 "Use Short Paths=1\n"
                                 "Documents=<work>/Specs/protocol.txt\n"
                                 "[:$PROJECT_DIR/src/main.cpp]\n"
                                 "File Parameters=\n"
                                 "File Command String=$(PRJCOMP) $(CMPFILE)\n"
                                 "File Include Dirs=\n"
                                 "Use Short Paths=0\n"
                                 "[:$PROJECT_DIR/src/net.cpp]\n"
                                 "File Parameters=-c -w-8004\n"
                                 "File Command String=$(PRJCOMP) $(CMPFILE) -c -w-8004\n"
                                 "File Include Dirs=<dir>/include\n"
                                 "Use Short Paths=1\n";

// A tree of its own, with its own command table, over the window's
// documents and open projects.
struct ProjectTreeTest : MainWindowTest {
    // Parent widget of the command table; it is reset last so the table never outlives its parent.
    std::unique_ptr<QWidget> commandWindow;
    std::unique_ptr<CommandTable> commands;
    // Built against the window's OpenProjects list, so opening and closing through this tree
    // changes that list, and the tests check it there.
    std::unique_ptr<ProjectTree> tree;
    // Plain alias of the tree, used where only the QTreeWidget side is needed (items, current
    // item, events).
    ProjectTree* tv = nullptr;
    std::unique_ptr<ProjectCommands> ownedCommands;
    ProjectCommands* projectCommands = nullptr;
    // Counts calls of the callback handed to ProjectCommands; the file-rename test only requires
    // it to be above zero after a rename.
    int failSafeRuns = 0;
    // The scratch folder above the project; external documents and other projects are written
    // here.
    QString work;
    QString dir;
    QString demo;

    // Order matters: the command table must exist before the tree, and the tree before
    // ProjectCommands, because each is passed by reference to the next.
    void SetUp() override {
        start();
        commandWindow = std::make_unique<QWidget>();
        commands = std::make_unique<CommandTable>(commandWindow.get());
        tree = std::make_unique<ProjectTree>(*commands, window->OpenProjects, prompter);
        ownedCommands = std::make_unique<ProjectCommands>(*tree, *commands, docs(), api->folders(),
                                                          prompter, [this] { ++failSafeRuns; });
        // Called only after ProjectCommands exists, and before any test reads popupMenu() or
        // action().
        tree->PlacePopup();
        tv = tree.get();
        projectCommands = ownedCommands.get();
        work = app.file(QStringLiteral("work"));
        dir = work + QStringLiteral("/Demo");
        demo = dir + QStringLiteral("/Demo.OPRJ");
        // src and include match the worked example's source paths and its "File Include
        // Dirs=<dir>/include"; Specs holds its external document.
        QDir().mkpath(dir + QStringLiteral("/src"));
        QDir().mkpath(dir + QStringLiteral("/include"));
        QDir().mkpath(work + QStringLiteral("/Specs"));
        // Drops anything recorded during start-up, so every test's checks on prompter.shown()
        // begin from an empty record.
        prompter.clear();
    }
    // Destroys in reverse order of construction: ProjectCommands first since it holds the tree and
    // table, then everything before the base fixture is torn down, so nothing outlives the window
    // state it refers to.
    void TearDown() override {
        ownedCommands.reset();
        tree.reset();
        commands.reset();
        commandWindow.reset();
        MainWindowTest::TearDown();
    }

    // Turns placeholders into this machine's paths; for example "File Include Dirs=<dir>/include"
    // becomes dir + "/include". The result never contains "<work>", so the order of the two
    // replaces does not change it.
    QString expand(QString text) const {
        return text.replace(QLatin1String("<dir>"), dir).replace(QLatin1String("<work>"), work);
    }
    // A failed open is only an EXPECT, so the test goes on and fails later on content. It returns
    // the path so callers can create and name a file in one statement.
    QString write(const QString& path, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The worked example with its two sources and its document on disk.
    void writeDemo() const {
        // Latin-1 text from the literal, placeholders expanded, then written as UTF-8.
        write(demo, expand(QString::fromLatin1(kDemoProject)).toUtf8());
        write(dir + QStringLiteral("/src/main.cpp"), "int main() { return 0; }\n");
        write(dir + QStringLiteral("/src/net.cpp"), "int net;\n");
        write(work + QStringLiteral("/Specs/protocol.txt"), "protocol\n");
    }
    // Requires a trailing newline and chops it, so the split yields no empty last entry;
    // "[MAIN]\nProject Type=D\n" gives {"[MAIN]", "Project Type=D"}.
    QStringList lines(const QString& path) const {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.endsWith(u'\n'));
        text.chop(1);
        return text.split(u'\n');
    }
    QStringList demoLines() const { return lines(demo); }

    // One line per node: indentation by depth, kind, image, text.
    QStringList dump() const {
        QStringList out;
        for (QTreeWidgetItemIterator it(tv); *it; ++it) {
            int depth = 0;
            for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            out << QString(depth * 2, u' ') +
                       QString::number((*it)->data(0, ProjectTree::kKindRole).toInt()) + u' ' +
                       QString::number((*it)->data(0, ProjectTree::kImageRole).toInt()) + u' ' +
                       (*it)->text(0);
        }
        return out;
    }
    // The first node whose text is exactly this.
    QTreeWidgetItem* node(const QString& text, int occurrence = 0) const {
        const QList<QTreeWidgetItem*> found =
            tv->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return occurrence < found.size() ? found[occurrence] : nullptr;
    }
    void select(const QString& text) const {
        QTreeWidgetItem* item = node(text);
        // The ASSERT only leaves this helper, not the calling test, which then continues with the
        // old current item.
        ASSERT_NE(item, nullptr) << text.toStdString();
        tv->setCurrentItem(item);
    }
    void pressDelete() const {
        // Sent straight to the tree widget, not its viewport, which is where the tree handles
        // Delete.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(tv, &press);
    }
    // Gathers texts of prompts of one kind, expects exactly one, and returns it (empty when none
    // were shown).
    QString only(ScriptedPrompter::Kind kind) const {
        QStringList texts;
        for (const auto& shown : prompter.shown())
            if (shown.kind == kind)
                texts << shown.text;
        EXPECT_EQ(texts.size(), 1) << texts.join(u'|').toStdString();
        return texts.value(0);
    }
};

// In the expected dump, kinds 0 to 7 are project, path group, [FILES], file caption, relative
// path, [Documents], document caption and document path. The path entry and [FILES] carry the
// project-type image, which is 1 for C++.
TEST_F(ProjectTreeTest, OpensTheWorkedExampleWithEveryNodeKindAndImage) {
    writeDemo();
    ASSERT_TRUE(tree->OpenProject(demo));
    // File captions are the bare file name; their child holds the path after $PROJECT_DIR.
    // Document captions are the name, with the full path below.
    EXPECT_EQ(dump(),
              QStringList({
                  QStringLiteral("0 0 Demo.OPRJ"),
                  QStringLiteral("  1 12 Project Path"),
                  QStringLiteral("    1 1 ") + demo,
                  QStringLiteral("  2 1 [FILES]"),
                  QStringLiteral("    3 12 main.cpp"),
                  QStringLiteral("      4 13 /src/main.cpp"),
                  QStringLiteral("    3 12 net.cpp"),
                  QStringLiteral("      4 13 /src/net.cpp"),
                  QStringLiteral("  5 11 [Documents]"),
                  QStringLiteral("    6 13 protocol.txt"),
                  QStringLiteral("      7 13 ") + work + QStringLiteral("/Specs/protocol.txt"),
              }));
    EXPECT_EQ(window->OpenProjects, QStringList{demo});
    EXPECT_EQ(tv->currentItem(), tv->topLevelItem(0));
    EXPECT_TRUE(tv->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(node(QStringLiteral("[FILES]"))->isExpanded());
    EXPECT_TRUE(node(QStringLiteral("[Documents]"))->isExpanded());
    // Each file is the project folder joined with its relative part, in section order.
    EXPECT_EQ(tree->projectFiles(demo), QStringList({dir + QStringLiteral("/src/main.cpp"),
                                                     dir + QStringLiteral("/src/net.cpp")}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ProjectTreeTest, OpensAProjectWrittenOnWindows) {
    // CRLF line ends, backslash separators and documents split by " ; " in the Windows style.
    write(demo, "[MAIN]\r\nProject Type=JAVA\r\nCompiler Name=JAVA\r\n"
                "Documents=C:\\Work\\notes.txt ; C:\\Work\\Specs\\protocol.txt\r\n"
                "[:$PROJECT_DIR\\src\\Main.java]\r\nFile Parameters=\r\n"
                "File Command String=$(PRJCOMP) $(CMPFILE)\r\n"
                "[:$PROJECT_DIR\\Util.java]\r\nFile Parameters=-g\r\n");
    ASSERT_TRUE(tree->OpenProject(demo));
    // JAVA gives image 2 on the path entry and [FILES]. Relative paths are shown with forward
    // slashes, while document paths stay exactly as written.
    EXPECT_EQ(dump(), QStringList({
                          QStringLiteral("0 0 Demo.OPRJ"),
                          QStringLiteral("  1 12 Project Path"),
                          QStringLiteral("    1 2 ") + demo,
                          QStringLiteral("  2 2 [FILES]"),
                          QStringLiteral("    3 12 Main.java"),
                          QStringLiteral("      4 13 /src/Main.java"),
                          QStringLiteral("    3 12 Util.java"),
                          QStringLiteral("      4 13 /Util.java"),
                          QStringLiteral("  5 11 [Documents]"),
                          QStringLiteral("    6 13 C:\\Work\\notes.txt"),
                          QStringLiteral("      7 13 C:\\Work\\notes.txt"),
                          QStringLiteral("    6 13 C:\\Work\\Specs\\protocol.txt"),
                          QStringLiteral("      7 13 C:\\Work\\Specs\\protocol.txt"),
                      }));
    select(QStringLiteral("Main.java"));
    // The backslash section resolves to a forward-slash path under the project folder.
    EXPECT_EQ(tree->SelectedFilePath(), dir + QStringLiteral("/src/Main.java"));

    // Its sections are found through either separator: removing the first
    // file rewrites the project without it, in our own line ends.
    projectCommands->pmnuRemoveFromProjectClick();
    // Only the removed section's two lines disappear; the other lines keep their backslashes and
    // are rewritten with "\n", which lines() requires.
    EXPECT_EQ(demoLines(), QStringList({"[MAIN]", "Project Type=JAVA", "Compiler Name=JAVA",
                                        "Documents=C:\\Work\\notes.txt ; "
                                        "C:\\Work\\Specs\\protocol.txt",
                                        "[:$PROJECT_DIR\\Util.java]", "File Parameters=-g"}));
    EXPECT_EQ(tree->projectFiles(demo), QStringList{dir + QStringLiteral("/Util.java")});
}

TEST_F(ProjectTreeTest, ProjectTypeGivesTheImage) {
    // Case is ignored (JAVA and java both give 2); an empty or unlisted type gives 0.
    const std::map<QString, int> cases = {{"C++", 1}, {"JAVA", 2},   {"java", 2},   {"D", 3},
                                          {"C#", 4},  {"VB.NET", 5}, {"PASCAL", 6}, {"HASKELL", 14},
                                          {"", 0},    {"COBOL", 0}};
    for (const auto& [type, image] : cases)
        EXPECT_EQ(ProjectTree::ProjectTypeImageIndex(type), image) << type.toStdString();
}

TEST_F(ProjectTreeTest, RefusesAProjectOpenTwiceOrUnreadable) {
    writeDemo();
    // A second open of the same path is refused with an Information prompt; a missing file is
    // refused with an Error prompt. Neither adds a node or a list entry.
    ASSERT_TRUE(tree->OpenProject(demo));
    EXPECT_FALSE(tree->OpenProject(demo));
    EXPECT_EQ(tv->topLevelItemCount(), 1);
    EXPECT_EQ(window->OpenProjects, QStringList{demo});

    const QString missing = work + QStringLiteral("/Gone/Gone.OPRJ");
    EXPECT_FALSE(tree->OpenProject(missing));
    EXPECT_EQ(tv->topLevelItemCount(), 1);
    EXPECT_EQ(window->OpenProjects, QStringList{demo});
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].text, demo + QStringLiteral(" is already open."));
    EXPECT_EQ(prompter.shown()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompter.shown()[1].text, QStringLiteral("Cannot open ") + missing);
    EXPECT_EQ(prompter.shown()[1].icon, PromptIcon::Error);
}

TEST_F(ProjectTreeTest, ClosingKeepsTheOpenProjectsInStep) {
    QStringList paths;
    // Each project sits in its own folder: work/A/A.OPRJ, work/B/B.OPRJ, work/C/C.OPRJ.
    for (const char* name : {"A", "B", "C"}) {
        const QString path = work + u'/' + QLatin1String(name) + u'/' + QLatin1String(name) +
                             QStringLiteral(".OPRJ");
        write(path, "[MAIN]\nProject Type=D\n");
        ASSERT_TRUE(tree->OpenProject(path));
        paths << path;
    }
    EXPECT_EQ(window->OpenProjects, paths);

    // Close the second from a node deep inside it, then the new second with
    // the Delete key on its path entry.
    tv->setCurrentItem(node(QStringLiteral("[Documents]"), 1));
    // The [Documents] node chosen is B's (occurrence 1), so closing walks up from a nested node to
    // its project.
    projectCommands->pmnuCloseProjectClick();
    EXPECT_EQ(window->OpenProjects, QStringList({paths[0], paths[2]}));
    // After B is closed, C moves to top-level index 1.
    EXPECT_EQ(tv->topLevelItem(1)->text(0), QStringLiteral("C.OPRJ"));

    // The node whose text is C's full path is the entry under Project Path; Delete there closes
    // the whole project.
    tv->setCurrentItem(node(paths[2]));
    pressDelete();
    EXPECT_EQ(window->OpenProjects, QStringList{paths[0]});
    ASSERT_EQ(tv->topLevelItemCount(), 1);
    EXPECT_EQ(tv->topLevelItem(0)->text(0), QStringLiteral("A.OPRJ"));
    // Closing writes nothing and asks nothing.
    EXPECT_EQ(lines(paths[1]), QStringList({"[MAIN]", "Project Type=D"}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ProjectTreeTest, SelectionGivesTheProjectAtEveryDepth) {
    // With no project open, all three getters return the string "0" rather than an empty string.
    EXPECT_EQ(tree->SelectedProjectPath(), QStringLiteral("0"));
    EXPECT_EQ(tree->SelectedProjectDir(), QStringLiteral("0"));
    EXPECT_EQ(tree->SelectedFilePath(), QStringLiteral("0"));

    writeDemo();
    const QString other = work + QStringLiteral("/Other/Other.OPRJ");
    // A minimal project with one file section and no [Documents] entries.
    write(other, "[MAIN]\n[:$PROJECT_DIR/x.c]\n");
    ASSERT_TRUE(tree->OpenProject(demo));
    ASSERT_TRUE(tree->OpenProject(other));

    // Every node of both projects must resolve to its own top-level project.
    for (QTreeWidgetItemIterator it(tv); *it; ++it) {
        tv->setCurrentItem(*it);
        QTreeWidgetItem* top = *it;
        while (top->parent())
            top = top->parent();
        const QString project = tv->indexOfTopLevelItem(top) == 0 ? demo : other;
        EXPECT_EQ(tree->SelectedProjectNode(), top);
        SCOPED_TRACE((*it)->text(0).toStdString());
        EXPECT_EQ(tree->SelectedProjectPath(), project);
        EXPECT_EQ(tree->SelectedProjectDir(), QFileInfo(project).absolutePath());
        const int kind = ProjectTree::kindOf(*it);
        // Only file captions and their relative-path children give a file path; it is the project
        // folder plus the relative text, which starts with "/".
        if (kind == ProjectTree::FileNode || kind == ProjectTree::RelativePathNode) {
            const QString relative =
                kind == ProjectTree::FileNode ? (*it)->child(0)->text(0) : (*it)->text(0);
            EXPECT_EQ(tree->SelectedFilePath(), QFileInfo(project).absolutePath() + relative);
        } else {
            EXPECT_EQ(tree->SelectedFilePath(), QStringLiteral("0"));
        }
    }
    select(QStringLiteral("/x.c"));
    // "/x.c" under Other resolves against Other's folder, not the demo's.
    EXPECT_EQ(tree->SelectedFilePath(), work + QStringLiteral("/Other/x.c"));
    EXPECT_EQ(tree->SelectedFileNode(), node(QStringLiteral("x.c")));
}

TEST_F(ProjectTreeTest, PopupEnablingFollowsTheSelectedKind) {
    writeDemo();
    // The items whose enabled state the tree sets each time the pop-up is about to show.
    const QStringList governed = {"pmnuRenameFile",
                                  "pmnuRemoveFromProject",
                                  "pmnuFileProperties",
                                  "pmnuCompileProject",
                                  "pmnuRenameProject",
                                  "pmnuCloseProject",
                                  "pmnuProjectProperties",
                                  "pmnuSaveProject",
                                  "pmnuProjectOptions",
                                  "pmnuAddNewProjectFile",
                                  "pmnuAddExistingFiles",
                                  "pmnuAddExternalDocuments",
                                  "pmnuRemoveExternalDocument",
                                  "pmnuDuplicateFile",
                                  "pmnuFileOptions"};
    const QStringList projectWide = {
        "pmnuCompileProject",       "pmnuRenameProject",     "pmnuCloseProject",
        "pmnuProjectProperties",    "pmnuSaveProject",       "pmnuProjectOptions",
        "pmnuAddExternalDocuments", "pmnuAddNewProjectFile", "pmnuAddExistingFiles"};
    const QStringList fileItems = {"pmnuRenameFile", "pmnuRemoveFromProject", "pmnuFileProperties",
                                   "pmnuDuplicateFile", "pmnuFileOptions"};
    const QStringList documentItems = {"pmnuFileProperties", "pmnuRemoveExternalDocument"};
    // Emits aboutToShow directly so the enabling runs without opening the menu, then reports the
    // enabled items sorted for comparison.
    const auto enabledItems = [&] {
        tree->popupMenu()->aboutToShow();
        QStringList on;
        for (const QString& name : governed)
            if (tree->action(name)->isEnabled())
                on << name;
        on.sort();
        return on;
    };
    // Sorts the expected lists so they compare with enabledItems' sorted output.
    const auto sorted = [](QStringList list) {
        list.removeDuplicates();
        list.sort();
        return list;
    };
    // The main menu's Compile Project is the pop-up item's command.
    QAction* mainMenuCompile = commands->action(QStringLiteral("mnuCompileProject"));
    ASSERT_NE(mainMenuCompile, nullptr);

    // Nothing is selected, so every governed item and the main menu's compile entry are disabled.
    EXPECT_EQ(enabledItems(), QStringList());
    EXPECT_FALSE(mainMenuCompile->isEnabled());
    // Items outside the rules stay usable without a project.
    EXPECT_TRUE(tree->action(QStringLiteral("pmnuCreateNewProject"))->isEnabled());
    EXPECT_TRUE(tree->action(QStringLiteral("pmnuOpenExistingProject"))->isEnabled());

    ASSERT_TRUE(tree->OpenProject(demo));
    const QString docPath = work + QStringLiteral("/Specs/protocol.txt");
    // Project-level nodes enable only the project-wide set. File captions and their paths add the
    // file items; document captions and paths add the document items. File Properties belongs to
    // both extra sets.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"Demo.OPRJ", projectWide},
        {"Project Path", projectWide},
        {demo, projectWide},
        {"[FILES]", projectWide},
        {"main.cpp", projectWide + fileItems},
        {"/src/net.cpp", projectWide + fileItems},
        {"[Documents]", projectWide},
        {"protocol.txt", projectWide + documentItems},
        {docPath, projectWide + documentItems},
    };
    for (const auto& [text, expected] : cases) {
        select(text);
        EXPECT_EQ(enabledItems(), sorted(expected)) << text.toStdString();
        EXPECT_TRUE(mainMenuCompile->isEnabled());
    }
    // Clearing the selection disables everything again, including the main menu entry.
    tv->clearSelection();
    EXPECT_EQ(enabledItems(), QStringList());
    EXPECT_FALSE(mainMenuCompile->isEnabled());
}

TEST_F(ProjectTreeTest, PathsComeFromTheNodesWhateverTheirCaptionsShow) {
    // Blanks, "&", "#", brackets and letters beyond ASCII in every part.
    const QString odd = work + QStringLiteral("/Pro ject & Co [1] \u00fc");
    // The section name is written as UTF-8 bytes so that it names the same file as the source path
    // written just below.
    const QString project =
        write(odd + QStringLiteral("/P #1.OPRJ"), "[MAIN]\nProject Type=D\n"
                                                  "[:$PROJECT_DIR/src dir/a b&c (2) \xc3\xa9.d]\n"
                                                  "Use Short Paths=0\n");
    const QString source = write(odd + QStringLiteral("/src dir/a b&c (2) \u00e9.d"), "");
    ASSERT_TRUE(tree->OpenProject(project));
    EXPECT_EQ(tree->SelectedProjectPath(), project);
    EXPECT_EQ(tree->projectFiles(project), QStringList{source});

    // What the nodes show is only shown: changed captions change no path.
    QTreeWidgetItem* entry = node(QStringLiteral("/src dir/a b&c (2) \u00e9.d"));
    ASSERT_NE(entry, nullptr);
    QTreeWidgetItem* file = entry->parent();
    // Every caption is overwritten; the results below must therefore come from the data the nodes
    // carry, such as kPathRole, not from their text.
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        (*it)->setText(0, QStringLiteral("shown"));
    tv->setCurrentItem(entry);
    EXPECT_EQ(tree->SelectedFilePath(), source);
    EXPECT_EQ(tree->SelectedProjectPath(), project);
    EXPECT_EQ(tree->SelectedProjectDir(), odd);
    tv->setCurrentItem(file);
    EXPECT_EQ(tree->SelectedFilePath(), source);
    EXPECT_EQ(tree->projectFiles(project), QStringList{source});
    EXPECT_EQ(tree->projectNode(project), tv->topLevelItem(0));

    // Renames carry the paths along.
    prompter.queueInput(QStringLiteral("x &y.d"));
    prompter.queueAnswer(PromptAnswer::Yes);
    projectCommands->pmnuRenameFileClick();
    const QString renamed = odd + QStringLiteral("/src dir/x &y.d");
    EXPECT_TRUE(QFile::exists(renamed));
    EXPECT_EQ(tree->SelectedFilePath(), renamed);
    EXPECT_EQ(entry->text(0), QStringLiteral("/src dir/x &y.d"));
    EXPECT_EQ(entry->data(0, ProjectTree::kPathRole).toString(), renamed);
    prompter.queueInput(QStringLiteral("Q &2.OPRJ"));
    projectCommands->pmnuRenameProjectClick();
    const QString renamedProject = odd + QStringLiteral("/Q &2.OPRJ");
    EXPECT_EQ(tree->SelectedProjectPath(), renamedProject);
    EXPECT_EQ(tree->projectFiles(renamedProject), QStringList{renamed});
    EXPECT_EQ(window->OpenProjects, QStringList{renamedProject});
    // The project's path entry, under Project Path, shows the new project path.
    EXPECT_EQ(tv->topLevelItem(0)->child(0)->child(0)->text(0), renamedProject);
}

TEST_F(ProjectTreeTest, RightPressAndThePopUpPickTheNodeUnderThePointer) {
    writeDemo();
    ASSERT_TRUE(tree->OpenProject(demo));
    // The widget must be shown and sized so visualItemRect gives real positions for the events.
    tv->resize(400, 600);
    tv->show();
    QWidget* viewport = tv->viewport();
    const auto centreOf = [&](const QString& text) {
        QTreeWidgetItem* item = node(text);
        EXPECT_NE(item, nullptr) << text.toStdString();
        return item ? tv->visualItemRect(item).center() : QPoint();
    };
    // Both press and release go to the viewport; the press alone is what moves the current item,
    // as the check below expects.
    const auto rightClick = [&](const QPoint& at) {
        const QPointF global = viewport->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &release);
    };
    QAction* renameFile = tree->action(QStringLiteral("pmnuRenameFile"));
    QAction* removeDocument = tree->action(QStringLiteral("pmnuRemoveExternalDocument"));

    // A right press on a file caption selects it and refreshes the enabling: the file items turn
    // on and the document items turn off.
    rightClick(centreOf(QStringLiteral("main.cpp")));
    EXPECT_EQ(tv->currentItem(), node(QStringLiteral("main.cpp")));
    EXPECT_TRUE(renameFile->isEnabled());
    EXPECT_FALSE(removeDocument->isEnabled());

    // The pop-up opens over the node it was asked for, enabled for it.
    const QPoint at = centreOf(QStringLiteral("protocol.txt"));
    // A mouse context-menu event at a document caption selects that node, shows the pop-up and
    // enables it for documents.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menu);
    EXPECT_EQ(tv->currentItem(), node(QStringLiteral("protocol.txt")));
    EXPECT_TRUE(tree->popupMenu()->isVisible());
    EXPECT_FALSE(renameFile->isEnabled());
    EXPECT_TRUE(removeDocument->isEnabled());
    tree->popupMenu()->close();
}

TEST_F(ProjectTreeTest, TheDeleteKeyWaitsWhileANewNameIsAsked) {
    writeDemo();
    // A prompter that presses Delete in the tree while it asks for a name.
    struct DeleteWhileAsking : ScriptedPrompter {
        QWidget* target = nullptr;
        std::optional<QString> input(const InputRequest& request) override {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            return ScriptedPrompter::input(request);
        }
    } asking;
    QWidget ownWindow;
    CommandTable ownCommands(&ownWindow);
    // A tree of its own, so that its prompter is the one that presses Delete; an empty callback
    // stands in for the fail-safe.
    ProjectTree renaming(ownCommands, window->OpenProjects, asking);
    ProjectCommands renamingCommands(renaming, ownCommands, docs(), api->folders(), asking, {});
    renaming.PlacePopup();
    asking.target = &renaming;
    ASSERT_TRUE(renaming.OpenProject(demo));
    const QByteArray before = app.read(QStringLiteral("work/Demo/Demo.OPRJ"));

    for (const char* name : {"main.cpp", "Demo.OPRJ"}) {
        SCOPED_TRACE(name);
        QTreeWidgetItem* item =
            renaming.findItems(QString::fromLatin1(name), Qt::MatchExactly | Qt::MatchRecursive)
                .value(0);
        ASSERT_NE(item, nullptr);
        renaming.setCurrentItem(item);
        // Cancelling the name request; the Delete sent while it was open must have changed
        // nothing.
        asking.queueInput(std::nullopt);
        if (ProjectTree::kindOf(item) == ProjectTree::ProjectNode)
            renamingCommands.pmnuRenameProjectClick();
        else
            renamingCommands.pmnuRenameFileClick();
        // The item is still current, so the Delete did not remove the node or close the project.
        EXPECT_EQ(renaming.currentItem(), item);
    }
    EXPECT_EQ(renaming.topLevelItemCount(), 1);
    EXPECT_EQ(renaming.projectFiles(demo).size(), 2);
    // The project file is byte-for-byte unchanged after both cancelled renames.
    EXPECT_EQ(app.read(QStringLiteral("work/Demo/Demo.OPRJ")), before);

    // Once the question is answered, Delete works again.
    renaming.setCurrentItem(
        renaming.findItems(QStringLiteral("main.cpp"), Qt::MatchExactly | Qt::MatchRecursive)
            .value(0));
    // With no request open, Delete on a file caption removes that file from the project.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&renaming, &press);
    EXPECT_EQ(renaming.projectFiles(demo), QStringList{dir + QStringLiteral("/src/net.cpp")});
}

TEST_F(ProjectTreeTest, CommandsWithoutASelectionSayNoProjectIsSelected) {
    writeDemo();
    ASSERT_TRUE(tree->OpenProject(demo));
    // With no current selection, commands cannot find a project.
    tv->clearSelection();
    int dialogs = 0;
    // Counts any properties dialog, so the test can prove that none is opened.
    tree->filePropertiesDialog = [&](const QString&, const QString&, bool) {
        ++dialogs;
        return true;
    };
    // These six report kNoProjectSelected, each once.
    const std::vector<std::pair<const char*, void (ProjectCommands::*)()>> commands = {
        {"Add New Project File", &ProjectCommands::pmnuAddNewProjectFileClick},
        {"Rename File", &ProjectCommands::pmnuRenameFileClick},
        {"Remove From Project", &ProjectCommands::pmnuRemoveFromProjectClick},
        {"File Properties", &ProjectCommands::pmnuFilePropertiesClick},
        {"Add External Document(s)", &ProjectCommands::pmnuAddExternalDocumentsClick},
        {"Remove External Document", &ProjectCommands::pmnuRemoveExternalDocumentClick},
    };
    const QByteArray before = app.read(QStringLiteral("work/Demo/Demo.OPRJ"));
    ProjectCommands& run = *projectCommands;
    for (const auto& [caption, command] : commands) {
        prompter.clear();
        (run.*command)();
        EXPECT_EQ(prompter.messageTexts(), QStringList{kNoProjectSelected}) << caption;
    }
    // The rest rely on the enabling and do nothing.
    prompter.clear();
    // These four show nothing, open no dialog, close no project and write nothing.
    for (auto command :
         {&ProjectCommands::pmnuDuplicateFileClick, &ProjectCommands::pmnuSaveProjectClick,
          &ProjectCommands::pmnuCloseProjectClick, &ProjectCommands::pmnuAddExistingFilesClick})
        (run.*command)();
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(window->OpenProjects, QStringList{demo});
    EXPECT_EQ(app.read(QStringLiteral("work/Demo/Demo.OPRJ")), before);
}

TEST_F(ProjectTreeTest, AddsExistingFilesOnlyFromInsideTheProjectAndOnlyOnce) {
    writeDemo();
    const QString outside = write(work + QStringLiteral("/Demo2/a.cpp"), "");
    const QString util = write(dir + QStringLiteral("/util.cpp"), "");
    const QString deep = write(dir + QStringLiteral("/src/net/b.cpp"), "");
    const QString main = dir + QStringLiteral("/src/main.cpp");
    ASSERT_TRUE(tree->OpenProject(demo));
    // A group node still gives the project, which is enough for adding files.
    select(QStringLiteral("[Documents]"));

    // Three dialog results queued in order. A batch containing any file outside the project folder
    // is refused as a whole, with one message, and the dialog is asked again.
    prompter.queueOpenFiles({outside});
    prompter.queueOpenFiles({util, outside});
    prompter.queueOpenFiles({util, main, deep});
    projectCommands->pmnuAddExistingFilesClick();

    const QString outsideText =
        QStringLiteral("The selected file must be within the project directory itself.");
    QStringList shown;
    for (const auto& s : prompter.shown()) {
        shown << s.text;
        if (s.kind == ScriptedPrompter::Kind::OpenFiles) {
            EXPECT_EQ(s.request.folder, dir);
            EXPECT_TRUE(s.request.multiple);
        }
    }
    // The third batch adds util and deep; main is already listed, so it is reported and skipped.
    EXPECT_EQ(shown, QStringList({"Add Existing File(s) To Project", outsideText,
                                  "Add Existing File(s) To Project", outsideText,
                                  "Add Existing File(s) To Project",
                                  main + QStringLiteral(" cannot be added because it already "
                                                        "exists in your project.")}));
    // New files are appended after the existing ones, in the order they were picked, including
    // files in nested folders.
    EXPECT_EQ(tree->projectFiles(demo),
              QStringList({main, dir + QStringLiteral("/src/net.cpp"), util, deep}));
    EXPECT_EQ(node(QStringLiteral("util.cpp"))->child(0)->text(0), QStringLiteral("/util.cpp"));
    EXPECT_EQ(
        demoLines(),
        expand(QString::fromLatin1(kDemoProject)).split(u'\n').mid(0, 26) +
            QStringList({"[:$PROJECT_DIR/util.cpp]",
                         "File Parameters=", "File Command String=$(PRJCOMP) $(CMPFILE)",
                         "File Include Dirs=", "Use Short Paths=0", "[:$PROJECT_DIR/src/net/b.cpp]",
                         "File Parameters=", "File Command String=$(PRJCOMP) $(CMPFILE)",
                         "File Include Dirs=", "Use Short Paths=0"}));

    // Outside again, then cancelled: nothing more is added.
    prompter.clear();
    const QByteArray before = app.read(QStringLiteral("work/Demo/Demo.OPRJ"));
    // With only one answer queued, the dialog asked after the refusal gets no files, so the loop
    // ends with nothing added.
    prompter.queueOpenFiles({outside});
    projectCommands->pmnuAddExistingFilesClick();
    EXPECT_EQ(prompter.messageTexts(), QStringList{outsideText});
    EXPECT_EQ(app.read(QStringLiteral("work/Demo/Demo.OPRJ")), before);
    EXPECT_EQ(tree->projectFiles(demo).size(), 4);
}

TEST_F(ProjectTreeTest, AddNewFileGoesThroughTheFileDialogHook) {
    writeDemo();
    ASSERT_TRUE(tree->OpenProject(demo));
    select(QStringLiteral("/src/net.cpp"));
    QStringList calls;
    // Records each call as "project|file|isNew". It then adds io.cpp by section name, standing in
    // for a dialog that created the file.
    tree->filePropertiesDialog = [&](const QString& project, const QString& file, bool isNew) {
        calls << project + u'|' + file + u'|' + (isNew ? u'1' : u'0');
        // The dialog reports the file it created by its section name.
        tree->AddFileNodeToProject(project, QStringLiteral(":$PROJECT_DIR/src/net/io.cpp"), false);
        return true;
    };
    // Add New calls the hook with an empty file and isNew true; File Properties calls it with the
    // selected file's full path and isNew false.
    projectCommands->pmnuAddNewProjectFileClick();
    projectCommands->pmnuFilePropertiesClick();
    EXPECT_EQ(calls, QStringList({demo + QStringLiteral("||1"),
                                  demo + u'|' + dir + QStringLiteral("/src/net.cpp|0")}));
    // Both calls add io.cpp, and nothing here prevents the same file from appearing twice.
    EXPECT_EQ(tree->projectFiles(demo).mid(2),
              QStringList({dir + QStringLiteral("/src/net/io.cpp"),
                           dir + QStringLiteral("/src/net/io.cpp")}));
    EXPECT_EQ(node(QStringLiteral("io.cpp"))->child(0)->text(0), QStringLiteral("/src/net/io.cpp"));
    // Adding to a project that is not open returns nullptr.
    EXPECT_EQ(tree->AddFileNodeToProject(work + QStringLiteral("/Nope.OPRJ"),
                                         QStringLiteral(":$PROJECT_DIR/a.c"), false),
              nullptr);
}

TEST_F(ProjectTreeTest, RenamesAFileOnDiskInTheTreeTheProjectAndItsTab) {
    writeDemo();
    const QString oldPath = dir + QStringLiteral("/src/net.cpp");
    const QString newPath = dir + QStringLiteral("/src/socket.cpp");
    // The command string names the file and the program built from it.
    write(demo, expand(QString::fromLatin1(kDemoProject))
                    .replace(QStringLiteral("$(CMPFILE) -c -w-8004"),
                             QStringLiteral("$(CMPFILE) -c -w-8004 ") + oldPath +
                                 QStringLiteral(" -o net"))
                    .toUtf8());
    ASSERT_TRUE(docs().OpenDocument(oldPath));
    ASSERT_TRUE(docs().OpenDocument(dir + QStringLiteral("/src/main.cpp")));
    ASSERT_TRUE(tree->OpenProject(demo));
    select(QStringLiteral("/src/net.cpp"));

    // Surrounding blanks are trimmed from the typed name, and Yes accepts the rebuilt command
    // string.
    prompter.queueInput(QStringLiteral(" socket.cpp "));
    prompter.queueAnswer(PromptAnswer::Yes);
    int dialogs = 0;
    // Returns the incremented count, so it reports success and counts how many times the dialog
    // opened.
    tree->filePropertiesDialog = [&](const QString&, const QString&, bool) { return ++dialogs; };
    projectCommands->pmnuRenameFileClick();

    EXPECT_FALSE(QFile::exists(oldPath));
    EXPECT_TRUE(QFile::exists(newPath));
    QTreeWidgetItem* renamed = node(QStringLiteral("socket.cpp"));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(tv->currentItem(), renamed);
    EXPECT_EQ(renamed->child(0)->text(0), QStringLiteral("/src/socket.cpp"));
    const QString command = QStringLiteral("$(PRJCOMP) $(CMPFILE) -c -w-8004 ") + newPath +
                            QStringLiteral(" -o socket");
    QStringList expected = expand(QString::fromLatin1(kDemoProject)).split(u'\n').mid(0, 26);
    expected[21] = QStringLiteral("[:$PROJECT_DIR/src/socket.cpp]");
    expected[23] = QStringLiteral("File Command String=") + command;
    EXPECT_EQ(demoLines(), expected);

    // The open document follows: tab caption, file name, "Files by Type".
    EXPECT_EQ(docs().Documents[0]->FileName, newPath);
    EXPECT_EQ(docs().Documents[0]->ShortName, QStringLiteral("socket.cpp"));
    EXPECT_EQ(window->tabBar()->tabText(0), QStringLiteral("socket.cpp"));
    EXPECT_NE(window->sessionManager()->FindEntry(newPath), nullptr);
    EXPECT_EQ(window->sessionManager()->FindEntry(oldPath), nullptr);

    const ScriptedPrompter::Shown& question = prompter.shown().last();
    EXPECT_EQ(question.buttons, PromptButtons::YesNo);
    // The question shows the internal string and the expanded one, in which $(PRJCOMP) becomes the
    // compiler location and $(CMPFILE) the file's full path.
    EXPECT_EQ(question.text,
              QStringLiteral("You just renamed your file. I have updated your project's compiler "
                             "command string to reflect the changes. Is the following "
                             "correct?\n\nInternal Command String: ") +
                  command + QStringLiteral("\nReal Command String: /usr/bin/c++ ") + newPath +
                  QStringLiteral(" -c -w-8004 ") + newPath +
                  QStringLiteral(" -o socket\n\nIf this is not correct please notify me about the "
                                 "error. Pressing \"No\" will show the \"File Properties\" dialog "
                                 "and that will automatically build the right command upon dialog "
                                 "\"Show Up\" based on the settings in the project files."));
    // Yes skips the properties dialog.
    EXPECT_EQ(dialogs, 0);
    EXPECT_GT(failSafeRuns, 0);

    // Any answer but Yes opens the file's properties.
    select(QStringLiteral("main.cpp"));
    prompter.queueInput(QStringLiteral("start.cpp"));
    // A No answer opens the properties dialog once; the window title then follows the renamed
    // active document.
    prompter.queueAnswer(PromptAnswer::No);
    projectCommands->pmnuRenameFileClick();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(tree->projectFiles(demo).first(), dir + QStringLiteral("/src/start.cpp"));
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("OrbIDE 2.0 - [") + dir + QStringLiteral("/src/start.cpp]"));
}

TEST_F(ProjectTreeTest, ARefusedFileRenameChangesNothing) {
    writeDemo();
    ASSERT_TRUE(tree->OpenProject(demo));
    const QString net = dir + QStringLiteral("/src/net.cpp");
    const QByteArray before = app.read(QStringLiteral("work/Demo/Demo.OPRJ"));
    const QString kExists = QStringLiteral("An error occured while trying to rename ") + net +
                            QStringLiteral(".\n\nMake sure a file with the same name does not "
                                           "already exist in the same location.");
    const QString kInvalid = QStringLiteral("The specified name for your file is invalid. Please "
                                            "re-type your input before proceeding.");
    // A name already taken gives an Error message; a path separator or a colon gives an
    // Information message; blanks or a cancel show nothing beyond the input request.
    const std::vector<std::pair<std::optional<QString>, QStringList>> cases = {
        {QStringLiteral("main.cpp"), {kExists}},
        {QStringLiteral("../net.cpp"), {kInvalid}},
        {QStringLiteral("a:b.cpp"), {kInvalid}},
        {QStringLiteral("   "), {}},
        {std::nullopt, {}},
    };
    for (const auto& [typed, messages] : cases) {
        SCOPED_TRACE(typed.value_or(QStringLiteral("<cancel>")).toStdString());
        prompter.clear();
        select(QStringLiteral("net.cpp"));
        prompter.queueInput(typed);
        projectCommands->pmnuRenameFileClick();
        EXPECT_EQ(prompter.messageTexts(), messages);
        for (const auto& shown : prompter.shown()) {
            if (shown.kind == ScriptedPrompter::Kind::Message) {
                EXPECT_EQ(shown.icon,
                          shown.text == kExists ? PromptIcon::Error : PromptIcon::Information);
            }
        }
        // Each attempt shows exactly one input request, naming the full path being renamed.
        EXPECT_EQ(only(ScriptedPrompter::Kind::Input),
                  QStringLiteral("This will let you rename ") + net +
                      QStringLiteral(" to the name you will specify below."));
        EXPECT_TRUE(QFile::exists(net));
        EXPECT_EQ(node(QStringLiteral("/src/net.cpp"))->parent()->text(0),
                  QStringLiteral("net.cpp"));
        EXPECT_EQ(app.read(QStringLiteral("work/Demo/Demo.OPRJ")), before);
    }

    // A file gone from disk cannot be renamed.
    QFile::remove(net);
    prompter.clear();
    select(QStringLiteral("net.cpp"));
    prompter.queueInput(QStringLiteral("x.cpp"));
    projectCommands->pmnuRenameFileClick();
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{QStringLiteral("The file ") + net +
                          QStringLiteral(" cannot be renamed because it does not exist on disk.")});
    EXPECT_EQ(prompter.shown().last().icon, PromptIcon::Error);
    EXPECT_EQ(app.read(QStringLiteral("work/Demo/Demo.OPRJ")), before);
}

TEST_F(ProjectTreeTest, RenamesTheProjectFileAndItsOpenProjectsEntry) {
    writeDemo();
    const QString other = write(work + QStringLiteral("/Other/Other.OPRJ"), "[MAIN]\n");
    ASSERT_TRUE(tree->OpenProject(other));
    ASSERT_TRUE(tree->OpenProject(demo));
    const QByteArray contents = app.read(QStringLiteral("work/Demo/Demo.OPRJ"));
    // Any node inside the project selects it for renaming, even a relative-path entry.
    select(QStringLiteral("/src/main.cpp"));
    prompter.queueInput(QStringLiteral("Renamed.oprj"));
    projectCommands->pmnuRenameProjectClick();

    const QString renamed = dir + QStringLiteral("/Renamed.oprj");
    EXPECT_FALSE(QFile::exists(demo));
    EXPECT_EQ(app.read(QStringLiteral("work/Demo/Renamed.oprj")), contents);
    EXPECT_EQ(tv->topLevelItem(1)->text(0), QStringLiteral("Renamed.oprj"));
    EXPECT_EQ(tree->SelectedProjectPath(), renamed);
    // The renamed project keeps its place in the open list, after Other.
    EXPECT_EQ(window->OpenProjects, QStringList({other, renamed}));
    EXPECT_TRUE(prompter.messageTexts().isEmpty());

    // A name that is taken in the folder is refused.
    write(dir + QStringLiteral("/Taken.OPRJ"), "x");
    prompter.clear();
    prompter.queueInput(QStringLiteral("Taken.OPRJ"));
    projectCommands->pmnuRenameProjectClick();
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{QStringLiteral("An error occured while trying to rename ") + renamed +
                          QStringLiteral(". Is there a file with the same name in the folder?")});
    EXPECT_EQ(tree->SelectedProjectPath(), renamed);
    EXPECT_EQ(app.read(QStringLiteral("work/Demo/Taken.OPRJ")), QByteArray("x"));
    EXPECT_EQ(window->OpenProjects, QStringList({other, renamed}));
}

TEST_F(ProjectTreeTest, DuplicatesAFileWithItsSettings) {
    writeDemo();
    const QString netDir = dir + QStringLiteral("/src/net.d");
    write(netDir + QStringLiteral("/Main.cpp"), "main body\n");
    // Adds a third source in a folder whose name contains a dot, with its own File Parameters.
    write(demo, expand(QString::fromLatin1(kDemoProject) +
                       "[:$PROJECT_DIR/src/net.d/Main.cpp]\nFile Parameters=-O2\n")
                    .toUtf8());
    ASSERT_TRUE(tree->OpenProject(demo));
    const QStringList original = demoLines();

    // The current item may move to the copy after duplicating, so the original is selected again
    // before the second copy.
    select(QStringLiteral("Main.cpp"));
    projectCommands->pmnuDuplicateFileClick();
    select(QStringLiteral("Main.cpp"));
    projectCommands->pmnuDuplicateFileClick();

    // The first copy keeps the name's case with the extension upper-cased;
    // once that is taken, the name is lower-cased (the folders are not).
    EXPECT_EQ(QFile(netDir + QStringLiteral("/Main2.CPP")).size(), 10);
    EXPECT_TRUE(QFile::exists(netDir + QStringLiteral("/main3.cpp")));
    // Each copy gets a section appended with the original's settings (-O2); the sections already
    // in the file are unchanged.
    EXPECT_EQ(demoLines(),
              original +
                  QStringList({"[:$PROJECT_DIR/src/net.d/Main2.CPP]", "File Parameters=-O2",
                               "[:$PROJECT_DIR/src/net.d/main3.cpp]", "File Parameters=-O2"}));
    // mid(3) skips main.cpp, net.cpp and the original Main.cpp.
    EXPECT_EQ(tree->projectFiles(demo).mid(3),
              QStringList(
                  {netDir + QStringLiteral("/Main2.CPP"), netDir + QStringLiteral("/main3.cpp")}));
    EXPECT_EQ(node(QStringLiteral("main3.cpp"))->child(0)->text(0),
              QStringLiteral("/src/net.d/main3.cpp"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ProjectTreeTest, RemovesFilesFromTheProjectButNotFromDisk) {
    writeDemo();
    ASSERT_TRUE(tree->OpenProject(demo));
    const QStringList original = demoLines();

    select(QStringLiteral("main.cpp"));
    projectCommands->pmnuRemoveFromProjectClick();
    EXPECT_EQ(demoLines(), original.mid(0, 16) + original.mid(21));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/src/main.cpp")));

    // The Delete key on the relative-path entry removes the last one.
    select(QStringLiteral("/src/net.cpp"));
    pressDelete();
    EXPECT_EQ(demoLines(), original.mid(0, 16));
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/src/net.cpp")));
    EXPECT_EQ(node(QStringLiteral("[FILES]"))->childCount(), 0);
    EXPECT_TRUE(tree->projectFiles(demo).isEmpty());

    // An empty project cannot be saved.
    select(QStringLiteral("[FILES]"));
    // Saving needs at least one file section.
    projectCommands->pmnuSaveProjectClick();
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{QStringLiteral("Your project is empty. You must add at least one project "
                                         "file before using this option.")});
}

TEST_F(ProjectTreeTest, ExternalDocumentsRewriteTheDocumentsKey) {
    writeDemo();
    ASSERT_TRUE(tree->OpenProject(demo));
    const QStringList original = demoLines();
    const QString protocol = work + QStringLiteral("/Specs/protocol.txt");
    const QString notes = write(work + QStringLiteral("/notes.txt"), "n\n");
    const QString todo = write(app.file(QStringLiteral("elsewhere/todo.md")), "t\n");
    const auto withDocuments = [&](const QString& value) {
        QStringList expected = original;
        expected[15] = QStringLiteral("Documents=") + value;
        return expected;
    };

    select(QStringLiteral("net.cpp"));
    // A document outside the work folder is accepted as well. Additions are appended and the list
    // is rewritten joined by ";" with no blanks, even though the file was read with " ; ".
    prompter.queueOpenFiles({notes, todo});
    projectCommands->pmnuAddExternalDocumentsClick();
    EXPECT_EQ(only(ScriptedPrompter::Kind::OpenFiles), QStringLiteral("Add External Document(s)"));
    EXPECT_EQ(demoLines(), withDocuments(protocol + u';' + notes + u';' + todo));
    EXPECT_EQ(node(QStringLiteral("todo.md"))->child(0)->text(0), todo);

    select(QStringLiteral("protocol.txt"));
    // Three removal routes: the command on a caption, Delete on a full-path entry, and the command
    // again. The key is left with an empty value.
    projectCommands->pmnuRemoveExternalDocumentClick();
    EXPECT_EQ(demoLines(), withDocuments(notes + u';' + todo));
    select(notes);
    pressDelete();
    select(QStringLiteral("todo.md"));
    projectCommands->pmnuRemoveExternalDocumentClick();
    EXPECT_EQ(demoLines(), withDocuments(QString()));
    EXPECT_EQ(node(QStringLiteral("[Documents]"))->childCount(), 0);

    // Reopened, the project lists no documents.
    select(QStringLiteral("Demo.OPRJ"));
    projectCommands->pmnuCloseProjectClick();
    ASSERT_TRUE(tree->OpenProject(demo));
    EXPECT_EQ(node(QStringLiteral("[Documents]"))->childCount(), 0);

    // A project that never had the key gets it appended to [MAIN].
    const QString bare = write(work + QStringLiteral("/Bare/Bare.OPRJ"),
                               "[MAIN]\nProject Type=D\n[:$PROJECT_DIR/a.d]\nUse Short Paths=0\n");
    ASSERT_TRUE(tree->OpenProject(bare));
    prompter.queueOpenFiles({notes});
    projectCommands->pmnuAddExternalDocumentsClick();
    EXPECT_EQ(lines(bare), QStringList({"[MAIN]", "Project Type=D", "Documents=" + notes,
                                        "[:$PROJECT_DIR/a.d]", "Use Short Paths=0"}));
}

TEST_F(ProjectTreeTest, DoubleClickOpensOrActivatesTheFile) {
    writeDemo();
    ASSERT_TRUE(tree->OpenProject(demo));
    const QString main = dir + QStringLiteral("/src/main.cpp");
    const QString net = dir + QStringLiteral("/src/net.cpp");

    // Double-clicking a caption or a relative-path entry opens the file; the last one opened
    // becomes active.
    select(QStringLiteral("main.cpp"));
    projectCommands->tvOrbProjectsDblClick();
    select(QStringLiteral("/src/net.cpp"));
    projectCommands->tvOrbProjectsDblClick();
    EXPECT_EQ(tabNames(), QStringList({"main.cpp", "net.cpp"}));
    EXPECT_EQ(active()->FileName, net);

    // An already open file is activated again, without a second tab.
    select(QStringLiteral("main.cpp"));
    projectCommands->tvOrbProjectsDblClick();
    EXPECT_EQ(docs().count(), 2);
    EXPECT_EQ(active()->FileName, main);

    // Project-level nodes open nothing; a missing file is reported.
    select(QStringLiteral("[FILES]"));
    projectCommands->tvOrbProjectsDblClick();
    QFile::remove(net);
    docs().ActivateDocument(1, true);
    docs().CloseSourceFile();
    select(QStringLiteral("net.cpp"));
    projectCommands->tvOrbProjectsDblClick();
    EXPECT_EQ(prompter.messageTexts(),
              QStringList{net + QStringLiteral(" does not exist on disk.")});
    EXPECT_EQ(prompter.shown().last().icon, PromptIcon::Error);
    // The missing file is reported with an Error prompt and no tab is opened.
    EXPECT_EQ(docs().count(), 1);
}

TEST_F(ProjectTreeTest, SaveProjectSavesTheOpenFilesOfThisProjectOnly) {
    writeDemo();
    const QString loose = write(work + QStringLiteral("/loose.cpp"), "int loose;\n");
    const QString net = dir + QStringLiteral("/src/net.cpp");
    ASSERT_TRUE(tree->OpenProject(demo));
    // Both files have unsaved typing; only net belongs to the project.
    ASSERT_TRUE(docs().OpenDocument(net));
    type(QStringLiteral("// net\n"));
    ASSERT_TRUE(docs().OpenDocument(loose));
    type(QStringLiteral("// loose\n"));
    const QString question = QStringLiteral(
        "This will save all of your compiling files in your project that are currently open. Your "
        "compiling files are in the [FILES] section of your project.\n\nWould you like to "
        "continue?");

    select(QStringLiteral("Demo.OPRJ"));
    // No saves nothing; Yes saves the project's open files and leaves loose.cpp as it is on disk.
    prompter.queueAnswer(PromptAnswer::No);
    projectCommands->pmnuSaveProjectClick();
    EXPECT_EQ(app.read(QStringLiteral("work/Demo/src/net.cpp")), QByteArray("int net;\n"));

    prompter.queueAnswer(PromptAnswer::Yes);
    projectCommands->pmnuSaveProjectClick();
    EXPECT_EQ(prompter.messageTexts(), QStringList({question, question}));
    EXPECT_EQ(app.read(QStringLiteral("work/Demo/src/net.cpp")), QByteArray("// net\nint net;\n"));
    EXPECT_EQ(app.read(QStringLiteral("work/loose.cpp")), QByteArray("int loose;\n"));
    // Both queued answers were used, one for each question.
    EXPECT_TRUE(prompter.unanswered().isEmpty());
}

TEST_F(ProjectTreeTest, ProjectCommandsReachTheirHooks) {
    writeDemo();
    const QString created = write(work + QStringLiteral("/New/New.OPRJ"), "[MAIN]\n");
    QStringList calls;
    // The first call returns the created project and the second an empty string, which opens
    // nothing.
    tree->newProjectDialog = [&] {
        calls << QStringLiteral("new");
        return calls.size() == 1 ? created : QString();
    };
    tree->projectPropertiesDialog = [&](const QString& project) { calls << project; };
    int compiles = 0;
    // Counts emissions of the signal fired by the pop-up's Compile Project item.
    QObject::connect(tree.get(), &ProjectTree::compileProjectRequested, [&] { ++compiles; });

    projectCommands->pmnuCreateNewProjectClick(); // creates and opens
    projectCommands->pmnuCreateNewProjectClick(); // cancelled
    EXPECT_EQ(window->OpenProjects, QStringList{created});

    // The chosen project is opened and becomes the selected one.
    prompter.queueOpenFiles({demo});
    projectCommands->pmnuOpenExistingProjectClick();
    EXPECT_EQ(prompter.shown().last().request.filter,
              QStringLiteral("OrbIDE Projects (*.oprj)|*.oprj"));
    EXPECT_EQ(window->OpenProjects, QStringList({created, demo}));
    EXPECT_EQ(tree->SelectedProjectPath(), demo);

    // Properties receives the project's path even from a nested node; triggering the compile
    // action emits the signal exactly once.
    select(QStringLiteral("/src/main.cpp"));
    projectCommands->pmnuProjectPropertiesClick();
    tree->action(QStringLiteral("pmnuCompileProject"))->trigger();
    EXPECT_EQ(compiles, 1);
    EXPECT_EQ(calls, QStringList({"new", "new", demo}));
}

} // namespace
