/*
 * Runs a virtual millisecond clock that moves only when a due outside action or timer runs, or a
 * sleep ends; it jumps straight to each due time. Timers add themselves to timers_ by id when made
 * and remove themselves when destroyed, so the map holds only live timers while the loop outlives
 * them. sleep runs outside actions only and leaves tasks and timers for a pump. sleepPumping and
 * pumpPending drain posted tasks after every outside action or timer tick, in due-time order.
 */
#include "fakes/fake_event_loop.h"

#include <stdexcept>

namespace tessarin::fakes {

class FakeEventLoop::FakeTimer final : public Timer {
public:
    FakeTimer(FakeEventLoop& loop, int id, int interval, std::function<void()> onTick)
        : loop_(loop), id_(id), interval_(interval), onTick_(std::move(onTick)) {
        loop_.timers_[id_] = this;
    }
    ~FakeTimer() override { loop_.timers_.erase(id_); }

    void start() override {
        running_ = true;
        // Counts from the current clock: at now 1000 with interval 250 the timer is due at 1250.
        due_ = loop_.now_ + interval_;
    }
    void stop() override { running_ = false; }
    bool running() const override { return running_; }
    // Like a UI timer, a new interval starts counting afresh.
    void setInterval(int ms) override {
        interval_ = ms;
        if (running_) start();
    }
    int interval() const override { return interval_; }

    std::int64_t due() const { return due_; }
    void fire() {
        // The next due time counts from the previous one, not from now, so ticks do not drift. An
        // interval of zero or less advances by 1, so one instant cannot fire the same timer
        // endlessly.
        due_ += interval_ > 0 ? interval_ : 1;
        // Copy: the handler may destroy or reset this timer.
        auto tick = onTick_;
        tick();
    }

private:
    FakeEventLoop& loop_;
    int id_;
    int interval_;
    std::function<void()> onTick_;
    bool running_ = false;
    std::int64_t due_ = 0;
};

void FakeEventLoop::sleep(int ms) {
    // Only outside actions run; posted tasks and timers wait for a pump. The clock ends at now +
    // ms even when nothing ran.
    if (ms <= 0) return;
    const std::int64_t until = now_ + ms;
    while (runNextOutside(until)) {
    }
    now_ = until;
}

void FakeEventLoop::sleepPumping(int ms) {
    ++sleepPumpingCalls_;
    const std::int64_t until = now_ + (ms > 0 ? ms : 0);
    runTasks();
    while (runNextOutside(nextTimerDue(until)) || fireNextTimer(until)) runTasks();
    now_ = until;
    runTasks();
}

void FakeEventLoop::pumpPending() {
    // Nothing past the current time runs and the clock does not advance.
    runTasks();
    while (runNextOutside(now_) || fireNextTimer(now_)) runTasks();
}

bool FakeEventLoop::runNextOutside(std::int64_t until) {
    if (outside_.empty() || outside_.begin()->first > until) return false;
    // The multimap orders by due time, equal times in insertion order. Extracting before the call
    // lets the action add further actions.
    auto next = outside_.extract(outside_.begin());
    // The clock never goes back: an action due earlier runs at the current time.
    if (next.key() > now_) now_ = next.key();
    next.mapped()();
    return true;
}

std::int64_t FakeEventLoop::nextTimerDue(std::int64_t until) const {
    for (const auto& [id, timer] : timers_)
        if (timer->running() && timer->due() < until) until = timer->due();
    return until;
}

std::unique_ptr<Timer> FakeEventLoop::createTimer(int intervalMs, std::function<void()> onTick) {
    if (!onTick) throw std::invalid_argument("timer without handler");
    return std::make_unique<FakeTimer>(*this, nextTimerId_++, intervalMs, std::move(onTick));
}

void FakeEventLoop::post(std::function<void()> task) { tasks_.push_back(std::move(task)); }

void FakeEventLoop::runTasks() {
    while (!tasks_.empty()) {
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
    }
}

bool FakeEventLoop::fireNextTimer(std::int64_t until) {
    FakeTimer* next = nullptr;
    for (auto& [id, timer] : timers_) {  // ordered by id, so ties go to the older timer
        if (timer->running() && timer->due() <= until && (!next || timer->due() < next->due())) next = timer;
    }
    if (!next) return false;
    // As for outside actions, a timer found overdue fires without moving the clock back.
    if (next->due() > now_) now_ = next->due();
    next->fire();
    return true;
}

}  // namespace tessarin::fakes
