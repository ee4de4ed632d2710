#include "language/chinese_variants.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>

namespace tessarin {

namespace {

// One code unit for every code unit: a conversion is one load per character.
using VariantTable = std::array<char16_t, 0x10000>;

std::unique_ptr<const VariantTable> makeTable(const char16_t* pairs) {
    auto table = std::make_unique<VariantTable>();
    for (std::size_t i = 0; i < table->size(); ++i) (*table)[i] = static_cast<char16_t>(i);
    const std::u16string_view all(pairs);
    for (std::size_t i = 0; i + 1 < all.size(); i += 2) (*table)[all[i]] = all[i + 1];
    return table;
}

std::u16string mapped(std::u16string_view text, const VariantTable& table) {
    std::u16string out(text.size(), u'\0');
    const char16_t* from = text.data();
    const char16_t* const end = from + text.size();
    const char16_t* const map = table.data();
    char16_t* to = out.data();
    // Sixteen independent lookups at a time keep the loads in flight, and their results leave in
    // two 16-byte stores rather than sixteen small ones.
    constexpr std::ptrdiff_t Block = 16;
    for (; end - from >= Block; from += Block, to += Block) {
        char16_t block[Block];
        for (std::ptrdiff_t k = 0; k < Block; ++k) block[k] = map[from[k]];
        std::memcpy(to, block, sizeof block);
    }
    for (; from < end; ++from, ++to) *to = map[*from];
    return out;
}

}  // namespace

std::u16string toTraditional(std::u16string_view text) {
    static const std::unique_ptr<const VariantTable> table = makeTable(variant_pairs::SimplifiedToTraditional);
    return mapped(text, *table);
}

std::u16string toSimplified(std::u16string_view text) {
    static const std::unique_ptr<const VariantTable> table = makeTable(variant_pairs::TraditionalToSimplified);
    return mapped(text, *table);
}

}  // namespace tessarin
