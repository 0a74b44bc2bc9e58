/*
 * Checks reading and writing INI files through IniFile and the typed settings access of
 * SettingsStore on top of it. Reads and writes run as parameter tables: each read case gives a
 * file and the status and value expected for one key, each write case the whole file bytes after
 * one write. Other tests cover a folder standing where the file should be, keys refused for
 * breaking the format, files kept in their encoding, reading the file afresh on each call, and the
 * fallbacks SettingsStore applies to missing, damaged and out-of-range values.
 */
#include "platform/IniFile.h"
#include "platform/SettingsStore.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// When createFile is false no file is written, so the read sees a missing path.
struct ReadCase {
    const char* name;
    QByteArray content; // empty name means "no file at all"
    bool createFile;
    const char* section;
    const char* key;
    IniFile::ReadStatus status;
    const char* value;
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

// Both status and value are checked, so every Missing case also pins the value to empty.
TEST_P(IniRead, FindsValuesTheWayTheProgramExpects) {
    const ReadCase& c = GetParam();
    TestAppFolder app;
    const QString path = app.file(QStringLiteral("test.ini"));
    if (c.createFile)
        app.write(QStringLiteral("test.ini"), c.content);
    const IniFile::ReadResult result =
        IniFile::read(path, QString::fromUtf8(c.section), QString::fromUtf8(c.key));
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_EQ(result.value, QString::fromUtf8(c.value)) << c.name;
}

using S = IniFile::ReadStatus;
// Names match without regard to case, values are trimmed but keep inner = and quotes, and in a
// repeated section the first value wins while keys only in a later copy are still found.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(
        ReadCase{"missing file", "", false, "MAIN", "Left", S::Missing, ""},
        ReadCase{"missing key", "[MAIN]\nTop=1\n", true, "MAIN", "Left", S::Missing, ""},
        ReadCase{"missing section", "[Other]\nLeft=1\n", true, "MAIN", "Left", S::Missing, ""},
        ReadCase{"plain", "[MAIN]\nLeft=350\n", true, "MAIN", "Left", S::Found, "350"},
        ReadCase{"case of names ignored", "[main]\nLEFT=7\n", true, "Main", "left", S::Found, "7"},
        ReadCase{"blanks around key and value", "[MAIN]\n  Left  =  42  \n", true, "MAIN", "Left",
                 S::Found, "42"},
        ReadCase{"value holding = and quotes", "[MAIN]\nCmd=\"$(PRFCOMP)\" -o=x\n", true, "MAIN",
                 "Cmd", S::Found, "\"$(PRFCOMP)\" -o=x"},
        ReadCase{"empty value", "[MAIN]\nLeft=\n", true, "MAIN", "Left", S::Found, ""},
        ReadCase{"CR LF file", "[MAIN]\r\nLeft=5\r\nTop=6\r\n", true, "MAIN", "Top", S::Found, "6"},
        ReadCase{"no final line break", "[MAIN]\nLeft=9", true, "MAIN", "Left", S::Found, "9"},
        ReadCase{"key of another section not taken", "[A]\nLeft=1\n[MAIN]\nTop=2\n", true, "MAIN",
                 "Left", S::Missing, ""},
        ReadCase{"repeated section: first value wins",
                 "[MAIN]\nLeft=1\n[X]\n[MAIN]\nLeft=2\nTop=3\n", true, "MAIN", "Left", S::Found,
                 "1"},
        ReadCase{"repeated section: later key still found", "[MAIN]\nLeft=1\n[MAIN]\nTop=3\n", true,
                 "MAIN", "Top", S::Found, "3"},
        ReadCase{"lines without = and binary bytes are skipped",
                 rawBytes("[MAIN]\ngarbage line\n\x01\x02\xff\xfe\x00zz\nLeft=11\n"), true, "MAIN",
                 "Left", S::Found, "11"},
        ReadCase{"comment line", "[MAIN]\n;Left=1\nLeft=2\n", true, "MAIN", "Left", S::Found, "2"},
        ReadCase{"section name with a path", "[:$PROJECT_DIR/src/a.cpp]\nUse Short Paths=1\n", true,
                 ":$PROJECT_DIR/src/a.cpp", "Use Short Paths", S::Found, "1"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        // Parameter names may hold only letters, digits and underscores, so "missing file" becomes
        // "missing_file".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// A folder reads as Unreadable, and readString then gives its default, "0" when none is passed; a
// missing file is a plain absence and gives an empty string.
TEST(IniRead, AFolderInPlaceOfTheFileIsUnreadableAndReadsAsZero) {
    TestAppFolder app;
    QDir().mkpath(app.file(QStringLiteral("dir.ini")));
    const QString path = app.file(QStringLiteral("dir.ini"));
    EXPECT_EQ(IniFile::read(path, "MAIN", "Left").status, IniFile::ReadStatus::Unreadable);
    EXPECT_EQ(IniFile::readString(path, "MAIN", "Left"), QStringLiteral("0"));
    EXPECT_EQ(IniFile::readString(path, "MAIN", "Left", "dflt"), QStringLiteral("dflt"));
    EXPECT_FALSE(IniFile::write(path, "MAIN", "Left", "1"));
    // A missing file is not an error: the key is simply absent.
    EXPECT_EQ(IniFile::readString(app.file("none.ini"), "MAIN", "Left"), QString());
}

// after holds the exact file bytes expected, so any change to spacing or line order fails the
// case.
struct WriteCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("t.ini"), c.before);
    ASSERT_TRUE(IniFile::write(path, c.section, c.key, c.value)) << c.name;
    EXPECT_EQ(app.read(QStringLiteral("t.ini")), c.after) << c.name;
    // Reading back compares against the value simplified: "a\nEvil=1" is stored as "a Evil=1", so
    // a value can never spill onto a second line.
    EXPECT_EQ(IniFile::readString(path, c.section, c.key), QString::fromUtf8(c.value).simplified())
        << c.name;
}

// A new key goes after the section's last key and before its blank lines; a missing section is
// appended at the end; only the first copy of a repeated section is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    ::testing::Values(WriteCase{"replace where it stands", "[MAIN]\nLeft=1\nTop=2\n[B]\nx=1\n",
                                "MAIN", "Left", "300", "[MAIN]\nLeft=300\nTop=2\n[B]\nx=1\n"},
                      WriteCase{"replace keeps the stored spelling of the key", "[main]\nleft=1\n",
                                "MAIN", "Left", "2", "[main]\nleft=2\n"},
                      WriteCase{"append at the end of its section, before blank lines",
                                "[MAIN]\nLeft=1\n\n[B]\nx=1\n", "MAIN", "Top", "5",
                                "[MAIN]\nLeft=1\nTop=5\n\n[B]\nx=1\n"},
                      WriteCase{"append a new section at the end", "[MAIN]\nLeft=1\n", "Compiler 0",
                                "Name", "gcc", "[MAIN]\nLeft=1\n[Compiler 0]\nName=gcc\n"},
                      WriteCase{"into an empty file", "", "MAIN", "Left", "1", "[MAIN]\nLeft=1\n"},
                      WriteCase{"CR LF file is rewritten with LF", "[MAIN]\r\nLeft=1\r\n", "MAIN",
                                "Left", "2", "[MAIN]\nLeft=2\n"},
                      WriteCase{"line breaks in a value cannot add keys", "[MAIN]\n", "MAIN", "Cmd",
                                "a\nEvil=1", "[MAIN]\nCmd=a Evil=1\n"},
                      WriteCase{"repeated section: first one written", "[MAIN]\nA=1\n[MAIN]\nB=2\n",
                                "MAIN", "C", "3", "[MAIN]\nA=1\nC=3\n[MAIN]\nB=2\n"},
                      WriteCase{"damaged lines are kept", "[MAIN]\njunk\nLeft=1\n", "MAIN", "Left",
                                "2", "[MAIN]\njunk\nLeft=2\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// The file is created when absent, but a missing folder makes the write fail and stays missing.
TEST(IniWrite, CreatesTheFileButNeverItsFolder) {
    TestAppFolder app;
    const QString created = app.file(QStringLiteral("new.ini"));
    EXPECT_TRUE(IniFile::write(created, "MAIN", "Left", "1"));
    EXPECT_EQ(app.read(QStringLiteral("new.ini")), QByteArray("[MAIN]\nLeft=1\n"));

    const QString inMissingFolder = app.file(QStringLiteral("nowhere/new.ini"));
    EXPECT_FALSE(IniFile::write(inMissingFolder, "MAIN", "Left", "1"));
    EXPECT_FALSE(QDir(app.file(QStringLiteral("nowhere"))).exists());
}

// A key holding = or a line break, an empty key or a section name with a line break are refused,
// and the file is left untouched.
TEST(IniWrite, RefusesKeysThatWouldBreakTheFormat) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("t.ini"), "[MAIN]\n");
    EXPECT_FALSE(IniFile::write(path, "MAIN", "a=b", "1"));
    EXPECT_FALSE(IniFile::write(path, "MAIN", "a\nb", "1"));
    EXPECT_FALSE(IniFile::write(path, "MAIN", "", "1"));
    EXPECT_FALSE(IniFile::write(path, "MA\nIN", "k", "1"));
    EXPECT_EQ(app.read(QStringLiteral("t.ini")), QByteArray("[MAIN]\n"));
}

// The new value is written in the file's existing single-byte encoding, as the expected bytes
// show, and old values still read back decoded.
TEST(IniWrite, KeepsAWindows1252FileInItsEncoding) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("t.ini"), "[MAIN]\nName=caf\xe9\n");
    ASSERT_TRUE(IniFile::write(path, "MAIN", "Other", QStringLiteral("\u00fc")));
    EXPECT_EQ(app.read(QStringLiteral("t.ini")), QByteArray("[MAIN]\nName=caf\xe9\nOther=\xfc\n"));
    EXPECT_EQ(IniFile::readString(path, "MAIN", "Name"), QStringLiteral("caf\u00e9"));
}

// An edit from outside between calls is seen at once, and so is the program's own write.
TEST(IniFile, NothingIsCachedBetweenCalls) {
    TestAppFolder app;
    const QString path = app.write(QStringLiteral("t.ini"), "[MAIN]\nLeft=1\n");
    EXPECT_EQ(IniFile::readString(path, "MAIN", "Left"), QStringLiteral("1"));
    app.write(QStringLiteral("t.ini"), "[MAIN]\nLeft=2\n");
    EXPECT_EQ(IniFile::readString(path, "MAIN", "Left"), QStringLiteral("2"));
    ASSERT_TRUE(IniFile::write(path, "MAIN", "Left", "3"));
    EXPECT_EQ(IniFile::readString(path, "MAIN", "Left"), QStringLiteral("3"));
}

// "compiler 1" differs from "Compiler 1" only in case, so it is listed once, under the spelling
// seen first.
TEST(IniFile, ListsSectionNamesOnceInFileOrder) {
    TestAppFolder app;
    const QString path =
        app.write(QStringLiteral("t.ini"), "[Compiler 1]\nx=1\n[MAIN]\n[compiler 1]\n[Z]\n");
    EXPECT_EQ(
        IniFile::sectionNames(path),
        QStringList({QStringLiteral("Compiler 1"), QStringLiteral("MAIN"), QStringLiteral("Z")}));
}

// Settings.INI with the program's fallback rules.
struct SettingCase {
    const char* stored; // text after "Left=", or nullptr for no Left line
    int expectedInt;    // GetIntINI with default 200
    bool expectedBool;  // GetBoolINI with default true
    bool noNumber;      // stored, but no number: a damaged value
};

// A negative number falls back to the default without counting as damaged, while empty text,
// trailing letters, overflow and bytes that are not digits fall back and are counted as holding no
// number; blanks around a number are ignored.
TEST(SettingsStore, IntegerAndBooleanFallbacks) {
    const SettingCase cases[] = {
        {"350", 350, true, false},
        {"-1", 200, true, false},
        {"abc", 200, true, true},
        {nullptr, 200, true, false},
        {"2", 2, true, false},
        {"0", 0, false, false},
        {" 7 ", 7, true, false},
        {"", 200, true, true},
        {"12abc", 200, true, true},
        {"99999999999999999999", 200, true, true},
        {"\xff\xfe\x31", 200, true, true},
    };
    for (const SettingCase& c : cases) {
        // A fresh folder for each case, so no case sees another's file.
        TestAppFolder app;
        QByteArray content = "[MAIN]\n";
        if (c.stored)
            content += QByteArray("Left=") + c.stored + "\n";
        app.write(QStringLiteral("Settings/Settings.INI"), content);
        const SettingsStore store(app.settingsFile());
        EXPECT_EQ(store.getInt("MAIN", "Left", 200), c.expectedInt) << (c.stored ? c.stored : "-");
        EXPECT_EQ(store.getBool("MAIN", "Left", true), c.expectedBool)
            << (c.stored ? c.stored : "-");
        EXPECT_EQ(store.holdsNoNumber("MAIN", "Left"), c.noNumber) << (c.stored ? c.stored : "-");
    }
}

// Booleans are stored as 1 and 0, and sections appear in the order of their first write.
TEST(SettingsStore, WritesBooleansAsOneAndZeroAndReadsTheirOwnWrites) {
    TestAppFolder app;
    const SettingsStore store(app.settingsFile());
    ASSERT_TRUE(store.setBool("MAIN", "Flag", true));
    ASSERT_TRUE(store.setBool("MAIN", "Other", false));
    ASSERT_TRUE(store.setInt("MAIN", "Width", -42));
    ASSERT_TRUE(store.setString("OpenSave Dialogs", "Text", "a b;c"));
    EXPECT_EQ(app.read(QStringLiteral("Settings/Settings.INI")),
              QByteArray("[MAIN]\nFlag=1\nOther=0\nWidth=-42\n[OpenSave Dialogs]\nText=a b;c\n"));
    EXPECT_TRUE(store.getBool("MAIN", "Flag", false));
    EXPECT_FALSE(store.getBool("MAIN", "Other", true));
    EXPECT_EQ(store.getInt("MAIN", "Width", 0), -42);
    EXPECT_EQ(store.getString("OpenSave Dialogs", "Text", "x"), QStringLiteral("a b;c"));
    EXPECT_EQ(store.getString("OpenSave Dialogs", "Missing", "x"), QStringLiteral("x"));
}

// The store never creates the Settings folder: every write fails, every read gives its default,
// and the folder is still absent afterwards.
TEST(SettingsStore, MissingSettingsFolderGivesDefaultsAndFailedWrites) {
    TestAppFolder app;
    QDir(app.file(QStringLiteral("Settings"))).removeRecursively();
    const SettingsStore store(app.settingsFile());
    EXPECT_FALSE(store.setBool("MAIN", "Flag", true));
    EXPECT_FALSE(store.setInt("MAIN", "Left", 1));
    EXPECT_FALSE(store.setString("MAIN", "Name", "x"));
    EXPECT_TRUE(store.getBool("MAIN", "Flag", true));
    EXPECT_EQ(store.getInt("MAIN", "Left", 5), 5);
    EXPECT_EQ(store.getString("MAIN", "Name", "d"), QStringLiteral("d"));
    EXPECT_FALSE(QDir(app.file(QStringLiteral("Settings"))).exists());
}

// Leading junk bytes, a broken section header, lines without a key and a repeated [MAIN] must not
// throw; "Left=abc" reads as the default, Top is found in the second [MAIN], and after the write
// the junk at the start is kept byte for byte.
TEST(SettingsStore, DamagedFileNeverThrowsAndKeepsItsOtherLines) {
    TestAppFolder app;
    const QByteArray damaged =
        rawBytes("\xff\xfe\x00\x01[MAIN\n=\n==\n[MAIN]\nLeft\nLeft=abc\n[MAIN]\nTop=3\n");
    app.write(QStringLiteral("Settings/Settings.INI"), damaged);
    const SettingsStore store(app.settingsFile());
    EXPECT_NO_THROW({
        EXPECT_EQ(store.getInt("MAIN", "Left", 9), 9);
        EXPECT_EQ(store.getInt("MAIN", "Top", 9), 3);
        EXPECT_TRUE(store.setInt("MAIN", "Left", 4));
    });
    EXPECT_EQ(store.getInt("MAIN", "Left", 9), 4);
    const QByteArray after = app.read(QStringLiteral("Settings/Settings.INI"));
    EXPECT_TRUE(after.startsWith(rawBytes("\xff\xfe\x00\x01[MAIN\n=\n==\n")));
    EXPECT_TRUE(after.contains("Top=3"));
}

} // namespace
