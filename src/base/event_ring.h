#pragma once
#include <array>
#include <cstddef>
#include <optional>

namespace tessarin {

// A fixed ring of events for a hook that must return at once: push costs a copy and no
// allocation; the events are taken one at a time, so a handler that pumps messages meanwhile
// (and so takes later events itself) keeps their order.
template <class T, std::size_t N>
class EventRing {
    static_assert(N > 0 && (N & (N - 1)) == 0, "N is a power of two");

public:
    // False when the ring is full (the event is dropped).
    bool push(const T& event) {
        if (size_ == N) return false;
        slots_[(head_ + size_) & (N - 1)] = event;
        ++size_;
        return true;
    }
    std::optional<T> pop() {
        if (size_ == 0) return std::nullopt;
        T event = slots_[head_];
        head_ = (head_ + 1) & (N - 1);
        --size_;
        return event;
    }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }

private:
    std::array<T, N> slots_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace tessarin
