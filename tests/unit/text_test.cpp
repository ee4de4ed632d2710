#include <gtest/gtest.h>

#include "base/text.h"

using namespace tessarin;

TEST(Utf8, RoundTripsChineseAndSurrogates) {
    const std::u16string text = u"中文 abc \U0001F600";
    auto back = utf8ToUtf16(utf16ToUtf8(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, text);
}

TEST(Utf8, RefusesMalformedInput) {
    for (const char* bad : {"\xC3", "\xE4\xB8", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xE0\x80\x80", "\xE4\x41\x80",
                            "abc\xE4\xB8\xAD" "defgh\xE4\xB8"}) {
        EXPECT_FALSE(utf8ToUtf16(bad)) << bad;
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
    }
    // The checking pass and the decoder agree on the edges of the three-byte range.
    for (const char* good : {"\xE0\xA0\x80", "\xEF\xBF\xBF", "\xED\x9F\xBF", "\xEE\x80\x80"}) {
        EXPECT_TRUE(isValidUtf8(good)) << good;
        char16_t out[4];
        EXPECT_EQ(decodeValidUtf8(good, out) - out, 1);
    }
}

TEST(Text, TrimAndIntegers) {
    EXPECT_EQ(trimBlanks(u" \t[[begin]]\t "), u"[[begin]]");
    EXPECT_EQ(parseInteger(u" -12 "), -12);
    EXPECT_FALSE(parseInteger(u"12a"));
    EXPECT_FALSE(parseInteger(u""));
}

TEST(Utf8, BulkHelpersAgreeAcrossFastPaths) {
    // Long ASCII runs (the eight- and sixteen-byte paths) broken by CJK, two-byte and
    // supplementary characters at every offset.
    std::u16string text;
    for (int i = 0; i < 40; ++i) {
        text += std::u16string(static_cast<std::size_t>(i % 19), u'a');
        text += (i % 3 == 0) ? u"中" : (i % 3 == 1) ? u"é" : u"\U0001F600";
    }
    const std::string bytes = utf16ToUtf8(text);
    EXPECT_EQ(utf8Length(text), bytes.size());
    EXPECT_TRUE(isValidUtf8(bytes));
    auto back = utf8ToUtf16(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, text);
    // A bad byte right after a long ASCII run is still found.
    EXPECT_FALSE(utf8ToUtf16(std::string(33, 'a') + "\xE4\xB8"));
    EXPECT_FALSE(isValidUtf8(std::string(16, 'a') + "\x80" + std::string(16, 'a')));
}

TEST(Utf8, LoneSurrogatesBecomeReplacementCharacters) {
    const std::u16string text{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    EXPECT_EQ(utf16ToUtf8(text), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(utf8Length(text), 8u);
}
