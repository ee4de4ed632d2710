#pragma once
// Background work and global hotkeys, as the tests drive them.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/background.h"
#include "platform/event_loop.h"
#include "fakes/fake_global_hotkeys.h"

namespace tessarin::fakes {

// Runs the work on the test's thread; its result arrives through the event loop, as a worker's
// does. With `hold` set, work waits until release() (a fill that is still reading).
class FakeBackground final : public Background {
public:
    explicit FakeBackground(EventLoop& loop) : loop_(loop) {}
    void run(std::function<void()> work, std::function<void()> done) override {
        ++runs;
        jobs_.emplace_back(std::move(work), std::move(done));
        if (!hold) release();
    }
    void release() {
        while (!jobs_.empty()) {
            auto [work, done] = std::move(jobs_.front());
            jobs_.pop_front();
            work();
            loop_.post(std::move(done));
        }
    }
    std::size_t waiting() const { return jobs_.size(); }

    bool hold = false;
    int runs = 0;

private:
    EventLoop& loop_;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> jobs_;
};

}  // namespace tessarin::fakes
