// Figures of the template window of the real program under Wine (or Windows): how long the first
// showing takes to fill a tree of three levels of 2000 and of 20000 nodes into the tree control,
// and the longest the window kept the user waiting meanwhile (a message sent to it every few
// milliseconds). Run by bench/wine_figures.sh; asserts nothing.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/command_ids.h"
#include "core/settings_file.h"
#include "running_program.h"
#include "support/template_database.h"
#include "win32/windows/main_window.h"
#include "win32/windows/template_window.h"
#include "win32/adapters/win_codepage.h"

using namespace tessarin;
using namespace tessarin::wintest;
namespace fs = std::filesystem;

namespace {

double since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

struct Figures {
    double filledMs = -1;
    double longestWaitMs = 0;
    int looks = 0;
};

Figures measure(const fs::path& folder, int nodes) {
    support::writeTemplateTree(folder / L"分类模板data" / L"分类模板.db", nodes);
    RunningProgram program(folder);
    Figures f;
    if (!program.hwnd) return f;
    program.settle();
    const auto t0 = Clock::now();
    PostMessageW(program.hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(CommandId::dakaifenleimoban), 0);
    HWND window = nullptr;
    // This process's window: a copy of the program still closing may have one too.
    while (!(window = findVisibleWindow(program.pi.dwProcessId, win::TemplateWindow::ClassName)) && since(t0) < 60000)
        Sleep(1);
    const HWND tree = GetDlgItem(window, win::TemplateWindow::TreeId);
    while (since(t0) < 120000) {
        const auto asked = Clock::now();
        DWORD_PTR count = 0;
        SendMessageTimeoutW(tree, TVM_GETCOUNT, 0, 0, SMTO_BLOCK, 60000, &count);
        f.longestWaitMs = std::max(f.longestWaitMs, since(asked));
        ++f.looks;
        if (count == static_cast<DWORD_PTR>(nodes) + 1) {
            f.filledMs = since(t0);
            break;
        }
        Sleep(2);
    }
    return f;
}

}  // namespace

int wmain() {
    const fs::path folder = fs::temp_directory_path() / L"tessarin_template_figures";
    fs::remove_all(folder);
    fs::copy(programFolder() / L"AppFolder", folder, fs::copy_options::recursive);
    Options options;
    options.trayIconShown = false;
    win::WinCodepage codepage;
    writeSettingsFile(folder / L"set", options, codepage);

    measure(folder, 200);  // brings the Wine services up
    const Figures small = measure(folder, 2000);
    const Figures large = measure(folder, 20000);
    std::printf("template tree filled: 2000 nodes %.1f ms, 20000 nodes %.1f ms (ratio %.2f)\n", small.filledMs,
                large.filledMs, large.filledMs / small.filledMs);
    std::printf("longest wait for an answer while filling: 2000 nodes %.1f ms (%d looks), 20000 nodes %.1f ms (%d looks)\n",
                small.longestWaitMs, small.looks, large.longestWaitMs, large.looks);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
