#pragma once
// Where a menu item's hint shows: a small window beside the mouse pointer while the item is
// highlighted, after a pause, for a while.
namespace tessarin {

struct HintBox {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const HintBox&) const = default;
};

inline constexpr int kMenuHintMostWidth = 300;
inline constexpr int kMenuHintPauseMs = 500;       // highlighted this long before the hint shows
inline constexpr int kMenuHintHidePauseMs = 2500;  // shown this long

// The window for a text measured `textWidth` × `lineHeight` on one line, the pointer at (x, y):
// text wider than kMenuHintMostWidth wraps to that width (as many lines as it needs), and the
// window starts 16 pixels right of and below the pointer, with a 3-pixel margin left and right
// and 2 above and below.
HintBox menuHintBox(int textWidth, int lineHeight, int x, int y);

}  // namespace tessarin
