/*
 * Runs each piece of work on its own thread, stored under an increasing id. When the work ends, a
 * task posted to the loop joins and removes that thread on the UI thread, then calls done.
 */
#include "core/worker_threads.h"

namespace tessarin {

WorkerThreads::~WorkerThreads() {
    for (auto& [id, thread] : threads_)
        if (thread.joinable()) thread.join();
}

void WorkerThreads::run(std::function<void()> work, std::function<void()> done) {
    const int id = nextId_++;
    const std::weak_ptr<int> alive = alive_;
    threads_.emplace(id, std::thread([this, alive, id, work = std::move(work), done = std::move(done)]() mutable {
        work();
        loop_.post([this, alive, id, done = std::move(done)] {
            // alive_ dies with the object, so a late task finds its weak copy expired and touches
            // no member.
            if (alive.expired()) return;
            // The thread has posted this as its last act: joining it is immediate.
            if (auto it = threads_.find(id); it != threads_.end()) {
                it->second.join();
                threads_.erase(it);
            }
            if (done) done();
        });
    }));
}

}  // namespace tessarin
