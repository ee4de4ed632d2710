/*
 * Splits ini text into lines and sorts each into a section header, a key=value pair or other.
 * Every returned view points into the caller's bytes, so those bytes must outlive the results.
 */
#include "core/ini_lines.h"

namespace tessarin::ini {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

Line classify(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') return {};
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2)
        return {Line::Section, trim(line.substr(1, line.size() - 2)), {}};
    // Only the first '=' splits the line: "k = a=b" gives name "k" and value "a=b". A line with no
    // '=' counts as Other.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    return {Line::Key, trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // A final '\n' leaves bytes empty and ends the loop, so no empty last line is added:
        // "a\r\n\nb" gives "a", "", "b".
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    }
    return lines;
}

}  // namespace tessarin::ini
