/*
 * Places the menu hint window beside the pointer and sizes it to the measured text.
 */
#include "core/menu_hint_box.h"

namespace tessarin {

HintBox menuHintBox(int textWidth, int lineHeight, int x, int y) {
    int width = textWidth, height = lineHeight;
    if (width > kMenuHintMostWidth) {
        // For example, text 650 wide and 20 high gives 650/300+1 = 3 lines, so the text area is
        // 300 by 60.
        height *= width / kMenuHintMostWidth + 1;
        width = kMenuHintMostWidth;
    }
    return {x + 16, y + 16, width + 6, height + 4};
}

}  // namespace tessarin
