// The entry file readers (ANSI, UTF-8, UTF-16), chosen from the head of the input as a file's
// head chooses them. Oracles:
// - the two ways of reading (decoded strings, shared texts that keep UTF-8 lines undecoded) give
//   the same entries, the same messages in the same places, and the same first units;
// - the UTF-8 writer gives the same bytes from either form;
// - a list written as UTF-8 reads back as the same entries, unless an entry holds a line that
//   reads as a block marker (the format cannot hold those) or a lone surrogate (no UTF-8 form).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "core/entry_file.h"
#include "fakes/iconv_codepage.h"
#include "fuzz_check.h"

using namespace tessarin;

namespace {

struct Reading {
    std::vector<std::u16string> entries;
    std::vector<std::u16string> events;  // messages and entries in order
};

EntryReader open(const std::string& bytes, std::vector<std::u16string>& events) {
    static const fakes::IconvCodepage gbk;
    auto sink = [&events](std::u16string_view m) { events.push_back(u"message: " + std::u16string(m)); };
    const TextEncoding encoding = detectEncodingFromHead(std::string_view(bytes).substr(0, 2));
    if (encoding == TextEncoding::Ansi) return EntryReader::ansi(bytes, gbk, sink);
    return EntryReader::unicode(bytes, encoding, sink);
}

bool hasMarkerLine(std::u16string_view text) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t crlf = text.find(u"\r\n", start);
        const std::u16string_view line = trimBlanks(text.substr(start, crlf == std::u16string_view::npos ? text.npos : crlf - start));
        if (line == u"[[begin]]" || line == u"[[end]]") return true;
        if (crlf == std::u16string_view::npos) return false;
        start = crlf + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (detectEncodingFromHead(std::string_view(bytes).substr(0, 2)) == TextEncoding::UnicodeBigEndian) {
        std::vector<std::u16string> ignored;
        try {
            open(bytes, ignored);
        } catch (const std::invalid_argument&) {
            return 0;  // refused, as the loader refuses it before reading
        }
        FUZZ_CHECK(!"a big-endian file was read");
    }

    Reading plain;
    EntryReader first = open(bytes, plain.events);
    std::u16string text;
    while (first.next(text)) {
        plain.entries.push_back(text);
        plain.events.push_back(u"entry: " + text);
    }

    std::vector<std::u16string> sharedEvents;
    EntryReader second = open(bytes, sharedEvents);
    FUZZ_CHECK(second.undecodable() == first.undecodable());
    std::vector<SharedText> shared;
    SharedText item;
    while (second.next(item)) {
        shared.push_back(item);
        // Ask for a head before the whole text, so that a partly decoded line is checked too.
        std::u16string scratch;
        const std::u16string_view head(item.head(5, scratch));
        FUZZ_CHECK(head == std::u16string_view(*item).substr(0, 5));
        sharedEvents.push_back(u"entry: " + *item);
    }
    FUZZ_CHECK(sharedEvents == plain.events);

    std::vector<std::u16string_view> views(plain.entries.begin(), plain.entries.end());
    std::vector<const SharedText*> pointers;
    for (const SharedText& t : shared) pointers.push_back(&t);
    const std::string written = writeEntriesUtf8(views);
    FUZZ_CHECK(writeEntriesUtf8(pointers) == written);

    for (const auto& e : plain.entries)
        if (hasMarkerLine(e) || !isWellFormedUtf16(e)) return 0;
    Reading back;
    EntryReader again = open(written, back.events);
    while (again.next(text)) back.entries.push_back(text);
    FUZZ_CHECK(back.entries == plain.entries);
    FUZZ_CHECK(back.events.empty());  // entries were not recorded as events here: no messages
    return 0;
}
