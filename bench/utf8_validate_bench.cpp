// Checking a whole file of mixed Chinese and ASCII text must stay close to a single pass over
// its bytes.
//
// Argument 0: lines shaped like the list file; 1: CJK scattered through every line.
//
//   BM_Utf8MemchrFloor: memchr for a byte the text lacks, the cost of reading 18 MB once.
//   BM_Utf8Validate: isValidUtf8 as the program calls it (SSSE3 where the processor has it).
//   BM_Utf8ValidateScalar vs BM_Utf8ValidateSsse3: the two checkers behind it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>

#include "base/text.h"
#include "base/utf8_validate.h"
#include "sample_list.h"

namespace {

using namespace tessarin;

// About 18 MB of lines of ~180 bytes with Chinese among ASCII words: the list file of the load
// benchmarks, or ~15 CJK characters scattered through each line in groups of up to three (hardly
// any 32-byte stretch of pure ASCII).
std::string makeText(bool scattered) {
    if (!scattered) return bench::sampleListUtf8();
    static const char* const words[] = {"clipboard", "history", "entry,", "C:\\Users\\demo", "report.txt",
                                        "2026-12-13", "10:42:17", "paste", "#12345", "notepad.exe"};
    static const char* const cjk[] = {"\xE4\xB8\xAD", "\xE6\x96\x87", "\xE5\x89\xAA", "\xE8\xB4\xB4",
                                      "\xE6\x9D\xBF", "\xE5\x8E\x86", "\xE5\x8F\xB2", "\xE8\xAE\xB0"};
    std::mt19937 random(7);
    std::string out;
    out.reserve(18u << 20);
    while (out.size() < (18u << 20) - 256) {
        const std::size_t lineStart = out.size();
        int characters = 0;
        while (out.size() - lineStart < 170) {
            if (characters < 15 && random() % 3 == 0) {
                for (int k = 0; k < 3 && characters < 15; ++k, ++characters) out += cjk[random() % 8];
            } else {
                out += words[random() % 10];
            }
            out += ' ';
        }
        out += "\r\n";
    }
    return out;
}

const std::string& mixedText(bool scattered) {
    static const std::string texts[2] = {makeText(false), makeText(true)};
    return texts[scattered];
}

void run(benchmark::State& state, bool (*check)(std::string_view)) {
    const std::string& text = mixedText(state.range(0) != 0);
    if (!check(text)) state.SkipWithError("sample text refused");
    for (auto _ : state) benchmark::DoNotOptimize(check(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_Utf8MemchrFloor(benchmark::State& state) {
    const std::string& text = mixedText(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(std::memchr(text.data(), '\0', text.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_Utf8MemchrFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Utf8Validate(benchmark::State& state) { run(state, isValidUtf8); }
BENCHMARK(BM_Utf8Validate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Utf8ValidateScalar(benchmark::State& state) { run(state, isValidUtf8Scalar); }
BENCHMARK(BM_Utf8ValidateScalar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Utf8ValidateSsse3(benchmark::State& state) {
    if (!hasSsse3Utf8Validator()) {
        state.SkipWithError("no SSSE3 on this processor");
        return;
    }
    run(state, isValidUtf8Ssse3);
}
BENCHMARK(BM_Utf8ValidateSsse3)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
