/*
 * Keeps a typing run from typing into the wrong window. stop records only the first reason. ready
 * and bringToFront are then false for good, and tellWhyStopped shows that reason once.
 */
#include "paste/typing_target.h"

#include <string>

namespace tessarin {

bool TypingTarget::stop(std::u16string_view why) {
    if (!stopped_) why_ = why;
    stopped_ = true;
    return false;
}

void TypingTarget::tellWhyStopped() {
    if (!stopped_ || told_) return;
    told_ = true;
    dialogs_.message(std::u16string(why_));
}

bool TypingTarget::bringToFront() {
    if (stopped_) return false;
    if (window_ != 0) desktop_.setForegroundWindow(window_);
    // Waits up to 2000 ms, checking every 50 ms.
    for (int waited = 0; !inFront(); waited += PollMs) {
        if (waited >= ArriveWaitMs) return stop(kTypingTargetLeft);
        loop_.pumpPending();
        loop_.sleep(PollMs);
        // A refused request is asked again: the previous foreground may just have let go.
        if (!inFront() && window_ != 0) desktop_.setForegroundWindow(window_);
    }
    return ready();
}

bool TypingTarget::ready() {
    if (stopped_) return false;
    if (!inFront()) return stop(kTypingTargetLeft);
    // The integrity check runs only on the first successful ready.
    if (!checkedShield_) {
        checkedShield_ = true;
        if (desktop_.shieldedFromOurInput(window_)) return stop(kTypingTargetShielded);
    }
    return true;
}

}  // namespace tessarin
