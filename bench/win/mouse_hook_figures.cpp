// Figures of the mouse hook's own work per event under Wine (or Windows): what the hook procedure
// does with one event (WinMouseHooks::record), against two baselines of the same run: copying the
// hook's data into an array (the floor of any recorder) and a PostMessageW for every event.
//   moves: into the ring, never a post (the UI thread takes them with the next button event or
//     the watch timer); the ring emptied between batches, and a ring kept full (its oldest move
//     let go for each new one: moves while no feature takes them before a click);
//   buttons: into the ring, and a post when none is on its way.
// Batches of 1 (the UI thread idle: every button event posts) and of 32 (the UI thread busy with a
// gesture). Run by bench/wine_figures.sh mouse_hook_figures; asserts nothing.
#include <windows.h>

#include <array>
#include <cstdio>

#include "win32/adapters/win_mouse_hooks.h"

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

// Per-event nanoseconds of `work` over Events events in batches; between batches the messages
// are taken and `between` runs (neither timed).
template <class Work, class Between>
double perEvent(int batch, Work work, Between between) {
    double spent = 0;
    MSLLHOOKSTRUCT data{};
    for (int done = 0; done < Events; done += batch) {
        const double t0 = nowNs();
        for (int i = 0; i < batch; ++i) {
            data.pt.x = (done + i) & 1023;
            data.time = static_cast<DWORD>(done + i);
            work(done + i, data);
        }
        spent += nowNs() - t0;
        pump();
        between();
    }
    return spent / Events;
}

}  // namespace

int wmain() {
    win::WinMouseHooks hooks;
    const HWND sink = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::array<MSLLHOOKSTRUCT, 1024> floor{};
    std::size_t at = 0;
    const auto nothing = [] {};
    const auto takeEvents = [&] { hooks.deliver(); };
    for (int batch : {1, 32}) {
        const double store = perEvent(batch, [&](int, const MSLLHOOKSTRUCT& d) {
            floor[at] = d;
            at = (at + 1) & 1023;
        }, nothing);
        const double post = perEvent(batch, [&](int, const MSLLHOOKSTRUCT&) { PostMessageW(sink, WM_APP, 0, 0); }, nothing);
        const double moves = perEvent(batch, [&](int, const MSLLHOOKSTRUCT& d) { hooks.record(WM_MOUSEMOVE, d); },
                                      takeEvents);
        const double buttons = perEvent(batch, [&](int i, const MSLLHOOKSTRUCT& d) {
            hooks.record(i & 1 ? WM_LBUTTONUP : WM_LBUTTONDOWN, d);
        }, takeEvents);
        std::printf("batch %2d: copy floor %.0f ns/event; PostMessageW per event %.0f ns\n", batch, store, post);
        std::printf("  record, moves   %7.0f ns/event (record/floor %5.1f, record/post %.3f)\n", moves, moves / store,
                    moves / post);
        std::printf("  record, buttons %7.0f ns/event (record/floor %5.1f, record/post %.3f)\n", buttons,
                    buttons / store, buttons / post);
    }
    // Moves into a full ring: each lets the oldest move go.
    MSLLHOOKSTRUCT data{};
    while (hooks.waitingEvents() < 4096) hooks.record(WM_MOUSEMOVE, data);
    const double full = perEvent(32, [&](int, const MSLLHOOKSTRUCT& d) { hooks.record(WM_MOUSEMOVE, d); }, nothing);
    std::printf("full ring (%zu waiting): record, moves %.0f ns/event\n", hooks.waitingEvents(), full);
    std::printf("(checksum %ld)\n", floor[5].pt.x);
    DestroyWindow(sink);
    return 0;
}
