#pragma once
// Databases made from a fuzzer's input: the rows of a table, each from a few bytes, written
// through SQLite into a well-formed file, so that the mutations reach the rows' contents rather
// than end at the file's page checksums and headers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/sqlite.h"
#include "fuzz_scratch.h"

namespace fuzzing {

inline constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

// The input, taken piece by piece; an exhausted input gives zeros and empty pieces.
class InputBytes {
public:
    explicit InputBytes(std::string_view bytes) : rest_(bytes) {}
    bool empty() const { return rest_.empty(); }
    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    std::string_view piece(std::size_t size) {
        const std::string_view p = rest_.substr(0, size);
        rest_.remove_prefix(p.size());
        return p;
    }
    // A piece whose length is the next byte.
    std::string_view counted() { return piece(byte()); }

private:
    std::string_view rest_;
};

// A new database at `path` made by `schema`, with a row of `insert` for each row the input
// holds: `bindRow` binds one row's values from the input.
template <class BindRow>
void writeTable(const std::filesystem::path& path, const char* schema, std::string_view insert, std::string_view input,
                BindRow bindRow) {
    tessarin::sqlite::Database db(path, tessarin::sqlite::OpenMode::Create);
    db.exec(schema);
    tessarin::sqlite::Statement statement = db.prepare(insert);
    InputBytes in(input);
    while (!in.empty()) {
        bindRow(statement, in);
        statement.run();
        statement.reset();
    }
}

// The database the input stands for: the input itself when it starts like a SQLite file, else a
// well-formed file holding the rows `writeRows(path, input)` makes of it.
template <class WriteRows>
const std::filesystem::path& databaseFrom(ScratchFile& file, std::string_view input, WriteRows writeRows) {
    if (input.starts_with(kSqliteMagic)) return file.write(input);
    writeRows(file.write({}), input);
    return file.path();
}

}  // namespace fuzzing
