#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace tessarin {

// A repeating UI-thread timer (the program's Timer components).
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    virtual ~Timer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool running() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
};

class EventLoop {
public:
    EventLoop() = default;
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;
    virtual ~EventLoop() = default;

    virtual std::int64_t nowMs() const = 0;
    // Blocks the UI thread; nothing else runs.
    virtual void sleep(int ms) = 0;
    // Waits while the message loop runs: timers, hooks and notifications may re-enter.
    virtual void sleepPumping(int ms) = 0;
    // Handles the messages that are waiting, then returns.
    virtual void pumpPending() = 0;
    // The timer is created stopped; start() begins counting.
    virtual std::unique_ptr<Timer> createTimer(int intervalMs, std::function<void()> onTick) = 0;
    // Runs a task later on the UI thread (after the current handler returns).
    virtual void post(std::function<void()> task) = 0;
};

}  // namespace tessarin
