/*
 * Tests ProfileStore on a Compilers.lst file kept in a fresh TestAppFolder. The file has a
 * "[Settings]" section with "Section Count" and one "[ID=n]" section of key=value lines per
 * profile. AddProfile appends a section and returns its index, SaveProfile rewrites a section
 * where it stands, and RemoveProfile drops a section and renumbers the ones after it. The getters
 * turn raw values into types: ";"-separated lists, "0" for no list, and a short-paths flag that
 * reads as true when the value is missing or empty. The fixture opens the store before the file
 * exists, and the tests write to the file through app to set up each case.
 */
#include "compile/ProfileStore.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Sets every C/C++ field; RunCommand, SourcePaths and ClassPaths stay at their defaults unless a
// test sets them.
CompilerProfile gccProfile(const QString& name) {
    CompilerProfile p;
    p.ProfileName = name;
    p.CompilerType = "C/C++";
    p.CompilerName = "GCC";
    p.CompilerIndex = 3;
    p.CompilerLocation = "/usr/bin/c++";
    p.CompilerParameters = "-Wall";
    p.CommandString = "$(PRFCOMP) $(ACTIVEFILE) -Wall";
    p.UseShortPaths = false;
    p.Directories = "/usr/include;/opt/inc";
    return p;
}

// app is declared before store, so the folder already exists when store is built from a path
// inside it.
struct ProfileStoreTest : ::testing::Test {
    TestAppFolder app;
    ProfileStore store{app.file("Settings/Compilers.lst")};
};

// A store with no file answers as if every profile were absent: an empty name, short paths on, and
// no directories.
TEST_F(ProfileStoreTest, AMissingFileHasNoProfilesAndShortPaths) {
    EXPECT_EQ(store.GetProfileCount(), 0);
    EXPECT_EQ(store.GetProfileName(0), QString());
    EXPECT_TRUE(store.GetProfileUseShortPaths(0));
    EXPECT_EQ(store.GetProfileDirectories(0), std::nullopt);
    EXPECT_TRUE(store.profileNames().isEmpty());
}

TEST_F(ProfileStoreTest, AddWritesTheKeysInOrderAndCounts) {
    CompilerProfile gcc = gccProfile("gcc");
    gcc.RunCommand = "$(FILEHOME)/$(FILEXE) --fast";
    EXPECT_EQ(store.AddProfile(gcc), 0);
    CompilerProfile java;
    java.ProfileName = "jdk";
    java.CompilerType = "JAVA";
    java.CompilerName = "JAVA";
    java.CompilerIndex = 6;
    java.CompilerLocation = "/usr/bin/javac";
    java.CommandString = "$(PRFCOMP) $(ACTIVEFILE)";
    java.SourcePaths = "/w/src;";
    java.ClassPaths = "0";
    EXPECT_EQ(store.AddProfile(java), 1);
    // "Compiler Parameters" and "Run Command" are written even when empty, while Directories,
    // Source Paths and Class Paths appear only in the profile that sets them. The java profile
    // never sets UseShortPaths and is still written with 1.
    EXPECT_EQ(app.read("Settings/Compilers.lst"),
              "[Settings]\nSection Count=2\n"
              "[ID=0]\nProfile Name=gcc\nCompiler Type=C/C++\nCompiler Name=GCC\n"
              "Compiler Index=3\nCompiler Location=/usr/bin/c++\nCompiler Parameters=-Wall\n"
              "Command String=$(PRFCOMP) $(ACTIVEFILE) -Wall\nUse Short Paths=0\n"
              "Directories=/usr/include;/opt/inc\nRun Command=$(FILEHOME)/$(FILEXE) --fast\n"
              "[ID=1]\nProfile Name=jdk\nCompiler Type=JAVA\nCompiler Name=JAVA\n"
              "Compiler Index=6\nCompiler Location=/usr/bin/javac\nCompiler Parameters=\n"
              "Command String=$(PRFCOMP) $(ACTIVEFILE)\nUse Short Paths=1\n"
              "Source Paths=/w/src;\nClass Paths=0\nRun Command=\n");
    EXPECT_EQ(store.profileNames(), QStringList({"gcc", "jdk"}));
    EXPECT_EQ(store.GetProfileRunCommand(0), "$(FILEHOME)/$(FILEXE) --fast");
    EXPECT_EQ(store.GetProfileRunCommand(1), QString());
    EXPECT_EQ(store.GetProfileCompilerName(1), "JAVA");
    // The trailing ";" leaves no empty last entry in the list.
    EXPECT_EQ(store.GetProfileSourcePaths(1), QStringList({"/w/src"}));
    // A value of exactly "0" means there is no list at all, not a list holding "0".
    EXPECT_EQ(store.GetProfileClassPaths(1), std::nullopt);
    EXPECT_EQ(store.GetProfileDirectories(0), QStringList({"/usr/include", "/opt/inc"}));
    EXPECT_FALSE(store.GetProfileUseShortPaths(0));
}

TEST_F(ProfileStoreTest, SaveRewritesInPlaceAndKeepsUnusedKeys) {
    store.AddProfile(gccProfile("gcc"));
    CompilerProfile changed = gccProfile("gcc 12");
    changed.CompilerName = "JAVA";
    changed.SourcePaths = "0";
    changed.ClassPaths = "/w/lib;";
    // The section is rewritten in place: the count stays at 1 and ID 0 now holds the new name and
    // class paths.
    ASSERT_TRUE(store.SaveProfile(0, changed));
    EXPECT_EQ(store.GetProfileCount(), 1);
    EXPECT_EQ(store.GetProfileName(0), "gcc 12");
    EXPECT_EQ(store.ReadProfileField(0, "Directories"), "/usr/include;/opt/inc");
    EXPECT_EQ(store.GetProfileClassPaths(0), QStringList({"/w/lib"}));
}

TEST_F(ProfileStoreTest, ValueReadingRules) {
    app.write("Settings/Compilers.lst",
              "[Settings]\nSection Count=4\n"
              "[ID=0]\nProfile Name=a\nDirectories=0\n"
              "[ID=1]\nProfile Name=b\nUse Short Paths=\nDirectories= /x;;/y; \n"
              "[ID=2]\nProfile Name=c\nUse Short Paths=yes\nSource Paths=/s;\n"
              "[ID=3]\nProfile Name=d\nUse Short Paths=0\nDirectories=/gone/folder\n");
    // "Directories=0" reads as no list. In " /x;;/y; " the spaces around the value are gone and
    // the empty middle entry is kept, while the trailing ";" adds nothing.
    EXPECT_EQ(store.GetProfileDirectories(0), std::nullopt);
    EXPECT_EQ(store.GetProfileDirectories(1), QStringList({"/x", "", "/y"}));
    // Short paths reads as true when the key is missing or empty, throws ProfileValueError for
    // "yes", and reads as false only for "0".
    EXPECT_TRUE(store.GetProfileUseShortPaths(0));
    EXPECT_TRUE(store.GetProfileUseShortPaths(1));
    EXPECT_THROW(store.GetProfileUseShortPaths(2), ProfileValueError);
    EXPECT_FALSE(store.GetProfileUseShortPaths(3));
    EXPECT_EQ(store.GetProfileSourcePaths(2), QStringList({"/s"}));
    // A folder that does not exist is still returned as it was written.
    EXPECT_EQ(store.GetProfileDirectories(3), QStringList({"/gone/folder"}));
    // A count larger than the sections present counts only what is there; a
    // missing section in between still gives an empty name.
    app.write("Settings/Compilers.lst", "[Settings]\nSection Count=2\n[ID=0]\nProfile Name=a\n");
    EXPECT_EQ(store.profileNames(), QStringList({"a"}));
    app.write("Settings/Compilers.lst",
              "[Settings]\nSection Count=2147483647\n[ID=0]\nProfile Name=a\n"
              "[ID=2]\nProfile Name=c\nCompiler Type=JAVA\n[Other]\n");
    EXPECT_EQ(store.GetProfileCount(), 2);
    EXPECT_EQ(store.profileNames(), QStringList({"a", ""}));
    const QList<ProfileSummary> summaries = store.profileSummaries();
    ASSERT_EQ(summaries.size(), 2);
    EXPECT_EQ(summaries[0].compilerType, "");
}

TEST_F(ProfileStoreTest, RemoveRenumbersTheLaterProfiles) {
    for (const char* name : {"p0", "p1", "p2"})
        store.AddProfile(gccProfile(name));
    ASSERT_TRUE(store.RemoveProfile(0));
    EXPECT_EQ(store.GetProfileCount(), 2);
    EXPECT_EQ(store.profileNames(), QStringList({"p1", "p2"}));
    const QString text = QString::fromUtf8(app.read("Settings/Compilers.lst"));
    EXPECT_EQ(text.count("[ID="), 2);
    EXPECT_FALSE(text.contains("p0"));

    // The last section runs to the end of the file.
    ASSERT_TRUE(store.RemoveProfile(1));
    EXPECT_EQ(store.profileNames(), QStringList({"p1"}));
    EXPECT_FALSE(QString::fromUtf8(app.read("Settings/Compilers.lst")).contains("p2"));

    // An ID that is not there changes nothing but the count.
    ASSERT_TRUE(store.RemoveProfile(7));
    EXPECT_EQ(store.profileNames(), QStringList({"p1"}));
}

// The result shows that removal rewrites the whole file. Every "\r\n" becomes "\n", Section Count
// drops from 3 to 2, and the old [ID=2] becomes [ID=1].
TEST_F(ProfileStoreTest, RemoveFromTheMiddleOfAFileWrittenOnWindows) {
    app.write("Settings/Compilers.lst",
              "[Settings]\r\nSection Count=3\r\n[ID=0]\r\nProfile Name=a\r\n"
              "[ID=1]\r\nProfile Name=b\r\nCommand String=x\r\n[ID=2]\r\nProfile Name=c\r\n");
    ASSERT_TRUE(store.RemoveProfile(1));
    EXPECT_EQ(app.read("Settings/Compilers.lst"),
              "[Settings]\nSection Count=2\n[ID=0]\nProfile Name=a\n[ID=1]\nProfile Name=c\n");
}

} // namespace
