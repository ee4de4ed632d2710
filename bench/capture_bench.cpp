// The cost of one capture must not depend on how full the list is, and refreshing the session
// archive must stay close to the floor of copying the pointers it holds.
//
//   BM_Capture/0 vs BM_Capture/99999: one clipboard notification through the monitor (read the
//     text, the rules, the package of all formats, the row, the archive) into an empty list and
//     into a full one (the capture makes it 100000).
//   BM_RefreshSessionArchive/100000 vs BM_CopySharedPointers/100000: the whole list into the
//     archive, against copying 100000 shared pointers.
//
// Heavy copies: the capture copies each format once, and a full package budget costs a small
// copy next to nothing.
//
//   BM_CaptureHeavyCopy vs BM_OneCopyOf100MB (goal <= 2): a copy of a text and one 100 MB format,
//     kept whole in its package (and the package dropped again), against one memcpy of 100 MB into
//     new memory (and freeing it).
//   BM_CaptureWithBudget/1 vs BM_CaptureWithBudget/0 (goal <= 1.2): a small copy when the
//     session's packages fill the budget, so that every capture releases the oldest package,
//     against the same with room in the budget.
#include <benchmark/benchmark.h>

#include <cstring>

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
        std::vector<ArchivedEntry> archive;
        archive.reserve(HistoryStore::Slots);  // the room for 100001 entries the store keeps
        for (const SharedText& t : baseline) archive.push_back({t, package});
        store.setArchive(std::move(archive));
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

constexpr std::size_t HundredMegabytes = 100u * 1024 * 1024;

void BM_CaptureHeavyCopy(benchmark::State& state) {
    MonitorRig rig(0);
    rig.options.packageCopyLimitMb = 128;
    rig.options.packageBudgetMb = 1024;
    rig.options.duplicateRule = false;
    const std::uint32_t big = rig.clipboard.registerFormat(u"Spreadsheet Cells");
    const std::u16string text = u"heavy copy";
    Bytes unicode;
    for (char16_t c : text + u'\0') unicode.insert(unicode.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8)});
    rig.clipboard.externalSet({{cf::UnicodeText, unicode}, {cf::Text, Bytes{'h', 0}}, {big, Bytes(HundredMegabytes, 0x5A)}});
    rig.loop.runPending();
    for (auto _ : state) {
        rig.clipboard.announceAgain();  // the same copy, taken again
        rig.monitor.onDrawClipboard();
        if (rig.store.count() != 1 || rig.store.at(0).package->size() < HundredMegabytes) {
            state.SkipWithError("the heavy format was not kept");
            break;
        }
        rig.store.clearRows();
        rig.store.clearArchive();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(HundredMegabytes));
}
BENCHMARK(BM_CaptureHeavyCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneCopyOf100MB(benchmark::State& state) {
    const Bytes source(HundredMegabytes, 0x5A);
    for (auto _ : state) {
        auto target = std::make_unique_for_overwrite<std::uint8_t[]>(HundredMegabytes);
        std::memcpy(target.get(), source.data(), HundredMegabytes);
        benchmark::DoNotOptimize(target.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(HundredMegabytes));
}
BENCHMARK(BM_OneCopyOf100MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CaptureWithBudget(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    MonitorRig rig(0);
    rig.options.packageBudgetMb = full ? 1 : 1024;
    const std::u16string texts[2] = {u"复制的文本 copied text one", u"复制的文本 copied text two"};
    // The session's earlier packages, as large as this copy's: a megabyte of them, held by entries
    // outside the list.
    rig.clipboard.externalCopyText(texts[1]);
    rig.monitor.onDrawClipboard();
    const std::size_t size = rig.store.at(0).package->size();
    rig.store.clearRows();
    rig.store.clearArchive();
    std::vector<SharedPackage> earlier;
    constexpr std::size_t Megabyte = 1024 * 1024;
    while (rig.store.packages().bytesHeld() + size <= Megabyte)
        earlier.push_back(rig.store.packages().admit(Bytes(size, 0x33), Megabyte));
    int n = 0;
    for (auto _ : state) {
        rig.clipboard.externalCopyText(texts[n++ & 1]);
        rig.monitor.onDrawClipboard();
        // The entry leaves the list but its package stays held, so the budget stays as full.
        earlier.push_back(rig.store.at(rig.store.count() - 1).package);
        rig.store.rows().pop_back();
        rig.store.archiveEntries().pop_back();
    }
    const int released = rig.store.packages().releasedPackages();
    if (full ? released < static_cast<int>(state.iterations()) : released != 0)
        state.SkipWithError("the budget did not behave as intended");
    state.counters["released"] = released;
}
BENCHMARK(BM_CaptureWithBudget)->Arg(0)->Arg(1);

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
