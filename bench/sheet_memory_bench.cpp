// What a spreadsheet import holds in memory: small .xlsx files whose parts inflate to hundreds of
// megabytes (a large table of shared strings, a sheet of millions of cells), read as the import
// reads them. Each figure comes from a child process of its own (so that what one read left in
// the allocator does not hide the next one's): its peak resident size above its size before the
// read, against the UTF-16 bytes of the texts the import takes (goal: at most twice that), and for
// a refused file against 64 MB. "held_after_mb" is what stays resident once the result is gone.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "listtools/sheet_reader.h"
#include "unit/zip_writer.h"

namespace {

using namespace tessarin;

const std::string SheetHead =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";

// `strings` shared strings of about 60 bytes of XML each, and a sheet of `rows` rows of 10 cells,
// every one a shared string, so that the two parts inflate to hundreds of MB.
std::string largeWorkbook(std::uint32_t strings, std::uint32_t rows) {
    support::ZipWriter zip;
    support::addWorkbookParts(zip, true);
    std::uint32_t n = 0;
    zip.addGenerated("xl/sharedStrings.xml", [&](std::string& piece) {
        if (n == 0) piece = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        for (int k = 0; k < 4096 && n < strings; ++k, ++n)
            piece += "<si><t>共享文本 shared text number " + std::to_string(n) + "</t></si>";
        if (n < strings) return true;
        piece += "</sst>";
        return false;
    });
    std::uint32_t row = 0;
    zip.addGenerated("xl/worksheets/sheet1.xml", [&](std::string& piece) {
        if (row == 0) piece = SheetHead;
        for (int k = 0; k < 1024 && row < rows; ++k) {
            ++row;
            const std::string r = std::to_string(row);
            piece += "<row r=\"" + r + "\">";
            for (int c = 0; c < 10; ++c)
                piece += "<c t=\"s\"><v>" + std::to_string((std::uint64_t{row} * 10 + c) % strings) + "</v></c>";
            piece += "</row>";
        }
        if (row < rows) return true;
        piece += "</sheetData></worksheet>";
        return false;
    });
    return zip.finish();
}

// A sheet of `rows` rows of 20 short numbers (no shared strings): many cells in few bytes.
std::string manyCellsWorkbook(std::uint32_t rows) {
    support::ZipWriter zip;
    support::addWorkbookParts(zip, false);
    std::uint32_t row = 0;
    std::string cells;
    for (int c = 0; c < 20; ++c) cells += "<c><v>" + std::to_string(c) + "</v></c>";
    zip.addGenerated("xl/worksheets/sheet1.xml", [&](std::string& piece) {
        if (row == 0) piece = SheetHead;
        for (int k = 0; k < 4096 && row < rows; ++k, ++row) piece += "<row>" + cells + "</row>";
        if (row < rows) return true;
        piece += "</sheetData></worksheet>";
        return false;
    });
    return zip.finish();
}

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}

struct Figures {
    double peakMb = 0, heldMb = 0, textMb = 0, refused = 0;
};

// Reads the workbook as the import does, in a child process; its figures come back through a pipe.
Figures measure(const std::string& book, SheetOrder order) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Figures f;
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts from here
        const long before = statusKb("VmRSS:");
        {
            std::string bytes = book;
            try {
                SheetData sheet = readXlsx(std::move(bytes), kWorkbookInflateLimit, kSheetCellsImported, kSheetCellLimit, order);
                const auto texts = orderedCellTexts(sheet, true, kSheetCellsImported);
                for (const auto t : texts) f.textMb += 2.0 * static_cast<double>(t.size()) / (1 << 20);
            } catch (const SpreadsheetError&) {
                f.refused = 1;
            }
        }
        f.peakMb = static_cast<double>(statusKb("VmHWM:") - before) / 1024;
        malloc_trim(0);
        f.heldMb = static_cast<double>(statusKb("VmRSS:") - before) / 1024;
        if (write(fds[1], &f, sizeof f) != sizeof f) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    Figures f;
    if (read(fds[0], &f, sizeof f) != sizeof f) f = {};
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return f;
}

// peak_mb counts the file's bytes, which the import holds while it reads; peak_read_mb does not.
void report(benchmark::State& state, const std::string& book, SheetOrder order = SheetOrder::Either) {
    Figures f;
    for (auto _ : state) f = measure(book, order);
    const double fileMb = static_cast<double>(book.size()) / (1 << 20);
    state.counters["file_mb"] = fileMb;
    state.counters["peak_mb"] = f.peakMb;
    state.counters["peak_read_mb"] = f.peakMb - fileMb;
    state.counters["read_per_text"] = f.textMb > 0 ? (f.peakMb - fileMb) / f.textMb : 0;
    state.counters["held_after_mb"] = f.heldMb;
    state.counters["text_mb"] = f.textMb;
    state.counters["peak_per_text"] = f.textMb > 0 ? f.peakMb / f.textMb : 0;
    state.counters["refused"] = f.refused;
}

// About 100 MB of shared strings and 130 MB of cells: together under the limit, read.
void BM_SheetMemoryLargeParts(benchmark::State& state) {
    static const std::string book = largeWorkbook(2'000'000, 450'000);
    report(state, book);
}
BENCHMARK(BM_SheetMemoryLargeParts)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same, told that the import takes the cells row by row.
void BM_SheetMemoryLargePartsByRows(benchmark::State& state) {
    static const std::string book = largeWorkbook(2'000'000, 450'000);
    report(state, book, SheetOrder::ByRows);
}
BENCHMARK(BM_SheetMemoryLargePartsByRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same kind of file beyond the limit of all parts together (about 440 MB): refused.
void BM_SheetMemoryRefused(benchmark::State& state) {
    static const std::string book = largeWorkbook(3'000'000, 1'000'000);
    report(state, book);
}
BENCHMARK(BM_SheetMemoryRefused)->Iterations(1)->Unit(benchmark::kMillisecond);

// 11 million cells in about 180 MB: beyond the cell limit, refused.
void BM_SheetMemoryTooManyCells(benchmark::State& state) {
    static const std::string book = manyCellsWorkbook(550'000);
    report(state, book);
}
BENCHMARK(BM_SheetMemoryTooManyCells)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
