/*
 * Keeps one notification-area icon in step with what the owner wants shown. wanted_ records the
 * request from show(), while added_ records whether the shell actually accepted the icon. This
 * lets onMessage() add the icon again, with its icon and tip, after a "TaskbarCreated" broadcast.
 */
#include "win32/windows/tray_icon.h"

#include "win32/support/wide.h"

namespace tessarin::win {

TrayIcon::TrayIcon(HWND owner, UINT callbackMessage, Events events)
    : events_(std::move(events)), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    data_.cbSize = sizeof data_;
    data_.hWnd = owner;
    data_.uID = 1;
    data_.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data_.uCallbackMessage = callbackMessage;
}

TrayIcon::~TrayIcon() { remove(); }

void TrayIcon::add() {
    // added_ follows the shell's answer, so a failed add leaves the icon counted as absent.
    added_ = Shell_NotifyIconW(NIM_ADD, &data_) != FALSE;
}

void TrayIcon::remove() {
    if (!added_) return;
    Shell_NotifyIconW(NIM_DELETE, &data_);
    added_ = false;
}

void TrayIcon::show(bool shown) {
    // wanted_ is kept even when the add fails, so the icon is tried again when the taskbar comes
    // back.
    wanted_ = shown;
    if (shown && !added_) add();
    if (!shown) remove();
}

void TrayIcon::setIcon(HICON icon) {
    data_.hIcon = icon;
    if (added_) Shell_NotifyIconW(NIM_MODIFY, &data_);
}

void TrayIcon::setTip(const std::u16string& tip) {
    // Truncates the tip to fit szTip, including its terminator.
    lstrcpynW(data_.szTip, wide(tip), ARRAYSIZE(data_.szTip));
    if (added_) Shell_NotifyIconW(NIM_MODIFY, &data_);
}

bool TrayIcon::onMessage(UINT message, LPARAM lparam) {
    // For this callback message the mouse event arrives in lparam.
    if (message == data_.uCallbackMessage) {
        // A click shows or hides the window; the right button opens the menu.
        if (lparam == WM_LBUTTONUP && events_.clicked) events_.clicked();
        if (lparam == WM_RBUTTONUP && events_.menuWanted) {
            POINT at;
            GetCursorPos(&at);
            events_.menuWanted(at);
        }
        return true;
    }
    // A failed registration gives 0, so message 0 is never taken for the taskbar notice.
    if (taskbarCreated_ == 0 || message != taskbarCreated_) return false;
    // The old icon vanished with the taskbar, so it is counted as gone before adding it again.
    added_ = false;
    if (wanted_) add();
    return true;
}

}  // namespace tessarin::win
