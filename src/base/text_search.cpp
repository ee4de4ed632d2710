/*
 * Case-insensitive substring search over UTF-16 text, with a byte-level path for UTF-8 text when
 * the query is all ASCII. A TextQuery folds its query once and records every unit that folds to
 * the query's first unit. matches and matchesUtf8 pass those units to scan, which finds candidate
 * starts (16 bytes per step under SSE2, then one at a time). A lambda then compares the rest of
 * the query after folding.
 */
#include "base/text_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarin {

char16_t foldCase(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if (c < 0x100) return (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? static_cast<char16_t>(c + 32) : c;
    if (c < 0x180) {
        // Latin Extended-A: pairs of upper and lower case side by side. The dotted and dotless i
        // stay apart (Turkish pairs them otherwise).
        if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
        // Here the pairs start on odd units: 0x139 folds to 0x13A, while an even unit is already
        // lower case.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c & 1) ? static_cast<char16_t>(c + 1) : c;
        if (c == 0x178) return 0xFF;
        return c;
    }
    if (c < 0x386) return c;
    if (c < 0x3D0) {
        // Greek.
        if (c == 0x386) return 0x3AC;
        // 0x388..0x38A move by 37 to 0x3AD..0x3AF; below, 0x38E and 0x38F move by 63 to 0x3CD and
        // 0x3CE.
        if (c >= 0x388 && c <= 0x38A) return static_cast<char16_t>(c + 37);
        if (c == 0x38C) return 0x3CC;
        if (c == 0x38E || c == 0x38F) return static_cast<char16_t>(c + 63);
        if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<char16_t>(c + 32);
        if (c == 0x3C2) return 0x3C3;  // final sigma
        return c;
    }
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);  // Cyrillic
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 32);
    if (c >= 0xFF21 && c <= 0xFF3A) return static_cast<char16_t>(c + 32);  // full-width Latin
    return c;
}

std::u16string foldCase(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = foldCase(c);
    return out;
}

TextQuery::TextQuery(std::u16string_view query) : folded_(foldCase(query)) {
    // ascii_ starts true and stays true only while every folded unit is below 0x80. asciiFolded_
    // is filled only then, so for any other query it stays empty.
    for (char16_t c : folded_) ascii_ = ascii_ && c < 0x80;
    if (ascii_) asciiFolded_.assign(folded_.begin(), folded_.end());
    if (folded_.empty()) return;
    // Every unit that folds to the first one: the scan looks for these.
    const char16_t f = folded_[0];
    // The folded unit goes first, then the units that fold to it in ascending order: for "K" that
    // is 'k' then 'K', and for 'σ' it is 0x3C3, 0x3A3, 0x3C2.
    first_[firstCount_++] = f;
    const auto collect = [&](char16_t from, char16_t to) {
        for (char16_t c = from; c < to; ++c)
            if (c != f && foldCase(c) == f && firstCount_ < MaxVariants) first_[firstCount_++] = c;
    };
    // These two ranges hold every unit that foldCase changes, so no variant is missed.
    collect(0, 0x460);
    collect(0xFF00, 0xFF60);
}

bool TextQuery::narrows(const TextQuery& wider) const { return folded_.find(wider.folded_) != std::u16string::npos; }

namespace {

// Scans `text` for the positions where a unit of `first` stands, up to position `last`, and asks
// `verify` about each; true at the first position it accepts.
template <class Unit, class Verify>
bool scan(const Unit* p, std::size_t last, const Unit* first, int count, Verify verify) {
    std::size_t i = 0;
#if defined(__SSE2__)
    constexpr std::size_t Lanes = 16 / sizeof(Unit);
    __m128i want[4];
    for (int k = 0; k < count; ++k)
        want[k] = sizeof(Unit) == 1 ? _mm_set1_epi8(static_cast<char>(first[k]))
                                    : _mm_set1_epi16(static_cast<short>(first[k]));
    // A block is taken only while all its units are candidate starts, so the load stays inside the
    // text. With last = 20 and 16 lanes, one block covers 0..15 and the scalar loop does 16..20.
    for (; i + Lanes <= last + 1; i += Lanes) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        __m128i hit = sizeof(Unit) == 1 ? _mm_cmpeq_epi8(block, want[0]) : _mm_cmpeq_epi16(block, want[0]);
        for (int k = 1; k < count; ++k)
            hit = _mm_or_si128(hit, sizeof(Unit) == 1 ? _mm_cmpeq_epi8(block, want[k]) : _mm_cmpeq_epi16(block, want[k]));
        // movemask sets one bit per byte, so a matching 16-bit unit sets two adjacent bits. bit /
        // sizeof(Unit) gives the unit's index, and the mask update below clears both of its bits.
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (verify(i + bit / sizeof(Unit))) return true;
            mask &= ~((sizeof(Unit) == 1 ? 1u : 3u) << bit);
        }
    }
#endif
    for (; i <= last; ++i)
        for (int k = 0; k < count; ++k)
            if (p[i] == first[k]) {
                if (verify(i)) return true;
                break;
            }
    return false;
}

}  // namespace

bool TextQuery::matches(std::u16string_view text) const {
    const std::size_t m = folded_.size();
    if (m == 0) return true;
    if (text.size() < m) return false;
    const char16_t* p = text.data();
    const char16_t* q = folded_.data();
    // Candidate starts run up to text.size() - m, the last place the whole query fits. The unit at
    // a candidate already folds to q[0], so the check begins at k = 1; for query "Ab" in "xAB",
    // 'A' at 1 is a candidate and 'B' folds to 'b'.
    return scan(p, text.size() - m, first_, firstCount_, [&](std::size_t at) {
        for (std::size_t k = 1; k < m; ++k)
            if (foldCase(p[at + k]) != q[k]) return false;
        return true;
    });
}

bool TextQuery::matchesUtf8(std::string_view text) const {
    // asciiFolded_ is empty for a query with any non-ASCII unit, so such a query returns true here
    // for every text; callers check asciiOnly() first.
    const std::size_t m = asciiFolded_.size();
    if (m == 0) return true;
    if (text.size() < m) return false;
    // Bytes of other characters are 0x80 and above in UTF-8: they never equal a query byte.
    const auto fold = [](char b) { return (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : b; };
    const char* p = text.data();
    const char* q = asciiFolded_.data();
    char first[2] = {q[0], q[0]};
    int count = 1;
    // A lower-case first letter also matches its upper-case byte; any other first byte has only
    // the one form.
    if (q[0] >= 'a' && q[0] <= 'z') first[count++] = static_cast<char>(q[0] - 32);
    return scan(p, text.size() - m, first, count, [&](std::size_t at) {
        for (std::size_t k = 1; k < m; ++k)
            if (fold(p[at + k]) != q[k]) return false;
        return true;
    });
}

}  // namespace tessarin
