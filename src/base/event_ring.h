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
    // As push, but a full ring first lets go of its oldest event that `droppable` accepts (the
    // events ahead of it keep their order); false when none may go and this event is dropped.
    template <class Droppable>
    bool pushMakingRoom(const T& event, Droppable droppable) {
        if (size_ == N && !dropOldest(droppable)) return false;
        return push(event);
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
    template <class Droppable>
    bool dropOldest(Droppable droppable) {
        for (std::size_t i = 0; i < size_; ++i) {
            if (!droppable(slots_[(head_ + i) & (N - 1)])) continue;
            // The events ahead of it move back one place, into its slot.
            for (std::size_t j = i; j > 0; --j) slots_[(head_ + j) & (N - 1)] = slots_[(head_ + j - 1) & (N - 1)];
            head_ = (head_ + 1) & (N - 1);
            --size_;
            return true;
        }
        return false;
    }

    std::array<T, N> slots_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace tessarin
