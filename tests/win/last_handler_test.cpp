// The program's last handler: an error that nothing else caught ends the program with a box that
// says what happened.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "base/files.h"
#include "win32/last_handler.h"

namespace tessarin {
namespace {

TEST(LastHandler, AnErrorThatLeavesTheProgramIsShownAndEndsIt) {
    // The program runs on a thread of its own; this one reads its box as the user would.
    std::atomic<int> code{-1};
    std::thread program([&code] {
        code = win::runWithLastHandler(
            []() -> int { throw FileError("Cannot open file \"固定条目.txt\": Permission denied", {}); },
            u"last handler test");
    });
    HWND box = nullptr;
    for (int i = 0; i < 200 && !box; ++i) {
        box = FindWindowW(L"#32770", L"last handler test");
        if (!box) Sleep(50);
    }
    wchar_t text[1024] = {};
    if (box) {
        GetDlgItemTextW(box, 0xFFFF, text, 1024);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    program.join();
    ASSERT_TRUE(box) << "no box";
    EXPECT_EQ(std::wstring(text), L"程序遇到无法处理的错误，将要退出：\r\nCannot open file \"固定条目.txt\": Permission denied");
    EXPECT_EQ(code, win::kLastHandlerExitCode);

    EXPECT_EQ(win::runWithLastHandler([] { return 7; }, u"last handler test"), 7) << "no box, the program's own code";
}

}  // namespace
}  // namespace tessarin
