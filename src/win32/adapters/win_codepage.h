#pragma once
#include "platform/codepage.h"

namespace tessarin::win {

// The system ANSI code page and Big5 through WideCharToMultiByte / MultiByteToWideChar.
class WinCodepage final : public Codepage {
public:
    std::string toAnsi(std::u16string_view text) const override;
    std::u16string fromAnsi(std::string_view bytes) const override;
    std::string toBig5(std::u16string_view text) const override;
    std::u16string fromBig5(std::string_view bytes) const override;
};

}  // namespace tessarin::win
