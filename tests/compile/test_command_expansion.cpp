/*
 * Tests how CommandExpander turns profile and project command templates into shell command lines.
 * A fixture creates a temporary application folder, a profile store and a scripted prompter. Each
 * test adds profiles or writes a project file and compares the expanded text. In short-path mode
 * plain values stay bare and values with a blank or '$' are single-quoted; long mode double-quotes
 * every path value. Variables that do not apply stay in the text, and ReplaceVariable is checked
 * on its own.
 */
#include "compile/CommandExpander.h"
#include "compile/OrbCompileClass.h"
#include "compile/ProfileStore.h"
#include "platform/AppFolders.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SettingsStore.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

namespace {

// Members are built in declaration order, so app exists before folders, and folders before the
// expander and profile store built from it.
struct ExpansionTest : ::testing::Test {
    TestAppFolder app;
    AppFolders folders{app.path()};
    ScriptedPrompter prompter;
    CommandExpander expander{folders, prompter};
    ProfileStore profiles{folders.compilersFile()};

    // Adds a profile named "p" with source paths "/s1;/s2;" and class paths "0" and returns the
    // store's id. kind decides which variables the profile supplies: a JAVA profile expands source
    // paths but not directories.
    int addProfile(const QString& command, bool shortPaths, const QString& directories,
                   const QString& kind = "GCC") {
        CompilerProfile p;
        p.ProfileName = "p";
        p.CompilerName = kind;
        p.CompilerLocation = app.file("tools/bin/c++");
        p.CommandString = command;
        p.UseShortPaths = shortPaths;
        p.Directories = directories;
        p.SourcePaths = "/s1;/s2;";
        p.ClassPaths = "0";
        return profiles.AddProfile(p);
    }
};

TEST_F(ExpansionTest, ProfileContextInBothPathModes) {
    app.write("tools/bin/c++", "");
    app.write("work/a.cpp", "");
    QDir().mkpath(app.file("inc"));
    const QString file = app.file("work/a.cpp");
    // $(FILEHOME) is the file's folder and $(FILEXE) its name without extension, so work/a.cpp
    // gives work and a.
    const QString templ = "$(PRFCOMP) $(ACTIVEFILE) -I$(PRFDIRS) -o $(FILEHOME)/$(FILEXE)";
    const int shortId = addProfile(templ, true, app.file("inc"));
    const int longId = addProfile(templ, false, app.file("inc"));
    // The test folder's path holds only plain characters, so short mode adds no quotes.
    EXPECT_EQ(expander.ExpandProfileCommand(shortId, file), app.file("tools/bin/c++") + " " + file +
                                                                " -I" + app.file("inc") + " -o " +
                                                                app.file("work") + "/a");
    // Long mode double-quotes each path value on its own, so the quote after the folder closes
    // before the literal "/a".
    EXPECT_EQ(expander.ExpandProfileCommand(longId, file),
              "\"" + app.file("tools/bin/c++") + "\" \"" + file + "\" -I\"" + app.file("inc") +
                  "\" -o \"" + app.file("work") + "\"/a");
}

TEST_F(ExpansionTest, VariablesThatDoNotApplyStayInTheText) {
    // With no directories and no project, $(CMPFILE), $(PRFDIRS), $(PROJDIR) and $(PRFCLSPATHS)
    // are left exactly as written.
    const int id =
        addProfile("$(PRFCOMP) $(CMPFILE) $(PRFDIRS) $(PROJDIR) $(PRFCLSPATHS)", true, "");
    const QString expanded = expander.ExpandProfileCommand(id, "/w/a.cpp");
    // Only the tail is compared, because $(PRFCOMP) expands to a path under the temporary folder.
    EXPECT_TRUE(expanded.endsWith(" $(CMPFILE) $(PRFDIRS) $(PROJDIR) $(PRFCLSPATHS)"))
        << expanded.toStdString();
}

TEST_F(ExpansionTest, ExeNamesAndListsAndOddValues) {
    // The list "/i1;;/i 2" has its ';' separators turned into ':'. The empty middle entry stays,
    // and the blank in "/i 2" makes short mode single-quote the value.
    const int id = addProfile("$(FILEXE)|$(PRFDIRS)|%WINDIR%|$(ORBDIR)", true, "/i1;;/i 2");
    // "my.test.cpp" loses only its last extension. %WINDIR%, when not set, becomes a single-quoted
    // NAME='ENV VAR NOT FOUND' text with each inner quote written as '\''. $(ORBDIR) is the
    // application folder.
    EXPECT_EQ(expander.ExpandProfileCommand(id, "/Work/my.test.cpp"),
              R"(my.test|'/i1::/i 2'|'WINDIR='\''ENV VAR NOT FOUND'\'''|)" + app.path());
    // Java profiles keep source and class paths instead of directories.
    const int java = addProfile("$(PRFSRCPATHS)|$(PRFCLSPATHS)|$(PRFDIRS)", false, "", "JAVA");
    // The trailing ';' of "/s1;/s2;" leaves no empty entry, and long mode double-quotes the joined
    // paths. $(PRFCLSPATHS), with class paths "0", and $(PRFDIRS) stay as written.
    EXPECT_EQ(expander.ExpandProfileCommand(java, "/w/A.java"),
              R"("/s1:/s2"|$(PRFCLSPATHS)|$(PRFDIRS))");
}

TEST_F(ExpansionTest, ListedEnvironmentVariables) {
    // Only variables named in the stored list are expanded. Entries may carry or omit their
    // percent signs and surrounding blanks, as "ORBIDE_MISSING " shows.
    SettingsStore(folders.settingsFile())
        .setString("MAIN", "Environment Variables", "%ORBIDE_T1%;ORBIDE_MISSING ; %ORBIDE_T2%;");
    qputenv("ORBIDE_T1", "/tmp/t one");
    qputenv("ORBIDE_T2", "plain");
    qunsetenv("ORBIDE_MISSING");
    const int shortId =
        addProfile("x %ORBIDE_T1% %ORBIDE_MISSING% %ORBIDE_T2% %ORBIDE_T3%", true, "");
    const int longId = addProfile("x %ORBIDE_T1% %ORBIDE_T2%", false, "");
    // Short mode quotes only the value with a blank. The listed but unset variable becomes the
    // quoted not-found text, and the unlisted %ORBIDE_T3% stays as typed.
    EXPECT_EQ(expander.ExpandProfileCommand(shortId, "/w/a.cpp"),
              "x '/tmp/t one' 'ORBIDE_MISSING='\\''ENV VAR NOT FOUND'\\''' plain %ORBIDE_T3%");
    // Long mode double-quotes every value, plain ones too.
    EXPECT_EQ(expander.ExpandProfileCommand(longId, "/w/a.cpp"), "x \"/tmp/t one\" \"plain\"");
    // Cleared so the variables do not reach later tests in the same process.
    qunsetenv("ORBIDE_T1");
    qunsetenv("ORBIDE_T2");
}

TEST_F(ExpansionTest, AValueHoldingAVariableNameIsNotExpandedAgain) {
    // The file path that holds "$(ORBDIR)" is single-quoted for its '$' and is not expanded again.
    // Only the template's own $(ORBDIR) becomes the folder.
    const int id = addProfile("$(ACTIVEFILE) $(ORBDIR)", true, "");
    EXPECT_EQ(expander.ExpandProfileCommand(id, "/w/$(ORBDIR).cpp"),
              "'/w/$(ORBDIR).cpp' " + app.path());
}

TEST(ReplaceVariable, ReplacesEveryOccurrenceAndAlwaysEnds) {
    EXPECT_EQ(ReplaceVariable("$(A) and $(A)", "$(A)", "x"), "x and x");
    // The closing parenthesis is part of the name, so "$(PROJDIRS)" holds no "$(PROJDIR)" and
    // stays as it is.
    EXPECT_EQ(ReplaceVariable("$(PROJDIRS) $(PROJDIR)", "$(PROJDIR)", "D"), "$(PROJDIRS) D");
    EXPECT_EQ(ReplaceVariable("none", "$(A)", "x"), "none");
    // A value that holds the variable is expanded again, but never forever.
    const QString grown = ReplaceVariable("a$(X)b", "$(X)", "[$(X)]");
    EXPECT_TRUE(grown.startsWith("a[[[")) << grown.toStdString();
    EXPECT_LE(grown.size(), 6 + 2 * 7);
    // A value equal to the name changes nothing, so the replacement ends at once.
    EXPECT_EQ(ReplaceVariable("$(X)", "$(X)", "$(X)"), "$(X)");
}

// A project "Demo" in work/Demo with two files.
struct ProjectExpansionTest : ExpansionTest {
    // Path of the project file written by SetUp.
    QString project;
    // Writes the compiler file, the project's folders, two sources and a project file whose [MAIN]
    // section uses short paths. File sections are keyed by $PROJECT_DIR plus the file's path
    // inside the project. main.cpp's section has its own command string, include dirs and long
    // paths; util.cpp's names only a command string.
    void SetUp() override {
        app.write("tools/bin/c++", "");
        for (const char* d : {"src", "include", "bin", "import"})
            QDir().mkpath(app.file(QString("work/Demo/") + d));
        app.write("work/Demo/src/main.cpp", "");
        app.write("work/Demo/util.cpp", "");
        project = app.write(
            "work/Demo/Demo.OPRJ",
            ("[MAIN]\nCompiler Name=GCC\nCompiler Location=" + app.file("tools/bin/c++") +
             "\nSource Directory=src\nInclude Directory=include\nBinary Directory=bin\n"
             "Import Directory=import\nCompilation Type=0\n"
             "Command String=$(PRJCOMP) $(ALLFILES) -o $(PROJBIN)/$(PROJEXE) -I$(CMPFDIRS)\n"
             "Directories=/p1;/p 2\nSource Paths=\nClass Paths=0\nUse Short Paths=1\n"
             "[:$PROJECT_DIR/src/main.cpp]\nFile Parameters=-c\n"
             "File Command String=$(PRJCOMP) $(CMPFILE) -I$(CMPFDIRS) $(PROJDIRS) $(PROJDIR) "
             "$(PROJCLSPATHS)$(PROJSRCPATHS)|$(CMPFEXE)\nFile Include Dirs=/f1;/f2\n"
             "Use Short Paths=0\n"
             "[:$PROJECT_DIR/util.cpp]\nFile Command String=$(PRJCOMP) $(CMPFILE)\n")
                .toUtf8());
    }
    QString dir() const { return app.file("work/Demo"); }
};

TEST_F(ProjectExpansionTest, ProjectFileWithItsOwnCommandString) {
    // main.cpp's own section applies, with long paths from its Use Short Paths=0. $(CMPFDIRS) is
    // File Include Dirs joined by ':' and $(PROJDIRS) is the project's Directories.
    // $(PROJCLSPATHS) is kept with class paths "0", the empty $(PROJSRCPATHS) becomes "", and
    // $(CMPFEXE) is "main".
    EXPECT_EQ(expander.ExpandProjectFileCommand(project, dir() + "/src/main.cpp"),
              "\"" + app.file("tools/bin/c++") + "\" \"" + dir() +
                  "/src/main.cpp\" -I\"/f1:/f2\" "
                  "\"/p1:/p 2\" \"" +
                  dir() + "\" $(PROJCLSPATHS)\"\"|main");
    // A file section without "Use Short Paths" counts as long paths.
    EXPECT_EQ(expander.ExpandProjectFileCommand(project, dir() + "/util.cpp"),
              "\"" + app.file("tools/bin/c++") + "\" \"" + dir() + "/util.cpp\"");
}

TEST_F(ProjectExpansionTest, SharedCommandStringAndDispatch) {
    // A file in a project is expanded from the project's settings instead of a profile.
    CompilingFileClass file;
    file.InProject = true;
    file.ProjectPath = project;
    file.FilePath = dir() + "/util.cpp";
    // With Compilation Type=0 the file's own section string is used, here util.cpp's.
    EXPECT_EQ(expander.ExpandCommandForFile(file),
              "\"" + app.file("tools/bin/c++") + "\" \"" + dir() + "/util.cpp\"");

    // Changes the type and also the shared [MAIN] Command String. The pattern has to reach the
    // following Directories line, so the File Command String lines, which are followed by other
    // keys, do not match.
    const auto setType = [&](const char* type) {
        QString text = QString::fromUtf8(app.read("work/Demo/Demo.OPRJ"));
        text.replace(QRegularExpression("Compilation Type=[^\n]*"),
                     QString("Compilation Type=") + type);
        text.replace(QRegularExpression("Command String=[^\n]*\nDirectories"),
                     "Command String=$(PRJCOMP) $(CMPFILE) $(CMPFDIRS) $(PROJBIN)\nDirectories");
        app.write("work/Demo/Demo.OPRJ", text.toUtf8());
    };
    // Type 1 uses the shared string with the project's short paths. $(CMPFDIRS) stays because
    // util.cpp's section lists no include dirs, and $(PROJBIN) is the Binary Directory under the
    // project folder.
    setType("1");
    EXPECT_EQ(expander.ExpandCommandForFile(file),
              app.file("tools/bin/c++") + " " + dir() + "/util.cpp $(CMPFDIRS) " + dir() + "/bin");
    // A type that is not a number is expanded as type 0 is.
    setType("abc");
    EXPECT_EQ(expander.ExpandCommandForFile(file),
              "\"" + app.file("tools/bin/c++") + "\" \"" + dir() + "/util.cpp\"");
    // Type 2 gives an empty command for a single file.
    setType("2");
    EXPECT_EQ(expander.ExpandCommandForFile(file), QString());

    // A file outside any project uses its ProfileId.
    CompilingFileClass alone;
    alone.FilePath = "/w/a.cpp";
    alone.ProfileId = addProfile("$(PRFCOMP) $(ACTIVEFILE)", true, "");
    EXPECT_EQ(expander.ExpandCommandForFile(alone), app.file("tools/bin/c++") + " /w/a.cpp");
}

TEST_F(ProjectExpansionTest, AnEmptyValueAddsNoWordInShortModeAndAnEmptyOneInLongMode) {
    // Empty Directories and type 1, with $(PROJDIRS) between the file and "-o" in the shared
    // string.
    QString text = QString::fromUtf8(app.read("work/Demo/Demo.OPRJ"));
    text.replace("Directories=/p1;/p 2", "Directories=");
    text.replace("Compilation Type=0", "Compilation Type=1");
    text.replace(QRegularExpression("\nCommand String=[^\n]*"),
                 "\nCommand String=$(PRJCOMP) -c $(CMPFILE) $(PROJDIRS) -o x");
    app.write("work/Demo/Demo.OPRJ", text.toUtf8());
    // Short mode drops the empty value but keeps the blanks on both sides of it, hence the two
    // spaces before "-o".
    EXPECT_EQ(expander.ExpandSharedProjectFileCommand(project, dir() + "/util.cpp"),
              app.file("tools/bin/c++") + " -c " + dir() + "/util.cpp  -o x");
    text.replace("Use Short Paths=1", "Use Short Paths=0");
    app.write("work/Demo/Demo.OPRJ", text.toUtf8());
    // Long mode writes the empty value as "", so the compiler receives one empty argument.
    EXPECT_EQ(expander.ExpandSharedProjectFileCommand(project, dir() + "/util.cpp"),
              "\"" + app.file("tools/bin/c++") + "\" -c \"" + dir() + "/util.cpp\" \"\" -o x");
}

TEST_F(ProjectExpansionTest, WholeProjectWithAllFiles) {
    // $(ALLFILES) lists the files in the project file's order and $(PROJEXE) is the project's
    // name. In this whole-project context $(CMPFDIRS) takes the project's Directories,
    // single-quoted for the blank.
    EXPECT_EQ(expander.ExpandProjectCommand(project),
              app.file("tools/bin/c++") + " " + dir() + "/src/main.cpp " + dir() + "/util.cpp -o " +
                  dir() + "/bin/Demo -I'/p1:/p 2'");
    // Expanding the whole project shows no prompt.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(ProjectExpansionTest, AnUnreadableProjectExpandsToNothingUsable) {
    // The reader's "nothing" text stands in for the template.
    QDir().mkpath(app.file("broken.oprj"));
    EXPECT_EQ(expander.ExpandProjectCommand(app.file("broken.oprj")), "0");
}

} // namespace
