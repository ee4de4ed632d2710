/*
 * Wraps a progress control made hidden, with range 0 to 100 and step 1; show and hide reset it to
 * 0.
 */
#include "win32/windows/progress_bar.h"

#include <commctrl.h>

namespace tessarin::win {

ProgressBar::ProgressBar(HWND parent)
    : hwnd_(CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr)) {
    SendMessageW(hwnd_, PBM_SETRANGE32, 0, 100);
    SendMessageW(hwnd_, PBM_SETSTEP, 1, 0);
}

void ProgressBar::show() {
    SendMessageW(hwnd_, PBM_SETPOS, 0, 0);
    ShowWindow(hwnd_, SW_SHOW);
}

void ProgressBar::step() {
    // At 100 it goes back to 0 before stepping, so the next position is 1.
    if (SendMessageW(hwnd_, PBM_GETPOS, 0, 0) >= 100) SendMessageW(hwnd_, PBM_SETPOS, 0, 0);
    SendMessageW(hwnd_, PBM_STEPIT, 0, 0);
}

void ProgressBar::hide() {
    ShowWindow(hwnd_, SW_HIDE);
    SendMessageW(hwnd_, PBM_SETPOS, 0, 0);
}

}  // namespace tessarin::win
