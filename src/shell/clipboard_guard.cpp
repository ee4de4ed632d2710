#include "shell/clipboard_guard.h"

#include <string>

namespace tessarin {

ClipboardGuard::ClipboardGuard(GuardContext context)
    : c_(context), timer_(c_.loop.createTimer(CheckInterval, [this] { check(); })) {}

void ClipboardGuard::setPrivacyMode(bool on) {
    c_.options.privacyMode = on;
    if (!on) {
        timer_->stop();
        return;
    }
    c_.dialogs.message(std::u16string(kPrivacyOnHint), u"友情提示");
    rejoin();
    timer_->start();
}

void ClipboardGuard::setAlarm(bool on) {
    c_.options.suspiciousAlarm = on;
    if (on) c_.dialogs.message(std::u16string(kAlarmOnHint), u"友情提示");
}

void ClipboardGuard::rejoin() { c_.monitor.rejoinAtHead(); }

void ClipboardGuard::check() {
    // Another program put itself at the head: it would hear of every change before us.
    if (!c_.monitor.overtakenInChain()) return;
    rejoin();
    if (c_.options.suspiciousAlarm) c_.cues.play(u"保密模式.wav");
}

}  // namespace tessarin
