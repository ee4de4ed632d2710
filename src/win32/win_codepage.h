#pragma once
#include "platform/codepage.h"

namespace tessarin::win {

// The system ANSI code page through WideCharToMultiByte / MultiByteToWideChar.
class WinCodepage final : public Codepage {
public:
    std::string toAnsi(std::u16string_view text) const override;
    std::u16string fromAnsi(std::string_view bytes) const override;
};

}  // namespace tessarin::win
