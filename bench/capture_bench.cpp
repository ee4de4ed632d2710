// The cost of one capture must not depend on how full the list is, and refreshing the session
// archive must stay close to the floor of copying the pointers it holds.
//
//   BM_Capture/0 vs BM_Capture/99999: one clipboard notification through the monitor (read the
//     text, the rules, the package of all formats, the row, the archive) into an empty list and
//     into a full one (the capture makes it 100000).
//   BM_RefreshSessionArchive/100000 vs BM_CopySharedPointers/100000: the whole list into the
//     archive, against copying 100000 shared pointers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_listeners.h"
#include "fakes/fake_system.h"
#include "base/text.h"
#include "core/clipboard_monitor.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_ui.h"
#include "fakes/fake_viewer_chain.h"
#include "fakes/iconv_codepage.h"

namespace {

using namespace tessarin;

SharedText sampleText(int i) {
    return makeText(u"第" + toU16(i) + u"条 剪贴板历史记录 clipboard history entry with a typical length of text");
}

struct MonitorRig : public fakes::FakeSystem {
    Options options;
    HistoryStore store;
    PasteState paste;
    AppPaths paths{std::filesystem::temp_directory_path() / "tessarin_capture_bench"};
    SoundCues cues{sound, paths.soundFolder()};
    fakes::RecordingMonitorListener listener;
    ClipboardMonitor monitor{
        MonitorContext{clipboard, chain, loop, cues, view, dialogs, store, options, paste, paths, listener}};
    std::vector<SharedText> baseline;

    explicit MonitorRig(int rows) {
        chain.setNext(200);
        monitor.joinChain();
        store.clearRows();
        const SharedPackage package = std::make_shared<const Bytes>(Bytes(64, 0x41));
        for (int i = 0; i < rows; ++i) baseline.push_back(sampleText(i));
        resetArchive(package);
        for (const SharedText& t : baseline) store.addRow(t, package);
        store.select(store.count() - 1);
    }
    void resetArchive(const SharedPackage& package) {
        store.clearArchive();  // keeps the archive's room for 100001 entries
        for (const SharedText& t : baseline) store.archiveAppend(t, package);
    }
};

void BM_Capture(benchmark::State& state) {
    MonitorRig rig(static_cast<int>(state.range(0)));
    const SharedPackage package = std::make_shared<const Bytes>(Bytes(64, 0x41));
    const std::u16string texts[2] = {u"复制的文本 copied text one", u"复制的文本 copied text two"};
    int n = 0;
    for (auto _ : state) {
        rig.clipboard.externalCopyText(texts[n & 1]);
        rig.monitor.onDrawClipboard();
        // Undo the row so that the list stays at its size; the archive is reset now and then.
        rig.store.rows().pop_back();
        if (++n % 2048 == 0) {
            state.PauseTiming();
            rig.resetArchive(package);
            state.ResumeTiming();
        }
    }
    if (rig.store.count() != state.range(0)) state.SkipWithError("capture was refused");
}
BENCHMARK(BM_Capture)->Arg(0)->Arg(HistoryStore::EntryCapacity - 1);

void BM_RefreshSessionArchive(benchmark::State& state) {
    HistoryStore store;
    store.clearRows();
    const auto rows = static_cast<int>(state.range(0));
    for (int i = 0; i < rows; ++i) store.addRow(sampleText(i), std::make_shared<const Bytes>(Bytes(16, 0x42)));
    for (auto _ : state) {
        store.refreshSessionArchive();
        benchmark::DoNotOptimize(store.archive().data());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_RefreshSessionArchive)->Arg(HistoryStore::EntryCapacity);

void BM_CopySharedPointers(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    std::vector<SharedText> source;
    for (std::size_t i = 0; i < rows; ++i) source.push_back(sampleText(static_cast<int>(i)));
    std::vector<SharedText> target;
    target.reserve(rows);
    for (auto _ : state) {
        target.clear();
        for (const SharedText& t : source) target.push_back(t);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}
BENCHMARK(BM_CopySharedPointers)->Arg(HistoryStore::EntryCapacity);

}  // namespace
