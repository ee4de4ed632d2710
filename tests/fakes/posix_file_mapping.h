#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/file_mapping.h"

namespace tessarin::fakes {

// The host's own mapping (mmap), as the Windows adapter maps with MapViewOfFile. `mapped` counts
// the files mapped, so that a test can see when the program maps and how often.
class PosixFileMapping final : public FileMapping {
public:
    std::unique_ptr<MappedFile> map(const std::filesystem::path& path) override;
    int mapped = 0;
};

}  // namespace tessarin::fakes
