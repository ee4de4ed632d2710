#pragma once
#include "platform/registry.h"

namespace tessarin::win {

// HKEY_CURRENT_USER through the registry functions.
class WinRegistry final : public Registry {
public:
    std::unique_ptr<RegistryKey> openUserKey(const std::u16string& path) override;
};

}  // namespace tessarin::win
