#pragma once
#include <string>
#include <string_view>

namespace tessarin {

// Conversions to and from the system ANSI code page (GBK on the target systems) and Big5.
class Codepage {
public:
    Codepage() = default;
    Codepage(const Codepage&) = delete;
    Codepage& operator=(const Codepage&) = delete;
    virtual ~Codepage() = default;
    // Characters without a mapping become '?'.
    virtual std::string toAnsi(std::u16string_view text) const = 0;
    virtual std::u16string fromAnsi(std::string_view bytes) const = 0;
    // Big5 (code page 950), as the traditional-Chinese systems write it: characters without a
    // mapping become '?', bytes that are not Big5 become the default character.
    virtual std::string toBig5(std::u16string_view text) const = 0;
    virtual std::u16string fromBig5(std::string_view bytes) const = 0;
};

}  // namespace tessarin
