/*
 * Turns the App's menu declarations into Win32 menus through a MenuBuilder and routes what they
 * send back to the main window. Pop-ups are tracked without returning a command, so the choice
 * arrives later as WM_MENUCOMMAND. The WM_DESTROY_POPUP posted right after tracking queues behind
 * that command, so each pop-up reaches destroyPopup() only once its command has run. choose()
 * instead returns the pick directly. Nothing works unless the window procedure hands its messages
 * to onMessage().
 */
#include "win32/windows/main_menus.h"

#include <windowsx.h>

#include <algorithm>

#include "app/app.h"
#include "shell/window_sizing.h"
#include "win32/support/unique_resource.h"
#include "win32/support/wide.h"
#include "win32/windows/history_list_view.h"

namespace tessarin::win {

namespace {

// The tray menu when the multi-column option is off: a column of this many entries at most.
constexpr int SingleColumnTrayEntries = 300;
// The system menu's "重启动本程序".
constexpr UINT RestartSystemCommand = 200;

}  // namespace

// The builder asks for dynamic entries through this lambda, which holds a reference to the App, so
// the App must outlive these menus.
MainMenus::MainMenus(App& app, HWND window)
    : app_(app), hwnd_(window), builder_(app.commands(), [&app](DynamicMenu source, int capacity) {
          return app.dynamicItems(source, capacity);
      }) {}

HMENU MainMenus::menuBar() { return builder_.menuBar(app_.menus().bar); }

void MainMenus::addRestartItem() {
    HMENU system = GetSystemMenu(hwnd_, FALSE);
    AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
    // The id must match the WM_SYSCOMMAND check in onMessage().
    AppendMenuW(system, MF_STRING, RestartSystemCommand, wide(std::u16string(kRestartCaption)));
}

void MainMenus::showListMenu(POINT at) {
    HMENU menu = builder_.popup(app_.menus().list);
    TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr);
    // Posted after tracking returns, so it sits behind the chosen item's WM_MENUCOMMAND and the
    // menu outlives that command.
    PostMessageW(hwnd_, WM_DESTROY_POPUP, 0, reinterpret_cast<LPARAM>(menu));
}

bool MainMenus::onContextMenu(HistoryListView& list, HWND from, LPARAM lparam) {
    if (from != list.hwnd()) return false;
    POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    // A context menu opened from the keyboard reports (-1, -1), so the cursor position is used.
    if (at.x == -1 && at.y == -1) GetCursorPos(&at);
    list.menuOpening();
    showListMenu(at);
    return true;
}

void MainMenus::showTrayMenu(POINT at) {
    // As many entries as fit on the monitor under the pointer: a multi-column menu fills its
    // columns, a single column is cut at a few hundred. The most recent entries are shown.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& screen = monitor.rcMonitor;
    // Rows are counted as at least 16 pixels even when the system metric is smaller.
    const int itemHeight = std::max(16, GetSystemMetrics(SM_CYMENU));
    const int perColumn = trayRowsPerColumn(screen.bottom - screen.top, itemHeight);
    // On a 1920-pixel-wide monitor this gives 1920 / 240 = 8 columns; if perColumn came out at 45,
    // the multi-column capacity would be 360 less HistoryStore::TrayBase.
    const int columns = std::max(1, static_cast<int>(screen.right - screen.left) / 240);
    const bool multiColumn = app_.options().trayMenuColumns;
    const int fixedItems = HistoryStore::TrayBase;
    const int capacity = multiColumn ? perColumn * columns - fixedItems : SingleColumnTrayEntries;
    HMENU menu = builder_.popup(app_.menus().tray, capacity, multiColumn ? perColumn : 0);
    // Foregrounding before tracking and posting WM_NULL after is the usual Win32 pairing that lets
    // a tray menu close when the user clicks elsewhere.
    SetForegroundWindow(hwnd_);
    TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr);
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    // WM_MENUCOMMAND is posted; the pop-up is destroyed once it has been handled.
    PostMessageW(hwnd_, WM_DESTROY_POPUP, 0, reinterpret_cast<LPARAM>(menu));
}

void MainMenus::showQuickPopup(POINT at) {
    HMENU menu = builder_.popup(app_.menus().quick);
    SetForegroundWindow(hwnd_);
    TrackPopupMenuEx(menu, TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr);
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    PostMessageW(hwnd_, WM_DESTROY_POPUP, 0, reinterpret_cast<LPARAM>(menu));
}

int MainMenus::choose(const std::vector<std::u16string>& captions, POINT at) {
    UniqueMenu menu(CreatePopupMenu());
    if (!menu) return -1;
    // Ids start at 1 because TrackPopupMenuEx returns 0 when nothing is chosen; subtracting 1 at
    // the end maps that to -1 and id 3 to index 2.
    for (std::size_t i = 0; i < captions.size(); ++i)
        AppendMenuW(menu.get(), MF_STRING, static_cast<UINT_PTR>(i + 1), wide(captions[i]));
    // The menu takes the keyboard only when its owner is the foreground window.
    SetForegroundWindow(hwnd_);
    // TPM_RETURNCMD hands the id back here instead of sending a command, and UniqueMenu frees the
    // menu on return.
    const int chosen = static_cast<int>(
        TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, hwnd_, nullptr));
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    return chosen - 1;
}

bool MainMenus::onMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_INITMENUPOPUP:
        builder_.refresh(reinterpret_cast<HMENU>(wparam));
        return true;
    case WM_MENUCOMMAND:
        // WM_MENUCOMMAND carries the item's position in wparam and its menu in lparam.
        builder_.command(reinterpret_cast<HMENU>(lparam), static_cast<int>(wparam));
        return true;
    case WM_DESTROY_POPUP:
        builder_.destroyPopup(reinterpret_cast<HMENU>(lparam));
        return true;
    case WM_RUN_COMMAND:
        // An id outside the command range is dropped, yet the message still counts as answered.
        if (wparam < CommandCount) app_.commands().run(static_cast<CommandId>(wparam));
        return true;
    case WM_SYSCOMMAND:
        // Other system commands fall through to the window's default handling.
        if (wparam != RestartSystemCommand) return false;
        DefWindowProcW(hwnd_, message, wparam, lparam);
        app_.lifecycle().restart();
        return true;
    default:
        return false;
    }
}

}  // namespace tessarin::win
