#pragma once
// Privacy mode: the program stays at the head of the clipboard viewer chain and passes no change
// notification on, so the viewers behind it never hear of a change. A check every half second
// takes the head back from any program that took it, and can sound an alarm when one does.
#include <memory>
#include <string_view>

#include "core/clipboard_monitor.h"
#include "core/options.h"
#include "core/sound_cues.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"

namespace tessarin {

inline constexpr std::u16string_view kPrivacyOnHint =
    u"你选择了此项后，其它剪切板软件再也无法得到剪切板消息，能有效对抗大部分木马的恶意监听，保护你的剪切板数据，但是少量木马还是能监听到，并且此项较耗系统资源，刻录光盘时不要开启！该设置退出后不能保存";
inline constexpr std::u16string_view kAlarmOnHint =
    u"如果有其它软件与本软件争夺剪切板控制权将发声提示你，这有可能是木马，但也有可能是正常软件例如迅雷！只有在剪切板隐私保密模式有效时起作用，该设置退出后不能保存";

struct GuardContext {
    ClipboardMonitor& monitor;
    EventLoop& loop;
    Dialogs& dialogs;
    SoundCues& cues;
    Options& options;
};

class ClipboardGuard {
public:
    static constexpr int CheckInterval = 500;

    explicit ClipboardGuard(GuardContext context);

    // "剪切板隐私保密模式有效": on shows the hint, takes the head of the chain and starts the
    // check; off stops the check (the monitor forwards again at its next notification).
    void setPrivacyMode(bool on);
    // "发现可疑现象时发声提示"
    void setAlarm(bool on);
    // The half-second check.
    void check();
    // Put the program at the head of the viewer chain.
    void rejoin();
    Timer& timer() { return *timer_; }

private:
    GuardContext c_;
    std::unique_ptr<Timer> timer_;
};

}  // namespace tessarin
