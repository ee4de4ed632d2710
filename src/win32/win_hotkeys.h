#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "platform/hotkeys.h"
#include "win32/unique_resource.h"

namespace tessarin::win {

// Global hotkeys of the main window, each under the id its global atom gives (atom − 0xC000).
class WinGlobalHotkeys final : public GlobalHotkeys {
public:
    explicit WinGlobalHotkeys(HWND window) : window_(window) {}
    bool add(std::u16string_view atomName, unsigned modifiers, std::uint16_t vk) override;
    void remove(std::u16string_view atomName) override;

private:
    struct Registered {
        UniqueGlobalAtom atom;
        HotkeyRegistration key;  // released before the atom
    };
    HWND window_;
    std::map<std::u16string, Registered, std::less<>> keys_;
};

}  // namespace tessarin::win
