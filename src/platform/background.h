#pragma once
#include <functional>

namespace tessarin {

// Work that must not hold up the user interface (reading a large table). The work runs on a
// thread of its own and may touch only what it was given; `done` then runs on the UI thread,
// from the message loop.
class Background {
public:
    Background() = default;
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    virtual ~Background() = default;
    virtual void run(std::function<void()> work, std::function<void()> done) = 0;
};

}  // namespace tessarin
