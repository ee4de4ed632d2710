// The exit record of a full list (100001 entries) as closing writes it: the UTF-8 writer and the
// atomic replace, against a plain write of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app.h"
#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "fakes/fake_system.h"

namespace {

using namespace tessarin;
namespace fs = std::filesystem;

// Builds one App over the fake system in a temporary folder and fills its store with
// HistoryStore::Slots rows, so the exit record written from it is that of a full list.
struct ExitFixture : fakes::FakeSystem {
    fs::path folder = fs::temp_directory_path() / "tessarin_exit_bench";
    std::unique_ptr<App> app;

    ExitFixture() {
        fs::create_directories(folder);
        app = std::make_unique<App>(ports(), AppPaths{folder});
        app->store().clearRows();
        for (int i = 0; i < HistoryStore::Slots; ++i) {
            std::u16string t = u"第" + toU16(i) + u"条 剪贴板历史记录 clipboard history entry, mixed 中文 and ASCII text";
            // Every tenth row (i = 0, 10, 20, …) gets a CRLF and a second line, so the writer also
            // handles multi-line entries.
            if (i % 10 == 0) t += u"\r\n第二行 second line";
            app->store().addRow(makeText(std::move(t)));
        }
    }
    // The App is reset before remove_all deletes its folder; errors from the removal are dropped
    // into ec.
    ~ExitFixture() {
        app.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// A function-local static builds the full list once, on first use, and both benchmarks share it.
ExitFixture& fixture() {
    static ExitFixture f;
    return f;
}

void BM_ExitRecordWrite(benchmark::State& state) {
    ExitFixture& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(f.app->lifecycle().writeExitRecord());
    // The byte count comes from the exit record the loop just wrote, so throughput is that file's
    // size times the iterations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(f.app->paths().exitRecord())));
}
BENCHMARK(BM_ExitRecordWrite)->Unit(benchmark::kMillisecond);

void BM_RawWriteOfTheSameBytes(benchmark::State& state) {
    ExitFixture& f = fixture();
    // One untimed exit record supplies the exact bytes, so the plain write copies the same amount
    // as BM_ExitRecordWrite.
    f.app->lifecycle().writeExitRecord();
    const std::string bytes = readWholeFile(f.app->paths().exitRecord());
    const fs::path raw = f.folder / "raw.bin";
    for (auto _ : state) {
        std::FILE* file = std::fopen(raw.string().c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_RawWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
