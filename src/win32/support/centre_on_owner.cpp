/*
 * Moves a window, keeping its size, to the point centredOn gives for the owner's rectangle within
 * the work area of the monitor nearest the owner.
 */
#include "win32/support/centre_on_owner.h"

#include "shell/window_sizing.h"

namespace tessarin::win {

void centreOnOwner(HWND window, HWND owner, HWND zOrder, UINT flags) {
    RECT main{}, own{};
    GetWindowRect(owner, &main);
    GetWindowRect(window, &own);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const Point at = centredOn(Rect{main.left, main.top, main.right, main.bottom},
                               Size{static_cast<int>(own.right - own.left), static_cast<int>(own.bottom - own.top)},
                               Rect{work.left, work.top, work.right, work.bottom});
    // SetWindowPos reads a null insert-after handle as HWND_TOP, so without SWP_NOZORDER a null
    // zOrder would raise the window; SWP_NOSIZE makes the 0, 0 size be ignored.
    if (!zOrder) flags |= SWP_NOZORDER;
    SetWindowPos(window, zOrder, at.x, at.y, 0, 0, SWP_NOSIZE | flags);
}

}  // namespace tessarin::win
