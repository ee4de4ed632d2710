#pragma once
#include <optional>
#include <string>

namespace tessarin {

// The system's data protection for the current user (on Windows, CryptProtectData): what it
// protects can be read back only by the same user on the same computer.
class DataProtection {
public:
    DataProtection() = default;
    DataProtection(const DataProtection&) = delete;
    DataProtection& operator=(const DataProtection&) = delete;
    virtual ~DataProtection() = default;

    // The protected form of the bytes; nothing when the system refuses.
    virtual std::optional<std::string> protect(const std::string& plain) = 0;
    // The bytes back; nothing when they were not protected by this user here or were damaged.
    // The caller wipes the result when it is done with it.
    virtual std::optional<std::string> unprotect(const std::string& protectedBytes) = 0;
};

}  // namespace tessarin
