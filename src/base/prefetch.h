#pragma once

namespace tessarin {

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

}  // namespace tessarin
