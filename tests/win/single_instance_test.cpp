// One instance per AppFolder: a second start shows the running window and ends, two starts at
// once leave one running, and "重启动本程序" still ends with one (new) instance.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_under_test.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using wintest::Program;

// The processes (other than this one) that show a main window of the program.
std::vector<DWORD> programProcesses() {
    // One pid is pushed for each main window found, so a process with two such windows is listed
    // twice and the equality checks fail.
    std::vector<DWORD> pids;
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            wchar_t cls[64];
            GetClassNameW(h, cls, 64);
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            // This process is left out, so hosted windows of other tests do not count.
            if (wcscmp(cls, L"TessarinMainWindow") == 0 && pid != GetCurrentProcessId())
                reinterpret_cast<std::vector<DWORD>*>(lp)->push_back(pid);
            // TRUE keeps the enumeration going over every top-level window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&pids));
    return pids;
}

using wintest::waitFor;

// A start whose window is not waited for: the process may end at once.
struct Start {
    explicit Start(const fs::path& folder) {
        const fs::path exe = folder / L"tessarin.exe";
        std::wstring line = L"\"" + exe.wstring() + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        // The window is not waited for: a second instance may end before it shows one.
        ok = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi);
    }
    ~Start() {
        // When CreateProcessW failed, pi holds no handles to close.
        if (!ok) return;
        // A process still running is killed, so no instance outlives the test and trips the next
        // SetUp.
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    bool ended(DWORD ms) const { return WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0; }
    DWORD exitCode() const {
        // STILL_ACTIVE stays when the process has not ended or the query fails.
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(pi.hProcess, &code);
        return code;
    }

    PROCESS_INFORMATION pi{};
    bool ok = false;
};

class SingleInstance : public testing::Test {
protected:
    void SetUp() override {
        // A leftover instance would be found instead of this test's own one.
        ASSERT_TRUE(programProcesses().empty()) << "an instance of an earlier test still runs";
        folder = wintest::copyOfBuiltAppFolder("tessarin_once_");
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form keeps remove_all from throwing, even when files are still held.
        fs::remove_all(folder, ec);
    }

    fs::path folder;
};

TEST_F(SingleInstance, SecondStartBringsTheRunningWindowToTheFrontAndEnds) {
    Program first(folder);
    ASSERT_TRUE(first.hwnd);
    first.settle();
    // Minimising first makes the restore by the second start observable.
    PostMessageW(first.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(waitFor([&] { return IsIconic(first.hwnd) != 0; }));

    Start second(folder);
    ASSERT_TRUE(second.ok);
    ASSERT_TRUE(second.ended(15000));
    // The second instance ends by itself with exit code 0, not by being killed.
    EXPECT_EQ(second.exitCode(), 0u);
    EXPECT_EQ(programProcesses(), std::vector<DWORD>{first.pi.dwProcessId});
    EXPECT_TRUE(waitFor([&] { return !IsIconic(first.hwnd); }));
    EXPECT_TRUE(waitFor([&] { return GetForegroundWindow() == first.hwnd; }));
}

TEST_F(SingleInstance, TwoStartsAtOnceLeaveOneRunning) {
    Start a(folder), b(folder);
    ASSERT_TRUE(a.ok && b.ok);
    ASSERT_TRUE(waitFor([&] { return a.ended(0) || b.ended(0); }, 20000));
    // Whichever ended first lost; the other one must be the survivor.
    const Start& running = a.ended(0) ? b : a;
    ASSERT_TRUE(waitFor([&] { return !programProcesses().empty(); }, 20000));
    // Gives a slower second window time to show before the count is taken.
    Sleep(500);  // a second window would have appeared by now
    EXPECT_EQ(programProcesses(), std::vector<DWORD>{running.pi.dwProcessId});
    Program adopted(running.pi.dwProcessId, wintest::findMainWindow(running.pi.dwProcessId));
}

TEST_F(SingleInstance, RestartEndsWithOneNewInstance) {
    Program first(folder);
    ASSERT_TRUE(first.hwnd);
    first.settle();
    PostMessageW(first.hwnd, WM_SYSCOMMAND, 200, 0);
    // The old process must end before its replacement is looked for.
    ASSERT_TRUE(first.waitExit());
    ASSERT_TRUE(waitFor([] { return !programProcesses().empty(); }, 20000)) << "no new instance";
    const std::vector<DWORD> running = programProcesses();
    ASSERT_EQ(running.size(), 1u);
    // The single instance must be a new process, not the old one left running.
    EXPECT_NE(running[0], first.pi.dwProcessId);
    Program adopted(running[0], wintest::findMainWindow(running[0]));
    adopted.settle();
    // After the new instance has settled, it is still the only one.
    EXPECT_EQ(programProcesses(), running);
}

}  // namespace
}  // namespace tessarin
