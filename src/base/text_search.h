#pragma once
// Substring search as the list's search box and the find dialog do it: Latin, Greek and Cyrillic
// letters (full-width Latin too) match in either case; every other character, Chinese included,
// matches only itself. The texts are searched as UTF-16, so no character is lost on the way.
#include <cstddef>
#include <string>
#include <string_view>

namespace tessarin {

// The lower-case form of a letter of the scripts above; every other unit stays as it is. No
// character outside ASCII folds to an ASCII character.
char16_t foldCase(char16_t c);
std::u16string foldCase(std::u16string_view text);

class TextQuery {
public:
    TextQuery() = default;
    explicit TextQuery(std::u16string_view query);

    bool empty() const { return folded_.empty(); }
    const std::u16string& folded() const { return folded_; }
    // Every text that this query matches is also matched by `wider` (whose folded form occurs
    // in this one's): a search that narrows may look only at the wider query's hits.
    bool narrows(const TextQuery& wider) const;

    bool matches(std::u16string_view text) const;
    // A text in UTF-8 (a line of a loaded list), without decoding it: only for queries of ASCII
    // characters (asciiOnly()), whose matches are the same in either form.
    bool asciiOnly() const { return ascii_; }
    bool matchesUtf8(std::string_view text) const;

private:
    static constexpr int MaxVariants = 4;
    std::u16string folded_;
    std::string asciiFolded_;
    // The units that fold to the query's first unit.
    char16_t first_[MaxVariants] = {};
    int firstCount_ = 0;
    bool ascii_ = true;
};

}  // namespace tessarin
