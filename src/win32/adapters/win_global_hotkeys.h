#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "platform/global_hotkeys.h"
#include "win32/support/unique_resource.h"

namespace tessarin::win {

// Global hotkeys of the main window: each under the id that its global atom gives (the atom's
// value less 0xC000), held with its atom until it is removed or the adapter goes.
class WinGlobalHotkeys final : public GlobalHotkeys {
public:
    explicit WinGlobalHotkeys(HWND window) : window_(window) {}
    bool add(std::u16string_view atomName, std::uint16_t modifiers, std::uint16_t vk) override;
    void remove(std::u16string_view atomName) override;

private:
    struct Registration {
        // The key goes before its atom (members are destroyed in reverse order).
        UniqueGlobalAtom atom;
        HotkeyRegistration hotkey;
    };
    HWND window_;
    std::map<std::u16string, Registration, std::less<>> keys_;
};

}  // namespace tessarin::win
