#pragma once
// The settings file "set": 68 lines in the ANSI code page, one value per line, CR LF line ends,
// in the order of kSettingLines (core/settings_table.h). Integers are read as the next number
// token (blank space and line ends before it are skipped, the rest of its line is ignored); texts
// are whole lines; lines 4 and 5 are whole lines read as integers.
//
// A line that is missing (a file cut short, or one from an older version with fewer lines) or
// whose value its row does not allow takes its start value, and the user is told once which
// lines did. A value that is not a number at all stops the reading: the lines from there on take
// their start values.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/options.h"
#include "core/settings_table.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"

namespace tessarin {

inline constexpr std::u16string_view kSettingsErrorTitle = u"出错";
inline constexpr std::u16string_view kSettingsMissingMessage = u"出错！set设置文件不存在";
inline constexpr std::u16string_view kSettingsDataErrorMessage =
    u"set设置文件数据出错，无法读取，你可以删除它，软件会自动重建的";
// Followed by the lines, e.g. "第8、10、50～52行".
inline constexpr std::u16string_view kSettingsStartValuesMessage =
    u"set设置文件不完整或部分数值无效，以下各行已使用初始值：";

enum class SettingsReadStatus {
    Ok,
    Missing,     // no file: every option keeps its start value
    DataError,   // a value that is not a number: the lines from there on took their start values
    Incomplete,  // lines missing or outside what they may hold took their start values
};

struct SettingsReport {
    SettingsReadStatus status = SettingsReadStatus::Ok;
    std::vector<int> startValueLines;  // Incomplete: the lines (1-based) that took their start values
};

// Applies the values of the decoded file text to `options`; lines that cannot be taken get their
// value in `start`.
SettingsReport readSettingsText(std::u16string_view text, Options& options, const Options& start);
// The same with the start values of a fresh install.
SettingsReadStatus parseSettings(std::u16string_view text, Options& options);

// The 68 lines (each followed by CR LF) for the current options.
std::u16string formatSettings(const Options& options);

// kSettingsStartValuesMessage with the lines, runs of three or more joined: "第8、10、50～52行".
std::u16string settingsStartValuesMessage(const std::vector<int>& lines);

// Reads the file and shows one box titled "出错" when it is missing, damaged or incomplete.
SettingsReadStatus readSettingsFile(const std::filesystem::path& path, Options& options, const Codepage& codepage,
                                    Dialogs& dialogs, const Options& start = Options{});
// Replaces the file atomically; throws FileError.
void writeSettingsFile(const std::filesystem::path& path, const Options& options, const Codepage& codepage);

}  // namespace tessarin
