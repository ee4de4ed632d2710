/*
 * Builds the job status line as a hidden child window holding a label, a 0 to 100 progress bar and
 * a cancel button. It is shown on the first showJobStatus and hidden by hideJobStatus, and each
 * change is reported through shownOrHidden so the frame can lay itself out again. WM_SIZE places
 * the children; WM_NCDESTROY clears hwnd_, after which each public method does nothing.
 */
#include "win32/windows/job_status_bar.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "core/job_status.h"
#include "shell/window_sizing.h"
#include "win32/support/wide.h"

namespace tessarin::win {

JobStatusBar::JobStatusBar(HWND parent, HFONT font, Events events) : events_(std::move(events)) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerWindowClass(ClassName, &windowProcFor<JobStatusBar>, buttonFaceBackground());
    // The return value isn't kept: the check below relies on hwnd_ having been set during creation
    // from the `this` passed as creation data. If it is still null, no children are made.
    CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 10, 10, parent, nullptr, instance, this);
    if (!hwnd_) return;
    text_ = createChild(hwnd_, L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS, TextId, font);
    bar_ = createChild(hwnd_, PROGRESS_CLASSW, L"", 0, BarId, nullptr);
    SendMessageW(bar_, PBM_SETRANGE32, 0, 100);
    cancel_ = createChild(hwnd_, L"BUTTON", wide(std::u16string(JobStatus::CancelCaption)), BS_PUSHBUTTON | WS_TABSTOP,
                          CancelId, font);
}

JobStatusBar::~JobStatusBar() {
    if (hwnd_) DestroyWindow(hwnd_);
}

void JobStatusBar::move(int x, int y, int width, int height) {
    if (hwnd_) MoveWindow(hwnd_, x, y, width, height, TRUE);
}

void JobStatusBar::showJobStatus(const JobStatusLine& line) {
    if (!hwnd_) return;
    SetWindowTextW(text_, wide(line.text));
    SendMessageW(bar_, PBM_SETPOS, static_cast<WPARAM>(line.percent), 0);
    EnableWindow(cancel_, line.cancelOffered ? TRUE : FALSE);
    // The text, position and button state change on every call; showing the line without
    // activating it, and the frame's relayout, happen only once per job.
    if (shown_) return;
    shown_ = true;
    ShowWindow(hwnd_, SW_SHOWNA);
    frameChanged();
}

void JobStatusBar::hideJobStatus() {
    if (!hwnd_ || !shown_) return;
    shown_ = false;
    ShowWindow(hwnd_, SW_HIDE);
    // The bar goes back to zero so the next job doesn't start from the last one's percentage.
    SendMessageW(bar_, PBM_SETPOS, 0, 0);
    frameChanged();
}

void JobStatusBar::frameChanged() {
    if (events_.shownOrHidden) events_.shownOrHidden();
    // The parts above the line have moved: all of the frame is painted again, or the old places
    // of the buttons stay on the screen.
    RedrawWindow(GetParent(hwnd_), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void JobStatusBar::layout() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const int dpi = static_cast<int>(GetDpiForWindow(hwnd_));
    // GetDpiForWindow answers 0 on failure, and 96 is used then.
    const auto px = [dpi](int pixels) { return scaledForDpi(pixels, dpi > 0 ? dpi : 96); };
    const int width = rc.right, height = rc.bottom;
    // If px(n) is n, as at 96 dpi, an 800 by 26 line gives a 64-wide button at 734 and a 220-wide
    // bar at 508 (a third of the width would be 266). The inner height is 22, so the bar sits at 7
    // with a height of 11, and the text spans 496 from 6.
    const int buttonWidth = px(64), barWidth = std::min(px(220), width / 3);
    const int inner = std::max(height - px(4), 0);
    const int buttonLeft = width - buttonWidth - px(2);
    const int barLeft = buttonLeft - barWidth - px(6);
    MoveWindow(text_, px(6), px(2), std::max(barLeft - px(12), 0), inner, TRUE);
    MoveWindow(bar_, barLeft, px(2) + inner / 4, barWidth, inner / 2, TRUE);
    MoveWindow(cancel_, buttonLeft, px(2), buttonWidth, inner, TRUE);
}

LRESULT JobStatusBar::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // Kept before the switch because WM_NCDESTROY clears hwnd_, yet DefWindowProcW still needs the
    // handle.
    const HWND self = hwnd_;
    switch (message) {
    case WM_SIZE:
        layout();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == CancelId && HIWORD(wparam) == BN_CLICKED && events_.cancel) {
            events_.cancel();
            return 0;
        }
        break;
    case WM_NCDESTROY:
        hwnd_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(self, message, wparam, lparam);
}

}  // namespace tessarin::win
