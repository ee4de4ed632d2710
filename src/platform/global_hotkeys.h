#pragma once
#include <cstdint>
#include <string_view>

namespace tessarin {

// Modifier bits of a global hotkey (the values Windows uses).
namespace hotkey {
inline constexpr std::uint16_t Alt = 0x1;
inline constexpr std::uint16_t Control = 0x2;
inline constexpr std::uint16_t Shift = 0x4;
}  // namespace hotkey

// Global hotkeys of the main window. Each is known by the name of the global atom that gives its
// id (the atom's value less 0xC000), so that every copy of the program asks for its key the same
// way; a key is reported to the main window however it was registered.
class GlobalHotkeys {
public:
    GlobalHotkeys() = default;
    GlobalHotkeys(const GlobalHotkeys&) = delete;
    GlobalHotkeys& operator=(const GlobalHotkeys&) = delete;
    virtual ~GlobalHotkeys() = default;
    // Registers the key again under the atom (an earlier registration of the name goes first).
    // False when the system refuses: another program holds the key, or no atom could be had.
    virtual bool add(std::u16string_view atomName, std::uint16_t modifiers, std::uint16_t vk) = 0;
    // Unregisters the key and releases the atom; nothing when the name is not registered.
    virtual void remove(std::u16string_view atomName) = 0;
};

}  // namespace tessarin
