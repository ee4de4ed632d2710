/*
 * Gives edge hiding its view of a Win32 top-level window. Geometry comes straight from the system:
 * the window rectangle, the monitor work areas, the DPI and the cursor position. Moves go through
 * SetWindowPos and leave the size, z-order and activation alone. onMessage is called before the
 * window procedure's own handling. It hands the user's drag rectangle to EdgeHide::moving for
 * snapping, and tells it of finished moves and display changes. It also tracks menu and size/move
 * loops in two flags that busy() reads, so those flags are only right if every message passes
 * through it.
 */
#include "win32/windows/window_placement.h"

#include "shell/edge_hide.h"

namespace tessarin::win {

namespace {

Rect fromRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

// Screen coordinates, frame included; if GetWindowRect fails the zeroed RECT comes back as an
// empty rectangle at the origin.
Rect WindowPlacement::bounds() const {
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return fromRect(r);
}

void WindowPlacement::moveTo(Point p) {
    SetWindowPos(hwnd_, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::vector<Rect> WindowPlacement::monitors() const { return monitorWorkAreas(); }

// The primary monitor is inserted at the front and the others follow in enumeration order. When no
// monitor could be read, the primary work area from SystemParametersInfo is used instead, so the
// list is never empty.
std::vector<Rect> monitorWorkAreas() {
    std::vector<Rect> found;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM p) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            // A monitor whose information cannot be read is skipped; returning TRUE keeps the
            // enumeration going.
            if (!GetMonitorInfoW(monitor, &info)) return TRUE;
            auto& list = *reinterpret_cast<std::vector<Rect>*>(p);
            if (info.dwFlags & MONITORINFOF_PRIMARY)
                list.insert(list.begin(), fromRect(info.rcWork));
            else
                list.push_back(fromRect(info.rcWork));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found.empty()) {
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        found.push_back(fromRect(work));
    }
    return found;
}

int WindowPlacement::dpi() const {
    const UINT d = GetDpiForWindow(hwnd_);
    // GetDpiForWindow gives 0 for a handle it cannot use; 96 is unscaled (100%).
    return d ? static_cast<int>(d) : 96;
}

Point WindowPlacement::pointer() const {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

bool WindowPlacement::busy() const {
    if (menuOpen_ || sizing_ || !IsWindowEnabled(hwnd_)) return true;  // disabled: a modal box is up
    const HWND capture = GetCapture();
    // A child that holds the mouse capture, such as a track bar being dragged, counts too, because
    // its root ancestor is this window.
    return capture && GetAncestor(capture, GA_ROOT) == hwnd_;
}

// A minimised window is visible to IsWindowVisible but is not counted as showing.
bool WindowPlacement::showing() const { return IsWindowVisible(hwnd_) && !IsIconic(hwnd_); }

void WindowPlacement::setStayOnTop(bool on) {
    SetWindowPos(hwnd_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool WindowPlacement::onMessage(UINT message, WPARAM, LPARAM lparam, EdgeHide& edge, LRESULT& result) {
    switch (message) {
    case WM_MOVING: {
        // lparam points at the rectangle the drag proposes; what is written back is where the
        // system puts the window.
        auto* r = reinterpret_cast<RECT*>(lparam);
        const Rect snapped = edge.moving(fromRect(*r));
        *r = RECT{snapped.left, snapped.top, snapped.right, snapped.bottom};
        result = TRUE;
        return true;
    }
    case WM_WINDOWPOSCHANGED:
        edge.moved();
        return false;  // the system still makes WM_MOVE and WM_SIZE of it
    case WM_ENTERMENULOOP:
        menuOpen_ = true;
        return false;
    case WM_EXITMENULOOP:
        menuOpen_ = false;
        return false;
    case WM_ENTERSIZEMOVE:
        sizing_ = true;
        return false;
    case WM_EXITSIZEMOVE:
        sizing_ = false;
        return false;
    case WM_DISPLAYCHANGE:
        edge.displayChanged();
        return false;
    case WM_DPICHANGED: {
        // The window takes the size the system proposes for the new monitor's scale; the layout
        // follows in WM_SIZE.
        const auto* r = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(hwnd_, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Zero tells the system the message was handled.
        result = 0;
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tessarin::win
