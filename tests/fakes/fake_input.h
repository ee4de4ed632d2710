#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace tessarin::fakes {

// Keyboard input with a US layout. Records every injected event and can feed each one to a
// listener (the keyboard dispatcher), as the system hook would deliver the program's own keys.
class FakeInput final : public Input {
public:
    std::optional<CharKey> keyForChar(char16_t c) override;
    std::uint16_t scanCode(std::uint16_t vk) override;
    void send(const std::vector<KeyEvent>& events) override;
    void toggleNumLock() override;
    void pumpKeyboardMessages() override;
    Point cursorPos() override { return cursor; }
    void setCursorPos(Point p) override {
        cursor = p;
        cursorMoves.push_back(p);
    }

    void setListener(std::function<void(const KeyEvent&)> listener) { listener_ = std::move(listener); }

    const std::vector<KeyEvent>& sent() const { return sent_; }
    // How many events had been sent at each pump of the keyboard messages.
    const std::vector<std::size_t>& pumps() const { return pumps_; }
    int sendCalls() const { return sendCalls_; }
    int numLockToggles() const { return numLockToggles_; }
    // Keys pressed and not yet released, in pressing order.
    const std::vector<std::uint16_t>& keysDown() const { return down_; }
    void clear();

    Point cursor{};
    std::vector<Point> cursorMoves;

private:
    std::function<void(const KeyEvent&)> listener_;
    std::vector<KeyEvent> sent_;
    std::vector<std::size_t> pumps_;
    std::vector<std::uint16_t> down_;
    int sendCalls_ = 0;
    int numLockToggles_ = 0;
};

// What the events type, one token per key press, separated by blanks: a printable character as
// the US layout types it with the Shift state ("a", "A", "!"), otherwise modifier prefixes
// (^ Ctrl, % Alt, + Shift) and a key name ("^v", "%F4", "Tab", "Enter", "Home", "Space").
std::string describeKeys(const std::vector<KeyEvent>& events);

// Every transition: "+" down, "-" up, "*" after an extended key: "+Ctrl +V -V -Ctrl".
std::string describeEvents(const std::vector<KeyEvent>& events);

}  // namespace tessarin::fakes
