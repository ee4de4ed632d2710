#pragma once
#include <string>
#include <string_view>

namespace tessarin {

// The comparison the system's list control uses for sorted lists: case-insensitive and
// locale-aware. Negative, zero or positive like strcmp.
class TextCompare {
public:
    TextCompare() = default;
    TextCompare(const TextCompare&) = delete;
    TextCompare& operator=(const TextCompare&) = delete;
    virtual ~TextCompare() = default;
    virtual int compare(std::u16string_view a, std::u16string_view b) const = 0;
    // Appends the text's sort key: comparing two keys byte by byte (shorter first on a common
    // prefix) gives the order of compare(). Long lists sort by their keys, kept side by side.
    virtual void appendSortKey(std::u16string_view text, std::string& out) const = 0;
};

// Portable stand-in: code-unit order after folding ASCII letters to lower case.
class SimpleTextCompare final : public TextCompare {
public:
    int compare(std::u16string_view a, std::u16string_view b) const override {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            const char16_t x = fold(a[i]), y = fold(b[i]);
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    void appendSortKey(std::u16string_view text, std::string& out) const override {
        // Sized once, then written: long lists append a key per entry.
        std::size_t at = out.size();
        out.resize(at + 2 * text.size());
        for (char16_t c : text) {
            const char16_t f = fold(c);
            out[at++] = static_cast<char>(f >> 8);
            out[at++] = static_cast<char>(f & 0xFF);
        }
    }

private:
    static char16_t fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }
};

}  // namespace tessarin
