#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessarin {

// A file could not be read or written; what() carries the system's text and the path.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& what, std::filesystem::path path)
        : std::runtime_error(what), path_(std::move(path)) {}
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string readWholeFile(const std::filesystem::path& path);
// Reads at most `count` bytes from the start (encoding detection).
std::string readFileHead(const std::filesystem::path& path, std::size_t count);

// Replaces the file as a whole: the bytes go to a temporary file beside it (the target's name plus
// kTemporarySuffix), which is flushed to the disk and then renamed over the target. A failure at
// any point, a killed process or a power cut leaves the previous file untouched.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

inline constexpr std::string_view kTemporarySuffix = ".tmp~";

// Deletes the temporaries that a save cut short (a killed process, a power cut) left in the
// folder (not below it). Only one process may write the folder's files meanwhile. Returns how
// many were deleted; files that cannot be deleted are left alone.
int removeStaleTemporaries(const std::filesystem::path& folder);

// The two halves of an atomic replace for writers that build the new file themselves (a
// database): the temporary file beside the target, and the rename of it over the target
// (the temporary file is removed when that fails; FileError then).
std::filesystem::path temporaryBeside(const std::filesystem::path& path);
void replaceWithTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path);

// Creates a file that does not exist yet and writes the bytes to it. False, touching nothing, when
// the name is taken; FileError when it cannot be written (a partly written file is removed).
bool writeNewFile(const std::filesystem::path& path, std::string_view bytes);

// The path as UTF-16 text, for messages and captions.
std::u16string pathToU16(const std::filesystem::path& path);

// Appends to an existing file; a missing file is an error (the auto-save file must exist).
void appendToExistingFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessarin
