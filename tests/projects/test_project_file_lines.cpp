/*
 * Tests the line edits that ProjectServices makes to a project file: removing a file's section,
 * copying it under a new header, renaming its header, and rewriting lines that hold an old path.
 * Each test writes bytes through the DemoProject fixture, runs one operation and compares the
 * resulting bytes exactly. A ScriptedPrompter records message boxes instead of showing them.
 * Successful edits must record none, while load or save failures must record two boxes that name
 * the operation. kThreeFiles is the starting file most tests share.
 */
#include "ProjectFixture.h"
#include "platform/Prompter.h"
#include "platform/ScriptedPrompter.h"
#include "projects/ProjectServices.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace ProjectServices;

namespace {

// Three sections: one with a blank line after it, one written on Windows,
// and one that ends the file.
const QByteArray kThreeFiles = "[MAIN]\n"
                               "Compiler Name=GCC\n"
                               "[:$PROJECT_DIR/src/a.cpp]\n"
                               "File Parameters=-a\n"
                               "Use Short Paths=0\n"
                               "\n"
                               "[:$PROJECT_DIR\\src\\b.cpp]\n"
                               "File Parameters=-b\n"
                               "Use Short Paths=1\n"
                               "[:$PROJECT_DIR/c.cpp]\n"
                               "File Parameters=-c\n"
                               "Use Short Paths=0\n";

// A project whose name leaves no room for the temporary file a safe save
// needs beside it: it reads fine, but every save fails, even for root.
QString unsavableProject(const DemoProject& demo, const QByteArray& bytes) {
    // The name is 250 + 5 = 255 characters long.
    const QString name = QString(250, u'p') + QStringLiteral(".oprj");
    demo.app.write("Demo/" + name, bytes);
    return demo.path(name);
}

// Gives an empty array when the file cannot be opened, so a missing file compares as empty bytes
// instead of failing here.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// In the "SRC/B.cpp" case the Windows header with backslashes still matches despite the different
// case and separators. The blank line stays because it follows a.cpp's section, not b.cpp's. In
// the "src/none.cpp" case nothing matches, and the file must come back unchanged.
TEST(ProjectFileLines, RemovingASectionTakesItsLinesUpToTheNextSourceFile) {
    const struct {
        const char* relative;
        QByteArray expected;
    } cases[] = {
        {"src/a.cpp", "[MAIN]\nCompiler Name=GCC\n"
                      "[:$PROJECT_DIR\\src\\b.cpp]\nFile Parameters=-b\nUse Short Paths=1\n"
                      "[:$PROJECT_DIR/c.cpp]\nFile Parameters=-c\nUse Short Paths=0\n"},
        {"SRC/B.cpp", "[MAIN]\nCompiler Name=GCC\n"
                      "[:$PROJECT_DIR/src/a.cpp]\nFile Parameters=-a\nUse Short Paths=0\n\n"
                      "[:$PROJECT_DIR/c.cpp]\nFile Parameters=-c\nUse Short Paths=0\n"},
        // The last section, down to the file's last line.
        {"c.cpp", "[MAIN]\nCompiler Name=GCC\n"
                  "[:$PROJECT_DIR/src/a.cpp]\nFile Parameters=-a\nUse Short Paths=0\n\n"
                  "[:$PROJECT_DIR\\src\\b.cpp]\nFile Parameters=-b\nUse Short Paths=1\n"},
        {"src/none.cpp", kThreeFiles},
    };
    for (const auto& c : cases) {
        // A fresh project for each case, so one removal never sees the result of another.
        DemoProject demo;
        demo.writeProject(kThreeFiles);
        // The call returns true even when no section matches, as the last case requires.
        EXPECT_TRUE(RemoveProjectFileSection(demo.project, demo.path(c.relative)));
        EXPECT_EQ(demo.projectBytes(), c.expected) << c.relative;
    }
}

// CR LF breaks become LF, and blanks and tabs are stripped from both ends of every kept line. The
// padded header "  [:$PROJECT_DIR/a.cpp] " still matches a.cpp.
TEST(ProjectFileLines, RemovingLeavesEveryLineTrimmed) {
    DemoProject demo;
    demo.writeProject("[MAIN]\r\n  Compiler Name=GCC  \r\n  [:$PROJECT_DIR/a.cpp] \r\n"
                      "Use Short Paths=0\r\n[:$PROJECT_DIR/b.cpp]\r\n\tUse Short Paths=1\r\n");
    EXPECT_TRUE(RemoveProjectFileSection(demo.project, demo.path("a.cpp")));
    EXPECT_EQ(demo.projectBytes(),
              "[MAIN]\nCompiler Name=GCC\n[:$PROJECT_DIR/b.cpp]\nUse Short Paths=1\n");
}

TEST(ProjectFileLines, RemovingFromAnUnreadableOrUnsavableProjectFailsSilently) {
    DemoProject demo;
    // No prompter is passed, so a failure here can only show in the return value. The missing
    // project must not be created.
    EXPECT_FALSE(RemoveProjectFileSection(demo.path("Missing.OPRJ"), demo.path("a.cpp")));
    EXPECT_FALSE(QFile::exists(demo.path("Missing.OPRJ")));
    const QString unsavable = unsavableProject(demo, kThreeFiles);
    // The unsavable project reads fine, so c.cpp's section is found, but the save fails and the
    // bytes on disk stay exactly kThreeFiles.
    EXPECT_FALSE(RemoveProjectFileSection(unsavable, demo.path("c.cpp")));
    EXPECT_EQ(fileBytes(unsavable), kThreeFiles);
}

// The copy appends the target's header, always with forward slashes, followed by the source
// section's lines up to the next header. The a.cpp case therefore carries its trailing blank line
// along.
TEST(ProjectFileLines, CopyingASectionAppendsItUnderTheTargetsHeader) {
    const QByteArray header = "[:$PROJECT_DIR/src/copy.cpp]\n";
    const struct {
        const char* source;
        QByteArray copied;
    } cases[] = {
        {"src/a.cpp", header + "File Parameters=-a\nUse Short Paths=0\n\n"},
        {"src/b.cpp", header + "File Parameters=-b\nUse Short Paths=1\n"},
        {"c.cpp", header + "File Parameters=-c\nUse Short Paths=0\n"},
    };
    for (const auto& c : cases) {
        DemoProject demo;
        demo.writeProject(kThreeFiles);
        ScriptedPrompter prompter;
        EXPECT_TRUE(CopyProjectFileSection(demo.project, demo.path(c.source),
                                           demo.path("src/copy.cpp"), prompter));
        // The new lines go only at the end; every earlier byte of kThreeFiles stays.
        EXPECT_EQ(demo.projectBytes(), kThreeFiles + c.copied) << c.source;
        // The copied section must read back the same File Parameters value as its source.
        EXPECT_EQ(ReadProjectFileKey(demo.project, demo.path("src/copy.cpp"), "File Parameters"),
                  ReadProjectFileKey(demo.project, demo.path(c.source), "File Parameters"));
        EXPECT_TRUE(prompter.shown().isEmpty());
    }
}

// Without a source section the copy returns false, writes nothing and shows no message.
TEST(ProjectFileLines, CopyingFromAFileWithoutSectionAddsNothing) {
    DemoProject demo;
    demo.writeProject(kThreeFiles);
    ScriptedPrompter prompter;
    EXPECT_FALSE(CopyProjectFileSection(demo.project, demo.path("src/none.cpp"),
                                        demo.path("src/copy.cpp"), prompter));
    EXPECT_EQ(demo.projectBytes(), kThreeFiles);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST(ProjectFileLines, RenamingRewritesTheHeaderInPlace) {
    DemoProject demo;
    demo.writeProject(kThreeFiles);
    ScriptedPrompter prompter;
    // The old header was written on Windows; the new one is ours.
    EXPECT_TRUE(ReplaceProjectSectionFromFileName(demo.project, demo.path("src/b.cpp"),
                                                  demo.path("src/net/wire.cpp"), prompter));
    QByteArray expected = kThreeFiles;
    // Only the header line changes; b.cpp's key lines stay beneath the new header.
    expected.replace("[:$PROJECT_DIR\\src\\b.cpp]", "[:$PROJECT_DIR/src/net/wire.cpp]");
    EXPECT_EQ(demo.projectBytes(), expected);
    // A file without a section changes nothing.
    EXPECT_TRUE(ReplaceProjectSectionFromFileName(demo.project, demo.path("src/none.cpp"),
                                                  demo.path("src/x.cpp"), prompter));
    EXPECT_EQ(demo.projectBytes(), expected);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// In the first case "/src/netcode.cpp" becomes "/src/wire.cpp", and then the base name after it on
// that line changes too: "-o netcode_out" becomes "-o wire_out". "Output=netcode" holds no old
// path, so it stays. Both paths on the Pair line change. In the second case "-out:Prog" becomes
// "-out:Tool".
TEST(ProjectFileLines, AfterARenameLinesHoldingTheOldPathFollowIt) {
    DemoProject demo;
    const QString dir = demo.dir;
    const struct {
        QString oldFile;
        QString newFile;
        QString before;
        QString after;
    } cases[] = {
        {dir + "/src/netcode.cpp", dir + "/src/wire.cpp",
         "File Command String=$(PRJCOMP) " + dir +
             "/src/netcode.cpp -o netcode_out\n"
             "Output=netcode\n"
             "File Include Dirs=" +
             dir +
             "/src/netcode.cpp\n"
             "Pair=" +
             dir + "/src/netcode.cpp;" + dir + "/src/netcode.cpp\n",
         // The path first, then the base name wherever it comes next.
         "File Command String=$(PRJCOMP) " + dir +
             "/src/wire.cpp -o wire_out\n"
             "Output=netcode\n"
             "File Include Dirs=" +
             dir +
             "/src/wire.cpp\n"
             "Pair=" +
             dir + "/src/wire.cpp;" + dir + "/src/wire.cpp\n"},
        // An extension of any length leaves the name without it.
        {dir + "/Prog.cs", dir + "/Tool.cs",
         "File Command String=mcs " + dir + "/Prog.cs -out:Prog\n",
         "File Command String=mcs " + dir + "/Tool.cs -out:Tool\n"},
    };
    for (const auto& c : cases) {
        // The same demo is reused, and writeProject overwrites the file for each case.
        demo.writeProject(c.before.toUtf8());
        ScriptedPrompter prompter;
        UpdateProjectFileEntry(demo.project, c.oldFile, c.newFile, prompter);
        EXPECT_EQ(QString::fromUtf8(demo.projectBytes()), c.after);
        EXPECT_TRUE(prompter.shown().isEmpty());
    }
}

// All three operations load a project that does not exist. Each must record exactly two boxes: the
// operation's name followed by the Load text, and then a non-empty reason. None of them may create
// the file.
TEST(ProjectFileLines, LoadFailuresAreReportedAndWriteNothing) {
    DemoProject demo;
    const QString missing = demo.path("Missing.OPRJ");
    const QString a = demo.path("a.cpp");
    const QString b = demo.path("b.cpp");
    const QString tail = QStringLiteral(
        "(): - Load - Try/Catch: An error has occured while trying to open the project. Your "
        "project file might be corrupted.");

    ScriptedPrompter replace;
    EXPECT_FALSE(ReplaceProjectSectionFromFileName(missing, a, b, replace));
    ScriptedPrompter update;
    UpdateProjectFileEntry(missing, a, b, update);
    ScriptedPrompter copy;
    EXPECT_FALSE(CopyProjectFileSection(missing, a, b, copy));

    const struct {
        const ScriptedPrompter& prompter;
        QString operation;
    } cases[] = {{replace, "ReplaceProjectSectionFromFileName"},
                 {update, "UpdateProjectFileEntry"},
                 {copy, "CopyProjectFileSection"}};
    for (const auto& c : cases) {
        const QStringList texts = c.prompter.messageTexts();
        // ASSERT_EQ ends the test before texts[0] or texts[1] could be indexed past the end of a
        // shorter list.
        ASSERT_EQ(texts.size(), 2) << c.operation.toStdString();
        EXPECT_EQ(texts[0], c.operation + tail);
        // The second box gives the system's reason.
        EXPECT_FALSE(texts[1].isEmpty());
    }
    // Only the Replace prompter is checked for the Error icon.
    EXPECT_EQ(replace.shown()[0].icon, PromptIcon::Error);
    EXPECT_FALSE(QFile::exists(missing));
}

// Same two-box shape as the load test, but with the Save text, because the unsavable project reads
// without trouble.
TEST(ProjectFileLines, SaveFailuresAreReportedAndLeaveTheFileAsItWas) {
    DemoProject demo;
    const QString project = unsavableProject(demo, kThreeFiles);
    const QString a = demo.path("src/a.cpp");
    const QString tail = QStringLiteral(
        "(): - Save - Try/Catch: An error has occured while trying to update the project. Your "
        "project file might be corrupted.");

    ScriptedPrompter replace;
    EXPECT_FALSE(ReplaceProjectSectionFromFileName(project, a, demo.path("x.cpp"), replace));
    ScriptedPrompter update;
    // "-a" appears in kThreeFiles as "File Parameters=-a", so the update has a line to rewrite and
    // goes on to attempt the save.
    UpdateProjectFileEntry(project, "-a", "-x", update);
    ScriptedPrompter copy;
    EXPECT_FALSE(CopyProjectFileSection(project, a, demo.path("x.cpp"), copy));

    const struct {
        const ScriptedPrompter& prompter;
        QString operation;
    } cases[] = {{replace, "ReplaceProjectSectionFromFileName"},
                 {update, "UpdateProjectFileEntry"},
                 {copy, "CopyProjectFileSection"}};
    for (const auto& c : cases) {
        const QStringList texts = c.prompter.messageTexts();
        ASSERT_EQ(texts.size(), 2) << c.operation.toStdString();
        EXPECT_EQ(texts[0], c.operation + tail);
        EXPECT_FALSE(texts[1].isEmpty());
    }
    // However many saves failed, the bytes on disk stay exactly kThreeFiles.
    EXPECT_EQ(fileBytes(project), kThreeFiles);
}

} // namespace
