/*
 * Tables, fixed at compile time, of which command object names appear in which main menu, pop-up,
 * toolbar and macro bar, and in what order. Each layout is one space-separated string in which "|"
 * splits groups and ">Name ... <" encloses a sub-menu. The toolbar pages are arrays of Placement
 * whose toolbars follow one another until an entry named kNextRow starts a new row;
 * kDocumentPage's two such entries give its three rows. The tables hold no state and are read as
 * they stand.
 */
#pragma once

// Where the commands stand in the window: the program's own "ui.rc". Each
// menu, pop-up and toolbar lists command names by their object names; the
// commands themselves are declared once, by their subsystems.
namespace CommandPlacement {

// "|" is a separator, ">name ... <" a sub-menu (see CommandTable::place).
struct Placement {
    const char* name; // of the menu or toolbar
    // Caption shown to the user; in menu titles "&" marks the Alt-key letter, as in "&File". Null
    // in a kNextRow entry.
    const char* title;
    // Space-separated object names in display order; null in a kNextRow entry, which carries no
    // toolbar.
    const char* layout;
};

// Ten menus in menu-bar order. In mnuView, the twelve names before the first "|" are the View
// toggles' menu items, and ">Go_To mnuGoToLine mnuStartOfDocument mnuEndOfDocument <" puts those
// three items in a sub-menu named Go_To. ">Syntax <" and ">Active_Documents <" enclose no items.
inline constexpr Placement kMainMenu[] = {
    {"mnuFile", "&File",
     "mnuNew mnuNewProject mnuOpen mnuOpenProject mnuReOpenCurrentFile | mnuSave mnuSaveAs "
     "mnuSaveAll mnuSaveAsAll mnuSaveAllfromLeft mnuSaveAsAllFromLeft mnuSaveAllfromRight "
     "mnuSaveAsAllFromRight | mnuRenameFile mnuRestoreOriginalContents mnuFileProperties "
     "mnuOpenFileDirWithExplorer mnuOpenCommandLineAtFileDir | mnuCopyAsHTML mnuPrint | "
     "mnuCloseFile mnuCloseAll "
     "mnuCloseAllfromLeft mnuCloseAllFromRight | mnuExit"},
    {"mnuEdit", "&Edit",
     "mnuUndo mnuRedo | mnuCut mnuCopy mnuPaste mnuSelectAll | mnuCopyAll mnuCutAll ClearAll1 "
     "| mnuCutSelectedLines mnuCopySeletedLines mnuDeleteSelectedLines mnuClearSelectedLines "
     "tlbBtnLineDuplicate | mnuToLowerCase mnuToUpperCase | mnuIndentText mnuOutdentText | "
     "tlbBtnCommentBlock tlbBtnCommentBox tlbBtnCommentStream | mnuSelectCurrentLine"},
    {"mnuView", "&View",
     "mnuStandardToolbar mnuProfilesBar mnuMacroBar mnuMultiSearchBar mnuQuickSearchBar "
     "mnuSelectionBar mnuZoomBar mnuLineManipulationBar mnuNavigationBar mnuScrollerBar "
     "mnuLeftPane mnuBottomPane | >Go_To mnuGoToLine mnuStartOfDocument mnuEndOfDocument < | "
     "mnuBookmarkLine mnuGoToNextBookmark mnuGoToPreviousBookmarkPoint mnuClearBookmark | "
     "mnuZoomIn mnuZoomOut pmnuResetZoom mnuSetCustomZoom"},
    {"mnuSearch", "&Search", "mnuFind mnuFindAndReplace | mnuSearchAgain mnuSearchReplaceAgain"},
    {"mnuDocument", "&Document",
     ">Syntax < | >Insert_Text mnuInsertCharsinFrontofLines mnuInsertTextOnLineEnd < "
     ">Delete_Text mnuDelCharsFromStart mnuDelCharsFromEnd < >Trim_Spaces mnuLeftTrimSpaces "
     "mnuRightTrimSpaces < mnuNumerateEachLine mnuJoinLines mnuRemoveEmptyLines mnuAutoDelete | "
     "mnuClearRectangularSelection mnuSubsequentlyNumberSelection "
     "mnuReplaceRectangularSelection | mnuTabsIntoSpaces mnuShowDocumentSpaces | "
     "mnuAdvancedSQLSearch"},
    {"mnuCompile", "&Compile",
     "mnuCompileFile mnuCompileProject mnuCompileAndRun mnuRun | mnuCompilerProfiles "
     "mnuOpenCompilerDir mnuOpenCommandLineAtCompilerDir mnuOpenOutputDir"},
    {"mnuTabs", "&Tabs", "mnuClose mnuNextTab mnuPreviousTab >Active_Documents <"},
    {"mnuSession", "&Session",
     "mnuSaveTabGroup mnuSaveTabGroupFromLeft mnuSaveTabGroupFromRight mnuOpenTabGroup"},
    {"mnuOptions", "&Options", "mnuOrbIDEOptions mnuEditorOptions"},
    {"mnuHelp", "&Help", "mnuShowHelp mnuAbout"},
};

// Pop-ups have no name or title here, only a layout string, which follows the same "|" and ">...<"
// rules as the menus.
inline constexpr const char* kTabBarPopup =
    "pmnuSaveTab pmnuSaveAsTab pmnuSaveAllFromLeft pmnuSaveAsAllFromLeft pmnuSaveAllFromRight "
    "pmnuSaveAsAllFromRight | pmnuCloseActiveTab pmnuCloseTabsFromLeft pmnuCloseTabsFromRight "
    "mnuUndoLastClose | pmnuRenameFileTab pmnuDeleteFile pmnuFilePropertiesTab pmnuSaveTabGroup";
// Holds sub-menus in turn (Selection_Options, Go_To, Active_Documents, C/C++); ">Active_Documents
// <" is empty here, as it is in mnuTabs.
inline constexpr const char* kEditorPopup =
    "pmnuCut pmnuCopyText pmnuPaste pmnuSelectAll | >Selection_Options pmnuSelectLine "
    "mnuCompleteSelection mnuFromHereTillTop mnuSelectFronHereTillBottom < >Go_To pmnuGoToLine "
    "pmnuStartOfDocument pmnuEndOfDocument < pmnuBookmarkLine pmnuFoldUnFold | pmnuUndoLastCloseX "
    "pmnuReloadFile >Active_Documents < | >C/C++ pmnuShowSourceFile pmnuShowHeaderFile "
    "mnuFindFunctionDeclaration < pmnuGoogleSearchThisWord";
// Three items with no separator.
inline constexpr const char* kTaskListPopup = "mnuAddNewTask mnuSaveChangesNow mnuDeleteEntry";
// A single group of four items with no separator or sub-menu.
inline constexpr const char* kFilesByTypePopup =
    "pmnuSessionSave pmnuSessionSaveAs pmnuSessionCloseFile pmnuSessionProperties";

// A page's toolbars stand in rows; this name starts the next row.
inline constexpr const char* kNextRow = "|";

// The pages of the toolbar pager and their toolbars, in order.
// Three rows of buttons with an icon over a short text, each row fitting a
// screen 1366 pixels wide.
inline constexpr Placement kDocumentPage[] = {
    {"tlbStandard", "Standard",
     "tlbBtnNew tlbBtnOpenFile tlbBtnSessionOpen tlbBtnOpenProject tlbBtnNewProject tlbBtnSave "
     "tlbBtnSaveAs tlbBtnCut tlbBtnCopy tlbBtnPaste tlbBtnUndo tlbBtnRedo | tlbBtnCompile "
     "tlbBtnCompileProject"},
    {"tlbZoomBar", "Zoom", "tlbtnZoomIn tlbtnZoomOut"},
    {kNextRow, nullptr, nullptr},
    {"tlbNavigationBar", "Navigate",
     "tlbBtnGoToLine tlbBtnGoToStartOfDoc tlbBtnGoToEndOfDoc | tlbBtnToggleBookmark "
     "tlbBtnBookmarkGoPrev tlbBtnBookmarkGoNext | tlbBtnWordWrap"},
    {"tlbLineManipulationBar", "Line Manipulation",
     "tlbBtnIndent tlbBtnOutdent | tlbBtnCommentBlock tlbBtnCommentBox tlbBtnCommentStream | "
     "tlbBtnDeleteLine tlbBtnLineDuplicate"},
    {kNextRow, nullptr, nullptr},
    {"tlbSelectionBar", "Selection",
     "tlbBtnRectExtendUp tlbBtnRectExtendDown | tlbBtnUp tlbBtnDown tlbBtnStartOfLine "
     "tlbBtnEndofLine tlbBtnLineStartExtend "
     "tlbBtnLineEndExtend"},
    {"tlbScroller", "Autoscroll",
     "tlbBtnScrollUp tlbBtnScrollDown tlbBtnStopAutoScroll txtScrollSpeed"},
};
// There is no kNextRow entry, so both search toolbars share one row. Their layouts name combo
// boxes (cbo...) and check boxes (chk...) alongside buttons, so a layout may hold controls other
// than buttons.
inline constexpr Placement kSearchPage[] = {
    {"tlbQuickSearch", "Quick Search (Keyboard Up/Down/Left/Right)",
     "cboSingleSearch cmdSingleSearch tlbtnSingleSearchDown tlbtnSingleSearchUp "
     "chkSingleSearchMatchCase chkSingleSearchWholeWords | tlbBtnFind"},
    {"tlbMultiSearch", "Multisearch",
     "cboMultiSearch chkMultiSearchRange chkMultiSearchMatchCase chkMultiSearchWholeWord "
     "tlbBtnMultiSearh"},
};
// One toolbar holding a single name.
inline constexpr Placement kHelpPage[] = {
    {"tlbHelp", "Help", "cmdOpenGuide"},
};
// The macro buttons: the bar over the macro tree and the status bar's.
inline constexpr const char* kMacroBar =
    "tlbBtnRecordMacro tlbBtnStopRecordingMacro tlbBtnPlayMacro | tlbBtnAddMacro tlbBtnRemoveMacro";
// The same order as the first group of kMacroBar, but each name ends in X, so these object names
// differ from those on the bar over the macro tree.
inline constexpr const char* kStatusMacroBar =
    "tlbBtnRecordMacroX tlbBtnStopRecordingMacroX tlbBtnPlayMacroX";

} // namespace CommandPlacement
