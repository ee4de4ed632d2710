#include "win32/adapters/win_desktop.h"

#include <windows.h>

namespace tessarin::win {

WindowId WinDesktop::foregroundWindow() { return reinterpret_cast<WindowId>(GetForegroundWindow()); }

WindowId WinDesktop::windowFromPoint(Point screen) {
    return reinterpret_cast<WindowId>(WindowFromPoint(POINT{screen.x, screen.y}));
}

bool WinDesktop::setForegroundWindow(WindowId window) {
    HWND target = reinterpret_cast<HWND>(window);
    HWND top = target ? GetAncestor(target, GA_ROOT) : nullptr;
    if (!top) top = target;
    const bool front = SetForegroundWindow(top) != FALSE;
    if (target == top || !IsWindow(target)) return front;
    // A field of a form: its window comes to the front and the field takes the keyboard focus,
    // which belongs to the field's thread (shared while it is set).
    const DWORD owner = GetWindowThreadProcessId(target, nullptr);
    const DWORD self = GetCurrentThreadId();
    const bool attached = owner != self && AttachThreadInput(self, owner, TRUE);
    SetFocus(target);
    if (attached) AttachThreadInput(self, owner, FALSE);
    return front;
}

std::optional<Point> WinDesktop::caretPosition() {
    HWND foreground = GetForegroundWindow();
    if (!foreground) return std::nullopt;
    const DWORD target = GetWindowThreadProcessId(foreground, nullptr);
    const DWORD self = GetCurrentThreadId();
    // The caret belongs to the thread's input state: share it while reading.
    const bool attached = target != self && AttachThreadInput(self, target, TRUE);
    POINT caret{};
    std::optional<Point> result;
    HWND focus = GetFocus();
    if (GetCaretPos(&caret) && focus && ClientToScreen(focus, &caret)) result = Point{caret.x, caret.y};
    if (attached) AttachThreadInput(self, target, FALSE);
    return result;
}

Rect WinDesktop::screen() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace tessarin::win
