/*
 * Checks that SimpleTextCompare's sort keys, compared as byte strings, order every pair of sample
 * texts exactly as compare does, equal keys for ties included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_compare.h"

using namespace tessarin;

namespace {

int keyOrder(const TextCompare& compare, std::u16string_view a, std::u16string_view b) {
    std::string ka, kb;
    compare.appendSortKey(a, ka);
    compare.appendSortKey(b, kb);
    // Turns the byte-wise key order into -1, 0 or 1 to match compare's sign.
    return ka < kb ? -1 : (ka == kb ? 0 : 1);
}

}  // namespace

// Long lists sort by keys: the key order must be the comparison's order, ties included.
TEST(TextCompare, SortKeysOrderAsTheComparison) {
    const SimpleTextCompare compare;
    const std::vector<std::u16string> texts = {u"", u"a", u"A", u"ab", u"aB", u"abc", u"b", u"Z", u"z0",
                                               u"中文", u"中", u"文件", u"1", u"10", u"9", u"a b", u"a\r\nb"};
    for (const auto& a : texts)
        for (const auto& b : texts) {
            const int c = compare.compare(a, b);
            EXPECT_EQ(keyOrder(compare, a, b), c < 0 ? -1 : (c == 0 ? 0 : 1));
        }
}
