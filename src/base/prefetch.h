#pragma once
#include <cstddef>

namespace tessarin {

// The unit the caches load: prefetching every this many bytes asks for a whole range.
inline constexpr std::size_t CacheLineBytes = 64;

// Asks the processor to start loading `address` into its caches. Passes over long lists that
// follow pointers issue it some entries ahead, so that their cache misses overlap instead of
// coming one after the other. A hint only: it never faults and may do nothing.
inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// Every cache line of `size` bytes from `address`.
inline void prefetchRange(const void* address, std::size_t size) {
    const auto* bytes = static_cast<const char*>(address);
    for (std::size_t at = 0; at < size; at += CacheLineBytes) prefetch(bytes + at);
    if (size > 0) prefetch(bytes + size - 1);
}

}  // namespace tessarin
