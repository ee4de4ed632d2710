#pragma once
#include <filesystem>
#include <vector>

#include "core/file_backup.h"

namespace tessarin {

// Which file the list came from and where "保存" writes.
struct FileState {
    static constexpr int RecentCapacity = 41;
    std::filesystem::path currentFile;
    std::filesystem::path saveFile;
    std::filesystem::path saveTarget = u"c:\\";
    std::vector<std::filesystem::path> recentFiles;
    // Initial folder of the open and save dialogs ("保存" under AppFolder once the settings are read).
    std::filesystem::path dialogFolder;
    // Whether the file the list was last loaded from came into it completely.
    UnreadFile listFile;
};

}  // namespace tessarin
