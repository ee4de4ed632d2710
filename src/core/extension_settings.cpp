/*
 * Loads and saves the settings listed in kExtensionSettings as an INI-style UTF-8 file, filling
 * Options. Parsing first gives every setting its start value, then scans the file's lines,
 * tracking the current section; only the first matching key line counts for each setting. A value
 * that cannot be taken falls back to its start value and is reported by name. Formatting edits the
 * previous file text rather than rebuilding it, so unrelated lines and keys survive.
 */
#include "core/extension_settings.h"

#include <optional>

#include "base/files.h"
#include "base/text.h"
#include "core/ini_lines.h"
#include "core/settings_table.h"

namespace tessarin {

namespace {

using ini::classify;
using ini::sameName;
using ini::splitLines;
using ini::trim;
using IniLine = ini::Line;

// Invalid UTF-8, or a numeric kind whose text is not an integer, is refused here; otherwise
// takeText or takeNumber gives the answer.
bool take(const SettingValue& value, std::string_view text, Options& options) {
    const std::optional<std::u16string> decoded = utf8ToUtf16(text);
    if (!decoded) return false;
    if (value.kind == SettingKind::Text) return takeText(value, *decoded, options);
    const std::optional<long long> number = parseInteger(*decoded);
    return number && takeNumber(value, *number, options);
}

// CheckMark writes 1/0, while StoredFlag and WholeLineFlag write -1/0. Text values have CR and LF
// replaced by spaces, because a line break would split the value across file lines.
std::string valueText(const SettingValue& value, const Options& o) {
    const OptionField& f = value.field;
    switch (value.kind) {
    case SettingKind::Integer: return std::to_string(o.*f.number);
    case SettingKind::CheckMark: return o.*f.flag ? "1" : "0";
    case SettingKind::StoredFlag:
    case SettingKind::WholeLineFlag: return o.*f.flag ? "-1" : "0";
    case SettingKind::Text: break;
    }
    std::u16string text = o.*f.text;
    for (char16_t& c : text)
        if (c == u'\r' || c == u'\n') c = u' ';
    return utf16ToUtf8(text);
}

// Section A and key B give "[A]B", the form used in the refusal message.
std::u16string keyName(const ExtensionSetting& row) {
    std::u16string name(u"[");
    name += row.section;
    name += u']';
    name += row.key;
    return name;
}

}  // namespace

std::vector<std::u16string> parseExtensionSettings(std::string_view bytes, Options& options, const Options& start) {
    std::vector<std::u16string> refused;
    std::vector<bool> found(kExtensionSettings.size(), false);
    // Keys absent from the file end at their start value, not at whatever options held before.
    for (const ExtensionSetting& row : kExtensionSettings) takeStart(row.value, options, start);
    std::string_view section;
    for (const std::string_view text : splitLines(bytes)) {
        const IniLine line = classify(text);
        if (line.kind == IniLine::Section) section = line.name;
        if (line.kind != IniLine::Key) continue;
        for (std::size_t i = 0; i < kExtensionSettings.size(); ++i) {
            const ExtensionSetting& row = kExtensionSettings[i];
            // The first occurrence counts, as it does for the system's profile functions.
            if (found[i] || !sameName(section, utf16ToUtf8(row.section)) || !sameName(line.name, utf16ToUtf8(row.key)))
                continue;
            found[i] = true;
            // A refused value does not keep a half-taken value; the start value is restored.
            if (!take(row.value, line.value, options)) {
                takeStart(row.value, options, start);
                refused.push_back(keyName(row));
            }
        }
    }
    return refused;
}

std::string formatExtensionSettings(const Options& options, std::string_view previous) {
    std::vector<std::string> lines;
    for (const std::string_view l : splitLines(previous)) lines.emplace_back(l);
    for (const ExtensionSetting& row : kExtensionSettings) {
        const std::string section = utf16ToUtf8(row.section), key = utf16ToUtf8(row.key);
        const std::string entry = key + "=" + valueText(row.value, options);
        // The key where the reader takes it from (its first line in any section of that name, for
        // a file that repeats a section), else the place after the first such section's last line.
        std::optional<std::size_t> insertAt;
        bool inSection = false, firstSection = false, replaced = false;
        for (std::size_t i = 0; i < lines.size() && !replaced; ++i) {
            const IniLine line = classify(lines[i]);
            if (line.kind == IniLine::Section) {
                inSection = sameName(line.name, section);
                // This is true only for the first section of this name, because insertAt is set
                // the first time one is seen.
                firstSection = inSection && !insertAt;
                if (firstSection) insertAt = i + 1;
            } else if (inSection && line.kind == IniLine::Key && sameName(line.name, key)) {
                lines[i] = entry;
                replaced = true;
            } else if (firstSection && !trim(lines[i]).empty()) {
                insertAt = i + 1;
            }
        }
        if (replaced) continue;
        if (insertAt) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), entry);
            continue;
        }
        // A blank line separates the new section from earlier content; an empty file gets none.
        if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + section + "]");
        lines.push_back(entry);
    }
    // The output always starts with the mark, and every line, the last included, ends with CR LF.
    std::string out(ini::kByteOrderMark);
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

bool readExtensionSettingsFile(const std::filesystem::path& path, Options& options, Dialogs& dialogs,
                               const Options& start) {
    std::string bytes;
    bool read = true;
    std::error_code ec;
    // A missing or non-regular path leaves bytes empty. Every setting then takes its start value,
    // and the result is true.
    if (std::filesystem::is_regular_file(path, ec)) {
        try {
            bytes = readWholeFile(path);
        } catch (const FileError& e) {
            // When reading fails, the error is shown and parsing still runs on empty bytes, but
            // the function returns false.
            read = false;
            dialogs.showError(e);
        }
    }
    const std::vector<std::u16string> refused = parseExtensionSettings(bytes, options, start);
    if (refused.empty()) return read;
    std::u16string text(kExtensionSettingsInvalidMessage);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        if (i > 0) text += u'、';
        text += refused[i];
    }
    dialogs.message(text, u"出错");
    return false;
}

void writeExtensionSettingsFile(const std::filesystem::path& path, const Options& options) {
    std::error_code ec;
    // A FileError from reading an existing file is not caught here, so it propagates and nothing
    // is written.
    const std::string previous = std::filesystem::exists(path, ec) ? readWholeFile(path) : std::string();
    writeFileAtomically(path, formatExtensionSettings(options, previous));
}

}  // namespace tessarin
