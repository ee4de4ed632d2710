#include "language/speech_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessarin {

namespace {

// The double-width form of each ASCII character the tagging rewrites; 0 keeps the character.
// Letters and the blank are handled apart; digits keep their ASCII form, as the tagging turns
// them back before they are spoken.
constexpr std::array<char16_t, 128> wideForms() {
    std::array<char16_t, 128> t{};
    t[','] = u'，';
    t['.'] = u'。';
    t[';'] = u'；';
    t[':'] = u'：';
    t['\''] = u'＇';
    t['<'] = u'〈';
    t['>'] = u'〉';
    t['/'] = u'／';
    t['\\'] = u'＼';
    t['?'] = u'？';
    t['|'] = u'‖';
    t['['] = u'［';
    t[']'] = u'］';
    t['{'] = u'｛';
    t['}'] = u'｝';
    t['('] = u'（';
    t[')'] = u'）';
    t['-'] = u'－';
    t['_'] = u'﹎';
    t['='] = u'＝';
    t['+'] = u'＋';
    t['!'] = u'！';
    t['@'] = u'＠';
    t['#'] = u'＃';
    t['$'] = u'＄';
    t['%'] = u'％';
    t['^'] = u'ˇ';
    t['&'] = u'＆';
    t['*'] = u'※';
    return t;
}

// The form each ASCII character takes in the tagged text: letters full-width lower case, the
// characters of the table their double-width forms, everything else (digits, the blank, which
// the writer doubles) itself.
constexpr std::array<char16_t, 128> asciiForms() {
    std::array<char16_t, 128> t = wideForms();
    for (char16_t c = 0; c < 128; ++c) {
        if (c >= u'a' && c <= u'z') t[c] = static_cast<char16_t>(u'ａ' + (c - u'a'));
        else if (c >= u'A' && c <= u'Z') t[c] = static_cast<char16_t>(u'ａ' + (c - u'A'));
        else if (!t[c]) t[c] = c;
    }
    return t;
}
constexpr std::array<char16_t, 128> AsciiForms = asciiForms();

// 1 for a letter (ASCII or full-width, either case), read in English; 0 for anything else.
constexpr unsigned isLetter(char16_t c) {
    const unsigned u = c;
    return static_cast<unsigned>(((u | 0x20u) - u'a' < 26u) & (u < 128u)) | static_cast<unsigned>(u - u'Ａ' < 26u) |
           static_cast<unsigned>(u - u'ａ' < 26u);
}

// A letter in the tagged text: full-width lower case.
constexpr char16_t letterForm(char16_t c) {
    const unsigned u = c;
    if (u < 128) return AsciiForms[u];
    return static_cast<char16_t>(u + (u - u'Ａ' < 26u ? 0x20u : 0u));  // full-width capitals read lower case
}

constexpr std::size_t TagLength = EnglishTag.size();
static_assert(EnglishTag.size() == ChineseTag.size());

#if defined(__SSE2__)
// For unsigned 16-bit lanes: x <= n.
inline __m128i atMost(__m128i x, int n) {
    return _mm_cmpeq_epi16(_mm_subs_epu16(x, _mm_set1_epi16(static_cast<short>(n))), _mm_setzero_si128());
}

// One bit for each lane that is set.
inline unsigned laneBits(__m128i lanes) {
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(lanes, _mm_setzero_si128())));
}

// The lanes that hold letters (isLetter).
inline __m128i letterLanes(__m128i v, __m128i& asciiLetter, __m128i& wideUpper) {
    const __m128i folded = _mm_or_si128(v, _mm_set1_epi16(0x20));
    asciiLetter = _mm_and_si128(atMost(v, 127), atMost(_mm_sub_epi16(folded, _mm_set1_epi16(u'a')), 25));
    wideUpper = atMost(_mm_sub_epi16(v, _mm_set1_epi16(static_cast<short>(u'Ａ'))), 25);
    const __m128i wideLower = atMost(_mm_sub_epi16(v, _mm_set1_epi16(static_cast<short>(u'ａ'))), 25);
    return _mm_or_si128(asciiLetter, _mm_or_si128(wideUpper, wideLower));
}

// The set bits of x. std::popcount becomes a library call on x86-64 without POPCNT, which the
// program does not require; this stays inline in the loops that count.
inline int bitCount(unsigned x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}
#endif

// The tagged text written piece by piece; the language of the last character carries over.
class TagWriter {
public:
    // Room the writer may use past the end of what it keeps.
    static constexpr std::size_t Slack = TagLength + 16;

    // `last`: 1 English, 0 Chinese, 2 nothing yet (the first character is tagged either way).
    explicit TagWriter(unsigned last) : last_(last) {}

    // Writes the tagged form of [from, to) at `o`; returns the end of what it wrote.
    char16_t* write(const char16_t* from, const char16_t* const to, char16_t* o) {
#if defined(__SSE2__)
        for (; to - from >= 16; from += 16) o = writeBlock(from, o);
#endif
        return writeRuns(from, to, o);
    }
    unsigned last() const { return last_; }
    std::size_t tags() const { return tags_; }

private:
    char16_t* tag(char16_t* o, unsigned english) {
        std::memcpy(o, english ? EnglishTag.data() : ChineseTag.data(), TagLength * sizeof(char16_t));
        return o;
    }

    // Each run of one language is found with a tight loop and gets its tag once.
    char16_t* writeRuns(const char16_t* from, const char16_t* const to, char16_t* o) {
        while (from < to) {
            const unsigned english = isLetter(*from);
            if (english != last_) {
                o = tag(o, english) + TagLength;
                ++tags_;
                last_ = english;
            }
            if (english) {
                do *o++ = letterForm(*from++);
                while (from < to && isLetter(*from));
            } else {
                // Each character and a blank after it are written; the blank is kept only after a
                // blank, which the tagged text doubles.
                do {
                    const char16_t c = *from++;
                    o[0] = c < 128 ? AsciiForms[c] : c;
                    o[1] = u' ';
                    o += 1 + (c == u' ');
                } while (from < to && !isLetter(*from));
            }
        }
        return o;
    }

#if defined(__SSE2__)
    // Sixteen characters at a time: vector compares give their forms and which of them are
    // letters and blanks; then the stretches between the places where a tag or a second blank
    // goes in are copied as sixteen characters each (the next stretch overwrites the excess), so
    // that nothing branches on each character.
    char16_t* writeBlock(const char16_t* from, char16_t* o) {
        alignas(16) char16_t forms[32];
        const __m128i zero = _mm_setzero_si128();
        unsigned letters = 0, blanks = 0, signs = 0;
        for (int half = 0; half < 2; ++half) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8 * half));
            __m128i asciiLetter, wideUpper;
            const __m128i letter = letterLanes(v, asciiLetter, wideUpper);
            const __m128i ascii = atMost(v, 127);
            // Letters full-width lower case, everything else itself; the ASCII signs come after.
            const __m128i wide = _mm_add_epi16(v, _mm_and_si128(wideUpper, _mm_set1_epi16(0x20)));
            const __m128i asciiWide =
                _mm_add_epi16(_mm_or_si128(v, _mm_set1_epi16(0x20)), _mm_set1_epi16(static_cast<short>(u'ａ' - u'a')));
            const __m128i form = _mm_or_si128(_mm_and_si128(asciiLetter, asciiWide), _mm_andnot_si128(asciiLetter, wide));
            _mm_store_si128(reinterpret_cast<__m128i*>(forms + 8 * half), form);
            _mm_store_si128(reinterpret_cast<__m128i*>(forms + 16 + 8 * half), zero);
            // ASCII signs: above the blank, neither letters nor digits.
            const __m128i digit = atMost(_mm_sub_epi16(v, _mm_set1_epi16(u'0')), 9);
            const __m128i sign = _mm_andnot_si128(_mm_or_si128(letter, _mm_or_si128(digit, atMost(v, u' '))), ascii);
            letters |= laneBits(letter) << (8 * half);
            blanks |= laneBits(_mm_cmpeq_epi16(v, _mm_set1_epi16(u' '))) << (8 * half);
            signs |= laneBits(sign) << (8 * half);
        }
        for (; signs; signs &= signs - 1) {
            const int j = std::countr_zero(signs);
            forms[j] = AsciiForms[from[j]];
        }
        // A tag goes in before a character whose language differs from the one before it (the
        // first character of all always has one); a second blank goes in after a blank.
        const unsigned changes = ((letters ^ ((letters << 1) | (last_ & 1u))) | (last_ >> 1)) & 0xFFFFu;
        const unsigned afterBlanks = blanks << 1;
        unsigned start = 0;
        for (unsigned places = changes | afterBlanks; places; places &= places - 1) {
            const unsigned j = static_cast<unsigned>(std::countr_zero(places));
            o = copyForms(forms + start, o) + (j - start);
            o[0] = u' ';
            o += (afterBlanks >> j) & 1u;
            const unsigned tagged = (changes >> j) & 1u;
            o = tag(o, (letters >> j) & 1u) + tagged * TagLength;
            tags_ += tagged;
            start = j;
        }
        o = copyForms(forms + start, o) + (16 - start);
        last_ = (letters >> 15) & 1u;
        return o;
    }

    static char16_t* copyForms(const char16_t* forms, char16_t* o) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_loadu_si128(reinterpret_cast<const __m128i*>(forms)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_loadu_si128(reinterpret_cast<const __m128i*>(forms + 8)));
        return o;
    }
#endif

    unsigned last_;
    std::size_t tags_ = 0;
};

}  // namespace

std::u16string tagMixedText(std::u16string_view text, TagState& state, const std::function<void(int)>& progress) {
    const unsigned first = state == TagState::English ? 1u : state == TagState::Chinese ? 0u : 2u;
    const char16_t* const begin = text.data();
    const std::size_t n = text.size();
    // The exact length first: a tag where the language changes, two characters for a blank.
    // Each character is compared with the one before it, so the loops carry no state and
    // vectorise.
    std::size_t changes = 0, blanks = 0, i = 0;
    unsigned last = first;
#if defined(__SSE2__)
    for (; n - i >= 8; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
        __m128i asciiLetter, wideUpper;
        const unsigned letters = laneBits(letterLanes(v, asciiLetter, wideUpper));
        changes += static_cast<std::size_t>(bitCount(((letters ^ ((letters << 1) | (last & 1u))) | (last >> 1)) & 0xFFu));
        blanks += static_cast<std::size_t>(bitCount(laneBits(_mm_cmpeq_epi16(v, _mm_set1_epi16(u' ')))));
        last = letters >> 7;
    }
#endif
    for (; i < n; ++i) {
        const unsigned english = isLetter(begin[i]);
        changes += english != last;
        blanks += begin[i] == u' ';
        last = english;
    }
    // The walk runs over the double-width text, where a blank counts twice.
    const std::size_t walkLength = n + blanks;
    std::u16string out(walkLength + changes * TagLength + TagWriter::Slack, u'\0');
    char16_t* const base = out.data();
    TagWriter writer(first);
    char16_t* o = base;
    if (!progress) {
        o = writer.write(begin, begin + n, o);
    } else {
        // The progress bar hears of the position before each character whose percentage
        // ((position + 2) × 100 / length, at most 100) is new. Between reports the text goes in
        // pieces short enough that no report falls inside one (a character moves the position by
        // two at most).
        std::size_t i = 0, position = 0, nextReport = 0;
        int shown = -1;
        while (i < n) {
            if (position >= nextReport) {
                const int percent = static_cast<int>(std::min<std::size_t>(100, (position + 2) * 100 / walkLength));
                if (percent != shown) progress(shown = percent);
                // The first position whose percentage is one more.
                nextReport = shown >= 100 ? SIZE_MAX
                                          : ((static_cast<std::size_t>(shown) + 1) * walkLength + 99) / 100 - 2;
                if (nextReport <= position) nextReport = position + 1;
            }
            const std::size_t piece =
                nextReport == SIZE_MAX ? n - i : std::min(n - i, std::max<std::size_t>(1, (nextReport - position) / 2));
            o = writer.write(begin + i, begin + i + piece, o);
            i += piece;
            position = static_cast<std::size_t>(o - base) - writer.tags() * TagLength;
        }
    }
    if (writer.last() != 2) state = writer.last() ? TagState::English : TagState::Chinese;
    out.resize(static_cast<std::size_t>(o - base));
    return out;
}

std::u16string escapeMarkup(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::u16string chineseFullStops(std::u16string_view text) {
    std::u16string out(text);
    std::replace(out.begin(), out.end(), u'.', u'。');
    return out;
}

int rateForSpeed(ReadingSpeed speed, int baseRate) {
    const int offset = speed == ReadingSpeed::Slow ? -5 : speed == ReadingSpeed::Fast ? 5 : 0;
    return std::clamp(baseRate + offset, MinRate, MaxRate);
}

}  // namespace tessarin
