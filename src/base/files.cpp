#include "base/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "base/text.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tessarin {
namespace fs = std::filesystem;

namespace {

std::string describe(const char* action, const fs::path& path, int err) {
    std::string text = std::generic_category().message(err);
    const std::u8string name = path.u8string();
    return std::string(action) + " \"" + std::string(name.begin(), name.end()) + "\": " + text;
}

std::FILE* openFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(path.c_str(), wmode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

// Writes the file's buffers through to the disk, so that a rename that follows can never expose a
// file whose content is still in the system's cache. On Windows the runtime's _commit is
// FlushFileBuffers on the file's handle.
bool syncToDisk(std::FILE* f) {
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return ::fsync(fileno(f)) == 0;
#endif
}

// The rename itself reaches the disk with the folder's entry. Windows has no such step (NTFS
// journals the rename); elsewhere a failure only means the old file may come back after a
// power cut, still whole, so it is not an error of the save.
void syncFolder(const fs::path& folder) {
#ifndef _WIN32
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    (void)folder;
#endif
}

// Writes the bytes through to the disk and closes the file; on failure removes `written` (the
// file being made) and throws, so that no half-written file stays behind (a full disk, say).
void writeAndClose(std::FILE* f, std::string_view bytes, const fs::path& written, const fs::path& shown) {
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int writeErr = errno;
    const bool flushed = std::fflush(f) == 0 && syncToDisk(f);
    const int flushErr = errno;
    const bool closed = std::fclose(f) == 0;
    if (ok && flushed && closed) return;
    std::error_code ignored;
    fs::remove(written, ignored);
    throw FileError(describe("Cannot write file", shown, !ok ? writeErr : flushErr), shown);
}

}  // namespace

std::string readWholeFile(const fs::path& path) {
    std::FILE* f = openFile(path, "rb");
    if (!f) throw FileError(describe("Cannot open file", path, errno), path);
    // Read straight into a buffer sized from the file, growing only if the file grew meanwhile.
    std::error_code sizeError;
    const auto expected = fs::file_size(path, sizeError);
    std::string out(sizeError ? std::size_t{0} : static_cast<std::size_t>(expected), '\0');
    std::size_t filled = std::fread(out.data(), 1, out.size(), f);
    if (filled == out.size()) {
        char buffer[1 << 16];
        std::size_t got;
        out.resize(filled);
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, got);
        filled = out.size();
    }
    out.resize(filled);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed) throw FileError(describe("Cannot read file", path, err), path);
    return out;
}

std::string readFileHead(const fs::path& path, std::size_t count) {
    std::FILE* f = openFile(path, "rb");
    if (!f) throw FileError(describe("Cannot open file", path, errno), path);
    std::string out(count, '\0');
    const std::size_t got = std::fread(out.data(), 1, count, f);
    std::fclose(f);
    out.resize(got);
    return out;
}

fs::path temporaryBeside(const fs::path& path) {
    fs::path temp = path;
    temp += kTemporarySuffix;
    return temp;
}

void replaceWithTemporary(const fs::path& temp, const fs::path& path) {
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw FileError(describe("Cannot replace file", path, ec.value()), path);
    }
    syncFolder(path.parent_path());
}

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
    const fs::path temp = temporaryBeside(path);
    std::FILE* f = openFile(temp, "wb");
    if (!f) throw FileError(describe("Cannot create file", path, errno), path);
    writeAndClose(f, bytes, temp, path);
    replaceWithTemporary(temp, path);
}

int removeStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::u8string name = it->path().filename().u8string();
        const std::u8string_view suffix(reinterpret_cast<const char8_t*>(kTemporarySuffix.data()), kTemporarySuffix.size());
        std::error_code kindError;
        if (!name.ends_with(suffix) || !it->is_regular_file(kindError)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool writeNewFile(const fs::path& path, std::string_view bytes) {
    // Created exclusively: a file of that name, even one made a moment ago by someone else, is
    // never written over.
#ifdef _WIN32
    const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
    if (fd < 0) {
        if (errno == EEXIST) return false;
        throw FileError(describe("Cannot create file", path, errno), path);
    }
#ifdef _WIN32
    std::FILE* f = _fdopen(fd, "wb");
#else
    std::FILE* f = fdopen(fd, "wb");
#endif
    if (!f) {
        const int err = errno;
#ifdef _WIN32
        _close(fd);
#else
        ::close(fd);
#endif
        std::error_code ignored;
        fs::remove(path, ignored);
        throw FileError(describe("Cannot create file", path, err), path);
    }
    writeAndClose(f, bytes, path, path);
    return true;
}

void appendToExistingFile(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw FileError(describe("Cannot open file", path, ENOENT), path);
    std::FILE* f = openFile(path, "ab");
    if (!f) throw FileError(describe("Cannot open file", path, errno), path);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) throw FileError(describe("Cannot write file", path, err), path);
}

std::u16string pathToU16(const fs::path& path) {
    const std::u8string s = path.u8string();
    return utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(s.data()), s.size())).value_or(u"");
}

}  // namespace tessarin
