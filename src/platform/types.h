#pragma once
#include <cstdint>
#include <vector>

namespace tessarin {

// A window handle as the logic sees it: opaque, 0 means none.
using WindowId = std::uintptr_t;
using Bytes = std::vector<std::uint8_t>;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// Well-known clipboard format numbers (the values Windows uses).
namespace cf {
inline constexpr std::uint32_t Text = 1;
inline constexpr std::uint32_t Bitmap = 2;
inline constexpr std::uint32_t MetafilePict = 3;
inline constexpr std::uint32_t OemText = 7;
inline constexpr std::uint32_t Dib = 8;
inline constexpr std::uint32_t Palette = 9;
inline constexpr std::uint32_t UnicodeText = 13;
inline constexpr std::uint32_t EnhMetafile = 14;
inline constexpr std::uint32_t HDrop = 15;
inline constexpr std::uint32_t Locale = 16;
inline constexpr std::uint32_t DibV5 = 17;
}  // namespace cf

}  // namespace tessarin
