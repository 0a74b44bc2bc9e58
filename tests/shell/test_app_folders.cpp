/*
 * Tests how the program picks its state, work and shared folders, and how the shell then uses
 * them. A table of inputs is fed to chooseFolderLayout, and each expected layout is compared field
 * by field. Then a real layout in a temporary folder is given to two TOrbAPI instances in turn, so
 * the second sees only what the first left on disk.
 */
#include "platform/AppFolders.h"
#include "platform/ScriptedPrompter.h"
#include "shell/OrbApi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One table row; the name is shown through SCOPED_TRACE when that row fails.
struct LayoutCase {
    const char* name;
    FolderInputs inputs;
    FolderLayout expected;
};

// Fixes the program folder at /opt/orb/bin and the home at /home/ann, so between rows only the
// environment variables and the two program-folder flags vary.
FolderInputs inputs(const char* orbideHome, const char* config, const char* data, bool writable,
                    bool hasSettings) {
    FolderInputs in;
    in.programDir = QStringLiteral("/opt/orb/bin");
    in.orbideHome = QString::fromUtf8(orbideHome);
    in.xdgConfigHome = QString::fromUtf8(config);
    in.xdgDataHome = QString::fromUtf8(data);
    in.home = QStringLiteral("/home/ann");
    in.programDirWritable = writable;
    in.programDirHasSettings = hasSettings;
    return in;
}

// Expected layout when everything lives in one folder: state, work and shared all name the same
// path.
FolderLayout allIn(const char* folder) {
    const QString dir = QString::fromUtf8(folder);
    return {dir, dir, dir};
}

// Expected result when no usable variable is set: config and data under the home's XDG defaults,
// and the shared folder reached from /opt/orb/bin as /opt/orb/share/orbide.
const FolderLayout kPerUserDefaults{"/home/ann/.config/orbide", "/home/ann/.local/share/orbide",
                                    "/opt/orb/share/orbide"};

TEST(FolderLayout, IsChosenFromTheProgramFolderTheEnvironmentAndXdg) {
    // The fourth row passes /data/orb/ and expects /data/orb, and the sixth turns /cfg/ into
    // /cfg/orbide, so a trailing slash in a variable must never reach the chosen paths.
    const LayoutCase cases[] = {
        {"a writable program folder holding Settings is portable", inputs("", "", "", true, true),
         allIn("/opt/orb/bin")},
        {"a writable program folder without Settings is an installed one",
         inputs("", "", "", true, false), kPerUserDefaults},
        {"a read-only program folder keeps state per user", inputs("", "", "", false, true),
         kPerUserDefaults},
        {"ORBIDE_HOME wins over a portable program folder",
         inputs("/data/orb/", "/x", "/y", true, true), allIn("/data/orb")},
        {"ORBIDE_HOME wins over the per-user folders",
         inputs("/data/orb", "/x", "/y", false, false), allIn("/data/orb")},
        {"the XDG variables name the per-user folders",
         inputs("", "/cfg/", "/share", false, false),
         {"/cfg/orbide", "/share/orbide", "/opt/orb/share/orbide"}},
        {"relative XDG variables are ignored", inputs("", "cfg", "share", false, false),
         kPerUserDefaults},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderLayout got = chooseFolderLayout(c.inputs);
        EXPECT_EQ(got.stateDir, c.expected.stateDir);
        EXPECT_EQ(got.workDir, c.expected.workDir);
        EXPECT_EQ(got.sharedDir, c.expected.sharedDir);
    }
}

// Creates missing parent folders first and returns true only if the file opened and every byte was
// written, so a failed setup stops the test through ASSERT_TRUE.
bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A marker for an unreadable file makes a missing copy fail the comparison instead of matching
// empty content.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(FolderLayout, ANewUserGetsTheirOwnStateAndReadsTheShippedFiles) {
    QTemporaryDir root;
    const QString shared = root.path() + "/usr/share/orbide";
    ASSERT_TRUE(write(shared + "/Settings/filter.lst", "C++ files|*.cpp\n"));
    ASSERT_TRUE(write(shared + "/Settings/sci/cpp.sci", "shipped"));
    ASSERT_TRUE(write(shared + "/Settings/sci/pascal.sci", "shipped pascal"));
    ASSERT_TRUE(write(shared + "/Help.html", "<p>guide</p>"));
    // Config, data and shared are three distinct folders here, so each expectation below shows
    // which of them a file comes from.
    const FolderLayout layout{root.path() + "/config/orbide", root.path() + "/data/orbide", shared};

    ScriptedPrompter prompter;
    {
        // The inner block ends this instance before the second is built, so the INI value set here
        // must be read back by a fresh instance.
        TOrbAPI api(AppFolders(layout), prompter);
        const AppFolders& folders = api.folders();
        EXPECT_EQ(api.GetSettingsFile(), layout.stateDir + "/Settings/Settings.INI");
        EXPECT_TRUE(QFileInfo(layout.stateDir + "/Settings").isDir());
        // The filters are the user's to edit: copied on the first start.
        EXPECT_EQ(read(folders.filterFile()), "C++ files|*.cpp\n");
        EXPECT_EQ(folders.filterFile(), layout.stateDir + "/Settings/filter.lst");
        // Index 0 is cpp.sci; with no user copy yet it is read in place from the shared folder,
        // unlike the filter list, which was copied.
        EXPECT_EQ(folders.languagePropertiesFile(0), shared + "/Settings/sci/cpp.sci");
        EXPECT_EQ(folders.guideFile(), shared + "/Help.html");
        EXPECT_EQ(folders.outputDir(), layout.workDir + "/Output");
        EXPECT_EQ(folders.failSafeDir(), layout.workDir + "/FailSafe");
        EXPECT_TRUE(QFileInfo(layout.workDir + "/FailSafe").isDir());
        EXPECT_TRUE(api.SetStringINI("MAIN", "Key", "Value"));
    }
    // A copy of the user's own wins; an edited filter list is never replaced.
    ASSERT_TRUE(write(layout.stateDir + "/Settings/sci/cpp.sci", "mine"));
    ASSERT_TRUE(write(layout.stateDir + "/Settings/filter.lst", "Mine|*.x\n"));
    TOrbAPI again(AppFolders(layout), prompter);
    // The user's cpp.sci in the state folder is now chosen, while pascal.sci at index 5 has no
    // user copy and still comes from the shared folder.
    EXPECT_EQ(again.folders().languagePropertiesFile(0), layout.stateDir + "/Settings/sci/cpp.sci");
    EXPECT_EQ(again.folders().languagePropertiesFile(5), shared + "/Settings/sci/pascal.sci");
    EXPECT_EQ(read(again.folders().filterFile()), "Mine|*.x\n");
    EXPECT_EQ(again.GetStringINI("MAIN", "Key", ""), "Value");
    // Settings are written only under the state folder and never beside the shipped files.
    EXPECT_FALSE(QFileInfo::exists(shared + "/Settings/Settings.INI"));
}

} // namespace
