/*
 * Answers a dictionary look-up and renders what it finds. lookUpInDictionary trims and cuts the
 * text, then picks the Chinese path when holdsHan finds a Han character and the English path
 * otherwise. The Chinese path walks the text by longest headword matches from the table and ranks
 * each word's entries. The English path cuts the text into dictionary words, reads their postings
 * (trying singulars), and for several words also matches the whole phrase inside one sense. Both
 * paths pass groups through addGroup, which counts listed entries against limits.entries and stops
 * the walk once a group is cut. dictionaryText and dictionaryLine turn the findings into CR
 * LF-joined lines.
 */
#include "language/dictionary_lookup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include "base/text.h"

namespace tessarin {

namespace {

using Entry = DictionaryTable::Entry;

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool asciiWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// A text cut to at most `units`, never between the two halves of a surrogate pair.
std::u16string_view cutText(std::u16string_view text, std::size_t units) {
    if (text.size() <= units) return text;
    // Drops a high surrogate left as the last unit. For 1001 units with a pair at 999 and 1000,
    // the text is cut to 999 units.
    if (units > 0 && isHighSurrogate(text[units - 1])) --units;
    return text.substr(0, units);
}

// A proper name's pinyin starts with a capital ("Zhōng guó"); common words come before names.
bool capitalPinyin(std::string_view pinyin) {
    if (pinyin.empty()) return false;
    if (pinyin[0] >= 'A' && pinyin[0] <= 'Z') return true;
    // The stored pinyin carries tone marks, so a name may begin with a marked capital such as "Ā".
    // Each of the listed capitals takes two bytes in UTF-8, hence the first two bytes.
    const std::u16string first = utf8ToUtf16Lossy(pinyin.substr(0, std::min<std::size_t>(pinyin.size(), 2)));
    return !first.empty() && std::u16string_view(u"ĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙǕǗǙǛ").find(first[0]) != std::u16string_view::npos;
}

// Adds a group while the limit allows; a group that does not fit whole is cut and ends the look-up.
bool addGroup(DictionaryFindings& findings, std::size_t& listed, const DictionaryLimits& limits,
              DictionaryFindings::Group group) {
    // An empty group is not listed and does not stop the look-up.
    if (group.entries.empty()) return true;
    // std::min keeps the subtraction from wrapping when the count already equals the limit.
    const std::size_t room = limits.entries - std::min(listed, limits.entries);
    // With a limit of 40, 38 listed and a group of 5, only 2 are kept, `cut` is set and false
    // tells the caller to stop.
    if (group.entries.size() > room) {
        findings.cut = true;
        group.entries.resize(room);
        if (!group.entries.empty()) findings.groups.push_back(std::move(group));
        listed = limits.entries;
        return false;
    }
    listed += group.entries.size();
    findings.groups.push_back(std::move(group));
    return true;
}

DictionaryFindings lookUpChinese(const DictionaryTable& table, std::u16string_view text, const DictionaryLimits& limits) {
    DictionaryFindings findings;
    std::vector<std::u16string> seen;
    std::size_t listed = 0;
    for (std::size_t i = 0; i < text.size();) {
        const DictionaryTable::Match m = table.longestMatch(text.substr(i));
        const std::size_t end = i + m.length;
        // A headword may not end inside a word of letters or digits.
        const bool fits = m.length > 0 && !(end < text.size() && asciiWordChar(text[end - 1]) && asciiWordChar(text[end]));
        if (!fits) {
            // Skips a whole run of ASCII letters and digits, otherwise one unit, or two for a
            // surrogate pair.
            if (asciiWordChar(text[i])) {
                while (i < text.size() && asciiWordChar(text[i])) ++i;
            } else {
                i += isHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
            }
            continue;
        }
        std::u16string word(text.substr(i, m.length));
        i = end;
        // A repeated word is skipped, but `i` has already moved past it.
        if (std::find(seen.begin(), seen.end(), word) != seen.end()) continue;
        DictionaryFindings::Group group;
        // The entries whose simplified form it is first, common words before names, then the
        // source's order.
        std::vector<std::tuple<bool, bool, std::uint32_t, Entry>> ranked;
        for (const std::uint32_t key : m.keys) {
            // Bit 0 of a key flags the traditional form; clearing it gives the record offset.
            Entry e = table.entry(key & ~1u);
            const bool name = capitalPinyin(e.pinyin);
            // Sorting puts simplified-form entries (false) first, then common words before names,
            // then source order by record offset.
            ranked.emplace_back((key & 1u) != 0, name, e.record, std::move(e));
        }
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) < std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
        });
        for (auto& r : ranked) group.entries.push_back(std::move(std::get<3>(r)));
        seen.push_back(std::move(word));
        if (!addGroup(findings, listed, limits, std::move(group))) break;
    }
    return findings;
}

std::vector<std::uint32_t> entriesWithWordOrSingular(const DictionaryTable& table, const std::string& word) {
    std::vector<std::uint32_t> found = table.entriesWithWord(word);
    // The singular is tried only when the word finds nothing, has at least 4 bytes and ends in
    // 's'.
    if (!found.empty() || word.size() < 4 || word.back() != 's') return found;
    const std::string_view w = word;
    // "cities" is tried only as "city"; "boxes" tries "box", then falls back to "boxe".
    if (w.ends_with("ies")) return table.entriesWithWord(std::string(w.substr(0, w.size() - 3)) + "y");
    if (w.ends_with("es")) {
        found = table.entriesWithWord(std::string(w.substr(0, w.size() - 2)));
        if (!found.empty()) return found;
    }
    return table.entriesWithWord(std::string(w.substr(0, w.size() - 1)));
}

// The table returns postings best first, so the first `most` are the best.
std::vector<Entry> entriesOf(const DictionaryTable& table, const std::vector<std::uint32_t>& records, std::size_t most) {
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < records.size() && i < most; ++i) entries.push_back(table.entry(records[i]));
    return entries;
}

// The entries with a sense that holds the words one after the other, best match first.
std::vector<Entry> phraseEntries(const DictionaryTable& table, const std::vector<std::string>& words, std::size_t most) {
    // Candidates come from the word with the fewest postings; a word with none rules out every
    // entry.
    std::vector<std::uint32_t> rarest;
    for (const std::string& w : words) {
        std::vector<std::uint32_t> found = table.entriesWithWord(w);
        if (found.empty()) return {};
        if (rarest.empty() || found.size() < rarest.size()) rarest = std::move(found);
    }
    std::vector<std::tuple<std::size_t, std::size_t, std::size_t, std::uint32_t, Entry>> ranked;
    for (const std::uint32_t record : rarest) {
        Entry e = table.entry(record);
        std::string_view senses = e.definitions;
        std::optional<std::pair<std::size_t, std::size_t>> best;
        while (true) {
            const std::size_t slash = senses.find('/');
            const std::string_view sense = senses.substr(0, slash);
            const std::vector<std::string> inSense = dictionaryWords(sense);
            // std::search requires the words to appear consecutively and in order within a single
            // sense.
            if (std::search(inSense.begin(), inSense.end(), words.begin(), words.end()) != inSense.end()) {
                // Ranked like the table's postings: words in the sense, sense bytes, then
                // definition bytes and record offset.
                const auto rank = std::make_pair(inSense.size(), sense.size());
                if (!best || rank < *best) best = rank;
            }
            if (slash == std::string_view::npos) break;
            senses.remove_prefix(slash + 1);
        }
        if (best) ranked.emplace_back(best->first, best->second, e.definitions.size(), record, std::move(e));
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a), std::get<3>(a)) <
               std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b), std::get<3>(b));
    });
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < ranked.size() && i < most; ++i) entries.push_back(std::move(std::get<4>(ranked[i])));
    return entries;
}

// Words that say nothing by themselves in a text of several words.
constexpr std::array<std::string_view, 14> SmallWords = {"a",  "an", "the", "of", "to", "and", "or",
                                                         "is", "are", "be", "in", "on", "at", "it"};

DictionaryFindings lookUpEnglish(const DictionaryTable& table, std::u16string_view text, const DictionaryLimits& limits) {
    DictionaryFindings findings;
    const std::vector<std::string> words = dictionaryWords(utf16ToUtf8(text));
    std::size_t listed = 0;
    if (words.empty()) return findings;
    if (words.size() == 1) {
        addGroup(findings, listed, limits,
                 {utf8ToUtf16Lossy(words[0]), entriesOf(table, entriesWithWordOrSingular(table, words[0]), limits.entriesPerWord)});
        return findings;
    }
    std::u16string phrase;
    // The heading is the phrase as cut into words, joined with single spaces.
    for (const std::string& w : words) phrase += (phrase.empty() ? u"" : u" ") + utf8ToUtf16Lossy(w);
    DictionaryFindings::Group whole{phrase, phraseEntries(table, words, limits.entriesPerWord)};
    // An entry is listed once: for the whole phrase, or for the first word that finds it.
    std::vector<std::uint32_t> shown;
    for (const Entry& e : whole.entries) shown.push_back(e.record);
    // A phrase that matches nothing adds an empty group, which addGroup ignores, so the single
    // words still follow.
    if (!addGroup(findings, listed, limits, std::move(whole))) return findings;
    std::vector<std::string> done;
    for (const std::string& w : words) {
        // Small words and repeated words get no group of their own.
        if (std::find(SmallWords.begin(), SmallWords.end(), w) != SmallWords.end() ||
            std::find(done.begin(), done.end(), w) != done.end())
            continue;
        done.push_back(w);
        std::vector<std::uint32_t> records = entriesWithWordOrSingular(table, w);
        // Drops entries already listed for the phrase or an earlier word, so each entry appears
        // once.
        std::erase_if(records, [&shown](std::uint32_t r) { return std::find(shown.begin(), shown.end(), r) != shown.end(); });
        DictionaryFindings::Group group{utf8ToUtf16Lossy(w), entriesOf(table, records, limits.entriesPerWordOfText)};
        for (const Entry& e : group.entries) shown.push_back(e.record);
        if (!addGroup(findings, listed, limits, std::move(group))) break;
    }
    return findings;
}

}  // namespace

bool holdsHan(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        // Covers the main CJK blocks, the compatibility ideographs, and the high surrogates D840
        // to D87F that begin pairs for U+20000 to U+2FFFF.
        return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xD840 && c <= 0xD87F);
    });
}

DictionaryFindings lookUpInDictionary(const DictionaryTable& table, std::u16string_view text, const DictionaryLimits& limits) {
    // Blanks are trimmed before the cut, so leading blanks do not use up textUnits.
    text = cutText(trimBlanks(text), limits.textUnits);
    return holdsHan(text) ? lookUpChinese(table, text, limits) : lookUpEnglish(table, text, limits);
}

std::u16string dictionaryLine(const Entry& e) {
    std::u16string line = e.simplified;
    if (e.traditional != e.simplified) line += u"（" + e.traditional + u"）";
    line += u" [" + utf8ToUtf16Lossy(e.pinyin) + u"] ";
    std::u16string senses = utf8ToUtf16Lossy(e.definitions);
    // Each '/' becomes "; ", and the search resumes after the two inserted units.
    for (std::size_t at = 0; (at = senses.find(u'/', at)) != std::u16string::npos; at += 2) senses.replace(at, 1, u"; ");
    return line + senses;
}

std::u16string dictionaryText(const DictionaryFindings& findings) {
    std::u16string text;
    const auto line = [&text](const std::u16string& l) {
        if (!text.empty()) text += u"\r\n";
        text += l;
    };
    for (const DictionaryFindings::Group& g : findings.groups) {
        // English groups have a heading with a full-width colon and their entries indented below
        // it; Chinese groups have none, so their entries sit flush.
        if (!g.heading.empty()) line(g.heading + u"：");
        for (const Entry& e : g.entries) line((g.heading.empty() ? u"" : u"    ") + dictionaryLine(e));
    }
    // A full-width ellipsis line tells the reader that the limits cut the findings.
    if (findings.cut) line(u"……");
    return text;
}

std::u16string oneLine(std::u16string_view text) {
    std::u16string line;
    for (const char16_t c : trimBlanks(text)) {
        const bool blank = c == u' ' || c == u'\r' || c == u'\n' || c == u'\t';
        // A blank is added only after a non-blank, so a run of blanks and line breaks becomes one
        // space and none leads the line.
        if (!blank) line += c;
        else if (!line.empty() && line.back() != u' ') line += u' ';
    }
    return line;
}

}  // namespace tessarin
