/*
 * Tests TOrbAPI, which is built over an application folder and a prompter. It checks where each
 * data file lies under that folder, and which language files each code maps to. It covers INI
 * reads and writes, and the file helpers, which report failures through the prompter. It also
 * covers tree indexing, the clipboard, a few forwarding helpers, and the registry query that finds
 * nothing here.
 */
#include "platform/ScriptedPrompter.h"
#include "shell/OrbApi.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTreeWidget>

namespace {

// Each test gets a fresh folder and a prompter that records every message shown. Tests then check
// which messages appeared, or that none did.
struct OrbAPIFixture : ::testing::Test {
    TestAppFolder app;
    ScriptedPrompter prompter;
    // Declared after app and prompter, so both exist before the api is built from them.
    TOrbAPI api{app.path(), prompter};
};

// Constructing the fixture's api makes it the instance. The add-folder dialog starts at the app
// folder, and all three clipboards start empty.
TEST_F(OrbAPIFixture, IsTheOneInstanceAndStartsWithItsDialogState) {
    EXPECT_EQ(TOrbAPI::instance(), &api);
    EXPECT_EQ(api.LastAddDirFolder, app.path());
    EXPECT_TRUE(api.IncludeDirsClipboard.isEmpty());
    EXPECT_TRUE(api.SourcePathsClipboard.isEmpty());
    EXPECT_TRUE(api.ClassPathsClipboard.isEmpty());
}

// Every settings file sits in the Settings subfolder. The help file sits in the app folder itself.
// The projects folder comes from the HOME variable.
TEST_F(OrbAPIFixture, DataFileLocations) {
    const QString s = app.path() + "/Settings";
    EXPECT_EQ(api.GetAppDir(), app.path());
    EXPECT_EQ(api.GetSettingsDir(), s);
    EXPECT_EQ(api.GetSettingsFile(), s + "/Settings.INI");
    EXPECT_EQ(api.GetCompilersFile(), s + "/Compilers.lst");
    EXPECT_EQ(api.GetFilterFile(), s + "/filter.lst");
    EXPECT_EQ(api.GetMacrosFile(), s + "/macros.lst");
    EXPECT_EQ(api.GetTabSessionFile(), s + "/TabSession.lst");
    EXPECT_EQ(api.GetProjectSessionFile(), s + "/ProjectSession.lst");
    EXPECT_EQ(api.GetTaskDaysDir(), s + "/ToDo/Days");
    EXPECT_EQ(api.GetHelpFile(), app.path() + "/Help.rtf");
    EXPECT_EQ(api.GetDefaultProjectsDir(),
              qEnvironmentVariable("HOME") + "/Documents/OrbIDE Projects");
}

// Codes 0 to 16 each map to a properties file and an abbreviation file. Codes 9, 11, 12 and 14,
// and the unknown codes -1 and 99, all map to the plain pair. For codes 3 and 6 the abbreviation
// name differs from the properties name.
TEST_F(OrbAPIFixture, LanguageFilesByCodeAndTheyShip) {
    const struct {
        int code;
        const char* properties;
        const char* abbreviations;
    } table[] = {
        {0, "cpp.sci", "cpp.abbr"},
        {1, "java.sci", "java.abbr"},
        {2, "d.sci", "d.abbr"},
        {3, "c#.sci", "csharp.abbr"},
        {4, "vbnet.sci", "vbnet.abbr"},
        {5, "pascal.sci", "pascal.abbr"},
        {6, "js.sci", "javascript.abbr"},
        {7, "vbs.sci", "vbs.abbr"},
        {8, "php.sci", "php.abbr"},
        {9, "plain.sci", "plain.abbr"},
        {10, "html.sci", "html.abbr"},
        {11, "plain.sci", "plain.abbr"},
        {12, "plain.sci", "plain.abbr"},
        {13, "ahk.sci", "ahk.abbr"},
        {14, "plain.sci", "plain.abbr"},
        {15, "haskell.sci", "haskell.abbr"},
        {16, "python.sci", "python.abbr"},
        {-1, "plain.sci", "plain.abbr"},
        {99, "plain.sci", "plain.abbr"},
    };
    for (const auto& row : table) {
        const QString sci = api.GetLanguagePropertiesFile(row.code);
        const QString abbr = api.GetAbbreviationFile(row.code);
        EXPECT_EQ(sci, app.path() + "/Settings/sci/" + row.properties) << row.code;
        EXPECT_EQ(abbr, app.path() + "/Settings/sci/data/" + row.abbreviations) << row.code;
        // Beyond the paths, every file named must actually exist in the fixture's folder.
        EXPECT_TRUE(QFile::exists(sci)) << sci.toStdString();
        EXPECT_TRUE(QFile::exists(abbr)) << abbr.toStdString();
    }
    EXPECT_TRUE(QFile::exists(api.GetFilterFile()));
    EXPECT_TRUE(QFile::exists(api.GetHelpFile()));
}

// Uses a base two levels below an existing folder. Asking for the output and fail-safe folders
// must create every missing level.
TEST_F(OrbAPIFixture, OutputAndFailSafeFoldersAreCreatedWithEveryMissingLevel) {
    TestAppFolder other;
    const QString deep = other.path() + "/a/b";
    TOrbAPI nested(deep, prompter);
    EXPECT_EQ(nested.GetOutputDir(), deep + "/Output");
    EXPECT_TRUE(QDir(deep + "/Output").exists());
    EXPECT_EQ(nested.GetFailSafeDir(), deep + "/FailSafe");
    EXPECT_TRUE(QDir(deep + "/FailSafe").exists());
    // Asking again is harmless, and the settings folder is never created.
    EXPECT_EQ(nested.GetFailSafeDir(), deep + "/FailSafe");
    // Writing a setting fails, rather than creating the settings folder.
    EXPECT_FALSE(nested.SetIntINI("MAIN", "Left", 1));
    EXPECT_FALSE(QDir(deep + "/Settings").exists());
}

// Reads back values from a prepared Settings.INI. "Left=-1" and "Top=abc" both return the 200
// default, "Flag=2" reads as true, and an absent key returns its default. The settings must be
// read without a single message being shown.
TEST_F(OrbAPIFixture, SettingsOperationsGoThroughSettingsIni) {
    app.write("Settings/Settings.INI", "[MAIN]\nLeft=-1\nTop=abc\nWidth=350\nFlag=2\n");
    EXPECT_EQ(api.GetIntINI("MAIN", "Left", 200), 200);
    EXPECT_EQ(api.GetIntINI("MAIN", "Top", 200), 200);
    EXPECT_EQ(api.GetIntINI("MAIN", "Width", 200), 350);
    EXPECT_EQ(api.GetIntINI("MAIN", "Height", 200), 200);
    EXPECT_TRUE(api.GetBoolINI("MAIN", "Flag", false));
    ASSERT_TRUE(api.SetBoolINI("MAIN", "Flag", false));
    EXPECT_FALSE(api.GetBoolINI("MAIN", "Flag", true));
    ASSERT_TRUE(api.SetStringINI("C++", "Font Name", "DejaVu Sans Mono"));
    EXPECT_EQ(api.GetStringINI("C++", "Font Name", "Courier New"), "DejaVu Sans Mono");
    ASSERT_TRUE(api.SetIntINI("MAIN", "Left", 10));
    // The whole file after the writes: existing keys keep their order, Flag is stored as 0, and
    // the new section is appended at the end.
    EXPECT_EQ(app.read("Settings/Settings.INI"),
              "[MAIN]\nLeft=10\nTop=abc\nWidth=350\nFlag=0\n[C++]\nFont Name=DejaVu Sans Mono\n");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// A missing key gives "" or the default passed in. Reading from a directory gives "0", and writing
// to one fails. Neither case shows a message.
TEST_F(OrbAPIFixture, IniStringsOfAnyFile) {
    const QString project = app.write("Demo/Demo.OPRJ", "[MAIN]\nCompiler Name=GCC\n");
    EXPECT_EQ(api.ReadIniString(project, "MAIN", "Compiler Name"), "GCC");
    EXPECT_EQ(api.ReadIniString(project, "MAIN", "Documents"), "");
    EXPECT_EQ(api.ReadIniString(project, "MAIN", "Documents", "dflt"), "dflt");
    QDir().mkpath(app.file("adir.oprj"));
    EXPECT_EQ(api.ReadIniString(app.file("adir.oprj"), "MAIN", "Documents"), "0");
    EXPECT_TRUE(api.WriteIniString(project, "MAIN", "Documents", "/w/protocol.txt"));
    EXPECT_EQ(api.ReadIniString(project, "MAIN", "Documents"), "/w/protocol.txt");
    EXPECT_FALSE(api.WriteIniString(app.file("adir.oprj"), "MAIN", "Documents", "x"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

// Deleting an existing file succeeds without a message. A second call on the now missing file
// fails and shows one error naming the path, with the fixed caption.
TEST_F(OrbAPIFixture, MoveToRecycleBin) {
    const QString path = app.write("doomed.cpp", "int x;");
    EXPECT_TRUE(api.MoveToRecycleBin(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(prompter.shown().isEmpty());

    EXPECT_FALSE(api.MoveToRecycleBin(path));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, path + " - Error deleting file. File NOT deleted.");
    EXPECT_EQ(prompter.shown()[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompter.shown()[0].caption, "OrbIDE 2.0");
}

// CRLF is written as LF and a final newline is added. Reading back gives the lines without a
// trailing empty one. A missing file gives nullopt and one error naming it.
TEST_F(OrbAPIFixture, WriteFileAndGetContentsFromFile) {
    const QString path = app.file("lines.txt");
    ASSERT_TRUE(api.WriteFile(path, "a\r\nb\nc"));
    EXPECT_EQ(app.read("lines.txt"), "a\nb\nc\n");
    EXPECT_EQ(api.GetContentsFromFile(path), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(prompter.shown().isEmpty());

    EXPECT_EQ(api.GetContentsFromFile(app.file("missing.txt")), std::nullopt);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.contains("missing.txt"));
    EXPECT_EQ(prompter.shown()[0].icon, PromptIcon::Error);

    prompter.clear();
    QDir().mkpath(app.file("adir"));
    // Writing to a directory fails with two messages: a fixed one, then a non-empty second one.
    EXPECT_FALSE(api.WriteFile(app.file("adir"), "x"));
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].text,
              "TOrbIDEAPI::WriteFile - Exception caught while writing file on disk.");
    EXPECT_FALSE(prompter.shown()[1].text.isEmpty());
}

// Indices count items in pre-order across the whole tree: a 0, a1 1, a2 2, b 3, b1 4. An item from
// another tree gives -1. A null item means the current item, and gives -1 when there is none.
TEST_F(OrbAPIFixture, TreeNodeIndexIsTheFlatPreOrderPosition) {
    QTreeWidget tree;
    auto* a = new QTreeWidgetItem(&tree, {"a"});
    auto* a1 = new QTreeWidgetItem(a, {"a1"});
    auto* a2 = new QTreeWidgetItem(a, {"a2"});
    auto* b = new QTreeWidgetItem(&tree, {"b"});
    auto* b1 = new QTreeWidgetItem(b, {"b1"});
    QTreeWidget other;
    auto* stranger = new QTreeWidgetItem(&other, {"x"});
    EXPECT_EQ(api.GetTreeNodeIndex(&tree, a), 0);
    EXPECT_EQ(api.GetTreeNodeIndex(&tree, a1), 1);
    EXPECT_EQ(api.GetTreeNodeIndex(&tree, a2), 2);
    EXPECT_EQ(api.GetTreeNodeIndex(&tree, b), 3);
    EXPECT_EQ(api.GetTreeNodeIndex(&tree, b1), 4);
    EXPECT_EQ(api.GetTreeNodeIndex(&tree, stranger), -1);
    EXPECT_EQ(api.GetTreeNodeIndex(&tree, nullptr), -1);
    tree.setCurrentItem(b1);
    EXPECT_EQ(api.GetTreeNodeIndex(&tree, nullptr), 4);
}

TEST_F(OrbAPIFixture, CopyTextToClipboard) {
    EXPECT_TRUE(api.CopyTextToClipboard("line 1\nline 2\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "line 1\nline 2\n");
}

// Examples: a trailing slash is dropped, only the last extension is taken and upper-cased, an
// unset variable gives a formatted not-found string, and ".." is resolved.
TEST_F(OrbAPIFixture, HelpersForwardToTheSharedLogic) {
    EXPECT_EQ(api.GetDirFromPath("/x/"), "/x");
    EXPECT_EQ(api.NormalizeSpaces("class A : public B"), "classA: public B");
    EXPECT_EQ(api.GetExtensionUpper("/w/archive.tar.gz"), "GZ");
    EXPECT_EQ(api.GetEnvironmentValue("ORBIDE_NOT_SET_ANYWHERE"),
              "ORBIDE_NOT_SET_ANYWHERE='ENV VAR NOT FOUND'");
    EXPECT_EQ(api.GetLongPath(app.path() + "/Settings/../Help.rtf"), app.path() + "/Help.rtf");
}

// The registry query returns a sentence saying the path does not exist, and shows no message.
TEST_F(OrbAPIFixture, TheRegistryHasNoValuesHereAndSaysSoQuietly) {
    EXPECT_EQ(api.GetStringReg("HKEY_CLASSES_ROOT", "\\HTTP\\shell\\open\\command", ""),
              "GetStringReg: \\HTTP\\shell\\open\\command | Value =  - This registry path or "
              "value does not exist on this operating system.");
    EXPECT_TRUE(prompter.shown().isEmpty());
}

} // namespace
