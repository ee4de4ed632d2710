// The mouse hook's own work per event: it records the event, and a button event posts one message
// when none is on its way; everything else runs after the hook has returned. Figures per event:
//
//   BM_HookStoreFloor: copying the event into a plain array slot, the least any recorder does.
//   BM_HookPostPerEvent: what the keyboard hook does with each of its events, a task (a
//     std::function) queued under a lock for the message loop.
//   BM_MouseHookRecordMove: a move into the fixed ring (a move never posts), the ring emptied
//     every 1024 events as the UI thread would.
//   BM_MouseHookRecordMoveFullRing: a move into a ring kept full, its oldest move let go (moves
//     while no feature takes them before the next click).
//   BM_MouseHookRecordButton: a button event into the ring and the "posted" flag checked.
//
// PostMessageW itself (once per button event while the UI thread is idle) is a system call the
// host cannot measure; bench/win/mouse_hook_figures.cpp measures it under Wine.
#include <benchmark/benchmark.h>

#include <array>
#include <deque>
#include <functional>
#include <mutex>

#include "base/event_ring.h"
#include "platform/hooks.h"

namespace {

using namespace tessarin;

MouseHookEvent sampleEvent(int i) {
    return {MouseAction::Move, MouseButton::None, 100 + (i & 255), 200, 1000 + i, false};
}

void BM_HookStoreFloor(benchmark::State& state) {
    std::array<MouseHookEvent, 4096> slots{};
    std::size_t at = 0;
    int i = 0;
    for (auto _ : state) {
        slots[at] = sampleEvent(i++);
        at = (at + 1) & 4095;
        benchmark::DoNotOptimize(slots.data());
    }
    benchmark::ClobberMemory();
}
BENCHMARK(BM_HookStoreFloor);

void BM_HookPostPerEvent(benchmark::State& state) {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    int handled = 0;
    int i = 0;
    for (auto _ : state) {
        const MouseHookEvent e = sampleEvent(i++);
        {
            std::lock_guard lock(mutex);
            tasks.emplace_back([&handled, e] { handled += e.x; });
        }
        // The loop takes the task later; taking it is not the hook's work but keeps the queue short.
        if (tasks.size() >= 1024) {
            state.PauseTiming();
            for (auto& t : tasks) t();
            tasks.clear();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_HookPostPerEvent);

bool isMove(const MouseHookEvent& e) { return e.action == MouseAction::Move; }

// What WinMouseHooks::record does with the event once it is made.
struct Recorder {
    EventRing<MouseHookEvent, 4096> ring;
    bool posted = false;
    int posts = 0;
    void record(const MouseHookEvent& e) {
        if (!ring.pushMakingRoom(e, isMove)) return;
        if (e.action != MouseAction::Move && !posted) {
            posted = true;
            ++posts;
        }
    }
    void takeAll() {
        while (ring.pop()) {
        }
        posted = false;
    }
};

void recordLoop(benchmark::State& state, MouseAction action, bool keepFull) {
    Recorder r;
    if (keepFull)
        while (r.ring.size() < 4096) r.record(sampleEvent(0));
    int i = 0;
    for (auto _ : state) {
        MouseHookEvent e = sampleEvent(i++);
        if (action != MouseAction::Move) {
            e.action = i & 1 ? MouseAction::Down : MouseAction::Up;
            e.button = MouseButton::Left;
        }
        r.record(e);
        if (!keepFull && r.ring.size() >= 1024) {
            state.PauseTiming();
            r.takeAll();
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(r.posts);
    benchmark::DoNotOptimize(r.ring.size());
}

void BM_MouseHookRecordMove(benchmark::State& state) { recordLoop(state, MouseAction::Move, false); }
BENCHMARK(BM_MouseHookRecordMove);

void BM_MouseHookRecordMoveFullRing(benchmark::State& state) { recordLoop(state, MouseAction::Move, true); }
BENCHMARK(BM_MouseHookRecordMoveFullRing);

void BM_MouseHookRecordButton(benchmark::State& state) { recordLoop(state, MouseAction::Down, false); }
BENCHMARK(BM_MouseHookRecordButton);

}  // namespace
