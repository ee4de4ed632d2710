/*
 * Turns the program's menu declarations into Win32 menus that report choices by item position, and
 * fills each pop-up only when it opens. Every pop-up made here gets a Popup record in popups_,
 * keyed by its handle, holding either declared items or a function that makes items. refresh, on
 * WM_INITMENUPOPUP, empties the menu, refills it and rebuilds its list of actions by position;
 * command, on WM_MENUCOMMAND, runs the action at the reported position. Submenus made during a
 * fill are recorded as children, so forget can drop their records before the next fill or in
 * destroyPopup.
 */
#include "win32/windows/menu_builder.h"

#include <algorithm>

#include "app/commands.h"
#include "win32/support/wide.h"

namespace tessarin::win {

namespace {

// Applied to every menu made here so that a choice arrives as WM_MENUCOMMAND with the item's
// position, which command() uses as the index into the actions list.
void notifyByPosition(HMENU menu) {
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_STYLE;
    info.dwStyle = MNS_NOTIFYBYPOS;
    SetMenuInfo(menu, &info);
}

// Only the item's type changes to radio style, so a check mark set when it was appended draws as a
// bullet; the position must be that of an item already in the menu.
void setRadio(HMENU menu, int position) {
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    mii.fType = MFT_STRING | MFT_RADIOCHECK;
    SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &mii);
}

// Items made from data show their caption as it is: "&" is no accelerator there.
std::u16string literalCaption(const std::u16string& caption) {
    std::u16string out;
    out.reserve(caption.size());
    for (char16_t c : caption) {
        out.push_back(c);
        // Doubling each ampersand makes Win32 draw it as a plain character: "A&B" becomes "A&&B"
        // and shows as A&B.
        if (c == u'&') out.push_back(u'&');
    }
    return out;
}

}  // namespace

MenuBuilder::~MenuBuilder() = default;

// The record holds only the source, so fill calls it again each time the submenu opens. The menu
// is not put in owned_; it goes with the parent menu that holds it.
HMENU MenuBuilder::newDynamicPopup(std::function<std::vector<DynamicItem>()> source) {
    HMENU menu = CreatePopupMenu();
    notifyByPosition(menu);
    Popup popup;
    popup.source = std::move(source);
    popups_[menu] = std::move(popup);
    return menu;
}

HMENU MenuBuilder::newPopup(std::span<const MenuDef> items, int trayCapacity, int itemsPerColumn) {
    HMENU menu = CreatePopupMenu();
    notifyByPosition(menu);
    // Filled when it opens (WM_INITMENUPOPUP), so that what it shows is current and is built once.
    Popup popup;
    popup.items = items;
    popup.trayCapacity = trayCapacity;
    popup.itemsPerColumn = itemsPerColumn;
    popups_[menu] = std::move(popup);
    return menu;
}

// Each top-level entry gets a declared pop-up with no tray limit and no columns. The bar gets no
// Popup record, so refresh and command pass it by, and it is not kept in owned_.
HMENU MenuBuilder::menuBar(std::span<const MenuDef> topLevel) {
    HMENU bar = CreateMenu();
    notifyByPosition(bar);
    for (const MenuDef& item : topLevel) {
        HMENU sub = newPopup(item.children, 0, 0);
        AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sub), wide(item.caption));
    }
    return bar;
}

// Kept in owned_ so the UniqueMenu destroys it when destroyPopup removes it or the builder goes.
HMENU MenuBuilder::popup(std::span<const MenuDef> items, int trayCapacity, int itemsPerColumn) {
    HMENU menu = newPopup(items, trayCapacity, itemsPerColumn);
    owned_.emplace_back(menu);
    return menu;
}

// Drops the record of a menu and, depth first, of every submenu made while filling it; the Win32
// menus are not destroyed here. An unknown handle does nothing.
void MenuBuilder::forget(HMENU menu) {
    auto it = popups_.find(menu);
    if (it == popups_.end()) return;
    for (HMENU child : it->second.children) forget(child);
    popups_.erase(it);
}

void MenuBuilder::destroyPopup(HMENU menu) {
    forget(menu);
    // Destroying the menu destroys its submenus with it.
    std::erase_if(owned_, [menu](const UniqueMenu& m) { return m.get() == menu; });
}

// Handles of menus not made here, such as the window's system menu, are passed by.
void MenuBuilder::refresh(HMENU menu) {
    if (popups_.count(menu)) fill(menu);
}

// Each fill rebuilds actions in the order items are appended, so actions[i] belongs to the item at
// position i.
void MenuBuilder::fill(HMENU menu) {
    Popup& p = popups_.at(menu);
    // Child pop-ups are destroyed with their items; forget them first.
    for (HMENU child : p.children) forget(child);
    p.children.clear();
    p.actions.clear();
    while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);

    // Counts every appended item, separators included; it drives the column breaks and setRadio.
    int position = 0;
    const auto append = [&](UINT flags, UINT_PTR id, const wchar_t* text, std::function<void()> action) {
        // With itemsPerColumn 3, the items at positions 3, 6 and 9 start new columns; position 0
        // never does.
        if (p.itemsPerColumn > 0 && position > 0 && position % p.itemsPerColumn == 0) flags |= MF_MENUBARBREAK;
        AppendMenuW(menu, flags, id, text);
        // An entry is pushed for every item, even separators and submenus with an empty action, so
        // positions stay aligned.
        p.actions.push_back(std::move(action));
        ++position;
    };
    const auto appendDynamic = [&](std::vector<DynamicItem> items) {
        for (DynamicItem& d : items) {
            if (d.separator) {
                append(MF_SEPARATOR, 0, nullptr, {});
                continue;
            }
            const std::u16string caption = literalCaption(d.caption);
            UINT flags = MF_STRING | (d.checked ? MF_CHECKED : 0) | (d.enabled ? 0 : MF_GRAYED);
            if (d.submenu) {
                // The data submenu gets its own pop-up whose items come from d.submenu when it
                // opens; as a child it is forgotten on the next fill.
                HMENU sub = newDynamicPopup(std::move(d.submenu));
                p.children.push_back(sub);
                append(flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), wide(caption), {});
                continue;
            }
            append(flags, 0, wide(caption), std::move(d.run));
        }
    };
    if (p.source) {
        // The items are made by a function that may hold the only copy: keep it while it runs.
        const auto source = p.source;
        appendDynamic(source());
        return;
    }
    for (const MenuDef& item : p.items) {
        switch (item.kind) {
        case MenuDef::Kind::Separator:
            append(MF_SEPARATOR, 0, nullptr, {});
            break;
        case MenuDef::Kind::Command: {
            const Command& c = commands_.at(item.id);
            UINT flags = MF_STRING;
            if (c.isChecked()) flags |= MF_CHECKED;
            if (!c.isEnabled()) flags |= MF_GRAYED;
            const CommandId id = item.id;
            // The id is MenuItemIdBase plus the command's number so WM_MENUSELECT can tell which
            // command is highlighted; running the command still goes by position, through the
            // lambda.
            append(flags, MenuItemIdBase + static_cast<UINT_PTR>(id), wide(c.caption),
                   [this, id] { commands_.run(id); });
            // append has already advanced position, so the item just added sits at position - 1.
            if (c.radio) setRadio(menu, position - 1);
            break;
        }
        case MenuDef::Kind::Submenu: {
            // Submenus keep the tray limit but are never split into columns.
            HMENU sub = newPopup(item.children, p.trayCapacity, 0);
            p.children.push_back(sub);
            UINT flags = MF_POPUP | MF_STRING;
            // A null caption shows as empty; a submenu tied to a command takes that command's
            // caption and grayed state instead.
            const wchar_t* caption = wide(item.caption ? item.caption : u"");
            if (item.hasCommand) {
                const Command& c = commands_.at(item.id);
                caption = wide(c.caption);
                if (!c.isEnabled()) flags |= MF_GRAYED;
            }
            append(flags, reinterpret_cast<UINT_PTR>(sub), caption, {});
            break;
        }
        case MenuDef::Kind::Dynamic:
            // Without a DynamicSource, Dynamic entries add nothing.
            if (dynamicItems_) appendDynamic(dynamicItems_(item.source, p.trayCapacity));
            break;
        }
    }
}

bool MenuBuilder::command(HMENU menu, int position) {
    auto it = popups_.find(menu);
    if (it == popups_.end()) return false;
    // An out-of-range position on one of our menus still returns true, so the message counts as
    // handled.
    if (position < 0 || position >= static_cast<int>(it->second.actions.size())) return true;
    // A copy: the action may rebuild this very menu.
    auto action = it->second.actions[static_cast<std::size_t>(position)];
    // Separators and submenus hold empty actions, which are skipped.
    if (action) action();
    return true;
}

}  // namespace tessarin::win
