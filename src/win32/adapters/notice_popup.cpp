/*
 * Shows a transient notice: a topmost tool window in the bottom-right corner of the work area with
 * a caption-coloured title strip over the body text. It never activates, so the focus stays where
 * it was, and it closes on a click or when its timer fires after look_.showMs. A positive
 * look_.height gives a fixed single-line, centred body; otherwise the wrapped text is measured and
 * the window sized to fit. The object pointer reaches windowProc through GWLP_USERDATA, set only
 * after creation.
 */
#include "win32/adapters/notice_popup.h"

#include <algorithm>

#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {
constexpr UINT_PTR CloseTimer = 1;
// Pixels: body padding, title strip height and the smallest body height.
constexpr int Margin = 8, TitleHeight = 22, MinTextHeight = 48;
}  // namespace

NoticePopup::~NoticePopup() { close(); }

UINT NoticePopup::textFormat() const {
    // Fixed height shows one centred, ellipsised line; otherwise text wraps and tabs expand.
    return look_.height > 0 ? DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS
                            : DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;
}

LRESULT CALLBACK NoticePopup::windowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until show stores the pointer, so an early WM_PAINT goes to DefWindowProcW.
    auto* self = reinterpret_cast<NoticePopup*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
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
    // A click neither activates the popup nor takes the focus from the window in front.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONUP:
    // A click and the close timer both end the notice.
    case WM_TIMER:
        if (self) self->close();
        return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void NoticePopup::paint(HDC dc, RECT rc) {
    FillRect(dc, &rc, GetSysColorBrush(COLOR_INFOBK));
    SetBkMode(dc, TRANSPARENT);
    RECT title{rc.left, rc.top, rc.right, rc.top + TitleHeight};
    FillRect(dc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    {
        const SelectedObject font(dc, titleFont_.get());
        RECT t = title;
        // Half a margin on each side of the title text.
        InflateRect(&t, -Margin / 2, 0);
        DrawTextW(dc, wideData(title_), static_cast<int>(title_.size()), &t,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    const SelectedObject font(dc, textFont_.get());
    RECT body{rc.left + Margin, title.bottom + Margin / 2, rc.right - Margin, rc.bottom - Margin / 2};
    DrawTextW(dc, wideData(text_), static_cast<int>(text_.size()), &body, textFormat() | DT_END_ELLIPSIS);
}

void NoticePopup::show(const std::u16string& title, const std::u16string& text) {
    // Keeps one window per NoticePopup; a new show replaces the old notice.
    close();
    registerWindowClass(look_.className, &NoticePopup::windowProc);
    // Fonts are made on the first show and kept for later ones.
    if (!titleFont_) titleFont_ = pointFont(u"宋体", 9);
    if (!textFont_) textFont_ = pointFont(u"宋体", look_.textPoints);
    title_ = title;
    text_ = text;
    // Full screen is the fallback if the work area cannot be read.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int height = look_.height;
    if (height <= 0) {
        // As tall as the text's lines, within half the work area.
        RECT measured{0, 0, look_.width - 2 * Margin, 0};
        if (const HDC screen = GetDC(nullptr)) {
            {
                const SelectedObject font(screen, textFont_.get());
                DrawTextW(screen, wideData(text_), static_cast<int>(text_.size()), &measured, textFormat() | DT_CALCRECT);
            }
            ReleaseDC(nullptr, screen);
        }
        // E.g. width 360 measures at 344; text 100 high gives 100+22+8+2 = 132, at least 70 and at
        // most half the work area (520 for a 1040-pixel area).
        height = std::clamp(static_cast<int>(measured.bottom) + TitleHeight + Margin + 2, MinTextHeight + TitleHeight,
                            std::max(MinTextHeight + TitleHeight, static_cast<int>(work.bottom - work.top) / 2));
    }
    // Placed one margin in from the work area's right and bottom edges.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, look_.className, wideData(title_),
                            WS_POPUP | WS_BORDER, work.right - look_.width - Margin, work.bottom - height - Margin,
                            look_.width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Timer 1 sends WM_TIMER, which closes the window.
    SetTimer(hwnd_, CloseTimer, look_.showMs, nullptr);
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void NoticePopup::close() {
    // Destroying the window also ends its timer; hwnd_ is cleared so close can be called again.
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

}  // namespace tessarin::win
