#include "core/single_instance.h"

#include <algorithm>
#include <cstdint>

#include "base/text.h"

namespace tessarin {

std::u16string instanceLockName(std::u16string_view folderPathInCapitals) {
    // FNV-1a over the UTF-16 units: stable across versions of the program, unlike std::hash,
    // so that an old and a new version in one folder see the same lock.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char16_t unit : folderPathInCapitals) {
        for (const unsigned byte : {unsigned(unit & 0xFF), unsigned(unit >> 8)}) {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    }
    std::u16string name = u"Local\\Tessarin-";
    for (int shift = 60; shift >= 0; shift -= 4) name.push_back(u"0123456789ABCDEF"[(hash >> shift) & 0xF]);
    return name;
}

bool hasRestartSwitch(std::u16string_view arguments) {
    std::size_t pos = 0;
    while (pos < arguments.size()) {
        const std::size_t end = std::min(arguments.find(u' ', pos), arguments.size());
        if (asciiLower(arguments.substr(pos, end - pos)) == kRestartSwitch) return true;
        pos = end + 1;
    }
    return false;
}

}  // namespace tessarin
