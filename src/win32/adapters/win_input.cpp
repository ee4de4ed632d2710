#include "win32/adapters/win_input.h"

#include <windows.h>

#include "win32/adapters/injected_marker.h"

namespace tessarin {

std::optional<CharKey> WinInput::keyForChar(char16_t c) {
    const SHORT result = VkKeyScanW(static_cast<WCHAR>(c));
    const BYTE key = LOBYTE(result);
    const BYTE state = HIBYTE(result);
    // -1 in both bytes: the layout has no key for it.
    if (key == 0xFF || state == 0xFF) return std::nullopt;
    return CharKey{key, (state & 1) != 0, (state & 2) != 0, (state & 4) != 0};
}

std::uint16_t WinInput::scanCode(std::uint16_t vk) {
    return static_cast<std::uint16_t>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) & 0xFFFF);
}

void WinInput::send(const std::vector<KeyEvent>& events) {
    if (events.empty()) return;
    std::vector<INPUT> inputs(events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const KeyEvent& e = events[i];
        INPUT& in = inputs[i];
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = e.vk;
        in.ki.wScan = e.scan;
        in.ki.dwFlags = (e.up ? KEYEVENTF_KEYUP : 0) | (e.extended ? KEYEVENTF_EXTENDEDKEY : 0);
        in.ki.time = 0;
        in.ki.dwExtraInfo = static_cast<ULONG_PTR>(InjectedMarker);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void WinInput::toggleNumLock() {
    // Through the keyboard state of the program's thread, as the key syntax defines NUMLOCK.
    BYTE state[256];
    if (!GetKeyboardState(state)) return;
    state[VK_NUMLOCK] ^= 1;
    SetKeyboardState(state);
}

void WinInput::pumpKeyboardMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_DEADCHAR, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

Point WinInput::cursorPos() {
    POINT p{};
    if (!GetCursorPos(&p)) return {};
    return {p.x, p.y};
}

void WinInput::setCursorPos(Point screen) { SetCursorPos(screen.x, screen.y); }

}  // namespace tessarin
