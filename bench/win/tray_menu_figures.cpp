// Figures of the tray menu of the real program under Wine (or Windows): how long until the menu
// is visible after a click on the tray icon, and until the program answers again after the menu
// closed, with 100 and with 100000 entries. Run by bench/wine_figures.sh; asserts nothing.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/settings_file.h"
#include "running_program.h"
#include "win32/adapters/win_codepage.h"

using namespace tessarin;
using namespace tessarin::wintest;
namespace fs = std::filesystem;

namespace {

constexpr UINT TrayNotify = WM_APP + 1;  // the main window's tray message

double since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The visible pop-up menu window of a thread.
HWND visibleMenu(DWORD thread) {
    struct Search {
        DWORD thread;
        HWND found = nullptr;
    } search{thread};
    EnumThreadWindows(
        thread,
        [](HWND h, LPARAM lp) -> BOOL {
            wchar_t cls[16];
            GetClassNameW(h, cls, 16);
            if (wcscmp(cls, L"#32768") == 0 && IsWindowVisible(h)) {
                reinterpret_cast<Search*>(lp)->found = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Figures {
    double shownMs = -1;
    double answerMs = -1;
};

Figures measure(const fs::path& folder, int entries) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < entries; ++i) texts.push_back(u"第" + std::u16string(1, u'0' + i % 10) + u"条 tray entry text");
    writeRecord(folder / L"temp.txt", texts);
    RunningProgram program(folder);
    Figures f;
    if (!program.hwnd || !program.waitRows(entries, 120000)) return f;
    program.settle();
    const DWORD thread = GetWindowThreadProcessId(program.hwnd, nullptr);
    const auto t0 = Clock::now();
    PostMessageW(program.hwnd, TrayNotify, 1, WM_RBUTTONUP);
    HWND menu = nullptr;
    while (!(menu = visibleMenu(thread)) && since(t0) < 120000) Sleep(1);
    if (!menu) return f;
    f.shownMs = since(t0);
    Sleep(200);
    // Escape closes the menu; then the time until the program answers again.
    const auto t1 = Clock::now();
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(menu, WM_KEYUP, VK_ESCAPE, 0);
    while (visibleMenu(thread) && since(t1) < 120000) Sleep(1);
    f.answerMs = program.answerMs();
    return f;
}

}  // namespace

int wmain() {
    const fs::path folder = fs::temp_directory_path() / L"tessarin_tray_figures";
    fs::remove_all(folder);
    fs::copy(programFolder() / L"AppFolder", folder, fs::copy_options::recursive);
    Options options;
    options.trayIconShown = false;  // the menu opens on the tray message alone
    win::WinCodepage codepage;
    writeSettingsFile(folder / L"set", options, codepage);

    measure(folder, 100);  // brings the Wine services up
    const Figures small = measure(folder, 100);
    const Figures large = measure(folder, 100000);
    std::printf("tray menu visible: 100 entries %.1f ms, 100000 entries %.1f ms (ratio %.2f)\n", small.shownMs,
                large.shownMs, large.shownMs / small.shownMs);
    std::printf("program answering after the menu closed: 100 entries %.1f ms, 100000 entries %.1f ms\n",
                small.answerMs, large.answerMs);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
