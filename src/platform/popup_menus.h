#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

namespace tessarin {

// Menus that pop up over any program, owned by the main window (which becomes the foreground
// window while one is open, so that the menu takes the keyboard).
class PopupMenus {
public:
    PopupMenus() = default;
    PopupMenus(const PopupMenus&) = delete;
    PopupMenus& operator=(const PopupMenus&) = delete;
    virtual ~PopupMenus() = default;

    // The tray menu with the recent entries, at a screen point. Its items run through the menu
    // tables after this returns (their commands arrive as posted messages).
    virtual void showTrayMenu(Point at) = 0;
    // The quick pop-up menu "快捷菜单" at a screen point; its items run as the tray menu's do.
    virtual void showQuickPopup(Point at) = 0;
    // A menu of these captions at a screen point; the index chosen, or -1 when it was dismissed.
    virtual int choose(const std::vector<std::u16string>& captions, Point at) = 0;
};

}  // namespace tessarin
