#pragma once
#include <functional>
#include <optional>

#include "platform/desktop.h"
#include "platform/event_loop.h"
#include "platform/hooks.h"
#include "platform/input.h"

namespace tessarin::fakes {

// Keyboard hooks driven by the test: a user's key goes first to the blocking hook (when one is
// installed), then, unless swallowed, to the observing hook, as the system delivers it. Posted
// dispatches run when the test's event loop pumps.
class FakeKeyboardHooks final : public KeyboardHooks {
public:
    bool startKeyboardHook(std::function<void(const KeyHookEvent&)> onKey) override;
    bool keyboardHookRunning() const override { return static_cast<bool>(onKey_); }
    bool installBlockingHook(std::function<bool(const LowLevelKeyEvent&)> swallow) override;
    void removeBlockingHook() override { swallow_ = nullptr; }
    bool blockingHookInstalled() const override { return static_cast<bool>(swallow_); }
    bool reinstallHooks() override {
        ++reinstalls;
        dropped = false;
        return true;
    }

    // The user presses or releases a key (Alt held or not); repeat = an auto-repeated press.
    // Returns false when the blocking hook swallowed it.
    bool key(std::uint16_t vk, bool down, bool alt = false, bool repeat = false);
    // A press and a release.
    void tap(std::uint16_t vk, bool alt = false) {
        key(vk, true, alt);
        key(vk, false, alt);
    }
    // Feeds every key the program injects back through the hooks, marked as its own.
    void attach(class FakeInput& input);
    // One injected key, as attach() feeds it.
    void injected(const KeyEvent& key);

    bool failStart = false;
    bool failBlocking = false;
    int startCalls = 0;
    int delivered = 0;   // events the observing hook reported
    int passedOn = 0;    // events other programs received
    int reinstalls = 0;
    bool dropped = false;  // the system has let the hooks go: they hear nothing until reinstalled

private:
    void deliver(const KeyHookEvent& event, LowLevelMessage message, bool altFlagOnly);
    std::function<void(const KeyHookEvent&)> onKey_;
    std::function<bool(const LowLevelKeyEvent&)> swallow_;
};

class FakeDesktop final : public Desktop {
public:
    WindowId foregroundWindow() override { return foreground; }
    WindowId windowFromPoint(Point p) override { return windowAt ? windowAt(p) : 0; }
    bool setForegroundWindow(WindowId w) override {
        if (refusals > 0) {
            --refusals;
            return false;
        }
        foreground = w;
        return true;
    }
    std::optional<Point> caretPosition() override { return caret; }
    Rect screen() override { return screenRect; }
    bool shieldedFromOurInput(WindowId w) override { return w != 0 && w == shielded; }

    WindowId foreground = 0;
    Rect screenRect{0, 0, 1280, 1024};
    int refusals = 0;  // the next setForegroundWindow calls that fail
    WindowId shielded = 0;  // a window of a program run as administrator
    std::function<WindowId(Point)> windowAt;
    std::optional<Point> caret;
};

}  // namespace tessarin::fakes
