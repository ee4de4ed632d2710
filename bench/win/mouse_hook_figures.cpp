// Figures of the mouse hook's own work per event under Wine (or Windows): what the hook procedure
// does with one event (WinMouseHooks::record: the event into the ring, a message posted when the
// ring was empty), against two baselines of the same run: copying the hook's data into an array
// (the floor of any recorder) and a PostMessageW for every event. Batches of 1 (the UI thread
// idle, every event posts) and of 32 (the UI thread busy with a gesture). Run by
// bench/wine_figures.sh mouse_hook_figures; asserts nothing.
#include <windows.h>

#include <array>
#include <cstdio>

#include "win32/win_mouse_hooks.h"

using namespace tessarin;

namespace {

double nowNs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart);
}

void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

constexpr int Events = 64000;

// Per-event nanoseconds of `work` over Events events in batches, the queue emptied between them.
template <class Work>
double perEvent(int batch, Work work) {
    double spent = 0;
    MSLLHOOKSTRUCT data{};
    for (int done = 0; done < Events; done += batch) {
        const double t0 = nowNs();
        for (int i = 0; i < batch; ++i) {
            data.pt.x = (done + i) & 1023;
            data.time = static_cast<DWORD>(done + i);
            work(data);
        }
        spent += nowNs() - t0;
        pump();
    }
    return spent / Events;
}

}  // namespace

int wmain() {
    win::WinMouseHooks hooks;
    const HWND sink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::array<MSLLHOOKSTRUCT, 1024> floor{};
    std::size_t at = 0;
    for (int batch : {1, 32}) {
        const double store = perEvent(batch, [&](const MSLLHOOKSTRUCT& d) {
            floor[at] = d;
            at = (at + 1) & 1023;
        });
        const double post = perEvent(batch, [&](const MSLLHOOKSTRUCT&) { PostMessageW(sink, WM_APP, 0, 0); });
        const double record = perEvent(batch, [&](const MSLLHOOKSTRUCT& d) { hooks.record(WM_MOUSEMOVE, d); });
        std::printf("batch %2d: record %.0f ns/event; copy floor %.0f ns (record/floor %.1f); "
                    "PostMessageW per event %.0f ns (record/post %.2f)\n",
                    batch, record, store, record / store, post, record / post);
    }
    std::printf("(checksum %ld)\n", floor[5].pt.x);
    DestroyWindow(sink);
    return 0;
}
