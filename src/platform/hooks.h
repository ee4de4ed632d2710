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
    // Installs the hooks that are on again, keeping their callbacks and order: the system drops a
    // hook without a word (after sleep, a lock, or one answer that came too late). False when one
    // could not be installed again.
    virtual bool reinstallHooks() = 0;
};

}  // namespace tessarin

namespace tessarin {

// A mouse event of any program, as the system-wide low-level mouse hook reports it.
enum class MouseButton { None, Left, Right, Middle };
enum class MouseAction { Move, Down, Up };

struct MouseHookEvent {
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::None;  // None for a move
    int x = 0, y = 0;                        // screen position
    std::int64_t timeMs = 0;                 // the system's time stamp of the event
    bool injectedByUs = false;               // the program synthesised this event itself
    bool operator==(const MouseHookEvent&) const = default;
};

// How far the pointer must go before a press becomes a drag (the system's own setting).
struct PointerMetrics {
    int dragWidth = 4, dragHeight = 4;
};

// The program's low-level mouse hook. Inside the hook an event is only recorded; the callback gets
// it from the UI thread's message loop after the hook has returned, in order, so that a gesture may
// wait (for a key, for the clipboard) without holding up the mouse of the whole system.
// Button events arrive at once; pointer moves wait and arrive ahead of the next button event, or,
// while the pointer is watched, within WatchedMoveDelayMs without one. When moves pile up faster
// than they are taken, the oldest moves are let go, never a button event.
class MouseHooks {
public:
    MouseHooks() = default;
    MouseHooks(const MouseHooks&) = delete;
    MouseHooks& operator=(const MouseHooks&) = delete;
    virtual ~MouseHooks() = default;

    // Installs the hook (a running hook is kept). False when it cannot run.
    virtual bool startMouseHook(std::function<void(const MouseHookEvent&)> onMouse) = 0;
    virtual void stopMouseHook() = 0;
    virtual bool mouseHookRunning() const = 0;
    // Installs a running hook again with its callback (see KeyboardHooks::reinstallHooks).
    virtual bool reinstallMouseHook() = 0;
    virtual PointerMetrics pointerMetrics() = 0;

    // The longest a move waits while the pointer is watched.
    static constexpr int WatchedMoveDelayMs = 40;
    // On while a feature follows the pointer without buttons (the word under a resting pointer).
    virtual void watchPointer(bool on) = 0;
};

}  // namespace tessarin
