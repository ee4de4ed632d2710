#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "listtools/sort_key_list.h"

using namespace tessarin;

namespace {

// The order std::stable_sort gives the same keys.
std::vector<int> referenceOrder(const std::vector<std::string>& keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    return order;
}

std::vector<int> radixOrder(const std::vector<std::string>& keys) {
    SortKeyList list(keys.size());
    for (const std::string& k : keys) {
        list.buffer() += k;
        list.endKey();
    }
    return list.stableOrder();
}

// Keys drawn from few byte values and lengths around the chunk boundaries (8, 16, 24 bytes), so
// that equal keys, zero bytes, keys that are prefixes of others and long common prefixes all occur.
std::vector<std::string> randomKeys(std::size_t n, const std::string& commonPrefix, unsigned seed) {
    std::mt19937 random(seed);
    const std::string alphabet{'\0', '\x01', 'a', 'b', '\x7f', '\x80', '\xff'};
    const std::vector<std::size_t> lengths{0, 1, 7, 8, 9, 15, 16, 17, 23, 24, 25, 40};
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < n; ++i) {
        std::string key = random() % 5 == 0 ? std::string() : commonPrefix;
        const std::size_t length = lengths[random() % lengths.size()];
        // Few distinct values per position: many keys tie over many chunks.
        for (std::size_t b = 0; b < length; ++b) key.push_back(alphabet[random() % (b % 9 == 3 ? 7 : 2)]);
        keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace

// The radix order must be std::stable_sort's order of the same keys, on small runs (insertion) and
// large ones (radix passes), at every depth.
TEST(SortKeyList, OrdersAsStableSortOfTheKeys) {
    const struct {
        std::size_t n;
        std::string commonPrefix;
    } cases[] = {
        {0, ""}, {1, ""}, {5, ""}, {33, ""}, {300, ""}, {5000, ""}, {300, std::string(20, 'x')},
        {3000, std::string(100, '\0')}, {3000, std::string(13, '\xff')},
        {40000, ""}, {40000, std::string(3, 'y')},
    };
    unsigned seed = 1;
    for (const auto& c : cases) {
        const std::vector<std::string> keys = randomKeys(c.n, c.commonPrefix, seed++);
        EXPECT_EQ(radixOrder(keys), referenceOrder(keys)) << "n " << c.n << ", prefix " << c.commonPrefix.size();
    }
}

TEST(SortKeyList, EqualAndEmptyKeysKeepTheirOrder) {
    const std::vector<std::string> allEqual(100, std::string(30, 'k'));
    EXPECT_EQ(radixOrder(allEqual), referenceOrder(allEqual));
    const std::vector<std::string> allEmpty(100, std::string());
    EXPECT_EQ(radixOrder(allEmpty), referenceOrder(allEmpty));
    // A key sorts before every longer key it begins, also when the rest is zero bytes.
    const std::vector<std::string> prefixes{std::string(9, '\0'), std::string(8, '\0'), "", std::string(17, '\0'),
                                            std::string(16, '\0'), std::string(1, '\0')};
    EXPECT_EQ(radixOrder(prefixes), (std::vector<int>{2, 5, 1, 0, 4, 3}));
}
