// Loading a full list (100001 entries, about 20 MB of UTF-8) into the store through the list
// loader, and saving it through the save command's writer, against the baselines of
// entry_file_bench.cpp (BM_MemchrSplitBaseline, BM_RawWriteBaseline) in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "core/file_commands.h"
#include "core/list_loader.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_listeners.h"
#include "fakes/fake_ui.h"
#include "fakes/iconv_codepage.h"
#include "sample_list.h"

namespace {

using namespace tessarin;
namespace fs = std::filesystem;

constexpr int kEntries = bench::SampleListEntries;

// The same list as entry_file_bench.cpp, in its own folder.
bench::SampleListFile& listFixture() {
    static bench::SampleListFile f("tessarin_list_commands_bench");
    return f;
}

struct Program {
    HistoryStore store;
    FileState files;
    fakes::FakeMainView view;
    fakes::FakeDialogs dialogs;
    fakes::FakeEventLoop loop;
    fakes::IconvCodepage codepage;
    fakes::FakeShell shell;
    Options options;
    AppPaths paths{listFixture().dir};
    fakes::RecordingBookmarkKeeper bookmarks;
    ListLoader loader{LoaderContext{store, files, view, dialogs, loop, codepage, bookmarks}};
    FileCommands commands{FileCommandsContext{store, files, loader, dialogs, view, codepage, shell, options, paths}};
};

void BM_LoadIntoStore_100001(benchmark::State& state) {
    auto& f = listFixture();
    Program program;
    for (auto _ : state) {
        if (!program.loader.open(f.file) || program.store.count() != kEntries) state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes));
}
BENCHMARK(BM_LoadIntoStore_100001)->Unit(benchmark::kMillisecond);

// The same file opened into an emptied list (emptied untimed), as the baselines start from
// nothing: BM_LoadIntoStore_100001 also releases the full list it replaces, and holds both lists
// while the new file is read and checked (the old one must stay until the new one is known good),
// so its bytes land in memory that the caches no longer hold.
void BM_LoadIntoEmptyList_100001(benchmark::State& state) {
    auto& f = listFixture();
    Program program;
    for (auto _ : state) {
        state.PauseTiming();
        program.store.clearRows();
        state.ResumeTiming();
        if (!program.loader.open(f.file) || program.store.count() != kEntries) state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes));
}
BENCHMARK(BM_LoadIntoEmptyList_100001)->Unit(benchmark::kMillisecond);

void BM_SaveFromStore_100001(benchmark::State& state) {
    auto& f = listFixture();
    Program program;
    program.loader.open(f.file);
    const fs::path target = f.dir / "saved.txt";
    for (auto _ : state) {
        if (!program.commands.writeList(target, 2)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes));
}
BENCHMARK(BM_SaveFromStore_100001)->Unit(benchmark::kMillisecond);

}  // namespace
