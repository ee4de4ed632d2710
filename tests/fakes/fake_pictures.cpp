/*
 * Reads pictures from the fake clipboard and stands in for the encoder. readClipboard tries a
 * "PNG" block in the fake encoder's text form first, then a 32-bit DIB, then any handle-only
 * bitmap format. encode writes just a name-and-size text, which fakeEncodedSize reads back.
 */
#include "fakes/fake_pictures.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "listtools/picture_slots.h"

namespace tessarin::fakes {

namespace {

// Reads four bytes little-endian, so bytes 01 00 00 00 read as 1.
std::uint32_t read32(const Bytes& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The 32-bit BI_RGB DIBs that the program and the tests put on the clipboard.
std::optional<Picture> parseDib(const Bytes& dib) {
    // The header size field must be 40; below, the high half of the word at offset 12 must give 32
    // bits per pixel.
    if (dib.size() < 40 || read32(dib, 0) != 40) return std::nullopt;
    const auto width = static_cast<std::int32_t>(read32(dib, 4));
    const auto height = static_cast<std::int32_t>(read32(dib, 8));
    // A negative height marks top-down rows; rows is its absolute value either way.
    const int rows = height < 0 ? -height : height;
    if (width <= 0 || rows <= 0 || (read32(dib, 12) >> 16) != 32) return std::nullopt;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    // All pixel data must follow the header: a 2x3 picture needs 40 + 24 bytes.
    if (dib.size() < 40 + count * 4) return std::nullopt;
    std::vector<std::uint32_t> pixels(count);
    for (int r = 0; r < rows; ++r) {
        // With height 3, output row 0 copies source row 2, so the result always reads top-down.
        const int source = height < 0 ? r : rows - 1 - r;  // positive heights are bottom up
        std::memcpy(pixels.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width),
                    dib.data() + 40 + static_cast<std::size_t>(source) * static_cast<std::size_t>(width) * 4,
                    static_cast<std::size_t>(width) * 4);
    }
    // hasAlpha is always false for a parsed DIB.
    return Picture{width, rows, std::make_shared<const std::vector<std::uint32_t>>(std::move(pixels)), false};
}

}  // namespace

Picture solidPicture(int width, int height, std::uint32_t bgra) {
    return {width, height,
            std::make_shared<const std::vector<std::uint32_t>>(
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height), bgra),
            false};
}

Bytes fakeEncoded(PictureFormat format, int width, int height) {
    // For example, Png at 10x20 gives the text "FAKEPNG 10x20".
    const char* name = format == PictureFormat::Jpeg ? "FAKEJPEG" : format == PictureFormat::Png ? "FAKEPNG" : "FAKEBMP";
    const std::string text = std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height);
    return Bytes(text.begin(), text.end());
}

std::optional<std::pair<int, int>> fakeEncodedSize(const Bytes& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    const auto space = text.find(' '), x = text.find('x');
    // For "FAKEPNG 10x20", the blank is at 7 and the 'x' at 10, so the width is substr(8, 2) =
    // "10" and the height is substr(11) = "20"; std::stoi throws if either part is not a number.
    if (text.rfind("FAKE", 0) != 0 || space == std::string::npos || x == std::string::npos) return std::nullopt;
    return std::pair{std::stoi(text.substr(space + 1, x - space - 1)), std::stoi(text.substr(x + 1))};
}

Bytes dibOf(const Picture& picture) { return deviceIndependentBitmap(picture); }

std::optional<Picture> FakePictures::readClipboard() {
    ++reads;
    // A "PNG" block that is not in the fake encoder's form falls through to the DIB check.
    const std::uint32_t png = clipboard_.registerFormat(u"PNG");
    if (clipboard_.hasFormat(png))
        if (const auto data = clipboard_.globalData(png))
            if (const auto size = fakeEncodedSize(*data)) {
                // The block reads as a half-transparent solid picture of the encoded size, with
                // hasAlpha set.
                Picture p = solidPicture(size->first, size->second, 0x80FFFFFF);
                p.hasAlpha = true;
                return p;
            }
    if (clipboard_.hasFormat(cf::Dib))
        if (const auto data = clipboard_.globalData(cf::Dib)) return parseDib(*data);
    if (clipboard_.hasFormat(cf::Bitmap) || clipboard_.hasFormat(cf::MetafilePict) ||
        clipboard_.hasFormat(cf::EnhMetafile))
        return solidPicture(bitmapSize.first, bitmapSize.second);
    return std::nullopt;
}

Bytes FakePictures::encode(const Picture& picture, PictureFormat format) {
    ++encodes;
    // encodes is counted before the throw, so it includes failed attempts.
    if (failEncode) throw std::runtime_error("encoder failed");
    return fakeEncoded(format, picture.width, picture.height);
}

}  // namespace tessarin::fakes
