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

void ClipboardGuard::rejoin() {
    // Joining answers with a notification that is no change of the clipboard.
    c_.monitor.flags.skipNextNotification = true;
    c_.monitor.rejoinViewerChain();
}

void ClipboardGuard::check() {
    MonitorFlags& flags = c_.monitor.flags;
    if (flags.captureBusy) return;
    flags.chainHead = c_.chain.head();
    if (flags.chainHead == c_.chain.self() || flags.chainHead == c_.chain.application()) return;
    // Another program put itself at the head: it would hear of every change before us.
    rejoin();
    if (c_.options.suspiciousAlarm) c_.cues.play(u"保密模式.wav");
}

}  // namespace tessarin
