#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/event_loop.h"

namespace tessarin::win {

// The UI thread's message loop. Timers and posted tasks go through a hidden message-only
// window, so they run inside whatever loop is pumping (the main loop or a waiting handler).
// Timers are created stopped. Create and destroy on the UI thread; post() may be called from
// any thread.
class WinEventLoop final : public EventLoop {
public:
    WinEventLoop();
    ~WinEventLoop() override;

    std::int64_t nowMs() const override;
    void sleep(int ms) override;
    void sleepPumping(int ms) override;
    void pumpPending() override;
    std::unique_ptr<Timer> createTimer(int intervalMs, std::function<void()> onTick) override;
    void post(std::function<void()> task) override;

    HWND window() const { return window_; }

private:
    class WinTimer;
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    void runOneTask();
    // False when WM_QUIT was seen (it is posted again for the main loop).
    bool dispatchWaiting();

    HWND window_ = nullptr;
    std::mutex tasksMutex_;
    std::deque<std::function<void()>> tasks_;
    std::map<UINT_PTR, std::function<void()>> timers_;
    UINT_PTR nextTimerId_ = 1;
};

}  // namespace tessarin::win
