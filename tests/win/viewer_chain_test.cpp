/*
 * Joins a plain test window to the clipboard viewer chain and checks that its window procedure is
 * sent WM_DRAWCLIPBOARD once on joining and again after a clipboard write.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "win32/adapters/win_clipboard.h"
#include "win32/adapters/win_event_loop.h"

namespace tessarin {
namespace {

// Bumped only by viewerProc; the test resets it just before joining.
int drawClipboardCount = 0;

LRESULT CALLBACK viewerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    // Counts the notification and answers it here instead of passing it to DefWindowProcW.
    if (msg == WM_DRAWCLIPBOARD) {
        ++drawClipboardCount;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wparam, lparam);
}

TEST(WinViewerChain, JoinedWindowHearsOfClipboardChanges) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = viewerProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TessarinViewerChainTest";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"viewer", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    win::WinEventLoop loop;
    win::WinViewerChain chain(window, window);
    win::WinClipboard clipboard(window);

    drawClipboardCount = 0;
    // The returned id is kept for leave() at the end.
    const WindowId next = chain.join();
    EXPECT_EQ(chain.head(), chain.self());
    // Polls up to 100 times at 10 ms each, pumping messages so viewerProc can run.
    for (int i = 0; i < 100 && drawClipboardCount == 0; ++i) loop.sleepPumping(10);
    EXPECT_GE(drawClipboardCount, 1);  // one notification on joining

    // Snapshot, so only notifications caused by the write below count.
    const int before = drawClipboardCount;
    ASSERT_TRUE(clipboard.writeText(u"chain"));
    for (int i = 0; i < 100 && drawClipboardCount == before; ++i) loop.sleepPumping(10);
    EXPECT_GT(drawClipboardCount, before);

    chain.leave(next);
    EXPECT_NE(chain.head(), chain.self());
    DestroyWindow(window);
}

}  // namespace
}  // namespace tessarin
