/*
 * Scans ANSI text byte by byte; empty text gives false for both checks.
 */
#include "language/chinese_bytes.h"

#include <algorithm>

namespace tessarin {

bool hasChineseByte(std::string_view ansi) {
    return std::any_of(ansi.begin(), ansi.end(), [](char c) { return isChineseByte(static_cast<unsigned char>(c)); });
}

bool hasKeyboardByte(std::string_view ansi) {
    return std::any_of(ansi.begin(), ansi.end(), [](char c) { return !isChineseByte(static_cast<unsigned char>(c)); });
}

}  // namespace tessarin
