// The template window of the real program, driven from outside: Alt+D shows it with the shipped
// database, a node's data goes to the clipboard and into the history list, and a large tree fills
// while the window keeps answering.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "program_under_test.h"
#include "support/template_database.h"
#include "templates/templates.h"
#include "win32/windows/main_window.h"
#include "win32/windows/template_window.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using win::TemplateWindow;

// The template window of a process, once it exists and is visible.
HWND findTemplateWindow(DWORD pid) { return wintest::findVisibleWindow(pid, TemplateWindow::ClassName); }

using wintest::waitFor;

LRESULT ask(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, message, wparam, lparam, SMTO_BLOCK, 10000, &result);
    return static_cast<LRESULT>(result);
}

void pressAltD() {
    INPUT keys[4]{};
    const WORD vks[4] = {VK_MENU, 'D', 'D', VK_MENU};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = vks[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
}

class TemplateProgram : public ::testing::Test {
protected:
    void SetUp() override {
        folder = wintest::copyOfBuiltAppFolder("tessarin_tmpl_", wintest::withoutClickHint());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path database() const { return folder / L"分类模板data" / L"分类模板.db"; }

    fs::path folder;
};

TEST_F(TemplateProgram, AltDShowsTheShippedTreeAndANodesDataReachesTheClipboardAndTheList) {
    ASSERT_TRUE(fs::exists(database()));
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.error.empty()) << program.error;
    const int rows = program.settle();
    SetForegroundWindow(program.hwnd);
    pressAltD();
    HWND window = nullptr;
    ASSERT_TRUE(waitFor([&] { return (window = findTemplateWindow(program.pi.dwProcessId)) != nullptr; }, 10000));
    const HWND tree = GetDlgItem(window, TemplateWindow::TreeId);
    // The shipped example: fourteen nodes below the root.
    ASSERT_TRUE(waitFor([&] { return ask(tree, TVM_GETCOUNT) == 15; }, 10000)) << ask(tree, TVM_GETCOUNT);

    // The first node with data: the root's first child's first child.
    const auto root = reinterpret_cast<HTREEITEM>(ask(tree, TVM_GETNEXTITEM, TVGN_ROOT));
    const auto heading = reinterpret_cast<HTREEITEM>(ask(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
    const auto leaf = reinterpret_cast<HTREEITEM>(ask(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(heading)));
    ASSERT_NE(leaf, nullptr);
    ask(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(leaf));
    const HWND data = GetDlgItem(window, TemplateWindow::DataId);
    wchar_t text[256]{};
    ask(data, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"您好！很高兴收到您的来信。");
    wchar_t name[64]{};
    ask(GetDlgItem(window, TemplateWindow::NameId), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(name));
    EXPECT_STREQ(name, L"问候");

    // Into the history list: the monitor records the copy.
    ask(window, WM_COMMAND, TemplateWindow::ActionBase + static_cast<int>(TemplateAction::CopyDataToList));
    EXPECT_TRUE(program.waitRows(rows + 1, 10000));
    EXPECT_EQ(wintest::clipboardText(), u"您好！很高兴收到您的来信。");

    // Onto the clipboard only: the program's own copy is not recorded.
    const auto second = reinterpret_cast<HTREEITEM>(ask(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(leaf)));
    ask(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(second));
    ask(window, WM_COMMAND, TemplateWindow::ActionBase + static_cast<int>(TemplateAction::CopyData));
    EXPECT_TRUE(waitFor([] { return wintest::clipboardText() == u"非常感谢您的帮助，祝一切顺利！"; }, 5000));
    Sleep(300);
    EXPECT_EQ(program.rows(), rows + 1);

    // Closing hides the window; the hotkey brings it back with its tree.
    ask(window, WM_CLOSE);
    EXPECT_FALSE(IsWindowVisible(window));
    PostMessageW(program.hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(CommandId::dakaifenleimoban), 0);
    EXPECT_TRUE(waitFor([&] { return IsWindowVisible(window) != FALSE; }, 5000));
    EXPECT_EQ(ask(tree, TVM_GETCOUNT), 15);
}

TEST_F(TemplateProgram, ATwentyThousandNodeTreeFillsWhileTheWindowKeepsAnswering) {
    constexpr int Nodes = 20000;
    support::writeTemplateTree(database(), Nodes);
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.error.empty()) << program.error;
    program.settle();
    PostMessageW(program.hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(CommandId::dakaifenleimoban), 0);
    HWND window = nullptr;
    ASSERT_TRUE(waitFor([&] { return (window = findTemplateWindow(program.pi.dwProcessId)) != nullptr; }, 10000));
    const HWND tree = GetDlgItem(window, TemplateWindow::TreeId);
    // Every few milliseconds the window is asked something; it answers every time, and the tree
    // is seen growing in between.
    std::vector<int> counts;
    bool answered = true;
    const ULONGLONG deadline = GetTickCount64() + 120000;
    while (GetTickCount64() < deadline) {
        DWORD_PTR count = 0;
        answered = answered && SendMessageTimeoutW(tree, TVM_GETCOUNT, 0, 0, SMTO_BLOCK, 5000, &count) != 0;
        counts.push_back(static_cast<int>(count));
        if (count == Nodes + 1) break;
        Sleep(5);
    }
    EXPECT_TRUE(answered);
    ASSERT_EQ(counts.back(), Nodes + 1);
    const bool partial = std::any_of(counts.begin(), counts.end(), [](int c) { return c > 1 && c < Nodes + 1; });
    EXPECT_TRUE(partial) << "the tree was never seen half filled (" << counts.size() << " looks)";
}

}  // namespace
}  // namespace tessarin
