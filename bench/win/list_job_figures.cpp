// Figures of encryption in the background in the real program under Wine (or Windows): a list of
// 100000 entries of 200 characters encrypted in both formats, with a message (WM_NULL) sent to the
// main window every few milliseconds while the job works — the longest wait for its answer, and
// how long the job took; then the encryption cancelled at several points, each time with the exit
// record written at the close compared byte for byte with the one a run without the command
// writes. Run by bench/wine_figures.sh; asserts nothing.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_ids.h"
#include "base/files.h"
#include "core/settings_file.h"
#include "list_job_probe.h"
#include "running_program.h"
#include "win32/adapters/win_codepage.h"

using namespace tessarin;
using namespace tessarin::wintest;
namespace fs = std::filesystem;

namespace {

constexpr int Rows = 100000;

double since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void writeSettings(const fs::path& folder, bool strong) {
    Options options;
    options.trayIconShown = false;
    options.strongEncryption = strong;
    writeSettingsFile(folder / L"set", options, win::WinCodepage());
}

struct Run {
    bool started = false;
    double jobMs = -1;         // from the last password to the status line gone
    double longestWaitMs = 0;  // the longest a WM_NULL waited for its answer meanwhile
    int looks = 0;
    double idleLongestWaitMs = 0;  // the same over 3 s before the command, the program at rest
    int cancelledAt = -1;      // the percent shown when the cancel was pressed
};

// Starts the program, encrypts (cancelling once the line shows `cancelAt` percent, or never when
// -1) while asking the window for answers, and closes it.
Run encrypt(const fs::path& folder, int cancelAt) {
    Run r;
    RunningProgram program(folder);
    if (!program.hwnd) return r;
    program.settle();
    // The baseline of the same run: how long answers take on this machine with no job at work.
    for (const auto idle = Clock::now(); since(idle) < 3000;) {
        const auto asked = Clock::now();
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(program.hwnd, WM_NULL, 0, 0, SMTO_BLOCK, 60000, &ignored);
        r.idleLongestWaitMs = std::max(r.idleLongestWaitMs, since(asked));
        Sleep(5);
    }
    if (!startEncryption(program, static_cast<int>(CommandId::jiami), L"秘密")) return r;
    r.started = true;
    const auto t0 = Clock::now();
    bool seen = false;
    while (since(t0) < 600000) {
        const auto asked = Clock::now();
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(program.hwnd, WM_NULL, 0, 0, SMTO_BLOCK, 60000, &ignored);
        r.longestWaitMs = std::max(r.longestWaitMs, since(asked));
        ++r.looks;
        const int percent = jobStatusPercent(program.hwnd);
        const bool shown = !jobStatusText(program.hwnd).empty();
        seen = seen || shown;
        if (seen && !shown) break;
        if (cancelAt >= 0 && r.cancelledAt < 0 && percent >= cancelAt) {
            r.cancelledAt = percent;
            PostMessageW(program.list(), WM_KEYDOWN, VK_ESCAPE, 0);
        }
        Sleep(5);
    }
    r.jobMs = since(t0);
    PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
    program.waitExit(120000);
    return r;
}

std::string closeUntouched(const fs::path& folder) {
    {
        RunningProgram program(folder);
        if (!program.hwnd) return {};
        program.settle();
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        program.waitExit(120000);
    }
    return readWholeFile(folder / L"temp.txt");
}

}  // namespace

int wmain() {
    const fs::path folder = fs::temp_directory_path() / L"tessarin_list_job_figures";
    fs::remove_all(folder);
    fs::copy(programFolder() / L"AppFolder", folder, fs::copy_options::recursive);
    const auto texts = bigList(Rows);
    // The clipboard holds the list's last text: the capture at each start is a repeat.
    runClipPut(L"13 \"" + std::wstring(reinterpret_cast<const wchar_t*>(texts.back().c_str())) + L"\"");

    for (const bool strong : {false, true}) {
        writeSettings(folder, strong);
        writeRecord(folder / L"temp.txt", texts);
        const Run full = encrypt(folder, -1);
        std::printf("%s format, %d entries of 200 characters: job %.0f ms; longest wait for WM_NULL %.1f ms (%d looks), "
                    "at rest before it %.1f ms (ratio %.2f)%s\n",
                    strong ? "strong (AES-256-GCM)" : "exchangeable (3DES-CFB-8)", Rows, full.jobMs,
                    full.longestWaitMs, full.looks, full.idleLongestWaitMs, full.longestWaitMs / full.idleLongestWaitMs,
                    full.started ? "" : " (did not start)");
    }

    writeSettings(folder, false);
    writeRecord(folder / L"temp.txt", texts);
    const std::string untouched = closeUntouched(folder);
    for (const int at : {0, 10, 50, 90, 99}) {
        writeFileAtomically(folder / L"temp.txt", untouched);  // each run from the same record
        const Run cancelled = encrypt(folder, at);
        const std::string after = readWholeFile(folder / L"temp.txt");
        std::printf("cancel at %d%% (shown %d%%): exit record %s (%zu bytes); longest wait %.1f ms (%d looks), at rest "
                    "%.1f ms\n",
                    at, cancelled.cancelledAt, after == untouched ? "byte-identical" : "CHANGED", after.size(),
                    cancelled.longestWaitMs, cancelled.looks, cancelled.idleLongestWaitMs);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
