#pragma once
// Evicts the data of the last run from the processor's caches, so that the runs at 10000 and at
// 100000 entries both start cold and their ratio shows the work an operation does rather than
// whether 10000 entries happen to fit in the cache and 100000 do not.
#include <benchmark/benchmark.h>

#include <vector>

namespace tessarin::bench {

inline void evictCaches() {
    static std::vector<char> sweep(64u << 20);
    for (std::size_t i = 0; i < sweep.size(); i += 64) sweep[i] = static_cast<char>(sweep[i] + 1);
    benchmark::DoNotOptimize(sweep.data());
}

}  // namespace tessarin::bench
