/*
 * Converts between Settings.INI sections and the values the preferences pages show. Static tables,
 * each built once on first call, describe the editor pages, their flag check boxes and their
 * choice lists. The Load functions read through a SettingsStore and fall back to defaults; the
 * Store functions write the values back. Font size and tab width are shown at the number the
 * editors use, and stored both as numbers and as list positions. LoadStartupMacroChoices turns
 * macros.lst into the choices of the startup-macro list.
 */
#include "preferences/PreferencePages.h"

#include "documents/LanguageTable.h"
#include "platform/AppFolders.h"
#include "platform/LineFiles.h"
#include "platform/SettingsKeys.h"
#include "platform/SettingsStore.h"

#include <QFileInfo>

using namespace SettingsKeys;

// The table is built once and kept for the program's life, so callers may hold references and
// pointers into it. The options dialog keeps &page for each entry. The order is the tree's order:
// twelve language pages, then "Common/All" last.
const QVector<EditorPage>& editorPages() {
    static const QVector<EditorPage> pages = [] {
        // Each language page takes its Settings.INI section from the language table, and its own
        // code as the language of its abbreviation file.
        auto language = [](const char* node, const char* title, const char* name, int code) {
            EditorPage page;
            page.node = QString::fromUtf8(node);
            page.title = QString::fromUtf8(title);
            page.section = languageInfo(code).preferenceSection;
            page.objectName = QString::fromUtf8(name);
            page.abbreviationCode = code;
            // Python's page is marked not stored, so the dialog neither loads nor writes its
            // section.
            page.stored = code != LanguageCode::Python;
            return page;
        };
        using namespace LanguageCode;
        QVector<EditorPage> list = {
            language("C++", "C++ Source File Settings", "tsCpp", Cpp),
            language("D", "D Source File Settings", "tsD", D),
            language("Java", "Java Source File Settings", "tsJava", Java),
            language("C#", "C# Source File Settings", "tsCSharp", CSharp),
            language("VB.NET", "VB.NET Source File Settings", "tsVBNet", VBNet),
            language("Pascal", "Pascal Source File Settings", "tsPascal", Pascal),
            language("JavaScript", "JavaScript Source File Settings", "tsJavaScript", JavaScript),
            language("VBScript", "VBScript Source File Settings", "tsVBScript", VBScript),
            language("PHP", "PHP Source File Settings", "tsPHP", PHP),
            language("Other / Plain Text", "Plain Text Source File Settings", "tsPlainText",
                     PlainText),
            language("Haskell", "Haskell Source File Settings", "tsHaskell", Haskell),
            language("Python", "Python Source File Settings (Not Completed)", "tsPython", Python),
        };
        EditorPage all;
        all.node = QStringLiteral("Common/All");
        all.title = QStringLiteral("Common Source File Settings");
        all.section = kAllSection;
        all.objectName = QStringLiteral("tsAll");
        // The "ALL" page opens the PlainText abbreviation file.
        all.abbreviationCode = PlainText;
        all.all = true;
        list << all;
        return list;
    }();
    return pages;
}

// Entries are in SettingsKeys::EditorFlag order, and the dialog indexes this array by flag number.
// An entry moved here would sit over another flag's stored key.
const std::array<EditorFlagBox, EditorFlagCount>& editorFlagBoxes() {
    static const std::array<EditorFlagBox, EditorFlagCount> boxes = {{
        {QStringLiteral("Backspace Key UnIndents"), QStringLiteral("chkBackspaceUnindents")},
        {QStringLiteral("Tab Key Indents"), QStringLiteral("chkTabIndents")},
        {QStringLiteral("Keep Indent"), QStringLiteral("chkKeepIndents")},
        {QStringLiteral("Autoclose Tags"), QStringLiteral("chkAutocloseTags")},
        {QStringLiteral("Autoclose Braces"), QStringLiteral("chkAutocloseBraces")},
        {QStringLiteral("Autoclose Quotes"), QStringLiteral("chkAutocloseQuotes")},
        {QStringLiteral("Use Abbrevations"), QStringLiteral("chkUseAbbrevations")},
        {QStringLiteral("Use Autocomplete"), QStringLiteral("chkUseAutocomplete")},
        {QStringLiteral("Convert tabs into spaces"), QStringLiteral("chkTabsIntoSpaces")},
        {QStringLiteral("Show document spaces"), QStringLiteral("chkShowDocumentSpaces")},
        {QStringLiteral("Show Visual Flags for Wrapped Text"),
         QStringLiteral("chkShowVisualFlags")},
        {QStringLiteral("Show Indentation Guides"), QStringLiteral("chkShowIndentationGuides")},
        {QStringLiteral("Word Wrap"), QStringLiteral("chkWordWrap")},
    }};
    return boxes;
}

namespace {

// Both ends are included: numbers(8, 16) gives the nine strings "8" to "16".
QStringList numbers(int from, int to) {
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}

} // namespace

const QStringList& fontSizes() {
    static const QStringList sizes = numbers(8, 16);
    return sizes;
}

const QStringList& tabWidths() {
    static const QStringList widths = numbers(1, 15);
    return widths;
}

// "Charset" stores a position in this list, so reordering or inserting entries changes what every
// stored value selects.
const QStringList& characterSets() {
    static const QStringList sets = {
        QStringLiteral("ANSI_CHARSET"),     QStringLiteral("ARABIC_CHARSET"),
        QStringLiteral("BALTIC_CHARSET"),   QStringLiteral("CHINESEBIG5_CHARSET"),
        QStringLiteral("DEFAULT_CHARSET"),  QStringLiteral("EASTEUROPE_CHARSET"),
        QStringLiteral("GB2312_CHARSET"),   QStringLiteral("GREEK_CHARSET"),
        QStringLiteral("HANGEUL_CHARSET"),  QStringLiteral("HEBREW_CHARSET"),
        QStringLiteral("JOHAB_CHARSET"),    QStringLiteral("MAC_CHARSET"),
        QStringLiteral("OEM_CHARSET"),      QStringLiteral("RUSSIAN_CHARSET"),
        QStringLiteral("SHIFTJIS_CHARSET"), QStringLiteral("SYMBOL_CHARSET"),
        QStringLiteral("THAI_CHARSET"),     QStringLiteral("TURKISH_CHARSET"),
    };
    return sets;
}

namespace {
// Gives the position when it indexes the list, else the fallback; for example, 20 in the nine font
// sizes gives the fallback.
int positionIn(const QStringList& list, int position, int fallback) {
    return position >= 0 && position < list.size() ? position : fallback;
}

// Where a size list stands: at the size the editors use (the stored value,
// or theirs when none is stored), so that OK on a page changes no font or
// tab the user did not touch. Only a size the list cannot show falls back to
// the stored position, and without one to the editors' own default.
int shownPosition(const SettingsStore& settings, const QString& section, const QStringList& list,
                  const QString& valueKey, int editorDefault, const QString& positionKey) {
    // Example: with no Font Size stored, the editors' 10 is used and found at position 2 of
    // "8".."16". A stored 0 or negative size is also read as 10.
    int used = settings.getInt(section, valueKey, editorDefault);
    if (used < 1)
        used = editorDefault;
    // A stored 20 is not in the list, so the stored Font Size Index decides. If that is missing or
    // out of range too, the position of "10" (2) is used.
    const qsizetype at = list.indexOf(QString::number(used));
    if (at >= 0)
        return int(at);
    return positionIn(list, settings.getInt(section, positionKey, -1),
                      int(list.indexOf(QString::number(editorDefault))));
}
} // namespace

EditorPageValues LoadEditorPage(const SettingsStore& settings, const EditorPage& page) {
    EditorPageValues values;
    const QString& section = page.section;
    // Each flag whose key is missing reads as kEditorFlagDefault, which is on.
    for (int i = 0; i < EditorFlagCount; ++i)
        values.flags[i] =
            settings.getBool(section, editorFlagKey(EditorFlag(i)), kEditorFlagDefault);
    // Only the "ALL" page reads Use All; other pages keep the false that EditorPageValues starts
    // with.
    if (page.all)
        values.useAll = settings.getBool(section, kUseAll, kUseAllDefault);
    values.fontName = settings.getString(section, kFontName, kDefaultFontName);
    values.fontSizeIndex =
        shownPosition(settings, section, fontSizes(), kFontSize, kEditorFontSize, kFontSizeIndex);
    values.tabWidthIndex =
        shownPosition(settings, section, tabWidths(), kTabWidth, kEditorTabWidth, kTabWidthIndex);
    // Charset is read as a position; one outside the eighteen sets falls back to kCharsetDefault,
    // position 0.
    values.charset = positionIn(
        characterSets(), settings.getInt(section, kCharset, kCharsetDefault), kCharsetDefault);
    return values;
}

void StoreEditorPage(const SettingsStore& settings, const EditorPage& page,
                     const EditorPageValues& values) {
    const QString& section = page.section;
    for (int i = 0; i < EditorFlagCount; ++i)
        settings.setBool(section, editorFlagKey(EditorFlag(i)), values.flags[i]);
    if (page.all)
        settings.setBool(section, kUseAll, values.useAll);
    // Out-of-range positions are replaced by the defaults before they index the lists, so at()
    // stays inside them. For example, font position 3 stores Font Size 11 and tab position 3
    // stores Tab Width 4.
    const int sizeIndex = positionIn(fontSizes(), values.fontSizeIndex, kFontSizeIndexDefault);
    const int widthIndex = positionIn(tabWidths(), values.tabWidthIndex, kTabWidthIndexDefault);
    settings.setString(section, kFontName, values.fontName);
    settings.setInt(section, kFontSize, fontSizes().at(sizeIndex).toInt());
    settings.setInt(section, kTabWidth, tabWidths().at(widthIndex).toInt());
    settings.setInt(section, kCharset, values.charset);
    // The clamped positions are written as well, next to the numbers they stand for.
    settings.setInt(section, kFontSizeIndex, sizeIndex);
    settings.setInt(section, kTabWidthIndex, widthIndex);
}

QString defaultNewProjectDir() {
    return AppFolders::defaultProjectsDir();
}

GeneralValues LoadGeneralPage(const SettingsStore& settings) {
    GeneralValues values;
    values.saveTabSession = settings.getBool(kMain, kSaveTabSession, kSaveTabSessionDefault);
    values.saveProjectSession =
        settings.getBool(kMain, kSaveProjectSession, kSaveProjectSessionDefault);
    values.saveFilesBeforeCompile =
        settings.getBool(kMain, kSaveFilesBeforeCompile, kSaveFilesBeforeCompileDefault);
    values.saveProjectFilesBeforeCompile = settings.getBool(kMain, kSaveProjectFilesBeforeCompile,
                                                            kSaveProjectFilesBeforeCompileDefault);
    values.newProjectInitialDir =
        settings.getString(kMain, kNewProjectInitialDir, defaultNewProjectDir());
    // A stored directory of only blanks counts as none and gives the default projects folder.
    if (values.newProjectInitialDir.trimmed().isEmpty())
        values.newProjectInitialDir = defaultNewProjectDir();
    values.includeDir = settings.getString(kMain, kIncludeDir, QString());
    values.sourceDir = settings.getString(kMain, kSourceDir, QString());
    values.startupMacro = settings.getString(kMain, kStartupMacro, QString());
    values.startupMacroIndex =
        settings.getInt(kMain, kStartupMacroIndex, kStartupMacroIndexDefault);
    return values;
}

void StoreGeneralPage(const SettingsStore& settings, const GeneralValues& values) {
    settings.setBool(kMain, kSaveTabSession, values.saveTabSession);
    settings.setBool(kMain, kSaveProjectSession, values.saveProjectSession);
    settings.setBool(kMain, kSaveFilesBeforeCompile, values.saveFilesBeforeCompile);
    settings.setBool(kMain, kSaveProjectFilesBeforeCompile, values.saveProjectFilesBeforeCompile);
    settings.setString(kMain, kNewProjectInitialDir, values.newProjectInitialDir);
    settings.setString(kMain, kIncludeDir, values.includeDir);
    settings.setString(kMain, kSourceDir, values.sourceDir);
    settings.setString(kMain, kStartupMacro, values.startupMacro);
    settings.setInt(kMain, kStartupMacroIndex, values.startupMacroIndex);
}

StartupMacroChoices LoadStartupMacroChoices(const QString& macrosFile,
                                            const SettingsStore& settings) {
    StartupMacroChoices choices;
    // With no macros.lst, listed stays false, entries stay empty and index stays -1, with no
    // error.
    if (!QFileInfo::exists(macrosFile))
        return choices;
    const std::optional<QStringList> lines = LineFiles::readLines(macrosFile);
    // A read failure leaves listed false and no entries; only the error text is set.
    if (!lines) {
        choices.error = QStringLiteral("An error has occured in TfrmMainWindow::LoadMacroList() -- "
                                       "TryCatch 1. Failed to read from the macros list.");
        return choices;
    }
    choices.listed = true;
    // "NONE" takes position 0, so the first macro is 1. Blank lines are skipped, so positions
    // count only the non-blank lines of the file.
    choices.entries << QStringLiteral("NONE");
    for (const QString& line : *lines) {
        if (!line.trimmed().isEmpty())
            choices.entries << line;
    }
    // A stored index past the entries, for example 5 with two macros (three entries), falls back
    // to 0, which is "NONE".
    const int index = settings.getInt(kMain, kStartupMacroIndex, kStartupMacroIndexDefault);
    choices.index = index >= 0 && index < choices.entries.size() ? index : 0;
    return choices;
}
