// List editing over the whole program state at 10000 and 100000 entries: every operation is one
// pass over the list (moves, deletions, the checked-block moves) or n log n (sort), so the time
// for 100000 entries stays within about ten times the time for 10000.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "program_bench.h"
#include "fakes/fake_system.h"
#include "app/app.h"
#include "base/files.h"
#include "base/text.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_ui.h"
#include "fakes/fake_viewer_chain.h"
#include "fakes/iconv_codepage.h"

namespace {

using namespace tessarin;
namespace fs = std::filesystem;

struct Program : public bench::BenchProgram {
    explicit Program(int n) : BenchProgram("listedit-bench") {
        start(ports());
        // Pseudo-random texts so that the sort has work to do; every third entry checked, every
        // entry with its package.
        unsigned x = 12345;
        for (int i = 0; i < n; ++i) {
            x = x * 1103515245u + 12345u;
            std::u16string text = toU16(static_cast<long long>(x % 1000000)) + u" 剪贴板历史记录 clipboard entry " + toU16(i);
            pristine.push_back({makeText(std::move(text)), std::make_shared<const Bytes>(Bytes(64, 1)), i % 3 == 0});
        }
        for (int b = 0; b < 20; ++b) app->bookmarks().list.add(b * (n / 20), u"mark");
        reset();
    }
};

// Runs `op` on a fresh copy of the list each iteration; the copy is not timed.
void run(benchmark::State& state, const std::function<void(App&)>& op) {
    Program program(static_cast<int>(state.range(0)));
    bench::runOnFreshList(state, program, op);
    state.SetComplexityN(state.range(0));
}

void BM_MoveToTop(benchmark::State& s) {
    run(s, [](App& a) { a.store().select(a.store().count() - 1); a.listEditor().moveToTop(); });
}
void BM_MoveDown(benchmark::State& s) { run(s, [](App& a) { a.listEditor().moveDown(); }); }
void BM_DropOnFirst(benchmark::State& s) {
    run(s, [](App& a) { a.store().select(a.store().count() - 1); a.listEditor().dropOn(0); });
}
void BM_MoveCheckedToTop(benchmark::State& s) { run(s, [](App& a) { a.listEditor().moveCheckedToTop(); }); }
void BM_MoveCheckedToBottom(benchmark::State& s) { run(s, [](App& a) { a.listEditor().moveCheckedToBottom(); }); }
void BM_DeleteOneFirst(benchmark::State& s) {
    run(s, [](App& a) { a.store().select(0); a.listEditor().deleteOne(); });
}
void BM_DeleteUnchecked(benchmark::State& s) { run(s, [](App& a) { a.listEditor().deleteUnchecked(); }); }
void BM_ClearList(benchmark::State& s) { run(s, [](App& a) { a.listEditor().clearList(); }); }
void BM_Sort(benchmark::State& s) { run(s, [](App& a) { a.listEditor().sort(); }); }
void BM_ScrollToLast(benchmark::State& s) { run(s, [](App& a) { a.listEditor().scrollToLast(); }); }

// In the fixed view every edit rewrites the fixed-entries file.
void BM_FixedViewMoveToTop(benchmark::State& s) {
    run(s, [](App& a) {
        a.store().setKind(ListKind::Fixed);
        a.files().saveFile = a.paths().fixedEntriesFile();
        a.store().select(a.store().count() - 1);
        a.listEditor().moveToTop();
        a.store().setKind(ListKind::History);
    });
}

// Floors set by the memory system rather than by the algorithms: one read of the list and its
// archive side by side (what keeping the archive equal to the list costs at least), and releasing
// every entry of the list once (what clearing must do). At 10000 entries these stay in the
// processor's caches, at 100000 they do not, so their own ratios exceed 10.
void BM_Floor_ScanListAndArchive(benchmark::State& s) {
    run(s, [](App& a) {
        const auto& rows = a.store().rows();
        const auto& archive = a.store().archive();
        std::size_t same = 0;
        for (std::size_t i = 0; i < rows.size(); ++i)
            same += rows[i].text == archive[i].text && rows[i].package == archive[i].package;
        benchmark::DoNotOptimize(same);
    });
}
void BM_Floor_ReleaseRows(benchmark::State& s) { run(s, [](App& a) { a.store().rows().clear(); }); }

// A fixed number of iterations: each one first restores the list, untimed, which would otherwise
// dominate the run of the fast operations.
#define LIST_BENCH(f)                                                                                       \
    BENCHMARK(f)->ArgNames({"n", "cold"})->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Args({100000, 1}) \
        ->Iterations(30)->Unit(benchmark::kMicrosecond)
LIST_BENCH(BM_MoveToTop);
LIST_BENCH(BM_MoveDown);
LIST_BENCH(BM_DropOnFirst);
LIST_BENCH(BM_MoveCheckedToTop);
LIST_BENCH(BM_MoveCheckedToBottom);
LIST_BENCH(BM_DeleteOneFirst);
LIST_BENCH(BM_DeleteUnchecked);
LIST_BENCH(BM_ClearList);
LIST_BENCH(BM_Sort);
LIST_BENCH(BM_ScrollToLast);
LIST_BENCH(BM_FixedViewMoveToTop);
LIST_BENCH(BM_Floor_ScanListAndArchive);
LIST_BENCH(BM_Floor_ReleaseRows);

}  // namespace
