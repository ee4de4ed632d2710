// The clipboard package reader. Whatever it accepts must survive a round trip: the records it
// gives encode to a stream that decodes to the same records and encodes to the same bytes.
#include <cstddef>
#include <cstdint>

#include "core/clip_package.h"
#include "fuzz_check.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes stream(data, data + size);
    std::vector<PackageRecord> records;
    try {
        records = decodePackage(stream);
    } catch (const PackageFormatError&) {
        return 0;  // a damaged stream is refused, which is all a reader may do with it
    }
    const Bytes encoded = encodePackage(records);
    const std::vector<PackageRecord> again = decodePackage(encoded);
    FUZZ_CHECK(again == records);
    FUZZ_CHECK(encodePackage(again) == encoded);
    return 0;
}
