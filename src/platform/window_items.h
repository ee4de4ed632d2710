#pragma once
// A secondary window's menus, tool bar and buttons as data: one table of its actions with their
// captions, which the window builds with the one builder of the Win32 side. Each item runs the
// window's logic with its action; a menu item shows the logic's check mark for the action.
#include <span>
#include <string>
#include <vector>

namespace tessarin {

template <typename Action>
struct ItemDef {
    Action action{};
    const char16_t* caption = nullptr;  // null: a separator
    const char16_t* hint = nullptr;     // a button's tool tip
};

template <typename Action>
struct ItemMenu {
    const char16_t* caption;
    std::span<const ItemDef<Action>> items;
};

// Everything a window offers; a part it does not have is empty.
template <typename Action>
struct WindowItems {
    std::span<const ItemMenu<Action>> bar;     // the menu bar
    std::span<const ItemDef<Action>> popup;    // its pop-up menu
    std::span<const ItemDef<Action>> toolBar;  // the tool bar, or the row of tool buttons
    std::span<const ItemDef<Action>> buttons;  // push buttons
    std::span<const ItemDef<Action>> dropDown; // the menu a tool button drops down
};

// What is wrong with a window's table, one line each (none: it is sound): an item whose action is
// not one of the window's `actionCount`, a separator where buttons are, a menu without a caption.
template <typename Action>
std::vector<std::string> windowItemErrors(const char* window, const WindowItems<Action>& items, int actionCount) {
    std::vector<std::string> errors;
    const auto check = [&](const char* part, std::span<const ItemDef<Action>> row, bool separators) {
        for (const ItemDef<Action>& item : row) {
            const int action = static_cast<int>(item.action);
            if (!item.caption && !separators)
                errors.push_back(std::string(window) + " " + part + ": a separator among buttons");
            else if (item.caption && (action < 0 || action >= actionCount))
                errors.push_back(std::string(window) + " " + part + ": action " + std::to_string(action) +
                                 " is none of the window's");
        }
    };
    for (const ItemMenu<Action>& menu : items.bar) {
        if (!menu.caption) errors.push_back(std::string(window) + " menu bar: a menu without a caption");
        check("menu bar", menu.items, true);
    }
    check("pop-up menu", items.popup, true);
    check("tool bar", items.toolBar, false);
    check("buttons", items.buttons, false);
    check("drop-down menu", items.dropDown, true);
    return errors;
}

}  // namespace tessarin
