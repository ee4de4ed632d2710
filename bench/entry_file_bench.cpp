// Loading and saving a full list (100001 entries, about 20 MB of UTF-8) against the floor set by
// the file system: reading the file and splitting it with memchr, and writing the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"

namespace {

using namespace tessarin;
namespace fs = std::filesystem;

constexpr int kEntries = 100001;

struct Fixture {
    std::vector<std::u16string> texts;
    std::vector<std::u16string_view> views;
    std::string bytes;
    fs::path dir;
    fs::path file;

    Fixture() {
        texts.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            std::u16string t = u"第" + toU16(i) + u"条 剪贴板历史记录 clipboard history entry, mixed 中文 and ASCII text ";
            t += u"with some more words to reach a typical copied paragraph length of about two hundred bytes";
            if (i % 10 == 0) t += u"\r\n第二行 second line\r\n第三行 third line";
            texts.push_back(std::move(t));
        }
        views.assign(texts.begin(), texts.end());
        bytes = writeEntriesUtf8(views);
        dir = fs::temp_directory_path() / "tessarin_entry_file_bench";
        fs::create_directories(dir);
        file = dir / "list.txt";
        writeFileAtomically(file, bytes);
    }
    ~Fixture() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_MemchrSplitBaseline(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        const std::string bytes = readWholeFile(f.file);
        std::vector<std::string_view> lines;
        lines.reserve(kEntries + kEntries / 5);
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p < end) {
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            const char* stop = lf ? lf : end;
            lines.emplace_back(p, static_cast<std::size_t>(stop - p));
            p = lf ? lf + 1 : end;
        }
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
        const std::string bytes = readWholeFile(f.file);
        std::vector<std::u16string> lines;
        lines.reserve(kEntries + kEntries / 5);
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p < end) {
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            const char* stop = lf ? lf : end;
            lines.emplace_back(p, stop);
            p = lf ? lf + 1 : end;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}
BENCHMARK(BM_MemchrSplitToStringsBaseline)->Unit(benchmark::kMillisecond);

void BM_ReadUtf8_100001(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        const TextEncoding encoding = detectEncoding(f.file);
        auto reader = EntryReader::unicode(readWholeFile(f.file), encoding);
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

void BM_RawWriteBaseline(benchmark::State& state) {
    auto& f = fixture();
    const fs::path target = f.dir / "raw.txt";
    for (auto _ : state) {
        std::FILE* out = std::fopen(target.c_str(), "wb");
        if (!out) {
            state.SkipWithError("cannot create file");
            break;
        }
        std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}
BENCHMARK(BM_RawWriteBaseline)->Unit(benchmark::kMillisecond);

void BM_WriteUtf8_100001(benchmark::State& state) {
    auto& f = fixture();
    const fs::path target = f.dir / "saved.txt";
    for (auto _ : state) writeFileAtomically(target, writeEntriesUtf8(f.views));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.bytes.size()));
}
BENCHMARK(BM_WriteUtf8_100001)->Unit(benchmark::kMillisecond);

}  // namespace
