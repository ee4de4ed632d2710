// The main window on the desktop: stay-on-top, edge hiding, display and DPI changes, the tray
// icon's clicks and the tray menu's columns.
#include <algorithm>

#include "app/app.h"
#include "shell/window_sizing.h"
#include "win32/windows/floating_toolbar_window.h"
#include "win32/windows/main_window.h"
#include "win32/windows/menu_builder.h"
#include "win32/windows/window_placement.h"

namespace tessarin::win {

namespace {

// The tray menu when the multi-column option is off: a column of this many entries at most.
constexpr int SingleColumnTrayEntries = 300;

}  // namespace

HWND MainWindow::floatingToolbar() const { return floatingToolbar_ ? floatingToolbar_->hwnd() : nullptr; }

void MainWindow::setStayOnTop(bool on) {
    SetWindowPos(hwnd_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::setEdgeAutoHide(bool on) { app_->windowBehaviour().mainEdge().setAutoDock(on); }

void MainWindow::slideIntoEdge() { app_->windowBehaviour().mainEdge().forceHide(); }

bool MainWindow::onDesktopMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // A monitor of another scale: the fonts first, so that the layout of the new size (WM_SIZE)
    // uses the new measures; laid out again when the size stayed.
    if (message == WM_DPICHANGED) rescale(HIWORD(wparam));
    if (placement_->onMessage(message, wparam, lparam, app_->windowBehaviour().mainEdge(), result)) {
        if (message == WM_DPICHANGED) layout();
        return true;
    }
    if (message != WM_TRAY_NOTIFY) return false;
    // A click shows or hides the window; the right button opens the menu.
    if (lparam == WM_LBUTTONUP) app_->windowBehaviour().trayIconClicked();
    if (lparam == WM_RBUTTONUP) {
        POINT at;
        GetCursorPos(&at);
        showTrayMenuAt(at);
    }
    result = 0;
    return true;
}

void MainWindow::showTrayMenuAt(POINT at) {
    // As many entries as fit on the monitor under the pointer: a multi-column menu fills its
    // columns, a single column is cut at a few hundred. The most recent entries are shown.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcMonitor;
    const int itemHeight = std::max(16, GetSystemMetrics(SM_CYMENU));
    const int perColumn = trayRowsPerColumn(screen.bottom - screen.top, itemHeight);
    const int columns = std::max(1, static_cast<int>(screen.right - screen.left) / 240);
    const bool multiColumn = app_->options().trayMenuColumns;
    const int fixedItems = HistoryStore::TrayBase;
    const int capacity = multiColumn ? perColumn * columns - fixedItems : SingleColumnTrayEntries;
    HMENU menu = menus_->popup(app_->menus().tray, capacity, multiColumn ? perColumn : 0);
    SetForegroundWindow(hwnd_);
    TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr);
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    // WM_MENUCOMMAND is posted; the pop-up is destroyed once it has been handled.
    PostMessageW(hwnd_, WM_DESTROY_POPUP, 0, reinterpret_cast<LPARAM>(menu));
}

}  // namespace tessarin::win
