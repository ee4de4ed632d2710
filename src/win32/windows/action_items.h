#pragma once
#include <windows.h>

#include <functional>
#include <span>
#include <vector>

#include "platform/window_items.h"
#include "win32/support/unique_resource.h"

namespace tessarin::win {

// The one builder of the secondary windows' menus, tool bars and buttons from their table of
// actions (WindowItems). Every item sends WM_COMMAND with `idBase` + its action; the window hands
// WM_COMMAND to command() and WM_INITMENUPOPUP to refreshChecks(), which ask its logic (and, for a
// window with items that cannot always run, whether each is enabled).
class ActionItems {
public:
    // `run`, `checked` and `enabled` take an action's number; without `enabled` every item is.
    ActionItems(int idBase, int actionCount, std::function<void(int)> run, std::function<bool(int)> checked,
                std::function<bool(int)> enabled = {})
        : idBase_(idBase), count_(actionCount), run_(std::move(run)), checked_(std::move(checked)),
          enabled_(std::move(enabled)) {}

    template <typename Action>
    int id(Action action) const {
        return idBase_ + static_cast<int>(action);
    }

    // The menu bar (the window destroys it with itself) and a pop-up menu.
    template <typename Action>
    HMENU menuBar(std::span<const ItemMenu<Action>> menus) const {
        HMENU bar = CreateMenu();
        for (const ItemMenu<Action>& m : menus) {
            UniqueMenu sub = popup(m.items);
            AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub.release()), wchar(m.caption));
        }
        return bar;
    }
    template <typename Action>
    UniqueMenu popup(std::span<const ItemDef<Action>> items) const {
        UniqueMenu menu(CreatePopupMenu());
        for (const ItemDef<Action>& i : items) append(menu.get(), i.caption ? id(i.action) : 0, i.caption);
        return menu;
    }
    // The buttons of a tool bar control; `checkButton` tells which stay down while their action is on.
    template <typename Action>
    void addToolButtons(HWND toolBar, std::span<const ItemDef<Action>> items,
                        const std::function<bool(Action)>& checkButton = {}) const {
        std::vector<TBBUTTON> buttons;
        for (const ItemDef<Action>& i : items)
            buttons.push_back(toolButton(id(i.action), i.caption, checkButton && checkButton(i.action)));
        addButtons(toolBar, buttons);
    }

    // WM_COMMAND: runs the action of an item; false when the id is no item's.
    bool command(int id) const;
    // WM_INITMENUPOPUP: the check marks (and enabled states) of the menu's items, as the logic has
    // them now.
    void refreshChecks(HMENU menu) const;
    // Shows a pop-up menu at a screen point and runs the chosen item.
    void track(HMENU menu, HWND owner, POINT at, UINT flags = TPM_RIGHTBUTTON) const;

private:
    static const wchar_t* wchar(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
    static void append(HMENU menu, int id, const char16_t* caption);
    static TBBUTTON toolButton(int id, const char16_t* caption, bool check);
    static void addButtons(HWND toolBar, std::vector<TBBUTTON>& buttons);
    bool isAction(int id) const { return id >= idBase_ && id < idBase_ + count_; }

    int idBase_;
    int count_;
    std::function<void(int)> run_;
    std::function<bool(int)> checked_;
    std::function<bool(int)> enabled_;
};

}  // namespace tessarin::win
