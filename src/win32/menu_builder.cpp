/*
 * Turns trees of MenuNode into Win32 menu bars and popups whose items carry no ids. Each menu is
 * set to notify by position. For every popup it made, the builder keeps a record of its nodes, its
 * child popups and one action per item position. A popup is filled when made and can be refilled
 * through refresh, which rebuilds its items from the nodes, the command table and any dynamic
 * items. command then maps the menu and position that WM_MENUCOMMAND reports to the action kept at
 * that position, and menu bars are kept only to be destroyed with the builder.
 */
#include "win32/menu_builder.h"

namespace tessarin::win {

namespace {

// With MNS_NOTIFYBYPOS a chosen item is reported as WM_MENUCOMMAND with the menu handle and the
// item's position, which is why every item here is appended with an id of 0.
void notifyByPosition(HMENU menu) {
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_STYLE;
    info.dwStyle = MNS_NOTIFYBYPOS;
    SetMenuInfo(menu, &info);
}

}  // namespace

MenuBuilder::~MenuBuilder() {
    for (HMENU bar : bars_) DestroyMenu(bar);
    for (auto& [menu, popup] : popups_) DestroyMenu(menu);
}

HMENU MenuBuilder::newPopup(std::vector<MenuNode> nodes, int itemsPerColumn) {
    HMENU menu = CreatePopupMenu();
    notifyByPosition(menu);
    // The record goes in before fill, which looks it up with at() and would throw if it were
    // missing.
    popups_[menu] = Popup{std::move(nodes), {}, {}, itemsPerColumn};
    fill(menu);
    return menu;
}

HMENU MenuBuilder::menuBar(const std::vector<MenuNode>& topLevel) {
    HMENU bar = CreateMenu();
    notifyByPosition(bar);
    Popup record;
    for (const MenuNode& node : topLevel) {
        if (node.kind != MenuNode::Kind::Submenu) continue;
        HMENU sub = newPopup(node.children, 0);
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub),
                    reinterpret_cast<const wchar_t*>(node.caption.c_str()));
    }
    bars_.push_back(bar);
    return bar;
}

HMENU MenuBuilder::popup(std::vector<MenuNode> nodes, int itemsPerColumn) {
    return newPopup(std::move(nodes), itemsPerColumn);
}

// Drops the record of a popup and, depth first, those of its child popups, without destroying any
// handle; a menu with no record is ignored.
void MenuBuilder::forget(HMENU menu) {
    auto it = popups_.find(menu);
    if (it == popups_.end()) return;
    for (HMENU child : it->second.children) forget(child);
    popups_.erase(it);
}

void MenuBuilder::destroyPopup(HMENU menu) {
    forget(menu);
    DestroyMenu(menu);
}

void MenuBuilder::refresh(HMENU menu) {
    // Menu bars and menus made elsewhere have no record here and are left as they are.
    if (popups_.count(menu)) fill(menu);
}

void MenuBuilder::fill(HMENU menu) {
    Popup& p = popups_.at(menu);
    // Child popups are destroyed with their items; forget them first.
    for (HMENU child : p.children) forget(child);
    p.children.clear();
    p.actions.clear();
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);

    int position = 0;
    // Starts a new column at every multiple of itemsPerColumn: with 10, the items at positions 10,
    // 20 and so on get MF_MENUBARBREAK, while 0 or less keeps one column.
    auto columnBreak = [&]() -> UINT {
        return (p.itemsPerColumn > 0 && position > 0 && position % p.itemsPerColumn == 0) ? MF_MENUBARBREAK : 0;
    };
    for (const MenuNode& node : p.nodes) {
        switch (node.kind) {
        case MenuNode::Kind::Separator:
            AppendMenuW(menu, MF_SEPARATOR | columnBreak(), 0, nullptr);
            // Separators and submenu items get an empty action so that actions stays indexed by
            // item position.
            p.actions.emplace_back();
            ++position;
            break;
        case MenuNode::Kind::Command: {
            const Command* c = commands_.find(node.id);
            // A command id missing from the table adds no item and does not advance position, so
            // later positions stay in step with the menu.
            if (!c) break;
            UINT flags = MF_STRING | columnBreak();
            if (c->checked && c->checked()) flags |= MF_CHECKED;
            if (c->enabled && !c->enabled()) flags |= MF_GRAYED;
            AppendMenuW(menu, flags, 0, reinterpret_cast<const wchar_t*>(c->caption.c_str()));
            if (c->radio) {
                MENUITEMINFOW mii{};
                mii.cbSize = sizeof mii;
                mii.fMask = MIIM_FTYPE;
                mii.fType = MFT_STRING | MFT_RADIOCHECK;
                // position still names the item just appended, since it is raised only afterwards;
                // TRUE makes the index a position rather than an id.
                SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &mii);
            }
            const std::string id = node.id;
            // The id is captured by value, and the action runs the command through the table when
            // the item is chosen.
            p.actions.emplace_back([this, id] { commands_.run(id); });
            ++position;
            break;
        }
        case MenuNode::Kind::Submenu: {
            HMENU sub = newPopup(node.children, 0);
            p.children.push_back(sub);
            AppendMenuW(menu, MF_POPUP | MF_STRING | columnBreak(), reinterpret_cast<UINT_PTR>(sub),
                        reinterpret_cast<const wchar_t*>(node.caption.c_str()));
            p.actions.emplace_back();
            ++position;
            break;
        }
        case MenuNode::Kind::Dynamic:
            // Dynamic items are asked for afresh on every fill; each item's run function moves
            // into actions at its position, and a separator gets an empty one.
            for (DynamicItem& item : node.items()) {
                if (item.separator) {
                    AppendMenuW(menu, MF_SEPARATOR | columnBreak(), 0, nullptr);
                    p.actions.emplace_back();
                } else {
                    UINT flags = MF_STRING | columnBreak() | (item.checked ? MF_CHECKED : 0);
                    AppendMenuW(menu, flags, 0, reinterpret_cast<const wchar_t*>(item.caption.c_str()));
                    p.actions.push_back(std::move(item.run));
                }
                ++position;
            }
            break;
        }
    }
}

bool MenuBuilder::command(HMENU menu, int position) {
    auto it = popups_.find(menu);
    if (it == popups_.end()) return false;
    // A position past the recorded actions still counts as handled, since the menu is ours, and
    // nothing runs.
    if (position < 0 || position >= static_cast<int>(it->second.actions.size())) return true;
    // Copy: the action may rebuild this very menu.
    auto action = it->second.actions[static_cast<std::size_t>(position)];
    // An empty action, as kept for a separator or submenu item, does nothing.
    if (action) action();
    return true;
}

}  // namespace tessarin::win
