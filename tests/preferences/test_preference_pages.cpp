/*
 * Tests the preference logic without a window: the editor page table, loading and storing an
 * editor page and the General page through SettingsStore, the startup macro choices read from the
 * macro list, and the FilterList and DialogFilters helpers behind the Open/Save filters. Each
 * fixture test gets its own TestAppFolder, and the store is built on that folder's settings file.
 * A test can therefore write raw INI text with app.write and read it through the store, or store
 * values and inspect the raw file.
 */
#include "platform/SettingsStore.h"
#include "preferences/DialogFilters.h"
#include "preferences/PreferencePages.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace SettingsKeys;

namespace {

// Finds a page by its tree node text. An unknown name throws, which fails the test instead of
// returning some other page.
const EditorPage& pageNamed(const QString& node) {
    for (const EditorPage& page : editorPages()) {
        if (page.node == node)
            return page;
    }
    throw std::runtime_error("no such page");
}

// The key names of one section of an INI text, in file order.
QStringList keysOfSection(const QByteArray& ini, const QString& section) {
    QStringList keys;
    bool inside = false;
    // Splits on \n only. Trimming then drops the \r of CRLF text.
    for (const QString& line : QString::fromUtf8(ini).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            // Every header resets the state, so keys of later sections are skipped. For
            // "[C++]\nA=1\n[D]\nB=2" and the section C++ the result is [A].
            inside = trimmed == u'[' + section + u']';
            continue;
        }
        if (inside && trimmed.contains(u'='))
            keys << trimmed.section(u'=', 0, 0);
    }
    return keys;
}

// The store and the raw file share one path, so the raw reads see what the store wrote.
struct PreferencePagesTest : ::testing::Test {
    TestAppFolder app;
    SettingsStore settings{app.settingsFile()};
};

TEST_F(PreferencePagesTest, AMissingSettingsFileShowsTheDefaults) {
    // With no file every value comes from the load functions' defaults.
    QFile::remove(app.settingsFile());
    const EditorPageValues cpp = LoadEditorPage(settings, pageNamed("C++"));
    // Every editor flag defaults to true.
    for (int i = 0; i < EditorFlagCount; ++i)
        EXPECT_TRUE(cpp.flags[i]) << editorFlagKeys()[i].toStdString();
    EXPECT_EQ(cpp.fontName, "Courier New");
    // The size the editors take when none is stored.
    EXPECT_EQ(fontSizes().at(cpp.fontSizeIndex), "10");
    EXPECT_EQ(tabWidths().at(cpp.tabWidthIndex), "4");
    // The charset is a position in characterSets(), so 0 is the first entry.
    EXPECT_EQ(characterSets().at(cpp.charset), "ANSI_CHARSET");
    EXPECT_FALSE(LoadEditorPage(settings, pageNamed("Common/All")).useAll);

    const GeneralValues general = LoadGeneralPage(settings);
    // All four save options default to false.
    EXPECT_FALSE(general.saveTabSession || general.saveProjectSession ||
                 general.saveFilesBeforeCompile || general.saveProjectFilesBeforeCompile);
    EXPECT_TRUE(general.includeDir.isEmpty());
    EXPECT_TRUE(general.sourceDir.isEmpty());
    EXPECT_TRUE(general.newProjectInitialDir.endsWith("/Documents/OrbIDE Projects"))
        << general.newProjectInitialDir.toStdString();
    EXPECT_EQ(general.startupMacroIndex, 0);
}

TEST_F(PreferencePagesTest, OnlyABlankProjectFolderGivesItsDefault) {
    const QString fallback = LoadGeneralPage(settings).newProjectInitialDir;
    // A tab alone counts as blank for the project folder, which falls back to its default. An
    // empty Include Dir simply stays empty.
    app.write("Settings/Settings.INI", "[MAIN]\nNew Project Initial Dir=\t\nInclude Dir=\n");
    const GeneralValues values = LoadGeneralPage(settings);
    EXPECT_EQ(values.newProjectInitialDir, fallback);
    EXPECT_EQ(values.includeDir, "");
}

TEST_F(PreferencePagesTest, TheTreeListsTheLanguagePagesWithTheirSections) {
    const QList<std::pair<QString, QString>> expected = {
        {"C++", "C++"},
        {"D", "D"},
        {"Java", "JAVA"},
        {"C#", "C#"},
        {"VB.NET", "VB.NET"},
        {"Pascal", "PASCAL"},
        {"JavaScript", "JavaScript"},
        {"VBScript", "VBScript"},
        {"PHP", "PHP"},
        {"Other / Plain Text", "Plain Text"},
        {"Haskell", "HASKELL"},
        {"Python", "PYTHON"},
        {"Common/All", "ALL"},
    };
    ASSERT_EQ(editorPages().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(editorPages()[i].node, expected[i].first);
        EXPECT_EQ(editorPages()[i].section, expected[i].second);
        // Python alone is not stored, which is why the dialog never writes a PYTHON section.
        EXPECT_EQ(editorPages()[i].stored, expected[i].first != "Python");
    }
    // The dialog's abbreviation button opens GetAbbreviationFile with these codes: 1 from Java, 9
    // from Common/All.
    EXPECT_EQ(pageNamed("Java").abbreviationCode, 1);
    EXPECT_EQ(pageNamed("Haskell").abbreviationCode, 15);
    EXPECT_EQ(pageNamed("Common/All").abbreviationCode, 9);
}

TEST_F(PreferencePagesTest, StoringWritesEveryKeyInItsOrderWithValueAndPosition) {
    EditorPageValues values;
    values.flags[KeepIndents] = false;
    values.flags[WordWrap] = false;
    values.fontName = "DejaVu Sans Mono";
    values.fontSizeIndex = 4; // 12 points
    values.tabWidthIndex = 7; // 8 columns
    values.charset = 13;      // RUSSIAN_CHARSET
    values.useAll = true;
    // Common/All stores to the ALL section.
    StoreEditorPage(settings, pageNamed("Common/All"), values);

    QStringList order;
    for (const QString& flag : editorFlagKeys())
        order << flag;
    // The flags come first, then Use All, then name and sizes as values, and the two list
    // positions last.
    order << "Use All"
          << "Font Name"
          << "Font Size"
          << "Tab Width"
          << "Charset"
          << "Font Size Index"
          << "Tab Width Index";
    EXPECT_EQ(keysOfSection(app.read("Settings/Settings.INI"), "ALL"), order);

    // The sizes are written as values taken from the lists: position 4 gives 12 points, position 7
    // gives 8 columns.
    EXPECT_EQ(settings.getInt("ALL", "Font Size", 0), 12);
    EXPECT_EQ(settings.getInt("ALL", "Font Size Index", 0), 4);
    EXPECT_EQ(settings.getInt("ALL", "Tab Width", 0), 8);
    EXPECT_EQ(settings.getInt("ALL", "Tab Width Index", 0), 7);
    EXPECT_EQ(settings.getInt("ALL", "Charset", 0), 13);
    // Booleans are written as "0" and "1".
    EXPECT_EQ(settings.getString("ALL", "Keep Indents", ""), "0");
    EXPECT_EQ(settings.getString("ALL", "Use All", ""), "1");

    // A language section has no "Use All".
    StoreEditorPage(settings, pageNamed("C++"), values);
    EXPECT_FALSE(keysOfSection(app.read("Settings/Settings.INI"), "C++").contains("Use All"));

    // Loading reads back the positions and not only the values.
    const EditorPageValues back = LoadEditorPage(settings, pageNamed("Common/All"));
    EXPECT_EQ(back.flags, values.flags);
    EXPECT_EQ(back.fontName, values.fontName);
    EXPECT_EQ(back.fontSizeIndex, 4);
    EXPECT_EQ(back.tabWidthIndex, 7);
    EXPECT_EQ(back.charset, 13);
    EXPECT_TRUE(back.useAll);
}

TEST_F(PreferencePagesTest, PositionsOutsideTheListsFallBackToTheDefaults) {
    // Font position 9 and tab position -5 fall outside their lists, and charset 18 is out of range
    // as well.
    app.write("Settings/Settings.INI", "[D]\nFont Size Index=9\nTab Width Index=-5\nCharset=18\n");
    const EditorPageValues values = LoadEditorPage(settings, pageNamed("D"));
    // The sizes the editors take: 10 points, 4 columns.
    EXPECT_EQ(fontSizes().at(values.fontSizeIndex), "10");
    EXPECT_EQ(tabWidths().at(values.tabWidthIndex), "4");
    // An out-of-range charset falls back to position 0.
    EXPECT_EQ(values.charset, 0);
}

// The lists show the sizes the editors read; the stored positions count only
// for a size the list does not hold.
TEST_F(PreferencePagesTest, TheListsShowTheSizesTheEditorsUse) {
    struct Case {
        const char* section;
        const char* font;
        const char* tab;
    };
    app.write("Settings/Settings.INI", "[C++]\nFont Size=14\nFont Size Index=3\n"
                                       "Tab Width=8\nTab Width Index=0\n"
                                       "[JAVA]\nFont Size=30\nFont Size Index=5\n"
                                       "Tab Width=0\nTab Width Index=1\n"
                                       "[PASCAL]\nFont Size=9\nTab Width=15\n");
    // C++ shows its stored 14 and 8 and ignores the positions 3 and 0. Java's 30 is not in the
    // list, so its position 5 gives 13. Pascal stores no positions at all and still shows 9 and
    // 15.
    const Case cases[] = {{"C++", "14", "8"}, {"Java", "13", "4"}, {"Pascal", "9", "15"}};
    for (const Case& c : cases) {
        // Failures inside the loop are labelled with the section.
        SCOPED_TRACE(c.section);
        const EditorPageValues values = LoadEditorPage(settings, pageNamed(c.section));
        EXPECT_EQ(fontSizes().at(values.fontSizeIndex), c.font);
        EXPECT_EQ(tabWidths().at(values.tabWidthIndex), c.tab);
    }
}

TEST_F(PreferencePagesTest, GeneralPageRoundTrip) {
    GeneralValues values;
    values.saveTabSession = true;
    values.saveProjectFilesBeforeCompile = true;
    values.newProjectInitialDir = "/w/projects";
    values.includeDir = "/usr/include";
    values.sourceDir = "/w/src";
    values.startupMacro = "/w/macros/one.omcr";
    values.startupMacroIndex = 1;
    StoreGeneralPage(settings, values);
    const GeneralValues back = LoadGeneralPage(settings);
    EXPECT_TRUE(back.saveTabSession);
    // Fields left at their defaults come back false.
    EXPECT_FALSE(back.saveProjectSession);
    EXPECT_FALSE(back.saveFilesBeforeCompile);
    EXPECT_TRUE(back.saveProjectFilesBeforeCompile);
    EXPECT_EQ(back.newProjectInitialDir, "/w/projects");
    EXPECT_EQ(back.includeDir, "/usr/include");
    EXPECT_EQ(back.sourceDir, "/w/src");
    EXPECT_EQ(back.startupMacro, "/w/macros/one.omcr");
    EXPECT_EQ(back.startupMacroIndex, 1);
}

TEST_F(PreferencePagesTest, StartupMacroChoicesComeFromTheMacroList) {
    const QString list = app.file("Settings/macros.lst");
    QFile::remove(list);
    // A missing list is reported only through listed being false.
    EXPECT_FALSE(LoadStartupMacroChoices(list, settings).listed);

    // The blank middle line is skipped.
    app.write("Settings/macros.lst", "/m/first.omcr\r\n\r\n/m/second.omcr\r\n");
    settings.setInt("MAIN", "Startup Macro Index", 2);
    StartupMacroChoices choices = LoadStartupMacroChoices(list, settings);
    EXPECT_TRUE(choices.listed);
    // "NONE" comes first, so position 0 means no startup macro.
    EXPECT_EQ(choices.entries, QStringList({"NONE", "/m/first.omcr", "/m/second.omcr"}));
    EXPECT_EQ(choices.index, 2);
    EXPECT_TRUE(choices.error.isEmpty());

    // A macro removed since: the position no longer exists.
    settings.setInt("MAIN", "Startup Macro Index", 7);
    // Position 7 lies beyond the three entries and falls back to 0, NONE.
    EXPECT_EQ(LoadStartupMacroChoices(list, settings).index, 0);

    QFile::remove(list);
    // A folder at the path makes the read fail with the error text.
    QDir().mkpath(list);
    choices = LoadStartupMacroChoices(list, settings);
    EXPECT_FALSE(choices.listed);
    EXPECT_EQ(choices.error, "An error has occured in TfrmMainWindow::LoadMacroList() -- TryCatch "
                             "1. Failed to read from the macros list.");
}

TEST(FilterListTest, EditingTheLines) {
    FilterList list;
    list.add("Text", "*.txt");
    list.add("C++", "*.cpp;*.h");
    list.add("", ""); // no check for empty boxes
    EXPECT_EQ(list.lines, QStringList({"Text|*.txt", "C++|*.cpp;*.h", "|"}));
    // Row 2 exists among three lines. Row 3 does not, so modify returns false.
    EXPECT_TRUE(list.modify(2, "All", "*.*"));
    EXPECT_FALSE(list.modify(3, "x", "y"));
    EXPECT_EQ(list.lines.last(), "All|*.*");

    // move returns the row the line ends up on.
    EXPECT_EQ(list.move(2, 0), 0);
    EXPECT_EQ(list.lines, QStringList({"All|*.*", "Text|*.txt", "C++|*.cpp;*.h"}));
    EXPECT_EQ(list.move(0, 2), 2);
    EXPECT_EQ(list.lines, QStringList({"Text|*.txt", "C++|*.cpp;*.h", "All|*.*"}));
    // Out-of-range rows give -1.
    EXPECT_EQ(list.move(0, 3), -1);
    EXPECT_EQ(list.move(-1, 0), -1);

    // Only the first bar separates the two parts. With no bar the pattern part is a null string.
    EXPECT_EQ(FilterList::splitLine("Odd|a|b"), std::make_pair(QString("Odd"), QString("a|b")));
    EXPECT_EQ(FilterList::splitLine("NoBar"), std::make_pair(QString("NoBar"), QString()));
}

// remove(row, preferred) returns the row to select afterwards.
TEST(FilterListTest, RemovingSelectsTheMouseDownLineOrTheLast) {
    struct Case {
        const char* what;
        int row;
        int preferred;
        int selected;
        QStringList left;
    };
    const QStringList four = {"a|1", "b|2", "c|3", "d|4"};
    // The preferred row is kept if it still exists after the removal, as 1 and 0 here. When it is
    // gone (3 of three rows left) or is -1, the new last row is chosen. A row past the end removes
    // nothing and gives -1.
    const Case cases[] = {
        {"the mouse-down line", 1, 1, 1, {"a|1", "c|3", "d|4"}},
        {"another line still there", 3, 0, 0, {"a|1", "b|2", "c|3"}},
        {"the mouse-down line gone", 3, 3, 2, {"a|1", "b|2", "c|3"}},
        {"no mouse-down line", 0, -1, 2, {"b|2", "c|3", "d|4"}},
        {"no such row", 4, 0, -1, four},
    };
    for (const Case& c : cases) {
        FilterList list;
        list.lines = four;
        EXPECT_EQ(list.remove(c.row, c.preferred), c.selected) << c.what;
        EXPECT_EQ(list.lines, c.left) << c.what;
    }
    FilterList one;
    one.lines = {"only|*"};
    // Removing the only line leaves nothing to select.
    EXPECT_EQ(one.remove(0, 0), -1);
    EXPECT_TRUE(one.lines.isEmpty());
}

TEST(FilterListTest, SavingWritesCrLfLinesAndReportsAFailure) {
    TestAppFolder app;
    const QString path = app.file("Settings/filter.lst");
    ASSERT_TRUE(FilterList::save(path, {"Text|*.txt", "C++|*.cpp;*.h", "All|*.*"}));
    EXPECT_EQ(app.read("Settings/filter.lst"), "Text|*.txt\r\nC++|*.cpp;*.h\r\nAll|*.*\r\n");
    // The file's lines are joined into one bar-separated filter string with a trailing bar.
    EXPECT_EQ(DialogFilters::readFilterFile(path), "Text|*.txt|C++|*.cpp;*.h|All|*.*|");
    EXPECT_EQ(FilterList::load(path), QStringList({"Text|*.txt", "C++|*.cpp;*.h", "All|*.*"}));

    // An empty list still writes the file, with no lines.
    ASSERT_TRUE(FilterList::save(path, {}));
    EXPECT_EQ(app.read("Settings/filter.lst"), "");

    // A folder where the file's folder should be.
    const QString blocked = app.write("plain", "x") + "/filter.lst";
    QString error;
    // The error text is filled in on failure.
    EXPECT_FALSE(FilterList::save(blocked, {"a|b"}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(FilterList::load(blocked));
}

// A new document's Save dialog opens on its language's filter.
TEST(DialogFiltersTest, TheFilterOfAnExtension) {
    struct Case {
        const char* what;
        QString filter;
        QString extension;
        int index;
    };
    // Filters are description|pattern pairs. The index counts pairs, not bars.
    const QString files = "Text|*.txt|Pascal|*.PAS;*.pp|C++|*.cpp; *.h|";
    // Matching ignores case and trims blanks around each ';'-separated pattern. A pattern matches
    // only as a whole, and text in a description position never counts.
    const Case cases[] = {
        {"any letter case", files, "pas", 1},
        {"a later pattern, blanks around it", files, "h", 2},
        {"the first", files, "txt", 0},
        {"without a trailing bar", "Text|*.txt|Data|*.dat", "dat", 1},
        {"only a whole pattern counts", files, "p", -1},
        {"a description is no pattern", "*.java|x|Java|*.jav", "java", -1},
        {"none has it", files, "java", -1},
        {"no filters", "", "pas", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogFilters::indexOfExtension(c.filter, c.extension), c.index) << c.what;
}

} // namespace
