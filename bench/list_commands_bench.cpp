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
#include "fakes/fake_ui.h"
#include "fakes/iconv_codepage.h"

namespace {

using namespace tessarin;
namespace fs = std::filesystem;

constexpr int kEntries = 100001;

// The same list as entry_file_bench.cpp, in its own folder.
struct ListFixture {
    fs::path dir = fs::temp_directory_path() / "tessarin_list_commands_bench";
    fs::path file = dir / "list.txt";
    std::size_t bytes = 0;

    ListFixture() {
        std::vector<std::u16string> texts;
        texts.reserve(kEntries);
        for (int i = 0; i < kEntries; ++i) {
            std::u16string t = u"第" + toU16(i) + u"条 剪贴板历史记录 clipboard history entry, mixed 中文 and ASCII text ";
            t += u"with some more words to reach a typical copied paragraph length of about two hundred bytes";
            if (i % 10 == 0) t += u"\r\n第二行 second line\r\n第三行 third line";
            texts.push_back(std::move(t));
        }
        std::vector<std::u16string_view> views(texts.begin(), texts.end());
        const std::string content = writeEntriesUtf8(views);
        bytes = content.size();
        fs::create_directories(dir);
        writeFileAtomically(file, content);
    }
    ~ListFixture() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

ListFixture& listFixture() {
    static ListFixture f;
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
    ListLoader loader{LoaderContext{store, files, view, dialogs, loop, codepage}};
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
