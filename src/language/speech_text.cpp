#include "language/speech_text.h"

#include <algorithm>
#include <array>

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
constexpr std::array<char16_t, 128> WideForms = wideForms();

// A letter's full-width lower-case form, or 0 when the character is no letter (ASCII or full-width).
constexpr char16_t fullWidthLetter(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(u'ａ' + (c - u'a'));
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(u'ａ' + (c - u'A'));
    if (c >= u'ａ' && c <= u'ｚ') return c;
    if (c >= u'Ａ' && c <= u'Ｚ') return static_cast<char16_t>(u'ａ' + (c - u'Ａ'));
    return 0;
}

}  // namespace

std::u16string tagMixedText(std::u16string_view text, TagState& state, const std::function<void(int)>& progress) {
    std::u16string out;
    // Most texts change languages a few times per line: the tags rarely double the length.
    out.reserve(text.size() + text.size() / 2 + 32);
    // The position runs over the double-width text, where a blank counts twice.
    std::size_t length = 0;
    for (char16_t c : text) length += c == u' ' ? 2 : 1;
    std::size_t position = 0;
    int shown = -1;
    auto walked = [&](std::size_t count) {
        if (!progress) {
            position += count;
            return;
        }
        for (std::size_t i = 0; i < count; ++i, ++position) {
            const int percent = static_cast<int>(std::min<std::size_t>(100, (position + 2) * 100 / length));
            if (percent != shown) progress(shown = percent);
        }
    };
    for (char16_t c : text) {
        if (const char16_t letter = fullWidthLetter(c)) {
            if (state != TagState::English) out += EnglishTag;
            out += letter;
            state = TagState::English;
            walked(1);
            continue;
        }
        if (state != TagState::Chinese) out += ChineseTag;
        state = TagState::Chinese;
        if (c == u' ') {
            out += u"  ";
            walked(2);
            continue;
        }
        out += c < 128 && WideForms[c] ? WideForms[c] : c;
        walked(1);
    }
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
