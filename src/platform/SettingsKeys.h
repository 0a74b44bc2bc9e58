#pragma once

#include <QString>

#include <array>

// Every section and key of Settings.INI, the program's settings file, and the
// value a missing key stands for. Every reader and writer takes its keys from
// here: a key spelled twice can be spelled two ways, and a misspelt key reads
// its default without a word. Project files and Compilers.lst have keys of
// their own, kept by the code that owns those files.
namespace SettingsKeys {

// ---------------------------------------------------------------- [MAIN]
// The program's own state and the "Common Preferences" page.
inline const QString kMain = QStringLiteral("MAIN");

// Start-up. Set once the first start's boxes have been shown, or when a
// damaged settings file was put aside on a machine the program knows.
inline const QString kFirstStartDone = QStringLiteral("First Start Done");
constexpr bool kFirstStartDoneDefault = false;
// Whether changed documents go into the fail-safe when typing pauses.
inline const QString kFailSafeWhenIdle = QStringLiteral("FailSafe When Idle");
constexpr bool kFailSafeWhenIdleDefault = true;
// The macro run at start-up (a file, empty for none) and its position in the
// Options dialog's list.
inline const QString kStartupMacro = QStringLiteral("Startup Macro");
inline const QString kStartupMacroIndex = QStringLiteral("Startup Macro Index");
constexpr int kStartupMacroIndexDefault = 0;

// Sessions: reopen the last run's documents and projects.
inline const QString kSaveTabSession = QStringLiteral("Save Tab Session");
constexpr bool kSaveTabSessionDefault = false;
inline const QString kSaveProjectSession = QStringLiteral("Save Project Session");
constexpr bool kSaveProjectSessionDefault = false;

// Compiling: save changed documents first without asking.
inline const QString kSaveFilesBeforeCompile = QStringLiteral("Save Files Before Compile");
constexpr bool kSaveFilesBeforeCompileDefault = false;
inline const QString kSaveProjectFilesBeforeCompile =
    QStringLiteral("Save Project Files Before Compile");
constexpr bool kSaveProjectFilesBeforeCompileDefault = false;

// Where the project dialog starts looking; blank stands for the projects
// folder in the user's documents.
inline const QString kNewProjectInitialDir = QStringLiteral("New Project Initial Dir");

// C++ navigation: the folders searched for a header's source and a source's
// header besides the document's own; empty when missing.
inline const QString kIncludeDir = QStringLiteral("Include Dir");
inline const QString kSourceDir = QStringLiteral("Source Dir");

// The environment variables the command strings expand, names cut at ';'.
inline const QString kEnvironmentVariables = QStringLiteral("Environment Variables");

// The folder the multi-search's "Folder…" range searched last; empty until
// one is chosen.
inline const QString kMultiSearchFolder = QStringLiteral("Multi Search Folder");

// The zoom of every editor, as the last zoom left it.
inline const QString kZoomLevel = QStringLiteral("Zoom Level");
constexpr int kZoomLevelDefault = 0;

// ---------------------------------------------------------------- [MAIN]: window layout
// 0 normal, 1 minimised, 2 maximised.
inline const QString kWindowState = QStringLiteral("Window State");
constexpr int kWindowStateDefault = 2;
inline const QString kLeft = QStringLiteral("Left");
constexpr int kLeftDefault = 200;
inline const QString kWidth = QStringLiteral("Width");
constexpr int kWidthDefault = 500;
inline const QString kHeight = QStringLiteral("Height");
constexpr int kHeightDefault = 700;
inline const QString kMacrosHeight = QStringLiteral("Macros Height");
constexpr int kMacrosHeightDefault = 360;
inline const QString kProjectManagerHeight = QStringLiteral("Project Manager Height");
constexpr int kProjectManagerHeightDefault = 217;
inline const QString kEnvManagerHeight = QStringLiteral("Env Manager Height");
constexpr int kEnvManagerHeightDefault = 138;
inline const QString kSideBarIndex = QStringLiteral("Side Bar Index");
constexpr int kSideBarIndexDefault = 0;
inline const QString kBottomPaneHeight = QStringLiteral("Bottom Pane Height");
constexpr int kBottomPaneHeightDefault = 150;
inline const QString kCalendarHeight = QStringLiteral("Calendar Height");
constexpr int kCalendarHeightDefault = 153;
inline const QString kSplitterPosition = QStringLiteral("Splitter Position");
constexpr int kSplitterPositionDefault = 5;
// The chosen compiler profile; -1 for none.
inline const QString kProfileIndex = QStringLiteral("Profile Index");
constexpr int kProfileIndexDefault = -1;
// The ribbon page on display, stored as soon as another is clicked.
inline const QString kRibbonIndex = QStringLiteral("Ribbon Index");
constexpr int kRibbonIndexDefault = 0;

// ---------------------------------------------------------------- [MAIN]: panel toggles
// Whether each toolbar and pane of the View menu is shown, in the menu's
// order. The keys are as old as the program, misspellings included.
inline const QString kStandardToolbar = QStringLiteral("Standard Toolbar");
inline const QString kProfilesToolbar = QStringLiteral("Profiles Toolbar");
inline const QString kMacrosToolbar = QStringLiteral("Macros Toolbar");
inline const QString kMultiSearchToolbar = QStringLiteral("MultiSearch Toolbar");
inline const QString kQuickSearchToolbar = QStringLiteral("QuickSearch Toolbar");
inline const QString kSelectionToolbar = QStringLiteral("Selecttion Toolbar");
inline const QString kZoomToolbar = QStringLiteral("Zoom Toolbar");
inline const QString kLineManipulationToolbar = QStringLiteral("Line Manipulation Toolbar");
inline const QString kNavigationToolbar = QStringLiteral("Navigational Toolbar");
inline const QString kScrollerToolbar = QStringLiteral("Scroller Toolbar");
inline const QString kSidebarLeft = QStringLiteral("Sidebar Left");
inline const QString kSidebarBottom = QStringLiteral("Sidebar Bottom");
// Every toolbar and pane is shown until it is switched off.
constexpr bool kPanelToggleDefault = true;

// ---------------------------------------------------------------- [OpenSave Dialogs]
// The file type the open and save dialogs preselect, when forced.
inline const QString kOpenSaveDialogs = QStringLiteral("OpenSave Dialogs");
inline const QString kFilterIndex = QStringLiteral("Filter Index");
constexpr int kFilterIndexDefault = 1;
inline const QString kForceFilterIndex = QStringLiteral("Force Filter Index");
constexpr bool kForceFilterIndexDefault = false;

// ---------------------------------------------------------------- editor sections
// One section of editor preferences per language, and "ALL", whose "Use All"
// makes every document read "ALL" instead of its language's section.
inline const QString kCppSection = QStringLiteral("C++");
inline const QString kJavaSection = QStringLiteral("JAVA");
inline const QString kDSection = QStringLiteral("D");
inline const QString kCSharpSection = QStringLiteral("C#");
inline const QString kVBNetSection = QStringLiteral("VB.NET");
inline const QString kPascalSection = QStringLiteral("PASCAL");
inline const QString kJavaScriptSection = QStringLiteral("JavaScript");
inline const QString kVBScriptSection = QStringLiteral("VBScript");
inline const QString kPhpSection = QStringLiteral("PHP");
inline const QString kPlainTextSection = QStringLiteral("Plain Text");
inline const QString kHaskellSection = QStringLiteral("HASKELL");
inline const QString kPythonSection = QStringLiteral("PYTHON");
inline const QString kAllSection = QStringLiteral("ALL");
inline const QString kUseAll = QStringLiteral("Use All");
constexpr bool kUseAllDefault = false;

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
const std::array<QString, EditorFlagCount>& editorFlagKeys();
inline const QString& editorFlagKey(EditorFlag flag) {
    return editorFlagKeys()[flag];
}

// After the check boxes (and "Use All" in "ALL"), in this order.
inline const QString kFontName = QStringLiteral("Font Name");
inline const QString kFontSize = QStringLiteral("Font Size");
inline const QString kTabWidth = QStringLiteral("Tab Width");
inline const QString kCharset = QStringLiteral("Charset");
inline const QString kFontSizeIndex = QStringLiteral("Font Size Index");
inline const QString kTabWidthIndex = QStringLiteral("Tab Width Index");

inline const QString kDefaultFontName = QStringLiteral("Courier New");
// What the editors take when a key is missing. The dialog shows the sizes the
// editors use; the two index keys only record the lists' positions, and
// their defaults stand for these same 10 points and 4 columns.
constexpr int kEditorFontSize = 10;
constexpr int kEditorTabWidth = 4;
// The editor's font character set when "Charset" is missing: ARABIC_CHARSET's
// position, as the editors have always read it.
constexpr int kEditorFontCharset = 1;
constexpr int kFontSizeIndexDefault = 2;
constexpr int kTabWidthIndexDefault = 3;
constexpr int kCharsetDefault = 0;

} // namespace SettingsKeys
