#pragma once
// The offline dictionary's table (language/dictionary_format.h) read in place: nothing is parsed
// or copied when it opens, a look-up reads only the few records it lands on. Every offset read
// from the bytes is checked before it is followed, so that a damaged file ends a look-up with
// DictionaryDamaged instead of reading outside the table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "language/dictionary_format.h"

namespace tessarin {

class DictionaryDamaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DictionaryTable {
public:
    // Checks the header and that every section lies inside the bytes. The bytes must stay as they
    // are for the table's life.
    explicit DictionaryTable(std::span<const std::byte> bytes);

    struct Entry {
        std::uint32_t record = 0;
        std::u16string traditional, simplified;
        std::string pinyin;       // with tone marks, UTF-8
        std::string definitions;  // UTF-8, senses separated by "/"
    };
    Entry entry(std::uint32_t record) const;
    std::uint32_t entryCount() const { return field(DictionaryField::EntryCount); }
    std::string_view source() const;

    // The longest headword form that `text` starts with, and its keys (the record's offset, plus
    // 1 when it is the entry's traditional form) in table order; length 0 when none does.
    struct Match {
        std::size_t length = 0;
        std::vector<std::uint32_t> keys;
    };
    Match longestMatch(std::u16string_view text) const;

    // The records of the entries whose definitions hold the word (lower case, UTF-8), best match
    // first; empty when no definition does.
    std::vector<std::uint32_t> entriesWithWord(std::string_view word) const;

private:
    struct Form {
        std::size_t at = 0;      // absolute offset of its first code unit
        std::size_t length = 0;  // in code units
    };
    struct Record {
        std::size_t at = 0;  // absolute offset of the record
        std::size_t traditional = 0, simplified = 0, pinyin = 0, definitions = 0;
    };
    std::uint32_t field(DictionaryField f) const { return fields_[static_cast<std::size_t>(f)]; }
    std::uint32_t u32(std::size_t at) const;
    Record record(std::uint32_t offset) const;
    Form form(std::uint32_t key) const;
    char16_t unit(const Form& f, std::size_t i) const;
    std::uint32_t key(std::size_t index) const;
    std::string_view word(std::size_t index) const;

    std::span<const std::byte> bytes_;
    std::uint32_t fields_[static_cast<std::size_t>(DictionaryField::Count)] = {};
};

}  // namespace tessarin
