#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "platform/popup_menus.h"
#include "win32/windows/menu_builder.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

// wParam: a command id (automation and tests run commands with it).
inline constexpr UINT WM_RUN_COMMAND = WM_APP + 2;

// The main window's menus and commands: the menu bar, the list's pop-up, the tray menu (its
// entries in columns when the option asks), the choice menus that open over other programs, the
// system menu's "重启动本程序" and the commands sent to the window. Built from the App's
// declarations; what they send to the main window it hands to onMessage().
class HistoryListView;

class MainMenus {
public:
    // lParam: a pop-up menu to destroy once its command has been handled.
    static constexpr UINT WM_DESTROY_POPUP = WM_APP + 3;

    MainMenus(App& app, HWND window);
    MainMenus(const MainMenus&) = delete;
    MainMenus& operator=(const MainMenus&) = delete;

    HMENU menuBar();
    // The system menu's "重启动本程序", once the App has started.
    void addRestartItem();
    void showListMenu(POINT at);
    // WM_CONTEXTMENU: the list's pop-up at the pointer (or, from the keyboard, at the cursor); true
    // when the message came from the list.
    bool onContextMenu(HistoryListView& list, HWND from, LPARAM lparam);
    // As many entries as fit on the monitor under the pointer.
    void showTrayMenu(POINT at);
    // The quick pop-up menu "快捷菜单", over whatever program is in front.
    void showQuickPopup(POINT at);
    // A menu of these captions at a screen point: the chosen one's index, -1 for none.
    int choose(const std::vector<std::u16string>& captions, POINT at);
    // WM_INITMENUPOPUP, WM_MENUCOMMAND, WM_DESTROY_POPUP, WM_RUN_COMMAND and the system menu's
    // restart: true when the message was answered.
    bool onMessage(UINT message, WPARAM wparam, LPARAM lparam);
    // A message after which the tool buttons show what a command may have switched.
    static bool ranCommand(UINT message) { return message == WM_MENUCOMMAND || message == WM_RUN_COMMAND; }

private:
    App& app_;
    HWND hwnd_;
    MenuBuilder builder_;
};

}  // namespace tessarin::win
