/*
 * Restore reads each stored value from the MAIN section, keeps sizes within the screen's available
 * area and applies them to the window, its splitters and its panels. Save reads the same parts
 * back and writes them under the same keys. Save takes the normal geometry and the remembered
 * macro height, so a maximized window or a closed panel still stores the size it would come back
 * with.
 */
#include "shell/ui/WindowLayout.h"

#include "compile/ui/ProfilePickers.h"
#include "platform/SettingsKeys.h"
#include "shell/OrbApi.h"
#include "shell/ui/SideBar.h"
#include "tools/ui/TaskList.h"

#include <QComboBox>
#include <QMainWindow>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>

void WindowLayout::Restore() {
    using namespace SettingsKeys;
    QMainWindow* window = parts_.window;
    const auto get = [this](const QString& key, int fallback) {
        return api_.GetIntINI(kMain, key, fallback);
    };
    // Stored sizes come from a file anyone can edit: each is kept to what
    // the screen can show, so a wild value neither overflows nor asks for
    // gigabytes of window.
    const QRect screen =
        window->screen() ? window->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const auto within = [](int value, int low, int high) {
        // qMax keeps the range from turning over when the screen is smaller than the minimum: on a
        // screen 150 pixels wide, a width of 200 is still used.
        return qBound(low, value, qMax(low, high));
    };
    const int state = get(kWindowState, kWindowStateDefault);
    const int width = within(get(kWidth, kWidthDefault), 200, screen.width());
    const int windowHeight = within(get(kHeight, kHeightDefault), 150, screen.height());
    window->resize(width, windowHeight);
    // Left is held between the screen's left edge and 100 pixels short of its right edge, so part
    // of the window stays on screen; the vertical position is left unchanged.
    window->move(within(get(kLeft, kLeftDefault), screen.left(), screen.right() - 100),
                 window->y());
    // 2 is maximized, 1 is minimized and anything else is normal; Save writes the same codes.
    if (state == 2)
        window->setWindowState(Qt::WindowMaximized);
    else if (state == 1)
        window->setWindowState(Qt::WindowMinimized);
    else
        window->setWindowState(Qt::WindowNoState);
    // The macro pager fills its panel; its stored height is kept for the next run.
    const int tallest = screen.height();
    macrosHeight_ = within(get(kMacrosHeight, kMacrosHeightDefault), 32, tallest);
    parts_.environment->setSizes(
        {within(get(kProjectManagerHeight, kProjectManagerHeightDefault), 32, tallest),
         within(get(kEnvManagerHeight, kEnvManagerHeightDefault), 32, tallest)});
    parts_.sideBar->setCurrentIndex(get(kSideBarIndex, kSideBarIndexDefault));
    const int bottom = within(get(kBottomPaneHeight, kBottomPaneHeightDefault), 32, tallest);
    // The documents get the rest of the window's height, at least 100: a 700-pixel window with a
    // 250-pixel bottom pane splits into 450 and 250.
    parts_.compiler->setSizes({qMax(100, window->height() - bottom), bottom});
    parts_.taskList->setCalendarHeight(
        within(get(kCalendarHeight, kCalendarHeightDefault), 32, tallest));
    parts_.sideBar->setSplitterPosition(get(kSplitterPosition, kSplitterPositionDefault));
    parts_.pickers->setSelectedProfile(get(kProfileIndex, kProfileIndexDefault));
    const int ribbon = get(kRibbonIndex, kRibbonIndexDefault);
    // Only the pager's first three pages are accepted; any other stored value leaves the pager as
    // it is.
    if (ribbon >= 0 && ribbon <= 2)
        parts_.pager->setCurrentIndex(ribbon);
}

void WindowLayout::Save() const {
    using namespace SettingsKeys;
    QMainWindow* window = parts_.window;
    const auto set = [this](const QString& key, int value) { api_.SetIntINI(kMain, key, value); };
    int state = 0;
    // Maximized is tested first, so a window flagged both ways is stored as 2.
    if (window->windowState() & Qt::WindowMaximized)
        state = 2;
    else if (window->windowState() & Qt::WindowMinimized)
        state = 1;
    set(kWindowState, state);
    set(kLeft, window->normalGeometry().x());
    set(kWidth, window->normalGeometry().width());
    set(kHeight, window->normalGeometry().height());
    set(kMacrosHeight,
        parts_.macros->isVisibleTo(window) ? parts_.macros->height() : macrosHeight_);
    const QList<int> env = parts_.environment->sizes();
    set(kProjectManagerHeight, env.value(0, kProjectManagerHeightDefault));
    set(kEnvManagerHeight, env.value(1, kEnvManagerHeightDefault));
    set(kSideBarIndex, parts_.sideBar->currentIndex());
    set(kBottomPaneHeight, parts_.bottomPane->isHidden()
                               ? parts_.compiler->sizes().value(1, kBottomPaneHeightDefault)
                               : parts_.bottomPane->height());
    set(kCalendarHeight, parts_.taskList->calendarHeight());
    set(kSplitterPosition, parts_.sideBar->splitterPosition());
    set(kProfileIndex, parts_.profiles->currentIndex());
}
