#pragma once
// A folder of its own below the system's temporary folder for one test, removed with everything in
// it. Unique across the processes that ctest runs side by side and within one process.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <process.h>
#define TESSARIN_PROCESS_ID _getpid
#else
#include <unistd.h>
#define TESSARIN_PROCESS_ID getpid
#endif

namespace tessarin::support {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "tessarin_test") {
        static std::atomic<int> serial{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "_" + std::to_string(TESSARIN_PROCESS_ID()) + "_" + std::to_string(stamp) + "_" +
                 std::to_string(serial++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    operator const std::filesystem::path&() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tessarin::support
