#include "win32/adapters/win_global_hotkeys.h"

namespace tessarin::win {

namespace {

constexpr ATOM FirstStringAtom = 0xC000;

}  // namespace

bool WinGlobalHotkeys::add(std::u16string_view atomName, std::uint16_t modifiers, std::uint16_t vk) {
    remove(atomName);
    Registration r;
    r.atom = addGlobalAtom(std::u16string(atomName));
    // The first string atom would give the id 0, which the program never uses for a key.
    if (!r.atom || r.atom.get() == FirstStringAtom) return false;
    r.hotkey = registerHotkey(window_, r.atom.get() - FirstStringAtom, modifiers, vk);
    if (!r.hotkey) return false;
    keys_.emplace(std::u16string(atomName), std::move(r));
    return true;
}

void WinGlobalHotkeys::remove(std::u16string_view atomName) {
    if (const auto it = keys_.find(atomName); it != keys_.end()) keys_.erase(it);
}

}  // namespace tessarin::win
