#pragma once
#include <windows.h>

#include "base/event_ring.h"
#include "platform/hooks.h"
#include "win32/unique_resource.h"

namespace tessarin::win {

// The low-level mouse hook (WH_MOUSE_LL) on the UI thread. Inside the hook an event is copied into
// a fixed ring and, when the ring was empty, one message is posted to a message-only window; the
// events reach the callback from there, after the hook has returned. One instance per process.
class WinMouseHooks final : public MouseHooks {
public:
    WinMouseHooks();
    ~WinMouseHooks() override;
    WinMouseHooks(const WinMouseHooks&) = delete;
    WinMouseHooks& operator=(const WinMouseHooks&) = delete;

    bool startMouseHook(std::function<void(const MouseHookEvent&)> onMouse) override;
    void stopMouseHook() override;
    bool mouseHookRunning() const override { return static_cast<bool>(hook_); }
    PointerMetrics pointerMetrics() override;

    // The hook's own work for one event (also what the figures measure).
    void record(WPARAM message, const MSLLHOOKSTRUCT& data);

private:
    static LRESULT CALLBACK hookProc(int code, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
    void deliver();
    static WinMouseHooks* instance_;

    std::function<void(const MouseHookEvent&)> onMouse_;
    EventRing<MouseHookEvent, 4096> ring_;
    HWND window_ = nullptr;
    bool posted_ = false;
    UniqueHook hook_;
};

}  // namespace tessarin::win
