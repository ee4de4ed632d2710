#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/event_loop.h"

namespace tessarin::fakes {

// An event loop on a virtual clock: waiting advances the clock at once, posted tasks and timers
// run in time order, so a pause of seconds costs nothing and every run is the same.
// Timers are created stopped. The loop must outlive its timers.
class FakeEventLoop final : public EventLoop {
public:
    std::int64_t nowMs() const override { return now_; }
    void sleep(int ms) override;
    void sleepPumping(int ms) override;
    void pumpPending() override;
    std::unique_ptr<Timer> createTimer(int intervalMs, std::function<void()> onTick) override;
    void post(std::function<void()> task) override;

    // Test helpers.
    void runFor(int ms) { sleepPumping(ms); }
    void runPending() { pumpPending(); }
    std::size_t pendingTasks() const { return tasks_.size(); }
    int sleepPumpingCalls() const { return sleepPumpingCalls_; }
    // Another process acts `ms` from now, whatever the program does then: also while it works or
    // sleeps without handling messages (what it posts waits for the next pump).
    void outside(int ms, std::function<void()> action) { outside_.emplace(now_ + ms, std::move(action)); }

private:
    class FakeTimer;
    void runTasks();
    // Fires the earliest running timer due at or before `until`; false when there is none.
    bool fireNextTimer(std::int64_t until);
    // Runs the earliest outside action due at or before `until`; false when there is none.
    bool runNextOutside(std::int64_t until);
    std::int64_t nextTimerDue(std::int64_t until) const;

    std::int64_t now_ = 0;
    std::deque<std::function<void()>> tasks_;
    std::map<int, FakeTimer*> timers_;
    std::multimap<std::int64_t, std::function<void()>> outside_;
    int nextTimerId_ = 1;
    int sleepPumpingCalls_ = 0;
};

}  // namespace tessarin::fakes
