// Copies COUNT distinct texts at a steady rate, as a program copying in a hurry would.
// Usage: clip_burst.exe COUNT RATE PREFIX [FORMAT_NAME MEGABYTES]
//   Copy n (1..COUNT) puts the Unicode text "PREFIX n" on the clipboard; with FORMAT_NAME, a block
//   of MEGABYTES MB under that registered format goes with it (after the text). Copy n is due at
//   start + (n-1)/RATE seconds, so a slow open does not stretch the schedule; but never less than
//   half an interval after the copy before: when the machine held this program up, it does not
//   make two copies at once, which no reader could tell apart.
//   Prints "late=K seconds=S": the copies that came later than their time for that reason, and the
//   time from the first copy to the last.
//   Exit code: 0 when every copy was put, 1 when a copy failed, 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "put_block.h"

namespace {

// Handles this thread's messages for up to `ms`. A copying program answers messages meanwhile:
// the owner of the clipboard is asked questions by others (under Wine every other program's
// OpenClipboard waits for the owner's answer).
void pump(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return;
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

// Another program (the one being tested, or the desktop mirroring the clipboard to X11) may hold
// the clipboard for a moment: retry briefly, as real programs do.
bool openClipboard(HWND owner) {
    for (int i = 0; i < 5000; ++i) {
        if (OpenClipboard(owner)) return true;
        pump(1);
    }
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4 && argc != 6) return 2;
    const long count = std::wcstol(argv[1], nullptr, 10);
    const double rate = std::wcstod(argv[2], nullptr);
    const std::wstring prefix = argv[3];
    UINT extra = 0;
    SIZE_T extraSize = 0;
    if (argc == 6) {
        extra = RegisterClipboardFormatW(argv[4]);
        extraSize = static_cast<SIZE_T>(std::wcstoul(argv[5], nullptr, 10)) * 1024 * 1024;
    }
    if (count <= 0 || rate <= 0) return 2;

    HWND owner = CreateWindowExW(0, L"STATIC", L"clip_burst", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    int rc = 0;
    long late = 0;
    double previous = -1;
    for (long n = 1; n <= count; ++n) {
        double due = static_cast<double>(n - 1) / rate;
        if (previous >= 0 && due < previous + 0.5 / rate) {
            due = previous + 0.5 / rate;
            ++late;
        }
        pump(0);  // answers waiting questions even when behind the schedule
        for (;;) {
            QueryPerformanceCounter(&now);
            const double elapsed = static_cast<double>(now.QuadPart - start.QuadPart) / frequency.QuadPart;
            if (elapsed >= due) break;
            pump(static_cast<DWORD>((due - elapsed) * 1000));
        }
        if (!openClipboard(owner)) {
            rc = 1;
            continue;
        }
        EmptyClipboard();
        const std::wstring text = prefix + L" " + std::to_wstring(n);
        bool ok = putBlock(CF_UNICODETEXT, (text.size() + 1) * sizeof(wchar_t), text.c_str(), 0);
        if (extra) ok = putBlock(extra, extraSize, nullptr, static_cast<int>(n & 0xFF)) && ok;
        CloseClipboard();
        QueryPerformanceCounter(&now);
        previous = static_cast<double>(now.QuadPart - start.QuadPart) / frequency.QuadPart;  // the change
        if (!ok) rc = 1;
    }
    std::printf("late=%ld seconds=%.1f\n", late, previous);
    std::fflush(stdout);
    // Stays a moment, answering, as a program that copied would while others read the copy.
    pump(200);
    DestroyWindow(owner);
    return rc;
}
