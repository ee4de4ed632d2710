#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

namespace tessarin::win {

// The program's icon in the notification area: one NOTIFYICONDATAW, added again when Explorer
// restarts (the "TaskbarCreated" message), with the icon and tip it had. It hears its own
// notifications: a click, and the right button that asks for its menu at the pointer.
class TrayIcon {
public:
    struct Events {
        std::function<void()> clicked;
        std::function<void(POINT at)> menuWanted;
    };
    // Notifications come to `owner` as `callbackMessage`, which the owner hands to onMessage().
    TrayIcon(HWND owner, UINT callbackMessage, Events events);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    void show(bool shown);
    bool shown() const { return added_; }
    // The icon is the caller's and must outlive its use here.
    void setIcon(HICON icon);
    void setTip(const std::u16string& tip);
    // A message of the owner window: true when it was the icon's (a notification, or
    // "TaskbarCreated": the icon is back).
    bool onMessage(UINT message, LPARAM lparam);

private:
    void add();
    void remove();

    Events events_;
    NOTIFYICONDATAW data_{};
    UINT taskbarCreated_ = 0;
    bool wanted_ = false;
    bool added_ = false;
};

}  // namespace tessarin::win
