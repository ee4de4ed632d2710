#include "listtools/sort_key_list.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/prefetch.h"

namespace tessarin {

namespace {

constexpr std::size_t ChunkBytes = 8;
// Below this many entries a run is sorted by insertion; above, by radix passes.
constexpr std::size_t InsertionLimit = 32;
// How many ties ahead their keys are asked for.
constexpr std::size_t TiesAhead = 4;
// Where the buffer's size is estimated from the keys added so far.
constexpr std::size_t EstimateAfter = 256;

// Up to eight bytes as one big-endian number, zero-padded: numbers order as the bytes do.
std::uint64_t bigEndian(const char* p, std::size_t count) {
    std::uint64_t v = 0;
    for (std::size_t b = 0; b < ChunkBytes; ++b) v = (v << 8) | (b < count ? static_cast<unsigned char>(p[b]) : 0u);
    return v;
}

// Stable: an item passes only the items it is strictly less than.
template <class T, class Less>
void insertionSort(T* first, std::size_t count, const Less& less) {
    for (std::size_t i = 1; i < count; ++i) {
        const T item = first[i];
        std::size_t j = i;
        for (; j > 0 && less(item, first[j - 1]); --j) first[j] = first[j - 1];
        first[j] = item;
    }
}

// Stable radix sort of items by their chunk, then their tail at `depth`. Least significant digit
// first: the tail, then the chunk's bytes from the last to the first; a pass whose digit is the
// same for every item is skipped.
template <class T>
void radixSort(T* first, std::size_t count, std::size_t depth, T* scratch) {
    constexpr std::size_t Digits = ChunkBytes + 1;
    std::array<std::array<std::size_t, 256>, Digits> counts{};
    const auto digit = [depth](const T& item, std::size_t d) -> std::size_t {
        return d == 0 ? item.tail(depth) : static_cast<std::size_t>((item.chunk >> (8 * (d - 1))) & 0xFF);
    };
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t d = 0; d < Digits; ++d) ++counts[d][digit(first[i], d)];
    const auto same = [&](std::size_t d) { return std::find(counts[d].begin(), counts[d].end(), count) != counts[d].end(); };
    // Turns a digit's counts into the positions where its buckets begin.
    const auto positions = [&](std::size_t d) {
        std::size_t sum = 0;
        for (std::size_t& v : counts[d]) {
            const std::size_t here = v;
            v = sum;
            sum += here;
        }
    };
    T* from = first;
    T* to = scratch;
    for (std::size_t d = 0; d < Digits; ++d) {
        if (same(d)) continue;
        positions(d);
        for (std::size_t i = 0; i < count; ++i) to[counts[d][digit(from[i], d)]++] = from[i];
        std::swap(from, to);
    }
    if (from != first) std::copy(from, from + count, first);
}

}  // namespace

std::uint32_t SortKeyList::Item::tail(std::size_t depth) const {
    return static_cast<std::uint32_t>(std::min<std::size_t>(length - depth, ChunkBytes + 1));
}

SortKeyList::SortKeyList(std::size_t expected) : expected_(expected) {
    start_.reserve(expected + 1);
    items_.reserve(expected);
}

void SortKeyList::endKey() {
    const std::size_t from = start_.back();
    const std::size_t length = buffer_.size() - from;
    const auto head = [&](std::size_t at) {
        return at < length ? bigEndian(buffer_.data() + from + at, std::min(ChunkBytes, length - at)) : 0;
    };
    items_.push_back({head(0), head(ChunkBytes), static_cast<std::uint32_t>(items_.size()),
                      static_cast<std::uint32_t>(length)});
    start_.push_back(buffer_.size());
    // One allocation for the whole buffer rather than a copy at every doubling.
    if (size() == EstimateAfter && expected_ > EstimateAfter)
        buffer_.reserve(buffer_.size() / EstimateAfter * expected_ * 5 / 4);
}

std::uint64_t SortKeyList::chunkAt(std::size_t key, std::size_t depth) const {
    const std::size_t from = start_[key] + depth;
    const std::size_t end = start_[key + 1];
    return from < end ? bigEndian(buffer_.data() + from, std::min(ChunkBytes, end - from)) : 0;
}

std::vector<int> SortKeyList::stableOrder() {
    std::vector<Item> scratch(items_.size());
    std::vector<Tie> ties;
    sortRun(items_.data(), items_.size(), 0, scratch.data(), ties);
    // The tied keys lie scattered in the buffer: their offsets are asked for two steps ahead,
    // their remaining bytes one step ahead, so that the cache misses overlap.
    const auto ask = [&](std::size_t t, bool bytes) {
        if (t >= ties.size()) return;
        for (const Item* item = ties[t].first; item != ties[t].first + ties[t].count; ++item) {
            if (bytes)
                prefetchRange(buffer_.data() + start_[item->index] + ties[t].depth, item->length - ties[t].depth);
            else
                prefetch(&start_[item->index]);
        }
    };
    for (std::size_t t = 0; t < ties.size(); ++t) {
        ask(t + 2 * TiesAhead, false);
        ask(t + TiesAhead, true);
        const std::size_t depth = ties[t].depth;
        const auto rest = [&](const Item& item) {
            return std::string_view(buffer_).substr(start_[item.index] + depth, item.length - depth);
        };
        insertionSort(ties[t].first, ties[t].count, [&](const Item& x, const Item& y) { return rest(x) < rest(y); });
    }
    std::vector<int> order(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) order[i] = static_cast<int>(items_[i].index);
    return order;
}

// Sorts `count` items whose keys are equal in their first `depth` bytes, stably.
void SortKeyList::sortRun(Item* first, std::size_t count, std::size_t depth, Item* scratch, std::vector<Tie>& ties) const {
    if (depth > ChunkBytes && count <= InsertionLimit) {
        // A few keys tied beyond the bytes kept in the items, mostly two: their remaining bytes
        // are compared at the end, all such ties in one pass that asks for the keys ahead.
        ties.push_back({first, count, depth});
        return;
    }
    // The first sixteen bytes are in the items already.
    if (depth == ChunkBytes)
        for (std::size_t i = 0; i < count; ++i) first[i].chunk = first[i].next;
    else if (depth > ChunkBytes)
        for (std::size_t i = 0; i < count; ++i) first[i].chunk = chunkAt(first[i].index, depth);
    const auto less = [depth](const Item& x, const Item& y) {
        return x.chunk != y.chunk ? x.chunk < y.chunk : x.tail(depth) < y.tail(depth);
    };
    if (count <= InsertionLimit) {
        insertionSort(first, count, less);
    } else {
        radixSort(first, count, depth, scratch);
    }
    // Runs of equal chunks with more bytes left go on to the next eight bytes.
    for (std::size_t i = 0; i < count;) {
        std::size_t j = i + 1;
        while (j < count && first[j].chunk == first[i].chunk && first[j].tail(depth) == first[i].tail(depth)) ++j;
        if (j - i > 1 && first[i].tail(depth) > ChunkBytes) sortRun(first + i, j - i, depth + ChunkBytes, scratch, ties);
        i = j;
    }
}

}  // namespace tessarin
