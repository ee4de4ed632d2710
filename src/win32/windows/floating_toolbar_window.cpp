#include "win32/windows/floating_toolbar_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "app/app.h"
#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {

constexpr int ButtonBase = 100;
// At 96 dpi: the grip at the left end, the buttons, and the toolbar's indent at the right end.
constexpr int Indent = 16;
constexpr int ButtonWidth = 56;
constexpr int ButtonHeight = 24;
constexpr int Gap = 2;

int scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

}  // namespace

FloatingToolbarWindow::FloatingToolbarWindow(std::function<App&()> app) : app_(std::move(app)) {}

FloatingToolbarWindow::~FloatingToolbarWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
}

FloatingToolbar& FloatingToolbarWindow::logic() { return app_().windowBehaviour().toolbar(); }

void FloatingToolbarWindow::create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerWindowClass(FloatingToolbarClass, &FloatingToolbarWindow::windowProc, buttonFaceBackground(),
                             LoadIconW(instance, MAKEINTRESOURCEW(1))))
        return;
    const int dpi = static_cast<int>(GetDpiForSystem());
    const int count = static_cast<int>(toolbarButtons().size());
    const int width = scaled(Indent + count * (ButtonWidth + Gap) + Indent, dpi);
    const int height = scaled(ButtonHeight + 4, dpi) + 2;
    CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, FloatingToolbarClass, wide(kToolbarCaption),
                    WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, 0, 0, width, height, nullptr, nullptr, instance, this);
    if (!hwnd_) return;
    placement_ = std::make_unique<WindowPlacement>(hwnd_);
    font_ = messageFont();
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance, nullptr);
    int left = scaled(Indent, dpi);
    int index = 0;
    for (const ToolbarItem& item : toolbarButtons()) {
        const HWND button = CreateWindowExW(
            0, L"BUTTON", wide(item.caption), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, left, scaled(2, dpi),
            scaled(ButtonWidth, dpi), scaled(ButtonHeight, dpi), hwnd_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(ButtonBase + index)), instance, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = hwnd_;
        tool.uId = reinterpret_cast<UINT_PTR>(button);
        tool.lpszText = const_cast<wchar_t*>(wide(item.hint));
        SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        left += scaled(ButtonWidth + Gap, dpi);
        ++index;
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

int FloatingToolbarWindow::dpi() const { return placement_ ? placement_->dpi() : 96; }

Point FloatingToolbarWindow::pointer() const {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

bool FloatingToolbarWindow::busy() const { return placement_ && placement_->busy(); }

bool FloatingToolbarWindow::showing() const { return placement_ && placement_->showing(); }

void FloatingToolbarWindow::runButton(int index) {
    const auto buttons = toolbarButtons();
    if (index < 0 || index >= static_cast<int>(buttons.size())) return;
    if (buttons[index].action == ToolbarAction::ShowOptions) {
        dropOptionsMenu(GetDlgItem(hwnd_, ButtonBase + index));
        return;
    }
    logic().run(buttons[index].action);
}

void FloatingToolbarWindow::dropOptionsMenu(HWND button) {
    RECT r{};
    GetWindowRect(button, &r);
    UniqueMenu menu(CreatePopupMenu());
    const auto items = toolbarOptionsMenu();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].caption) {
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT flags = MF_STRING | (logic().checked(items[i].action) ? MF_CHECKED : 0);
        AppendMenuW(menu.get(), flags, i + 1, wide(items[i].caption));
    }
    const int chosen = static_cast<int>(
        TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, r.left, r.bottom, hwnd_, nullptr));
    if (chosen > 0) logic().run(items[chosen - 1].action);
}

void FloatingToolbarWindow::showPopupMenu(POINT at) {
    UniqueMenu menu(CreatePopupMenu());
    const auto items = toolbarPopupMenu();
    for (std::size_t i = 0; i < items.size(); ++i) AppendMenuW(menu.get(), MF_STRING, i + 1, wide(items[i].caption));
    const int chosen =
        static_cast<int>(TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, hwnd_, nullptr));
    if (chosen > 0) logic().run(items[chosen - 1].action);
}

LRESULT CALLBACK FloatingToolbarWindow::windowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    FloatingToolbarWindow* self = windowObject(hwnd, message, lparam, &FloatingToolbarWindow::hwnd_);
    if (!self || !self->placement_) return DefWindowProcW(hwnd, message, wparam, lparam);
    try {
        return self->handle(message, wparam, lparam);
    } catch (const std::exception& e) {
        self->app_().ports().dialogs.showError(e);
        return 0;
    }
}

LRESULT FloatingToolbarWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (placement_->onMessage(message, wparam, lparam, logic().edge(), result)) return result;
    switch (message) {
    case WM_NCHITTEST: {
        // The background drags the toolbar.
        const LRESULT hit = DefWindowProcW(hwnd_, message, wparam, lparam);
        return hit == HTCLIENT ? HTCAPTION : hit;
    }
    case WM_COMMAND:
        if (HIWORD(wparam) == BN_CLICKED) {
            runButton(LOWORD(wparam) - ButtonBase);
            return 0;
        }
        break;
    case WM_CONTEXTMENU: {
        POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        if (at.x == -1 && at.y == -1) GetCursorPos(&at);
        showPopupMenu(at);
        return 0;
    }
    case WM_CLOSE:
        logic().run(ToolbarAction::Close);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
