#pragma once
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "platform/background.h"
#include "platform/event_loop.h"

namespace tessarin {

// Background work on threads of the standard library. Each piece of work gets a thread; what it
// leaves for the UI thread comes back through the event loop's posted tasks, which are safe to
// post from any thread. Destroying the object waits for work still running; a result that
// arrives after that is dropped.
class WorkerThreads final : public Background {
public:
    explicit WorkerThreads(EventLoop& loop) : loop_(loop) {}
    ~WorkerThreads() override;

    // The work catches the errors it expects itself; one that escapes ends the program, as on any
    // thread.
    void run(std::function<void()> work, std::function<void()> done) override;

private:
    EventLoop& loop_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<int, std::thread> threads_;
    int nextId_ = 0;
};

}  // namespace tessarin
