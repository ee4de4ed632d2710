/*
 * Rewrites one list entry's text as plain functions: swapping tabs and CR LF pairs, code-page
 * round trips, replacing characters by their hexadecimal code, cutting a trailing link line, a
 * blank test and the count messages. The code-page functions run the text through Codepage::toAnsi
 * and then fromAnsi, so their result is the text as the code page gives it back. The case and
 * full-width-space rewrites work on that round-tripped text, not on the input.
 */
#include "listtools/text_transforms.h"

#include "base/text.h"

namespace tessarin {

std::u16string tabsToLineBreaks(std::u16string_view text) {
    std::u16string out;
    // Reserves the input length; each TAB adds one unit more, so "a\tb" (3 units) gives "a\r\nb"
    // (4 units).
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'\t')
            out += u"\r\n";
        else
            out += c;
    }
    return out;
}

std::u16string lineBreaksToTabs(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the CR LF pair collapses: "a\r\nb" gives "a\tb", while a lone "\r" or "\n" is
        // copied as it is. The bounds test keeps a trailing CR from reading past the end.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            out += u'\t';
            // Skips the LF that the TAB already stands for.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::u16string throughCodepage(std::u16string_view text, const Codepage& codepage) {
    return codepage.fromAnsi(codepage.toAnsi(text));
}

bool codepageHolds(std::u16string_view text, const Codepage& codepage) {
    // Equal only when the round trip changed no unit.
    return throughCodepage(text, codepage) == text;
}

namespace {

// The ASCII letters are the same bytes in every ANSI code page and never part of a double-byte
// character's lead, so converting them after the round trip is converting them on character
// boundaries (a trail byte that happens to equal a letter stays as it is).
std::u16string convertAsciiLetters(std::u16string text, char16_t from, char16_t to) {
    // XOR with 0x20 flips the case of an ASCII letter, e.g. 'a' (0x61) to 'A' (0x41); units
    // outside [from, to] stay unchanged.
    for (char16_t& c : text)
        if (c >= from && c <= to) c = static_cast<char16_t>(c ^ 0x20);
    return text;
}

}  // namespace

std::u16string ansiUpper(std::u16string_view text, const Codepage& codepage) {
    return convertAsciiLetters(throughCodepage(text, codepage), u'a', u'z');
}

std::u16string ansiLower(std::u16string_view text, const Codepage& codepage) {
    return convertAsciiLetters(throughCodepage(text, codepage), u'A', u'Z');
}

std::u16string removeFullWidthSpaces(std::u16string_view text, const Codepage& codepage) {
    // A1 A1 on a character boundary is the full-width space, whatever it came back as.
    const std::string fullWidth = codepage.toAnsi(u"\u3000");
    // Comparing against the round-tripped form matches whatever the round trip makes of U+3000,
    // not the literal U+3000.
    const std::u16string space = codepage.fromAnsi(fullWidth);
    std::u16string out;
    for (char16_t c : throughCodepage(text, codepage))
        if (std::u16string_view(&c, 1) != space) out += c;
    return out;
}

std::u16string replaceByHexCode(std::u16string_view text, std::u16string_view code, char16_t replacement) {
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    std::u16string out(text);
    std::u16string hex;
    for (char16_t& c : out) {
        hex.clear();
        // Hex digits are prepended, most significant first, and padded to two: 0x0A gives "0A", 0
        // gives "00", 0x4E2D gives "4E2D". The match is exact, so "a", "7d" or "0x7D" never match.
        for (unsigned v = c; v != 0 || hex.size() < 2; v >>= 4) hex.insert(hex.begin(), Digits[v & 0xF]);
        if (hex == code) c = replacement;
    }
    return out;
}

std::optional<char16_t> hexReplacementCharacter(std::u16string_view answer, const Codepage& codepage) {
    const std::u16string_view digits = trimBlanks(answer);
    // A 32-bit number at most, as the number parser reads it.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    unsigned value = 0;
    for (char16_t c : digits) {
        unsigned d = 0;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else
            return std::nullopt;
        // Shifts in one digit per character: "4E" gives 0x4E.
        value = value << 4 | d;
    }
    const char byte = static_cast<char>(value & 0xFF);
    // Only the low byte counts: "1A3" gives 0xA3. Below 0x80 it is returned directly, e.g. "41"
    // gives 'A'.
    if ((value & 0xFF) < 0x80) return static_cast<char16_t>(value & 0xFF);
    const std::u16string converted = codepage.fromAnsi(std::string_view(&byte, 1));
    // A byte of 0x80 or more is converted by the code page; if the conversion is empty, the result
    // is '?'.
    return converted.empty() ? u'?' : converted[0];
}

std::optional<std::u16string> withoutLinkSuffix(std::u16string_view text) {
    if (text.find(u"http://") == std::u16string_view::npos || text.find(u"\r\n") == std::u16string_view::npos)
        return std::nullopt;
    std::u16string trimmed(trimBlanks(text));
    const std::size_t last = trimmed.rfind(u"\r\n");
    // Trimming may remove the only CR LF; the trimmed text is then returned whole.
    if (last == std::u16string::npos) return trimmed;
    std::size_t start = last;
    while (start >= 2 && trimmed[start - 2] == u'\r' && trimmed[start - 1] == u'\n') start -= 2;
    // When nothing but line breaks precedes the last line, the text is kept rather than emptied.
    if (start == 0) return trimmed;
    trimmed.resize(start);
    return trimmed;
}

bool isBlankEntry(std::u16string_view text) { return trimBlanks(text).empty(); }

std::u16string wordCountMessage(std::u16string_view text, const Codepage& codepage) {
    // The first count is the length in code-page bytes, so a double-byte character counts two; the
    // second is the number of UTF-16 units.
    return u"按英文字符算字数为：" + toU16(static_cast<long long>(codepage.toAnsi(text).size())) +
           u"\r按中文字符算字数为：" + toU16(static_cast<long long>(text.size()));
}

std::u16string totalsMessage(int entries, int checked) {
    return u"记录总数=" + toU16(entries) + u"\r\r打钩的记录总数=" + toU16(checked);
}

}  // namespace tessarin
