#include "core/clip_package.h"

#include <cstring>
#include <limits>

#include "base/text.h"
#include "core/clipboard_session.h"
#include "platform/clipboard.h"
#include "platform/event_loop.h"

namespace tessarin {

namespace {

constexpr std::uint8_t ListBegin = 0x01;
constexpr std::uint8_t ListEnd = 0x00;
constexpr std::uint8_t TagInt8 = 0x02;
constexpr std::uint8_t TagInt16 = 0x03;
constexpr std::uint8_t TagInt32 = 0x04;
constexpr std::uint8_t TagShortString = 0x06;
constexpr std::uint8_t TagLongString = 0x0C;
constexpr std::uint8_t TagWideString = 0x12;
constexpr std::uint8_t TagUtf8String = 0x14;

void putLittleEndian(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void writeInteger(Bytes& out, std::int64_t value) {
    if (value >= -128 && value <= 127) {
        out.push_back(TagInt8);
        putLittleEndian(out, static_cast<std::uint32_t>(value), 1);
    } else if (value >= -32768 && value <= 32767) {
        out.push_back(TagInt16);
        putLittleEndian(out, static_cast<std::uint32_t>(value), 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        out.push_back(TagInt32);
        putLittleEndian(out, static_cast<std::uint32_t>(value), 4);
    } else {
        // The 8-byte form could be written but no reader accepts it: refuse rather than
        // produce a package that cannot be restored.
        throw std::length_error("clipboard block too large for a package");
    }
}

void writeString(Bytes& out, const std::u16string& name) {
    bool ascii = true;
    for (char16_t c : name) ascii = ascii && c < 0x80;
    if (!ascii && !isWellFormedUtf16(name)) {
        // A name with an unpaired surrogate has no UTF-8 form. Restoring registers the name again,
        // so it must come back exactly: the UTF-16 form, which every reader of packages accepts.
        out.push_back(TagWideString);
        putLittleEndian(out, static_cast<std::uint32_t>(name.size()), 4);
        for (char16_t c : name) putLittleEndian(out, c, 2);
        return;
    }
    if (ascii) {
        if (name.size() <= 255) {
            out.push_back(TagShortString);
            out.push_back(static_cast<std::uint8_t>(name.size()));
        } else {
            out.push_back(TagLongString);
            putLittleEndian(out, static_cast<std::uint32_t>(name.size()), 4);
        }
        for (char16_t c : name) out.push_back(static_cast<std::uint8_t>(c));
        return;
    }
    const std::string utf8 = utf16ToUtf8(name);
    out.push_back(TagUtf8String);
    putLittleEndian(out, static_cast<std::uint32_t>(utf8.size()), 4);
    out.insert(out.end(), utf8.begin(), utf8.end());
}

// Number, name and size of one record; its bytes follow.
void writeRecordHead(Bytes& out, std::uint32_t format, const std::u16string& name, std::size_t size) {
    // The number goes out as an unsigned 16-bit value, so registered formats (0xC000 and up)
    // take the 4-byte form.
    writeInteger(out, static_cast<std::uint16_t>(format));
    writeString(out, name);
    writeInteger(out, static_cast<std::int64_t>(size));
}

constexpr std::size_t LargestBlock = std::numeric_limits<std::int32_t>::max();

bool isTextFormat(std::uint32_t format) {
    return format == cf::UnicodeText || format == cf::Text || format == cf::OemText;
}

class Reader {
public:
    explicit Reader(const Bytes& stream) : data_(stream) {}

    std::uint8_t byte() {
        need(1);
        return data_[pos_++];
    }
    std::uint8_t peek() {
        need(1);
        return data_[pos_];
    }
    std::uint32_t littleEndian(int size) {
        need(static_cast<std::size_t>(size));
        std::uint32_t v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
        pos_ += static_cast<std::size_t>(size);
        return v;
    }
    Bytes bytes(std::size_t count) {
        need(count);
        Bytes out(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                  data_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
        pos_ += count;
        return out;
    }

    std::int32_t integer() {
        switch (const std::uint8_t tag = byte()) {
            case TagInt8: return static_cast<std::int8_t>(littleEndian(1));
            case TagInt16: return static_cast<std::int16_t>(littleEndian(2));
            case TagInt32: return static_cast<std::int32_t>(littleEndian(4));
            default: throw PackageFormatError("unknown integer tag " + std::to_string(tag));
        }
    }

    std::u16string string() {
        switch (const std::uint8_t tag = byte()) {
            case TagShortString: return narrow(byte());
            case TagLongString: return narrow(littleEndian(4));
            case TagUtf8String: {
                const Bytes raw = bytes(littleEndian(4));
                auto text = utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()));
                if (!text) throw PackageFormatError("malformed UTF-8 name");
                return *text;
            }
            case TagWideString: {
                const std::size_t count = littleEndian(4);
                if (count > remaining() / 2) throw PackageFormatError("truncated package");
                std::u16string text;
                text.reserve(count);
                for (std::size_t i = 0; i < count; ++i) text.push_back(static_cast<char16_t>(littleEndian(2)));
                return text;
            }
            default: throw PackageFormatError("unknown string tag " + std::to_string(tag));
        }
    }

private:
    std::size_t remaining() const { return data_.size() - pos_; }
    void need(std::size_t count) const {
        if (count > remaining()) throw PackageFormatError("truncated package");
    }
    // Byte strings are written only for ASCII names; other bytes are taken as Latin-1 rather
    // than guessing a code page.
    std::u16string narrow(std::size_t length) {
        const Bytes raw = bytes(length);
        return std::u16string(raw.begin(), raw.end());
    }

    const Bytes& data_;
    std::size_t pos_ = 0;
};

}  // namespace

Bytes encodePackage(const std::vector<PackageRecord>& records) {
    Bytes out;
    std::size_t total = 2;
    for (const auto& r : records) total += r.data.size() + r.name.size() + 16;
    out.reserve(total);
    out.push_back(ListBegin);
    for (const auto& r : records) {
        writeRecordHead(out, r.format, r.name, r.data.size());
        out.insert(out.end(), r.data.begin(), r.data.end());
    }
    out.push_back(ListEnd);
    return out;
}

std::vector<PackageRecord> decodePackage(const Bytes& stream) {
    Reader in(stream);
    if (const std::uint8_t first = in.byte(); first != ListBegin)
        throw PackageFormatError("package does not start with a list");
    std::vector<PackageRecord> records;
    while (in.peek() != ListEnd) {
        PackageRecord r;
        // A format number is a 16-bit value: the writer puts it out unsigned, so a negative
        // number read from a shorter form is the same 16 bits (02 A5 is 0xFFA5, as 04 A5 FF 00 00).
        r.format = static_cast<std::uint16_t>(in.integer());
        r.name = in.string();
        const std::int32_t size = in.integer();
        if (size < 0) throw PackageFormatError("negative block size");
        r.data = in.bytes(static_cast<std::size_t>(size));
        records.push_back(std::move(r));
    }
    return records;
}

CapturedPackage captureOpenClipboard(Clipboard& clipboard, std::size_t limitBytes) {
    // First the sizes, so that the stream is allocated once and every block is copied once,
    // straight from the clipboard into its place in the stream.
    struct Planned {
        std::uint32_t format;
        std::size_t size;
        Bytes head;
    };
    CapturedPackage result;
    std::vector<Planned> planned;
    std::size_t taken = 0;
    std::size_t streamSize = 2;
    for (std::uint32_t format : clipboard.formats()) {
        const std::optional<std::size_t> size = clipboard.globalSize(format);
        if (!size || *size == 0) continue;  // GDI objects, no handle, or nothing in it
        if (*size > LargestBlock || *size > limitBytes - taken) {
            ++result.omittedFormats;
            continue;
        }
        Planned p{format, *size, {}};
        writeRecordHead(p.head, format, clipboard.formatName(format), *size);
        taken += *size;
        streamSize += p.head.size() + *size;
        planned.push_back(std::move(p));
    }

    Bytes& out = result.stream;
    out.reserve(streamSize);
    out.push_back(ListBegin);
    for (const Planned& p : planned) {
        const std::size_t start = out.size();
        out.insert(out.end(), p.head.begin(), p.head.end());
        // A block that is gone or changed size since it was measured is left out whole: the
        // stream never holds a record whose size does not match its bytes.
        if (!clipboard.appendGlobalData(p.format, out) || out.size() - start != p.head.size() + p.size) {
            out.resize(start);
            ++result.omittedFormats;
            continue;
        }
        ++result.keptFormats;
        result.holdsText = result.holdsText || isTextFormat(p.format);
    }
    out.push_back(ListEnd);
    return result;
}

Bytes capturePackage(Clipboard& clipboard, EventLoop& loop) {
    ClipboardSession session(clipboard, loop);
    return captureOpenClipboard(clipboard, std::numeric_limits<std::size_t>::max()).stream;
}

void restorePackage(Clipboard& clipboard, EventLoop& loop, const Bytes& stream) {
    const std::vector<PackageRecord> records = decodePackage(stream);
    ClipboardSession session(clipboard, loop);
    clipboard.empty();
    for (const auto& r : records) {
        // Registered numbers change from one start of the system to the next; names do not.
        const std::uint32_t format = r.name.empty() ? r.format : clipboard.registerFormat(r.name);
        if (format == 0) continue;
        if (!clipboard.setGlobalData(format, r.data)) throw ClipboardOutOfMemory();
    }
}

}  // namespace tessarin
