/*
 * These tests check the pure layout functions. Each call takes a MainLayoutInput (window size,
 * dpi, row height, and panel settings) plus the x where the tools end, and returns one rectangle
 * per part of the window. One test pins exact pixels at 96 dpi. Another checks across sizes and
 * scales that the parts stack top to bottom with no gaps. The rest check the least sizes that hold
 * when the window is too small.
 */
#include "shell/main_window_layout.h"

#include <gtest/gtest.h>

#include "shell/window_sizing.h"

namespace tessarin {
namespace {

// Compares all four edges, which lets the tests compare whole rectangles.
bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

MainLayoutInput normalWindow(int width, int height, int dpi) {
    MainLayoutInput in;
    in.width = width;
    in.height = height;
    in.dpi = dpi;
    // At 96 dpi the row is 30 pixels high, at 144 dpi it is 45, and at 120 dpi it is 37 (integer
    // division of 3600 by 96).
    in.rowHeight = 30 * dpi / 96;
    return in;
}

TEST(MainWindowLayout, TheNormalWindowAt100Percent) {
    const MainLayoutInput in = normalWindow(900, 600, 96);
    // The search box (260), the picture and the password box keep 320 pixels at the right end.
    EXPECT_EQ(mainToolsLeft(in), 4);
    // 900 − 320 gives 580, the furthest point the tools may reach.
    EXPECT_EQ(mainToolsLimit(in), 580);
    const MainLayout at = mainWindowLayout(in, 400);
    // The password box starts 4 pixels after the tools' end at 400 and is 120 pixels wide. The
    // picture follows 4 pixels later and is 24 wide.
    EXPECT_TRUE((at.passwordBox == Rect{404, 3, 524, 27}));
    EXPECT_TRUE((at.templatePicture == Rect{528, 3, 552, 27}));
    // The search box is 260 wide and stops 4 pixels short of the right edge (896 − 260 = 636).
    EXPECT_TRUE((at.search == Rect{636, 4, 896, 28}));
    // The list runs from the 30-pixel tool row down to 514, followed by a 72-pixel edit box and a
    // 14-pixel progress bar reaching 600. The buttons take the column from 838 to 896, beside the
    // edit box.
    EXPECT_TRUE((at.list == Rect{0, 30, 900, 514}));
    EXPECT_TRUE((at.memo == Rect{0, 514, 836, 586}));
    EXPECT_TRUE((at.addButton == Rect{838, 518, 896, 546}));
    EXPECT_TRUE((at.clearButton == Rect{838, 552, 896, 580}));
    EXPECT_TRUE((at.progress == Rect{0, 586, 900, 600}));
    EXPECT_EQ(at.fillColumn.width(), 0) << "no delete column outside the form-fill panel";
}

// Whatever the size and scale, the parts stack without gaps or overlaps: the tool row, the list,
// the edit box, the progress bar at the bottom; the row's boxes follow the tools left to right.
TEST(MainWindowLayout, PartsStackWithoutGapsAtEveryScaleAndShape) {
    struct Case {
        const char* what;
        int width, height, dpi;
        bool formFill;
        int listHeight;
    };
    const Case cases[] = {
        {"normal, 100 %", 900, 640, 96, false, 0},
        {"normal, 150 %", 1350, 960, 144, false, 0},
        {"normal, 125 %, small", 420, 300, 120, false, 0},
        {"panel, 100 %", 300, 500, 96, true, 200},
        {"panel, 200 %", 600, 1000, 192, true, 400},
    };
    for (const Case& c : cases) {
        MainLayoutInput in = normalWindow(c.width, c.height, c.dpi);
        in.formFill = c.formFill;
        in.formListHeight = c.listHeight;
        // The fill column is 32 pixels at 96 dpi and 64 at 192.
        in.fillColumnWidth = c.formFill ? 32 * c.dpi / 96 : 0;
        const int toolsEnd = mainToolsLimit(in);
        // The tools are given their full limit, which is the case that leaves the least room for
        // the boxes after them.
        const MainLayout at = mainWindowLayout(in, toolsEnd);
        EXPECT_GT(at.passwordBox.left, toolsEnd) << c.what;
        EXPECT_LT(at.passwordBox.right, at.templatePicture.left) << c.what;
        EXPECT_LT(at.templatePicture.right, at.search.left) << c.what;
        EXPECT_EQ(at.list.top, in.rowHeight) << c.what;
        EXPECT_EQ(at.list.left, in.fillColumnWidth) << c.what;
        EXPECT_EQ(at.list.right, c.width) << c.what;
        EXPECT_EQ(at.memo.top, at.list.bottom) << c.what;
        EXPECT_EQ(at.progress.top, at.memo.bottom) << c.what;
        EXPECT_EQ(at.progress.bottom, c.height) << c.what;
        EXPECT_EQ(at.progress.height(), scaledForDpi(14, c.dpi)) << c.what;
        EXPECT_LE(at.memo.right, at.addButton.left) << c.what;
        EXPECT_LT(at.addButton.bottom, at.clearButton.top) << c.what;
        if (c.formFill) {
            EXPECT_EQ(at.list.height(), c.listHeight) << c.what << ": the panel's list keeps its height";
            EXPECT_TRUE((at.fillColumn == Rect{0, at.list.top, in.fillColumnWidth, at.list.bottom})) << c.what;
        } else {
            EXPECT_EQ(at.memo.height(), scaledForDpi(72, c.dpi)) << c.what;
        }
    }
}

TEST(MainWindowLayout, ThePanelsEditBoxKeepsItsLeastHeightAndTheListNeverTurnsNegative) {
    MainLayoutInput in = normalWindow(300, 400, 96);
    in.formFill = true;
    in.fillColumnWidth = 32;
    // The list height asked for here is far more than fits in 400 pixels.
    in.formListHeight = 1000;  // remembered from a taller panel
    MainLayout at = mainWindowLayout(in, 100);
    // The edit box keeps 24 pixels and ends 14 pixels above the bottom, at 386. The list is
    // therefore cut to 362 − 30 = 332 pixels, not 1000.
    EXPECT_EQ(at.memo.height(), 24);
    EXPECT_EQ(at.memo.bottom, 386);

    // 40 pixels is less than the 30-pixel row plus the 14-pixel progress bar alone.
    in.height = 40;  // lower than the tool row with the edit box and the progress bar
    at = mainWindowLayout(in, 100);
    EXPECT_EQ(at.list.top, 30);
    EXPECT_GE(at.list.height(), 0);
}

TEST(MainWindowLayout, ANarrowWindowCutsTheSearchBoxNotBelowItsLeastWidth) {
    const MainLayoutInput in = normalWindow(200, 400, 96);
    // 200 − 320 is negative, so the limit is held at the tools' left edge of 4.
    EXPECT_EQ(mainToolsLimit(in), 4) << "the tools may reach no further than their start";
    const MainLayout at = mainWindowLayout(in, 4);
    // The search box is given 80 pixels even though the window cannot hold everything, and it sits
    // 8 pixels after the picture.
    EXPECT_EQ(at.search.width(), 80);
    EXPECT_EQ(at.search.left, at.templatePicture.right + 8);
}

}  // namespace
}  // namespace tessarin
