#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessarin {

// The sort keys of a list's texts side by side in one buffer, and their stable order. The order is
// found by radix passes over the keys' first eight bytes, then over the next eight bytes of the
// entries that tie, and so on: the work grows with the list's length times the bytes needed to
// tell its keys apart, and a key's bytes are read again only where it ties with others, which keeps
// long lists fast when they no longer fit the processor's caches.
class SortKeyList {
public:
    // `expected`: how many keys will be added (the buffer is sized from the first ones).
    explicit SortKeyList(std::size_t expected);

    // Append the next key's bytes here, then call endKey().
    std::string& buffer() { return buffer_; }
    void endKey();
    std::size_t size() const { return items_.size(); }

    // The keys' positions ordered by their keys compared byte by byte (as unsigned bytes, a key
    // before every longer key it begins), equal keys in the order they were added. Once per list:
    // the sort works in the list's own records.
    std::vector<int> stableOrder();

private:
    // `chunk`: eight of the key's bytes at the depth being sorted, `next`: the eight after them,
    // both taken while the key was still in the cache. Keys equal up to that depth order by the
    // chunk, then by how many bytes they have left (counted up to nine): on equal chunks the key
    // that ends first is the smaller, and only keys with more than eight bytes left need a deeper
    // look.
    struct Item {
        std::uint64_t chunk;
        std::uint64_t next;
        std::uint32_t index;
        std::uint32_t length;

        std::uint32_t tail(std::size_t depth) const;
    };
    // Items equal in their first `depth` bytes, to be ordered by the rest of their keys.
    struct Tie {
        Item* first;
        std::size_t count;
        std::size_t depth;
    };
    std::uint64_t chunkAt(std::size_t key, std::size_t depth) const;
    void sortRun(Item* first, std::size_t count, std::size_t depth, Item* scratch, std::vector<Tie>& ties) const;

    std::size_t expected_;
    std::string buffer_;
    std::vector<std::size_t> start_{0};
    std::vector<Item> items_;
};

}  // namespace tessarin
