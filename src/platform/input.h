#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/types.h"

namespace tessarin {

// One synthesised key transition. scan 0 means "no scan code" (the raw Ctrl+V sends none).
struct KeyEvent {
    std::uint16_t vk = 0;
    std::uint16_t scan = 0;
    bool up = false;
    bool extended = false;
    bool operator==(const KeyEvent&) const = default;
};

// The key and modifier state that the current keyboard layout uses to type a character.
struct CharKey {
    std::uint16_t vk = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const CharKey&) const = default;
};

// Virtual-key codes the logic names (the values Windows uses).
namespace vk {
inline constexpr std::uint16_t Cancel = 0x03;  // Break
inline constexpr std::uint16_t Back = 0x08;
inline constexpr std::uint16_t Tab = 0x09;
inline constexpr std::uint16_t Clear = 0x0C;
inline constexpr std::uint16_t Return = 0x0D;
inline constexpr std::uint16_t Shift = 0x10;
inline constexpr std::uint16_t Control = 0x11;
inline constexpr std::uint16_t Menu = 0x12;  // Alt
inline constexpr std::uint16_t Capital = 0x14;
inline constexpr std::uint16_t Escape = 0x1B;
inline constexpr std::uint16_t Space = 0x20;
inline constexpr std::uint16_t Prior = 0x21;  // Page Up
inline constexpr std::uint16_t Next = 0x22;   // Page Down
inline constexpr std::uint16_t End = 0x23;
inline constexpr std::uint16_t Home = 0x24;
inline constexpr std::uint16_t Left = 0x25;
inline constexpr std::uint16_t Up = 0x26;
inline constexpr std::uint16_t Right = 0x27;
inline constexpr std::uint16_t Down = 0x28;
inline constexpr std::uint16_t Snapshot = 0x2C;  // Print Screen
inline constexpr std::uint16_t Insert = 0x2D;
inline constexpr std::uint16_t Delete = 0x2E;
inline constexpr std::uint16_t Help = 0x2F;
inline constexpr std::uint16_t V = 0x56;
inline constexpr std::uint16_t F1 = 0x70;
inline constexpr std::uint16_t NumLock = 0x90;
inline constexpr std::uint16_t Scroll = 0x91;
}  // namespace vk

// Synthesised keyboard input and the pointer position.
class Input {
public:
    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    virtual ~Input() = default;

    // The key that types the character in the current layout; nothing when it has none
    // (any Chinese character).
    virtual std::optional<CharKey> keyForChar(char16_t c) = 0;
    // The layout's scan code for a virtual key (0 when it has none).
    virtual std::uint16_t scanCode(std::uint16_t vk) = 0;
    // Injects the events in order, marked as the program's own so its hooks can tell them apart.
    virtual void send(const std::vector<KeyEvent>& events) = 0;
    // Flips the NumLock state through the keyboard state, not by key events.
    virtual void toggleNumLock() = 0;
    // Removes, translates and dispatches the keyboard messages waiting in the program's own queue.
    virtual void pumpKeyboardMessages() = 0;
    virtual Point cursorPos() = 0;
    // Moves the mouse pointer to a screen point.
    virtual void setCursorPos(Point screen) = 0;
};

}  // namespace tessarin
