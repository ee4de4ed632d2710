/*
 * A small non-activating tooltip-like window that shows wrapped text. show destroys any earlier
 * hint, registers the class and makes the font on first use, measures the text at up to a third of
 * the screen width, asks placeHint for a spot near the cursor or beside the owner window, and
 * creates the window owned by owner_. Painting reads text_ and font_ through the pointer kept in
 * GWLP_USERDATA.
 */
#include "win32/hint_window.h"

#include <algorithm>

namespace tessarin::win {

namespace {
constexpr wchar_t HintClass[] = L"TessarinHintWindow";
constexpr int Padding = 4;
}  // namespace

// font_ is a raw handle owned here and deleted only after the window is gone.
WinHintWindow::~WinHintWindow() {
    close();
    if (font_) DeleteObject(font_);
}

LRESULT CALLBACK WinHintWindow::windowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until show stores the pointer after creation; such messages go to DefWindowProcW.
    auto* self = reinterpret_cast<WinHintWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_INFOBK));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        // The previous font is put back before EndPaint, as GDI requires for selected objects.
        HGDIOBJ old = SelectObject(dc, self->font_);
        InflateRect(&rc, -Padding, -Padding);
        DrawTextW(dc, reinterpret_cast<const wchar_t*>(self->text_.c_str()), static_cast<int>(self->text_.size()), &rc,
                  DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Clicking the hint leaves the focus where it was.
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void WinHintWindow::show(const std::u16string& text, bool besideMainWindow) {
    // Only one hint exists at a time.
    close();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The class is registered on the first show in the process and reused afterwards.
    if (!GetClassInfoExW(instance, HintClass, &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &WinHintWindow::windowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = HintClass;
        RegisterClassExW(&wc);
    }
    // Made once at 12 points and kept until destruction.
    if (!font_) {
        HDC screen = GetDC(nullptr);
        LOGFONTW lf{};
        lf.lfHeight = -MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72);
        lf.lfCharSet = GB2312_CHARSET;
        lstrcpynW(lf.lfFaceName, L"宋体", LF_FACESIZE);
        font_ = CreateFontIndirectW(&lf);
        ReleaseDC(nullptr, screen);
    }
    text_ = text;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // DT_CALCRECT below only fills in right and bottom without drawing; the width limit is a third
    // of the screen, at least 100 pixels.
    RECT measure{0, 0, std::max(screenWidth / 3, 100), 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font_);
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(text_.c_str()), static_cast<int>(text_.size()), &measure,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // Padding on both sides plus 2 for the border, e.g. text measured at 200×32 gives a 210×42
    // window.
    const int width = measure.right + 2 * Padding + 2, height = measure.bottom + 2 * Padding + 2;

    POINT cursor{};
    GetCursorPos(&cursor);
    RECT owner{};
    GetWindowRect(owner_, &owner);
    // placeHint chooses the rectangle from the cursor, the window size, the beside flag, the
    // owner's rectangle and the screen width.
    const Rect place = placeHint(cursor.x, cursor.y, width, height, besideMainWindow,
                                 Rect{owner.left, owner.top, owner.right, owner.bottom}, screenWidth);
    // As an owned window it stays above owner_ and is destroyed with it.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, HintClass, L"", WS_POPUP | WS_BORDER,
                            place.left, place.top, place.width(), place.height(), owner_, nullptr, instance, nullptr);
    if (!hwnd_) return;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void WinHintWindow::close() {
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

}  // namespace tessarin::win
