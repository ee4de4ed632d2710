// The main window on the desktop in the real program: it slides into the top edge when the mouse
// pointer leaves it and comes out when the pointer returns, "(窗口保持最前面)" makes it a topmost
// window, and the floating toolbar's "剪贴" opens the quick menu.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "app/command_ids.h"
#include "program_under_test.h"
#include "win32/windows/floating_toolbar_window.h"
#include "win32/windows/main_window.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

using wintest::waitFor;
using wintest::windowRect;

bool topmost(HWND h) { return (GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// True when `a` lies in front of `b` among the top-level windows.
bool inFront(HWND a, HWND b) {
    for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (h == a) return true;
        if (h == b) return false;
    }
    return false;
}

// Wine 8 makes no window topmost that owns other windows (the main window owns its tool tips and
// message boxes): SetWindowPos(HWND_TOPMOST) puts it just behind the windows it owns, in front of
// every other window but without WS_EX_TOPMOST, and the next window that comes to the front covers
// it again (WinWindowBehaviour.AWindowThatOwnsAnotherIsMadeTopmostButNotUnderWine shows it with
// plain windows). There the tests see what Wine does with the request: the window comes in front
// of one that covered it.
bool underWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// A plain window of the test's own, brought to the front over the program's.
class Cover {
public:
    Cover() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TessarinTestCover";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"cover", WS_OVERLAPPEDWINDOW, 600, 500, 300, 200, nullptr,
                               nullptr, wc.hInstance, nullptr);
    }
    ~Cover() { DestroyWindow(hwnd); }
    Cover(const Cover&) = delete;
    Cover& operator=(const Cover&) = delete;
    void toFront() const {
        ShowWindow(hwnd, SW_SHOW);
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(hwnd);
    }
    HWND hwnd;
};

// After "stay on top": the window is topmost and stays in front of a window that comes to the
// front afterwards; under Wine it comes in front of the window that covered it.
void expectKeptOnTop(HWND main, const Cover& cover) {
    EXPECT_TRUE(waitFor([&] { return inFront(main, cover.hwnd); }, 5000));
    if (underWine()) return;
    EXPECT_TRUE(waitFor([&] { return topmost(main); }, 5000));
    cover.toFront();
    EXPECT_TRUE(inFront(main, cover.hwnd));
}

class WinWindowBehaviour : public testing::Test {
protected:
    void SetUp() override { folder = wintest::copyOfBuiltAppFolder("tessarin_window_"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static void run(HWND hwnd, CommandId id) { PostMessageW(hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(id), 0); }
    // Answers the hint box "友情提示" that an option shows when it is switched on.
    static bool answerHint(DWORD pid) {
        HWND box = nullptr;
        if (!waitFor([&] { return (box = wintest::findVisibleWindow(pid, L"#32770")) != nullptr; }, 10000)) return false;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return waitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10000);
    }

    fs::path folder;
};

// The limit of Wine 8 that the tests of "stay on top" allow for, on two plain windows of the test: a
// window is made topmost, but not once it owns another window, not even a hidden one. When this
// fails under Wine, Wine has learnt it and `underWine()` can go from the tests.
TEST_F(WinWindowBehaviour, AWindowThatOwnsAnotherIsMadeTopmostButNotUnderWine) {
    const Cover owner;
    owner.toFront();
    const auto makeTopmost = [&](bool on) {
        SetWindowPos(owner.hwnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    makeTopmost(true);
    EXPECT_TRUE(topmost(owner.hwnd));
    makeTopmost(false);
    EXPECT_FALSE(topmost(owner.hwnd));
    const HWND owned = CreateWindowExW(0, L"TessarinTestCover", nullptr, WS_POPUP, 0, 0, 10, 10, owner.hwnd, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owned, nullptr);
    makeTopmost(true);
    EXPECT_EQ(topmost(owner.hwnd), !underWine());
    // Under Wine it is in front of the other windows until the next one comes to the front.
    const Cover other;
    other.toFront();
    EXPECT_EQ(inFront(owner.hwnd, other.hwnd), !underWine());
    DestroyWindow(owned);
}

TEST_F(WinWindowBehaviour, DockedAtTheTopTheWindowSlidesInWhenThePointerLeavesAndComesBack) {
    wintest::Program program(folder);
    ASSERT_TRUE(program.hwnd);
    program.settle();
    const HWND main = program.hwnd;
    SetWindowPos(main, nullptr, 120, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(waitFor([&] { return windowRect(main).top == 0; }, 5000));
    const RECT docked = windowRect(main);
    const int height = docked.bottom - docked.top;
    SetCursorPos(docked.left + 200, docked.top + 100);
    const Cover cover;
    cover.toFront();
    ASSERT_TRUE(waitFor([&] { return inFront(cover.hwnd, main); }, 5000));
    run(main, CommandId::zucuangtitiebianyincang);
    ASSERT_TRUE(answerHint(program.pi.dwProcessId));
    // The edge hiding keeps the window on top.
    expectKeptOnTop(main, cover);
    Sleep(300);
    // The pointer leaves: 3 pixels of the window stay at the top of the screen.
    SetCursorPos(docked.left + 200, docked.bottom + 200);
    EXPECT_TRUE(waitFor([&] { return windowRect(main).top == 3 - height; }, 5000)) << windowRect(main).top;
    EXPECT_EQ(windowRect(main).left, docked.left);
    // Back on the strip: out again.
    SetCursorPos(docked.left + 200, 1);
    EXPECT_TRUE(waitFor([&] { return windowRect(main).top == 0; }, 5000)) << windowRect(main).top;
}

TEST_F(WinWindowBehaviour, StayOnTopMakesTheWindowTopmostAndBack) {
    wintest::Program program(folder);
    ASSERT_TRUE(program.hwnd);
    program.settle();
    const HWND main = program.hwnd;
    ASSERT_FALSE(topmost(main));
    const Cover cover;
    cover.toFront();
    ASSERT_TRUE(waitFor([&] { return inFront(cover.hwnd, main); }, 5000));
    run(main, CommandId::menutop);
    expectKeptOnTop(main, cover);
    // Its tool button's command switches it off: the next window in front covers it.
    run(main, CommandId::speedcuangkouzui);
    EXPECT_TRUE(waitFor([&] { return !topmost(main); }, 5000));
    Sleep(200);
    cover.toFront();
    EXPECT_TRUE(waitFor([&] { return inFront(cover.hwnd, main); }, 5000));
}

TEST_F(WinWindowBehaviour, TheToolbarsClipButtonOpensTheQuickMenu) {
    wintest::Program program(folder);
    ASSERT_TRUE(program.hwnd);
    program.settle();
    const DWORD pid = program.pi.dwProcessId;
    run(program.hwnd, CommandId::kaiqigongjulan);
    HWND toolbar = nullptr;
    ASSERT_TRUE(waitFor([&] { return (toolbar = wintest::findVisibleWindow(pid, win::FloatingToolbarClass)) != nullptr; },
                        10000));
    const RECT r = windowRect(toolbar);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 1);
    EXPECT_TRUE(GetWindowLongPtrW(toolbar, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const HWND clip = FindWindowExW(toolbar, nullptr, L"BUTTON", L"剪贴");
    ASSERT_NE(clip, nullptr);
    PostMessageW(clip, BM_CLICK, 0, 0);
    const auto menuOpen = [] {
        const HWND menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu);
    };
    EXPECT_TRUE(waitFor(menuOpen, 10000));
    // The toolbar is out of the way while the menu is open.
    EXPECT_FALSE(IsWindowVisible(toolbar));
    keybd_event(VK_ESCAPE, 0, 0, 0);
    keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_TRUE(waitFor([&] { return IsWindowVisible(toolbar) != FALSE; }, 10000));
}

}  // namespace
}  // namespace tessarin
