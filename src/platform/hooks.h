#pragma once
#include <cstdint>
#include <functional>

namespace tessarin {

// A key event of any program, as the system-wide keyboard hook reports it.
struct KeyHookEvent {
    std::uint16_t vk = 0;
    std::uint16_t scan = 0;
    bool extended = false;
    bool altDown = false;        // Alt was held (the event's context flag)
    bool previousState = false;  // the key was already down before this event
    bool keyDown = false;        // true for a press, false for a release
    bool injectedByUs = false;   // the program synthesised this event itself
    bool operator==(const KeyHookEvent&) const = default;
};

// The message a low-level keyboard hook sees.
enum class LowLevelMessage { KeyDown, KeyUp, SysKeyDown, SysKeyUp };

struct LowLevelKeyEvent {
    std::uint16_t vk = 0;
    LowLevelMessage message = LowLevelMessage::KeyDown;
    bool altFlagOnly = false;   // the event's flags are exactly "Alt down" (a release never is)
    bool injectedByUs = false;
};

// The program's keyboard hooks: one observing hook that reports every key event of every program,
// and an optional blocking hook that may swallow events before any other program sees them.
// Callbacks run on the UI thread inside the hook; they must return quickly.
class KeyboardHooks {
public:
    KeyboardHooks() = default;
    KeyboardHooks(const KeyboardHooks&) = delete;
    KeyboardHooks& operator=(const KeyboardHooks&) = delete;
    virtual ~KeyboardHooks() = default;

    // Starts the observing hook (once; later calls keep the running hook). False when it cannot run.
    virtual bool startKeyboardHook(std::function<void(const KeyHookEvent&)> onKey) = 0;
    virtual bool keyboardHookRunning() const = 0;

    // Installs the blocking hook; `swallow` returns true for events no other program may see.
    // False when it cannot be installed.
    virtual bool installBlockingHook(std::function<bool(const LowLevelKeyEvent&)> swallow) = 0;
    virtual void removeBlockingHook() = 0;
    virtual bool blockingHookInstalled() const = 0;
};

}  // namespace tessarin
