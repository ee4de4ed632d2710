#pragma once
// Oracles shared by the harnesses of formatted text (rich text, HTML, stream files).
#include <string>

#include "fuzz_check.h"
#include "listtools/rich_text.h"

namespace fuzzing {

// The characters a document can carry: the writers leave out control characters other than the
// line break and the tab, which no editor shows.
inline std::u16string shownText(const tessarin::StyledText& runs) {
    std::u16string out;
    for (const tessarin::StyledRun& run : runs)
        for (const char16_t c : run.text)
            if (c >= 0x20 || c == u'\n' || c == u'\t') out += c;
    return out;
}

// Writing what a reader gave and reading it again keeps the text, and a second round changes
// nothing more: `write` and `read` are one format's writer and reader.
template <class Write, class Read>
void checkRoundTrip(const tessarin::StyledText& runs, Write write, Read read) {
    const tessarin::StyledText again = read(write(runs));
    FUZZ_CHECK(shownText(again) == shownText(runs));
    FUZZ_CHECK(read(write(again)) == again);
}

}  // namespace fuzzing
