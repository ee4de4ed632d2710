/*
 * Recognises the system messages after which the desktop is usable again: resume from suspend, a
 * session unlock, and the broadcast whose number is registered at construction.
 */
#include "win32/windows/desktop_return.h"

#include <wtsapi32.h>

namespace tessarin::win {

DesktopReturn::DesktopReturn(HWND window)
    : window_(window), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    sessionNotices_ = WTSRegisterSessionNotification(window_, NOTIFY_FOR_THIS_SESSION) != FALSE;
}

DesktopReturn::~DesktopReturn() {
    // Unregisters only if registration succeeded and the window still exists.
    if (sessionNotices_ && IsWindow(window_)) WTSUnRegisterSessionNotification(window_);
}

bool DesktopReturn::returned(UINT message, WPARAM wparam) const {
    switch (message) {
    case WM_POWERBROADCAST:
        return wparam == PBT_APMRESUMEAUTOMATIC || wparam == PBT_APMRESUMESUSPEND;
    case WM_WTSSESSION_CHANGE:
        return wparam == WTS_SESSION_UNLOCK;
    default:
        // RegisterWindowMessageW returns 0 on failure; this check keeps that 0 from matching
        // message 0.
        return taskbarCreated_ != 0 && message == taskbarCreated_;
    }
}

}  // namespace tessarin::win
