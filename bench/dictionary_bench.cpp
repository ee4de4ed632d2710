// The offline dictionary on the table made from CC-CEDICT (about 117 000 entries), each figure
// beside a baseline measured in the same run:
//
//   BM_DictionaryFirstLookUpCold: mapping the table and the first look-up, with the file's pages
//       dropped from the system's cache first (what F7 costs the first time after a reboot).
//   BM_ReadWholeTableCold: reading the whole table into memory the same way: the least any
//       table that is loaded instead of mapped costs.
//   BM_ParseSource: reading CC-CEDICT's text form into entries: what a dictionary parsed at
//       start costs.
//   BM_LookUpWord/{Chinese,English}: one word, with the entries as they are shown.
//   BM_HashMapWord: the same Chinese word in a hash map of every headword, built in memory
//       beforehand: the look-up of a parsed dictionary.
//   BM_LookUpSelection: a selection of about 200 characters of Chinese prose (182), each word found with its
//       entries as they are shown.
//   BM_HashMapSelection: the same longest-match segmentation over the in-memory hash map.
//   BM_DictionaryMemory: the table's resident pages and the heap the look-ups leave, as a
//       fraction of the table's bytes (counters; the time is not the point).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/files.h"
#include "fakes/posix_file_mapping.h"
#include "language/dictionary_builder.h"
#include "language/dictionary_lookup.h"
#include "language/dictionary_table.h"
#include "language/offline_dictionary.h"

namespace {

using namespace tessarin;

const std::filesystem::path TablePath(TESSARIN_DICTIONARY_TABLE);
const std::filesystem::path SourcePath(TESSARIN_DICTIONARY_SOURCE);

// About two hundred characters of everyday Chinese prose (182, with the punctuation).
const std::u16string Selection =
    u"今天上午，我们在图书馆里用电脑查资料，发现这本词典收录了很多常用词语和成语。老师说学习中文的时候，"
    u"应该多读书、多写字，也要经常和朋友练习说话。下午天气很好，我们一起去公园散步，看见许多孩子在草地上"
    u"玩游戏，老人们在树下下棋聊天。晚上回到家里，妈妈已经做好了饭菜，全家人坐在一起吃饭，大家都很高兴。"
    u"明天是星期六，我打算去市场买一些新鲜的水果和蔬菜，然后在家里看书休息。";

// Drops the file's pages from the system's cache (it must not be mapped meanwhile).
void dropFromCache(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

bool haveTable(benchmark::State& state) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(TablePath, ec)) return true;
    state.SkipWithError("the dictionary's table was not made (target dictionary_table)");
    return false;
}

void BM_DictionaryFirstLookUpCold(benchmark::State& state) {
    if (!haveTable(state)) return;
    fakes::PosixFileMapping mapping;
    for (auto _ : state) {
        state.PauseTiming();
        dropFromCache(TablePath);
        state.ResumeTiming();
        OfflineDictionary dictionary(mapping, TablePath);
        benchmark::DoNotOptimize(dictionary.lookUp(u"电脑").text.size());
    }
}
BENCHMARK(BM_DictionaryFirstLookUpCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadWholeTableCold(benchmark::State& state) {
    if (!haveTable(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        dropFromCache(TablePath);
        state.ResumeTiming();
        benchmark::DoNotOptimize(readWholeFile(TablePath).size());
    }
}
BENCHMARK(BM_ReadWholeTableCold)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ParseSource(benchmark::State& state) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(SourcePath, ec)) {
        state.SkipWithError("CC-CEDICT was not fetched");
        return;
    }
    const std::string text = readWholeFile(SourcePath);
    for (auto _ : state) benchmark::DoNotOptimize(parseCedict(text).entries.size());
}
BENCHMARK(BM_ParseSource)->Unit(benchmark::kMillisecond)->Iterations(3);

// The table mapped once for the warm look-ups.
struct Mapped {
    fakes::PosixFileMapping mapping;
    std::unique_ptr<MappedFile> file = mapping.map(TablePath);
    DictionaryTable table{file->bytes()};
};
Mapped& mapped() {
    static Mapped m;
    return m;
}

void BM_LookUpWord(benchmark::State& state, std::u16string word) {
    if (!haveTable(state)) return;
    const DictionaryTable& table = mapped().table;
    for (auto _ : state) benchmark::DoNotOptimize(dictionaryText(lookUpInDictionary(table, word)).size());
}
BENCHMARK_CAPTURE(BM_LookUpWord, Chinese, std::u16string(u"电脑"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LookUpWord, English, std::u16string(u"hello"))->Unit(benchmark::kMicrosecond);

void BM_LookUpSelection(benchmark::State& state) {
    if (!haveTable(state)) return;
    const DictionaryTable& table = mapped().table;
    std::size_t words = 0;
    for (auto _ : state) {
        const DictionaryFindings found = lookUpInDictionary(table, Selection);
        words = found.groups.size();
        benchmark::DoNotOptimize(dictionaryText(found).size());
    }
    state.counters["words_found"] = static_cast<double>(words);
    state.counters["characters"] = static_cast<double>(Selection.size());
}
BENCHMARK(BM_LookUpSelection)->Unit(benchmark::kMicrosecond);

// Every headword of the table in a hash map, as a parsed dictionary would hold it.
struct HashMapDictionary {
    std::unordered_map<std::u16string, std::vector<std::uint32_t>> words;
    std::size_t longest = 0;
    HashMapDictionary() {
        const CedictSource source = parseCedict(readWholeFile(SourcePath));
        for (std::uint32_t i = 0; i < source.entries.size(); ++i) {
            const CedictEntry& e = source.entries[i];
            words[e.simplified].push_back(i);
            if (e.traditional != e.simplified) words[e.traditional].push_back(i);
            longest = std::max({longest, e.simplified.size(), e.traditional.size()});
        }
    }
};
HashMapDictionary& hashMap() {
    static HashMapDictionary h;
    return h;
}

void BM_HashMapWord(benchmark::State& state) {
    if (!haveTable(state)) return;
    const HashMapDictionary& h = hashMap();
    const std::u16string word = u"电脑";
    for (auto _ : state) benchmark::DoNotOptimize(h.words.find(word));
}
BENCHMARK(BM_HashMapWord)->Unit(benchmark::kMicrosecond);

void BM_HashMapSelection(benchmark::State& state) {
    if (!haveTable(state)) return;
    const HashMapDictionary& h = hashMap();
    for (auto _ : state) {
        std::size_t found = 0;
        for (std::size_t i = 0; i < Selection.size();) {
            std::size_t best = 0;
            for (std::size_t n = std::min(h.longest, Selection.size() - i); n > 0 && best == 0; --n)
                if (h.words.count(Selection.substr(i, n))) best = n;
            found += best > 0;
            i += best > 0 ? best : 1;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_HashMapSelection)->Unit(benchmark::kMicrosecond);

// Pages of the mapping that are in memory now.
std::size_t residentBytes(std::span<const std::byte> bytes) {
    const long page = ::sysconf(_SC_PAGESIZE);
    const std::size_t pages = (bytes.size() + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page);
    std::vector<unsigned char> in(pages);
    if (::mincore(const_cast<std::byte*>(bytes.data()), bytes.size(), in.data()) != 0) return 0;
    std::size_t n = 0;
    for (const unsigned char p : in) n += p & 1;
    return n * static_cast<std::size_t>(page);
}

void BM_DictionaryMemory(benchmark::State& state) {
    if (!haveTable(state)) return;
    double resident = 0, heap = 0, table = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dropFromCache(TablePath);
        const std::size_t heapBefore = mallinfo2().uordblks;
        state.ResumeTiming();
        fakes::PosixFileMapping mapping;
        OfflineDictionary dictionary(mapping, TablePath);
        // A session's worth of look-ups: words, an English word, a selection.
        for (const std::u16string& text : {std::u16string(u"电脑"), std::u16string(u"hello"), Selection})
            benchmark::DoNotOptimize(dictionary.lookUp(text).text.size());
        state.PauseTiming();
        // A second view of the same file sees which of its pages the look-ups brought in.
        std::unique_ptr<MappedFile> view = mapping.map(TablePath);
        resident = static_cast<double>(residentBytes(view->bytes()));
        table = static_cast<double>(view->bytes().size());
        heap = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore);
        state.ResumeTiming();
    }
    state.counters["table_MB"] = table / 1e6;
    state.counters["resident_MB"] = resident / 1e6;
    state.counters["heap_MB"] = heap / 1e6;
    state.counters["memory_per_table_byte"] = (resident + heap) / table;
}
BENCHMARK(BM_DictionaryMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
