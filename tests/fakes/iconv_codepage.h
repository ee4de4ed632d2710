#pragma once
#include "platform/codepage.h"

namespace tessarin::fakes {

// Code page 936 (GBK) and 950 (Big5) through iconv, as the target systems convert. GBK's
// user-defined and unassigned double bytes map to the private use area as code page 936 does
// (iconv's GBK refuses them; GB18030 agrees with 936 on every double byte).
class IconvCodepage final : public Codepage {
public:
    std::string toAnsi(std::u16string_view text) const override;
    std::u16string fromAnsi(std::string_view bytes) const override;
    std::string toBig5(std::u16string_view text) const override;
    std::u16string fromBig5(std::string_view bytes) const override;
};

}  // namespace tessarin::fakes
