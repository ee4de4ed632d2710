#pragma once
#include <windows.h>

#include <bitset>

#include "platform/hooks.h"
#include "win32/support/unique_resource.h"

namespace tessarin::win {

// Both keyboard hooks as in-process low-level hooks (WH_KEYBOARD_LL) on the UI thread. The
// blocking hook is always installed after the observing one, so the system asks it first and a
// swallowed key never reaches the observer. One instance per process (the newest serves).
class WinKeyboardHooks final : public KeyboardHooks {
public:
    WinKeyboardHooks();
    ~WinKeyboardHooks() override;

    bool startKeyboardHook(std::function<void(const KeyHookEvent&)> onKey) override;
    bool keyboardHookRunning() const override { return static_cast<bool>(observe_); }
    bool installBlockingHook(std::function<bool(const LowLevelKeyEvent&)> swallow) override;
    void removeBlockingHook() override;
    bool blockingHookInstalled() const override { return static_cast<bool>(block_); }
    bool reinstallHooks() override;

private:
    static LRESULT CALLBACK observeProc(int code, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK blockProc(int code, WPARAM wparam, LPARAM lparam);
    static UniqueHook install(HOOKPROC proc);
    static WinKeyboardHooks* instance_;

    // Members go in reverse order: the blocking hook first, the callbacks after both hooks.
    std::function<void(const KeyHookEvent&)> onKey_;
    std::function<bool(const LowLevelKeyEvent&)> swallow_;
    UniqueHook observe_;
    UniqueHook block_;
    std::bitset<256> down_;  // keys seen pressed, for the previous-state flag
    bool altHeld_ = false;
};

}  // namespace tessarin::win
