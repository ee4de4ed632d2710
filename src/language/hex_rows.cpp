/*
 * Formats bytes for the hexadecimal view one 16-byte row at a time: offset, hex digits, and
 * characters decoded as GBK double-byte text. The constructor walks the bytes once and marks the
 * rows whose first byte is the second half of a character begun on the row before. charText then
 * skips that byte, so each character is shown once, on its starting row. rowsRange and slice turn
 * row numbers into clamped byte ranges for selections.
 */
#include "language/hex_rows.h"

#include <algorithm>

namespace tessarin {

namespace {

constexpr char16_t Digits[] = u"0123456789ABCDEF";

// Any byte in this range is taken as the first byte of a two-byte character.
bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

}  // namespace

// startsInside_ is sized by rowCount(), which reads bytes_, so bytes_ must stay declared before
// startsInside_.
HexRows::HexRows(std::string bytes) : bytes_(std::move(bytes)), startsInside_(static_cast<std::size_t>(rowCount())) {
    // One walk over the bytes finds the characters that cross a row's end.
    const std::size_t n = bytes_.size();
    for (std::size_t i = 0; i < n;) {
        if (isLeadByte(static_cast<unsigned char>(bytes_[i])) && i + 1 < n) {
            // A lead byte at index 15 has its second byte at 16, the first byte of row 1, so row 1
            // is marked.
            if ((i + 1) % RowBytes == 0) startsInside_[(i + 1) / RowBytes] = true;
            i += 2;
        } else {
            ++i;
        }
    }
}

std::u16string HexRows::offsetText(int row) const {
    std::u16string out(8, u'0');
    std::size_t offset = static_cast<std::size_t>(row) * RowBytes;
    // Digits are filled from the right until the offset runs out, leaving leading zeros: row 1 has
    // offset 16 and shows "00000010".
    for (int i = 7; i >= 0 && offset; --i, offset >>= 4) out[static_cast<std::size_t>(i)] = Digits[offset & 0xF];
    return out;
}

std::u16string HexRows::hexText(int row) const {
    const ByteRange r = rowsRange(row, row);
    std::u16string out;
    out.reserve(RowBytes * 3 + 1);
    for (std::size_t i = r.begin; i < r.end; ++i) {
        // Two spaces before the ninth byte, one before every other byte after the first.
        if (i > r.begin) out += (i - r.begin == RowBytes / 2) ? u"  " : u" ";
        const auto b = static_cast<unsigned char>(bytes_[i]);
        out += Digits[b >> 4];
        out += Digits[b & 0xF];
    }
    return out;
}

std::u16string HexRows::charText(int row, const Codepage& codepage) const {
    const ByteRange r = rowsRange(row, row);
    std::u16string out;
    std::size_t i = r.begin;
    // The skipped byte becomes a space, keeping the columns in line.
    if (i < r.end && startsInside_[static_cast<std::size_t>(row)]) {
        out += u' ';
        ++i;
    }
    while (i < r.end) {
        const auto b = static_cast<unsigned char>(bytes_[i]);
        // A character starting on a row's last byte takes its second byte from the next row,
        // checked against the whole data rather than the row.
        if (isLeadByte(b) && i + 1 < bytes_.size()) {
            const std::u16string c = codepage.fromAnsi(std::string_view(bytes_).substr(i, 2));
            // A pair the code page does not turn into exactly one unit shows as ".".
            out += c.size() == 1 ? c : u".";
            i += 2;
        } else {
            out += (b >= 0x20 && b < 0x7F) ? static_cast<char16_t>(b) : u'.';
            ++i;
        }
    }
    return out;
}

ByteRange HexRows::rowsRange(int first, int last) const {
    const std::size_t n = bytes_.size();
    // A negative or reversed range yields an empty ByteRange.
    if (first < 0 || last < first) return {};
    const std::size_t begin = std::min(static_cast<std::size_t>(first) * RowBytes, n);
    const std::size_t end = std::min((static_cast<std::size_t>(last) + 1) * RowBytes, n);
    return {begin, end};
}

std::string_view HexRows::slice(ByteRange range) const {
    // The end is clamped to the data, and a range that starts at or past the data gives an empty
    // view.
    const std::size_t end = std::min(range.end, bytes_.size());
    if (range.begin >= end) return {};
    return std::string_view(bytes_).substr(range.begin, end - range.begin);
}

std::u16string HexRows::hexDigits(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += Digits[b >> 4];
        out += Digits[b & 0xF];
    }
    return out;
}

}  // namespace tessarin
