/*
 * Makes dated copies of files before they are written over. setAsideIfUnread runs setFileAside
 * from an UnreadFile state, so an unread file is copied at most once, and a failed copy keeps
 * blocking the write.
 */
#include "core/file_backup.h"

#include <ctime>
#include <string>
#include <system_error>

#include "base/files.h"
#include "base/text.h"

namespace tessarin {

namespace fs = std::filesystem;

namespace {

// Values 0 to 9 get a leading zero, e.g. 7 gives "07", while 12 stays "12".
std::u16string twoDigits(int v) {
    std::u16string text = toU16(v);
    if (v < 10) text.insert(text.begin(), u'0');
    return text;
}

}  // namespace

LocalTime localTimeNow() {
    const std::time_t now = std::time(nullptr);
    // The UI thread is the only caller, so the shared result of localtime is safe here.
    const std::tm* t = std::localtime(&now);
    // Without a local time, every field stays zero.
    if (!t) return {};
    return {t->tm_year + 1900, t->tm_mon + 1, t->tm_mday, t->tm_hour, t->tm_min, t->tm_sec};
}

std::optional<fs::path> setFileAside(const fs::path& file, const fs::path& folder, std::u16string_view reason,
                                     const LocalTime& when) {
    std::error_code ec;
    // A missing path, a folder or a status error gives no copy, without throwing.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    fs::create_directories(folder, ec);
    if (ec) throw FileError("Cannot create folder \"" + utf16ToUtf8(pathToU16(folder)) + "\": " + ec.message(), folder);

    const std::u16string base = file.stem().u16string() + u"_" + std::u16string(reason) + u"_" + toU16(when.year) +
                                u"-" + twoDigits(when.month) + u"-" + twoDigits(when.day) + u"_" +
                                twoDigits(when.hour) + twoDigits(when.minute) + twoDigits(when.second);
    const std::u16string extension = file.extension().u16string();
    fs::path target = folder / fs::path(base + extension);
    // A taken name gets a counter before the extension: "<base>.txt", then "<base>_2.txt", then
    // "<base>_3.txt".
    for (int n = 2; fs::exists(target, ec); ++n) target = folder / fs::path(base + u"_" + toU16(n) + extension);
    writeFileAtomically(target, readWholeFile(file));
    return target;
}

bool setAsideIfUnread(UnreadFile& state, const fs::path& file, const fs::path& folder, const LocalTime& when,
                      Dialogs& dialogs, std::u16string_view setAsideMessage, std::u16string_view keptMessage) {
    if (!state.unread) return true;
    // After a failed copy the call returns false at once, with no new attempt and no second
    // message.
    if (state.setAsideFailed) return false;
    try {
        const auto copy = setFileAside(file, folder, kUnreadSetAsideReason, when);
        // Cleared even when the file has gone and no copy was made, so later writes go ahead
        // without copying.
        state.unread = false;
        if (copy) dialogs.message(std::u16string(setAsideMessage) + pathToU16(*copy));
        return true;
    } catch (const FileError& e) {
        state.setAsideFailed = true;
        dialogs.message(std::u16string(keptMessage) + errorText(e));
        return false;
    }
}

}  // namespace tessarin
