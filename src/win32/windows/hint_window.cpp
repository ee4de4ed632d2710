/*
 * Shows a single hint pop-up near the mouse pointer. show() first closes any earlier hint, then
 * measures the text with the same DrawText flags the window later paints with. It asks placeHint
 * for a place from the pointer, the owner's rectangle and the screen width, and makes a topmost
 * pop-up that never activates. The window procedure finds its object through GWLP_USERDATA, which
 * show() sets only after creation, so messages before that go unpainted to DefWindowProcW.
 */
#include "win32/windows/hint_window.h"

#include "core/activation.h"

#include <algorithm>

#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {
constexpr wchar_t HintClass[] = L"TessarinHintWindow";
constexpr int Padding = 4;
// The same flags measure the text in show() and draw it in WM_PAINT, so the wrapped lines fit the
// window that was sized for them.
constexpr UINT TextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
}  // namespace

WinHintWindow::~WinHintWindow() { close(); }

LRESULT CALLBACK WinHintWindow::windowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<WinHintWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
        const PaintDC dc(hwnd);
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc.get(), &rc, GetSysColorBrush(COLOR_INFOBK));
        SetBkMode(dc.get(), TRANSPARENT);
        SetTextColor(dc.get(), GetSysColor(COLOR_INFOTEXT));
        const SelectedObject font(dc.get(), self->font_.get());
        InflateRect(&rc, -Padding, -Padding);
        DrawTextW(dc.get(), wideData(self->text_), static_cast<int>(self->text_.size()), &rc, TextFormat);
        return 0;
    }
    // A click on the hint doesn't activate it, so the main window keeps the focus.
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void WinHintWindow::show(const std::u16string& text, bool besideMainWindow) {
    close();
    registerWindowClass(HintClass, &WinHintWindow::windowProc);
    if (!font_) font_ = pointFont(u"宋体", 12);
    text_ = text;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // The wrap width is a third of the screen but never under 100 pixels: a width of 1920 gives
    // 640, and 240 gives 100.
    RECT measure{0, 0, std::max(screenWidth / 3, 100), 0};
    {
        const WindowDC screen(nullptr);
        const SelectedObject font(screen.get(), font_.get());
        DrawTextW(screen.get(), wideData(text_), static_cast<int>(text_.size()), &measure, DT_CALCRECT | TextFormat);
    }
    // Text measured at 200 by 40 gives a 210 by 50 window: the padding on both sides, plus a pixel
    // on each side for the border line.
    const int width = measure.right + 2 * Padding + 2, height = measure.bottom + 2 * Padding + 2;

    POINT cursor{};
    GetCursorPos(&cursor);
    RECT owner{};
    GetWindowRect(owner_, &owner);
    const Rect place = placeHint(cursor.x, cursor.y, width, height, besideMainWindow,
                                 Rect{owner.left, owner.top, owner.right, owner.bottom}, screenWidth);
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, HintClass, L"", WS_POPUP | WS_BORDER,
                            place.left, place.top, place.width(), place.height(), owner_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void WinHintWindow::close() {
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

}  // namespace tessarin::win
