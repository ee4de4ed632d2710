// The vector UTF-8 checker must accept exactly what the byte-by-byte one accepts. Both are held
// against an oracle written straight from the table of well-formed byte sequences, with the
// awkward bytes placed across the 16-byte block and 64-byte chunk edges and at the end of input.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "base/utf8_validate.h"

using namespace tessarin;

namespace {

// Well-formed UTF-8 by the table of allowed byte ranges, one sequence at a time.
bool oracle(std::string_view s) {
    const auto in = [](unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; };
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        unsigned lo = 0x80, hi = 0xBF;  // range of the second byte
        std::size_t length;
        if (c <= 0x7F) length = 1;
        else if (in(c, 0xC2, 0xDF)) length = 2;
        else if (c == 0xE0) length = 3, lo = 0xA0;
        else if (c == 0xED) length = 3, hi = 0x9F;
        else if (in(c, 0xE1, 0xEF)) length = 3;
        else if (c == 0xF0) length = 4, lo = 0x90;
        else if (c == 0xF4) length = 4, hi = 0x8F;
        else if (in(c, 0xF1, 0xF3)) length = 4;
        else return false;
        if (s.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? !in(b, lo, hi) : !in(b, 0x80, 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

std::string hex(std::string_view s) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Runs every checker on many inputs; keeps the first disagreement whole for the failure message.
struct Agreement {
    std::size_t checked = 0, accepted = 0, disagreements = 0;
    std::string first;

    void check(std::string_view s) {
        ++checked;
        const bool expected = oracle(s);
        accepted += expected;
        const bool scalar = isValidUtf8Scalar(s);
        const bool vector = hasSsse3Utf8Validator() ? isValidUtf8Ssse3(s) : scalar;
        const bool chosen = isValidUtf8(s);
        if (scalar == expected && vector == expected && chosen == expected) return;
        if (disagreements++ == 0)
            first = "oracle " + std::to_string(expected) + " scalar " + std::to_string(scalar) + " ssse3 " +
                    std::to_string(vector) + " isValidUtf8 " + std::to_string(chosen) + " on " +
                    std::to_string(s.size()) + " bytes: " + hex(s);
    }
};

#define EXPECT_ALL_AGREE(a)                                                                        \
    do {                                                                                           \
        /* both answers must be exercised */                                                       \
        EXPECT_GT((a).accepted, 0u);                                                               \
        EXPECT_LT((a).accepted, (a).checked);                                                      \
        EXPECT_EQ((a).disagreements, 0u) << (a).first;                                             \
    } while (0)

// Filler of exactly `length` bytes: ASCII text, or CJK characters topped up with ASCII.
std::string padding(std::size_t length, bool cjk) {
    std::string out;
    static const char ascii[] = "Clipboard history, entry 42; ";
    std::size_t k = 0;
    while (cjk && length - out.size() >= 3) out += (k++ % 2) ? "\xE8\xAE\xB0" : "\xE4\xB8\xAD";  // 记 中
    while (out.size() < length) out += ascii[out.size() % (sizeof ascii - 1)];
    return out;
}

// Puts `piece` at every offset 0..70 (so it straddles 16-, 32- and 64-byte edges), once as the
// very end of the input and once followed by 69 more bytes: CJK after CJK, or after ASCII a run of
// ASCII and then CJK (a sequence left open before a stretch of ASCII must not be forgotten when
// the next non-ASCII bytes come).
void atEveryOffset(std::string_view piece, Agreement& a) {
    static const std::string fillers[2] = {padding(140, false), padding(140, true)};
    static const std::string afters[2] = {padding(36, false) + padding(33, true), padding(69, true)};
    std::string s;
    for (int kind = 0; kind < 2; ++kind) {
        const std::string& filler = fillers[kind];
        for (std::size_t offset = 0; offset <= 70; ++offset) {
            // A CJK filler cut at `offset` would end inside a character: top it up with ASCII.
            std::size_t whole = offset;
            while (whole > 0 && (static_cast<unsigned char>(filler[whole]) & 0xC0) == 0x80) --whole;
            s.assign(filler, 0, whole);
            s.append(offset - whole, '.');
            s += piece;
            a.check(s);
            s += afters[kind];
            a.check(s);
        }
    }
}

}  // namespace

TEST(Utf8Validation, EveryLeadByteWithBoundaryContinuationsAtEveryOffset) {
    // Second bytes at the edges of the ranges that decide overlong, surrogate and too-large forms;
    // later bytes at the edges of the continuation range and just outside it.
    const unsigned char seconds[] = {0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0x41};
    const unsigned char laters[] = {0x80, 0xBF, 0xC0, 0x41};
    Agreement a;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
        const std::string one(1, static_cast<char>(lead));
        atEveryOffset(one, a);
        for (const unsigned char second : seconds) {
            const std::string two = one + static_cast<char>(second);
            atEveryOffset(two, a);
            if (lead < 0xE0) continue;
            for (const unsigned char third : laters) {
                const std::string three = two + static_cast<char>(third);
                atEveryOffset(three, a);
                if (lead < 0xF0) continue;
                for (const unsigned char fourth : laters) atEveryOffset(three + static_cast<char>(fourth), a);
            }
        }
    }
    EXPECT_ALL_AGREE(a);
}

TEST(Utf8Validation, EveryBytePairAcrossBlockAndChunkEdges) {
    Agreement a;
    for (const std::size_t offset : {0u, 15u, 31u, 62u, 63u}) {
        std::string s = padding(offset, false) + "..";
        for (unsigned pair = 0; pair < 0x10000; ++pair) {
            s[offset] = static_cast<char>(pair >> 8);
            s[offset + 1] = static_cast<char>(pair & 0xFF);
            a.check(s);
        }
    }
    EXPECT_ALL_AGREE(a);
}

TEST(Utf8Validation, SequencesCutShortAtTheEndOrBeforeAChunkEdge) {
    // Two-, three- and four-byte characters cut after each of their bytes but the last.
    const std::string whole[] = {"\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"};
    for (const std::string& c : whole) {
        for (std::size_t kept = 1; kept <= c.size(); ++kept) {
            const std::string piece = c.substr(0, kept);
            const bool complete = kept == c.size();
            for (const std::size_t before : {std::size_t{0}, std::size_t{13}, 16 - kept, 32 - kept, 48 - kept, 64 - kept,
                                             128 - kept}) {
                for (const bool cjk : {false, true}) {
                    const std::string atEnd = padding(before, cjk) + piece;
                    // Followed by 64 bytes of ASCII: the next stretch takes the all-ASCII path,
                    // with or without more Chinese after it.
                    const std::string beforeAscii = atEnd + std::string(64, 'a');
                    const std::string beforeAsciiThenCjk = beforeAscii + padding(64, true);
                    const std::string beforeCjk = atEnd + padding(64, true);
                    for (const std::string& s : {atEnd, beforeAscii, beforeAsciiThenCjk, beforeCjk}) {
                        EXPECT_EQ(isValidUtf8Scalar(s), complete) << hex(s);
                        if (hasSsse3Utf8Validator()) {
                            EXPECT_EQ(isValidUtf8Ssse3(s), complete) << hex(s);
                        }
                    }
                }
            }
        }
    }
}

TEST(Utf8Validation, RandomBytesAndValidTextWithOneByteChanged) {
    std::mt19937 random(20210101);
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Bytes that sit on the edges of the ranges, so random strings are not all rejected at once.
    const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                   0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    Agreement a;
    for (int round = 0; round < 3000; ++round) {
        std::string s(below(200), '\0');
        const bool edgy = round % 2 == 1;
        for (char& c : s) c = static_cast<char>(edgy ? edges[below(sizeof edges)] : below(256));
        a.check(s);
    }
    // Valid text of ASCII, two-byte, CJK and supplementary characters, then one byte replaced.
    std::size_t valid = 0;
    for (int round = 0; round < 3000; ++round) {
        std::u16string text;
        const std::size_t characters = below(120);
        for (std::size_t i = 0; i < characters; ++i) {
            switch (below(4)) {
                case 0: text += static_cast<char16_t>(0x20 + below(0x5F)); break;
                case 1: text += static_cast<char16_t>(0x80 + below(0x780)); break;
                case 2: text += static_cast<char16_t>(0x4E00 + below(0x5200)); break;
                default: {
                    const std::size_t cp = below(0x100000);  // above U+FFFF, as a surrogate pair
                    text += static_cast<char16_t>(0xD800 + (cp >> 10));
                    text += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
                }
            }
        }
        std::string s = utf16ToUtf8(text);
        a.check(s);
        if (s.empty()) continue;
        s[below(s.size())] = static_cast<char>(round % 2 ? edges[below(sizeof edges)] : below(256));
        a.check(s);
        valid += oracle(s);
    }
    EXPECT_ALL_AGREE(a);
    EXPECT_GT(valid, 100u);  // some changes keep the text valid
}
