/*
 * Reads the dictionary table straight from a byte span and answers look-ups from it. The
 * constructor checks the magic and the recorded file size, and caches the header's numbers in
 * fields_. It also checks that each section lies inside the bytes. record, form and unit then read
 * one headword from the records section, and longestMatch runs binary searches over the sorted key
 * list with them. word and entriesWithWord find an English word in the sorted word list and return
 * its postings as record offsets.
 */
#include "language/dictionary_table.h"

#include <bit>
#include <cstring>

namespace tessarin {

// u32, unit and entry copy the table's numbers and code units into native integers unchanged, so
// they only come out right on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "the dictionary table is read in place, little-endian");

namespace {

// Every check in this file ends through this helper, so each failure a caller sees is a
// DictionaryDamaged carrying a short reason.
[[noreturn]] void damaged(const char* what) { throw DictionaryDamaged(std::string("dictionary table damaged: ") + what); }

}  // namespace

DictionaryTable::DictionaryTable(std::span<const std::byte> bytes) : bytes_(bytes) {
    // The size is checked before the magic, so memcmp never reads past a short span.
    if (bytes.size() < kDictionaryHeaderSize ||
        std::memcmp(bytes.data(), kDictionaryMagic.data(), kDictionaryMagic.size()) != 0)
        damaged("not a dictionary table");
    // The header's numbers are consecutive 32-bit values right after the magic, so field i sits at
    // magic size + 4 × i. They are copied once here, and later reads never go back to the header
    // bytes.
    for (std::size_t i = 0; i < static_cast<std::size_t>(DictionaryField::Count); ++i)
        fields_[i] = u32(kDictionaryMagic.size() + 4 * i);
    // A file cut short or grown since it was written fails here, before any section is checked.
    if (field(DictionaryField::FileSize) != bytes.size()) damaged("its size is not the size it was written with");
    // Each section inside the file, after the header, aligned as its numbers need.
    const auto section = [&](DictionaryField offset, std::uint64_t size, std::size_t alignment) {
        const std::uint64_t at = field(offset);
        // at and size are 64-bit, so at + size cannot wrap even with the largest 32-bit counts.
        // For example, at 64 with size 100 needs at least 164 bytes.
        if (at < kDictionaryHeaderSize || at % alignment != 0 || at + size > bytes.size()) damaged("a section lies outside it");
    };
    section(DictionaryField::RecordsOffset, field(DictionaryField::RecordsSize), 4);
    // Each key is one 32-bit record offset, so the key section is 4 × KeyCount bytes.
    section(DictionaryField::KeysOffset, std::uint64_t{4} * field(DictionaryField::KeyCount), 4);
    // The word list holds WordCount + 1 pairs of 32-bit numbers, because each word's end is read
    // from the pair after it. The + 1 is done in 64 bits so the largest count does not wrap.
    section(DictionaryField::WordsOffset, std::uint64_t{8} * (std::uint64_t{field(DictionaryField::WordCount)} + 1), 4);
    section(DictionaryField::WordTextOffset, field(DictionaryField::WordTextSize), 1);
    section(DictionaryField::PostingsOffset, std::uint64_t{4} * field(DictionaryField::PostingCount), 4);
    section(DictionaryField::SourceOffset, field(DictionaryField::SourceSize), 1);
}

std::uint32_t DictionaryTable::u32(std::size_t at) const {
    // Written as a subtraction so that at + 4 cannot overflow; the first test keeps that
    // subtraction from wrapping.
    if (at > bytes_.size() || bytes_.size() - at < 4) damaged("a number lies outside it");
    std::uint32_t v;
    std::memcpy(&v, bytes_.data() + at, 4);
    return v;
}

std::string_view DictionaryTable::source() const {
    return {reinterpret_cast<const char*>(bytes_.data()) + field(DictionaryField::SourceOffset),
            field(DictionaryField::SourceSize)};
}

// offset counts from the start of the records section. It must be even, and the fixed record
// header must fit before the section ends.
DictionaryTable::Record DictionaryTable::record(std::uint32_t offset) const {
    const std::size_t size = field(DictionaryField::RecordsSize);
    if (offset % 2 != 0 || offset > size || size - offset < kDictionaryRecordHeader) damaged("a record lies outside it");
    Record r;
    r.at = field(DictionaryField::RecordsOffset) + std::size_t{offset};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + r.at;
    r.traditional = p[0];
    r.simplified = p[1];
    // The pinyin and definitions lengths are 16-bit little-endian byte counts, while the first two
    // bytes count UTF-16 units.
    r.pinyin = p[2] | (std::size_t{p[3]} << 8);
    r.definitions = p[4] | (std::size_t{p[5]} << 8);
    // The whole record is the header, two bytes per unit of each stored form, then the pinyin and
    // definition bytes. For example, forms of 2 and 2 units with 10 pinyin and 20 definition bytes
    // need the header plus 38 bytes.
    const std::size_t length = kDictionaryRecordHeader + 2 * (r.traditional + r.simplified) + r.pinyin + r.definitions;
    // Every record holds at least one unit of its first form. Because the whole length is proved
    // inside the section here, later unit reads below a form's length need no check.
    if (r.traditional == 0 || size - offset < length) damaged("a record lies outside it");
    return r;
}

DictionaryTable::Form DictionaryTable::form(std::uint32_t key) const {
    // Clearing the low bit turns a key back into its record offset, which record requires to be
    // even.
    const Record r = record(key & ~1u);
    const std::size_t traditional = r.at + kDictionaryRecordHeader;
    // An entry whose forms are the same keeps one of them, and has no traditional key.
    if ((key & 1u) != 0) {
        // With simplified 0 the record stores a single form, so a key asking for a separate
        // traditional one cannot be right.
        if (r.simplified == 0) damaged("a key names a form that is not there");
        return {traditional, r.traditional};
    }
    if (r.simplified == 0) return {traditional, r.traditional};
    // The simplified units follow directly after the traditional ones.
    return {traditional + 2 * r.traditional, r.simplified};
}

// Unchecked read. Every caller keeps i below f.length, and record already proved that range inside
// the table.
char16_t DictionaryTable::unit(const Form& f, std::size_t i) const {
    char16_t c;
    std::memcpy(&c, bytes_.data() + f.at + 2 * i, 2);
    return c;
}

// u32 checks this read again, although the constructor already placed KeyCount keys inside the
// bytes.
std::uint32_t DictionaryTable::key(std::size_t index) const {
    return u32(field(DictionaryField::KeysOffset) + 4 * index);
}

// Builds an owned copy of a whole entry, unlike the other readers, which return views or offsets.
DictionaryTable::Entry DictionaryTable::entry(std::uint32_t offset) const {
    const Record r = record(offset);
    Entry e;
    e.record = offset;
    const std::byte* p = bytes_.data() + r.at + kDictionaryRecordHeader;
    e.traditional.resize(r.traditional);
    std::memcpy(e.traditional.data(), p, 2 * r.traditional);
    p += 2 * r.traditional;
    if (r.simplified == 0) {
        // A single-form record serves as both forms.
        e.simplified = e.traditional;
    } else {
        e.simplified.resize(r.simplified);
        std::memcpy(e.simplified.data(), p, 2 * r.simplified);
        p += 2 * r.simplified;
    }
    e.pinyin.assign(reinterpret_cast<const char*>(p), r.pinyin);
    p += r.pinyin;
    e.definitions.assign(reinterpret_cast<const char*>(p), r.definitions);
    return e;
}

DictionaryTable::Match DictionaryTable::longestMatch(std::u16string_view text) const {
    // The keys that start with the text's first L units form one run of the sorted keys; each
    // further unit narrows the run by two binary searches, and the keys that are exactly L units
    // long come first in it.
    Match best;
    // [lo, hi) is the run of keys that still share the text's start. The loop ends when the text
    // runs out or the run empties.
    std::size_t lo = 0, hi = field(DictionaryField::KeyCount);
    for (std::size_t length = 1; length <= text.size() && lo < hi; ++length) {
        const char16_t c = text[length - 1];
        // The key's unit at this place, or -1 when the key ends before it.
        const auto unitOf = [&](std::size_t index) -> int {
            const Form f = form(key(index));
            // Returning -1 for a key that has ended sorts it before every real unit, which is what
            // puts the exact-length keys at the front of the run.
            return f.length >= length ? unit(f, length - 1) : -1;
        };
        std::size_t a = lo, b = hi;
        while (a < b) {
            const std::size_t mid = a + (b - a) / 2;
            // First search: the lower bound, the first key in the run whose unit here is not below
            // c.
            if (unitOf(mid) < c) a = mid + 1;
            else b = mid;
        }
        const std::size_t first = a;
        b = hi;
        while (a < b) {
            const std::size_t mid = a + (b - a) / 2;
            // Second search: the upper bound, past every key whose unit here equals c. [first, a)
            // becomes the new run.
            if (unitOf(mid) <= c) a = mid + 1;
            else b = mid;
        }
        lo = first;
        hi = a;
        std::size_t exact = lo;
        while (exact < hi && form(key(exact)).length == length) ++exact;
        // In a damaged table whose keys are out of order the searches can land on keys that are
        // not the text's start: only those that are count.
        std::vector<std::uint32_t> found;
        for (std::size_t k = lo; k < exact; ++k) {
            const Form f = form(key(k));
            std::size_t same = 0;
            while (same < length && unit(f, same) == text[same]) ++same;
            if (same == length) found.push_back(key(k));
        }
        // best changes only when some key is exactly this long, yet the loop goes on, since a
        // longer key may still match. For text 中国人 with keys 中, 中国 and 中国人民, length 1 finds 中 and
        // length 2 finds 中国. Length 3 leaves only 中国人民, which is too long, so the match has length
        // 2.
        if (!found.empty()) {
            best.length = length;
            best.keys = std::move(found);
        }
    }
    return best;
}

std::string_view DictionaryTable::word(std::size_t index) const {
    const std::size_t pairs = field(DictionaryField::WordsOffset);
    // Pair i's first number is where word i's text begins, and pair i + 1's first number is where
    // it ends.
    const std::uint32_t begin = u32(pairs + 8 * index), end = u32(pairs + 8 * (index + 1));
    if (begin > end || end > field(DictionaryField::WordTextSize)) damaged("a word lies outside it");
    return {reinterpret_cast<const char*>(bytes_.data()) + field(DictionaryField::WordTextOffset) + begin, end - begin};
}

std::vector<std::uint32_t> DictionaryTable::entriesWithWord(std::string_view w) const {
    std::size_t a = 0, b = field(DictionaryField::WordCount);
    while (a < b) {
        const std::size_t mid = a + (b - a) / 2;
        // Lower bound over the words, which are compared byte by byte as string_view does, so the
        // list must be sorted in that order.
        if (word(mid) < w) a = mid + 1;
        else b = mid;
    }
    std::vector<std::uint32_t> records;
    // An empty vector means the word is absent: either the search ran off the end or it landed on
    // a different word.
    if (a == field(DictionaryField::WordCount) || word(a) != w) return records;
    const std::size_t pairs = field(DictionaryField::WordsOffset);
    // The second number of pair i and of pair i + 1 bound this word's run in the postings section.
    const std::uint32_t first = u32(pairs + 8 * a + 4), last = u32(pairs + 8 * (a + 1) + 4);
    if (first > last || last > field(DictionaryField::PostingCount)) damaged("a word's entries lie outside it");
    records.reserve(last - first);
    // Each posting is a record offset, ready for entry().
    for (std::uint32_t i = first; i < last; ++i) records.push_back(u32(field(DictionaryField::PostingsOffset) + 4 * std::size_t{i}));
    return records;
}

}  // namespace tessarin
