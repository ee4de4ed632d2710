// The offline dictionary's table read in place, as the program reads "汉英词典.dat": whatever the
// bytes, opening and every look-up either answer or end in DictionaryDamaged, never read outside
// the bytes. Oracle: a headword found by the longest match is the text's start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "language/dictionary_lookup.h"
#include "language/dictionary_table.h"

using namespace tessarin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The program maps the file: its bytes start page-aligned, as a copy's do.
    const std::vector<std::byte> bytes(reinterpret_cast<const std::byte*>(data), reinterpret_cast<const std::byte*>(data) + size);
    try {
        const DictionaryTable table(bytes);
        for (const std::u16string text : {u"你好世界", u"電腦AA制", u"hello world", u"look up"}) {
            const DictionaryTable::Match m = table.longestMatch(text);
            FUZZ_CHECK(m.length <= text.size());
            for (const std::uint32_t key : m.keys) {
                const DictionaryTable::Entry e = table.entry(key & ~1u);
                const std::u16string& form = (key & 1u) != 0 ? e.traditional : e.simplified;
                FUZZ_CHECK(form == text.substr(0, m.length));
            }
            (void)dictionaryText(lookUpInDictionary(table, text));
        }
    } catch (const DictionaryDamaged&) {
    }
    return 0;
}
