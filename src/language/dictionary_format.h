#pragma once
// The offline Chinese-English dictionary's table ("汉英词典.dat" in AppFolder): made once at build
// time from CC-CEDICT (tools/make_dictionary.cpp), then mapped into memory as it is and searched
// in place, so that opening it costs nothing however large it is.
//
// Every number is a little-endian 32-bit unsigned integer; every section starts 4-byte aligned.
//   header     kDictionaryMagic, then the fields of DictionaryField in their order
//   records    one per entry, in the source's order, each at an even offset: the traditional
//              form's length (1 byte), the simplified form's length (1 byte; 0 when it is the same
//              as the traditional form), the pinyin's bytes (2 bytes), the definitions' bytes
//              (2 bytes), 2 zero bytes; then the traditional and the simplified form (UTF-16), the
//              pinyin with tone marks and the definitions (UTF-8, senses separated by "/"), and a
//              zero byte when the next record needs it to start at an even offset
//   keys       one per headword form: the record's offset in `records`, plus 1 for the
//              traditional form of an entry whose two forms differ; sorted by the form's UTF-16
//              code units, then by the entries' order
//   words      for each English word of the definitions, its offset in `word text` and the index
//              of its first posting; then one closing pair (the end of both)
//   word text  the words, lower case, in UTF-8, sorted by their bytes
//   postings   record offsets of the entries whose definitions hold the word, best match first,
//              at most kDictionaryPostingsPerWord of them
//   source     one UTF-8 line that names the data (CC-CEDICT's date and number of entries)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

inline constexpr std::u16string_view kDictionaryFileName = u"汉英词典.dat";
inline constexpr std::string_view kDictionaryMagic = "TSDICT01";

// The header's fields after the magic, in file order.
enum class DictionaryField : std::uint8_t {
    FileSize,
    EntryCount,
    RecordsOffset,
    RecordsSize,
    KeysOffset,
    KeyCount,
    WordsOffset,
    WordCount,
    WordTextOffset,
    WordTextSize,
    PostingsOffset,
    PostingCount,
    SourceOffset,
    SourceSize,
    Count
};
inline constexpr std::size_t kDictionaryHeaderSize =
    kDictionaryMagic.size() + 4 * static_cast<std::size_t>(DictionaryField::Count);
inline constexpr std::size_t kDictionaryRecordHeader = 8;
// A word as common as "to" or "of" is in tens of thousands of definitions; the best of them are
// all a look-up ever shows.
inline constexpr std::size_t kDictionaryPostingsPerWord = 500;

// A word of a definition, or of an English look-up: a run of ASCII letters and digits and of
// Latin letters with accents (U+00C0 to U+024F), lower-cased. The table and the look-ups cut
// words the same way, so that a word looked up is found exactly where the table lists it.
constexpr bool isDictionaryWordChar(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7);
}
// The words of a UTF-8 text in order (lower case, UTF-8). Bytes that are not UTF-8 end a word.
std::vector<std::string> dictionaryWords(std::string_view utf8);

}  // namespace tessarin
