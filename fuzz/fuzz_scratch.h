#pragma once
// A scratch file for harnesses whose reader takes a path: one file per process (parallel jobs run
// side by side), in memory where there is such a folder (rewriting a file on disk for every
// input costs more than everything the harness checks), removed when the process ends.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzzing {

class ScratchFile {
public:
    explicit ScratchFile(std::string_view suffix) {
        std::error_code ec;
        const std::filesystem::path folder =
            std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
        path_ = folder / ("tessarin_fuzz_" + std::to_string(::getpid()) + std::string(suffix));
    }
    ~ScratchFile() { clear(); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The file holds exactly these bytes (a plain write: the program's own saves flush to the
    // disk). Files that a reader left beside it (a database's journal) go first.
    const std::filesystem::path& write(std::string_view bytes) {
        clear();
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path_;
    }

private:
    void clear() {
        std::error_code ignored;
        for (const char* extra : {"", "-journal", "-wal", "-shm"})
            std::filesystem::remove(path_.string() + extra, ignored);
    }

    std::filesystem::path path_;
};

}  // namespace fuzzing
