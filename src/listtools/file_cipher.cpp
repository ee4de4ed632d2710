/*
 * Implements the two text ciphers used by the encryption commands. LegacyCipher derives its key
 * from the SHA-1 of the trimmed password's codepage bytes and uses crypto::TripleDesCfb8 with
 * Base64; decryption cannot check the password. StrongCipher derives a crypto::Aes256Gcm key by
 * scrypt from the trimmed UTF-8 password and writes a prefixed Base64 record. Its keys are cached
 * per salt and cost, so one object reuses each scrypt result across entries.
 */
#include "listtools/file_cipher.h"

#include "base/text.h"

namespace tessarin {

namespace {

constexpr std::uint8_t StrongVersion = 1;

std::u16string asciiToU16(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

SecretBytes utf8Secret(std::u16string_view password) {
    std::string utf8 = utf16ToUtf8(trimBlanks(password));
    return SecretBytes(utf8);
}

std::string u16ToAscii(std::u16string_view text) {
    std::string out(text.size(), '\0');
    // Non-ASCII characters become '?', which the strict Base64 check then rejects.
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

}  // namespace

LegacyCipher::LegacyCipher(std::u16string_view password, const Codepage& codepage) : codepage_(codepage) {
    std::string bytes = codepage.toAnsi(trimBlanks(password));
    const SecretBytes passwordBytes(bytes);
    auto digest = crypto::sha1(std::string_view(reinterpret_cast<const char*>(passwordBytes.data()), passwordBytes.size()));
    SecretBytes key(crypto::TripleDesCfb8::KeySize);
    std::copy(digest.begin(), digest.end(), key.data());
    wipe(digest);
    cipher_.emplace(key.data());
    // The IV comes from the key alone, so one password always gives the same output for the same
    // text.
    iv_ = cipher_->encryptBlock({});
}

std::u16string LegacyCipher::encrypt(std::u16string_view text) const {
    if (text.empty()) return {};
    std::string bytes = codepage_.toAnsi(text);
    cipher_->encrypt(iv_, bytes);
    return asciiToU16(crypto::base64Encode(bytes));
}

std::u16string LegacyCipher::decrypt(std::u16string_view text) const {
    if (text.empty()) return {};
    std::string bytes = crypto::base64Decode(codepage_.toAnsi(text));
    cipher_->decrypt(iv_, bytes);
    std::u16string plain = codepage_.fromAnsi(bytes);
    wipe(bytes);
    return plain;
}

StrongCipher::StrongCipher(std::u16string_view password, int logN) : password_(utf8Secret(password)), logN_(logN) {}

const crypto::Aes256Gcm& StrongCipher::keyFor(const std::string& salt, int logN) {
    auto found = keys_.find({salt, logN});
    if (found != keys_.end()) return found->second;
    const SecretBytes key = crypto::scrypt(
        std::string_view(reinterpret_cast<const char*>(password_.data()), password_.size()), salt, logN,
        crypto::Aes256Gcm::KeySize);
    return keys_.emplace(std::pair{salt, logN}, crypto::Aes256Gcm(key.data())).first->second;
}

std::u16string StrongCipher::encrypt(std::u16string_view text) {
    if (text.empty()) return {};
    // There is one salt per object: every entry this object encrypts shares it, and with it one
    // scrypt key. The nonce is still fresh for each entry.
    if (salt_.empty()) {
        salt_.resize(SaltSize);
        crypto::randomBytes(salt_.data(), salt_.size());
    }
    const crypto::Aes256Gcm& key = keyFor(salt_, logN_);
    std::array<unsigned char, crypto::Aes256Gcm::NonceSize> nonce{};
    crypto::randomBytes(nonce.data(), nonce.size());
    std::string plain = utf16ToUtf8(text);
    std::string record;
    // The record holds the version byte, the cost byte logN, the salt, the nonce, then the sealed
    // text with its tag.
    record += static_cast<char>(StrongVersion);
    record += static_cast<char>(logN_);
    record += salt_;
    record.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    record += key.seal(nonce.data(), plain);
    wipe(plain);
    return std::u16string(Prefix) + asciiToU16(crypto::base64Encode(record));
}

std::optional<std::u16string> StrongCipher::decrypt(std::u16string_view text) {
    // An empty text decrypts to empty, matching encrypt's empty output.
    if (text.empty()) return std::u16string();
    if (!isStrong(text)) return std::nullopt;
    const std::string encoded = u16ToAscii(text.substr(Prefix.size()));
    if (!crypto::isStrictBase64(encoded)) return std::nullopt;
    const std::string record = crypto::base64Decode(encoded);
    constexpr std::size_t Header = 2 + SaltSize + crypto::Aes256Gcm::NonceSize;
    // A record shorter than the header plus a tag cannot hold a sealed text.
    if (record.size() < Header + crypto::Aes256Gcm::TagSize) return std::nullopt;
    const int logN = static_cast<unsigned char>(record[1]);
    // The bound on logN limits the scrypt cost a stored record can demand.
    if (static_cast<unsigned char>(record[0]) != StrongVersion || logN < 1 || logN > MaxLogN) return std::nullopt;
    const crypto::Aes256Gcm& key = keyFor(record.substr(2, SaltSize), logN);
    const auto* nonce = reinterpret_cast<const unsigned char*>(record.data() + 2 + SaltSize);
    std::optional<std::string> plain = key.open(nonce, std::string_view(record).substr(Header));
    // open fails when the tag does not verify, that is, on a wrong password or altered data.
    if (!plain) return std::nullopt;
    auto out = utf8ToUtf16(*plain);
    wipe(*plain);
    return out;
}

}  // namespace tessarin
