#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <vector>

#include "app/commands.h"

namespace tessarin::win {

// Builds Win32 menus from the command table's menu trees. Menus notify by position
// (MNS_NOTIFYBYPOS), so no command ids are needed and a tray menu may hold any number of entries.
// Popups are refilled each time they open, so check marks and dynamic parts are always current.
class MenuBuilder {
public:
    explicit MenuBuilder(CommandTable& commands) : commands_(commands) {}
    ~MenuBuilder();
    MenuBuilder(const MenuBuilder&) = delete;
    MenuBuilder& operator=(const MenuBuilder&) = delete;

    HMENU menuBar(const std::vector<MenuNode>& topLevel);
    // A popup for the given nodes; itemsPerColumn > 0 breaks it into columns.
    HMENU popup(std::vector<MenuNode> nodes, int itemsPerColumn = 0);
    void destroyPopup(HMENU menu);

    // WM_INITMENUPOPUP: refill a popup we own.
    void refresh(HMENU menu);
    // WM_MENUCOMMAND: runs the item's action; false when the menu is not ours.
    bool command(HMENU menu, int position);

private:
    struct Popup {
        std::vector<MenuNode> nodes;
        std::vector<std::function<void()>> actions;  // by position
        std::vector<HMENU> children;
        int itemsPerColumn = 0;
    };
    void fill(HMENU menu);
    void forget(HMENU menu);
    HMENU newPopup(std::vector<MenuNode> nodes, int itemsPerColumn);

    CommandTable& commands_;
    std::map<HMENU, Popup> popups_;
    std::vector<HMENU> bars_;
};

}  // namespace tessarin::win
