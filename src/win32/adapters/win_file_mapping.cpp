#include "win32/adapters/win_file_mapping.h"

#include <windows.h>

#include <string>

#include "base/files.h"

namespace tessarin::win {

namespace {

class WinMappedFile final : public MappedFile {
public:
    WinMappedFile(const void* view, std::size_t size) : view_(view), size_(size) {}
    ~WinMappedFile() override { UnmapViewOfFile(view_); }
    std::span<const std::byte> bytes() const override { return {static_cast<const std::byte*>(view_), size_}; }

private:
    const void* view_;
    std::size_t size_;
};

[[noreturn]] void fail(const char* what, const std::filesystem::path& path, DWORD error) {
    const std::u8string name = path.u8string();
    throw FileError(std::string(what) + " \"" + std::string(name.begin(), name.end()) + "\": system error " +
                        std::to_string(error),
                    path);
}

}  // namespace

std::unique_ptr<MappedFile> WinFileMapping::map(const std::filesystem::path& path) {
    // Others may read it, and an installer may replace it, while it is mapped.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) fail("Cannot open file", path, GetLastError());
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        fail("Cannot read file", path, error);
    }
    if (size.QuadPart == 0) {
        CloseHandle(file);
        fail("Cannot map an empty file", path, ERROR_FILE_INVALID);
    }
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    const DWORD mappingError = GetLastError();
    CloseHandle(file);  // the mapping keeps the file
    if (!mapping) fail("Cannot map file", path, mappingError);
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    const DWORD viewError = GetLastError();
    CloseHandle(mapping);  // the view keeps the mapping
    if (!view) fail("Cannot map file", path, viewError);
    return std::make_unique<WinMappedFile>(view, static_cast<std::size_t>(size.QuadPart));
}

}  // namespace tessarin::win
