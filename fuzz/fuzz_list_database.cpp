// Opening a list database ("打开并导入 数据库"): the file is checked (SQLite, not Access, the table
// there), its rows become the list, a damaged package keeps its entry's text. An input that starts
// like a SQLite file is the file; any other input gives the rows of a well-formed list database
// (each: its package flag, its text's bytes, its package's bytes).
// Oracles: nothing but the program's own messages comes of any file; a refused file leaves the
// list as it was with one message at most; an opened one gives the rows the reader gives.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/sqlite.h"
#include "core/database_commands.h"
#include "core/list_database.h"
#include "core/list_database_schema.h"
#include "fuzz_check.h"
#include "fuzz_database_rows.h"
#include "fuzz_list_on_fakes.h"
#include "fakes/fake_background.h"

using namespace tessarin;
using fuzzing::rowTexts;
namespace fs = std::filesystem;

namespace {

void writeRows(const fs::path& path, std::string_view input) {
    const std::string insert = std::string("INSERT INTO \"") + kListTable + "\" (liuyou, memo, liu) VALUES (?1, ?2, ?3)";
    fuzzing::writeTable(path, kListSchema, insert, input, [](sqlite::Statement& row, fuzzing::InputBytes& in) {
        const std::uint8_t flags = in.byte();
        row.bind(1, static_cast<std::int64_t>(flags & 1));
        row.bindText(2, in.counted());
        const std::string_view package = in.counted();
        if (flags & 2)
            row.bindNull(3);
        else
            row.bindBlob(3, std::span(reinterpret_cast<const std::uint8_t*>(package.data()), package.size()));
    });
}

// Opening reads the file directly; the background work of saving is not fuzzed.
struct NoProgress final : JobProgressView {
    void jobStarted(std::u16string_view, std::size_t) override {}
    void jobProgress(std::size_t, std::size_t) override {}
    void jobCancelling() override {}
    void jobEnded() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchFile file(".db");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path& path = fuzzing::databaseFrom(file, input, writeRows);
    fuzzing::ListOnFakes list;
    Options options;
    const AppPaths paths{path.parent_path()};
    fakes::FakeBackground background{list.loop};
    NoProgress progress;
    ListJobs jobs{{list.store(), background, progress, list.dialogs, list.loop}};
    DatabaseCommands database({list.store(), list.files, list.loader, list.dialogs, list.view, options, paths, jobs});

    if (!database.load(path)) {
        FUZZ_CHECK(rowTexts(list.store()) == list.before);
        FUZZ_CHECK(list.dialogs.shown.size() <= 1);
        return 0;
    }
    const ListDatabaseContent content = readListDatabase(path, HistoryStore::EntryCapacity + 2);
    std::vector<std::u16string> expected;
    for (const ArchivedEntry& e : content.entries) expected.push_back(*e.text);
    FUZZ_CHECK(rowTexts(list.store()) == expected);
    FUZZ_CHECK(list.files.saveFile == path);
    return 0;
}
