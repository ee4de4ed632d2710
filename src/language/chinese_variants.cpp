#include "language/chinese_variants.h"

#include <array>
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
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = table[text[i]];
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
