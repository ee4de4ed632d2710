#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace tessarin::win {

// The program's icon in the notification area: one NOTIFYICONDATAW, added again when Explorer
// restarts (the "TaskbarCreated" message), with the icon and tip it had.
class TrayIcon {
public:
    TrayIcon(HWND owner, UINT callbackMessage);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    void show(bool shown);
    bool shown() const { return added_; }
    // The icon is the caller's and must outlive its use here.
    void setIcon(HICON icon);
    void setTip(const std::u16string& tip);
    // A message of the owner window: true when it was "TaskbarCreated" (the icon is back).
    bool onTaskbarCreated(UINT message);

private:
    void add();
    void remove();

    NOTIFYICONDATAW data_{};
    UINT taskbarCreated_ = 0;
    bool wanted_ = false;
    bool added_ = false;
};

}  // namespace tessarin::win
