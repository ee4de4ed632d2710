#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>

namespace tessarin {

// A file mapped into memory to be read in place: its pages are read from the disk as they are
// touched, and the mapping goes with the object.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    virtual ~MappedFile() = default;
    virtual std::span<const std::byte> bytes() const = 0;
};

// Maps files for reading (on Windows, CreateFileMapping and MapViewOfFile).
class FileMapping {
public:
    FileMapping() = default;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    virtual ~FileMapping() = default;
    // The whole file, read-only. Throws FileError (base/files.h) when it cannot be mapped: it is
    // missing, cannot be read, or is empty.
    virtual std::unique_ptr<MappedFile> map(const std::filesystem::path& path) = 0;
};

}  // namespace tessarin
