#pragma once
#include <windows.h>

#include <functional>

#include "platform/job_status_view.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

// The main window's status line of long commands, along its bottom edge: what the job is and how
// far ("正在加密  37%"), its progress bar and "取消". It is there only while a job works; the frame
// makes room for it when it comes and goes.
class JobStatusBar final : public JobStatusView {
public:
    static constexpr wchar_t ClassName[] = L"TessarinJobStatus";
    static constexpr int TextId = 1, BarId = 2, CancelId = 3;
    // The line's height at 96 dots per inch.
    static constexpr int Height = 26;

    struct Events {
        std::function<void()> cancel;        // "取消" was clicked
        std::function<void()> shownOrHidden;  // the frame lays itself out again
    };
    JobStatusBar(HWND parent, HFONT font, Events events);
    ~JobStatusBar() override;
    JobStatusBar(const JobStatusBar&) = delete;
    JobStatusBar& operator=(const JobStatusBar&) = delete;

    HWND hwnd() const { return hwnd_; }
    bool shown() const { return shown_; }
    void move(int x, int y, int width, int height);

    void showJobStatus(const JobStatusLine& line) override;
    void hideJobStatus() override;

private:
    friend JobStatusBar* windowObject<JobStatusBar>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<JobStatusBar>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void layout();
    void frameChanged();

    Events events_;
    HWND hwnd_ = nullptr;
    HWND text_ = nullptr;
    HWND bar_ = nullptr;
    HWND cancel_ = nullptr;
    bool shown_ = false;
};

}  // namespace tessarin::win
