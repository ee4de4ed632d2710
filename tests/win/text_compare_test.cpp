#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "win32/adapters/win_text_compare.h"

namespace tessarin {
namespace {

// The list sorts by the system's sort keys; they must give the order of the system comparison.
TEST(WinTextCompare, SortKeysOrderAsCompareString) {
    const win::WinTextCompare compare;
    std::vector<std::u16string> texts = {u"apple", u"Apple", u"banana", u"中文", u"文件", u"abc", u"ABD", u"1", u"10", u"9", u""};
    auto byCompare = texts;
    std::stable_sort(byCompare.begin(), byCompare.end(),
                     [&](const std::u16string& a, const std::u16string& b) { return compare.compare(a, b) < 0; });
    auto byKey = texts;
    std::stable_sort(byKey.begin(), byKey.end(), [&](const std::u16string& a, const std::u16string& b) {
        std::string ka, kb;
        compare.appendSortKey(a, ka);
        compare.appendSortKey(b, kb);
        return ka < kb;
    });
    EXPECT_EQ(byKey, byCompare);
}

}  // namespace
}  // namespace tessarin
