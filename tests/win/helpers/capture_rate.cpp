// Measures how many of another program's copies a running Tessarin records, what a clipboard
// viewer behind it hears, and how much memory it keeps. Not a test: bench/capture_rate.sh runs it
// and reports the figures.
// Usage: capture_rate.exe APPFOLDER COUNT RATE [FORMAT_NAME MEGABYTES]
//   Joins the clipboard viewer chain, starts APPFOLDER\tessarin.exe (which puts itself in front of
//   this viewer), waits until it is idle, lets it take one copy (what it does once after its start
//   is then behind it), runs clip_burst.exe (beside this program) with COUNT
//   copies at RATE per second, waits until the program's list stops growing, closes it and reads
//   its exit record (temp.txt). Prints one line:
//   copies=N recorded=R in_order=yes|no viewer_heard=V rss_idle_mb=A rss_after_mb=B rss_peak_mb=C missing=LIST
//   after the copier's own line (late=K seconds=S, see clip_burst.cpp).
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include "../classic_viewer.h"

#include <atomic>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// The viewer lives on a thread of its own, so that it answers while the main thread waits.
void runViewer(std::atomic<HWND>* window, HANDLE stop) {
    tessarin::wintest::ClassicViewer viewer;
    *window = viewer.hwnd();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) return;
    }
}

struct Search {
    DWORD pid;
    HWND found = nullptr;
};

HWND mainWindowOf(DWORD pid) {
    Search s{pid};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            wchar_t cls[64];
            GetClassNameW(h, cls, 64);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            if (owner != s->pid || std::wcscmp(cls, L"TessarinMainWindow") != 0) return TRUE;
            s->found = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&s));
    return s.found;
}

long rows(HWND main) {
    DWORD_PTR count = 0;
    HWND list = FindWindowExW(main, nullptr, WC_LISTVIEWW, nullptr);
    SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_BLOCK, 5000, &count);
    return static_cast<long>(count);
}

// Waits until the row count has not changed for `quietMs`.
long settle(HWND main, DWORD quietMs, DWORD limitMs) {
    long last = rows(main);
    DWORD quiet = 0;
    for (DWORD waited = 0; quiet < quietMs && waited < limitMs; waited += 50) {
        Sleep(50);
        const long now = rows(main);
        quiet = now == last ? quiet + 50 : 0;
        last = now;
    }
    return last;
}

double residentMb(HANDLE process, bool peak) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return -1;
    return static_cast<double>(peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize) / (1024.0 * 1024.0);
}

std::wstring besideThis(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + name;
}

// The copies "PREFIX n" in the exit record: how many distinct ones, whether they come in order, and
// which of 1..count are missing (where in a burst a copy is lost tells why).
void countRecorded(const std::wstring& file, const std::string& prefix, long count, long& recorded, bool& inOrder,
                   std::string& missing) {
    std::ifstream in(std::filesystem::path(file), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    recorded = 0;
    inOrder = true;
    long last = 0;
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(pos, end - pos);
        pos = end + 2;
        if (line.compare(0, prefix.size() + 1, prefix + " ") != 0) continue;
        const long n = std::strtol(line.c_str() + prefix.size() + 1, nullptr, 10);
        if (n <= last) inOrder = false;
        if (n != last) ++recorded;
        if (n >= 1 && n <= count) seen[static_cast<std::size_t>(n)] = true;
        last = n;
    }
    missing.clear();
    for (long n = 1; n <= count; ++n)
        if (!seen[static_cast<std::size_t>(n)]) missing += (missing.empty() ? "" : ",") + std::to_string(n);
    if (missing.empty()) missing = "none";
}

// Runs clip_burst.exe to its end; with `showOutput` its line ("late=K seconds=S") goes to this
// program's output, before ours.
bool runCopier(std::wstring line, bool showOutput) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (showOutput) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
        si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        for (HANDLE h : {si.hStdInput, si.hStdOutput, si.hStdError})
            if (h && h != INVALID_HANDLE_VALUE) SetHandleInformation(h, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        std::fflush(stdout);
    }
    PROCESS_INFORMATION copier{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, showOutput, 0, nullptr, nullptr, &si, &copier)) {
        std::fprintf(stderr, "cannot start clip_burst.exe\n");
        return false;
    }
    WaitForSingleObject(copier.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(copier.hProcess, &code);
    CloseHandle(copier.hProcess);
    CloseHandle(copier.hThread);
    if (code != 0) std::fprintf(stderr, "clip_burst.exe failed: %lu\n", code);
    return code == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: capture_rate.exe APPFOLDER COUNT RATE [FORMAT_NAME MEGABYTES]\n");
        return 2;
    }
    const std::wstring folder = argv[1];
    const std::wstring exe = folder + L"\\tessarin.exe";
    DeleteFileW((folder + L"\\temp.txt").c_str());

    std::atomic<HWND> viewer{nullptr};
    HANDLE stopViewer = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread viewerThread(runViewer, &viewer, stopViewer);
    std::atomic<long>& heard = tessarin::wintest::ClassicViewer::heard();
    while (!viewer) Sleep(10);

    std::wstring line = L"\"" + exe + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION program{};
    if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &program)) {
        std::fprintf(stderr, "cannot start tessarin.exe\n");
        SetEvent(stopViewer);
        viewerThread.join();
        return 1;
    }
    HWND main = nullptr;
    for (int i = 0; i < 800 && !main; ++i) {
        main = mainWindowOf(program.dwProcessId);
        if (!main) Sleep(25);
    }
    int rc = 0;
    if (!main) {
        std::fprintf(stderr, "no main window\n");
        rc = 1;
    } else {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_BLOCK, 60000, &ignored);
        settle(main, 1000, 20000);
        const double idleMb = residentMb(program.hProcess, false);

        const std::wstring prefix = L"rate" + std::to_wstring(GetTickCount64() % 100000);
        // One copy first, so that what the program does once after its start (the first sound
        // loads the sound system) is behind it; then the copies measured.
        const std::wstring copier = L"\"" + besideThis(L"clip_burst.exe") + L"\" ";
        std::wstring burst = copier + argv[2] + L" " + argv[3] + L" " + prefix;
        if (argc == 6) burst += std::wstring(L" \"") + argv[4] + L"\" " + argv[5];
        if (!runCopier(copier + L"1 1 warmup" + prefix, false)) rc = 1;
        settle(main, 1000, 20000);
        heard = 0;
        if (!runCopier(burst, true)) rc = 1;
        settle(main, 2000, 120000);
        const double afterMb = residentMb(program.hProcess, false);
        const double peakMb = residentMb(program.hProcess, true);
        const long viewerHeard = heard;

        PostMessageW(main, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(program.hProcess, 60000) != WAIT_OBJECT_0) {
            std::fprintf(stderr, "tessarin.exe did not close\n");
            TerminateProcess(program.hProcess, 1);
            rc = 1;
        }
        long recorded = 0;
        bool inOrder = false;
        std::string missing;
        countRecorded(folder + L"\\temp.txt", std::string(prefix.begin(), prefix.end()), std::wcstol(argv[2], nullptr, 10),
                      recorded, inOrder, missing);
        std::printf("copies=%ls recorded=%ld in_order=%s viewer_heard=%ld rss_idle_mb=%.0f rss_after_mb=%.0f "
                    "rss_peak_mb=%.0f missing=%s\n",
                    argv[2], recorded, inOrder ? "yes" : "no", viewerHeard, idleMb, afterMb, peakMb, missing.c_str());
        std::fflush(stdout);
    }
    if (WaitForSingleObject(program.hProcess, 0) == WAIT_TIMEOUT) {
        PostMessageW(main, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(program.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(program.hProcess, 1);
    }
    CloseHandle(program.hProcess);
    CloseHandle(program.hThread);
    SetEvent(stopViewer);
    viewerThread.join();
    CloseHandle(stopViewer);
    return rc;
}
