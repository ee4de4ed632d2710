#pragma once
#include <cstdint>
#include <string_view>

namespace tessarin {

// Modifier bits of a global hotkey (the values Windows uses).
namespace hotkey {
inline constexpr unsigned Alt = 0x1;
inline constexpr unsigned Control = 0x2;
inline constexpr unsigned Shift = 0x4;
}  // namespace hotkey

// System-wide hotkeys of the main window. Each is registered under the id that a global atom of
// its own name gives (atom − 0xC000), so that the same key keeps the same id in every instance.
class GlobalHotkeys {
public:
    GlobalHotkeys() = default;
    GlobalHotkeys(const GlobalHotkeys&) = delete;
    GlobalHotkeys& operator=(const GlobalHotkeys&) = delete;
    virtual ~GlobalHotkeys() = default;

    // Adds the atom and registers the key for the main window. False when the atom cannot be made
    // or the key is held already (by another program, or by another instance).
    virtual bool add(std::u16string_view atomName, unsigned modifiers, std::uint16_t vk) = 0;
    // Unregisters the key and deletes the atom; nothing when it is not registered.
    virtual void remove(std::u16string_view atomName) = 0;
};

}  // namespace tessarin
