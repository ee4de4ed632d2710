/*
 * Shows the floating toolbar as a Win32 popup window. `create` builds the window, a tooltip
 * control and one push button per toolbar item, each with the command id that `actions_` gives its
 * action. Clicks come back as WM_COMMAND and reach the `FloatingToolbar` logic through `actions_`,
 * except the options button, which drops a menu under itself. `WindowPlacement` keeps position,
 * bounds, dpi and showing state; once it exists, `handle` offers it every message first, and until
 * then the view's queries return defaults.
 */
#include "win32/windows/floating_toolbar_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {

// Every button and menu item sends ActionBase + its action.
constexpr int ActionBase = 100;
// At 96 dpi: the grip at the left end, the buttons, and the toolbar's indent at the right end.
constexpr int Indent = 16;
constexpr int ButtonWidth = 56;
constexpr int ButtonHeight = 24;
constexpr int Gap = 2;

// MulDiv rounds to the nearest pixel: at 144 dpi, 56 becomes 84.
int scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

}  // namespace

// `actions_` turns command ids ActionBase + a back into action a, and asks the logic whether each
// item is checked.
FloatingToolbarWindow::FloatingToolbarWindow(Later<FloatingToolbar> logic, Dialogs& dialogs)
    : logic_(std::move(logic)),
      dialogs_(dialogs),
      actions_(
          ActionBase, ToolbarActionCount,
          [this](int a) {
              // "选项" drops its menu down under its button; the others are the logic's.
              if (static_cast<ToolbarAction>(a) == ToolbarAction::ShowOptions)
                  dropOptionsMenu(GetDlgItem(hwnd_, ActionBase + a));
              else
                  logic_->run(static_cast<ToolbarAction>(a));
          },
          [this](int a) { return logic_->checked(static_cast<ToolbarAction>(a)); }) {}

FloatingToolbarWindow::~FloatingToolbarWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void FloatingToolbarWindow::create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // When registration fails, hwnd_ stays null, so the next show or moveTo tries again.
    if (!registerWindowClass(FloatingToolbarClass, &windowProcFor<FloatingToolbarWindow>, buttonFaceBackground(),
                             LoadIconW(instance, MAKEINTRESOURCEW(1))))
        return;
    const int dpi = static_cast<int>(GetDpiForSystem());
    const int count = static_cast<int>(toolbarWindowItems().toolBar.size());
    // With four buttons at 96 dpi the width is 16 + 4 * 58 + 16 = 264 pixels; the height is 28
    // scaled pixels plus 2 unscaled ones.
    const int width = scaled(Indent + count * (ButtonWidth + Gap) + Indent, dpi);
    const int height = scaled(ButtonHeight + 4, dpi) + 2;
    // The return value is not kept; the check below relies on hwnd_ being filled in during
    // creation, with this passed as the creation data.
    CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, FloatingToolbarClass, wide(kToolbarCaption),
                    WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, 0, 0, width, height, nullptr, nullptr, instance, this);
    if (!hwnd_) return;
    // Once placement_ is set, handle stops passing every message straight to DefWindowProcW.
    placement_ = std::make_unique<WindowPlacement>(hwnd_);
    font_ = messageFont();
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance, nullptr);
    int left = scaled(Indent, dpi);
    for (const ToolbarItem& item : toolbarWindowItems().toolBar) {
        const HWND button = CreateWindowExW(
            0, L"BUTTON", wide(item.caption), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, left, scaled(2, dpi),
            scaled(ButtonWidth, dpi), scaled(ButtonHeight, dpi), hwnd_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(actions_.id(item.action))), instance, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_SUBCLASS lets the tooltip watch each button's mouse messages itself, so no relaying
        // is needed.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd_;
        tool.uId = reinterpret_cast<UINT_PTR>(button);
        tool.lpszText = const_cast<wchar_t*>(wide(item.hint));
        SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // Buttons sit side by side with a Gap between them, all scaled by the same dpi as the
        // window's width.
        left += scaled(ButtonWidth + Gap, dpi);
    }
}

void FloatingToolbarWindow::show() {
    if (!hwnd_) create();
    if (hwnd_) ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void FloatingToolbarWindow::hide() {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

Rect FloatingToolbarWindow::bounds() const { return placement_ ? placement_->bounds() : Rect{}; }

void FloatingToolbarWindow::moveTo(Point topLeft) {
    // The first placement makes the window, hidden: it is shown where it belongs.
    if (!hwnd_) create();
    if (placement_) placement_->moveTo(topLeft);
}

std::vector<Rect> FloatingToolbarWindow::monitors() const { return monitorWorkAreas(); }

// 96 until the window is placed, the dpi the unscaled layout constants are written for.
int FloatingToolbarWindow::dpi() const { return placement_ ? placement_->dpi() : 96; }

Point FloatingToolbarWindow::pointer() const {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

bool FloatingToolbarWindow::busy() const { return placement_ && placement_->busy(); }

bool FloatingToolbarWindow::showing() const { return placement_ && placement_->showing(); }

void FloatingToolbarWindow::dropOptionsMenu(HWND button) {
    RECT r{};
    GetWindowRect(button, &r);
    const UniqueMenu menu = actions_.popup(toolbarWindowItems().dropDown);
    actions_.track(menu.get(), hwnd_, POINT{r.left, r.bottom}, TPM_NONOTIFY | TPM_LEFTALIGN);
}

LRESULT FloatingToolbarWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // Until it is placed, the window is still being made.
    if (!placement_) return DefWindowProcW(hwnd_, message, wparam, lparam);
    LRESULT result = 0;
    // The placement sees each message first, together with the logic's edge; when it handles one,
    // its result is returned unchanged.
    if (placement_->onMessage(message, wparam, lparam, logic_->edge(), result)) return result;
    switch (message) {
    case WM_NCHITTEST: {
        // The background drags the toolbar.
        const LRESULT hit = DefWindowProcW(hwnd_, message, wparam, lparam);
        return hit == HTCLIENT ? HTCAPTION : hit;
    }
    case WM_COMMAND:
        // Only button clicks are routed; when actions_ does not take the id, the message goes on
        // to DefWindowProcW.
        if (HIWORD(wparam) == BN_CLICKED && actions_.command(LOWORD(wparam))) return 0;
        break;
    case WM_CONTEXTMENU: {
        POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        // (-1, -1) means the menu was asked for from the keyboard, so the pointer position is used
        // instead.
        if (at.x == -1 && at.y == -1) GetCursorPos(&at);
        const UniqueMenu menu = actions_.popup(toolbarWindowItems().popup);
        actions_.track(menu.get(), hwnd_, at, TPM_NONOTIFY);
        return 0;
    }
    case WM_CLOSE:
        // Returning 0 keeps DefWindowProcW from destroying the window; what closing does is left
        // to the logic's Close action.
        logic_->run(ToolbarAction::Close);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
