#include "language/speech_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

constexpr char16_t doubleWidth(char16_t c) {
    if (c < 128) return AsciiForms[c];
    // Full-width capitals read as the lower-case letters.
    return static_cast<char16_t>(c + (static_cast<unsigned>(c) - u'Ａ' < 26u ? 0x20 : 0));
}

}  // namespace

std::u16string tagMixedText(std::u16string_view text, TagState& state, const std::function<void(int)>& progress) {
    // Two passes: the exact length first, then the text written into place. A text changes
    // language every few characters, so the writing pass does not branch on it: it writes the
    // tag of the character's language every time and keeps it only where the language changed,
    // and writes two characters where a blank needs them, keeping one otherwise.
    constexpr std::size_t tagLength = EnglishTag.size();
    static_assert(EnglishTag.size() == ChineseTag.size());
    std::size_t outLength = 0, walkLength = 0;
    unsigned last = state == TagState::English ? 1u : state == TagState::Chinese ? 0u : 2u;
    {
        unsigned s = last;
        for (char16_t c : text) {
            const unsigned english = isLetter(c);
            const std::size_t width = c == u' ' ? 2 : 1;
            outLength += width + (english != s ? tagLength : 0);
            walkLength += width;
            s = english;
        }
    }
    // Room for the last tag and the second character that every step writes whether it keeps
    // them or not.
    std::u16string out(outLength + tagLength + 2, u'\0');
    char16_t* o = out.data();
    const char16_t* const tags[2] = {ChineseTag.data(), EnglishTag.data()};
    // The position runs over the double-width text, where a blank counts twice; the progress bar
    // hears of it only when the percentage changes.
    std::size_t position = 0, nextReport = progress ? 0 : SIZE_MAX;
    int shown = -1;
    for (char16_t c : text) {
        const unsigned english = isLetter(c);
        std::memcpy(o, tags[english], tagLength * sizeof(char16_t));
        o += english != last ? tagLength : 0;
        last = english;
        o[0] = doubleWidth(c);
        o[1] = u' ';
        const std::size_t width = c == u' ' ? 2 : 1;
        o += width;
        if (position >= nextReport) {
            const int percent = static_cast<int>(std::min<std::size_t>(100, (position + 2) * 100 / walkLength));
            if (percent != shown) progress(shown = percent);
            // The first position whose percentage is one more.
            nextReport = shown >= 100 ? SIZE_MAX
                                      : ((static_cast<std::size_t>(shown) + 1) * walkLength + 99) / 100 - 2;
            if (nextReport <= position) nextReport = position + 1;
        }
        position += width;
    }
    if (last != 2) state = last ? TagState::English : TagState::Chinese;
    out.resize(static_cast<std::size_t>(o - out.data()));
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
