#include "win32/win_desktop.h"

#include <windows.h>

namespace tessarin::win {

WindowId WinDesktop::foregroundWindow() { return reinterpret_cast<WindowId>(GetForegroundWindow()); }

WindowId WinDesktop::windowFromPoint(Point screen) {
    return reinterpret_cast<WindowId>(WindowFromPoint(POINT{screen.x, screen.y}));
}

bool WinDesktop::setForegroundWindow(WindowId window) {
    return SetForegroundWindow(reinterpret_cast<HWND>(window)) != FALSE;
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

}  // namespace tessarin::win
