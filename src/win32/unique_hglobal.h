#pragma once
#include <windows.h>

#include <utility>

namespace tessarin::win {

// Owns a global memory block until it is handed to the system (release()).
class UniqueHGlobal {
public:
    UniqueHGlobal() = default;
    explicit UniqueHGlobal(HGLOBAL h) : h_(h) {}
    ~UniqueHGlobal() {
        if (h_) GlobalFree(h_);
    }
    UniqueHGlobal(UniqueHGlobal&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
    UniqueHGlobal& operator=(UniqueHGlobal&& other) noexcept {
        if (this != &other) {
            if (h_) GlobalFree(h_);
            h_ = std::exchange(other.h_, nullptr);
        }
        return *this;
    }
    UniqueHGlobal(const UniqueHGlobal&) = delete;
    UniqueHGlobal& operator=(const UniqueHGlobal&) = delete;

    HGLOBAL get() const { return h_; }
    HGLOBAL release() { return std::exchange(h_, nullptr); }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HGLOBAL h_ = nullptr;
};

// Keeps a global block locked for the life of the object.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL h) : h_(h), p_(h ? GlobalLock(h) : nullptr) {}
    ~GlobalLockGuard() {
        if (p_) GlobalUnlock(h_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* get() const { return p_; }

private:
    HGLOBAL h_;
    void* p_;
};

}  // namespace tessarin::win
