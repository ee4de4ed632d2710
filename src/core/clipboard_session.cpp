#include "core/clipboard_session.h"

namespace tessarin {

ClipboardSession::ClipboardSession(Clipboard& clipboard, EventLoop& loop) : clipboard_(clipboard) {
    // The open that ends the wait is kept: closing and opening again would leave a gap in which
    // another program could take the clipboard.
    while (!clipboard_.tryOpen()) loop.sleepPumping(RetryMs);
}

ClipboardSession::~ClipboardSession() { clipboard_.close(); }

}  // namespace tessarin
