#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tessarin {

// One open key of the registry; closed when it goes.
class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    virtual ~RegistryKey() = default;
    // A DWORD value; nothing when it is missing or of another type.
    virtual std::optional<std::uint32_t> readNumber(const std::u16string& name) = 0;
    // False when the system refuses.
    virtual bool writeNumber(const std::u16string& name, std::uint32_t value) = 0;
};

// The current user's part of the registry.
class Registry {
public:
    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    virtual ~Registry() = default;
    // Opens an existing key under HKEY_CURRENT_USER for reading and writing; never creates it.
    // Null when it cannot be opened.
    virtual std::unique_ptr<RegistryKey> openUserKey(const std::u16string& path) = 0;
};

}  // namespace tessarin
