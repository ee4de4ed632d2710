// The rich-text reader of the formatted view (what its editor gives, Word's and WordPad's copies),
// the document's code page read through the system's (GBK here).
// Oracles: what it reads, written as rich text and read again, keeps its text, and a second round
// changes nothing (fonts, sizes, colours and styles come back as they went out).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fakes/iconv_codepage.h"
#include "fuzz_rich_text.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fakes::IconvCodepage gbk;
    const StyledText runs = parseRtf(std::string_view(reinterpret_cast<const char*>(data), size), gbk);
    fuzzing::checkRoundTrip(
        runs, [](const StyledText& r) { return toRtf(r, gbk); },
        [](const std::string& rtf) { return parseRtf(rtf, gbk); });
    return 0;
}
