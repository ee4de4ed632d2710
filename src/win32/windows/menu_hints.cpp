/*
 * Shows a command's hint in a small topmost window beside the mouse pointer while a menu item is
 * highlighted. onMessage reads the owner's WM_MENUSELECT and WM_EXITMENULOOP and passes the item's
 * hint, or an empty one, to select. select keeps the text and starts ShowTimer; when that fires,
 * show measures the text, places the window and starts HideTimer, whose expiry hides it. The
 * window is created for the first hint that is not empty and kept until this object is destroyed.
 */
#include "win32/windows/menu_hints.h"

#include <algorithm>

#include "app/app.h"
#include "core/menu_hint_box.h"
#include "win32/windows/menu_builder.h"
#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {
constexpr wchar_t HintClass[] = L"TessarinMenuHint";
// The two timers set on the hint window; WM_TIMER tells them apart by these ids.
constexpr UINT_PTR ShowTimer = 1;
constexpr UINT_PTR HideTimer = 2;
// The same flags measure the text in show and draw it in WM_PAINT, so the measured height fits the
// painted text.
constexpr UINT TextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
}  // namespace

MenuHints::~MenuHints() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void MenuHints::onMessage(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_EXITMENULOOP) {
        select({});
        return;
    }
    if (message != WM_MENUSELECT) return;
    const UINT flags = HIWORD(wparam);
    // The menu closed, or a submenu, a separator or an item of no command is highlighted.
    if ((flags == 0xFFFF && lparam == 0) || (flags & (MF_POPUP | MF_SEPARATOR))) {
        select({});
        return;
    }
    const UINT id = LOWORD(wparam);
    // Ids below the base or past the command count belong to other items and get no hint.
    const bool ours = id >= MenuItemIdBase && id - MenuItemIdBase < CommandCount;
    const Command* command = ours ? app_.commands().find(static_cast<CommandId>(id - MenuItemIdBase)) : nullptr;
    select(command ? command->hint : std::u16string());
}

void MenuHints::select(const std::u16string& hint) {
    // The same item again (the pointer moved on it): its timers run on.
    if (hint == text_) return;
    hide();
    text_ = hint;
    if (text_.empty()) return;
    // Created once, for the first hint that is not empty, with the font used to measure and draw.
    if (!hwnd_) {
        registerWindowClass(HintClass, &windowProcFor<MenuHints>);
        CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, HintClass, L"", WS_POPUP | WS_BORDER, 0, 0,
                        10, 10, owner_, nullptr, GetModuleHandleW(nullptr), this);
        font_ = messageFont();
    }
    if (hwnd_) SetTimer(hwnd_, ShowTimer, kMenuHintPauseMs, nullptr);
}

void MenuHints::show() {
    KillTimer(hwnd_, ShowTimer);
    if (text_.empty()) return;
    // line measures the text on one line for the box estimate; wrapped measures it broken at
    // kMenuHintMostWidth.
    RECT line{0, 0, 0, 0};
    RECT wrapped{0, 0, kMenuHintMostWidth, 0};
    {
        const WindowDC screen(nullptr);
        const SelectedObject font(screen.get(), font_.get());
        DrawTextW(screen.get(), wideData(text_), static_cast<int>(text_.size()), &line,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        DrawTextW(screen.get(), wideData(text_), static_cast<int>(text_.size()), &wrapped, DT_CALCRECT | TextFormat);
    }
    POINT at{};
    GetCursorPos(&at);
    HintBox box = menuHintBox(line.right, line.bottom, at.x, at.y);
    // Wrapped text may need a line more than the estimate.
    box.height = std::max(box.height, static_cast<int>(wrapped.bottom) + 4);
    // The extra 2 in width and height leaves room for the one-pixel WS_BORDER on each side.
    SetWindowPos(hwnd_, HWND_TOPMOST, box.left, box.top, box.width + 2, box.height + 2,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd_, nullptr, TRUE);
    SetTimer(hwnd_, HideTimer, kMenuHintHidePauseMs, nullptr);
}

void MenuHints::hide() {
    if (!hwnd_) return;
    KillTimer(hwnd_, ShowTimer);
    KillTimer(hwnd_, HideTimer);
    ShowWindow(hwnd_, SW_HIDE);
}

LRESULT MenuHints::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_TIMER:
        // The show timer fires once because show kills it first; hide kills both timers.
        if (wparam == ShowTimer) show();
        if (wparam == HideTimer) hide();
        return 0;
    case WM_PAINT: {
        const PaintDC dc(hwnd_);
        RECT rc;
        GetClientRect(hwnd_, &rc);
        FillRect(dc.get(), &rc, GetSysColorBrush(COLOR_INFOBK));
        SetBkMode(dc.get(), TRANSPARENT);
        SetTextColor(dc.get(), GetSysColor(COLOR_INFOTEXT));
        const SelectedObject font(dc.get(), font_.get());
        // The text sits 3 pixels in from the left and right and 2 from the top and bottom.
        InflateRect(&rc, -3, -2);
        DrawTextW(dc.get(), wideData(text_), static_cast<int>(text_.size()), &rc, TextFormat);
        return 0;
    }
    case WM_MOUSEACTIVATE:
        // A click on the hint does not activate it, so the menu's owner keeps the focus.
        return MA_NOACTIVATE;
    case WM_DESTROY:
        // With hwnd_ null, hide does nothing and the next hint creates a new window.
        hwnd_ = nullptr;
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wparam, lparam);
    }
}

}  // namespace tessarin::win
