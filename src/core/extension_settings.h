#pragma once
// "扩展设置.ini" in AppFolder: the settings beyond the 68 lines of "set", one key per row of
// kExtensionSettings (core/settings_table.h). UTF-8 with a byte order mark, "[section]" and
// "key=value" lines, CR LF. Read after "set" at start and written whenever "set" is written.
//
// A missing file or key is normal: the option keeps its start value and nothing is said. A value
// that its row does not allow takes the start value, and the user is told once. Lines the program
// does not know (other keys, comments) are kept when the file is rewritten. Section and key names
// compare without regard to the case of ASCII letters, as profile files do.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/options.h"
#include "platform/dialogs.h"

namespace tessarin {

inline constexpr std::u16string_view kExtensionSettingsFileName = u"扩展设置.ini";
// Followed by the keys, e.g. "[剪切板]单次复制上限MB".
inline constexpr std::u16string_view kExtensionSettingsInvalidMessage = u"扩展设置.ini中以下设置无效，已使用初始值：";

// Applies the file's bytes to the options: every key of the table takes its value or, when it is
// missing or refused, its value in `start`. Returns the refused keys as "[section]key".
std::vector<std::u16string> parseExtensionSettings(std::string_view bytes, Options& options, const Options& start);

// The file for the options: `previous` (the file as it is, possibly empty) with the table's keys
// set to their values and added where missing; every other line stays as it was.
std::string formatExtensionSettings(const Options& options, std::string_view previous);

// Reads the file (a missing file gives the start values silently) and shows one box titled "出错"
// naming the refused keys. False when the file holds what the options did not take: refused values,
// or a file that could not be read.
bool readExtensionSettingsFile(const std::filesystem::path& path, Options& options, Dialogs& dialogs,
                               const Options& start = Options{});
// Rewrites the file atomically, keeping the lines it does not know; throws FileError (also when
// the present file cannot be read: it is then left as it is).
void writeExtensionSettingsFile(const std::filesystem::path& path, const Options& options);

}  // namespace tessarin
