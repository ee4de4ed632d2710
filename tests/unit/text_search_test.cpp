// The search of the search box and the find dialog: Latin, Greek and Cyrillic letters in either
// case, everything else as it stands, over UTF-16 (and UTF-8 lines for ASCII queries).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/text.h"
#include "base/text_search.h"

namespace tessarin {
namespace {

// Folds both sides unit by unit and compares at every position: the reference for the scan.
bool naiveMatch(std::u16string_view text, std::u16string_view query) {
    const std::u16string t = foldCase(text), q = foldCase(query);
    return t.find(q) != std::u16string::npos;
}

TEST(TextSearch, FoldsLettersOfLatinGreekAndCyrillicOnly) {
    struct Case {
        char16_t c, folded;
    };
    const Case cases[] = {
        {u'A', u'a'},         {u'Z', u'z'},         {u'a', u'a'},         {u'@', u'@'},      {u'[', u'['},
        {u'\u00C9', u'\u00E9'}, {u'\u00D7', u'\u00D7'},  // É; the multiplication sign is no letter
        {u'\u00DE', u'\u00FE'}, {u'\u00DF', u'\u00DF'}, {u'\u0178', u'\u00FF'},
        {u'\u0100', u'\u0101'}, {u'\u0139', u'\u013A'}, {u'\u017D', u'\u017E'},
        {u'\u0130', u'\u0130'}, {u'\u0131', u'\u0131'},  // the Turkish i's stay apart
        {u'\u0391', u'\u03B1'}, {u'\u03A3', u'\u03C3'}, {u'\u03C2', u'\u03C3'}, {u'\u0386', u'\u03AC'},
        {u'\u038F', u'\u03CE'}, {u'\u0410', u'\u0430'}, {u'\u0401', u'\u0451'},
        {u'\uFF21', u'\uFF41'}, {u'\uFF3A', u'\uFF5A'},  // full-width Ａ, Ｚ
        {u'中', u'中'},         {u'\u3000', u'\u3000'}, {u'\xD83D', u'\xD83D'},
    };
    for (const Case& c : cases) EXPECT_EQ(foldCase(c.c), c.folded) << std::hex << static_cast<int>(c.c);
    // Nothing outside ASCII folds into ASCII: an ASCII query matches the same in UTF-8 and UTF-16.
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) ASSERT_GE(foldCase(static_cast<char16_t>(c)), 0x80) << std::hex << static_cast<std::uint32_t>(c);
}

TEST(TextSearch, MatchesSubstringsCaseInsensitiveForLettersAndExactForTheRest) {
    struct Case {
        std::u16string text, query;
        bool match;
    };
    const Case cases[] = {
        {u"Clipboard History", u"history", true},  {u"Clipboard History", u"HISTORY", true},
        {u"Clipboard History", u"histories", false}, {u"剪贴板历史记录", u"历史", true},
        {u"剪贴板历史记录", u"历史纪录", false},        {u"ΣΟΦΙΑ", u"σοφια", true},
        {u"соФия", u"СОФИЯ", true},                  {u"ＡＢＣ全角", u"ａｂｃ", true},
        {u"Ａ", u"a", false},                          // full width is not ASCII
        {u"Émile", u"émi", true},                    {u"emile", u"émile", false},
        {u"表情\U0001F600符号", u"\U0001F600", true},  {u"表情?符号", u"\U0001F600", false},
        {u"abc", u"", true},                          {u"", u"a", false},
        {u"ab", u"abc", false},                       {u"aaab", u"aab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text) + " / " + utf16ToUtf8(c.query));
        const TextQuery query(c.query);
        EXPECT_EQ(query.matches(c.text), c.match);
        if (query.asciiOnly()) {
            EXPECT_EQ(query.matchesUtf8(utf16ToUtf8(c.text)), c.match);
        }
    }
}

TEST(TextSearch, ScanFindsMatchesAtEveryPositionOfLongTexts) {
    // Matches across the block boundaries of the vector scan, and near-misses around them.
    const std::u16string filler = u"中文ABCdef xyz 0123456789 剪贴板";
    for (std::size_t length = 0; length < 70; ++length) {
        std::u16string text;
        while (text.size() < length) text += filler;
        text.resize(length);
        for (const std::u16string query : {u"needle", u"NeEdLe", u"n", u"中文", u"剪贴"}) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::u16string t = text;
                t.insert(at, u"Needle");
                const TextQuery q(query);
                ASSERT_EQ(q.matches(t), naiveMatch(t, query)) << length << " " << at << " " << utf16ToUtf8(query);
                if (q.asciiOnly()) {
                    ASSERT_EQ(q.matchesUtf8(utf16ToUtf8(t)), naiveMatch(t, query));
                }
                // Cut the needle short at the end: no match may come from reading past the text.
                const std::u16string cut = t.substr(0, at + 3);
                ASSERT_EQ(q.matches(cut), naiveMatch(cut, query));
            }
        }
    }
}

TEST(TextSearch, NarrowingAQueryKeepsItsHitsAmongTheWiderOnes) {
    EXPECT_TRUE(TextQuery(u"histo").narrows(TextQuery(u"hist")));
    EXPECT_TRUE(TextQuery(u"HISTO").narrows(TextQuery(u"ist")));
    EXPECT_TRUE(TextQuery(u"abc").narrows(TextQuery(u"")));
    EXPECT_FALSE(TextQuery(u"his").narrows(TextQuery(u"hist")));
    EXPECT_FALSE(TextQuery(u"hist").narrows(TextQuery(u"hiss")));
}

}  // namespace
}  // namespace tessarin
