#pragma once
#include <windows.h>

#include <string>

#include "win32/support/unique_resource.h"
#include "win32/support/window_class.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

// The hint of a highlighted menu item: the item's command hint, shown in a small window beside
// the mouse pointer after a pause and hidden after a while, when another item is highlighted or
// the menu closes. Menu items carry MenuItemIdBase + their command's number as their id
// (MenuBuilder), which WM_MENUSELECT reports.
class MenuHints {
public:
    MenuHints(App& app, HWND owner) : app_(app), owner_(owner) {}
    ~MenuHints();
    MenuHints(const MenuHints&) = delete;
    MenuHints& operator=(const MenuHints&) = delete;

    // Messages of the owner window: WM_MENUSELECT and WM_EXITMENULOOP. Never consumes them.
    void onMessage(UINT message, WPARAM wparam, LPARAM lparam);
    HWND hwnd() const { return hwnd_; }
    const std::u16string& text() const { return text_; }

private:
    friend MenuHints* windowObject<MenuHints>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<MenuHints>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void select(const std::u16string& hint);
    void show();
    void hide();

    App& app_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    UniqueFont font_;
    std::u16string text_;
};

}  // namespace tessarin::win
