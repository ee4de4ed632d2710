/*
 * A borderless, topmost notice window for a captured word: a caption bar with the title and the
 * word centred below it in a larger font. show replaces any earlier notice, sizes and places the
 * new one, and starts a timer; a click or the timer calls close, which destroys the window. The
 * window finds its object through GWLP_USERDATA, so the object must outlive the window, which the
 * destructor ensures by closing.
 */
#include "win32/adapters/word_popup_window.h"

#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {
constexpr wchar_t PopupClass[] = L"TessarinWordPopup";
// The only timer this window sets; any WM_TIMER closes it.
constexpr UINT_PTR CloseTimer = 1;
constexpr int Width = 300, Height = 96, Margin = 8, TitleHeight = 22;
}  // namespace

WordPopupWindow::~WordPopupWindow() { close(); }

LRESULT CALLBACK WordPopupWindow::windowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // The pointer is stored only after CreateWindowExW returns, so messages during creation see
    // null and fall through to DefWindowProcW.
    auto* self = reinterpret_cast<WordPopupWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (message) {
    case WM_PAINT:
        if (self) {
            const PaintDC dc(hwnd);
            RECT rc;
            GetClientRect(hwnd, &rc);
            self->paint(dc.get(), rc);
            return 0;
        }
        break;
    // A click does not activate the notice, so the focus stays where it was.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONUP:
    case WM_TIMER:
        // close destroys this very window; DestroyWindow also drops its timer.
        if (self) self->close();
        return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void WordPopupWindow::paint(HDC dc, RECT rc) {
    FillRect(dc, &rc, GetSysColorBrush(COLOR_INFOBK));
    SetBkMode(dc, TRANSPARENT);
    RECT title{rc.left, rc.top, rc.right, rc.top + TitleHeight};
    FillRect(dc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    {
        const SelectedObject font(dc, titleFont_.get());
        RECT t = title;
        // The title text is inset by half the margin, 4 pixels, on each side.
        InflateRect(&t, -Margin / 2, 0);
        DrawTextW(dc, wideData(title_), static_cast<int>(title_.size()), &t,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    const SelectedObject font(dc, wordFont_.get());
    // The word gets the client area below the caption, 8 pixels in from either side.
    RECT body{rc.left + Margin, title.bottom, rc.right - Margin, rc.bottom};
    DrawTextW(dc, wideData(text_), static_cast<int>(text_.size()), &body,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void WordPopupWindow::show(const std::u16string& title, const std::u16string& text) {
    // Only one notice exists at a time; the previous one goes first.
    close();
    registerWindowClass(PopupClass, &WordPopupWindow::windowProc);
    // Fonts are made on the first show and kept for later ones.
    if (!titleFont_) titleFont_ = pointFont(u"宋体", 9);
    if (!wordFont_) wordFont_ = pointFont(u"宋体", 16);
    title_ = title;
    text_ = text;
    // The whole screen is the fallback if the work area cannot be read.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Bottom right of the work area, e.g. a 1920×1040 work area puts it at 1612, 936.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, PopupClass, L"", WS_POPUP | WS_BORDER,
                            work.right - Width - Margin, work.bottom - Height - Margin, Width, Height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // ShowMs is 6000, so the notice closes after six seconds unless clicked first.
    SetTimer(hwnd_, CloseTimer, ShowMs, nullptr);
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void WordPopupWindow::close() {
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

}  // namespace tessarin::win
