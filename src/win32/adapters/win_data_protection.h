#pragma once
#include "platform/data_protection.h"

namespace tessarin::win {

// CryptProtectData and CryptUnprotectData for the current user, without a prompt.
class WinDataProtection final : public DataProtection {
public:
    std::optional<std::string> protect(const std::string& plain) override;
    std::optional<std::string> unprotect(const std::string& protectedBytes) override;
};

}  // namespace tessarin::win
