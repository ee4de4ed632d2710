/*
 * Opens the dictionary file lazily and turns look-ups into a single answer sentence. table() maps
 * the file and builds the DictionaryTable on first need, and keeps both for later look-ups. On any
 * failure it leaves both empty and explains why, so the next look-up tries again. lookUp also
 * drops the mapping when the table proves damaged during a search.
 */
#include "language/offline_dictionary.h"

#include "base/files.h"
#include "base/text.h"

namespace tessarin {

namespace {

// The looked-up text in the "nothing found" sentence: one line, not too long to read.
std::u16string quoted(std::u16string_view text) {
    // Counted in UTF-16 units, so one Chinese character in the basic plane counts as one.
    constexpr std::size_t Most = 30;
    std::u16string shown(trimBlanks(text));
    for (char16_t& c : shown)
        if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
    if (shown.size() > Most) {
        std::size_t cut = Most;
        // Stepping back one unit keeps a surrogate pair from being split at the cut.
        if (shown[cut - 1] >= 0xD800 && shown[cut - 1] <= 0xDBFF) --cut;
        shown = shown.substr(0, cut) + u"……";
    }
    return u"“" + shown + u"”";
}

}  // namespace

OfflineDictionary::OfflineDictionary(FileMapping& files, std::filesystem::path file)
    : files_(files), file_(std::move(file)) {}

OfflineDictionary::~OfflineDictionary() = default;

void OfflineDictionary::unmap() {
    // The table views the mapping's bytes, so it is released first.
    table_.reset();
    mapping_.reset();
}

const DictionaryTable* OfflineDictionary::table(std::u16string& whyNot) {
    if (table_) return &*table_;
    const std::u16string path = pathToU16(file_);
    std::error_code ec;
    // A missing path, or one that is not a plain file, is reported without trying to map it.
    if (!std::filesystem::is_regular_file(file_, ec)) {
        whyNot = std::u16string(kDictionaryMissing) + path + std::u16string(kDictionaryReinstall);
        return nullptr;
    }
    try {
        mapping_ = files_.map(file_);
        // The constructor's checks throw DictionaryDamaged, which lands in the handler below.
        table_.emplace(mapping_->bytes());
        return &*table_;
    } catch (const DictionaryDamaged&) {
        whyNot = std::u16string(kDictionaryDamaged) + path + std::u16string(kDictionaryReinstall);
    } catch (const FileError&) {
        // An empty file cannot be mapped; it is as damaged as a cut one.
        const bool empty = std::filesystem::file_size(file_, ec) == 0 && !ec;
        whyNot = std::u16string(empty ? kDictionaryDamaged : kDictionaryUnreadable) + path +
                 std::u16string(kDictionaryReinstall);
    }
    // A failed attempt leaves nothing half-built, and mapped() stays false.
    unmap();
    return nullptr;
}

OfflineDictionary::Answer OfflineDictionary::lookUp(std::u16string_view text, const DictionaryLimits& limits) {
    Answer answer;
    const DictionaryTable* t = table(answer.text);
    if (!t) return answer;
    try {
        const DictionaryFindings findings = lookUpInDictionary(*t, text, limits);
        // The answer is always a sentence: either the formatted entries or "nothing found" with
        // the text quoted.
        answer.outcome = findings.empty() ? Outcome::NothingFound : Outcome::Found;
        answer.text = findings.empty() ? std::u16string(kDictionaryNothingFound) + quoted(text) + u"。"
                                       : dictionaryText(findings);
    } catch (const DictionaryDamaged&) {
        // Found damaged deep inside: mapped again at the next look-up (a reinstall may mend it).
        unmap();
        answer.outcome = Outcome::Unavailable;
        answer.text = std::u16string(kDictionaryDamaged) + pathToU16(file_) + std::u16string(kDictionaryReinstall);
    }
    return answer;
}

}  // namespace tessarin
