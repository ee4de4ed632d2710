#pragma once
// Encryption of entry texts, one entry at a time, into texts the entry file format can hold.
//
// The exchangeable format: the password's ANSI bytes (blanks trimmed) -> SHA-1 -> a 24-byte
// Triple DES key (the digest and four zero bytes); IV = the encryption of the zero block; each
// entry's ANSI bytes in CFB-8 from that IV; Base64. Texts equal in, equal out; a wrong password
// decrypts to garbage.
//
// The strong format (opt-in): the password's UTF-8 bytes -> scrypt with a random salt -> an
// AES-256-GCM key; a random nonce per entry; the entry's UTF-8 bytes sealed with a tag. Written
// as StrongPrefix + Base64(version, log2 N, salt, nonce, ciphertext+tag). The prefix holds "$",
// which Base64 never produces, so the two formats cannot be confused. A wrong password is
// detected. The key is derived once per salt: a list encrypted in one pass costs one derivation.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/crypto.h"
#include "base/secret.h"
#include "platform/codepage.h"

namespace tessarin {

class LegacyCipher {
public:
    LegacyCipher(std::u16string_view password, const Codepage& codepage);
    std::u16string encrypt(std::u16string_view text) const;
    std::u16string decrypt(std::u16string_view text) const;

private:
    const Codepage& codepage_;
    std::optional<crypto::TripleDesCfb8> cipher_;
    std::array<std::uint8_t, 8> iv_{};
};

class StrongCipher {
public:
    static constexpr std::u16string_view Prefix = u"$aes256gcm$";
    static constexpr int DefaultLogN = 15;  // scrypt N = 32768, r = 8: 32 MiB, about 0.1 s
    static constexpr int MaxLogN = 20;      // refused above: a crafted entry must not cost minutes
    static constexpr std::size_t SaltSize = 16;

    explicit StrongCipher(std::u16string_view password, int logN = DefaultLogN);
    // A fresh nonce per call; the salt of this cipher.
    std::u16string encrypt(std::u16string_view text);
    // Nothing when the password is wrong or the text was altered.
    std::optional<std::u16string> decrypt(std::u16string_view text);

    static bool isStrong(std::u16string_view text) { return text.starts_with(Prefix); }

private:
    const crypto::Aes256Gcm& keyFor(const std::string& salt, int logN);
    SecretBytes password_;  // UTF-8
    int logN_;
    std::string salt_;  // for encryption
    std::map<std::pair<std::string, int>, crypto::Aes256Gcm> keys_;
};

}  // namespace tessarin
