// The favourites and the quick menu must not slow down with the size of what they hold.
//
//   BM_FavouriteShortcut/9 vs /2048: Alt+1 in another program (hook, clipboard, Ctrl+V, cue) with
//     9 and with 2048 favourites loaded (bound: 1.2).
//   BM_QuickMenu/100 vs /100000: Alt+C and the menu's entries built as the tray menu builds them,
//     with 100 and 100000 history rows (bound: 1.2; only the recent entries are shown).
//   BM_LoadFavourites vs BM_ReadAndSplitFavourites: loading a 2048-entry favourites file against
//     reading its bytes and splitting them into lines (bound: 3).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/files.h"
#include "core/entry_file.h"
#include "fakes/fake_system.h"

namespace {

using namespace tessarin;

constexpr std::uint16_t AltKey = 0x12;
constexpr int TrayCapacity = 40;

std::vector<std::u16string> favourites(int n) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(u"favourite number " + std::u16string(1, u'a' + i % 26) + u" 收藏");
    return texts;
}

struct FavouritesRig : public fakes::FakeSystem {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessarin_bench_favourites_" + std::to_string(::getpid()));
    std::unique_ptr<App> app;

    explicit FavouritesRig(int count) {
        std::filesystem::remove_all(folder);
        const std::vector<std::u16string> texts = favourites(count);
        std::vector<std::u16string_view> views(texts.begin(), texts.end());
        const AppPaths paths{folder};
        std::filesystem::create_directories(paths.fixedEntriesFile().parent_path());
        writeFileAtomically(paths.fixedEntriesFile(), writeEntriesUtf8(views));
        app = std::make_unique<App>(ports(), paths);
        clipboard.onChanged = [this] { app->monitor().onDrawClipboard(); };
        hooks.attach(input);
        app->options().fixedShortcuts = true;
        app->start();
        loop.runPending();
    }
    ~FavouritesRig() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    FavouritesRig(const FavouritesRig&) = delete;
    FavouritesRig& operator=(const FavouritesRig&) = delete;
    void altOne() {
        hooks.key(AltKey, true, true);
        hooks.key('1', true, true);
        hooks.key('1', false, true);
        hooks.key(AltKey, false);
        loop.runPending();
    }
};

void BM_FavouriteShortcut(benchmark::State& state) {
    FavouritesRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rig.altOne();
        if (rig.input.sent().size() > 4096) rig.input.clear();
    }
}
BENCHMARK(BM_FavouriteShortcut)->Arg(9)->Arg(2048);

void BM_QuickMenu(benchmark::State& state) {
    FavouritesRig rig(1);
    rig.app->store().clearRows();
    for (int i = 0; i < state.range(0); ++i) rig.app->store().addRow(makeText(u"history entry " + std::u16string(1, u'a' + i % 26)));
    for (auto _ : state) {
        rig.app->hotkeyPressed(hotkey::Alt, 'C');
        benchmark::DoNotOptimize(rig.app->dynamicItems(DynamicMenu::TrayEntries, TrayCapacity));
        rig.loop.runPending();
        rig.popups.trayMenus.clear();
    }
}
BENCHMARK(BM_QuickMenu)->Arg(100)->Arg(100000);

void BM_LoadFavourites(benchmark::State& state) {
    FavouritesRig rig(2048);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.app->fixedEntries().load());
        benchmark::DoNotOptimize(rig.app->fixedEntries().text(2048).size());
    }
}
BENCHMARK(BM_LoadFavourites);

void BM_ReadAndSplitFavourites(benchmark::State& state) {
    FavouritesRig rig(2048);
    const std::filesystem::path file = rig.app->paths().fixedEntriesFile();
    for (auto _ : state) {
        const std::string bytes = readWholeFile(file);
        std::vector<std::string_view> lines;
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t end = bytes.find("\r\n", at);
            if (end == std::string::npos) end = bytes.size();
            lines.push_back(std::string_view(bytes).substr(at, end - at));
            at = end + 2;
        }
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_ReadAndSplitFavourites);

}  // namespace
