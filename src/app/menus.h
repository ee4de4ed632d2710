#pragma once
// Every menu of the program and the tool row, declared as data: trees of command ids with the
// captions of their submenus. Adding a menu item is one row in menus.cpp; its caption, handler
// and check state come from the command table.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/command_ids.h"

namespace tessarin {

class CommandTable;

// Parts of menus that are made from data when the menu opens.
enum class DynamicMenu : std::uint8_t {
    RecentFiles,  // "最近打开过的文件  "
    Bookmarks,    // "转移到书签"
    TrayEntries,  // one item per history row (as many as fit)
    FixedEntries, // "固定条目（仅含前九个）": the first nine favourites
    // Made from folders at start: "打开  我的数据盒>>>", "编辑 我的数据盒>>", "程序集".
    DataBoxOpen,
    DataBoxEdit,
    ProgramShortcuts,
};

struct MenuDef {
    enum class Kind : std::uint8_t { Command, Separator, Submenu, Dynamic };
    Kind kind = Kind::Separator;
    CommandId id{};                      // Command; a Submenu with a command takes its caption and state
    bool hasCommand = false;
    const char16_t* caption = nullptr;   // Submenu without a command
    std::span<const MenuDef> children;   // Submenu
    DynamicMenu source{};                // Dynamic
};

constexpr MenuDef cmd(CommandId id) { return {MenuDef::Kind::Command, id, true, nullptr, {}, {}}; }
constexpr MenuDef sep() { return {}; }
constexpr MenuDef sub(const char16_t* caption, std::span<const MenuDef> children) {
    return {MenuDef::Kind::Submenu, {}, false, caption, children, {}};
}
constexpr MenuDef sub(CommandId id, std::span<const MenuDef> children) {
    return {MenuDef::Kind::Submenu, id, true, nullptr, children, {}};
}
constexpr MenuDef dynamic(DynamicMenu source) { return {MenuDef::Kind::Dynamic, {}, false, nullptr, {}, source}; }

// A button of the tool row: a toggle stays down while its command's check state is on.
struct ToolDef {
    constexpr ToolDef(CommandId command, bool isToggle, bool onlyInFormFill = false)
        : id(command), toggle(isToggle), formFillOnly(onlyInFormFill) {}
    CommandId id;
    bool toggle;
    bool formFillOnly;  // shown only while the window is the form-fill panel
};

struct Menus {
    std::span<const MenuDef> bar;    // the menu bar: submenus only
    std::span<const MenuDef> list;   // the list's pop-up menu
    std::span<const MenuDef> tray;   // the tray menu; its entries follow its fixed items
    std::span<const ToolDef> tools;  // the tool row, left to right
    // The quick pop-up menu "快捷菜单" (the floating toolbar's and the form-fill panel's): the
    // switches a user wants at hand over another program.
    std::span<const MenuDef> quick;
    // The form-fill panel's left delete panel "左面删除面板", top to bottom.
    std::span<const ToolDef> fillPanel;
};

const Menus& programMenus();

// The menus of a secondary window: its menu bar (submenus only) and its pop-up menu.
struct WindowMenus {
    std::span<const MenuDef> bar;
    std::span<const MenuDef> popup;
};
// The single-entry viewer "查看/修改（单条记录，无格式）": its menu bar and the hexadecimal view's
// pop-up menu.
const WindowMenus& viewerWindowMenus();

// The items that menus make from data when they open.
struct DynamicItem {
    std::u16string caption;
    std::function<void()> run;
    bool checked = false;
    bool separator = false;
    bool enabled = true;
    // Set for a submenu: makes its items when it opens. Captions are shown as they are (an "&"
    // is no accelerator).
    std::function<std::vector<DynamicItem>()> submenu = {};
};

// The command names that a menu or the tool row uses without a row in the table ("文件 > x").
std::vector<std::string> menuErrors(const Menus& menus, const CommandTable& commands);

// Visits every command id the menus and the tool row name.
void forEachMenuCommand(const Menus& menus, const std::function<void(CommandId)>& visit);

}  // namespace tessarin
