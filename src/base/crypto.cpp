/*
 * Wraps libgcrypt behind small functions and classes. initialize sets the library up once, and
 * each function that opens a handle, hashes, derives a key or draws random bytes calls it first,
 * so callers need no set-up order. Cipher handles are owned by CipherPtr and closed when their
 * owner goes. Each encrypt, decrypt, seal or open call resets its handle and sets the IV or nonce
 * again, so one object serves many messages in turn. Library errors become crypto::Error carrying
 * the library's text. Base64 is done here by hand.
 */
#include "base/crypto.h"

#include <gcrypt.h>

#include <mutex>

namespace tessarin::crypto {

void CipherClose::operator()(gcry_cipher_hd_t h) const { gcry_cipher_close(h); }

namespace {

// Builds messages such as "3DES IV: " followed by the library's text. Being noreturn lets callers
// use it in an if with no else.
[[noreturn]] void fail(const char* what, gcry_error_t err) {
    throw Error(std::string(what) + ": " + gcry_strerror(err));
}

// The handle is wrapped at once, so it is closed even if a later setKey throws.
CipherPtr openCipher(int algo, int mode) {
    initialize();
    gcry_cipher_hd_t h = nullptr;
    if (gcry_error_t err = gcry_cipher_open(&h, algo, mode, 0)) fail("cipher", err);
    return CipherPtr(h);
}

void setKey(const CipherPtr& p, const unsigned char* key, std::size_t size) {
    const gcry_error_t err = gcry_cipher_setkey(p.get(), key, size);
    // Keys made from a password digest may contain a weak DES key; the cipher works all the same.
    if (err && gcry_err_code(err) != GPG_ERR_WEAK_KEY) fail("cipher key", err);
}

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Follows Alphabet's order: 'a' gives 26 and '0' gives 52. Any other character, '=' included,
// gives -1, and callers handle it themselves.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

void initialize() {
    static std::once_flag once;
    // If the lambda throws on a version mismatch, call_once leaves the flag unset, so each later
    // call tries again and throws again. GCRYCTL_INITIALIZATION_FINISHED must come after the
    // secure-memory setting.
    std::call_once(once, [] {
        if (!gcry_check_version(GCRYPT_VERSION)) throw Error("libgcrypt version mismatch");
        gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
        gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    });
}

std::array<std::uint8_t, 20> sha1(std::string_view bytes) {
    initialize();
    std::array<std::uint8_t, 20> digest{};
    gcry_md_hash_buffer(GCRY_MD_SHA1, digest.data(), bytes.data(), bytes.size());
    return digest;
}

// Both handles get the same key, so key must point at KeySize (24) bytes. The CFB-8 handle serves
// the streams and the ECB handle serves encryptBlock.
TripleDesCfb8::TripleDesCfb8(const unsigned char* key)
    : cfb_(openCipher(GCRY_CIPHER_3DES, GCRY_CIPHER_MODE_CFB8)), ecb_(openCipher(GCRY_CIPHER_3DES, GCRY_CIPHER_MODE_ECB)) {
    setKey(cfb_, key, KeySize);
    setKey(ecb_, key, KeySize);
}

std::array<std::uint8_t, TripleDesCfb8::BlockSize> TripleDesCfb8::encryptBlock(
    const std::array<std::uint8_t, BlockSize>& block) const {
    std::array<std::uint8_t, BlockSize> out{};
    if (gcry_error_t err = gcry_cipher_encrypt(ecb_.get(), out.data(), out.size(), block.data(), block.size()))
        fail("3DES", err);
    return out;
}

void TripleDesCfb8::encrypt(const std::array<std::uint8_t, BlockSize>& iv, std::string& bytes) const {
    // The reset and the fresh IV make each call start from iv. Two calls with the same iv
    // therefore give the same key stream. The bytes are changed in place and keep their length.
    gcry_cipher_reset(cfb_.get());
    if (gcry_error_t err = gcry_cipher_setiv(cfb_.get(), iv.data(), iv.size())) fail("3DES IV", err);
    if (bytes.empty()) return;
    if (gcry_error_t err = gcry_cipher_encrypt(cfb_.get(), bytes.data(), bytes.size(), nullptr, 0)) fail("3DES", err);
}

void TripleDesCfb8::decrypt(const std::array<std::uint8_t, BlockSize>& iv, std::string& bytes) const {
    gcry_cipher_reset(cfb_.get());
    if (gcry_error_t err = gcry_cipher_setiv(cfb_.get(), iv.data(), iv.size())) fail("3DES IV", err);
    if (bytes.empty()) return;
    if (gcry_error_t err = gcry_cipher_decrypt(cfb_.get(), bytes.data(), bytes.size(), nullptr, 0)) fail("3DES", err);
}

Aes256Gcm::Aes256Gcm(const unsigned char* key) : h_(openCipher(GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM)) {
    setKey(h_, key, KeySize);
}

// The output is the plaintext size plus 16: 5 bytes in give 21 out, the last 16 being the tag.
// Empty plaintext skips encryption and yields the tag alone. No associated data is authenticated.
std::string Aes256Gcm::seal(const unsigned char* nonce, std::string_view plaintext) const {
    gcry_cipher_reset(h_.get());
    if (gcry_error_t err = gcry_cipher_setiv(h_.get(), nonce, NonceSize)) fail("AES-GCM nonce", err);
    std::string out(plaintext.size() + TagSize, '\0');
    if (!plaintext.empty())
        if (gcry_error_t err = gcry_cipher_encrypt(h_.get(), out.data(), plaintext.size(), plaintext.data(), plaintext.size()))
            fail("AES-GCM", err);
    if (gcry_error_t err = gcry_cipher_gettag(h_.get(), out.data() + plaintext.size(), TagSize)) fail("AES-GCM tag", err);
    return out;
}

std::optional<std::string> Aes256Gcm::open(const unsigned char* nonce, std::string_view sealed) const {
    // Input shorter than the tag cannot hold one, so it gives nothing without touching the handle.
    if (sealed.size() < TagSize) return std::nullopt;
    gcry_cipher_reset(h_.get());
    if (gcry_error_t err = gcry_cipher_setiv(h_.get(), nonce, NonceSize)) fail("AES-GCM nonce", err);
    const std::size_t n = sealed.size() - TagSize;
    std::string out(n, '\0');
    if (n)
        if (gcry_error_t err = gcry_cipher_decrypt(h_.get(), out.data(), n, sealed.data(), n)) fail("AES-GCM", err);
    // The plaintext is decrypted before the tag is checked, so on a mismatch it is wiped before
    // nothing is returned.
    if (gcry_cipher_checktag(h_.get(), sealed.data() + n, TagSize)) {
        wipe(out);
        return std::nullopt;
    }
    return out;
}

SecretBytes scrypt(std::string_view password, std::string_view salt, int logN, std::size_t keySize) {
    initialize();
    SecretBytes key(keySize);
    // The cost passed is 1 << logN, so logN 14 gives N = 16384; the 1 is the parallelism p.
    const gcry_error_t err = gcry_kdf_derive(password.data(), password.size(), GCRY_KDF_SCRYPT, 1 << logN, salt.data(),
                                             salt.size(), 1, keySize, key.data());
    if (err) fail("scrypt", err);
    return key;
}

void randomBytes(void* out, std::size_t size) {
    initialize();
    gcry_randomize(out, size, GCRY_STRONG_RANDOM);
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // The exact output size: every started group of 3 bytes takes 4 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += Alphabet[v >> 6 & 63];
        out += Alphabet[v & 63];
    }
    // One leftover byte gives two characters and "=="; two give three characters and "=". For
    // example "Ma" is 0x4D6100, which gives "TWE=".
    if (const std::size_t rest = bytes.size() - i) {
        const unsigned v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out += Alphabet[v >> 18 & 63];
        out += Alphabet[v >> 12 & 63];
        out += rest == 2 ? Alphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i + 4 <= text.size(); i += 4) {
        unsigned v = 0;
        int bytes = 3;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // An '=' in the third or fourth place of a group cuts the output to k - 1 bytes, while
            // the shift keeps v aligned on 24 bits. So "TWE=" decodes to two bytes, "Ma", and
            // "TQ==" to one. An '=' in the first two places falls through and counts as zero bits.
            if (c == '=' && k >= 2) {
                bytes = std::min(bytes, k - 1);
                v <<= 6;
                continue;
            }
            const int d = base64Value(c);
            v = v << 6 | static_cast<unsigned>(d < 0 ? 0 : d);
        }
        out += static_cast<char>(v >> 16 & 0xFF);
        if (bytes >= 2) out += static_cast<char>(v >> 8 & 0xFF);
        if (bytes >= 3) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

// An empty text passes. '=' is allowed only in the last two places, and one in the second-to-last
// place needs '=' after it. So "TQ==" passes, while "TQ=A" and "T=QA" fail.
bool isStrictBase64(std::string_view text) {
    if (text.size() % 4) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (base64Value(c) >= 0) continue;
        if (c != '=' || i + 2 < text.size()) return false;
        if (i + 1 < text.size() && text[i + 1] != '=') return false;
    }
    return true;
}

}  // namespace tessarin::crypto
