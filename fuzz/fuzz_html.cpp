// The HTML readers of the formatted view: ".htm" files (a byte order mark or the declared charset
// decides the decoding) and the clipboard's "HTML Format" blocks, the same bytes as both.
// Oracles: what the reader gives, written as HTML and read again, keeps its text (a space that
// HTML would collapse is written as a no-break space), and a second round changes nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/text.h"
#include "fakes/iconv_codepage.h"
#include "fuzz_rich_text.h"

using namespace tessarin;

namespace {

StyledText readBack(const std::string& html) {
    const std::optional<std::u16string> text = utf8ToUtf16(html);
    FUZZ_CHECK(text.has_value());  // the writer's own document is UTF-8
    return parseHtml(*text);
}

// A no-break space is how a space that HTML would collapse is written.
StyledText spaced(StyledText runs) {
    for (StyledRun& run : runs)
        for (char16_t& c : run.text)
            if (c == u'\u00A0') c = u' ';
    return runs;
}

void check(const StyledText& runs) {
    fuzzing::checkRoundTrip(
        spaced(runs), [](const StyledText& r) { return toHtml(r); },
        [](const std::string& html) { return spaced(readBack(html)); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fakes::IconvCodepage gbk;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(parseHtml(decodeHtmlFile(bytes, gbk)));
    if (const std::optional<std::u16string> html = clipboardHtml(Bytes(bytes.begin(), bytes.end())))
        check(parseHtml(*html));
    return 0;
}
