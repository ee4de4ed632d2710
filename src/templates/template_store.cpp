/*
 * Wraps the SQLite template database. The constructor opens an existing file read-write, requires
 * a Dir table with ID, PID, Caption and mytext, and adds lookup indexes where it can. Each
 * per-node operation runs through guarded, which resets lastMessage_ to the success text; on a
 * SQLite error it stores the error's text and rethrows it as a TemplateStoreError of kind Locked,
 * Damaged or Failed. Text is stored as UTF-8 and read back as UTF-16, falling back to a lossy
 * decoding for bytes that are not UTF-8.
 */
#include "templates/template_store.h"

#include <system_error>

#include "base/text.h"
#include "templates/template_schema.h"

namespace tessarin {

namespace fs = std::filesystem;

namespace {

constexpr std::u16string_view Success = u"执行成功！";

// Busy maps to Locked and not-a-database to Damaged; every other SQLite error becomes Failed and
// keeps its message.
TemplateStoreError translate(const sqlite::Error& e) {
    using K = TemplateStoreError::Kind;
    if (e.busy()) return TemplateStoreError(K::Locked, e.what());
    if (e.notADatabase()) return TemplateStoreError(K::Damaged, e.what());
    return TemplateStoreError(K::Failed, e.what());
}

std::u16string decoded(std::string_view utf8) {
    // Texts written by other tools may not be UTF-8: show them as well as they can be shown.
    if (auto text = utf8ToUtf16(utf8)) return std::move(*text);
    return utf8ToUtf16Lossy(utf8);
}

std::string encoded(std::u16string_view text) { return utf16ToUtf8(text); }

struct ColumnInfo {
    bool id = false, pid = false, caption = false, data = false;
    bool idIsRowid = false;
};

ColumnInfo columns(sqlite::Database& db) {
    ColumnInfo info;
    sqlite::Statement s = db.prepare("PRAGMA table_info(Dir)");
    while (s.step()) {
        const std::u16string name = asciiLower(decoded(s.text(1)));
        const std::u16string type = asciiLower(decoded(s.text(2)));
        if (name == u"id") {
            info.id = true;
            // A sole INTEGER PRIMARY KEY column is SQLite's alias for rowid and already the
            // table's key, so it needs no index of its own.
            info.idIsRowid = s.integer(5) == 1 && type == u"integer";
        }
        info.pid |= name == u"pid";
        info.caption |= name == u"caption";
        info.data |= name == u"mytext";
    }
    return info;
}

}  // namespace

TemplateStore::TemplateStore(fs::path file) : file_(std::move(file)), db_([this] {
    std::error_code ec;
    // A missing path or a directory is reported as Missing without anything being opened.
    if (!fs::is_regular_file(file_, ec))
        throw TemplateStoreError(TemplateStoreError::Kind::Missing, "no such file");
    try {
        return sqlite::Database(file_, sqlite::OpenMode::ReadWrite, LockWaitMs);
    } catch (const sqlite::Error& e) {
        throw translate(e);
    }
}()) {
    try {
        // The table and column checks throw NoTable, a kind that translate never produces.
        if (!db_.tableExists("Dir")) throw TemplateStoreError(TemplateStoreError::Kind::NoTable, "no table Dir");
        const ColumnInfo info = columns(db_);
        if (!info.id || !info.pid || !info.caption || !info.data)
            throw TemplateStoreError(TemplateStoreError::Kind::NoTable, "the table Dir lacks ID, PID, Caption or mytext");
        try {
            // Finding children and the highest number must not read the whole table.
            db_.exec("CREATE INDEX IF NOT EXISTS Dir_PID ON Dir (PID)");
            if (!info.idIsRowid) db_.exec("CREATE INDEX IF NOT EXISTS Dir_ID ON Dir (ID)");
        } catch (const sqlite::Error& e) {
            // A read-only or busy file: the table works without the index, only more slowly.
            if (!e.busy() && e.primary() != 8 /* SQLITE_READONLY */) throw;
        }
    } catch (const sqlite::Error& e) {
        throw translate(e);
    }
    lastMessage_ = Success;
}

template <class F>
auto TemplateStore::guarded(F&& statement) {
    // The message is reset before each call, so a failure's text lasts only until the next
    // operation; exceptions other than sqlite::Error pass through untranslated and leave the
    // success text in place.
    lastMessage_ = Success;
    try {
        return statement();
    } catch (const sqlite::Error& e) {
        lastMessage_ = errorText(e);
        throw translate(e);
    }
}

// Opens its own read-only connection to any file, touching neither db_ nor lastMessage_; each row
// comes back with its rowid.
std::vector<TemplateRow> TemplateStore::readRows(const fs::path& file) {
    std::vector<TemplateRow> rows;
    try {
        sqlite::Database db(file, sqlite::OpenMode::ReadOnly, LockWaitMs);
        sqlite::Statement s = db.prepare("SELECT rowid, ID, PID, Caption FROM Dir");
        while (s.step()) rows.push_back({s.integer(0), s.integer(1), s.integer(2), decoded(s.text(3))});
    } catch (const sqlite::Error& e) {
        throw translate(e);
    }
    return rows;
}

std::int64_t TemplateStore::nextId() {
    return guarded([&] {
        sqlite::Statement s = db_.prepare("SELECT max(ID) FROM Dir");
        // max over an empty table is NULL. Example: a highest ID of 41 gives 42, while an empty
        // table, or one with only IDs of zero or below, gives 1.
        const std::int64_t highest = s.step() && !s.isNull(0) ? s.integer(0) : 0;
        return (highest > 0 ? highest : 0) + 1;
    });
}

std::int64_t TemplateStore::insert(std::int64_t id, std::int64_t pid, std::u16string_view caption,
                                   std::u16string_view text) {
    return guarded([&] {
        const std::string c = encoded(caption), t = encoded(text);
        sqlite::Statement s = db_.prepare("INSERT INTO Dir (ID, PID, Caption, mytext) VALUES (?1, ?2, ?3, ?4)");
        s.bind(1, id).bind(2, pid).bindText(3, c).bindText(4, t);
        s.run();
        // When ID is the rowid alias this equals id; under the shipped schema a duplicate id
        // breaks the primary key and throws Failed.
        return db_.lastInsertRowid();
    });
}

void TemplateStore::remove(std::span<const std::int64_t> ids) {
    guarded([&] {
        // All the deletes share one transaction, committed only after the last id. Only the listed
        // ids are removed, so rows whose PID names one of them stay unless they are listed too; an
        // id with no row deletes nothing.
        sqlite::Transaction transaction(db_);
        sqlite::Statement s = db_.prepare("DELETE FROM Dir WHERE ID = ?1");
        for (const std::int64_t id : ids) {
            s.bind(1, id);
            s.run();
            // The reset lets the one prepared statement be bound and run again for the next id.
            s.reset();
        }
        transaction.commit();
    });
}

void TemplateStore::rename(std::int64_t id, std::u16string_view caption) {
    setText("UPDATE Dir SET Caption = ?1 WHERE ID = ?2", id, caption);
}

void TemplateStore::move(std::int64_t id, std::int64_t pid) {
    guarded([&] {
        sqlite::Statement s = db_.prepare("UPDATE Dir SET PID = ?1 WHERE ID = ?2");
        s.bind(1, pid).bind(2, id);
        s.run();
    });
}

void TemplateStore::saveText(std::int64_t id, std::u16string_view text) {
    setText("UPDATE Dir SET mytext = ?1 WHERE ID = ?2", id, text);
}

// rename and saveText pass SQL in which ?1 is the text and ?2 the id, which is the order bound
// here.
void TemplateStore::setText(const char* sql, std::int64_t id, std::u16string_view text) {
    guarded([&] {
        const std::string t = encoded(text);
        sqlite::Statement s = db_.prepare(sql);
        s.bindText(1, t).bind(2, id);
        s.run();
    });
}

std::optional<std::u16string> TemplateStore::text(std::int64_t id) {
    return guarded([&]() -> std::optional<std::u16string> {
        sqlite::Statement s = db_.prepare("SELECT mytext FROM Dir WHERE ID = ?1");
        s.bind(1, id);
        // No row gives nullopt, which is distinct from a node whose data is empty.
        if (!s.step()) return std::nullopt;
        return decoded(s.text(0));
    });
}

}  // namespace tessarin
