/*
 * Implements the test-driven keyboard hook. key() and injected() each build a KeyHookEvent and
 * hand it to deliver(), which gives the blocking hook first say and counts every event that
 * reaches other programs.
 */
#include "fakes/fake_hooks.h"

#include "fakes/fake_input.h"

namespace tessarin::fakes {

bool FakeKeyboardHooks::startKeyboardHook(std::function<void(const KeyHookEvent&)> onKey) {
    ++startCalls;
    if (failStart) return false;
    // Only the first callback is kept; a later start just counts and succeeds without replacing
    // it.
    if (!onKey_) onKey_ = std::move(onKey);
    return true;
}

bool FakeKeyboardHooks::installBlockingHook(std::function<bool(const LowLevelKeyEvent&)> swallow) {
    if (failBlocking) return false;
    swallow_ = std::move(swallow);
    return true;
}

void FakeKeyboardHooks::deliver(const KeyHookEvent& event, LowLevelMessage message, bool altFlagOnly) {
    // A dropped hook hears nothing, so the key goes on to other programs without reaching either
    // callback.
    if (dropped) {
        ++passedOn;
        return;
    }
    if (swallow_ && swallow_({event.vk, message, altFlagOnly, event.injectedByUs})) return;
    ++passedOn;
    if (onKey_) {
        ++delivered;
        onKey_(event);
    }
}

bool FakeKeyboardHooks::key(std::uint16_t vk, bool down, bool alt, bool repeat) {
    KeyHookEvent event;
    event.vk = vk;
    event.keyDown = down;
    event.altDown = alt;
    // Releases and auto-repeats both set previousState, so a fresh press is the only event with it
    // false.
    event.previousState = repeat || !down;
    const int before = passedOn;
    LowLevelMessage message = down ? LowLevelMessage::KeyDown : LowLevelMessage::KeyUp;
    if (alt) message = down ? LowLevelMessage::SysKeyDown : LowLevelMessage::SysKeyUp;
    // A release carries the key-up flag, so only a press has the Alt flag alone.
    deliver(event, message, alt && down);
    // passedOn grows only when the blocking hook did not swallow the key, so an unchanged count
    // means it was swallowed and the result is false.
    return passedOn > before;
}

void FakeKeyboardHooks::attach(FakeInput& input) {
    input.setListener([this](const KeyEvent& k) { injected(k); });
}

void FakeKeyboardHooks::injected(const KeyEvent& k) {
    KeyHookEvent event;
    event.vk = k.vk;
    event.scan = k.scan;
    event.extended = k.extended;
    event.keyDown = !k.up;
    event.injectedByUs = true;
    // Injected keys never carry Alt: the message is always plain KeyDown or KeyUp, and the
    // Alt-only flag is false.
    deliver(event, k.up ? LowLevelMessage::KeyUp : LowLevelMessage::KeyDown, false);
}

}  // namespace tessarin::fakes
