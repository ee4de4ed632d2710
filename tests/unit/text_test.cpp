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
    for (const char* bad : {"\xC3", "\xE4\xB8", "\xFF", "\xC0\xAF", "\xED\xA0\x80"})
        EXPECT_FALSE(utf8ToUtf16(bad)) << bad;
}

TEST(Text, TrimAndIntegers) {
    EXPECT_EQ(trimBlanks(u" \t[[begin]]\t "), u"[[begin]]");
    EXPECT_EQ(parseInteger(u" -12 "), -12);
    EXPECT_FALSE(parseInteger(u"12a"));
    EXPECT_FALSE(parseInteger(u""));
}
