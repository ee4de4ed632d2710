#pragma once
// Waiting in a test whose thread hosts windows: the thread keeps handling its messages meanwhile,
// as the program's message loop would.
#include <windows.h>

#include <string>

namespace tessarin::wintest {

// Handles this thread's messages until the predicate holds or the time is up.
template <class Pred>
bool pumpUntil(Pred done, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now < 20 ? deadline - now : 20),
                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

inline void pumpFor(DWORD ms) {
    pumpUntil([] { return false; }, ms);
}

// The tests' one wait for a condition: true as soon as it holds, false when the time is up. The
// thread's messages are handled meanwhile, which costs nothing where it hosts no window.
template <class Pred>
bool waitFor(Pred done, int timeoutMs = 5000) {
    return pumpUntil(done, static_cast<DWORD>(timeoutMs));
}

// Where a window is on the screen.
inline RECT windowRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
}

// A helper program started with a command line; the handles close with the object.
class HelperProcess {
public:
    explicit HelperProcess(const std::wstring& commandLine) {
        std::wstring line = commandLine;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_) != 0;
    }
    ~HelperProcess() {
        if (!pi_.hProcess) return;
        WaitForSingleObject(pi_.hProcess, 10000);
        CloseHandle(pi_.hProcess);
        CloseHandle(pi_.hThread);
    }
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;
    bool started() const { return started_; }
    // Waits for the exit while this thread keeps handling its messages.
    bool finishPumping(DWORD timeoutMs = 10000) {
        return pi_.hProcess && pumpUntil([&] { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; },
                                         timeoutMs);
    }
    // Waits for the exit without handling messages (notifications stay queued meanwhile).
    bool finishBlocking(DWORD timeoutMs = 10000) {
        return pi_.hProcess && WaitForSingleObject(pi_.hProcess, timeoutMs) == WAIT_OBJECT_0;
    }

private:
    PROCESS_INFORMATION pi_{};
    bool started_ = false;
};

}  // namespace tessarin::wintest
