// The rewrites of an entry's text and the counts, as functions of the text, with code page 936.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "fakes/iconv_codepage.h"
#include "listtools/text_transforms.h"

namespace tessarin {
namespace {

const fakes::IconvCodepage gbk;
// U+1F600 (outside GBK) as its surrogate pair.
const std::u16string Smile = u"\U0001F600";

std::string trace(std::u16string_view text) { return utf16ToUtf8(text); }

TEST(TextTransforms, TabsAndLineBreaks) {
    struct Case {
        std::u16string text, tabsToBreaks, breaksToTabs;
    };
    const Case cases[] = {
        {u"a\tb\tc", u"a\r\nb\r\nc", u"a\tb\tc"},
        {u"a\r\nb\r\n", u"a\r\nb\r\n", u"a\tb\t"},                    // a line break at the end too
        {u"a\rb\nc\r", u"a\rb\nc\r", u"a\rb\nc\r"},                   // CR or LF alone stays
        {u"\t\t", u"\r\n\r\n", u"\t\t"},
        {u"全角\u3000空格\t" + Smile, u"全角\u3000空格\r\n" + Smile, u"全角\u3000空格\t" + Smile},
        {u"", u"", u""},
        {u"\r\r\n\n", u"\r\r\n\n", u"\r\t\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(trace(c.text));
        EXPECT_EQ(tabsToLineBreaks(c.text), c.tabsToBreaks);
        EXPECT_EQ(lineBreaksToTabs(c.text), c.breaksToTabs);
    }
    // Without CR LF to begin with, there and back gives the text again.
    for (const std::u16string text : {u"a\tb", u"\t中\t文\t", u"x\ry\nz\t"})
        EXPECT_EQ(lineBreaksToTabs(tabsToLineBreaks(text)), text) << trace(text);
}

TEST(TextTransforms, CaseConversionsPassTheCodePage) {
    struct Case {
        std::u16string text, upper, lower;
    };
    const Case cases[] = {
        {u"Hello, World!", u"HELLO, WORLD!", u"hello, world!"},
        {u"中文abc混合XYZ", u"中文ABC混合XYZ", u"中文abc混合xyz"},
        // Letters outside ASCII stay; GBK holds Greek, and é among its pinyin letters.
        {u"αβγ é", u"αβγ é", u"αβγ é"},
        // A character outside GBK becomes a question mark (a surrogate pair, one mark).
        {u"a" + Smile + u"b", u"A?B", u"a?b"},
        // Double-byte characters whose second byte equals an ASCII letter stay whole (乤 is 81 61,
        // 亃 is 81 7A in GBK).
        {u"乤亃a", u"乤亃A", u"乤亃a"},
        {u"\t\r\n", u"\t\r\n", u"\t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(trace(c.text));
        EXPECT_EQ(ansiUpper(c.text, gbk), c.upper);
        EXPECT_EQ(ansiLower(c.text, gbk), c.lower);
    }
    EXPECT_TRUE(codepageHolds(u"中文 abc\r\n全角\u3000", gbk));
    EXPECT_FALSE(codepageHolds(u"a" + Smile, gbk));
    EXPECT_FALSE(codepageHolds(u"\u0E01", gbk));  // Thai
}

TEST(TextTransforms, FullWidthSpacesGoOnCharacterBoundaries) {
    EXPECT_EQ(removeFullWidthSpaces(u"\u3000前\u3000\u3000后\u3000", gbk), u"前后");
    EXPECT_EQ(removeFullWidthSpaces(u"a b\t中", gbk), u"a b\t中");  // ordinary spaces stay
    // 隆 (C2 A1) and 臁 (EC A1) end in A1: no false pair across two characters.
    EXPECT_EQ(removeFullWidthSpaces(u"隆\u3000臁", gbk), u"隆臁");
    EXPECT_EQ(removeFullWidthSpaces(Smile + u"\u3000", gbk), u"?");
}

TEST(TextTransforms, HexCodeReplacement) {
    struct Case {
        std::u16string text, code;
        char16_t replacement;
        std::u16string expected;
    };
    const Case cases[] = {
        // Every right brace becomes a tilde, the last character too.
        {u"{a}{b}", u"7D", u'~', u"{a~{b~"},
        {u"{a}{b}", u"7d", u'~', u"{a}{b}"},  // lower-case digits match nothing
        {u"a\nb\n", u"0A", u' ', u"a b "},    // at least two digits
        {u"a\nb", u"A", u' ', u"a\nb"},
        {u"中文中", u"4E2D", u'*', u"*文*"},    // codes above 255 with four digits
        {u"", u"41", u'B', u""},
        {Smile, u"D83D", u'?', u"?\xDE00"},    // one unit of a pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(trace(c.text) + " " + trace(c.code));
        EXPECT_EQ(replaceByHexCode(c.text, c.code, c.replacement), c.expected);
    }
}

TEST(TextTransforms, HexReplacementCharacterIsOneByteOfTheCodePage) {
    struct Case {
        std::u16string answer;
        std::optional<char16_t> expected;
    };
    const Case cases[] = {
        {u"7E", u'~'},  {u" 7e ", u'~'}, {u"41", u'A'},        {u"141", u'A'},     // the low byte
        {u"0", u'\0'},  {u"FFFFFFFF", u'?'},                                        // a lone FF: any
        {u"80", u'\u20AC'},                                                          // the euro in 936
        {u"zz", std::nullopt}, {u"7G", std::nullopt}, {u"123456789", std::nullopt},  // not a number
        {u"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(trace(c.answer));
        const std::optional<char16_t> got = hexReplacementCharacter(c.answer, gbk);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (c.answer == u"FFFFFFFF") continue;  // whatever the code page makes of a lone FF
        if (got) {
            EXPECT_EQ(*got, *c.expected);
        }
    }
}

TEST(TextTransforms, LinkSuffixRemoval) {
    struct Case {
        std::u16string text;
        std::optional<std::u16string> expected;
    };
    const Case cases[] = {
        {u"正文第一行\r\n正文第二行\r\n原文链接：http://example.com/a", u"正文第一行\r\n正文第二行"},
        {u"正文\r\n\r\n\r\n原文链接：http://x", u"正文"},            // the breaks in front go too
        {u"  正文 http://x\r\n最后一行  \r\n", u"正文 http://x"},    // trimmed first, any last line goes
        {u"正文\r\n原文链接：https://x", std::nullopt},               // no "http://"
        {u"http://x 一行", std::nullopt},                              // no line break
        {u"\r\nhttp://x", u"http://x"},                                // the break is trimmed away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(trace(c.text));
        EXPECT_EQ(withoutLinkSuffix(c.text), c.expected);
    }
}

TEST(TextTransforms, BlankEntriesAndCounts) {
    for (const std::u16string blank : {u"", u" ", u"\t\r\n", u"  \x01 "}) EXPECT_TRUE(isBlankEntry(blank));
    for (const std::u16string text : {u"a", u" . ", u"\u3000", u"\u00A0"}) EXPECT_FALSE(isBlankEntry(text));

    EXPECT_EQ(wordCountMessage(u"中文ab", gbk), u"按英文字符算字数为：6\r按中文字符算字数为：4");
    EXPECT_EQ(wordCountMessage(Smile, gbk), u"按英文字符算字数为：1\r按中文字符算字数为：2");
    EXPECT_EQ(totalsMessage(12, 3), u"记录总数=12\r\r打钩的记录总数=3");
}

}  // namespace
}  // namespace tessarin
