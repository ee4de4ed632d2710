/*
 * Turns action numbers into Win32 menu items and tool bar buttons whose command ids are idBase_
 * plus the action, and maps those ids back: command() subtracts the base and calls run_,
 * refreshChecks() asks checked_ and enabled_ for each item, and track() does both for a pop-up
 * menu.
 */
#include "win32/windows/action_items.h"

#include <commctrl.h>

namespace tessarin::win {

void ActionItems::append(HMENU menu, int id, const char16_t* caption) {
    // A null caption gives a separator with id 0 instead of a command item.
    if (caption) AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(id), wchar(caption));
    else AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

TBBUTTON ActionItems::toolButton(int id, const char16_t* caption, bool check) {
    TBBUTTON b{};
    b.iBitmap = I_IMAGENONE;
    b.idCommand = id;
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = static_cast<BYTE>((check ? BTNS_CHECK : BTNS_BUTTON) | BTNS_AUTOSIZE | BTNS_SHOWTEXT);
    // The tool bar takes the caption's address as the button text; I_IMAGENONE draws no image.
    b.iString = reinterpret_cast<INT_PTR>(caption);
    return b;
}

void ActionItems::addButtons(HWND toolBar, std::vector<TBBUTTON>& buttons) {
    // The structure size must be sent before any button is added; a bitmap size of 0 leaves
    // text-only buttons.
    SendMessageW(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    SendMessageW(toolBar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(toolBar, TB_AUTOSIZE, 0, 0);
}

bool ActionItems::command(int id) const {
    if (!isAction(id)) return false;
    // With idBase_ 300, id 305 runs action 5.
    run_(id - idBase_);
    return true;
}

void ActionItems::refreshChecks(HMENU menu) const {
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        const UINT id = GetMenuItemID(menu, i);
        // Entries that open a submenu report -1, and ids outside the action range are skipped.
        if (id == static_cast<UINT>(-1) || !isAction(static_cast<int>(id))) continue;
        const bool on = checked_(static_cast<int>(id) - idBase_);
        CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
        if (enabled_)
            EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled_(static_cast<int>(id) - idBase_) ? MF_ENABLED : MF_GRAYED));
    }
}

void ActionItems::track(HMENU menu, HWND owner, POINT at, UINT flags) const {
    refreshChecks(menu);
    // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND; 0 means the
    // menu was dismissed.
    const int id = static_cast<int>(TrackPopupMenu(menu, flags | TPM_RETURNCMD, at.x, at.y, 0, owner, nullptr));
    if (id) command(id);
}

}  // namespace tessarin::win
