#pragma once
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tessarin {

class Clipboard;
class EventLoop;

// One clipboard format of a package: its number, its registered name (empty for the predefined
// formats) and the whole content of its global memory block.
struct PackageRecord {
    std::uint32_t format = 0;
    std::u16string name;
    Bytes data;
    bool operator==(const PackageRecord&) const = default;
};

// A stream that does not follow the package layout (unknown tag, truncated data).
class PackageFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system could not allocate a block for a restored format.
class ClipboardOutOfMemory : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "Out of memory"; }
};

// The ClipPackage stream: 0x01, records (format, name, size, bytes), 0x00.
Bytes encodePackage(const std::vector<PackageRecord>& records);
// Reads one package from the start of the stream; bytes after its end marker are ignored.
std::vector<PackageRecord> decodePackage(const Bytes& stream);

// Every global-memory format of the current clipboard content, as a package. Waits (pumping
// messages) while another program holds the clipboard.
Bytes capturePackage(Clipboard& clipboard, EventLoop& loop);
// Empties the clipboard and puts the formats of the package on it. The stream is read in full
// before the clipboard is touched, so a damaged package leaves the clipboard as it was.
void restorePackage(Clipboard& clipboard, EventLoop& loop, const Bytes& stream);

}  // namespace tessarin
