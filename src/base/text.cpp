/*
 * Converts text between UTF-8 and UTF-16 and supplies small parsing helpers. Decoding validates
 * first, then sizes the output and decodes with no further checks; the lossy decoder falls back to
 * one sequence at a time when whole-input validation fails. Encoding sizes with utf8Length and
 * writes with encodeUtf8, and both send surrogates through codePointAt, so a lone surrogate is
 * counted and written as the three bytes of U+FFFD and the two counts match.
 */
#include "base/text.h"

#include <cstring>

#include "base/utf8_validate.h"

namespace tessarin {

namespace {

// The top bit of each of eight bytes: a word ANDed with it is nonzero exactly when one of its
// bytes is not ASCII.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The code point at s[i] (a surrogate pair counts as one); `units` receives its UTF-16 length.
char32_t codePointAt(std::u16string_view s, std::size_t i, std::size_t& units) {
    const char32_t c = s[i];
    units = 1;
    // A high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        units = 2;
        return 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
    }
    // A lone surrogate, high or low, becomes U+FFFD and takes one unit.
    return isSurrogate(c) ? 0xFFFD : c;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
    return hasSsse3Utf8Validator() ? isValidUtf8Ssse3(s) : isValidUtf8Scalar(s);
}

bool isValidUtf8Scalar(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    while (p < end) {
        // Runs of ASCII, sixteen bytes at a time: the bulk of most files.
        while (end - p >= 16) {
            std::uint64_t a, b;
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + 8, 8);
            if ((a | b) & kHighBits) break;
            p += 16;
        }
        if (p == end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // Three-byte sequences (all of CJK) on a short path.
        if ((c & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            // Rejects overlong forms below 0x800 (E0 80 80) and the surrogate range (ED A0 80
            // decodes to 0xD800), neither of which is valid UTF-8.
            const char32_t cp3 = ((c & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
            if (cp3 < 0x800 || isSurrogate(cp3)) return false;
            p += 3;
            continue;
        }
        char32_t cp;
        int extra;
        // C0 and C1 pass this test but decode below 0x80 and fail the minimum check; F5 to F7 pass
        // the four-byte test but exceed 0x10FFFF; continuation bytes and F8 upward fall to the
        // else.
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // A sequence needs extra + 1 bytes, so having fewer than that left means it is cut off.
        if (end - p <= extra) return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = p[k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by extra, this is the smallest code point each length may encode, so C1 BF
        // (0x7F) is refused as overlong.
        static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || isSurrogate(cp)) return false;
        p += extra + 1;
    }
    return true;
}

char16_t* decodeValidUtf8(std::string_view s, char16_t* o) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const end = p + s.size();
    while (p < end) {
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & kHighBits) break;
            for (int k = 0; k < 8; ++k) o[k] = p[k];
            o += 8;
            p += 8;
        }
        if (p == end) break;
        // No bounds or continuation checks follow: valid input guarantees each lead byte is
        // followed by its whole sequence, so a byte below 0xE0 here can only be a two-byte lead.
        const unsigned char c = *p;
        if (c < 0x80) {
            *o++ = c;
            p += 1;
        } else if (c < 0xE0) {
            *o++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c < 0xF0) {
            *o++ = static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else {
            // Subtracting 0x10000 leaves 20 bits to split: F0 9F 98 80 is 0x1F600, giving 0xF600,
            // so D800 + 0x3D and DC00 + 0x200.
            const char32_t cp = (((c & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu)) - 0x10000;
            *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            p += 4;
        }
    }
    return o;
}

std::size_t utf16Length(std::string_view s) {
    // One unit per lead byte, two for the four-byte sequences.
    std::size_t units = 0;
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        // For E2 82 AC F0 9F 98 80 this counts the two lead bytes plus one for F0: 3 units, the 1
        // + 2 that decodeValidUtf8 writes.
        units += ((b & 0xC0u) != 0x80u) + (b >= 0xF0u);
    }
    return units;
}

std::optional<std::u16string> utf8ToUtf16(std::string_view s) {
    if (!isValidUtf8(s)) return std::nullopt;
    // Never more UTF-16 units than UTF-8 bytes: size once, write through a pointer, cut at the end.
    std::u16string out(s.size(), u'\0');
    out.resize(static_cast<std::size_t>(decodeValidUtf8(s, out.data()) - out.data()));
    return out;
}

std::u16string utf8ToUtf16Lossy(std::string_view s) {
    if (auto exact = utf8ToUtf16(s)) return std::move(*exact);
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The length is guessed from the lead byte alone and confirmed by validating just that
        // slice.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view sequence = s.substr(i, length);
        if (sequence.size() == length && isValidUtf8(sequence)) {
            char16_t units[4];
            // A valid sequence of up to four bytes decodes to at most two units, so four units are
            // enough room.
            out.append(units, decodeValidUtf8(sequence, units));
            i += length;
        } else {
            out.push_back(u'\uFFFD');
            // Only one byte is skipped, so the bytes after a bad lead are examined again: "a"
            // followed by a final E2 82 gives a, U+FFFD for E2, then U+FFFD for the lone 82.
            ++i;
        }
    }
    return out;
}

std::u16string errorText(const std::exception& e) {
    const char* what = e.what();
    return what ? utf8ToUtf16Lossy(what) : std::u16string();
}

bool isWellFormedUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0xD800 || c > 0xDFFF) continue;
        // A low surrogate first, or a high one at the end or before a non-low unit, fails; a valid
        // pair advances past both units.
        if (c > 0xDBFF || i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
        ++i;
    }
    return true;
}

std::size_t utf8Length(std::u16string_view s) {
    // Branch-free count (the compiler vectorises it); surrogates need the careful pass below.
    std::size_t length = 0;
    unsigned surrogates = 0;
    const char16_t* p = s.data();
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned c = p[i];
        length += 1u + (c >= 0x80u) + (c >= 0x800u);
        // Marks any unit in D800 to DFFF; the first pass counted such a unit as three bytes, but a
        // pair needs four bytes in all, not six.
        surrogates |= (c & 0xF800u) == 0xD800u;
    }
    if (!surrogates) return length;
    length = 0;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t units;
        const char32_t cp = codePointAt(s, i, units);
        length += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
        i += units;
    }
    return length;
}

char* encodeUtf8(std::u16string_view s, char* out) {
    auto* o = reinterpret_cast<unsigned char*>(out);
    const char16_t* p = s.data();
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        // Runs of ASCII, four units at a time.
        while (n - i >= 4) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            // Reads four UTF-16 units as one word; the mask keeps bits 7 to 15 of each unit, so
            // zero means all four are below 0x80, whatever the byte order.
            if (word & 0xFF80FF80FF80FF80ULL) break;
            o[0] = static_cast<unsigned char>(p[i]);
            o[1] = static_cast<unsigned char>(p[i + 1]);
            o[2] = static_cast<unsigned char>(p[i + 2]);
            o[3] = static_cast<unsigned char>(p[i + 3]);
            o += 4;
            i += 4;
        }
        if (i == n) break;
        const char16_t c = p[i];
        if (c < 0x80) {
            *o++ = static_cast<unsigned char>(c);
            ++i;
            continue;
        }
        if (c < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
            ++i;
            continue;
        }
        std::size_t units = 1;
        // Surrogates go through codePointAt, so a pair becomes one four-byte sequence and a lone
        // one becomes the three bytes of U+FFFD, just as utf8Length counted them.
        const char32_t cp = isSurrogate(c) ? codePointAt(s, i, units) : c;
        i += units;
        if (cp < 0x10000) {
            *o++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else {
            *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        }
    }
    return reinterpret_cast<char*>(o);
}

std::string utf16ToUtf8(std::u16string_view s) {
    // utf8Length is exact, so the string needs no trimming after encoding.
    std::string out(utf8Length(s), '\0');
    encodeUtf8(s, out.data());
    return out;
}

std::u16string_view trimBlanks(std::u16string_view t) {
    // Codes up to 32 include tab, line breaks and other control characters; text that is all
    // blanks gives an empty view.
    std::size_t b = 0, e = t.size();
    while (b < e && t[b] <= 32) ++b;
    while (e > b && t[e - 1] <= 32) --e;
    return t.substr(b, e - b);
}

std::u16string toU16(long long v) {
    return fromAscii(std::to_string(v));
}

std::optional<long long> parseInteger(std::u16string_view t) {
    t = trimBlanks(t);
    if (t.empty()) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (t[0] == u'+' || t[0] == u'-') {
        negative = t[0] == u'-';
        i = 1;
    }
    // A sign with no digits after it, such as "-", is refused.
    if (i >= t.size()) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        v = v * 10 + (t[i] - u'0');
        // Checked after each digit, so v stays below ten times this limit plus 10 and never
        // overflows: 4294967296 is refused.
        if (v > 0xFFFFFFFFLL) return std::nullopt;  // far outside every value the program keeps
    }
    return negative ? -v : v;
}

int hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

std::u16string asciiLower(std::u16string_view t) {
    std::u16string out(t);
    // Only A to Z change; every other unit, non-ASCII letters included, is kept as it is.
    for (auto& c : out)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

std::u16string fromAscii(std::string_view a) {
    return std::u16string(a.begin(), a.end());
}

}  // namespace tessarin
