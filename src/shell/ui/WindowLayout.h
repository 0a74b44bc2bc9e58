#pragma once

class QComboBox;
class QMainWindow;
class QSplitter;
class QTabWidget;
class QWidget;
class SideBar;
class TOrbAPI;
class TProfilePickers;
class TaskList;

// Where the window and its panes stood: written to Settings.INI when the
// window closes, brought back when it starts.
class WindowLayout {
public:
    // The window's parts whose size, position or choice is kept.
    struct Parts {
        QMainWindow* window = nullptr;
        QTabWidget* pager = nullptr; // the toolbar pager
        SideBar* sideBar = nullptr;
        QSplitter* environment = nullptr; // "Files by Type" over the project manager
        QWidget* macros = nullptr;
        QSplitter* compiler = nullptr; // the documents over the bottom pane
        QWidget* bottomPane = nullptr;
        TaskList* taskList = nullptr;
        TProfilePickers* pickers = nullptr;
        QComboBox* profiles = nullptr;
    };

    WindowLayout(TOrbAPI& api, const Parts& parts) : api_(api), parts_(parts) {}

    void Restore();
    void Save() const;

private:
    TOrbAPI& api_;
    Parts parts_;
    // The macro pager fills its panel; its stored height is kept for the
    // next run even while the panel is closed.
    int macrosHeight_ = 360;
};
