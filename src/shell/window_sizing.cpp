/*
 * Pure integer arithmetic, with no state, for the window's start-up size, DPI scaling, centring
 * and the tray menu's columns; a dpi of zero or less is treated as 96.
 */
#include "shell/window_sizing.h"

#include <algorithm>

namespace tessarin {

std::optional<Size> startupWindowSize(Size screen, Size window, int dpi, bool smallAtStart) {
    if (dpi <= 0) dpi = 96;
    // The screen as the design measures it.
    const int width = screen.width * 96 / dpi;
    const int height = screen.height * 96 / dpi;
    const bool larger = width > kDesignScreen.width || (width == kDesignScreen.width && height > kDesignScreen.height);
    if (!larger) return std::nullopt;
    if (width >= kSmallWindowMinimumScreenWidth && smallAtStart) return std::nullopt;
    const Size scaled{static_cast<int>(static_cast<long long>(width) * window.width / kDesignScreen.width),
                      static_cast<int>(static_cast<long long>(height) * window.height / kDesignScreen.height)};
    return Size{std::min(scaled.width, screen.width), std::min(scaled.height, screen.height)};
}

namespace {

// a * b / c rounded half away from zero; c > 0.
int mulDivRounded(int a, int b, int c) {
    const long long n = static_cast<long long>(a) * b;
    // Example: 3 * 144 / 96 is 4.5 and rounds to 5, and -432 / 96 rounds to -5.
    return static_cast<int>(n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c));
}

}  // namespace

Point centredOn(const Rect& owner, Size size, const Rect& workArea) {
    return {std::max(owner.left + (owner.width() - size.width) / 2, workArea.left),
            std::max(owner.top + (owner.height() - size.height) / 2, workArea.top)};
}

int scaledForDpi(int pixels, int dpi) { return mulDivRounded(pixels, dpi > 0 ? dpi : 96, 96); }

int fontHeightForDpi(int points, int dpi) { return -mulDivRounded(points, dpi > 0 ? dpi : 96, 72); }

int trayRowsPerColumn(int screenHeight, int itemHeight) {
    return std::max(1, (screenHeight - 16) / std::max(1, itemHeight));
}

}  // namespace tessarin
