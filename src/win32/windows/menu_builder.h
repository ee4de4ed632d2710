#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "app/menus.h"
#include "win32/support/unique_resource.h"

namespace tessarin {
class CommandTable;
}

namespace tessarin::win {

// A command's menu items carry this plus the command's number as their id: items run by position,
// the id tells WM_MENUSELECT which command is highlighted. Above every control id of the windows.
inline constexpr UINT MenuItemIdBase = 0x8000;

// Builds Win32 menus from the program's menu declarations. Menus notify by position
// (MNS_NOTIFYBYPOS), so no Win32 command ids are needed and a pop-up may hold any number of
// items. A pop-up is refilled each time it opens, so check marks, captions and the parts made
// from data are always current.
class MenuBuilder {
public:
    // The parts of menus made from data when they open (none: the menus have no such parts).
    using DynamicSource = std::function<std::vector<DynamicItem>(DynamicMenu source, int trayCapacity)>;
    explicit MenuBuilder(CommandTable& commands, DynamicSource dynamicItems = {})
        : commands_(commands), dynamicItems_(std::move(dynamicItems)) {}
    ~MenuBuilder();
    MenuBuilder(const MenuBuilder&) = delete;
    MenuBuilder& operator=(const MenuBuilder&) = delete;

    // The menu bar; it belongs to the window it is set on.
    HMENU menuBar(std::span<const MenuDef> topLevel);
    // A pop-up menu, destroyed with destroyPopup. `trayCapacity` bounds the tray entries it shows;
    // `itemsPerColumn` > 0 breaks it into columns.
    HMENU popup(std::span<const MenuDef> items, int trayCapacity = 0, int itemsPerColumn = 0);
    void destroyPopup(HMENU menu);

    // WM_INITMENUPOPUP: refill a pop-up of ours.
    void refresh(HMENU menu);
    // WM_MENUCOMMAND: runs the item's action; false when the menu is not ours.
    bool command(HMENU menu, int position);

private:
    struct Popup {
        std::span<const MenuDef> items;
        // A submenu made from data: its items when it opens.
        std::function<std::vector<DynamicItem>()> source;
        std::vector<std::function<void()>> actions;  // by position
        std::vector<HMENU> children;
        int trayCapacity = 0;
        int itemsPerColumn = 0;
    };
    HMENU newPopup(std::span<const MenuDef> items, int trayCapacity, int itemsPerColumn);
    HMENU newDynamicPopup(std::function<std::vector<DynamicItem>()> source);
    void fill(HMENU menu);
    void forget(HMENU menu);

    CommandTable& commands_;
    DynamicSource dynamicItems_;
    std::map<HMENU, Popup> popups_;
    std::vector<UniqueMenu> owned_;  // pop-ups shown by themselves (destroyPopup), not bars
};

}  // namespace tessarin::win
