/*
 * Wraps the SQLite C interface: Database owns one connection, Statement owns one compiled
 * statement made only by Database::prepare, and Transaction brackets work between BEGIN IMMEDIATE
 * and COMMIT or ROLLBACK. Each failing call becomes an Error carrying the extended result code and
 * SQLite's message. A Statement keeps the raw connection pointer for its error messages, so its
 * Database has to stay open while the statement is used.
 */
#include "base/sqlite.h"

#include <sqlite3.h>

namespace tessarin::sqlite {

namespace {

// With no connection only rc is known, so sqlite3_errstr supplies its generic text. Never returns,
// which is why step() needs no return statement after calling it.
[[noreturn]] void fail(sqlite3* db, int rc) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    throw Error(code, message ? message : "SQLite error");
}

std::string utf8Path(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace

// primary() drops the extended part, so for example SQLITE_BUSY_SNAPSHOT also counts as busy.
bool Error::busy() const { return primary() == SQLITE_BUSY || primary() == SQLITE_LOCKED; }
bool Error::notADatabase() const { return primary() == SQLITE_NOTADB || primary() == SQLITE_CORRUPT; }

Database::Database(const std::filesystem::path& path, OpenMode mode, int busyTimeoutMs) {
    // NOMUTEX means one connection must not be used by two threads at once. Only Create adds
    // SQLITE_OPEN_CREATE, so in the other modes a missing file makes opening fail.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case OpenMode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    const int rc = sqlite3_open_v2(utf8Path(path).c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The handle carries the message even when opening failed; it must be closed all the same.
        Error error(db_ ? sqlite3_extended_errcode(db_) : rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
    // Extended codes make every later Error::code() carry them; the timeout lets SQLite retry a
    // locked file for busyTimeoutMs before reporting busy.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
}

Database::~Database() {
    if (db_) sqlite3_close_v2(db_);
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        if (db_) sqlite3_close_v2(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void Database::close() {
    if (!db_) return;
    // sqlite3_close returns SQLITE_BUSY while statements remain unfinalized; fail() then throws
    // before db_ is cleared, so the destructor's sqlite3_close_v2 still closes the handle later.
    const int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK) fail(db_, rc);
    db_ = nullptr;
}

void Database::exec(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The Error copies the message into its own string before sqlite3_free releases SQLite's
        // allocation, so this order must hold.
        Error error(sqlite3_extended_errcode(db_), message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw error;
    }
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // Passing the length lets sql be a view without a terminating null; only the first statement
    // in it is compiled.
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) fail(db_, rc);
    return Statement(db_, stmt);
}

bool Database::tableExists(std::string_view name) {
    Statement s = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    s.bindText(1, name);
    return s.step();
}

std::int64_t Database::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

Statement::~Statement() {
    if (stmt_) sqlite3_finalize(stmt_);
}

void Statement::check(int rc) const {
    if (rc != SQLITE_OK) fail(db_, rc);
}

Statement& Statement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::bindText(int index, std::string_view utf8) {
    // SQLITE_STATIC means SQLite does not copy the bytes: they must stay alive and unchanged until
    // the statement is reset, rebound or finalized.
    check(sqlite3_bind_text64(stmt_, index, utf8.data(), utf8.size(), SQLITE_STATIC, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bindBlob(int index, std::span<const std::uint8_t> bytes) {
    // A zero-length blob is still a blob (not NULL): give SQLite a valid pointer.
    static const std::uint8_t none = 0;
    check(sqlite3_bind_blob64(stmt_, index, bytes.empty() ? &none : bytes.data(), bytes.size(), SQLITE_STATIC));
    return *this;
}

Statement& Statement::bindNull(int index) {
    check(sqlite3_bind_null(stmt_, index));
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, rc);
}

void Statement::reset() {
    // Clearing the bindings makes any parameter that is not bound again read as NULL on the next
    // run instead of keeping its old value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }
bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view Statement::text(int column) const {
    // sqlite3_column_text is called before sqlite3_column_bytes so that the count measures the
    // UTF-8 form just produced; a NULL value gives a null pointer and so an empty view.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!p) return {};
    return std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::span<const std::uint8_t> Statement::blob(int column) const {
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    if (!p) return {};
    return {p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

// IMMEDIATE takes the write lock at once, so a lock held by another connection shows up here as a
// busy Error after the timeout, not in the middle of the work.
Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (done_) return;
    try {
        db_.exec("ROLLBACK");
    } catch (const Error&) {
        // SQLite has already rolled back after the error that brought us here.
    }
}

void Transaction::commit() {
    // done_ is set only after COMMIT succeeds; when COMMIT throws, the destructor still issues
    // ROLLBACK.
    db_.exec("COMMIT");
    done_ = true;
}

}  // namespace tessarin::sqlite
