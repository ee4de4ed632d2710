#pragma once
#include <string>
#include <string_view>

namespace tessarin {

// Simplified and traditional Chinese, character by character: one-to-one tables made at build time
// from OpenCC's character dictionaries (the first candidate where there are several), so the result
// is the same on every system. Characters without a counterpart stay as they are.
std::u16string toTraditional(std::u16string_view text);
std::u16string toSimplified(std::u16string_view text);

namespace variant_pairs {
// The generated pairs: "from" and "to" of each pair follow each other.
extern const char16_t SimplifiedToTraditional[];
extern const char16_t TraditionalToSimplified[];
}  // namespace variant_pairs

}  // namespace tessarin
