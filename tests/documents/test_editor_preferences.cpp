// What a document's editor takes from the settings file: the section its
// language reads, and each value with the defaults put in for missing and
// unusable ones. Settings files are written as the user's would be.

#include "documents/EditorPreferences.h"
#include "documents/LanguageTable.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <initializer_list>
#include <iterator>

namespace {

using namespace SettingsKeys;

// Writes the text as the user's settings file in a folder that is deleted on return, after the
// preferences have been read from it. EXPECT is used instead of ASSERT because gtest's ASSERT
// macros need a function that returns void.
EditorPreferences readFrom(const char* ini, int languageCode) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Settings.INI"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    return readEditorPreferences(SettingsStore(path), languageCode);
}

// Without a usable value the defaults are a tab width of 4, Courier New, size 10 and character-set
// position 1, with every flag on. A row lists only the flags it expects to be off.
TEST(EditorPreferences, SectionAndValuesWithTheirDefaults) {
    struct Case {
        const char* name;
        const char* ini;
        int languageCode;
        const char* section;
        int tabWidth;
        const char* fontName;
        int fontSize;
        int characterSetPosition;
        std::initializer_list<EditorFlag> flagsOff;
    };
    // A Use All of 0 keeps the ALL section out. When Use All is 1, a language's own section, such
    // as C#'s Tab Width=3, is not read. AHK has no section of its own, so it reads defaults even
    // when ALL and Plain Text hold values.
    const Case cases[] = {
        {"an empty file gives every default",
         "",
         LanguageCode::Cpp,
         "C++",
         4,
         "Courier New",
         10,
         1,
         {}},
        {"the language's own section",
         "[C++]\nTab Width=8\nFont Name=Monospace\nFont Size=13\nCharset=13\nWordWrap=0\n"
         "Use Abbrevations=0\n",
         LanguageCode::Cpp,
         "C++",
         8,
         "Monospace",
         13,
         13,
         {WordWrap, UseAbbrevations}},
        {"other sections do not leak in",
         "[JAVA]\nTab Width=8\nWordWrap=0\n[ALL]\nUse All=0\nFont Size=20\nKeep Indents=0\n",
         LanguageCode::Cpp,
         "C++",
         4,
         "Courier New",
         10,
         1,
         {}},
        {"Use All reads the section ALL",
         "[ALL]\nUse All=1\nTab Width=7\nTabs Into Spaces=0\n[C#]\nTab Width=3\n",
         LanguageCode::CSharp,
         "ALL",
         7,
         "Courier New",
         10,
         1,
         {TabsIntoSpaces}},
        {"Use All holds for a language without a section too",
         "[ALL]\nUse All=1\nFont Size=12\n",
         LanguageCode::AHK,
         "ALL",
         4,
         "Courier New",
         12,
         1,
         {}},
        {"a language without a section reads only defaults",
         "[ALL]\nTab Width=2\nWordWrap=0\n[C++]\nTab Width=2\n[Plain Text]\nFont Size=15\n",
         LanguageCode::AHK,
         "",
         4,
         "Courier New",
         10,
         1,
         {}},
        {"a tab width or font size below one gives the default",
         "[PASCAL]\nTab Width=0\nFont Size=0\n",
         LanguageCode::Pascal,
         "PASCAL",
         4,
         "Courier New",
         10,
         1,
         {}},
        {"negative sizes give the default",
         "[PASCAL]\nTab Width=-3\nFont Size=-8\n",
         LanguageCode::Pascal,
         "PASCAL",
         4,
         "Courier New",
         10,
         1,
         {}},
        {"a blank font name gives the default font",
         "[D]\nFont Name=   \n",
         LanguageCode::D,
         "D",
         4,
         "Courier New",
         10,
         1,
         {}},
        {"the stored character-set position is passed on as it is",
         "[D]\nCharset=0\n",
         LanguageCode::D,
         "D",
         4,
         "Courier New",
         10,
         0,
         {}},
        {"a flag is on for any number but zero",
         "[D]\nWordWrap=2\nKeep Indents=-5\n",
         LanguageCode::D,
         "D",
         4,
         "Courier New",
         10,
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditorPreferences read = readFrom(c.ini, c.languageCode);
        EXPECT_EQ(read.section, QString::fromLatin1(c.section));
        EXPECT_EQ(read.tabWidth, c.tabWidth);
        EXPECT_EQ(read.fontName, QString::fromLatin1(c.fontName));
        EXPECT_EQ(read.fontSize, c.fontSize);
        EXPECT_EQ(read.characterSetPosition, c.characterSetPosition);
        // A flag is expected on unless its row lists it as off.
        for (int flag = 0; flag < EditorFlagCount; ++flag) {
            bool expectedOn = true;
            for (EditorFlag off : c.flagsOff)
                expectedOn = expectedOn && off != flag;
            EXPECT_EQ(read.flag(EditorFlag(flag)), expectedOn) << "flag " << flag;
        }
    }
}

// Each run sets one key to 0 in the JavaScript section. Exactly that one flag must turn off and
// the other twelve must stay on, so two keys read into the same flag would fail.
TEST(EditorPreferences, EachFlagIsReadFromItsOwnKey) {
    // The keys as the settings files have always spelt them, misspelling included.
    const struct {
        const char* key;
        EditorFlag flag;
    } rows[] = {
        {"Backspace Key UnIndents", BackspaceUnindents},
        {"Tab Key Indents", TabIndents},
        {"Keep Indents", KeepIndents},
        {"Autoclose Tags", AutocloseTags},
        {"Autoclose Braces", AutocloseBraces},
        {"Autoclose Quotes", AutocloseQuotes},
        {"Use Abbrevations", UseAbbrevations},
        {"Use Autocomplete", UseAutocomplete},
        {"Tabs Into Spaces", TabsIntoSpaces},
        {"Show Document Spaces", ShowDocumentSpaces},
        {"Show Visual Flags", ShowVisualFlags},
        {"Show Indentation Guides", ShowIndentationGuides},
        {"WordWrap", WordWrap},
    };
    // At compile time, the table must have exactly one row per flag.
    static_assert(std::size(rows) == EditorFlagCount);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        // For example "[JavaScript]\nWordWrap=0\n".
        const QByteArray ini = QByteArray("[JavaScript]\n") + row.key + "=0\n";
        const EditorPreferences read = readFrom(ini.constData(), LanguageCode::JavaScript);
        for (int flag = 0; flag < EditorFlagCount; ++flag)
            EXPECT_EQ(read.flag(EditorFlag(flag)), flag != row.flag) << "flag " << flag;
    }
}

} // namespace
