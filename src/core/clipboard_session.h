#pragma once
#include "platform/clipboard.h"
#include "platform/event_loop.h"

namespace tessarin {

// Keeps the clipboard open for one operation. Opening waits, 50 ms at a time with the message
// loop running, for as long as another program holds the clipboard.
class ClipboardSession {
public:
    ClipboardSession(Clipboard& clipboard, EventLoop& loop);
    ClipboardSession(const ClipboardSession&) = delete;
    ClipboardSession& operator=(const ClipboardSession&) = delete;

    static constexpr int RetryMs = 50;

private:
    Clipboard::Opened opened_;
};

}  // namespace tessarin
