// Stream files (".liu"): a clipboard package that the formatted view opens as a document (its
// rich text as it is, else its HTML with the basic styles, else its text).
// Oracles: a file that is not a package is refused with PackageFormatError and nothing else; the
// document made of any package is rich text that the editor's reader takes, and a package
// without rich text or HTML shows its own text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/clip_package.h"
#include "fakes/iconv_codepage.h"
#include "fuzz_rich_text.h"
#include "listtools/formatted_view.h"

using namespace tessarin;

namespace {

bool carriesFormattedText(const std::vector<PackageRecord>& records) {
    for (const PackageRecord& r : records)
        if (r.name == u"Rich Text Format" || r.name == u"HTML Format") return true;
    return false;
}

// The record of Unicode text, up to its terminator (the stream's bytes are little-endian).
std::u16string unicodeText(const std::vector<PackageRecord>& records) {
    for (const PackageRecord& r : records) {
        if (r.format != cf::UnicodeText || !r.name.empty()) continue;
        std::u16string text(r.data.size() / 2, u'\0');
        if (!text.empty()) std::memcpy(text.data(), r.data.data(), text.size() * sizeof(char16_t));
        return text.substr(0, text.find(u'\0'));
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fakes::IconvCodepage gbk;
    std::vector<PackageRecord> records;
    try {
        records = decodePackage(Bytes(data, data + size));
    } catch (const PackageFormatError&) {
        return 0;  // "这个文件不是有效的流文件，无法调入"
    }
    const StyledText shown = parseRtf(FormattedView::documentOf(records, {}, gbk), gbk);
    if (!carriesFormattedText(records))
        FUZZ_CHECK(fuzzing::shownText(shown) == fuzzing::shownText(fromPlainText(unicodeText(records))));
    return 0;
}
