#pragma once
// A tessarin.exe process started from an AppFolder, driven from outside by its main window.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cwchar>
#include <filesystem>
#include <string>

#include "core/options.h"
#include "core/settings_file.h"
#include "hosted_app_folder.h"
#include "win32/win_codepage.h"

namespace tessarin::wintest {

using Clock = std::chrono::steady_clock;

// A private copy of the built AppFolder, named after the running test, for a program started as
// a process of its own. Its settings have no tray icon: removing one blocks for seconds under Wine.
inline std::filesystem::path copyOfBuiltAppFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / (prefix + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::copy(builtAppFolder(), folder, fs::copy_options::recursive);
    fs::remove(folder / L"temp.txt");
    Options options;
    options.trayIconShown = false;
    writeSettingsFile(folder / L"set", options, win::WinCodepage());
    return folder;
}

struct FoundWindow {
    DWORD pid;
    DWORD exceptPid;
    HWND hwnd = nullptr;
};

inline HWND findMainWindow(DWORD pid, DWORD exceptPid = 0) {
    FoundWindow f{pid, exceptPid};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* f = reinterpret_cast<FoundWindow*>(lp);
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
        reinterpret_cast<LPARAM>(&f));
    return f.hwnd;
}

// A running tessarin.exe started from a private copy of the AppFolder.
class Program {
public:
    explicit Program(const std::filesystem::path& folder) {
        const std::filesystem::path exe = folder / L"tessarin.exe";
        std::wstring line = L"\"" + exe.wstring() + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        started = Clock::now();
        if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) {
            ADD_FAILURE() << "cannot start tessarin.exe";
            return;
        }
        for (int i = 0; i < 400 && !hwnd; ++i) {
            hwnd = findMainWindow(pi.dwProcessId);
            if (!hwnd) Sleep(25);
        }
        if (!hwnd) ADD_FAILURE() << "no main window";
    }
    // Adopts an instance that something else started.
    Program(DWORD pid, HWND window) : hwnd(window) {
        pi.dwProcessId = pid;
        pi.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    }
    ~Program() {
        if (!pi.hProcess) return;
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) {
            PostMessageW(hwnd, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(pi.hProcess, 15000) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
        }
        CloseHandle(pi.hProcess);
        if (pi.hThread) CloseHandle(pi.hThread);
    }
    HWND list() const { return FindWindowExW(hwnd, nullptr, WC_LISTVIEWW, nullptr); }
    int rows() const {
        DWORD_PTR count = 0;
        SendMessageTimeoutW(list(), LVM_GETITEMCOUNT, 0, 0, SMTO_BLOCK, 5000, &count);
        return static_cast<int>(count);
    }
    bool waitRows(int n, int ms = 20000) const {
        for (int waited = 0; waited < ms; waited += 10) {
            if (rows() == n) return true;
            Sleep(10);
        }
        return false;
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

    PROCESS_INFORMATION pi{};
    HWND hwnd = nullptr;
    Clock::time_point started;
};

}  // namespace tessarin::wintest
