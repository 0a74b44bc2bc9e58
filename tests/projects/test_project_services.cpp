/*
 * Tests the ProjectServices functions that read and write a text project file. The file has a
 * [MAIN] section of keys, followed by one section per project file headed "[:$PROJECT_DIR" plus
 * that file's path inside the project directory. Each test builds a DemoProject in its own folder,
 * calls the services, and then compares either the exact bytes on disk or the values read back. A
 * ScriptedPrompter records any messages a service shows. Most tests require it to stay empty, and
 * two check the exact texts shown for an unreadable project.
 */
#include "ProjectFixture.h"
#include "platform/Prompter.h"
#include "platform/ScriptedPrompter.h"
#include "projects/ProjectServices.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace ProjectServices;

namespace {

// Builds a whole project through the write services alone, so the byte comparison below pins down
// several rules: new [MAIN] keys are appended in call order, a file section is created by the
// first key written for that file, and a later write to an existing key changes that line rather
// than adding a second one.
TEST(ProjectFormat, WorkedExampleIsWrittenByTheKeyServicesAndReadBack) {
    DemoProject demo;
    const QString mainCpp = demo.path("src/main.cpp");
    const QString netCpp = demo.path("src/net.cpp");
    const QString p = demo.project;

    // A new project writes its [MAIN] keys in this order.
    ASSERT_TRUE(WriteProjectKey(p, "Project Type", "C++"));
    ASSERT_TRUE(WriteProjectKey(p, "Compiler Name", "GCC"));
    ASSERT_TRUE(WriteProjectKey(p, "Compiler Index", "1"));
    ASSERT_TRUE(WriteProjectKey(p, "Compiler Location", "/usr/bin/c++"));
    // The directory is stored as given ("Source Directory=src"); GetProjectDirectory resolves it
    // against the project directory when reading it back further down.
    ASSERT_TRUE(SetProjectDirectory(p, ProjectFolder::Source, "src"));
    ASSERT_TRUE(SetProjectDirectory(p, ProjectFolder::Include, "include"));
    ASSERT_TRUE(SetProjectDirectory(p, ProjectFolder::Binary, "bin"));
    ASSERT_TRUE(SetProjectDirectory(p, ProjectFolder::Import, "import"));
    ASSERT_TRUE(WriteProjectKey(p, "Compilation Type", "0"));
    ASSERT_TRUE(WriteProjectKey(p, "Command String", ""));
    ASSERT_TRUE(WriteProjectKey(p, "Directories", ""));
    ASSERT_TRUE(WriteProjectKey(p, "Source Paths", ""));
    ASSERT_TRUE(WriteProjectKey(p, "Class Paths", ""));
    ASSERT_TRUE(WriteProjectKey(p, "Use Short Paths", "1"));
    ASSERT_TRUE(WriteProjectKey(p, "Documents", "/w/Specs/protocol.txt"));
    // Files join with their four keys.
    ASSERT_TRUE(WriteProjectFileKey(p, mainCpp, "File Parameters", ""));
    ASSERT_TRUE(WriteProjectFileKey(p, mainCpp, "File Command String", "$(PRJCOMP) $(CMPFILE)"));
    ASSERT_TRUE(WriteProjectFileKey(p, mainCpp, "File Include Dirs", ""));
    ASSERT_TRUE(WriteProjectFileKey(p, mainCpp, "Use Short Paths", "0"));
    ASSERT_TRUE(WriteProjectFileKey(p, netCpp, "File Parameters", "-c -w-8004"));
    ASSERT_TRUE(
        WriteProjectFileKey(p, netCpp, "File Command String", "$(PRJCOMP) $(CMPFILE) -c -w-8004"));
    // An absolute path is stored unchanged, which is why the expected text below fills in %1 with
    // demo.dir.
    ASSERT_TRUE(WriteProjectFileKey(p, netCpp, "File Include Dirs", demo.path("include")));
    ASSERT_TRUE(WriteProjectFileKey(p, netCpp, "Use Short Paths", "1"));
    // A later change lands where the key stands.
    ASSERT_TRUE(WriteProjectFileKey(p, mainCpp, "Use Short Paths", "0"));

    // Lines end in "\n" with no blank lines between sections. Each section header holds the file's
    // path with the project directory cut off.
    const QString expected = QStringLiteral("[MAIN]\n"
                                            "Project Type=C++\n"
                                            "Compiler Name=GCC\n"
                                            "Compiler Index=1\n"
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
                                            "Documents=/w/Specs/protocol.txt\n"
                                            "[:$PROJECT_DIR/src/main.cpp]\n"
                                            "File Parameters=\n"
                                            "File Command String=$(PRJCOMP) $(CMPFILE)\n"
                                            "File Include Dirs=\n"
                                            "Use Short Paths=0\n"
                                            "[:$PROJECT_DIR/src/net.cpp]\n"
                                            "File Parameters=-c -w-8004\n"
                                            "File Command String=$(PRJCOMP) $(CMPFILE) -c -w-8004\n"
                                            "File Include Dirs=%1/include\n"
                                            "Use Short Paths=1\n")
                                 .arg(demo.dir);
    // Compared as raw bytes, so any change to key order, spacing or line endings in the writer
    // fails here first.
    EXPECT_EQ(demo.projectBytes(), expected.toUtf8());

    EXPECT_EQ(ReadProjectKey(p, "Compiler Name"), "GCC");
    // Key names match regardless of letter case: "compiler location" finds the "Compiler Location"
    // line.
    EXPECT_EQ(ReadProjectKey(p, "compiler location"), "/usr/bin/c++");
    EXPECT_EQ(ReadProjectKey(p, "Documents"), "/w/Specs/protocol.txt");
    EXPECT_EQ(ReadProjectKey(p, "Command String"), "");
    EXPECT_EQ(GetProjectDirectory(p, ProjectFolder::Source), demo.path("src"));
    EXPECT_EQ(GetProjectDirectory(p, ProjectFolder::Include), demo.path("include"));
    EXPECT_EQ(GetProjectDirectory(p, ProjectFolder::Binary), demo.path("bin"));
    EXPECT_EQ(GetProjectDirectory(p, ProjectFolder::Import), demo.path("import"));

    EXPECT_EQ(GetFileParameters(p, netCpp), "-c -w-8004");
    EXPECT_EQ(GetFileCommandString(p, netCpp), "$(PRJCOMP) $(CMPFILE) -c -w-8004");
    EXPECT_EQ(GetFileIncludeDirs(p, netCpp), demo.path("include"));
    EXPECT_EQ(GetFileUseShortPaths(p, netCpp), "1");
    EXPECT_EQ(GetFileCommandString(p, mainCpp), "$(PRJCOMP) $(CMPFILE)");
    EXPECT_EQ(GetFileUseShortPaths(p, mainCpp), "0");
    // Recognised but never written: absent reads as empty.
    EXPECT_EQ(GetFileJavaClassPaths(p, netCpp), "");
    EXPECT_EQ(GetFileJavaSourcePaths(p, netCpp), "");
    // The home folder is the file's folder relative to the project directory: "src" for
    // src/net.cpp, not an absolute path.
    EXPECT_EQ(GetFileHomeDir(p, netCpp), "src");

    ScriptedPrompter prompter;
    // Files come back as absolute paths in section order, and reading a good project shows no
    // message.
    EXPECT_EQ(GetProjectFiles(p, prompter), std::optional<QStringList>({mainCpp, netCpp}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Finding a section cleans the path first. "src/../src/./a.cpp" cleans to src/a.cpp and so hits
// the section written in the plain spelling.
TEST(ProjectFormat, FileKeysOfAnExistingFileAreFoundThroughAnySpellingOfItsPath) {
    DemoProject demo;
    demo.writeProject("[MAIN]\n[:$PROJECT_DIR/src/a.cpp]\nJava Class Paths=/j/x.jar;/j/y.jar\n"
                      "Java Source Paths=/j/src\nFile Parameters=-a\n");
    demo.app.write("Demo/src/a.cpp", "int a;\n");
    const QString spelled = demo.path("src/../src/./a.cpp");
    EXPECT_EQ(GetFileJavaClassPaths(demo.project, spelled), "/j/x.jar;/j/y.jar");
    EXPECT_EQ(GetFileJavaSourcePaths(demo.project, spelled), "/j/src");
    EXPECT_EQ(GetFileParameters(demo.project, spelled), "-a");

    // A relative path is resolved against the current directory, so switching to the project
    // directory lets "src/a.cpp" find the same section. The previous directory is restored
    // afterwards so later tests do not depend on this one.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(demo.dir);
    EXPECT_EQ(GetFileParameters(demo.project, "src/a.cpp"), "-a");
    QDir::setCurrent(saved);
}

// Each case gives a project path, a file path, the section header expected for that file, and the
// file's home folder.
TEST(ProjectFormat, SectionNamesAreTheMarkerAndThePathInsideTheProjectDirectory) {
    const struct {
        const char* project;
        const char* file;
        const char* header;
        const char* home;
    } cases[] = {
        {"/w/Demo/Demo.OPRJ", "/w/Demo/src/main.cpp", "[:$PROJECT_DIR/src/main.cpp]", "src"},
        {"/w/Demo/Demo.OPRJ", "/w/Demo/util.cpp", "[:$PROJECT_DIR/util.cpp]", ""},
        {"/w/Demo/Demo.OPRJ", "/w/Demo/src/net/a.cpp", "[:$PROJECT_DIR/src/net/a.cpp]", "src/net"},
        {"/w/Demo/Demo.OPRJ", "/w/Demo//src/./a.cpp", "[:$PROJECT_DIR/src/a.cpp]", "src"},
        {"/w/./Demo/Demo.OPRJ", "/w/Demo/src/a.cpp", "[:$PROJECT_DIR/src/a.cpp]", "src"},
        // A project in the root folder.
        {"/Demo.oprj", "/a.cpp", "[:$PROJECT_DIR/a.cpp]", ""},
        // Outside the project directory (callers never pass one): the whole
        // path stays, and a folder that merely starts alike is outside.
        {"/w/Demo/Demo.OPRJ", "/w/Demo2/a.cpp", "[:$PROJECT_DIR/w/Demo2/a.cpp]", "w/Demo2"},
    };
    // Worked case: "/w/Demo//src/./a.cpp" cleans to "/w/Demo/src/a.cpp". Cutting off the project
    // directory "/w/Demo" leaves "/src/a.cpp", giving the header "[:$PROJECT_DIR/src/a.cpp]" and
    // the home folder "src". For "/w/Demo2/a.cpp", "/w/Demo" is not followed by a separator, so
    // nothing is cut.
    for (const auto& c : cases) {
        EXPECT_EQ(SectionHeader(c.project, c.file), c.header) << c.file;
        EXPECT_EQ(GetFileHomeDir(c.project, c.file), c.home) << c.file;
    }
    // The project directory is the project file's path with its last component removed.
    EXPECT_EQ(ProjectDirOf("/w/Demo/Demo.OPRJ"), "/w/Demo");
}

// Reads a project saved with CRLF line endings and backslashes in its section headers. The listed
// files come back with forward slashes, and lookups match those sections.
TEST(ProjectFormat, AProjectWrittenOnWindowsListsItsFilesAndTakesKeysInItsOwnSections) {
    DemoProject demo;
    demo.writeProject("[MAIN]\r\n"
                      "Compiler Name=GCC\r\n"
                      "[:$PROJECT_DIR\\src\\a.cpp]\r\n"
                      "File Parameters=-c\r\n"
                      "Use Short Paths=0\r\n"
                      "[:$PROJECT_DIR\\b.cpp]\r\n"
                      "File Parameters=\r\n");
    const QString a = demo.path("src/a.cpp");
    const QString b = demo.path("b.cpp");
    ScriptedPrompter prompter;
    EXPECT_EQ(GetProjectFiles(demo.project, prompter), std::optional<QStringList>({a, b}));
    EXPECT_TRUE(ProjectFileExists(demo.project, a, prompter));
    EXPECT_EQ(ReadProjectFileKey(demo.project, a, "File Parameters"), "-c");
    EXPECT_EQ(GetFileHomeDir(demo.project, a), "src");

    // Written into the existing section, not into a new one of our spelling.
    ASSERT_TRUE(WriteProjectFileKey(demo.project, a, "File Include Dirs", "/x"));
    ASSERT_TRUE(WriteProjectFileKey(demo.project, b, "File Parameters", "-b"));
    // After a write, every line ends in "\n", while the existing headers keep their backslashes as
    // they were stored.
    EXPECT_EQ(demo.projectBytes(), QByteArray("[MAIN]\n"
                                              "Compiler Name=GCC\n"
                                              "[:$PROJECT_DIR\\src\\a.cpp]\n"
                                              "File Parameters=-c\n"
                                              "Use Short Paths=0\n"
                                              "File Include Dirs=/x\n"
                                              "[:$PROJECT_DIR\\b.cpp]\n"
                                              "File Parameters=-b\n"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// A directory key that holds a name resolves against the project directory. A key holding "0"
// gives the default folder. A missing key gives the bare project directory with a trailing
// separator.
TEST(ProjectFormat, DirectoryKeysUseTheirDefaultFolderForZero) {
    DemoProject demo;
    demo.writeProject("[MAIN]\nSource Directory=sources\nBinary Directory=0\n");
    const QString p = demo.project;
    EXPECT_EQ(GetProjectDirectory(p, ProjectFolder::Source), demo.path("sources"));
    // A stored "0" reads like an unreadable file: the default folder.
    EXPECT_EQ(GetProjectDirectory(p, ProjectFolder::Binary), demo.path("bin"));
    // Absent: the project directory and a separator.
    EXPECT_EQ(GetProjectDirectory(p, ProjectFolder::Include), demo.dir + "/");
    EXPECT_EQ(GetProjectDirectory(p, ProjectFolder::Import), demo.dir + "/");

    ASSERT_TRUE(SetProjectDirectory(p, ProjectFolder::Import, "imp"));
    EXPECT_EQ(GetProjectDirectory(p, ProjectFolder::Import), demo.path("imp"));
    EXPECT_EQ(ReadProjectKey(p, "Import Directory"), "imp");

    // A project file that cannot be read: each folder has its default.
    const QString unreadable = demo.path("Broken.OPRJ");
    // Creates a directory at the project file's path, so the path exists but cannot be read or
    // written as a file.
    ASSERT_TRUE(QDir().mkpath(unreadable));
    // A failed read returns "0" rather than an empty string. That is why GetProjectDirectory
    // treats a stored "0" as a request for the default folder.
    EXPECT_EQ(ReadProjectKey(unreadable, "Source Directory"), "0");
    EXPECT_EQ(GetProjectDirectory(unreadable, ProjectFolder::Source), demo.path("src"));
    EXPECT_EQ(GetProjectDirectory(unreadable, ProjectFolder::Include), demo.path("include"));
    EXPECT_EQ(GetProjectDirectory(unreadable, ProjectFolder::Binary), demo.path("bin"));
    EXPECT_EQ(GetProjectDirectory(unreadable, ProjectFolder::Import), demo.path("import"));
    // Writes to the unreadable path report failure instead of creating a file.
    EXPECT_FALSE(SetProjectDirectory(unreadable, ProjectFolder::Source, "src"));
    // File-key reads fail the same way as [MAIN] reads, returning "0".
    EXPECT_EQ(ReadProjectFileKey(unreadable, demo.path("a.cpp"), "File Parameters"), "0");
    EXPECT_FALSE(WriteProjectFileKey(unreadable, demo.path("a.cpp"), "File Parameters", "-x"));
}

// Each case is a project text and the paths expected back, given relative to the project
// directory. Every relative path starts with "/" so that prefixing demo.dir yields an absolute
// path.
TEST(ProjectFiles, AreListedInFileOrderWithTheProjectDirectoryInFront) {
    DemoProject demo;
    ScriptedPrompter prompter;
    const struct {
        const char* text;
        QStringList relative;
    } cases[] = {
        {"[MAIN]\nCompiler Name=GCC\n", {}},
        {"[MAIN]\n[:$PROJECT_DIR/src/a.cpp]\nUse Short Paths=0\n\n[:$PROJECT_DIR/b.cpp]\n",
         {"/src/a.cpp", "/b.cpp"}},
        // Later sections come later, whatever their names.
        {"[MAIN]\n[:$PROJECT_DIR/z.cpp]\n[:$PROJECT_DIR/src/a.cpp]\n", {"/z.cpp", "/src/a.cpp"}},
        // Blanks an editor left after the bracket are not part of the path.
        {"[MAIN]\n[:$PROJECT_DIR/a b.cpp]  \r\n", {"/a b.cpp"}},
    };
    for (const auto& c : cases) {
        // Overwrites the same project file for each case, so each case is read on its own.
        demo.writeProject(c.text);
        QStringList expected;
        for (const QString& r : c.relative)
            expected << demo.dir + r;
        // The second case shows that an empty line between sections is skipped, and that a section
        // with no keys still counts as a file.
        EXPECT_EQ(GetProjectFiles(demo.project, prompter), std::optional<QStringList>(expected))
            << c.text;
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// A project that cannot be read returns no list and shows exactly one message.
TEST(ProjectFiles, AnUnreadableProjectGivesAMessageAndNoList) {
    DemoProject demo;
    ScriptedPrompter prompter;
    EXPECT_EQ(GetProjectFiles(demo.path("Missing.OPRJ"), prompter), std::nullopt);
    // The message is compared word for word, so any change to its wording in GetProjectFiles must
    // be made here too.
    EXPECT_EQ(prompter.messageTexts(),
              QStringList({"There was an error while retrieving your project files. This was "
                           "caught by the try-catch handler in GetProjectFiles()."}));
}

// The project has a header with blanks around it, mixed case, and backslashes, plus a value that
// merely looks like a header. Only real header lines name project files.
TEST(ProjectFiles, ExistenceIgnoresLetterCaseAndSeparatorsButNotFolders) {
    DemoProject demo;
    demo.writeProject("[MAIN]\n"
                      "  [:$PROJECT_DIR/SRC/Main.CPP]  \n"
                      "File Parameters=[:$PROJECT_DIR/src/value.cpp]\n"
                      "[:$PROJECT_DIR\\lib\\Util.cpp]\n");
    const struct {
        const char* relative;
        bool exists;
    } cases[] = {
        {"src/main.cpp", true},   {"SRC/MAIN.CPP", true}, {"lib/util.cpp", true},
        {"src/main.c", false},    {"main.cpp", false},    {"src/main.cpp.bak", false},
        {"src/value.cpp", false}, {"lib", false},
    };
    ScriptedPrompter prompter;
    for (const auto& c : cases)
        EXPECT_EQ(ProjectFileExists(demo.project, demo.path(c.relative), prompter), c.exists)
            << c.relative;
    // The same relative path below a sibling folder is another project's file.
    EXPECT_FALSE(ProjectFileExists(demo.project, demo.dir + "2/src/main.cpp", prompter));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// When the project cannot be read, the existence check answers true, but only after showing two
// messages.
TEST(ProjectFiles, ExistenceCheckOfAnUnreadableProjectAnswersYesAfterTellingSo) {
    DemoProject demo;
    ScriptedPrompter prompter;
    const QString missing = demo.path("Missing.OPRJ");
    EXPECT_TRUE(ProjectFileExists(missing, demo.path("a.cpp"), prompter));
    const QStringList texts = prompter.messageTexts();
    ASSERT_EQ(texts.size(), 2);
    // First the reader's own reason, then ours.
    EXPECT_TRUE(texts[0].startsWith(missing)) << texts[0].toStdString();
    // The second message is compared word for word, including its spelling.
    EXPECT_EQ(texts[1], "A serious error has occured in ProjectFileExists().\n\n"
                        "GetContentsFromFile() returned NULL.");
}

// Each case pairs a file path with whether CanJoinProject must accept it.
TEST(ProjectTreeRules, AFileJoinsOnlyFromInsideTheProjectDirectory) {
    DemoProject demo;
    const struct {
        QString file;
        bool joins;
    } cases[] = {
        {demo.path("util.cpp"), true},
        {demo.path("src/net/b.cpp"), true},
        // A sibling folder whose name starts like the project directory.
        {demo.dir + "2/a.cpp", false},
        {demo.app.file("a.cpp"), false},
        {"/elsewhere/a.cpp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CanJoinProject(demo.project, c.file), c.joins) << c.file.toStdString();
}

// A new section is appended at the end of the file with four keys. All are empty or "0" except the
// command string, which gets the default "$(PRJCOMP) $(CMPFILE)".
TEST(ProjectTreeRules, AnExistingFileJoinsWithItsFourDefaultKeys) {
    DemoProject demo;
    demo.writeProject("[MAIN]\nCompiler Name=GCC\n[:$PROJECT_DIR/a.cpp]\nFile Parameters=-a\n");
    ASSERT_TRUE(AddExistingFileSection(demo.project, demo.path("src/b.cpp")));
    EXPECT_EQ(demo.projectBytes(), QByteArray("[MAIN]\nCompiler Name=GCC\n"
                                              "[:$PROJECT_DIR/a.cpp]\nFile Parameters=-a\n"
                                              "[:$PROJECT_DIR/src/b.cpp]\n"
                                              "File Parameters=\n"
                                              "File Command String=$(PRJCOMP) $(CMPFILE)\n"
                                              "File Include Dirs=\n"
                                              "Use Short Paths=0\n"));
    EXPECT_EQ(GetFileCommandString(demo.project, demo.path("src/b.cpp")), "$(PRJCOMP) $(CMPFILE)");

    // A project file that cannot be written takes nothing.
    const QString unwritable = demo.path("Broken.OPRJ");
    // The same directory-in-place-of-a-file setup as above, so the write fails and returns false.
    ASSERT_TRUE(QDir().mkpath(unwritable));
    EXPECT_FALSE(AddExistingFileSection(unwritable, demo.path("a.cpp")));
}

// Each case gives a name, the names already taken, and the duplicate name expected.
TEST(ProjectTreeRules, ADuplicateTakesTheNextFreeName) {
    const struct {
        const char* name;
        QStringList taken;
        const char* duplicate;
    } cases[] = {
        // The first copy keeps the name's case and upper-cases the extension.
        {"Main.cpp", {}, "Main2.CPP"},
        {"Main.cpp", {"Main.cpp", "other.cpp"}, "Main2.CPP"},
        // Once that is taken the whole name is lower case.
        {"Main.cpp", {"Main2.CPP"}, "main3.cpp"},
        // Taken in any letter case is taken.
        {"Main.cpp", {"MAIN2.cpp"}, "main3.cpp"},
        {"Main.cpp", {"Main2.CPP", "main3.cpp", "MAIN4.CPP"}, "main5.cpp"},
        // Only the last dot starts the extension; a leading dot starts none.
        {"a.tar.gz", {}, "a.tar2.GZ"},
        {"Makefile", {}, "Makefile2"},
        {".profile", {}, ".profile2"},
    };
    // Names are compared only against the list passed in; nothing on disk is checked here.
    for (const auto& c : cases)
        EXPECT_EQ(DuplicateFileName(c.name, c.taken), c.duplicate) << c.name;
}

// Unlike DuplicateFileName, DuplicateFilePath checks names already in the source file's folder on
// disk.
TEST(ProjectTreeRules, ADuplicateLiesBesideItsSourceAndAvoidsWhatIsOnDisk) {
    DemoProject demo;
    // A folder name with a dot and capitals keeps both.
    demo.app.write("Demo/Net.D/Main.cpp", "main");
    const QString source = demo.path("Net.D/Main.cpp");
    // The dot in the folder name "Net.D" does not count as an extension; only the file name is
    // changed.
    EXPECT_EQ(DuplicateFilePath(source), demo.path("Net.D/Main2.CPP"));
    // A lower-case "main2.cpp" on disk is enough to rule out "Main2.CPP", so the next try is
    // main3.cpp.
    demo.app.write("Demo/Net.D/main2.cpp", "taken");
    EXPECT_EQ(DuplicateFilePath(source), demo.path("Net.D/main3.cpp"));
    // A folder counts as taken too.
    ASSERT_TRUE(QDir().mkpath(demo.path("Net.D/main3.cpp")));
    EXPECT_EQ(DuplicateFilePath(source), demo.path("Net.D/main4.cpp"));
}

// Documents are stored in the single [MAIN] key "Documents", with the paths joined by ";".
TEST(ProjectTreeRules, DocumentsAreOneKeyOfPathsJoinedBySemicolons) {
    DemoProject demo;
    demo.writeProject("[MAIN]\nProject Type=D\n[:$PROJECT_DIR/a.d]\nUse Short Paths=0\n");
    EXPECT_TRUE(GetProjectDocuments(demo.project).isEmpty());

    // A project that never had the key gets it appended to [MAIN].
    ASSERT_TRUE(SetProjectDocuments(demo.project, {"/w/notes.txt", "/w/a b;c.txt"}));
    EXPECT_EQ(demo.projectBytes(), QByteArray("[MAIN]\nProject Type=D\n"
                                              "Documents=/w/notes.txt;/w/a b;c.txt\n"
                                              "[:$PROJECT_DIR/a.d]\nUse Short Paths=0\n"));
    // Read back, a path holding the separator falls apart: the format has no quoting.
    EXPECT_EQ(GetProjectDocuments(demo.project), QStringList({"/w/notes.txt", "/w/a b", "c.txt"}));

    // Items are trimmed and empty ones dropped.
    ASSERT_TRUE(WriteProjectKey(demo.project, "Documents", " /w/x.txt ;; C:\\y.txt;"));
    EXPECT_EQ(GetProjectDocuments(demo.project), QStringList({"/w/x.txt", "C:\\y.txt"}));

    // The last one removed leaves the key empty.
    ASSERT_TRUE(SetProjectDocuments(demo.project, {}));
    EXPECT_EQ(ReadProjectKey(demo.project, "Documents"), "");
    EXPECT_TRUE(GetProjectDocuments(demo.project).isEmpty());
}

// The old section is spelled "\\SRC\\Net.cpp" yet is still found for src/net.cpp, because matching
// ignores letter case and separator style.
TEST(ProjectTreeRules, ARenamedFileTakesItsSectionAndCommandStringsAlong) {
    DemoProject demo;
    const QString oldFile = demo.path("src/net.cpp");
    const QString newFile = demo.path("src/socket.cpp");
    demo.writeProject(("[MAIN]\n[:$PROJECT_DIR\\SRC\\Net.cpp]\nFile Command String=$(PRJCOMP) " +
                       oldFile + " -o net\n[:$PROJECT_DIR/src/main.cpp]\nFile Parameters=-o net\n")
                          .toUtf8());
    ScriptedPrompter prompter;
    FollowRenamedProjectFile(demo.project, oldFile, oldFile, newFile, prompter);
    // After the rename, the header takes the new path with forward slashes. In that section's
    // command string, the old full path becomes the new one and "-o net" becomes "-o socket". The
    // "-o net" in main.cpp's section is left unchanged.
    EXPECT_EQ(QString::fromUtf8(demo.projectBytes()),
              "[MAIN]\n[:$PROJECT_DIR/src/socket.cpp]\nFile Command String=$(PRJCOMP) " + newFile +
                  " -o socket\n[:$PROJECT_DIR/src/main.cpp]\nFile Parameters=-o net\n");
    EXPECT_TRUE(prompter.shown().isEmpty());

    // A renamed project file keeps its folder and takes the name as typed.
    EXPECT_EQ(RenamedProjectPath(demo.project, "Other"), demo.path("Other"));
    EXPECT_EQ(RenamedProjectPath(demo.project, "New.oprj"), demo.path("New.oprj"));
}

} // namespace
