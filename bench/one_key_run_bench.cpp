// Continuous paste must not slow down with the length of the list, and the one-key run must keep
// its interval.
//
//   BM_SendStep/10 vs BM_SendStep/100000: one hotkey press (dispatch, send step: clipboard,
//     Ctrl+V, field key, cue) at the start of a 10-row list and of a 100000-row list.
//   BM_OneKeyRun/100: a one-key run of 100 entries at 100 ms on the virtual clock; the counter
//     virtual_ms is the run's length from the press to the end (bound: 1.2 x 100 x 100 + 2000).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_system.h"
#include "app/app.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_hooks.h"
#include "fakes/fake_input.h"
#include "fakes/fake_ui.h"
#include "fakes/fake_viewer_chain.h"
#include "fakes/iconv_codepage.h"
#include "paste/paste_automation.h"

namespace {

using namespace tessarin;

struct PasteRig : public fakes::FakeSystem {
    App app{ports(), AppPaths{std::filesystem::temp_directory_path() / "tessarin_bench_none"}};

    explicit PasteRig(int rows) {
        clipboard.onChanged = [this] { app.monitor().onDrawClipboard(); };
        hooks.attach(input);
        app.start();
        loop.runPending();
        app.store().clearRows();
        for (int i = 0; i < rows; ++i) app.store().addRow(makeText(u"entry text " + std::u16string(1, u'a' + i % 26)));
        app.store().select(0);
        app.paste().pastePosition = 0;
        app.options().autoTab = true;
    }
    void press() {
        hooks.tap(0x78);
        loop.runPending();
    }
};

void BM_SendStep(benchmark::State& state) {
    PasteRig rig(static_cast<int>(state.range(0)));
    rig.app.options().oneKeyRun = false;
    rig.app.options().pasteStep = 0;  // the same row every time
    rig.app.commands().run("lianxvniantie");
    for (auto _ : state) {
        rig.press();
        if (rig.input.sent().size() > 4096) rig.input.clear();
    }
}
BENCHMARK(BM_SendStep)->Arg(10)->Arg(100000);

void BM_OneKeyRun(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    std::int64_t virtualMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<PasteRig>(rows);
        rig->app.commands().run("zidongjiange01");
        rig->app.commands().run("lianxvniantie");
        state.ResumeTiming();
        const std::int64_t start = rig->loop.nowMs();
        rig->press();
        while (rig->app.pasteAutomation().dispatcher().oneKeyRunning()) rig->loop.runFor(100);
        virtualMs = rig->loop.nowMs() - start;
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
    state.counters["virtual_ms"] = static_cast<double>(virtualMs);
}
BENCHMARK(BM_OneKeyRun)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
