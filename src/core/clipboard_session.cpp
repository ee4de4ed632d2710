#include "core/clipboard_session.h"

namespace tessarin {

ClipboardSession::ClipboardSession(Clipboard& clipboard, EventLoop& loop) {
    // The open that ends the wait is kept: closing and opening again would leave a gap in which
    // another program could take the clipboard.
    while (!(opened_ = clipboard.tryOpen())) loop.sleepPumping(RetryMs);
}

}  // namespace tessarin
