#include "core/clipboard_session.h"

#include <algorithm>

namespace tessarin {

ClipboardSession::ClipboardSession(Clipboard& clipboard, EventLoop& loop) {
    // The open that ends the wait is kept: closing and opening again would leave a gap in which
    // another program could take the clipboard.
    for (int delay = FirstRetryMs; !(opened_ = clipboard.tryOpen()); delay = std::min(2 * delay, RetryMs))
        loop.sleepPumping(delay);
}

}  // namespace tessarin
