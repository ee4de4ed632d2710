#pragma once
// Makes the offline dictionary's table (language/dictionary_format.h) from CC-CEDICT's text form,
// at build time: one line per entry, "TRADITIONAL SIMPLIFIED [pin1 yin1] /sense/sense/", and "#"
// comment lines, of which "#! date=..." names the release.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

struct CedictEntry {
    std::u16string traditional, simplified;
    std::string pinyin;               // as the source writes it: "ni3 hao3"
    std::vector<std::string> senses;  // UTF-8
};

struct CedictSource {
    std::vector<CedictEntry> entries;
    std::string date;                // from "#! date=", empty without one
    std::vector<std::size_t> refusedLines;  // 1-based numbers of lines that are neither comments nor entries
};

CedictSource parseCedict(std::string_view text);

// Numbered pinyin with tone marks: "ni3 hao3" -> "nǐ hǎo", "lu:4" -> "lǜ"; the neutral tone loses
// its number ("ma5" -> "ma", "r5" -> "r"). A syllable without a vowel ("m2") or without a tone
// number ("A", "，") stays as it is.
std::string pinyinWithToneMarks(std::string_view numbered);

// The table's bytes. Throws std::invalid_argument when an entry does not fit the table's fields
// (a headword of more than 255 UTF-16 units, a definition of more than 65535 bytes).
std::string buildDictionaryTable(const CedictSource& source);

}  // namespace tessarin
