#pragma once
#include <string_view>

// The two UTF-8 checkers behind isValidUtf8 (base/text.h), exposed so that tests and benchmarks
// can hold them side by side. Both accept exactly the same inputs: strict UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF, no sequence cut off at the end).
namespace tessarin {

// Byte-by-byte checker: the reference, and the path on processors without SSSE3.
bool isValidUtf8Scalar(std::string_view bytes);

// True when this processor can run isValidUtf8Ssse3 (decided once).
bool hasSsse3Utf8Validator();
// Table-lookup checker on 16-byte vectors, 64 bytes per step. Only when hasSsse3Utf8Validator().
bool isValidUtf8Ssse3(std::string_view bytes);

}  // namespace tessarin
