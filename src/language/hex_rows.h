#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace tessarin {

// A run of bytes of the hexadecimal view: [begin, end).
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool empty() const { return end <= begin; }
};

// The bytes of the hexadecimal view, 16 to a row. Rows are made when they are shown, never all
// at once: a megabyte holds 65536 of them.
class HexRows {
public:
    static constexpr std::size_t RowBytes = 16;

    HexRows() = default;
    explicit HexRows(std::string bytes);

    const std::string& bytes() const { return bytes_; }
    int rowCount() const { return static_cast<int>((bytes_.size() + RowBytes - 1) / RowBytes); }
    // "00000010": the offset of the row's first byte.
    std::u16string offsetText(int row) const;
    // "41 42 43 44 45 46 47 48  49 4A": the row's bytes, a wider gap after the eighth.
    std::u16string hexText(int row) const;
    // The row's bytes as GBK text: ASCII as it is, a double-byte character in the row where it
    // starts, a control byte or a stray byte as ".".
    std::u16string charText(int row, const Codepage& codepage) const;
    // The bytes of the rows from `first` to `last` (inclusive), clamped to the data.
    ByteRange rowsRange(int first, int last) const;
    std::string_view slice(ByteRange range) const;

    // Two capital hexadecimal digits per byte, nothing between them ("4142").
    static std::u16string hexDigits(std::string_view bytes);

private:
    std::string bytes_;
    // Rows whose first byte is the second half of a character that started on the row before.
    std::vector<bool> startsInside_;
};

}  // namespace tessarin
