#include "core/clipboard_session.h"

#include <algorithm>

namespace tessarin {

ClipboardSession::ClipboardSession(Clipboard& clipboard, EventLoop& loop) : clipboard_(clipboard) {
    // The open that ends the wait is kept: closing and opening again would leave a gap in which
    // another program could take the clipboard.
    for (int delay = FirstRetryMs; !clipboard_.tryOpen(); delay = std::min(2 * delay, RetryMs))
        loop.sleepPumping(delay);
}

ClipboardSession::~ClipboardSession() { clipboard_.close(); }

}  // namespace tessarin
