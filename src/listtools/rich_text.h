#pragma once
// Formatted text between the forms the formatted view meets: the rich text its editor speaks,
// the HTML of web copies and of ".htm" files, and plain text. What is carried over are the basic
// styles: bold, italic, underline, font, size and colour, and the line breaks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/types.h"

namespace tessarin {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::u16string font;                  // empty: the document's font
    int halfPoints = 0;                   // 0: the document's size
    std::optional<std::uint32_t> colour;  // 0xRRGGBB; nothing: the text colour
    bool operator==(const TextStyle&) const = default;
};

// A piece of text in one style; '\n' breaks a line.
struct StyledRun {
    std::u16string text;
    TextStyle style;
    bool operator==(const StyledRun&) const = default;
};
using StyledText = std::vector<StyledRun>;

// Appends text in a style, joining it to the last run when the style is the same.
void appendRun(StyledText& runs, std::u16string_view text, const TextStyle& style);
// The characters without their styles, line breaks as CR LF.
std::u16string plainText(const StyledText& runs);
// Plain text (CR LF, CR or LF line breaks) as one unstyled run.
StyledText fromPlainText(std::u16string_view text);

// HTML (a document or a fragment, already decoded). Text between the clipboard's fragment
// markers only, when they are there; the styles of the elements around them still apply.
StyledText parseHtml(std::u16string_view html);
// A whole UTF-8 HTML document with the runs' styles.
std::string toHtml(const StyledText& runs);
// The bytes of an ".htm" file as text: a byte order mark or a declared charset decides (UTF-8,
// UTF-16, the system code page for GB2312/GBK); undeclared bytes are UTF-8 when they are valid
// UTF-8, else the system code page.
std::u16string decodeHtmlFile(std::string_view bytes, const Codepage& codepage);
// The HTML of a clipboard "HTML Format" block (UTF-8 with its offset header), decoded.
std::optional<std::u16string> clipboardHtml(const Bytes& block);

// Rich text. The reader takes the fonts, colours and the styles above from any RTF and drops
// what it does not show (pictures, fields' instructions, document information); bytes of the
// document's code page are read through the system code page.
StyledText parseRtf(std::string_view rtf, const Codepage& codepage);
std::string toRtf(const StyledText& runs, const Codepage& codepage);

// The font-size box of the formatted view: HTML sizes 1 to 7 and the points they stand for.
inline constexpr int kHtmlSizePoints[7] = {8, 10, 12, 14, 18, 24, 36};
inline constexpr std::u16string_view kFontSizeItems[7] = {u"1  (  8 pt)", u"2  (10 pt)", u"3  (12 pt)", u"4  (14 pt)",
                                                           u"5  (18 pt)", u"6  (24 pt)", u"7  (36 pt)"};
// The item (0 to 6) that shows a size in points; -1 for a size between the items.
int fontSizeItem(int points);
// An HTML size attribute ("1" to "7", "+1", "-2" from 3) as points; nothing when it is not one.
std::optional<int> htmlSizePoints(std::u16string_view size);

}  // namespace tessarin
