#pragma once
#include <string_view>

namespace tessarin {

// In the ANSI (GBK) form of a text, a byte no key of the keyboard types: a byte of a double-byte
// character. Reading, translating and selection capture all decide a text's language by it.
constexpr bool isChineseByte(unsigned char byte) { return byte >= 0x80; }

bool hasChineseByte(std::string_view ansi);
// True when some byte has a key on the keyboard (a blank counts).
bool hasKeyboardByte(std::string_view ansi);

}  // namespace tessarin
