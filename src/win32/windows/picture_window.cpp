/*
 * Implements the topmost picture window: a grid of slots drawn from the picture capture's slot
 * list, with thumbnails, labels, a menu bar, a context menu for each slot and a clear button. The
 * window is created on the first show. Layout values are at 96 DPI and scaled by the screen's
 * vertical DPI for drawing; mouse points are scaled back before hit-testing. Menu and button
 * commands go through ActionItems, whose ids start at ActionBase and whose callbacks forward the
 * action to the capture. Thumbnails are cached per slot and dropped when slotsChanged finds a
 * different pixel buffer.
 */
#include "win32/windows/picture_window.h"

#include <windowsx.h>

#include "listtools/picture_capture.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"
#include "win32/support/centre_on_owner.h"

namespace tessarin::win {

namespace {

constexpr wchar_t ClassName[] = L"TessarinPictureWindow";
// The items' command ids: ActionBase + the action.
constexpr int ActionBase = 100;
constexpr DWORD Style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_POPUP;
constexpr DWORD ExStyle = WS_EX_TOPMOST;

}  // namespace

PictureWindowFrame::PictureWindowFrame(Later<PictureCapture> capture, Dialogs& dialogs, HWND owner, HFONT font)
    : capture_(std::move(capture)),
      dialogs_(dialogs),
      owner_(owner),
      font_(font),
      actions_(
          ActionBase, PictureActionCount, [this](int a) { capture_->run(static_cast<PictureAction>(a)); },
          [](int) { return false; }, [this](int a) { return capture_->enabled(static_cast<PictureAction>(a)); }) {}

void PictureWindowFrame::create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerWindowClass(ClassName, &windowProcFor<PictureWindowFrame>, buttonFaceBackground());
    {
        WindowDC screen(nullptr);
        // The screen's vertical DPI drives scaled(): at 144, scaled(100) is 150. A value of 0 or
        // less falls back to 96.
        dpi_ = GetDeviceCaps(screen.get(), LOGPIXELSY);
        if (dpi_ <= 0) dpi_ = 96;
    }
    hwnd_ = CreateWindowExW(ExStyle, ClassName, wide(std::u16string(kPictureWindowTitle)), Style, CW_USEDEFAULT,
                            CW_USEDEFAULT, 100, 100, owner_, nullptr, instance, this);
    if (!hwnd_) return;
    SetMenu(hwnd_, actions_.menuBar(pictureWindowItems().bar));  // the window destroys its menu bar
    RECT frame{0, 0, scaled(PictureWindowLayout::ClientWidth), scaled(PictureWindowLayout::ClientHeight)};
    // TRUE because the window has a menu bar, so the frame grows to keep the client area at the
    // layout's size.
    AdjustWindowRectEx(&frame, Style, TRUE, ExStyle);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const ItemDef<PictureAction>& clear = pictureWindowItems().buttons.front();
    // The button's id is the clear action's id, so its WM_COMMAND goes through actions_.command
    // like a menu item.
    clearButton_ = CreateWindowExW(0, L"BUTTON", reinterpret_cast<const wchar_t*>(clear.caption),
                                   WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, scaled(PictureWindowLayout::Left), scaled(10),
                                   scaled(80), scaled(28), hwnd_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(actions_.id(clear.action))), instance,
                                   nullptr);
    SendMessageW(clearButton_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
}

PictureWindowFrame::~PictureWindowFrame() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void PictureWindowFrame::show() {
    if (!hwnd_) create();
    if (!hwnd_) return;
    // Centred only when it is hidden or new; a visible window keeps its place.
    if (!IsWindowVisible(hwnd_)) centreOnOwner(hwnd_, owner_);
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd_);
}

void PictureWindowFrame::slotsChanged() {
    if (!hwnd_) return;
    const PictureSlots& slots = capture_->slots();
    // A slot whose pixel buffer differs from the one its thumbnail was made from, including a slot
    // now empty, loses its cached thumbnail.
    for (int i = 0; i < PictureSlots::Count; ++i)
        if (thumbnails_[static_cast<std::size_t>(i)].pixels != slots[i].picture.pixels.get())
            thumbnails_[static_cast<std::size_t>(i)] = {};
    InvalidateRect(hwnd_, nullptr, TRUE);
}

POINT PictureWindowFrame::slotCentre(int slot) const {
    const Rect box = PictureWindowLayout::box(slot);
    // The midpoint in layout units, then scaled: at 144 DPI a box from 0 to 100 gives 75.
    return {scaled((box.left + box.right) / 2), scaled((box.top + box.bottom) / 2)};
}

int PictureWindowFrame::slotAt(LPARAM clientPoint) const {
    // Back to the layout's own scale.
    const Point p{MulDiv(GET_X_LPARAM(clientPoint), 96, dpi_), MulDiv(GET_Y_LPARAM(clientPoint), 96, dpi_)};
    return PictureWindowLayout::slotAt(p);
}

HBITMAP PictureWindowFrame::thumbnail(int slot, SIZE size) {
    Thumbnail& t = thumbnails_[static_cast<std::size_t>(slot)];
    const Picture& picture = capture_->slots()[slot].picture;
    // The cache is used only for the same buffer at the same size; a different fitted size makes a
    // new bitmap.
    if (t.bitmap && t.pixels == picture.pixels.get() && t.size.cx == size.cx && t.size.cy == size.cy)
        return t.bitmap.get();
    t = {};
    // An empty slot or a zero-sized area leaves the cache empty and returns null.
    if (!picture.pixels || size.cx <= 0 || size.cy <= 0) return nullptr;
    // Made once per picture: the picture drawn smoothly at the size the box shows it.
    BITMAPINFO source{};
    source.bmiHeader.biSize = sizeof source.bmiHeader;
    source.bmiHeader.biWidth = picture.width;
    // A negative height marks the pixels as top-down, first row at the top.
    source.bmiHeader.biHeight = -picture.height;
    source.bmiHeader.biPlanes = 1;
    source.bmiHeader.biBitCount = 32;
    source.bmiHeader.biCompression = BI_RGB;
    WindowDC screen(nullptr);
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
    if (!bitmap) return nullptr;
    const UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    if (!dc) return nullptr;
    {
        const SelectedObject selected(dc.get(), bitmap.get());
        // HALFTONE gives smooth scaling; the brush origin is set after choosing that mode, as GDI
        // requires.
        SetStretchBltMode(dc.get(), HALFTONE);
        SetBrushOrgEx(dc.get(), 0, 0, nullptr);
        StretchDIBits(dc.get(), 0, 0, size.cx, size.cy, 0, 0, picture.width, picture.height, picture.pixels->data(),
                      &source, DIB_RGB_COLORS, SRCCOPY);
    }
    // Stored only after drawing succeeds; every early return leaves the entry empty.
    t.pixels = picture.pixels.get();
    t.size = size;
    t.bitmap = std::move(bitmap);
    return t.bitmap.get();
}

void PictureWindowFrame::paint(HDC dc) {
    const PictureSlots& slots = capture_->slots();
    const SelectedObject font(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    // One memory DC serves every slot; if it fails, frames and labels are still drawn, without
    // pictures.
    const UniqueMemoryDC memory(CreateCompatibleDC(dc));
    for (int i = 0; i < PictureSlots::Count; ++i) {
        const Rect box = PictureWindowLayout::box(i);
        RECT frame{scaled(box.left), scaled(box.top), scaled(box.right), scaled(box.bottom)};
        FillRect(dc, &frame, GetSysColorBrush(COLOR_WINDOW));
        DrawEdge(dc, &frame, EDGE_SUNKEN, BF_RECT);
        const PictureSlot& slot = slots[i];
        if (slot.picture.pixels && memory) {
            // Inside the frame, keeping the picture's proportions.
            const Rect inner{frame.left + 2, frame.top + 2, frame.right - 2, frame.bottom - 2};
            const Rect at = fitPicture(slot.picture.width, slot.picture.height, inner);
            // The thumbnail is made at exactly the fitted size, so BitBlt copies it without
            // stretching.
            if (HBITMAP thumb = thumbnail(i, SIZE{at.width(), at.height()})) {
                const SelectedObject selected(memory.get(), thumb);
                BitBlt(dc, at.left, at.top, at.width(), at.height(), memory.get(), 0, 0, SRCCOPY);
            }
        }
        const SlotLabel label = slotLabel(slot.state);
        const Rect l = PictureWindowLayout::label(i);
        RECT text{scaled(l.left), scaled(l.top), scaled(l.right), scaled(l.bottom)};
        // Red or black by the label's flag.
        SetTextColor(dc, label.red ? RGB(255, 0, 0) : RGB(0, 0, 0));
        const std::u16string caption(label.text);
        DrawTextW(dc, wide(caption), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
}

void PictureWindowFrame::showSlotMenu(int slot, POINT screen) {
    // The capture hears of the slot before the pop-up is built and tracked.
    capture_->menuOpening(slot);
    // The menu lives in a local UniqueMenu and is destroyed when showSlotMenu returns after track.
    const UniqueMenu menu = actions_.popup(pictureWindowItems().popup);
    actions_.track(menu.get(), hwnd_, screen);
}

LRESULT PictureWindowFrame::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_PAINT: {
        PaintDC dc(hwnd_);
        paint(dc.get());
        return 0;
    }
    case WM_LBUTTONDOWN: {
        // The drag starts at once: the slot's picture goes on the clipboard as the mouse goes down.
        const int slot = slotAt(lparam);
        // A press outside every slot or on an empty slot starts no drag.
        if (slot < 0 || capture_->slots()[slot].state == SlotState::Empty) return 0;
        capture_->press(slot);
        dragFrom_ = slot;
        // Captured so WM_LBUTTONUP arrives here even when the button is released outside the
        // window.
        SetCapture(hwnd_);
        return 0;
    }
    case WM_LBUTTONUP:
        if (dragFrom_ >= 0) {
            const int from = dragFrom_, to = slotAt(lparam);
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED; the source slot is
            // kept in from.
            dragFrom_ = -1;
            ReleaseCapture();
            // A release outside every slot drops nothing.
            if (to >= 0) capture_->drop(from, to);
        }
        return 0;
    case WM_MOUSEMOVE:
        // During a drag the cursor shows a hand over a slot and the "no" sign elsewhere.
        if (dragFrom_ >= 0) SetCursor(LoadCursorW(nullptr, slotAt(lparam) >= 0 ? IDC_HAND : IDC_NO));
        return 0;
    case WM_CAPTURECHANGED:
        // Losing capture any other way ends the drag without a drop.
        dragFrom_ = -1;
        return 0;
    case WM_CONTEXTMENU: {
        POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        // (-1, -1) means the menu was asked for from the keyboard, so the cursor position is used.
        if (at.x == -1 && at.y == -1) GetCursorPos(&at);
        POINT client = at;
        ScreenToClient(hwnd_, &client);
        // Packed like a mouse message's lParam so slotAt can read it.
        const int slot = slotAt(MAKELPARAM(client.x, client.y));
        if (slot >= 0) showSlotMenu(slot, at);
        return 0;
    }
    case WM_INITMENUPOPUP:
        actions_.refreshChecks(reinterpret_cast<HMENU>(wparam));
        return 0;
    case WM_COMMAND:
        // Ids that ActionItems does not handle fall through to DefWindowProcW.
        if (actions_.command(LOWORD(wparam))) return 0;
        break;
    case WM_CLOSE:
        ShowWindow(hwnd_, SW_HIDE);  // kept for the program's life
        return 0;
    case WM_DESTROY:
        // The next show() creates the window again.
        hwnd_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
