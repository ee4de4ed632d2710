#pragma once
// Setting a file aside before it is written over: a dated copy under a name the user recognises.
// For files the program could not read completely (the exit record, the favourites, the settings),
// whose unread part a rewrite would lose.
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/dialogs.h"

namespace tessarin {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The computer's clock in local time.
LocalTime localTimeNow();

// Copies `file` into `folder` (created when missing) as "<stem>_<reason>_<YYYY-MM-DD>_<HHMMSS><ext>",
// e.g. "temp_未能完整读入_2026-12-13_153000.txt"; when that name is taken, "_2", "_3" ... follow
// the time. Returns the copy's path, or nothing when `file` does not exist. Throws FileError when
// the copy cannot be made; the copy appears whole or not at all.
std::optional<std::filesystem::path> setFileAside(const std::filesystem::path& file, const std::filesystem::path& folder,
                                                  std::u16string_view reason, const LocalTime& when);

// The reason in the name of a copy of a file that was not read completely.
inline constexpr std::u16string_view kUnreadSetAsideReason = u"未能完整读入";

// A file that did not come in completely when it was read (damaged, cut short, beyond a capacity,
// not readable at all): what a write over it would lose.
struct UnreadFile {
    bool unread = false;
    bool setAsideFailed = false;  // the copy could not be made: the file is not written over

    void read(bool complete) { *this = UnreadFile{!complete, false}; }
};

// Before a write over `file`: when it is unread, copies it into `folder` (kUnreadSetAsideReason) and
// tells the user where: `setAsideMessage` + the copy's path. When the copy cannot be made, tells
// `keptMessage` + the system's reason, once, and returns false: the file must stay as it is.
bool setAsideIfUnread(UnreadFile& state, const std::filesystem::path& file, const std::filesystem::path& folder,
                      const LocalTime& when, Dialogs& dialogs, std::u16string_view setAsideMessage,
                      std::u16string_view keptMessage);

}  // namespace tessarin
