/*
 * Returns the run around a position whose characters share the class of the one there: Chinese by
 * the ranges in chinese(), or Latin letters and digits with joiners inside.
 */
#include "language/word_at.h"

namespace tessarin {

namespace {

bool chinese(char16_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); }

bool latin(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || (c >= 0xC0 && c <= 0x24F);
}

bool joiner(char16_t c) { return c == u'\'' || c == u'-' || c == 0x2019; }

}  // namespace

std::u16string wordAround(std::u16string_view text, std::size_t index) {
    if (index >= text.size()) return {};
    const char16_t at = text[index];
    const bool han = chinese(at);
    if (!han && !latin(at)) return {};
    auto inWord = [&](std::size_t i) {
        const char16_t c = text[i];
        // A Chinese start takes only Chinese, and Chinese never joins a Latin start: in u"中文abc",
        // index 0 gives "中文" and index 2 gives "abc".
        if (han) return chinese(c);
        if (latin(c)) return true;
        // "don't", "well-known": a joiner between two letters belongs to the word.
        return joiner(c) && i > 0 && i + 1 < text.size() && latin(text[i - 1]) && latin(text[i + 1]);
    };
    // In u"don't go" at index 1, the scans give begin 0 and end 5, so "don't"; the blank stops
    // them.
    std::size_t begin = index, end = index + 1;
    while (begin > 0 && inWord(begin - 1)) --begin;
    while (end < text.size() && inWord(end)) ++end;
    return std::u16string(text.substr(begin, end - begin));
}

}  // namespace tessarin
