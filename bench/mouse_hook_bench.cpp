// The mouse hook's own work per event: it records the event and posts one message when the queue
// was empty; everything else runs after the hook has returned. Figures per event:
//
//   BM_HookStoreFloor: copying the event into a plain array slot, the least any recorder does.
//   BM_HookPostPerEvent: what the keyboard hook does with each of its events, a task (a
//     std::function) queued under a lock for the message loop.
//   BM_MouseHookRecord: the mouse hook's recording: the event into the fixed ring and the
//     "posted" flag checked; the queue is taken one event at a time after the hook.
//
// PostMessageW itself (once per batch, where the UI thread is behind) is a system call the host
// cannot measure; the ratios below are the recording around it.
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

void BM_MouseHookRecord(benchmark::State& state) {
    EventRing<MouseHookEvent, 4096> ring;
    bool posted = false;
    int posts = 0;
    int i = 0;
    for (auto _ : state) {
        if (ring.push(sampleEvent(i++)) && !posted) {
            posted = true;
            ++posts;
        }
        if (ring.size() >= 1024) {
            state.PauseTiming();
            while (ring.pop()) {
            }
            posted = false;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(posts);
}
BENCHMARK(BM_MouseHookRecord);

}  // namespace
