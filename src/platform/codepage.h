#pragma once
#include <string>
#include <string_view>

namespace tessarin {

// Conversions to and from the system ANSI code page (GBK on the target systems).
class Codepage {
public:
    Codepage() = default;
    Codepage(const Codepage&) = delete;
    Codepage& operator=(const Codepage&) = delete;
    virtual ~Codepage() = default;
    // Characters without a mapping become '?'.
    virtual std::string toAnsi(std::u16string_view text) const = 0;
    virtual std::u16string fromAnsi(std::string_view bytes) const = 0;
};

}  // namespace tessarin
