#pragma once
// The window that a run of typing is meant for. Injected keys go to whatever window is in front,
// so a run that types for a while (the login menu, the one-key run, password typing) checks before
// every value, or every character, that its window still is; when another window has come to the
// front (a pop-up, a notification, a click elsewhere) it stops rather than type into that one.
#include <string>
#include <string_view>

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/types.h"

namespace tessarin {

inline constexpr std::u16string_view kTypingTargetLeft =
    u"要输入的窗口已不在最前面，为免输入到其它窗口，已停止输入。";
inline constexpr std::u16string_view kTypingTargetShielded =
    u"要输入的窗口属于以管理员身份运行的程序，系统不让本程序向它发送按键，所以没有输入任何内容。"
    u"请以管理员身份运行本程序后再试。";

class TypingTarget {
public:
    // How long a window brought to the front may take to get there (the system carries the
    // request out later, under Wine only after a round trip to the X server).
    static constexpr int ArriveWaitMs = 2000;
    static constexpr int PollMs = 50;

    TypingTarget(Desktop& desktop, EventLoop& loop, Dialogs& dialogs, WindowId window)
        : desktop_(desktop), loop_(loop), dialogs_(dialogs), window_(window) {}
    TypingTarget(const TypingTarget&) = delete;
    TypingTarget& operator=(const TypingTarget&) = delete;

    WindowId window() const { return window_; }
    bool stopped() const { return stopped_; }

    // Brings the window to the front and waits until it is there; false when it never came or
    // when it cannot take this program's keys.
    bool bringToFront();
    // Before a value or a character: the window is still in front. False otherwise; every later
    // call is false too.
    bool ready();
    // Once the run has tidied up (the clipboard back): why it stopped, said once.
    void tellWhyStopped();

private:
    // A run that began with no window in front (the system named none) types on while none is.
    bool inFront() { return desktop_.foregroundWindow() == window_; }
    bool stop(std::u16string_view why);

    Desktop& desktop_;
    EventLoop& loop_;
    Dialogs& dialogs_;
    WindowId window_;
    bool stopped_ = false;
    bool told_ = false;
    bool checkedShield_ = false;
    std::u16string_view why_;
};

}  // namespace tessarin
