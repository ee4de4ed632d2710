// The template database "分类模板data\分类模板.db": opened with its checks (SQLite, the table Dir with
// its columns), its rows read and placed as the tree, and a node's data read as the window reads
// it. An input that starts like a SQLite file is the file; any other input gives the rows of a
// well-formed table Dir (each: its number, its parent's number, its caption's and data's bytes),
// so that parent numbers that name no row, name the row itself or close a cycle come often.
// Oracles: nothing but TemplateStoreError comes of any file; every row is a node of the tree
// exactly once, under a node placed before it, and every node lies below the root.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/sqlite.h"
#include "fuzz_check.h"
#include "fuzz_database_rows.h"
#include "templates/template_schema.h"
#include "templates/template_store.h"
#include "templates/template_tree.h"

using namespace tessarin;
namespace fs = std::filesystem;

namespace {

void writeRows(const fs::path& path, std::string_view input) {
    const char* insert = "INSERT OR IGNORE INTO Dir (ID, PID, Caption, mytext) VALUES (?1, ?2, ?3, ?4)";
    fuzzing::writeTable(path, kTemplateSchema, insert, input, [](sqlite::Statement& row, fuzzing::InputBytes& in) {
        // Small numbers, signed: ties between a row's own number and its parent's are common.
        row.bind(1, static_cast<std::int64_t>(static_cast<std::int8_t>(in.byte())));
        row.bind(2, static_cast<std::int64_t>(static_cast<std::int8_t>(in.byte())));
        row.bindText(3, in.counted());
        row.bindText(4, in.counted());
    });
}

void checkTree(const std::vector<TemplateRow>& rows) {
    const std::vector<PlacedRow> placed = placeRows(rows);
    FUZZ_CHECK(placed.size() == rows.size());
    std::vector<bool> seen(rows.size(), false);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        FUZZ_CHECK(placed[i].row < rows.size() && !seen[placed[i].row]);
        seen[placed[i].row] = true;
        FUZZ_CHECK(placed[i].parent < static_cast<std::int64_t>(i));
    }
    TemplateTree tree;
    const std::vector<NodeKey> keys = tree.build(rows, placed);
    FUZZ_CHECK(keys.size() == rows.size() && tree.size() == rows.size());
    for (const NodeKey key : keys) FUZZ_CHECK(tree.alive(key) && tree.within(key, RootKey) && key != RootKey);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzing::ScratchFile file(".db");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path& path = fuzzing::databaseFrom(file, input, writeRows);
    try {
        TemplateStore store(path);
        const std::vector<TemplateRow> rows = TemplateStore::readRows(path);
        checkTree(rows);
        (void)store.nextId();
        for (std::size_t i = 0; i < rows.size() && i < 64; ++i) (void)store.text(rows[i].id);
    } catch (const TemplateStoreError&) {
        // Told to the user in the program's words.
    }
    return 0;
}
