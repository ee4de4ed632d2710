// Loading and saving a full list (100001 entries, about 20 MB of UTF-8) against the floor set by
// the file system: reading the file and splitting it with memchr, and writing the same bytes (with
// and without flushing them to the disk, which every save of the program does).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "sample_list.h"

namespace {

using namespace tessarin;
namespace fs = std::filesystem;

constexpr int kEntries = bench::SampleListEntries;

struct Fixture {
    bench::SampleListFile list{"tessarin_entry_file_bench"};
    std::vector<std::u16string> texts = bench::sampleListTexts();
    std::vector<std::u16string_view> views{texts.begin(), texts.end()};
    std::string bytes = readWholeFile(list.file);
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Reads the file and hands each line (without its LF) to `take`, splitting with memchr.
template <class Take>
void readAndSplit(const fs::path& file, Take take) {
    const std::string bytes = readWholeFile(file);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        const char* stop = lf ? lf : end;
        take(p, stop);
        p = lf ? lf + 1 : end;
    }
}

void BM_MemchrSplitBaseline(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        std::vector<std::string_view> lines;
        lines.reserve(kEntries + kEntries / 5);
        readAndSplit(f.list.file, [&](const char* from, const char* to) {
            lines.emplace_back(from, static_cast<std::size_t>(to - from));
        });
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}
BENCHMARK(BM_MemchrSplitBaseline)->Unit(benchmark::kMillisecond);

// The floor for any loader that hands out one UTF-16 string per entry: the memchr split plus
// one string per line, widened byte by byte (no decoding, no blocks).
void BM_MemchrSplitToStringsBaseline(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        std::vector<std::u16string> lines;
        lines.reserve(kEntries + kEntries / 5);
        readAndSplit(f.list.file, [&](const char* from, const char* to) { lines.emplace_back(from, to); });
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}
BENCHMARK(BM_MemchrSplitToStringsBaseline)->Unit(benchmark::kMillisecond);

void BM_ReadUtf8_100001(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        const TextEncoding encoding = detectEncoding(f.list.file);
        auto reader = EntryReader::unicode(readWholeFile(f.list.file), encoding);
        std::vector<std::u16string> entries;
        entries.reserve(kEntries);
        std::u16string text;
        while (reader.next(text)) entries.push_back(std::move(text));
        if (entries.size() != static_cast<std::size_t>(kEntries)) state.SkipWithError("wrong entry count");
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}
BENCHMARK(BM_ReadUtf8_100001)->Unit(benchmark::kMillisecond);

// The file system's floor for writing the list's bytes; `durable` also flushes them to the disk,
// the floor of a save that survives a power cut (every save of the program does that).
void rawWrite(benchmark::State& state, bool durable) {
    auto& f = fixture();
    const fs::path target = f.list.dir / "raw.txt";
    for (auto _ : state) {
        std::FILE* out = std::fopen(target.c_str(), "wb");
        if (!out) {
            state.SkipWithError("cannot create file");
            break;
        }
        std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
        if (durable) {
            std::fflush(out);
            ::fsync(fileno(out));
        }
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}
void BM_RawWriteBaseline(benchmark::State& state) { rawWrite(state, false); }
BENCHMARK(BM_RawWriteBaseline)->Unit(benchmark::kMillisecond);
void BM_RawDurableWriteBaseline(benchmark::State& state) { rawWrite(state, true); }
BENCHMARK(BM_RawDurableWriteBaseline)->Unit(benchmark::kMillisecond);

void BM_WriteUtf8_100001(benchmark::State& state) {
    auto& f = fixture();
    const fs::path target = f.list.dir / "saved.txt";
    for (auto _ : state) writeFileAtomically(target, writeEntriesUtf8(f.views));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}
BENCHMARK(BM_WriteUtf8_100001)->Unit(benchmark::kMillisecond);

}  // namespace
