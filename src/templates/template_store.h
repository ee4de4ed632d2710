#pragma once
// The template database: the table "Dir" of "分类模板data\分类模板.db" (template_schema.h), with
// one statement per tree operation. Every statement takes its numbers and texts as bound
// parameters, so a caption or a text may hold any character (quotes, %, NUL) and is stored as it
// is. Texts are kept as UTF-8.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/sqlite.h"
#include "templates/template_tree.h"

namespace tessarin {

class TemplateStoreError : public std::runtime_error {
public:
    enum class Kind {
        Missing,   // no such file
        Damaged,   // not a database, or damaged
        NoTable,   // a database without the table "Dir"
        Locked,    // another program holds the file
        Failed,    // anything else (disk full, no rights); what() has SQLite's words
    };
    TemplateStoreError(Kind kind, const std::string& detail) : std::runtime_error(detail), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class TemplateStore {
public:
    // How long a statement waits for another program's lock before it gives up.
    static constexpr int LockWaitMs = 1000;

    // Opens the existing database (it is never created here) and checks for the table. Makes
    // sure the parent numbers are indexed (older files may lack it). Throws TemplateStoreError.
    explicit TemplateStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // Every row (number, parent number, caption), in table order, through a connection of its
    // own: safe on any thread. Throws TemplateStoreError.
    static std::vector<TemplateRow> readRows(const std::filesystem::path& file);

    // The number for a new node: one more than the highest number in the table (at least 1).
    std::int64_t nextId();
    // A new row; returns its place in the table.
    std::int64_t insert(std::int64_t id, std::int64_t pid, std::u16string_view caption, std::u16string_view text);
    // Deletes the rows of these numbers, all or none.
    void remove(std::span<const std::int64_t> ids);
    void rename(std::int64_t id, std::u16string_view caption);
    void move(std::int64_t id, std::int64_t pid);
    void saveText(std::int64_t id, std::u16string_view text);
    // The node's data; nothing when no row has the number.
    std::optional<std::u16string> text(std::int64_t id);

    // "执行成功！", or the database's words for the last statement that failed.
    const std::u16string& lastMessage() const { return lastMessage_; }

private:
    template <class F>
    auto guarded(F&& statement);
    // An update of one text column of one row: `sql` binds the text as ?1 and the number as ?2.
    void setText(const char* sql, std::int64_t id, std::u16string_view text);

    std::filesystem::path file_;
    sqlite::Database db_;
    std::u16string lastMessage_;
};

}  // namespace tessarin
