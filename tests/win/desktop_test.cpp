#include <gtest/gtest.h>
#include <windows.h>

#include "type_target_client.h"
#include "win32/adapters/win_desktop.h"

namespace tessarin {
namespace {

// The caret of another program's focused field, in screen coordinates inside its window.
TEST(WinDesktop, ReadsTheCaretOfTheForegroundWindow) {
    wintest::TypeTarget form(2, 2, L"caret_form");
    ASSERT_TRUE(form.activate());
    win::WinDesktop desktop;
    EXPECT_EQ(desktop.foregroundWindow(), reinterpret_cast<WindowId>(form.window()));
    std::optional<Point> caret;
    wintest::waitFor([&] { return (caret = desktop.caretPosition()).has_value(); }, 3000);
    ASSERT_TRUE(caret.has_value());
    RECT frame;
    GetWindowRect(form.window(), &frame);
    EXPECT_GE(caret->x, frame.left);
    EXPECT_LT(caret->x, frame.right);
    EXPECT_GE(caret->y, frame.top);
    EXPECT_LT(caret->y, frame.bottom);
    // The window at that point belongs to the form.
    const HWND at = reinterpret_cast<HWND>(desktop.windowFromPoint(*caret));
    EXPECT_EQ(GetAncestor(at, GA_ROOT), form.window());
}

}  // namespace
}  // namespace tessarin
