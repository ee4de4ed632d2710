#pragma once
#include <windows.h>

#include "base/event_ring.h"
#include "platform/hooks.h"
#include "win32/support/unique_resource.h"

namespace tessarin::win {

// The low-level mouse hook (WH_MOUSE_LL) on the UI thread. Inside the hook an event is copied into
// a fixed ring; a button event also posts one message to a message-only window when none is on
// its way (a post costs a round trip to the window server, so a move never posts). The events
// reach the callback from that window after the hook has returned: all moves waiting ahead of a
// button event with it, and while the pointer is watched, the moves alone on a short timer.
// A full ring lets its oldest move go. One instance per process.
class WinMouseHooks final : public MouseHooks {
public:
    WinMouseHooks();
    ~WinMouseHooks() override;
    WinMouseHooks(const WinMouseHooks&) = delete;
    WinMouseHooks& operator=(const WinMouseHooks&) = delete;

    bool startMouseHook(std::function<void(const MouseHookEvent&)> onMouse) override;
    void stopMouseHook() override;
    bool mouseHookRunning() const override { return static_cast<bool>(hook_); }
    bool reinstallMouseHook() override;
    PointerMetrics pointerMetrics() override;
    void watchPointer(bool on) override;

    // The hook's own work for one event (also what the figures measure).
    void record(WPARAM message, const MSLLHOOKSTRUCT& data);
    // The UI thread's side: the events recorded so far reach the callback, one at a time.
    void deliver();
    std::size_t waitingEvents() const { return ring_.size(); }

private:
    static LRESULT CALLBACK hookProc(int code, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    void updateWatchTimer();
    static WinMouseHooks* instance_;

    std::function<void(const MouseHookEvent&)> onMouse_;
    EventRing<MouseHookEvent, 4096> ring_;
    HWND window_ = nullptr;
    bool posted_ = false;
    bool watching_ = false;
    bool timerOn_ = false;
    UniqueHook hook_;
};

}  // namespace tessarin::win
