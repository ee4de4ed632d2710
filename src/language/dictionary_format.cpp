#include "language/dictionary_format.h"

namespace tessarin {

namespace {

// The code point at `i` and its length in bytes; length 1 and no word character for a byte that
// starts no valid sequence.
std::pair<char32_t, std::size_t> decodeAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return {b, 1};
    std::size_t n = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) n = 2, c = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) n = 3, c = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) n = 4, c = b & 0x07;
    else return {0xFFFD, 1};
    if (i + n > s.size()) return {0xFFFD, 1};
    for (std::size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return {0xFFFD, 1};
        c = (c << 6) | (t & 0x3F);
    }
    return {c, n};
}

void appendLower(std::string& out, char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) c += 32;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        // Every word character beyond ASCII lies below U+0800: two bytes.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::vector<std::string> dictionaryWords(std::string_view utf8) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto [c, n] = decodeAt(utf8, i);
        i += n;
        if (isDictionaryWordChar(c)) {
            appendLower(word, c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace tessarin
