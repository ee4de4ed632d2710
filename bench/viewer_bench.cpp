// The single-entry viewer on a megabyte: simplified to traditional Chinese must stay close to one
// pass that copies the text, and the hexadecimal view must open without making its 65536 rows.
//
//   BM_CopyUtf16: a copy of 1 MB of Chinese UTF-16 text (the floor of any conversion).
//   BM_ToTraditional: 简→繁 of the same text by the generated table.
//   BM_TableLookupFloor: the same number of table lookups into a buffer that already exists.
//   BM_CopyBytes: a copy of 1 MB of GBK bytes.
//   BM_HexViewOpen: the hexadecimal view's rows of those bytes, as "十六进制视图" makes them.
//   BM_HexViewOneScreen: the texts of one screen (40 rows) at the end of the data.
//   BM_HexViewEveryRowString: the hexadecimal strings of all 65536 rows, what opening avoids.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "fakes/iconv_codepage.h"
#include "language/chinese_variants.h"
#include "language/hex_rows.h"

namespace {

using namespace tessarin;

// 512 Ki characters (1 MB as UTF-16) of simplified Chinese with punctuation and some ASCII.
const std::u16string& chineseText() {
    static const std::u16string text = [] {
        const std::u16string sentence = u"这个软件记录剪贴板历史，汉语简体转换成繁体。开关门以后再说 Tessarin 17\r\n";
        std::u16string t;
        while (t.size() + sentence.size() <= (1u << 19)) t += sentence;
        t.resize(1u << 19, u'汉');
        return t;
    }();
    return text;
}

const std::string& gbkBytes() {
    static const std::string bytes = fakes::IconvCodepage().toAnsi(chineseText()).substr(0, 1u << 20);
    return bytes;
}

void BM_CopyUtf16(benchmark::State& state) {
    for (auto _ : state) {
        std::u16string copy(chineseText());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_CopyUtf16);

void BM_ToTraditional(benchmark::State& state) {
    benchmark::DoNotOptimize(toTraditional(u"汉").data());  // the table is made once, before timing
    for (auto _ : state) {
        std::u16string converted = toTraditional(chineseText());
        benchmark::DoNotOptimize(converted.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_ToTraditional);

// The floor of any conversion by a table of one code unit per code unit: the same lookups into a
// buffer that already exists (no allocation, no zero fill), sixteen at a time as the conversion
// does them.
void BM_TableLookupFloor(benchmark::State& state) {
    const std::u16string& text = chineseText();
    std::vector<char16_t> table(0x10000);
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char16_t>(i ^ 1);
    std::u16string out(text.size(), u'\0');
    for (auto _ : state) {
        const char16_t* from = text.data();
        char16_t* to = out.data();
        for (std::size_t i = 0; i + 16 <= text.size(); i += 16) {
            char16_t block[16];
            for (std::size_t k = 0; k < 16; ++k) block[k] = table[from[i + k]];
            std::memcpy(to + i, block, sizeof block);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_TableLookupFloor);

void BM_CopyBytes(benchmark::State& state) {
    for (auto _ : state) {
        std::string copy(gbkBytes());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_CopyBytes);

void BM_HexViewOpen(benchmark::State& state) {
    for (auto _ : state) {
        HexRows rows(gbkBytes());
        benchmark::DoNotOptimize(rows.rowCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_HexViewOpen);

void BM_HexViewOneScreen(benchmark::State& state) {
    const HexRows rows(gbkBytes());
    const fakes::IconvCodepage codepage;
    for (auto _ : state) {
        for (int row = rows.rowCount() - 40; row < rows.rowCount(); ++row) {
            benchmark::DoNotOptimize(rows.offsetText(row).data());
            benchmark::DoNotOptimize(rows.hexText(row).data());
            benchmark::DoNotOptimize(rows.charText(row, codepage).data());
        }
    }
}
BENCHMARK(BM_HexViewOneScreen);

void BM_HexViewEveryRowString(benchmark::State& state) {
    const HexRows rows(gbkBytes());
    for (auto _ : state) {
        std::vector<std::u16string> all;
        all.reserve(static_cast<std::size_t>(rows.rowCount()));
        for (int row = 0; row < rows.rowCount(); ++row) all.push_back(rows.hexText(row));
        benchmark::DoNotOptimize(all.data());
    }
}
BENCHMARK(BM_HexViewEveryRowString);

}  // namespace
