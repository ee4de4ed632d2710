#pragma once
// The settings file "set": 68 lines in the ANSI code page, one value per line, CR LF line ends.
// Integers are read as the next number token (blank space and line ends before it are skipped,
// the rest of its line is ignored); texts are whole lines; lines 4 and 5 are whole lines read as
// integers. A file from an older version with fewer lines reads missing integers as 0 and missing
// texts as empty.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/options.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"

namespace tessarin {

inline constexpr int SettingsLineCount = 68;

inline constexpr std::u16string_view kSettingsErrorTitle = u"出错";
inline constexpr std::u16string_view kSettingsMissingMessage = u"出错！set设置文件不存在";
inline constexpr std::u16string_view kSettingsDataErrorMessage =
    u"set设置文件数据出错，无法读取，你可以删除它，软件会自动重建的";

enum class SettingsReadStatus { Ok, Missing, DataError };

// Applies the values of the decoded file text to `options` line by line. On a data error the
// values read before it stay applied and the rest keep their current values.
SettingsReadStatus parseSettings(std::u16string_view text, Options& options);

// The 68 lines (each followed by CR LF) for the current options.
std::u16string formatSettings(const Options& options);

// Reads the file, showing the missing-file or data-error box titled "出错".
SettingsReadStatus readSettingsFile(const std::filesystem::path& path, Options& options, const Codepage& codepage,
                                    Dialogs& dialogs);
// Replaces the file atomically; throws FileError.
void writeSettingsFile(const std::filesystem::path& path, const Options& options, const Codepage& codepage);

}  // namespace tessarin
