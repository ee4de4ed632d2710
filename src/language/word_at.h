#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tessarin {

// The word of a text that holds the character at `index`: a run of letters and digits (with the
// apostrophes and hyphens inside an English word), or a run of Chinese characters. Empty when the
// character there is a blank or a sign, or the index is past the end.
std::u16string wordAround(std::u16string_view text, std::size_t index);

}  // namespace tessarin
