#pragma once
// A file that exists and opens but cannot be read, as a file held open by another program is on
// Windows. File permissions do not stop a test run as root; the process's own memory file refuses
// a read at address 0 whoever reads it.
#include <filesystem>

namespace tessarin::support {

inline void makeUnreadable(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::create_symlink("/proc/self/mem", file);
}

}  // namespace tessarin::support
