#pragma once
// The cryptographic primitives the program uses, through libgcrypt: SHA-1, Triple DES in CFB-8,
// AES-256-GCM, scrypt and the system's random numbers; plus Base64.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/secret.h"

struct gcry_cipher_handle;

namespace tessarin::crypto {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Initialises the library once (idempotent).
void initialize();

std::array<std::uint8_t, 20> sha1(std::string_view bytes);

// A cipher handle of the library, closed by scope.
struct CipherClose {
    void operator()(struct gcry_cipher_handle* h) const;
};
using CipherPtr = std::unique_ptr<struct gcry_cipher_handle, CipherClose>;

// Triple DES (encrypt-decrypt-encrypt with a 24-byte key) in cipher feedback with 8-bit segments.
// Every call restarts the feedback register from the given initialisation vector.
class TripleDesCfb8 {
public:
    static constexpr std::size_t KeySize = 24;
    static constexpr std::size_t BlockSize = 8;
    explicit TripleDesCfb8(const unsigned char* key);
    // The block cipher applied once to one 8-byte block (no mode).
    std::array<std::uint8_t, BlockSize> encryptBlock(const std::array<std::uint8_t, BlockSize>& block) const;
    void encrypt(const std::array<std::uint8_t, BlockSize>& iv, std::string& bytes) const;
    void decrypt(const std::array<std::uint8_t, BlockSize>& iv, std::string& bytes) const;

private:
    CipherPtr cfb_;
    CipherPtr ecb_;
};

// AES-256 in Galois/counter mode: ciphertext followed by a 16-byte tag.
class Aes256Gcm {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::size_t NonceSize = 12;
    static constexpr std::size_t TagSize = 16;
    explicit Aes256Gcm(const unsigned char* key);
    std::string seal(const unsigned char* nonce, std::string_view plaintext) const;
    // Nothing when the tag does not match (wrong key or altered data).
    std::optional<std::string> open(const unsigned char* nonce, std::string_view sealed) const;

private:
    CipherPtr h_;
};

// scrypt with r = 8 and p = 1, cost N = 2^logN.
SecretBytes scrypt(std::string_view password, std::string_view salt, int logN, std::size_t keySize);

// Unpredictable bytes for salts and nonces.
void randomBytes(void* out, std::size_t size);

// RFC 4648 alphabet, "=" padding, no line breaks.
std::string base64Encode(std::string_view bytes);
// Decodes groups of four characters; a last incomplete group is ignored; characters outside the
// alphabet count as zero bits.
std::string base64Decode(std::string_view text);
// Whether the text is made only of the alphabet with correct padding (length a multiple of 4).
bool isStrictBase64(std::string_view text);

}  // namespace tessarin::crypto
