// The UTF-8 checkers: the vector checker, the scalar reference and the decoder must agree on
// every input, and what they accept must decode to as many units as utf16Length says.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/text.h"
#include "base/utf8_validate.h"
#include "fuzz_check.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool reference = isValidUtf8Scalar(bytes);
    if (hasSsse3Utf8Validator()) FUZZ_CHECK(isValidUtf8Ssse3(bytes) == reference);
    FUZZ_CHECK(isValidUtf8(bytes) == reference);
    const auto decoded = utf8ToUtf16(bytes);
    FUZZ_CHECK(decoded.has_value() == reference);
    if (!reference) return 0;

    FUZZ_CHECK(utf16Length(bytes) == decoded->size());
    std::u16string bulk(bytes.size(), u'\0');
    bulk.resize(static_cast<std::size_t>(decodeValidUtf8(bytes, bulk.data()) - bulk.data()));
    FUZZ_CHECK(bulk == *decoded);
    // Valid UTF-8 holds no lone surrogates, so encoding gives the same bytes back.
    FUZZ_CHECK(utf16ToUtf8(*decoded) == bytes);
    FUZZ_CHECK(utf8Length(*decoded) == bytes.size());
    return 0;
}
