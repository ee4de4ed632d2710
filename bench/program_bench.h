#pragma once
// The whole program over the fakes in a temporary folder, with the list every timed run starts
// from: the benchmarks of commands that change the list.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "cold_caches.h"
#include "fakes/fake_system.h"

namespace tessarin::bench {

struct BenchProgram : public fakes::FakeSystem {
    std::filesystem::path folder;
    std::unique_ptr<App> app;
    std::vector<HistoryEntry> pristine;

    explicit BenchProgram(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::filesystem::create_directories(folder / u"固定条目");
    }
    ~BenchProgram() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;

    // The App over these fakes, or over some of them replaced.
    void start(const Ports& p) {
        app = std::make_unique<App>(p, AppPaths{folder});
        app->store().setKind(ListKind::History);
    }
    void reset() {
        app->store().rows() = pristine;
        app->store().refreshSessionArchive();
        app->store().select(app->store().count() / 2);
    }
};

// Runs `op` on a fresh copy of the program's list each iteration, from cold caches when the
// benchmark's second argument is 1; the copy is not timed.
inline void runOnFreshList(benchmark::State& state, BenchProgram& program, const std::function<void(App&)>& op) {
    const bool cold = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        program.reset();
        program.dialogs.shown.clear();
        if (cold) evictCaches();
        state.ResumeTiming();
        op(*program.app);
    }
}

}  // namespace tessarin::bench
