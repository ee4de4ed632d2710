#pragma once
#include "platform/file_mapping.h"

namespace tessarin::win {

// CreateFileMapping and MapViewOfFile, read-only; the view keeps the file open until it goes.
class WinFileMapping final : public FileMapping {
public:
    std::unique_ptr<MappedFile> map(const std::filesystem::path& path) override;
};

}  // namespace tessarin::win
