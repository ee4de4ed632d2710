// The storage features against baselines measured in the same run:
//   - a list database saved and loaded, against the UTF-8 entry file saved and loaded (the same
//     100001-entry list);
//   - 100000 entries of 200 characters encrypted in the exchangeable format, against one SHA-1
//     over the same bytes;
//   - a 100000-cell workbook imported (cells as texts in order), against inflating its parts and
//     parsing their XML with handlers that do nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/crypto.h"
#include "base/files.h"
#include "base/xml_reader.h"
#include "base/zip_reader.h"
#include "core/entry_file.h"
#include "core/history_store.h"
#include "core/list_database.h"
#include "fakes/iconv_codepage.h"
#include "listtools/file_cipher.h"
#include "listtools/sheet_reader.h"
#include "sample_list.h"
#include "unit/zip_writer.h"

namespace {

using namespace tessarin;
namespace fs = std::filesystem;

// The list as the loader leaves it after opening the UTF-8 file.
std::vector<HistoryEntry> loadEntryFile(const fs::path& file) {
    // The whole file is read into memory first, and each call to next yields one entry's text;
    // every row gets no package and is left unchecked.
    auto reader = EntryReader::unicode(readWholeFile(file), TextEncoding::Utf8);
    std::vector<HistoryEntry> rows;
    // Reserved for the sample list's 100001 entries, so pushing them never reallocates the vector.
    rows.reserve(bench::SampleListEntries);
    // One SharedText is reused: next fills it each time before it is moved into the row.
    SharedText text;
    while (reader.next(text)) rows.push_back({std::move(text), nullptr, false});
    return rows;
}

// Member order matters: list is declared before rows, so the sample file exists on disk before
// loadEntryFile reads it.
struct ListFixture {
    bench::SampleListFile list{"tessarin_storage_bench"};
    std::vector<HistoryEntry> rows = loadEntryFile(list.file);
};

// A function-local static, built on first use and shared by every list benchmark; its
// SampleListFile removes the folder at program exit.
ListFixture& listFixture() {
    static ListFixture f;
    return f;
}

void BM_EntryFileSaveLoadBaseline(benchmark::State& state) {
    auto& f = listFixture();
    const fs::path target = f.list.dir / "saved.txt";
    // The pointers are gathered once, outside the timed loop, and stay valid because f.rows is
    // never changed.
    std::vector<const SharedText*> texts;
    for (const HistoryEntry& e : f.rows) texts.push_back(&e.text);
    for (auto _ : state) {
        writeFileAtomically(target, writeEntriesUtf8(texts));
        auto rows = loadEntryFile(target);
        // A wrong count marks the run as an error instead of reporting a time for a list that did
        // not round-trip.
        if (rows.size() != f.rows.size()) state.SkipWithError("wrong entry count");
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_EntryFileSaveLoadBaseline)->Unit(benchmark::kMillisecond);

void BM_DatabaseSaveLoad(benchmark::State& state) {
    auto& f = listFixture();
    const fs::path target = f.list.dir / "saved.db";
    for (auto _ : state) {
        // The third argument names a template database that the shown code never creates in this
        // folder.
        writeListDatabase(target, f.rows, f.list.dir / "no template.db");
        // The same entry bound as the sheet import passes below.
        auto content = readListDatabase(target, static_cast<std::size_t>(HistoryStore::EntryCapacity) + 2);
        if (content.entries.size() != f.rows.size()) state.SkipWithError("wrong entry count");
        benchmark::DoNotOptimize(content.entries.data());
    }
}
BENCHMARK(BM_DatabaseSaveLoad)->Unit(benchmark::kMillisecond);

// The two halves alone.
void BM_DatabaseSave(benchmark::State& state) {
    auto& f = listFixture();
    const fs::path target = f.list.dir / "saved.db";
    for (auto _ : state) writeListDatabase(target, f.rows, f.list.dir / "no template.db");
}
BENCHMARK(BM_DatabaseSave)->Unit(benchmark::kMillisecond);

void BM_DatabaseLoad(benchmark::State& state) {
    auto& f = listFixture();
    // A separate file from saved.db, written once before the loop and untimed, so only reading is
    // measured.
    const fs::path target = f.list.dir / "loaded.db";
    writeListDatabase(target, f.rows, f.list.dir / "no template.db");
    for (auto _ : state)
        benchmark::DoNotOptimize(readListDatabase(target, static_cast<std::size_t>(HistoryStore::EntryCapacity) + 2));
}
BENCHMARK(BM_DatabaseLoad)->Unit(benchmark::kMillisecond);

// 100000 texts of exactly 200 characters each, plus their concatenated bytes in the codepage,
// which the SHA-1 baseline hashes.
struct CipherFixture {
    fakes::IconvCodepage codepage;
    std::vector<std::u16string> texts;
    std::string ansiBytes;
    CipherFixture() {
        for (const std::u16string& t : bench::sampleListTexts()) {
            // The sample list has 100001 texts; the last one is dropped here.
            if (texts.size() == 100000) break;
            std::u16string text = t.substr(0, 200);
            // substr cuts longer texts to 200 and resize pads shorter ones with 'x', so every text
            // ends up 200 characters long.
            text.resize(200, u'x');
            ansiBytes += codepage.toAnsi(text);
            texts.push_back(std::move(text));
        }
    }
};

CipherFixture& cipherFixture() {
    static CipherFixture f;
    return f;
}

void BM_Sha1OfTheSameBytesBaseline(benchmark::State& state) {
    auto& f = cipherFixture();
    for (auto _ : state) benchmark::DoNotOptimize(crypto::sha1(f.ansiBytes));
    // Both this baseline and the exchangeable cipher report the same byte count, so their
    // throughputs can be compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.ansiBytes.size()));
}
BENCHMARK(BM_Sha1OfTheSameBytesBaseline)->Unit(benchmark::kMillisecond);

void BM_EncryptExchangeable100000(benchmark::State& state) {
    auto& f = cipherFixture();
    for (auto _ : state) {
        // Building the cipher inside the loop counts its setup from the password once per
        // iteration.
        const LegacyCipher cipher(u"密码 password", f.codepage);  // once per command, as the command does
        for (const std::u16string& t : f.texts) benchmark::DoNotOptimize(cipher.encrypt(t));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.ansiBytes.size()));
}
BENCHMARK(BM_EncryptExchangeable100000)->Unit(benchmark::kMillisecond);

void BM_EncryptStrong100000(benchmark::State& state) {
    auto& f = cipherFixture();
    for (auto _ : state) {
        StrongCipher cipher(u"密码 password");
        for (const std::u16string& t : f.texts) benchmark::DoNotOptimize(cipher.encrypt(t));
    }
}
BENCHMARK(BM_EncryptStrong100000)->Unit(benchmark::kMillisecond);

// 1000 rows x 100 columns: every other cell a shared string, the others numbers (some dates).
std::string workbook100000() {
    // 1000 shared strings; the sheet's indices (row * 7 + c) % 1000 always fall in 0..999, e.g.
    // row 1000, column 98 gives 7098 % 1000 = 98.
    std::string shared = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (int i = 0; i < 1000; ++i) shared += "<si><t>共享文本 shared text " + std::to_string(i) + "</t></si>";
    shared += "</sst>";
    tessarin::support::ZipWriter zip;
    tessarin::support::addWorkbookParts(zip, true);
    int row = 0;
    bool head = false;
    // The generator is called until it returns false: the first call emits only the header, each
    // later call one row, and the call for row 1000 also closes the sheet, for 1000 x 100 = 100000
    // cells.
    zip.addGenerated("xl/worksheets/sheet1.xml", [&](std::string& piece) {
        if (!head) {
            piece = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                    "<dimension ref=\"A1:CV1000\"/><sheetData>";
            head = true;
            return true;
        }
        ++row;
        const std::string r = std::to_string(row);
        piece = "<row r=\"" + r + "\">";
        for (int c = 0; c < 100; ++c) {
            // Cells without a reference follow the one before them, as the file format allows.
            if (c % 2 == 0)
                piece += "<c t=\"s\"><v>" + std::to_string((row * 7 + c) % 1000) + "</v></c>";
            else
                piece += "<c><v>" + std::to_string(row * 100 + c) + ".25</v></c>";
        }
        piece += "</row>";
        if (row < 1000) return true;
        piece += "</sheetData></worksheet>";
        return false;
    });
    // The shared strings go in after the sheet, deflated in one piece rather than generated.
    zip.addDeflated("xl/sharedStrings.xml", shared);
    return zip.finish();
}

const std::string& workbook() {
    // Built once and reused by both workbook benchmarks, so building the zip is never timed.
    static const std::string bytes = workbook100000();
    return bytes;
}

// Counting every event gives DoNotOptimize a result, so the parse cannot be dropped as dead code.
struct NoOpHandler final : XmlHandler {
    std::size_t events = 0;
    void startElement(std::string_view, const XmlAttributes&) override { ++events; }
    void endElement(std::string_view) override { ++events; }
    void text(std::string_view) override { ++events; }
};

// Every part in the archive is inflated and parsed with a fresh parser, under the same inflate
// limit the import uses.
void BM_UnzipAndParseBaseline(benchmark::State& state) {
    for (auto _ : state) {
        const ZipArchive zip(workbook());
        NoOpHandler handler;
        for (const std::string& name : zip.names()) {
            XmlParser parser(handler);
            zip.read(name, kWorkbookInflateLimit, [&](std::string_view piece) { parser.feed(piece, false); });
            // An empty piece with true ends the document, so the parser finishes whatever it still
            // holds.
            parser.feed({}, true);
        }
        benchmark::DoNotOptimize(handler.events);
    }
}
BENCHMARK(BM_UnzipAndParseBaseline)->Unit(benchmark::kMillisecond);

void BM_ImportSheet100000Cells(benchmark::State& state) {
    for (auto _ : state) {
        SheetData sheet = readXlsx(workbook());
        auto texts = orderedCellTexts(sheet, true, static_cast<std::size_t>(HistoryStore::EntryCapacity) + 2);
        // Every cell, numbers included, is expected as a text: 1000 rows of 100.
        if (texts.size() != 100000) state.SkipWithError("wrong cell count");
        benchmark::DoNotOptimize(texts.data());
    }
}
BENCHMARK(BM_ImportSheet100000Cells)->Unit(benchmark::kMillisecond);

}  // namespace
