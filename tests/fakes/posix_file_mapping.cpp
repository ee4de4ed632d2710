/*
 * Maps a whole file read-only into memory with mmap and throws FileError, carrying the strerror
 * text, at each step that fails. The returned PosixMappedFile owns the mapping and unmaps it when
 * destroyed. The descriptor is closed before map returns, since the mapping stays valid without
 * it.
 */
#include "fakes/posix_file_mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/files.h"

namespace tessarin::fakes {

namespace {

class PosixMappedFile final : public MappedFile {
public:
    PosixMappedFile(void* data, std::size_t size) : data_(data), size_(size) {}
    ~PosixMappedFile() override { munmap(data_, size_); }
    std::span<const std::byte> bytes() const override { return {static_cast<const std::byte*>(data_), size_}; }

private:
    void* data_;
    std::size_t size_;
};

// Builds a message such as: Cannot open file "a.txt": No such file or directory.
[[noreturn]] void fail(const char* what, const std::filesystem::path& path, int err) {
    throw FileError(std::string(what) + " \"" + path.string() + "\": " + std::strerror(err), path);
}

}  // namespace

std::unique_ptr<MappedFile> PosixFileMapping::map(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("Cannot open file", path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // errno is saved first because close may change it.
        const int err = errno;
        ::close(fd);
        fail("Cannot read file", path, err);
    }
    // A zero-length mapping is refused by mmap, so an empty file is reported here with EINVAL
    // instead.
    if (st.st_size == 0) {
        ::close(fd);
        fail("Cannot map an empty file", path, EINVAL);
    }
    void* data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    const int err = errno;
    ::close(fd);  // the mapping keeps the file
    if (data == MAP_FAILED) fail("Cannot map file", path, err);
    // Only successful mappings are counted.
    ++mapped;
    return std::make_unique<PosixMappedFile>(data, static_cast<std::size_t>(st.st_size));
}

}  // namespace tessarin::fakes
