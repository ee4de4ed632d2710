#pragma once
// Tells when the desktop is back for the program: resume from sleep, a session unlocked, Explorer
// restarted (the taskbar made anew). Then the system may have let hotkeys and low-level hooks go.
#include <windows.h>

namespace tessarin::win {

class DesktopReturn {
public:
    // Asks for the session's lock and unlock notices for `window`.
    explicit DesktopReturn(HWND window);
    ~DesktopReturn();
    DesktopReturn(const DesktopReturn&) = delete;
    DesktopReturn& operator=(const DesktopReturn&) = delete;

    // True for a message that says the desktop is back; the message still goes on to its handler.
    bool returned(UINT message, WPARAM wparam) const;

private:
    HWND window_;
    bool sessionNotices_ = false;
    UINT taskbarCreated_ = 0;
};

}  // namespace tessarin::win
