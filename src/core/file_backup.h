#pragma once
// Setting a file aside before it is written over: a dated copy under a name the user recognises.
// For files the program could not read completely at start (the exit record; later the favourites
// and the databases), whose unread part a rewrite would lose.
#include <filesystem>
#include <optional>
#include <string_view>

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

}  // namespace tessarin
