// The whole main window in-process with a temporary AppFolder: dragging a row inside the real
// list view reorders the entries, and a bookmarked row is painted yellow with its caption in
// RGB(5, 119, 72).
#include <gtest/gtest.h>

#include "hosted_main_window.h"
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "win32/program.h"

namespace tessarin::win {
namespace {

namespace fs = std::filesystem;

void pump() { wintest::pumpMessages(); }

class ListWindow : public wintest::HostedMainWindow {
protected:
    void SetUp() override { host("tessarin_listedit", {u"alpha", u"bravo", u"charlie", u"delta", u"echo"}, 700, 500); }
    std::u16string order() {
        std::u16string s;
        for (const HistoryEntry& e : window->app().store().rows()) s += e.str().substr(0, 1);
        return s;
    }
    // The centre of a row in the main window's client coordinates.
    POINT rowCentre(int row) {
        RECT rc{};
        ListView_GetItemRect(window->mainWindow().listView(), row, &rc, LVIR_LABEL);
        POINT p{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        MapWindowPoints(window->mainWindow().listView(), window->hwnd(), &p, 1);
        return p;
    }
    // A drag as the list view reports it: LVN_BEGINDRAG, then the captured mouse moves and the
    // button goes up at `to` (the main window's client coordinates).
    void drag(int row, POINT to) {
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = window->mainWindow().listView();
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window->mainWindow().listView()));
        nm.hdr.code = LVN_BEGINDRAG;
        nm.iItem = row;
        SendMessageW(window->hwnd(), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
        EXPECT_EQ(GetCapture(), window->mainWindow().listView());
        MapWindowPoints(window->hwnd(), window->mainWindow().listView(), &to, 1);
        SendMessageW(window->mainWindow().listView(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        SendMessageW(window->mainWindow().listView(), WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        pump();
    }
};

TEST_F(ListWindow, DraggingARowLandsItAboveTheDropTarget) {
    drag(1, rowCentre(3));
    EXPECT_EQ(order(), u"acbde");
    EXPECT_EQ(window->app().store().selected(), 2);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(ListView_GetNextItem(window->mainWindow().listView(), -1, LVNI_SELECTED), 2);

    drag(4, rowCentre(0));
    EXPECT_EQ(order(), u"eacbd");

    // On itself, and outside every row (the tool row above the list): nothing changes.
    drag(2, rowCentre(2));
    drag(2, POINT{5, 5});
    EXPECT_EQ(order(), u"eacbd");
}

// The same with real mouse input: the list view itself detects the drag.
TEST_F(ListWindow, MouseDragThroughTheSystemInputQueue) {
    SetForegroundWindow(window->hwnd());
    pump();
    auto screenPoint = [&](int row) {
        POINT p = rowCentre(row);
        ClientToScreen(window->hwnd(), &p);
        return p;
    };
    auto mouse = [](POINT p, DWORD flags) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = static_cast<LONG>(p.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
        in.mi.dy = static_cast<LONG>(p.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
        in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &in, sizeof in);
        Sleep(30);
        pump();
    };
    const POINT from = screenPoint(0), to = screenPoint(3);
    mouse(from, 0);
    mouse(from, MOUSEEVENTF_LEFTDOWN);
    for (int step = 1; step <= 6; ++step)
        mouse(POINT{from.x, from.y + (to.y - from.y) * step / 6}, 0);
    mouse(to, MOUSEEVENTF_LEFTUP);
    for (int i = 0; i < 10; ++i) {
        Sleep(20);
        pump();
    }
    EXPECT_EQ(order(), u"bcade");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListWindow, BookmarkedRowIsPaintedYellowWithItsCaptionColour) {
    App& app = window->app();
    app.store().select(2);
    app.commands().run("menu_seweisuqian");
    app.store().select(0);
    window->mainWindow().selectionChanged(0);
    HWND list = window->mainWindow().listView();
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    pump();

    RECT client;
    GetClientRect(list, &client);
    HDC screen = GetDC(list);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);

    auto rowPixels = [&](int row, auto&& test) {
        RECT rc{};
        ListView_GetItemRect(list, row, &rc, LVIR_LABEL);
        int hits = 0;
        for (int y = rc.top + 1; y < rc.bottom - 1; ++y)
            for (int x = rc.left; x < std::min<LONG>(rc.right, client.right); ++x)
                if (test(GetPixel(memory, x, y))) ++hits;
        return hits;
    };
    const auto yellow = [](COLORREF c) { return c == RGB(255, 255, 0); };
    const auto caption = [](COLORREF c) {
        return std::abs(GetRValue(c) - 5) + std::abs(GetGValue(c) - 119) + std::abs(GetBValue(c) - 72) < 60;
    };
    EXPECT_GT(rowPixels(2, yellow), 100);
    EXPECT_GT(rowPixels(2, caption), 3);
    EXPECT_EQ(rowPixels(1, yellow), 0);
    EXPECT_EQ(rowPixels(3, caption), 0);

    // After a move the paint follows the entry.
    app.store().select(2);
    app.commands().run("dinbu");
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    app.store().select(1);
    window->mainWindow().selectionChanged(1);
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    EXPECT_GT(rowPixels(0, yellow), 100);
    EXPECT_EQ(rowPixels(2, yellow), 0);

    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(list, screen);
}

}  // namespace
}  // namespace tessarin::win
