#pragma once
// Under Wine the desktop process mirrors every clipboard change to X11 and holds the clipboard
// open meanwhile, so a test's own open may fail for a moment right after a change. Tests wait
// for it as the program does.
#include <windows.h>

#include "platform/clipboard.h"

namespace tessarin::wintest {

template <class TryOpen>
bool openWithRetry(TryOpen tryOpen, DWORD timeoutMs = 3000) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (tryOpen()) return true;
        if (GetTickCount64() >= end) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(20);
    }
}

// The adapter's clipboard, opened with the same patience; empty when it stayed taken.
inline Clipboard::Opened openWaiting(Clipboard& clipboard) {
    Clipboard::Opened opened;
    openWithRetry([&] { return static_cast<bool>(opened = clipboard.tryOpen()); });
    return opened;
}

// Waits until nobody holds the clipboard (a paste in another program would fail silently).
inline void waitClipboardFree() {
    if (openWithRetry([] { return OpenClipboard(nullptr) != FALSE; })) CloseClipboard();
}

}  // namespace tessarin::wintest
