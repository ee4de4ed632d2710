#pragma once
// Reads the members of a zip archive held in memory (stored or deflated through zlib), with a
// limit on how much a member may inflate to: a small archive cannot make the program inflate
// gigabytes.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessarin {

class ZipError : public std::runtime_error {
public:
    enum class Kind { NotZip, Damaged, TooLarge, Unsupported };
    ZipError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class ZipArchive {
public:
    // Reads the central directory; throws ZipError (NotZip, Damaged).
    explicit ZipArchive(std::string bytes);

    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;

    // Hands the member's content to `sink` in pieces as it inflates. Throws ZipError: TooLarge as
    // soon as more than `limit` bytes have come out, Damaged for a bad stream or checksum,
    // Unsupported for methods other than stored and deflate.
    void read(std::string_view name, std::uint64_t limit, const std::function<void(std::string_view)>& sink) const;
    std::string readAll(std::string_view name, std::uint64_t limit) const;

private:
    struct Member {
        std::string name;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t size = 0;
        std::uint64_t headerOffset = 0;
    };
    const Member* find(std::string_view name) const;
    std::string bytes_;
    std::vector<Member> members_;
};

}  // namespace tessarin
