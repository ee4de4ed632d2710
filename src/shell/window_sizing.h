#pragma once
// The main window's size at start, its measures on monitors of other scales, and the tray menu's
// columns: plain arithmetic over the screen.
#include <optional>

#include "platform/types.h"

namespace tessarin {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The size the window was designed for, in pixels at 96 dots per inch.
inline constexpr Size kDesignScreen{800, 600};
// "启动时主窗口为较小" keeps the design size only on screens at least this wide.
inline constexpr int kSmallWindowMinimumScreenWidth = 1024;
inline constexpr char16_t kSmallWindowHint[] =
    u"启动时主窗口较小，只支持1024*768（含） 以上屏幕分辨率，如果是1024*768以下分辨率，该设置将无效！";

// Start-up scaling ("窗体启动缩放"): on a screen larger than the design screen the window grows in
// proportion, unless the screen is at least 1024 wide and `smallAtStart` is on. `screen` is the
// monitor's work area and `window` the window's size, both in physical pixels; `dpi` is the
// monitor's, so that the comparison with the design screen is made in the units it was designed
// in. The window never grows beyond the work area. Nothing when the window keeps its size.
std::optional<Size> startupWindowSize(Size screen, Size window, int dpi, bool smallAtStart);

// Pixels of the design (96 dots per inch) on a monitor of `dpi`, to the nearest pixel (as
// MulDiv rounds): the main window's measures follow the monitor it is on.
int scaledForDpi(int pixels, int dpi);
// A font's LOGFONT height for a size in points on a monitor of `dpi`: negative, the character
// height in pixels.
int fontHeightForDpi(int points, int dpi);

// The top-left corner of a window of `size` centred on its owner's rectangle, moved right and down
// where it would start left of or above `workArea` (the owner's monitor's), so that its title bar
// stays within reach.
Point centredOn(const Rect& owner, Size size, const Rect& workArea);

// The tray menu's rows per column: (screen height - 16) div the height of an item (20 at 96 dpi).
int trayRowsPerColumn(int screenHeight, int itemHeight = 20);

}  // namespace tessarin
