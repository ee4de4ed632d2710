/*
 * Checks two focus helpers against fakes. FocusWindowUnderCursor brings forward the window that
 * the desktop reports under the cursor. CaptureCaretPosition copies the desktop's caret into the
 * paste state only when a caret is present.
 */
#include <gtest/gtest.h>

#include "fakes/fake_hooks.h"
#include "fakes/fake_input.h"
#include "paste/window_focus.h"

namespace tessarin {
namespace {

TEST(WindowFocus, TheWindowUnderThePointerComesToTheFront) {
    fakes::FakeInput input;
    fakes::FakeDesktop desktop;
    desktop.foreground = 1;
    // Points with x above 100 give window 7 and all others give 0. So the cursor at x=50 must
    // leave the foreground at 1, and x=150 must switch it to 7.
    desktop.windowAt = [](Point p) -> WindowId { return p.x > 100 ? 7 : 0; };
    input.cursor = {50, 10};
    FocusWindowUnderCursor(input, desktop);
    EXPECT_EQ(desktop.foreground, 1u) << "no window there: nothing changes";
    input.cursor = {150, 10};
    FocusWindowUnderCursor(input, desktop);
    EXPECT_EQ(desktop.foreground, 7u);
}

TEST(WindowFocus, CaretPositionIsKeptOnlyWhenThereIsOne) {
    fakes::FakeDesktop desktop;
    PasteState paste;
    paste.caretPoint = {1, 2};
    EXPECT_FALSE(CaptureCaretPosition(desktop, paste));
    EXPECT_EQ(paste.caretPoint, (Point{1, 2}));
    desktop.caret = Point{300, 400};
    EXPECT_TRUE(CaptureCaretPosition(desktop, paste));
    EXPECT_EQ(paste.caretPoint, (Point{300, 400}));
}

}  // namespace
}  // namespace tessarin
