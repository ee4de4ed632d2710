/*
 * Run helpers shared by the HTML and RTF code, plain-text conversion and the HTML font-size
 * mapping.
 */
#include "listtools/rich_text.h"

#include <algorithm>

#include "base/text.h"

namespace tessarin {

// --- runs ---

void appendRun(StyledText& runs, std::u16string_view text, const TextStyle& style) {
    if (text.empty()) return;
    // Adjacent text of one style stays one run: "a" then "b", both bold, gives one run "ab".
    if (!runs.empty() && runs.back().style == style)
        runs.back().text += text;
    else
        runs.push_back({std::u16string(text), style});
}

std::u16string plainText(const StyledText& runs) {
    std::u16string out;
    for (const StyledRun& run : runs)
        for (char16_t c : run.text) {
            if (c == u'\n')
                out += u"\r\n";
            else
                out += c;
        }
    return out;
}

StyledText fromPlainText(std::u16string_view text) {
    std::u16string normalised;
    normalised.reserve(text.size());
    // CR LF and a lone CR both become '\n': "a\r\nb\rc" gives "a\nb\nc".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            normalised += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            normalised += text[i];
        }
    }
    StyledText runs;
    appendRun(runs, normalised, {});
    return runs;
}

// --- font sizes ---

int fontSizeItem(int points) {
    // 12 gives item 2; 11 gives -1.
    for (int i = 0; i < 7; ++i)
        if (kHtmlSizePoints[i] == points) return i;
    return -1;
}

std::optional<int> htmlSizePoints(std::u16string_view size) {
    const std::u16string_view t = trimBlanks(size);
    if (t.empty()) return std::nullopt;
    const bool relative = t[0] == u'+' || t[0] == u'-';
    const std::optional<long long> n = parseInteger(t[0] == u'+' ? t.substr(1) : t);
    if (!n) return std::nullopt;
    // Relative sizes count from 3 and the result is clamped to 1..7: "+1" gives 4 (14 pt), "9"
    // gives 7 (36 pt).
    const long long html = std::clamp<long long>(relative ? 3 + *n : *n, 1, 7);
    return kHtmlSizePoints[html - 1];
}

}  // namespace tessarin
