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
    {"mnuMacroBar", "Macro Bar", "Macros Toolbar", ""},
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

// The window-layout keys of section "MAIN", with their defaults.
struct LayoutKey {
    const char* key;
    int defaultValue;
};

inline constexpr LayoutKey kLayoutKeys[] = {
    {"Window State", 2},
    {"Left", 200},
    {"Width", 500},
    {"Height", 700},
    {"Macros Height", 360},
    {"Project Manager Height", 217},
    {"Env Manager Height", 138},
    {"Side Bar Index", 0},
    {"Bottom Pane Height", 150},
    {"Calendar Height", 153},
    {"Splitter Position", 5},
    {"Profile Index", -1},
    {"Ribbon Index", 0},
};
