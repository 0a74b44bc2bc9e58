#pragma once

#include "platform/SettingsKeys.h"

#include <QString>

// The twelve toolbars and panes the View menu shows or hides: the menu item,
// its caption, the settings key that remembers it (section "MAIN", on when
// missing) and the control whose visibility follows it.
struct PanelToggle {
    const char* menuItem; // main-menu item; the pager's pop-up item is "p" + this
    const char* caption;
    const QString& key;
    const char* control; // object name of the control shown or hidden; empty for none
};

inline constexpr PanelToggle kPanelToggles[] = {
    {"mnuStandardToolbar", "Standard Toolbar", SettingsKeys::kStandardToolbar, "tlbStandard"},
    {"mnuProfilesBar", "Profiles Bar", SettingsKeys::kProfilesToolbar, ""},
    {"mnuMacroBar", "Macro Bar", SettingsKeys::kMacrosToolbar, "tlbMacros"},
    {"mnuMultiSearchBar", "Multi Search Bar", SettingsKeys::kMultiSearchToolbar, "tlbMultiSearch"},
    {"mnuQuickSearchBar", "Quick Search Bar", SettingsKeys::kQuickSearchToolbar, "tlbQuickSearch"},
    {"mnuSelectionBar", "Selection Bar", SettingsKeys::kSelectionToolbar, "tlbSelectionBar"},
    {"mnuZoomBar", "Zoom Bar", SettingsKeys::kZoomToolbar, "tlbZoomBar"},
    {"mnuLineManipulationBar", "Line Manipulation Bar", SettingsKeys::kLineManipulationToolbar,
     "tlbLineManipulationBar"},
    {"mnuNavigationBar", "Navigation Bar", SettingsKeys::kNavigationToolbar, "tlbNavigationBar"},
    {"mnuScrollerBar", "Scroller Bar", SettingsKeys::kScrollerToolbar, "tlbScroller"},
    {"mnuLeftPane", "Left Pane", SettingsKeys::kSidebarLeft, "nvpSideBar"},
    {"mnuBottomPane", "Bottom Pane", SettingsKeys::kSidebarBottom, "pgBottomPane"},
};
