#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace tessarin {

// What typing a key string can run into. Each has its own message and its own consequence.
enum class KeyError {
    InvalidKeyName,  // unknown {NAME} or a bad count: that key is skipped, typing goes on
    NoClose,         // "{" without "}": typing stops
    CannotType,      // the layout has no key for the character: it is skipped, typing goes on
};

// One step of a parsed key string, in the order it must happen.
struct KeyAction {
    enum class Kind { Key, ToggleNumLock, Error };
    Kind kind = Kind::Key;
    KeyEvent key{};  // Kind::Key; scan is left 0 for the sender to fill from the layout
    KeyError error = KeyError::InvalidKeyName;  // Kind::Error
    bool operator==(const KeyAction&) const = default;
};

struct ParsedKeys {
    std::vector<KeyAction> actions;
    bool complete = true;  // false when an unclosed brace stopped the string
};

// The layout's key for a character (Input::keyForChar); nothing when it cannot be typed.
using CharLayout = std::function<std::optional<CharKey>(char16_t)>;

// Turns a key string into key transitions. Syntax:
//   ^ + %      Ctrl, Shift, Alt for the next key or group
//   ( ... )    group: the modifiers before "(" stay down until ")"
//   ~          Enter
//   {NAME}     a named key (case-insensitive), {NAME n} n times
//   {x}        the key that types x, {x n} n times; {{} and {}} are the braces
//   other      the key and modifier state the layout uses for that character
//
// Decisions where the syntax leaves things open:
// - Modifiers go down just before the key they apply to (group modifiers at "("), so a
//   modifier whose key turns out invalid presses nothing and is dropped with that key.
// - Every modifier still down at the end of the string, or when an unclosed brace stops it,
//   is released before anything else happens: no key is ever left held.
// - A ")" without a group is ignored; groups nest; an unclosed "(" closes at the end.
// - A key the layout types with a modifier that is already down (a group's Shift) does not
//   press or release it again.
// - n in {NAME n} is 0..65535 in plain decimal digits after the first blank; anything else
//   (text, sign, extra blanks, too large) is an invalid key name. n = 0 types nothing.
// - {x} types x as written ({a} is "a", not "A"); "{  3}" (blank, blank, 3) is three blanks.
// - "{}" alone (an empty name) is an invalid key name.
// - A surrogate pair is one character the layout cannot type: one message, both halves skipped.
// - NUMLOCK is toggled n times through the keyboard state; pending modifiers are dropped.
// - Page Up/Down, End, Home, the arrows, Insert and Delete carry the extended flag however
//   they are reached.
ParsedKeys parseKeys(std::u16string_view keys, const CharLayout& layout);

// The virtual key of a key name such as "tab" or "F5" (any case); nothing for unknown names.
std::optional<std::uint16_t> namedKey(std::u16string_view name);

bool isExtendedKey(std::uint16_t vk);

// The text shown for an error: "Invalid Key Name", "No Close", "中文无法输入".
std::u16string keyErrorText(KeyError error);

}  // namespace tessarin
