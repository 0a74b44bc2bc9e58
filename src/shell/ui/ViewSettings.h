#pragma once

#include <QString>

// The twelve View toggles: the menu item, its caption, the settings key
// (section "MAIN", default on) and the control whose visibility follows it.
struct ViewToggle {
    const char* menuItem; // main-menu item; the pager's pop-up item is "p" + this
    const char* caption;
    const char* key;
    const char* control; // object name of the control shown or hidden; empty for none
};

inline constexpr ViewToggle kViewToggles[] = {
    {"mnuStandardToolbar", "Standard Toolbar", "Standard Toolbar", "tlbStandard"},
    {"mnuProfilesBar", "Profiles Bar", "Profiles Toolbar", ""},
    {"mnuMacroBar", "Macro Bar", "Macros Toolbar", "tlbMacros"},
    {"mnuMultiSearchBar", "Multi Search Bar", "MultiSearch Toolbar", "tlbMultiSearch"},
    {"mnuQuickSearchBar", "Quick Search Bar", "QuickSearch Toolbar", "tlbQuickSearch"},
    {"mnuSelectionBar", "Selection Bar", "Selecttion Toolbar", "tlbSelectionBar"},
    {"mnuZoomBar", "Zoom Bar", "Zoom Toolbar", "tlbZoomBar"},
    {"mnuLineManipulationBar", "Line Manipulation Bar", "Line Manipulation Toolbar",
     "tlbLineManipulationBar"},
    {"mnuNavigationBar", "Navigation Bar", "Navigational Toolbar", "tlbNavigationBar"},
    {"mnuScrollerBar", "Scroller Bar", "Scroller Toolbar", "tlbScroller"},
    {"mnuLeftPane", "Left Pane", "Sidebar Left", "nvpSideBar"},
    {"mnuBottomPane", "Bottom Pane", "Sidebar Bottom", "pgBottomPane"},
};
