#pragma once
// The rewrites of one entry's text and the counts, as plain functions of the text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace tessarin {

// "所有跳格符（tab）替换为换行符（enter）": every TAB becomes CR LF.
std::u16string tabsToLineBreaks(std::u16string_view text);
// "所有换行符（enter）替换为跳格符（tab）": every CR LF becomes one TAB; a CR or LF alone stays.
std::u16string lineBreaksToTabs(std::u16string_view text);

// The text as the system code page gives it back: characters it cannot hold become '?'.
std::u16string throughCodepage(std::u16string_view text, const Codepage& codepage);
// Whether the code page holds every character of the text (the round trip changes nothing).
bool codepageHolds(std::u16string_view text, const Codepage& codepage);
// "转换为大写" / "转换为小写": the text through the code page, its ASCII letters converted.
std::u16string ansiUpper(std::u16string_view text, const Codepage& codepage);
std::u16string ansiLower(std::u16string_view text, const Codepage& codepage);
// "清除数据中字符 $A1$A1": the text through the code page without its full-width spaces (A1 A1
// in GBK), matched on character boundaries.
std::u16string removeFullWidthSpaces(std::u16string_view text, const Codepage& codepage);

// "查找所有（#？）符替换为（#？）符": every character whose code in upper-case hexadecimal with
// at least two digits ("7D", "0A", "4E2D") equals `code` exactly becomes `replacement`.
std::u16string replaceByHexCode(std::u16string_view text, std::u16string_view code, char16_t replacement);
// The replacement character of an answer: the low byte of the hexadecimal number, as one byte
// of the code page. Nothing when the answer is not a hexadecimal number.
std::optional<char16_t> hexReplacementCharacter(std::u16string_view answer, const Codepage& codepage);

// "去掉多余后缀（原文链接：http://...）": the text without its last line and the line breaks in
// front of it. Nothing when the text holds no "http://" or no CR LF (the command does nothing).
std::optional<std::u16string> withoutLinkSuffix(std::u16string_view text);

// A blank entry for "过滤掉所有空行或空格行": nothing but characters up to the space (code <= 32).
bool isBlankEntry(std::u16string_view text);

// The boxes of the counts.
std::u16string wordCountMessage(std::u16string_view text, const Codepage& codepage);
std::u16string totalsMessage(int entries, int checked);

}  // namespace tessarin
