#pragma once
// Template databases for tests and figures.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/sqlite.h"
#include "base/text.h"
#include "templates/template_schema.h"

namespace tessarin::support {

// A row of the table "Dir" as tests write and read it.
struct TemplateTestRow {
    std::int64_t id, pid;
    std::u16string caption, text;
    bool operator==(const TemplateTestRow&) const = default;
};

// A database with exactly these rows (made anew).
inline void writeTemplateRows(const std::filesystem::path& file, const std::vector<TemplateTestRow>& rows) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    sqlite::Database db(file, sqlite::OpenMode::Create);
    db.exec(kTemplateSchema);
    // One transaction: a row each would wait for the disk thousands of times.
    db.exec("BEGIN");
    auto s = db.prepare("INSERT INTO Dir (ID, PID, Caption, mytext) VALUES (?1, ?2, ?3, ?4)");
    for (const TemplateTestRow& r : rows) {
        const std::string c = utf16ToUtf8(r.caption), t = utf16ToUtf8(r.text);
        s.bind(1, r.id).bind(2, r.pid).bindText(3, c).bindText(4, t);
        s.run();
        s.reset();
    }
    db.exec("COMMIT");
}

// Every row, by number.
inline std::vector<TemplateTestRow> readTemplateRows(const std::filesystem::path& file) {
    sqlite::Database db(file, sqlite::OpenMode::ReadOnly);
    auto s = db.prepare("SELECT ID, PID, Caption, mytext FROM Dir ORDER BY ID");
    std::vector<TemplateTestRow> out;
    while (s.step())
        out.push_back({s.integer(0), s.integer(1), utf8ToUtf16Lossy(s.text(2)), utf8ToUtf16Lossy(s.text(3))});
    return out;
}

// A tree of three levels: nodes/1000 headings (at least one) with ten sub-headings each, the texts
// shared out among the sub-headings.
inline void writeTemplateTree(const std::filesystem::path& file, int nodes) {
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    sqlite::Database db(file, sqlite::OpenMode::Create);
    db.exec(kTemplateSchema);
    sqlite::Transaction transaction(db);
    auto insert = db.prepare("INSERT INTO Dir (ID, PID, Caption, mytext) VALUES (?1, ?2, ?3, ?4)");
    const int headings = std::max(1, nodes / 1000), subs = headings * 10;
    for (int id = 1; id <= nodes; ++id) {
        const int pid = id <= headings          ? 0
                        : id <= headings + subs ? (id - headings - 1) / 10 + 1
                                                : headings + 1 + (id % subs);
        const std::string caption = "模板 " + std::to_string(id);
        const std::string text = "一段模板文字 " + caption;
        insert.bind(1, id).bind(2, pid).bindText(3, caption).bindText(4, text);
        insert.run();
        insert.reset();
    }
    transaction.commit();
}

}  // namespace tessarin::support
