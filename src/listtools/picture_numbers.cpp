#include "listtools/picture_numbers.h"

#include <system_error>

#include "base/files.h"
#include "base/text.h"

namespace tessarin {

namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view Extensions[] = {u".jpg", u".png"};

// The number a file name gives, when it is "n.jpg" or "n.png" with n from 1 to the limit written
// without leading zeros (the extension in any case, as the file system compares it).
std::optional<int> numberOf(const std::u16string& name, int limit) {
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0 || dot > 5) return std::nullopt;
    const std::u16string ext = asciiLower(std::u16string_view(name).substr(dot));
    if (ext != Extensions[0] && ext != Extensions[1]) return std::nullopt;
    if (name[0] == u'0') return std::nullopt;
    int n = 0;
    for (std::size_t i = 0; i < dot; ++i) {
        if (name[i] < u'0' || name[i] > u'9') return std::nullopt;
        n = n * 10 + (name[i] - u'0');
    }
    if (n < 1 || n > limit) return std::nullopt;
    return n;
}

std::optional<fs::file_time_type> modified(const fs::path& folder) {
    std::error_code ec;
    const auto time = fs::last_write_time(folder, ec);
    if (ec) return std::nullopt;
    return time;
}

}  // namespace

void PictureNumbers::scan() {
    taken_.assign(static_cast<std::size_t>(Limit) + 1, false);
    cursor_ = 1;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    scannedAt_ = modified(folder_);
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (const auto n = numberOf(it->path().filename().u16string(), Limit)) taken_[static_cast<std::size_t>(*n)] = true;
}

bool PictureNumbers::nameTaken(int number) const {
    std::error_code ec;
    for (const std::u16string_view ext : Extensions)
        if (fs::exists(folder_ / fs::path(toU16(number) + std::u16string(ext)), ec)) return true;
    return false;
}

std::optional<int> PictureNumbers::saveNew(std::string_view bytes, std::u16string_view extension) {
    // A folder whose time cannot be read is read again every time: slower, never wrong.
    const auto now = modified(folder_);
    if (!scannedAt_ || !now || *now != *scannedAt_) scan();
    for (; cursor_ <= Limit; ++cursor_) {
        const auto n = static_cast<std::size_t>(cursor_);
        if (taken_[n]) continue;
        // Another program may have made the file since the folder was read: check the names.
        taken_[n] = true;
        if (nameTaken(cursor_)) continue;
        const fs::path file = folder_ / fs::path(toU16(cursor_) + std::u16string(extension));
        try {
            if (!writeNewFile(file, bytes)) continue;
        } catch (const FileError&) {
            taken_[n] = false;  // nothing was left behind: the number stays free
            throw;
        }
        // Our own file changed the folder's time; what others change later shows as a new time.
        scannedAt_ = modified(folder_);
        return cursor_++;
    }
    return std::nullopt;
}

}  // namespace tessarin
