// The text tools at 10000 and 100000 entries, and the search box over 100000 entries of 200
// characters. The filters, the reversal and the merge are one pass (the duplicates by the hashes
// of the whole texts), so the time for 100000 entries stays within about ten times the time for
// 10000. Each keystroke of the search box reads the texts once at most, and a narrowing one only
// the previous hits: it is compared with one memchr over the same texts' bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/app.h"
#include "base/text.h"
#include "program_bench.h"
#include "fakes/fake_system.h"

namespace {

using namespace tessarin;
namespace fs = std::filesystem;

// A clipboard that only keeps the text put on it: the merge's cost without the fake system's
// per-character code page conversions.
class TextOnlyClipboard final : public Clipboard {
public:
    void empty() override {}
    std::vector<std::uint32_t> formats() override { return {}; }
    std::u16string formatName(std::uint32_t) override { return {}; }
    std::optional<Bytes> globalData(std::uint32_t) override { return std::nullopt; }
    bool setGlobalData(std::uint32_t, const Bytes&) override { return true; }
    std::uint32_t registerFormat(const std::u16string&) override { return 0xC000; }
    bool hasFormat(std::uint32_t) override { return false; }
    std::optional<std::u16string> readText() override { return text; }
    bool writeText(const std::u16string& t) override {
        text = t;
        return true;
    }
    std::u16string text;

private:
    bool open() override { return true; }
    void close() override {}
};

// Entries of about 200 characters, Chinese among ASCII; every tenth a duplicate of an earlier one
// and every tenth (others) blank, every entry checked.
std::vector<HistoryEntry> sampleEntries(int n) {
    std::vector<HistoryEntry> entries;
    entries.reserve(static_cast<std::size_t>(n));
    unsigned x = 2463534242u;
    for (int i = 0; i < n; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        std::u16string text;
        if (i % 10 == 5) {
            text = u"   \t ";
        } else if (i % 10 == 7 && i > 100) {
            text = *entries[static_cast<std::size_t>(i - 50)].text;
        } else {
            text = u"第" + toU16(i) + u"条 剪贴板历史记录 clipboard history entry " + toU16(x % 1000003) +
                   u", mixed 中文 and ASCII text with some more words to make a paragraph of about two hundred "
                   u"characters, as copied from a web page or a document 段落";
            text.resize(200, u'.');
        }
        entries.push_back({makeText(std::move(text)), std::make_shared<const Bytes>(Bytes(32, 1)), true});
    }
    return entries;
}

struct Program : public bench::BenchProgram {
    TextOnlyClipboard textClipboard;

    explicit Program(int n) : BenchProgram("texttools-bench") {
        pristine = sampleEntries(n);
        const Ports p = ports();
        start(Ports{textClipboard, p.chain, p.loop, p.sound, p.dialogs, p.codepage, p.shell, p.input, p.hooks, p.desktop,
                    p.textCompare, p.view, p.hintWindow, p.propertyWindow, p.controlCommandWindow, p.workbooks,
                    p.hotkeys, p.popups, p.protection, p.formFillWindow, p.pictures, p.registry, p.systemWindows,
                    p.pictureWindow, p.templateWindow, p.background, p.findDialog, p.formattedEditor, p.mouseHooks,
                    p.screenText, p.wordPopup,
                    p.mainWindowPlacement, p.floatingToolbar, p.speech, p.waveVolume, p.readingBox, p.voiceOptionsWindow, p.translatorWindow, p.http, p.timeOfDay, p.viewerWindow,
                    p.fileMapping, p.translationSettingsWindow, p.jobStatusWindow});
        reset();
    }
    // The App goes before the clipboard it was given.
    ~Program() { app.reset(); }
};

// Runs `op` on a fresh copy of the list each iteration; the copy is not timed.
void run(benchmark::State& state, const std::function<void(App&)>& op) {
    Program program(static_cast<int>(state.range(0)));
    bench::runOnFreshList(state, program, op);
}

void BM_FilterDuplicates(benchmark::State& s) { run(s, [](App& a) { a.textTools().filterDuplicates(); }); }
void BM_FilterBlank(benchmark::State& s) { run(s, [](App& a) { a.textTools().filterBlank(); }); }
void BM_Reverse(benchmark::State& s) { run(s, [](App& a) { a.textTools().reverse(); }); }
void BM_MergeAllChecked(benchmark::State& s) { run(s, [](App& a) { a.textTools().mergeChecked(); }); }

#define TEXT_BENCH(f)                                                                                              \
    BENCHMARK(f)->ArgNames({"n", "cold"})->Args({10000, 0})->Args({100000, 0})->Args({10000, 1})->Args({100000, 1}) \
        ->Iterations(20)->Unit(benchmark::kMillisecond)
TEXT_BENCH(BM_FilterDuplicates);
TEXT_BENCH(BM_FilterBlank);
TEXT_BENCH(BM_Reverse);
TEXT_BENCH(BM_MergeAllChecked);

// --- the search box over 100000 entries of 200 characters ---

struct SearchList {
    HistoryStore store;
    explicit SearchList(int n) {
        store.clearRows();
        for (HistoryEntry& e : sampleEntries(n)) store.addRow(e.text);
    }
};

SearchList& searchList() {
    static SearchList list(100000);
    return list;
}

// One keystroke that searches every row: a query found nowhere, whose first letter is common.
void BM_SearchKeystrokeWholeList(benchmark::State& state) {
    ListSearch search(searchList().store);
    for (auto _ : state) {
        search.setQuery(u"");
        search.setQuery(u"tyxq");
        benchmark::DoNotOptimize(search.shownCount());
    }
    // Seconds per keystroke (shown with its unit).
    state.counters["per_keystroke"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Typing a word letter by letter: the first keystroke searches all rows, each further one the
// hits of the one before. Reported per keystroke.
void BM_SearchTypingAWord(benchmark::State& state) {
    ListSearch search(searchList().store);
    const std::u16string word = state.range(0) == 0 ? u"history entry 9" : u"剪贴板历史记录";
    for (auto _ : state) {
        search.setQuery(u"");
        for (std::size_t k = 1; k <= word.size(); ++k) search.setQuery(word.substr(0, k));
        benchmark::DoNotOptimize(search.shownCount());
    }
    state.counters["per_keystroke"] =
        benchmark::Counter(static_cast<double>(state.iterations() * word.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The floor: one memchr over the same texts' bytes for a byte that is not there.
void BM_Floor_MemchrOverTheTexts(benchmark::State& state) {
    const auto& rows = std::as_const(searchList().store).rows();
    for (auto _ : state) {
        std::size_t found = 0;
        for (const HistoryEntry& e : rows) {
            const std::u16string& t = *e.text;
            found += std::memchr(t.data(), 0x7F, t.size() * sizeof(char16_t)) != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(BM_SearchKeystrokeWholeList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTypingAWord)->ArgName("chinese")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_MemchrOverTheTexts)->Unit(benchmark::kMillisecond);

}  // namespace
