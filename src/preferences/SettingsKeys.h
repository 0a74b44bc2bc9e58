#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The keys of Settings.INI that the preferences dialog sets, and the value a
// missing key stands for. Every reader of these keys takes them from here.
namespace SettingsKeys {

// Section "MAIN".
inline const QString kMain = QStringLiteral("MAIN");
inline const QString kSaveTabSession = QStringLiteral("Save Tab Session");
inline const QString kSaveProjectSession = QStringLiteral("Save Project Session");
inline const QString kSaveFilesBeforeCompile = QStringLiteral("Save Files Before Compile");
inline const QString kSaveProjectFilesBeforeCompile =
    QStringLiteral("Save Project Files Before Compile");
inline const QString kNewProjectInitialDir = QStringLiteral("New Project Initial Dir");
inline const QString kIncludeDir = QStringLiteral("Include Dir");
inline const QString kSourceDir = QStringLiteral("Source Dir");
inline const QString kStartupMacro = QStringLiteral("Startup Macro");
inline const QString kStartupMacroIndex = QStringLiteral("Startup Macro Index");
inline const QString kEnvironmentVariables = QStringLiteral("Environment Variables");
inline const QString kZoomLevel = QStringLiteral("Zoom Level");

// Section "OpenSave Dialogs".
inline const QString kOpenSaveDialogs = QStringLiteral("OpenSave Dialogs");
inline const QString kFilterIndex = QStringLiteral("Filter Index");
inline const QString kForceFilterIndex = QStringLiteral("Force Filter Index");
constexpr int kFilterIndexDefault = 1;

// The editor sections: one per language, and "ALL" with "Use All", which
// makes every document read "ALL" instead of its language's section.
inline const QString kAllSection = QStringLiteral("ALL");
inline const QString kUseAll = QStringLiteral("Use All");
inline const QString kFontName = QStringLiteral("Font Name");
inline const QString kFontSize = QStringLiteral("Font Size");
inline const QString kTabWidth = QStringLiteral("Tab Width");
inline const QString kCharset = QStringLiteral("Charset");
inline const QString kFontSizeIndex = QStringLiteral("Font Size Index");
inline const QString kTabWidthIndex = QStringLiteral("Tab Width Index");

inline const QString kDefaultFontName = QStringLiteral("Courier New");
// What the editors take when a key is missing. The dialog preselects its lists
// from the two index keys instead, whose defaults stand for 11 points and 4.
constexpr int kEditorFontSize = 10;
constexpr int kEditorTabWidth = 4;
// The editor's font character set when "Charset" is missing: ARABIC_CHARSET's
// position, as the editors have always read it.
constexpr int kEditorFontCharset = 1;
constexpr int kFontSizeIndexDefault = 3;
constexpr int kTabWidthIndexDefault = 3;
constexpr int kCharsetDefault = 0;

// The check boxes of an editor section, in the order they are stored. Every
// one is on when its key is missing.
enum EditorFlag {
    BackspaceUnindents,
    TabIndents,
    KeepIndents,
    AutocloseTags,
    AutocloseBraces,
    AutocloseQuotes,
    UseAbbrevations,
    UseAutocomplete,
    TabsIntoSpaces,
    ShowDocumentSpaces,
    ShowVisualFlags,
    ShowIndentationGuides,
    WordWrap,
    EditorFlagCount
};
constexpr bool kEditorFlagDefault = true;

struct EditorFlagKey {
    QString key;
    QString caption;    // of its check box
    QString objectName; // of its check box
};
const std::array<EditorFlagKey, EditorFlagCount>& editorFlagKeys();
inline const QString& editorFlagKey(EditorFlag flag) {
    return editorFlagKeys()[flag].key;
}

// The lists of the editor pages: font sizes 8 to 16, tab widths 1 to 15, and
// the character sets whose position "Charset" stores.
const QStringList& fontSizes();
const QStringList& tabWidths();
const QStringList& characterSets();

} // namespace SettingsKeys
