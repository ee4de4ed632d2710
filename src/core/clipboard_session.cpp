#include "core/clipboard_session.h"

#include <algorithm>

namespace tessarin {

ClipboardSession::ClipboardSession(Clipboard& clipboard, EventLoop& loop) {
    // The open that ends the wait is kept: closing and opening again would leave a gap in which
    // another program could take the clipboard.
    int waited = 0;
    for (int delay = FirstRetryMs; !(opened_ = clipboard.tryOpen());
         delay = waited < BriefHoldMs ? FirstRetryMs : std::min(2 * delay, RetryMs)) {
        loop.sleepPumping(delay);
        waited += delay;
    }
}

}  // namespace tessarin
