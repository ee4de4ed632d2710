#pragma once
// tessarin.exe as a separate process, started from a folder of its own, for the tests and the
// figures programs that drive the real program from outside.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "core/entry_file.h"
#include "message_pump.h"

namespace tessarin::wintest {

using Clock = std::chrono::steady_clock;

// The folder of the running test or figures program, where the helper programs and the built
// AppFolder lie.
inline std::filesystem::path programFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, n)).parent_path();
}

// The clipboard's text as another program reads it ("<none>" when it holds no text).
inline std::u16string clipboardText() {
    for (int i = 0; i < 20 && !OpenClipboard(nullptr); ++i) Sleep(20);
    std::u16string text = u"<none>";
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const char16_t*>(GlobalLock(h))) {
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}

// Runs clip_put.exe with these arguments (another process that puts data on the clipboard) and
// waits for it. False when it could not be started.
inline bool runClipPut(const std::wstring& args) {
    std::wstring line = L"\"" + (programFolder() / L"clip_put.exe").wstring() + L"\" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return true;
}

inline std::vector<std::u16string> readRecord(const std::filesystem::path& file) {
    std::vector<std::u16string> out;
    const std::string bytes = readWholeFile(file);
    auto reader = EntryReader::unicode(bytes, detectEncodingFromHead(std::string_view(bytes).substr(0, 2)));
    std::u16string t;
    while (reader.next(t)) out.push_back(t);
    return out;
}

inline void writeRecord(const std::filesystem::path& file, const std::vector<std::u16string>& texts) {
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    writeFileAtomically(file, writeEntriesUtf8(views));
}

// A visible top-level window of this class that belongs to the process (pid); null while there is
// none. Another copy of the program (one that is still closing) is not looked at.
inline HWND findVisibleWindow(DWORD pid, const wchar_t* className) {
    struct Search {
        DWORD pid;
        const wchar_t* className;
        HWND hwnd = nullptr;
    } search{pid, className};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            wchar_t cls[64];
            GetClassNameW(h, cls, 64);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            if (owner != s->pid || wcscmp(cls, s->className) != 0 || !IsWindowVisible(h)) return TRUE;
            s->hwnd = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hwnd;
}

// A visible dialog box of process `pid` that has a control of this id, or null.
inline HWND dialogWithItemOf(DWORD pid, int itemId) {
    struct Search {
        DWORD pid;
        int itemId;
        HWND box = nullptr;
    } search{pid, itemId};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            wchar_t cls[16] = {};
            GetClassNameW(h, cls, 16);
            if (owner != s->pid || wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(h) || !GetDlgItem(h, s->itemId))
                return TRUE;
            s->box = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// The visible message box of process `pid`, or null. Its text is its static control 0xFFFF.
inline HWND messageBoxOf(DWORD pid) { return dialogWithItemOf(pid, 0xFFFF); }

// The main window of a process (pid), or of any process but exceptPid (pid 0).
inline HWND findMainWindow(DWORD pid, DWORD exceptPid = 0) {
    struct Search {
        DWORD pid;
        DWORD exceptPid;
        HWND hwnd = nullptr;
    } search{pid, exceptPid};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* f = reinterpret_cast<Search*>(lp);
            wchar_t cls[64];
            GetClassNameW(h, cls, 64);
            if (wcscmp(cls, L"TessarinMainWindow") != 0) return TRUE;
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            if ((f->pid && owner == f->pid) || (!f->pid && owner != f->exceptPid)) {
                f->hwnd = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hwnd;
}

// A running tessarin.exe started from a private copy of the AppFolder; closed (or killed) when
// it goes. `error` says why it did not start.
class RunningProgram {
public:
    explicit RunningProgram(const std::filesystem::path& folder) {
        const std::filesystem::path exe = folder / L"tessarin.exe";
        std::wstring line = L"\"" + exe.wstring() + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        started = Clock::now();
        if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
            error = "cannot start tessarin.exe";
            return;
        }
        if (!waitFor([&] { return (hwnd = findMainWindow(pi.dwProcessId)) != nullptr; }, 10000)) error = "no main window";
    }
    // Adopts an instance that something else started.
    RunningProgram(DWORD pid, HWND window) : hwnd(window) {
        pi.dwProcessId = pid;
        pi.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    }
    ~RunningProgram() {
        if (!pi.hProcess) return;
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(pi.hProcess, 15000) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
        }
        CloseHandle(pi.hProcess);
        if (pi.hThread) CloseHandle(pi.hThread);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    HWND list() const { return FindWindowExW(hwnd, nullptr, WC_LISTVIEWW, nullptr); }
    int rows() const {
        DWORD_PTR count = 0;
        SendMessageTimeoutW(list(), LVM_GETITEMCOUNT, 0, 0, SMTO_BLOCK, 5000, &count);
        return static_cast<int>(count);
    }
    bool waitRows(int n, int ms = 20000) const {
        return waitFor([&] { return rows() == n; }, ms);
    }
    // Waits until start-up is over: the window answers and the row count has stayed put for a
    // while (the capture of the clipboard's text at start may arrive after the exit record).
    int settle() const {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_BLOCK, 60000, &ignored);
        int last = rows();
        for (int stable = 0; stable < 300; stable += 20) {
            Sleep(20);
            const int now = rows();
            if (now != last) stable = 0;
            last = now;
        }
        return last;
    }
    bool waitExit(DWORD ms = 20000) const { return WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0; }
    // Milliseconds until the window answers a message (the program is not busy), at most `limitMs`.
    double answerMs(int limitMs = 120000) const {
        const auto t0 = Clock::now();
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_BLOCK, static_cast<UINT>(limitMs), &ignored);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }

    PROCESS_INFORMATION pi{};
    HWND hwnd = nullptr;
    Clock::time_point started;
    std::string error;
};

}  // namespace tessarin::wintest
