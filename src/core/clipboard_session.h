#pragma once
#include "platform/clipboard.h"
#include "platform/event_loop.h"

namespace tessarin {

// Keeps the clipboard open for one operation. Opening waits with the message loop running for as
// long as another program holds the clipboard: every millisecond for the first BriefHoldMs, then
// doubling up to 50 ms. Most holds are that short (a program copying, the desktop mirroring each
// change to X11 under Wine), and while copies follow each other closely, every millisecond waited
// past the hold may cost one of them.
class ClipboardSession {
public:
    ClipboardSession(Clipboard& clipboard, EventLoop& loop);
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    static constexpr int FirstRetryMs = 1;
    static constexpr int BriefHoldMs = 40;
    static constexpr int RetryMs = 50;

private:
    Clipboard::Opened opened_;
};

}  // namespace tessarin
