// Saving a captured picture as the next numbered file of "图片保存": with ten thousand numbered
// files in the folder against none. The smallest free number is found without asking the file
// system about every name from 1 on (the probe from 1 is shown for comparison).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "listtools/picture_numbers.h"

namespace {

namespace fs = std::filesystem;
using tessarin::PictureNumbers;

constexpr int Present = 10000;
constexpr int Saves = 2000;
const std::string JpegBytes(20000, 'j');  // a small JPEG's size

fs::path freshFolder(const char* name, int numbered) {
    const fs::path folder = fs::temp_directory_path() / name;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    for (int n = 1; n <= numbered; ++n) std::ofstream(folder / (std::to_string(n) + ".jpg")).flush();
    return folder;
}

void saveNumbered(benchmark::State& state, const char* name, int numbered) {
    const fs::path folder = freshFolder(name, numbered);
    PictureNumbers numbers(folder);
    numbers.saveNew(JpegBytes, u".jpg");  // the folder is read once, at the first save
    for (auto _ : state) benchmark::DoNotOptimize(numbers.saveNew(JpegBytes, u".jpg"));
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void BM_PictureSave_NoFiles(benchmark::State& state) { saveNumbered(state, "tessarin_pictures_none", 0); }
BENCHMARK(BM_PictureSave_NoFiles)->Iterations(Saves)->Unit(benchmark::kMicrosecond);

void BM_PictureSave_10000Files(benchmark::State& state) { saveNumbered(state, "tessarin_pictures_10000", Present); }
BENCHMARK(BM_PictureSave_10000Files)->Iterations(Saves)->Unit(benchmark::kMicrosecond);

// What the number costs when every save looks for it from 1.
void BM_ProbeFromOne_10000Files(benchmark::State& state) {
    const fs::path folder = freshFolder("tessarin_pictures_probe", Present);
    for (auto _ : state) {
        int n = 1;
        std::error_code ec;
        while (fs::exists(folder / (std::to_string(n) + ".jpg"), ec)) ++n;
        benchmark::DoNotOptimize(n);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_ProbeFromOne_10000Files)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace
