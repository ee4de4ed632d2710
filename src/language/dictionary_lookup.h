#pragma once
// Look-ups in the offline dictionary and how their findings read.
//
// Chinese (a text with a Han character): the longest headword, simplified or traditional, that
// the text starts with, then the longest that follows it, and so on; a place where no headword
// starts is passed over (letters and digits a whole word at a time, so that "AA制" is found but
// no "A" inside "ABC"). Each word found is listed once, with all its entries.
// English (a text without one): the entries whose definitions hold the word as a whole word, best
// match first (the sense that holds it with the fewest words, common words before names, then the
// shortest sense and definitions); a plural that is not there is tried as its singular. A text of several words lists the entries that hold the
// whole phrase in one sense, then the best few entries for each word.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "language/dictionary_table.h"

namespace tessarin {

struct DictionaryLimits {
    std::size_t textUnits = 1000;          // of a longer text only its start is looked up
    std::size_t entries = 40;              // listed in all
    std::size_t entriesPerWord = 8;        // for one English word or phrase
    std::size_t entriesPerWordOfText = 3;  // for each word of an English text of several words
};

struct DictionaryFindings {
    struct Group {
        std::u16string heading;  // the word or phrase looked up (English only)
        std::vector<DictionaryTable::Entry> entries;
    };
    std::vector<Group> groups;
    bool cut = false;  // more was found than the limits let through
    bool empty() const { return groups.empty(); }
};

// Whether a text is looked up as Chinese: it holds a Han character.
bool holdsHan(std::u16string_view text);

DictionaryFindings lookUpInDictionary(const DictionaryTable& table, std::u16string_view text,
                                      const DictionaryLimits& limits = {});

// One entry as a line: "个（個） [gè] individual; measure word".
std::u16string dictionaryLine(const DictionaryTable::Entry& entry);
// The findings as the user reads them, lines joined with CR LF: Chinese entries one per line,
// English ones below the word they were found for.
std::u16string dictionaryText(const DictionaryFindings& findings);
// A text of several lines on one line (a status bar's): every run of blanks and line breaks
// becomes one blank.
std::u16string oneLine(std::u16string_view text);

}  // namespace tessarin
