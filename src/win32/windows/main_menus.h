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

// The main window's menus: the menu bar, the list's pop-up, the tray menu (its entries in columns
// when the option asks) and the choice menus that open over other programs. Built from the App's
// declarations; what they send to the main window it hands to onMessage().
class MainMenus {
public:
    // lParam: a pop-up menu to destroy once its command has been handled.
    static constexpr UINT WM_DESTROY_POPUP = WM_APP + 3;

    MainMenus(App& app, HWND window);
    MainMenus(const MainMenus&) = delete;
    MainMenus& operator=(const MainMenus&) = delete;

    HMENU menuBar();
    void showListMenu(POINT at);
    // As many entries as fit on the monitor under the pointer.
    void showTrayMenu(POINT at);
    // A menu of these captions at a screen point: the chosen one's index, -1 for none.
    int choose(const std::vector<std::u16string>& captions, POINT at);
    // WM_INITMENUPOPUP, WM_MENUCOMMAND and WM_DESTROY_POPUP: true when the message was answered.
    bool onMessage(UINT message, WPARAM wparam, LPARAM lparam);

private:
    App& app_;
    HWND hwnd_;
    MenuBuilder builder_;
};

}  // namespace tessarin::win
