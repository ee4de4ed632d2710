#include "win32/win_hotkeys.h"

namespace tessarin::win {

namespace {
// Atoms of strings start here; an atom of exactly this value gives the id 0, which is refused.
constexpr ATOM FirstStringAtom = 0xC000;
}  // namespace

bool WinGlobalHotkeys::add(std::u16string_view atomName, unsigned modifiers, std::uint16_t vk) {
    if (keys_.find(atomName) != keys_.end()) return false;
    UniqueGlobalAtom atom = addGlobalAtom(std::u16string(atomName));
    if (!atom || atom.get() <= FirstStringAtom) return false;
    HotkeyRegistration key = registerHotkey(window_, atom.get() - FirstStringAtom, modifiers, vk);
    if (!key) return false;
    keys_.emplace(std::u16string(atomName), Registered{std::move(atom), std::move(key)});
    return true;
}

void WinGlobalHotkeys::remove(std::u16string_view atomName) {
    const auto it = keys_.find(atomName);
    if (it == keys_.end()) return;
    it->second.key.reset();
    keys_.erase(it);
}

}  // namespace tessarin::win
