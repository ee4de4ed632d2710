#include "core/list_database.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>

#include "base/files.h"
#include "base/sqlite.h"
#include "base/text.h"
#include "core/clip_package.h"
#include "core/list_database_schema.h"

namespace tessarin {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view SqliteMagic("SQLite format 3\0", 16);

// Thrown out of a write whose caller said stop: unwinds the statements and the transaction.
struct Stopped {};

std::string quotedTable() { return std::string("\"") + kListTable + "\""; }

ListDatabaseError translate(const sqlite::Error& e) {
    using K = ListDatabaseError::Kind;
    if (e.busy()) return ListDatabaseError(K::Locked, e.what());
    if (e.notADatabase()) return ListDatabaseError(K::Damaged, e.what());
    return ListDatabaseError(K::Failed, e.what());
}

bool isSqliteFile(const fs::path& path) {
    try {
        return readFileHead(path, SqliteMagic.size()) == SqliteMagic;
    } catch (const FileError&) {
        return false;
    }
}

// The text a package carries as CF_UNICODETEXT, up to its terminator.
std::optional<std::u16string> packageUnicodeText(const std::vector<PackageRecord>& records) {
    for (const PackageRecord& r : records) {
        if (r.format != cf::UnicodeText || !r.name.empty()) continue;
        std::u16string text;
        for (std::size_t i = 0; i + 1 < r.data.size(); i += 2) {
            const auto c = static_cast<char16_t>(r.data[i] | r.data[i + 1] << 8);
            if (c == 0) break;
            text.push_back(c);
        }
        return text;
    }
    return std::nullopt;
}

}  // namespace

std::u16string databaseMemo(std::u16string_view text) {
    if (text.size() <= kDatabaseTextLimit) return std::u16string(text);
    std::u16string memo(kDatabaseTruncationWarning);
    memo.append(text.substr(0, kDatabaseTruncatedLength));
    return memo;
}

bool looksLikeAccessDatabase(std::string_view head) {
    return head.size() >= 19 && (head.substr(4, 15) == "Standard Jet DB" || head.substr(4, 15) == "Standard ACE DB");
}

bool writeListDatabase(const fs::path& path, std::span<const HistoryEntry> entries, const fs::path& templateFile,
                       const std::function<bool(std::size_t written)>& going) {
    const fs::path temp = temporaryBeside(path);
    const auto dropTemp = [&temp] {
        std::error_code ignored;
        fs::remove(temp, ignored);
    };
    dropTemp();
    try {
        std::error_code ec;
        if (isSqliteFile(templateFile)) fs::copy_file(templateFile, temp, fs::copy_options::overwrite_existing, ec);
        if (ec) throw ListDatabaseError(ListDatabaseError::Kind::Failed, ec.message());
        sqlite::Database db(temp, sqlite::OpenMode::Create);
        // The file is new and private until it is renamed: no journal, no locking between
        // statements, the pages in memory until the commit, then one sync. Large pages for a
        // database made here (a copied template keeps its own).
        db.exec("PRAGMA page_size=65536; PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL; "
                "PRAGMA locking_mode=EXCLUSIVE; PRAGMA cache_size=-262144");
        db.exec(kListSchema);
        {
            sqlite::Transaction transaction(db);
            db.exec(("DELETE FROM " + quotedTable()).c_str());  // a template should be empty; be sure
            // Rows go in batches of one statement each: the per-statement work is what costs.
            constexpr std::size_t Batch = 64;
            const auto insertSql = [](std::size_t rows) {
                std::string sql = "INSERT INTO " + quotedTable() + " (liuyou, memo, liu) VALUES ";
                for (std::size_t k = 0; k < rows; ++k) sql += k ? ",(?,?,?)" : "(?,?,?)";
                return sql;
            };
            sqlite::Statement batch = db.prepare(insertSql(Batch));
            sqlite::Statement single = db.prepare(insertSql(1));
            std::vector<std::string> memos(Batch);  // converted texts live until their statement ran
            std::size_t done = 0;
            while (done < entries.size()) {
                const std::size_t n = std::min(Batch, entries.size() - done);
                sqlite::Statement& insert = n == Batch ? batch : single;
                const std::size_t count = n == Batch ? Batch : 1;
                for (std::size_t k = 0; k < count; ++k) {
                    const HistoryEntry& e = entries[done + k];
                    const int base = static_cast<int>(k * 3);
                    // A line of a loaded UTF-8 list is stored as it is when it is short enough:
                    // the rule counts UTF-16 units, and no text has more of them than UTF-8 bytes.
                    if (e.text.hasUtf8() && e.text.utf8().size() <= kDatabaseTextLimit) {
                        insert.bindText(base + 2, e.text.utf8());
                    } else {
                        memos[k] = utf16ToUtf8(databaseMemo(*e.text));
                        insert.bindText(base + 2, memos[k]);
                    }
                    insert.bind(base + 1, e.hasPackage());
                    if (e.hasPackage())
                        insert.bindBlob(base + 3, *e.package);
                    else
                        insert.bindNull(base + 3);
                }
                insert.run();
                insert.reset();
                done += count;
                if (going && !going(done)) {
                    // Rolled back with the open transaction; the temporary file goes.
                    throw Stopped{};
                }
            }
            transaction.commit();
        }  // the statements are finalized before the database closes
        db.close();
    } catch (const sqlite::Error& e) {
        dropTemp();
        throw translate(e);
    } catch (const Stopped&) {
        dropTemp();
        return false;
    } catch (...) {
        dropTemp();
        throw;
    }
    try {
        replaceWithTemporary(temp, path);
    } catch (const FileError& e) {
        throw ListDatabaseError(ListDatabaseError::Kind::Failed, e.what());
    }
    return true;
}

ListDatabaseContent readListDatabase(const fs::path& path, std::size_t maxRows) {
    using K = ListDatabaseError::Kind;
    std::string head;
    try {
        head = readFileHead(path, 100);
    } catch (const FileError& e) {
        throw ListDatabaseError(K::Failed, e.what());
    }
    if (looksLikeAccessDatabase(head)) throw ListDatabaseError(K::AccessFile, "Access database");
    if (head.substr(0, SqliteMagic.size()) != SqliteMagic) throw ListDatabaseError(K::NotADatabase, "not SQLite");

    ListDatabaseContent content;
    try {
        sqlite::Database db(path, sqlite::OpenMode::ReadOnly, 1000);
        // Pages are read through a mapping rather than copied one read at a time.
        db.exec("PRAGMA mmap_size=268435456");
        if (!db.tableExists(kListTable)) throw ListDatabaseError(K::NotADatabase, "table missing");
        std::optional<sqlite::Statement> selectStatement;
        sqlite::Statement& select = selectStatement.emplace(
            db.prepare(
            "SELECT liuyou, memo, liu FROM " + quotedTable() + " ORDER BY rowid LIMIT ?1"));
        select.bind(1, static_cast<std::int64_t>(maxRows));
        // All memo texts go into one buffer and stay UTF-8 until a text is read, as the lines
        // of a loaded list file do.
        struct Row {
            std::size_t start, end;
            SharedPackage package;
            std::optional<std::u16string> fromPackage;
        };
        // The file's size bounds the texts' size: one allocation for them all.
        std::error_code ec;
        const auto fileSize = static_cast<std::size_t>(fs::file_size(path, ec));
        std::vector<Row> rows;
        rows.reserve(std::min(maxRows, ec ? std::size_t{0} : fileSize / 16 + 16));
        std::string all;
        all.reserve(ec ? 0 : fileSize);
        const std::string warning = utf16ToUtf8(kDatabaseTruncationWarning);
        while (select.step()) {
            Row row{all.size(), 0, nullptr, std::nullopt};
            const std::string_view memo = select.text(1);
            all.append(memo);
            row.end = all.size();
            if (select.integer(0) != 0) {
                const auto blob = select.blob(2);
                Bytes bytes(blob.begin(), blob.end());
                try {
                    const std::vector<PackageRecord> records = decodePackage(bytes);
                    // A text cut by the length rule comes back whole from its package.
                    if (memo.starts_with(warning)) row.fromPackage = packageUnicodeText(records);
                    row.package = std::make_shared<const Bytes>(std::move(bytes));
                } catch (const PackageFormatError&) {
                    ++content.damagedPackages;
                }
            }
            rows.push_back(std::move(row));
        }
        selectStatement.reset();
        db.close();

        const bool valid = isValidUtf8(all);
        RepPtr<Utf8Lines> lines = Utf8Lines::make(valid ? std::move(all) : std::string());
        content.entries.reserve(rows.size());
        for (Row& row : rows) {
            SharedText text;
            if (row.fromPackage)
                text = makeText(std::move(*row.fromPackage));
            else if (valid)
                text = SharedText(lines, lines->add(row.start, row.end));
            else  // written by another program: rows that are not UTF-8 come back empty
                text = makeText(utf8ToUtf16(std::string_view(all).substr(row.start, row.end - row.start)).value_or(u""));
            content.entries.push_back({std::move(text), std::move(row.package)});
        }
    } catch (const sqlite::Error& e) {
        throw translate(e);
    }
    return content;
}

}  // namespace tessarin
