#pragma once
#include "platform/input.h"

namespace tessarin {

// Input through SendInput with the current thread's keyboard layout.
class WinInput final : public Input {
public:
    std::optional<CharKey> keyForChar(char16_t c) override;
    std::uint16_t scanCode(std::uint16_t vk) override;
    void send(const std::vector<KeyEvent>& events) override;
    void toggleNumLock() override;
    void pumpKeyboardMessages() override;
    Point cursorPos() override;
    void setCursorPos(Point screen) override;
};

}  // namespace tessarin
