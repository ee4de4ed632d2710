#pragma once
#include <functional>
#include <utility>

namespace tessarin::win {

// A feature object of the App for a window that serves it. The App is made after its windows (it
// takes their ports), so the window reaches the object on its first use, never before.
template <typename T>
class Later {
public:
    explicit Later(std::function<T&()> reach) : reach_(std::move(reach)) {}
    T& operator*() const { return reach_(); }
    T* operator->() const { return &reach_(); }

private:
    std::function<T&()> reach_;
};

}  // namespace tessarin::win
