/*
 * Converts settings values between plain text and their protected form: the prefix followed by
 * Base64 of bytes sealed by DataProtection. revealValue passes a value without the prefix through
 * unchanged, and returns nothing when strict Base64, unprotect or UTF-8 decoding fails;
 * protectValue takes the reverse path.
 */
#include "core/protected_value.h"

#include "base/crypto.h"
#include "base/text.h"

namespace tessarin {

bool isProtectedValue(std::u16string_view value) { return value.starts_with(kProtectedValuePrefix); }

std::optional<Secret> revealValue(std::u16string_view value, DataProtection& protection) {
    if (!isProtectedValue(value)) return Secret(value);
    const std::string base64 = utf16ToUtf8(value.substr(kProtectedValuePrefix.size()));
    if (!crypto::isStrictBase64(base64)) return std::nullopt;
    auto plain = protection.unprotect(crypto::base64Decode(base64));
    if (!plain) return std::nullopt;
    std::optional<std::u16string> text = utf8ToUtf16(*plain);
    // The UTF-8 plaintext is wiped before the decode result is checked, so it is cleared on the
    // failing path too.
    wipe(*plain);
    if (!text) return std::nullopt;
    return Secret(*text);
}

std::optional<std::u16string> protectValue(std::u16string_view value, DataProtection& protection) {
    std::string plain = utf16ToUtf8(value);
    const auto sealed = protection.protect(plain);
    wipe(plain);
    if (!sealed) return std::nullopt;
    return std::u16string(kProtectedValuePrefix) + fromAscii(crypto::base64Encode(*sealed));
}

}  // namespace tessarin
