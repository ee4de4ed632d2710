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
                            "abc\xE4\xB8\xADdefgh\xE4\xB8"}) {
        EXPECT_FALSE(utf8ToUtf16(bad)) << bad;
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
    }
    // The checking pass and the decoder agree on the edges of the three-byte range.
    for (const char* good : {"\xE0\xA0\x80", "\xEF\xBF\xBF", "\xED\x9F\xBF", "\xEE\x80\x80"}) {
        EXPECT_TRUE(isValidUtf8(good)) << good;
        char16_t out[4];
        EXPECT_EQ(decodeUtf8(good, out), 1u);
    }
}

TEST(Text, TrimAndIntegers) {
    EXPECT_EQ(trimBlanks(u" \t[[begin]]\t "), u"[[begin]]");
    EXPECT_EQ(parseInteger(u" -12 "), -12);
    EXPECT_FALSE(parseInteger(u"12a"));
    EXPECT_FALSE(parseInteger(u""));
}
