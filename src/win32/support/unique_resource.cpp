#include "win32/support/unique_resource.h"

#include "win32/support/wide.h"

namespace tessarin::win {

UniqueGlobalAtom addGlobalAtom(const std::u16string& name) { return UniqueGlobalAtom(GlobalAddAtomW(wide(name))); }

HotkeyRegistration registerHotkey(HWND window, int id, UINT modifiers, UINT virtualKey) {
    if (!RegisterHotKey(window, id, modifiers | MOD_NOREPEAT, virtualKey)) return {};
    return HotkeyRegistration(HotkeyId{window, id});
}

}  // namespace tessarin::win
