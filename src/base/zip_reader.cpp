/*
 * Indexes a zip archive held in memory and streams out its members. The constructor finds the end
 * record, walks the central directory and keeps each entry's method, checksum, sizes and
 * local-header offset. read looks a member up by name without ASCII case and skips its local
 * header. It passes stored bytes on in 64 KiB pieces or inflates deflated ones through a 64 KiB
 * buffer, then checks size and CRC-32.
 */
#include "base/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace tessarin {

namespace {

constexpr std::uint32_t EndSignature = 0x06054b50;
constexpr std::uint32_t CentralSignature = 0x02014b50;
constexpr std::uint32_t LocalSignature = 0x04034b50;
constexpr std::size_t Chunk = 1 << 16;

// Little-endian value of `size` bytes at `at`; the caller keeps at + size within b.
std::uint32_t le(const std::string& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

[[noreturn]] void damaged(const char* what) { throw ZipError(ZipError::Kind::Damaged, what); }

// Closes the inflater by scope.
struct Inflater {
    z_stream z{};
    Inflater() {
        // A negative window size selects raw deflate with no zlib header or trailer, the form zip
        // stores.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&z); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

}  // namespace

ZipArchive::ZipArchive(std::string bytes) : bytes_(std::move(bytes)) {
    const std::string& b = bytes_;
    if (b.size() < 22 || le(b, 0, 4) != LocalSignature) throw ZipError(ZipError::Kind::NotZip, "not a zip archive");
    // The end record sits in the last 22 bytes plus a comment of up to 65535 bytes.
    std::size_t end = std::string::npos;
    // The search starts at the last place a 22-byte record fits and goes down, so the record
    // nearest the end wins; a 100-byte file is tried from 78 down to 0.
    const std::size_t lowest = b.size() > 22 + 65535 ? b.size() - 22 - 65535 : 0;
    for (std::size_t at = b.size() - 22 + 1; at-- > lowest;)
        if (le(b, at, 4) == EndSignature) {
            end = at;
            break;
        }
    if (end == std::string::npos) damaged("zip end record missing");
    const std::uint32_t count = le(b, end + 10, 2);
    const std::uint64_t dirSize = le(b, end + 12, 4);
    const std::uint64_t dirOffset = le(b, end + 16, 4);
    // Both values are widened to 64 bits, so the sum cannot wrap before the comparison.
    if (dirOffset + dirSize > end) damaged("zip directory out of range");
    std::size_t at = static_cast<std::size_t>(dirOffset);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 46 > end || le(b, at, 4) != CentralSignature) damaged("zip directory entry damaged");
        Member m;
        m.method = static_cast<std::uint16_t>(le(b, at + 10, 2));
        m.crc = le(b, at + 16, 4);
        m.compressedSize = le(b, at + 20, 4);
        m.size = le(b, at + 24, 4);
        const std::size_t nameLength = le(b, at + 28, 2), extra = le(b, at + 30, 2), comment = le(b, at + 32, 2);
        m.headerOffset = le(b, at + 42, 4);
        // Name, extra field and comment follow the 46-byte fixed part; the next entry starts after
        // them.
        if (at + 46 + nameLength + extra + comment > end) damaged("zip directory entry damaged");
        m.name.assign(b, at + 46, nameLength);
        // Zip64 archives mark these fields with all ones and keep the real values elsewhere.
        if (m.compressedSize == UINT32_MAX || m.size == UINT32_MAX || m.headerOffset == UINT32_MAX)
            throw ZipError(ZipError::Kind::Unsupported, "zip64 archives are not supported");
        members_.push_back(std::move(m));
        at += 46 + nameLength + extra + comment;
    }
}

std::vector<std::string> ZipArchive::names() const {
    std::vector<std::string> out;
    for (const Member& m : members_) out.push_back(m.name);
    return out;
}

const ZipArchive::Member* ZipArchive::find(std::string_view name) const {
    // Linear search in directory order: of two names equal up to case, the first wins.
    for (const Member& m : members_) {
        // Part names compare without case, as the package format says.
        if (m.name.size() == name.size() &&
            std::equal(m.name.begin(), m.name.end(), name.begin(), [](char a, char c) {
                const auto lower = [](char x) { return x >= 'A' && x <= 'Z' ? static_cast<char>(x - 'A' + 'a') : x; };
                return lower(a) == lower(c);
            }))
            return &m;
    }
    return nullptr;
}

void ZipArchive::read(std::string_view name, std::uint64_t limit,
                      const std::function<void(std::string_view)>& sink) const {
    const Member* m = find(name);
    if (!m) damaged("zip member missing");
    const std::string& b = bytes_;
    const std::uint64_t h = m->headerOffset;
    if (h + 30 > b.size() || le(b, static_cast<std::size_t>(h), 4) != LocalSignature) damaged("zip member header damaged");
    // Data begins after the 30-byte local header and the local header's own name and extra
    // lengths, which need not equal the directory's.
    const std::uint64_t start = h + 30 + le(b, static_cast<std::size_t>(h + 26), 2) + le(b, static_cast<std::size_t>(h + 28), 2);
    if (start + m->compressedSize > b.size()) damaged("zip member truncated");
    const char* data = b.data() + start;
    const auto tooLarge = [] { throw ZipError(ZipError::Kind::TooLarge, "zip member inflates beyond the limit"); };

    uLong crc = crc32(0, nullptr, 0);
    std::uint64_t produced = 0;
    if (m->method == 0) {
        // A stored member is refused before any byte reaches sink.
        if (m->compressedSize > limit) tooLarge();
        for (std::uint64_t off = 0; off < m->compressedSize; off += Chunk) {
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk, m->compressedSize - off));
            crc = crc32(crc, reinterpret_cast<const Bytef*>(data + off), static_cast<uInt>(n));
            sink(std::string_view(data + off, n));
        }
        produced = m->compressedSize;
    } else if (m->method == 8) {
        Inflater inf;
        std::string out(Chunk, '\0');
        std::uint64_t consumed = 0;
        int rc = Z_OK;
        while (rc != Z_STREAM_END) {
            if (inf.z.avail_in == 0 && consumed < m->compressedSize) {
                // avail_in is a uInt, so compressed bytes go to zlib at most UINT_MAX / 2 at a
                // time.
                const auto n = static_cast<uInt>(std::min<std::uint64_t>(UINT_MAX / 2, m->compressedSize - consumed));
                inf.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + consumed));
                inf.z.avail_in = n;
                consumed += n;
            }
            inf.z.next_out = reinterpret_cast<Bytef*>(out.data());
            inf.z.avail_out = static_cast<uInt>(out.size());
            rc = inflate(&inf.z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END) damaged("zip member stream damaged");
            const std::size_t n = out.size() - inf.z.avail_out;
            // Once all input has been given and used, a call that neither ends the stream nor
            // produces output means the stream stopped early.
            if (rc == Z_OK && n == 0 && inf.z.avail_in == 0 && consumed >= m->compressedSize)
                damaged("zip member truncated");
            produced += n;
            // Checked before sink, so sink never receives more than limit bytes in total.
            if (produced > limit) tooLarge();
            if (n) {
                crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(n));
                sink(std::string_view(out.data(), n));
            }
        }
    } else {
        throw ZipError(ZipError::Kind::Unsupported, "zip compression method not supported");
    }
    // For both methods, the CRC-32 and the count of bytes passed on must equal the directory's
    // values.
    if (crc != m->crc || produced != m->size) damaged("zip member checksum mismatch");
}

std::string ZipArchive::readAll(std::string_view name, std::uint64_t limit) const {
    std::string out;
    read(name, limit, [&out](std::string_view piece) { out.append(piece); });
    return out;
}

}  // namespace tessarin
