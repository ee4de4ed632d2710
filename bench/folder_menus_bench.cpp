// Building the menus of "我的数据盒" at start from a tree of 5000 files against one of 500: folders
// of 50 list files, ten folders to a parent folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "shell/folder_menus.h"

namespace {

namespace fs = std::filesystem;

fs::path tree(int files) {
    const fs::path root = fs::temp_directory_path() / ("tessarin_databox_" + std::to_string(files));
    std::error_code ec;
    fs::remove_all(root, ec);
    for (int i = 0; i < files; ++i) {
        const int folder = i / 50;
        const fs::path dir = root / ("组" + std::to_string(folder / 10)) / ("文件夹" + std::to_string(folder));
        if (i % 50 == 0) fs::create_directories(dir);
        std::ofstream(dir / ("名单" + std::to_string(i) + ".txt")).flush();
    }
    return root;
}

void buildFrom(benchmark::State& state, int files) {
    const fs::path root = tree(files);
    for (auto _ : state) benchmark::DoNotOptimize(tessarin::buildFolderMenu(root, {u".txt", true}));
    state.counters["files"] = files;
    std::error_code ec;
    fs::remove_all(root, ec);
}

void BM_FolderMenus_500Files(benchmark::State& state) { buildFrom(state, 500); }
BENCHMARK(BM_FolderMenus_500Files)->Unit(benchmark::kMillisecond);

void BM_FolderMenus_5000Files(benchmark::State& state) { buildFrom(state, 5000); }
BENCHMARK(BM_FolderMenus_5000Files)->Unit(benchmark::kMillisecond);

}  // namespace
