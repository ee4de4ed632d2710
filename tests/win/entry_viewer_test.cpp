// The single-entry viewer of the real program, driven from outside: a copied sentence opened by
// the list's pop-up item, converted to traditional Chinese and back (in GBK, and as Big5 bytes
// shown as GBK text) with the system's code pages, and its bytes in the hexadecimal view.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <string>

#include "app/command_ids.h"
#include "program_under_test.h"
#include "win32/windows/entry_viewer_window.h"
#include "win32/windows/main_window.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using win::EntryViewerWindow;

using wintest::waitFor;

LRESULT ask(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wparam, lparam, SMTO_BLOCK, 10000, &result);
    return static_cast<LRESULT>(result);
}

std::wstring textOf(HWND box) {
    const auto n = static_cast<std::size_t>(ask(box, WM_GETTEXTLENGTH));
    std::wstring text(n + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(box, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_BLOCK, 10000, &got);
    text.resize(got);
    return text;
}

std::string bytesIn(UINT codepage, const std::wstring& text) {
    const int n = WideCharToMultiByte(codepage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codepage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

class ViewerProgram : public ::testing::Test {
protected:
    void SetUp() override {
        folder = wintest::copyOfBuiltAppFolder("tessarin_viewer_", wintest::withoutClickHint());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(ViewerProgram, ConvertsASentenceToTraditionalAndBackAndShowsItsBytes) {
    const std::wstring simplified = L"这个软件记录剪贴板历史";
    const std::wstring traditional = L"這個軟件記錄剪貼板歷史";
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.error.empty()) << program.error;
    const int rows = program.settle();
    ASSERT_TRUE(wintest::runClipPut(L"13 \"" + simplified + L"\""));
    ASSERT_TRUE(program.waitRows(rows + 1, 10000));  // captured and selected

    const auto run = [&](CommandId id) { PostMessageW(program.hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(id), 0); };
    run(CommandId::chakanxiugai);
    HWND viewer = nullptr;
    ASSERT_TRUE(waitFor([&] { return (viewer = wintest::findVisibleWindow(program.pi.dwProcessId, EntryViewerWindow::ClassName)) != nullptr; }, 10000));
    const HWND box = GetDlgItem(viewer, EntryViewerWindow::BoxId);
    ASSERT_TRUE(waitFor([&] { return textOf(box) == simplified; }, 5000)) << "the box shows the entry";

    // With nothing selected the whole text is converted.
    run(CommandId::ck_jianzhuanfangbk);
    EXPECT_TRUE(waitFor([&] { return textOf(box) == traditional; }, 5000));
    run(CommandId::ck_fanzhuanjiangbk);
    EXPECT_TRUE(waitFor([&] { return textOf(box) == simplified; }, 5000));

    // Big5: the box holds the Big5 bytes read as GBK, and comes back readable.
    run(CommandId::ck_jianzhuanfanbig5);
    ASSERT_TRUE(waitFor([&] { return textOf(box) != simplified; }, 5000));
    EXPECT_EQ(bytesIn(936, textOf(box)), bytesIn(950, traditional));
    run(CommandId::ck_fanzhuanjianbig5);
    EXPECT_TRUE(waitFor([&] { return textOf(box) == simplified; }, 5000)) << "got back a different text";

    // The hexadecimal view: 22 GBK bytes in two rows of the list, the first starting "D5 E2".
    run(CommandId::ck_shiliujinzhishitu);
    const HWND hex = GetDlgItem(viewer, EntryViewerWindow::HexId);
    ASSERT_TRUE(waitFor([&] { return IsWindowVisible(hex) != FALSE; }, 5000));
    EXPECT_EQ(ask(hex, LVM_GETITEMCOUNT), 2);
    EXPECT_FALSE(IsWindowVisible(box));
    // Closing hides the window and goes back to the text.
    ask(viewer, WM_CLOSE);
    EXPECT_FALSE(IsWindowVisible(viewer));
    EXPECT_FALSE(IsWindowVisible(hex));
}

}  // namespace
}  // namespace tessarin
