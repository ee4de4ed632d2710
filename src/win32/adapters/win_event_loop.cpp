/*
 * Implements the event loop on a hidden message-only window whose procedure finds the loop through
 * GWLP_USERDATA. post queues a task under a mutex and posts one WM_RUN_TASK for it, and each such
 * message runs one task; timers keep their handlers in a map keyed by id, and WM_TIMER calls the
 * matching one. sleepPumping and pumpPending dispatch waiting messages, so tasks and timers also
 * run inside them.
 */
#include "win32/adapters/win_event_loop.h"

#include <stdexcept>

#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {

constexpr UINT WM_RUN_TASK = WM_APP + 0x51;
constexpr wchar_t ClassName[] = L"TessarinEventLoop";

}  // namespace

class WinEventLoop::WinTimer final : public Timer {
public:
    WinTimer(WinEventLoop& loop, UINT_PTR id, int interval) : loop_(loop), id_(id), interval_(interval) {}
    // The handler leaves the map, so a WM_TIMER still queued for this id finds nothing and is
    // ignored.
    ~WinTimer() override {
        stop();
        loop_.timers_.erase(id_);
    }
    // An interval of zero or less runs at 1 ms.
    void start() override {
        // SetTimer with a live id restarts the count, as a UI timer does on a new interval.
        running_ = SetTimer(loop_.window_, id_, static_cast<UINT>(interval_ > 0 ? interval_ : 1), nullptr) != 0;
    }
    void stop() override {
        if (running_) KillTimer(loop_.window_, id_);
        running_ = false;
    }
    bool running() const override { return running_; }
    void setInterval(int ms) override {
        interval_ = ms;
        if (running_) start();
    }
    int interval() const override { return interval_; }

private:
    WinEventLoop& loop_;
    UINT_PTR id_;
    int interval_;
    bool running_ = false;
};

WinEventLoop::WinEventLoop() {
    registerWindowClass(ClassName, &WinEventLoop::windowProc);
    window_ = CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    if (!window_) throw std::runtime_error("cannot create the event loop window");
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WinEventLoop::~WinEventLoop() {
    // The user data is cleared first, so messages sent during DestroyWindow fall through to
    // DefWindowProcW instead of reaching a loop being destroyed.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

std::int64_t WinEventLoop::nowMs() const { return static_cast<std::int64_t>(GetTickCount64()); }

void WinEventLoop::sleep(int ms) { Sleep(static_cast<DWORD>(ms > 0 ? ms : 0)); }

void WinEventLoop::sleepPumping(int ms) {
    // A wait of zero or less makes the deadline now, so the call dispatches what is waiting once
    // and returns.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(ms > 0 ? ms : 0);
    for (;;) {
        const bool quitting = !dispatchWaiting();
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return;
        if (quitting) {
            // The quit message stays queued for the main loop; wait without pumping so that a
            // retry loop around this call does not spin.
            Sleep(static_cast<DWORD>(deadline - now));
            return;
        }
        // Sleeps until the deadline or a new message; MWMO_INPUTAVAILABLE also wakes for input
        // already queued but not yet removed.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

void WinEventLoop::pumpPending() { dispatchWaiting(); }

std::unique_ptr<Timer> WinEventLoop::createTimer(int intervalMs, std::function<void()> onTick) {
    if (!onTick) throw std::invalid_argument("timer without handler");
    // Ids start at 1 and are never reused within a loop, so a destroyed timer's id cannot reach a
    // newer handler.
    const UINT_PTR id = nextTimerId_++;
    timers_[id] = std::move(onTick);
    return std::make_unique<WinTimer>(*this, id, intervalMs);
}

void WinEventLoop::post(std::function<void()> task) {
    {
        std::lock_guard lock(tasksMutex_);
        tasks_.push_back(std::move(task));
    }
    // One message per task: each WM_RUN_TASK takes only the front task.
    PostMessageW(window_, WM_RUN_TASK, 0, 0);
}

void WinEventLoop::runOneTask() {
    std::function<void()> task;
    {
        std::lock_guard lock(tasksMutex_);
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
    }
    // The task runs after the lock is released, so it may post further tasks without blocking on
    // the mutex.
    task();
}

bool WinEventLoop::dispatchWaiting() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

LRESULT CALLBACK WinEventLoop::windowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<WinEventLoop*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && msg == WM_RUN_TASK) {
        self->runOneTask();
        return 0;
    }
    if (self && msg == WM_TIMER) {
        const auto it = self->timers_.find(wparam);
        if (it != self->timers_.end()) {
            auto tick = it->second;  // the handler may destroy its timer
            tick();
        }
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

}  // namespace tessarin::win
