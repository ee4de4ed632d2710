#pragma once
// Passwords and keys in memory: overwritten when no longer needed, never copied implicitly.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessarin {

// Overwrites the bytes in a way the optimiser may not drop.
inline void wipe(void* data, std::size_t size) {
    volatile unsigned char* p = static_cast<volatile unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) p[i] = 0;
}
template <class Container>
void wipe(Container& c) {
    if (!c.empty()) wipe(c.data(), c.size() * sizeof(*c.data()));
}

// A secret text (a password): the characters live in one buffer of its own, which is
// overwritten when the secret is replaced or destroyed. Moves hand the buffer over.
class Secret {
public:
    Secret() = default;
    // Takes the characters and overwrites the string they came from.
    explicit Secret(std::u16string& source) : chars_(source.begin(), source.end()) {
        wipe(source);
        source.clear();
    }
    explicit Secret(std::u16string_view text) : chars_(text.begin(), text.end()) {}
    Secret(Secret&& other) noexcept : chars_(std::move(other.chars_)) { other.chars_.clear(); }
    Secret& operator=(Secret&& other) noexcept {
        if (this != &other) {
            wipe(chars_);
            chars_ = std::move(other.chars_);
            other.chars_.clear();
        }
        return *this;
    }
    Secret(const Secret&) = delete;
    Secret& operator=(const Secret&) = delete;
    ~Secret() { wipe(chars_); }

    // An explicit copy, for the one place that keeps the same password twice.
    Secret copy() const { return Secret(view()); }
    std::u16string_view view() const { return {chars_.data(), chars_.size()}; }
    bool empty() const { return chars_.empty(); }
    void clear() {
        wipe(chars_);
        chars_.clear();
    }
    friend bool operator==(const Secret& a, const Secret& b) { return a.view() == b.view(); }

private:
    std::vector<char16_t> chars_;
};

// Bytes that are overwritten when they go (derived keys, a password's code-page form).
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(std::size_t size) : bytes_(size) {}
    explicit SecretBytes(std::string& source) : bytes_(source.begin(), source.end()) {
        wipe(source);
        source.clear();
    }
    SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) { other.bytes_.clear(); }
    SecretBytes& operator=(SecretBytes&&) = delete;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes() { wipe(bytes_); }

    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace tessarin
