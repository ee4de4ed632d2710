#pragma once
#include "platform/codepage.h"

namespace tessarin::fakes {

// Code page 936 (GBK) through iconv, as the target systems convert.
class IconvCodepage final : public Codepage {
public:
    std::string toAnsi(std::u16string_view text) const override;
    std::u16string fromAnsi(std::string_view bytes) const override;
};

}  // namespace tessarin::fakes
