#pragma once
#include <cstddef>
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

// What a capture kept of the clipboard.
struct CapturedPackage {
    Bytes stream;
    int keptFormats = 0;
    int omittedFormats = 0;  // global-memory formats left out because they did not fit
    bool holdsText = false;  // the Unicode, ANSI or OEM text is among the records
};

// The package of a clipboard that the caller holds open. Formats are taken in the clipboard's
// order while their blocks fit within `limitBytes` together; a block that does not fit is left
// out whole (and counted), and later, smaller ones are still taken, so a large private format
// does not cost the text formats that the system lists after it. Each block is copied once,
// straight into the stream.
CapturedPackage captureOpenClipboard(Clipboard& clipboard, std::size_t limitBytes);

// Every global-memory format of the current clipboard content, as a package. Waits (pumping
// messages) while another program holds the clipboard. Blocks of 2 GiB and more, which the
// stream cannot describe, are left out.
Bytes capturePackage(Clipboard& clipboard, EventLoop& loop);
// Empties the clipboard and puts the formats of the package on it. The stream is read in full
// before the clipboard is touched, so a damaged package leaves the clipboard as it was.
void restorePackage(Clipboard& clipboard, EventLoop& loop, const Bytes& stream);

}  // namespace tessarin
