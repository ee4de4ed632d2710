#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "core/entry_file.h"
#include "core/shared_text.h"

using namespace tessarin;

namespace {

// The texts as lines of a loaded UTF-8 list, none of them read yet.
std::vector<SharedText> loaded(const std::vector<std::u16string>& texts) {
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    EntryReader reader = EntryReader::unicode(writeEntriesUtf8(views), TextEncoding::Utf8);
    std::vector<SharedText> out;
    SharedText text;
    while (reader.next(text)) out.push_back(text);
    return out;
}

}  // namespace

TEST(SharedText, HeadsOfLoadedLinesMatchTheDecodedText) {
    // Cuts inside and around CJK characters and surrogate pairs, texts shorter than the cut,
    // blocks with their CR LFs, the empty text.
    const std::vector<std::u16string> texts{
        u"plain ascii text", u"中文在前 then ascii", u"\U0001F600\U0001F601x", u"a\U0001F600",
        u"多行\r\n第二行", u"", std::u16string(200, u'长'),
    };
    const std::size_t cuts[] = {0, 1, 2, 3, 4, 150, 1000};
    const std::vector<SharedText> lines = loaded(texts);
    ASSERT_EQ(lines.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (const std::size_t units : cuts) {
            SCOPED_TRACE(utf16ToUtf8(texts[i]) + " cut at " + std::to_string(units));
            const std::u16string expected = texts[i].substr(0, units);
            std::u16string scratch;
            EXPECT_EQ(lines[i].head(units, scratch), expected);                   // not decoded yet
            EXPECT_EQ(makeText(texts[i]).head(units, scratch), expected);          // a text of its own
        }
    }
    // Once read whole, heads come from the decoded text.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(*lines[i], texts[i]);
        std::u16string scratch;
        EXPECT_EQ(lines[i].head(3, scratch), texts[i].substr(0, 3));
    }
}
