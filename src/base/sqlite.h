#pragma once
// A small RAII layer over SQLite: a database, prepared statements with bound parameters only,
// transactions that roll back unless committed, and errors as exceptions carrying SQLite's own
// message. Texts cross it as UTF-8.
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace tessarin::sqlite {

// Any failure of SQLite; code() is the extended result code (SQLITE_BUSY, SQLITE_NOTADB, ...).
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }
    // The primary result code (the low byte of the extended one).
    int primary() const { return code_ & 0xFF; }
    bool busy() const;     // the file is locked by another connection or program
    bool notADatabase() const;  // not a database, or damaged
private:
    int code_;
};

enum class OpenMode { ReadOnly, ReadWrite, Create };

class Statement;

class Database {
public:
    // Opens the file (a UTF-8 path is made from `path`). Waits up to `busyTimeoutMs` for locks.
    Database(const std::filesystem::path& path, OpenMode mode, int busyTimeoutMs = 2000);
    ~Database();
    Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements that take no parameters (schema, pragmas).
    void exec(const char* sql);
    Statement prepare(std::string_view sql);
    bool tableExists(std::string_view name);
    std::int64_t lastInsertRowid() const;
    // Closes now, reporting a failure (the destructor cannot).
    void close();
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(Statement&& other) noexcept : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters are numbered from 1. Texts and blobs are copied by SQLite when bound only for the
    // statement's next run: they must live until step() has run (they do in every use here).
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    Statement& bind(int index, bool value) { return bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    Statement& bind(int index, double value);
    Statement& bindText(int index, std::string_view utf8);
    Statement& bindBlob(int index, std::span<const std::uint8_t> bytes);
    Statement& bindNull(int index);

    // True while a row is available; false when the statement has finished.
    bool step();
    // Runs a statement that returns no rows.
    void run() {
        while (step()) {
        }
    }
    // Ready to run again with new bindings.
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string_view text(int column) const;  // valid until the next step or reset
    std::span<const std::uint8_t> blob(int column) const;

private:
    friend class Database;
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    void check(int rc) const;
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// BEGIN IMMEDIATE on construction; ROLLBACK on destruction unless commit() ran.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace tessarin::sqlite
