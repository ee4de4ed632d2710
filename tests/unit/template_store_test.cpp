// The template database against real SQLite files: the statements, the numbering of new nodes,
// damaged rows and files, a file that another program holds.
#include <gtest/gtest.h>

#include <fstream>

#include "base/sqlite.h"
#include "base/text.h"
#include "support/temp_folder.h"
#include "support/template_database.h"
#include "templates/template_schema.h"
#include "templates/template_store.h"

using namespace tessarin;

namespace {

using StoredRow = tessarin::support::TemplateTestRow;

// Each test writes its own database files in a temporary folder; stored() reads the raw table rows
// back, independent of TemplateStore.
class TemplateStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file(const char16_t* name = u"分类模板.db") const { return folder.path() / name; }
    void make(std::initializer_list<StoredRow> rows, const std::filesystem::path& path) {
        tessarin::support::writeTemplateRows(path, rows);
    }
    void make(std::initializer_list<StoredRow> rows) { make(rows, file()); }
    std::vector<StoredRow> stored() const { return tessarin::support::readTemplateRows(file()); }

    tessarin::support::TempFolder folder{"tessarin_templates"};
};

// Opening is expected to throw; an open that succeeds is itself a failure, and Failed is returned
// so the caller's comparison fails as well.
TemplateStoreError::Kind openFailure(const std::filesystem::path& path) {
    try {
        TemplateStore store(path);
    } catch (const TemplateStoreError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "opened";
    return TemplateStoreError::Kind::Failed;
}

TEST_F(TemplateStoreTest, EveryStatementStoresItsTextsAsTheyAre) {
    make({{1, 0, u"目录", u""}});
    TemplateStore store(file());
    // Quotes and % would end or change a statement pasted together; NUL, CJK and emoji survive too.
    const std::u16string texts[] = {u"say \"hi\" and 'bye'", u"100% \"); DROP TABLE Dir; --",
                                    std::u16string(u"before\0after", 12), u"中文 繁體 😀 한글", u"\r\nline\r\n"};
    // The texts get ids 10 to 14, all under the directory row 1, so rows[1] to rows[5] follow
    // rows[0] in id order.
    std::int64_t id = 10;
    for (const std::u16string& t : texts) {
        store.insert(id, 1, t, t + u" data");
        ++id;
    }
    // Renaming changes only the caption: row 10 keeps texts[0] plus " data" as its text.
    store.rename(10, texts[1]);
    // Row 11 was inserted with texts[1] and keeps that caption; only its text becomes texts[2],
    // the one holding a NUL.
    store.saveText(11, texts[2]);
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1], (StoredRow{10, 1, texts[1], texts[0] + u" data"}));
    EXPECT_EQ(rows[2], (StoredRow{11, 1, texts[1], texts[2]}));
    EXPECT_EQ(rows[3].caption, texts[2]);
    EXPECT_EQ(rows[4].caption, texts[3]);
    EXPECT_EQ(rows[5].text, texts[4] + u" data");
    EXPECT_EQ(store.text(11), texts[2]);
    // An id with no row gives no text instead of an empty one.
    EXPECT_EQ(store.text(99), std::nullopt);
    EXPECT_EQ(store.lastMessage(), u"执行成功！");
    // The rows come back for the tree in table order, captions decoded.
    const auto read = TemplateStore::readRows(file());
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[4].caption, texts[3]);
    // read[4] is the fifth row, inserted with id 13 under 1.
    EXPECT_EQ(read[4].id, 13);
    EXPECT_EQ(read[4].pid, 1);
}

TEST_F(TemplateStoreTest, NewNumbersFollowTheHighestNumberOfTheWholeTable) {
    make({});
    TemplateStore store(file());
    // An empty table starts numbering at 1.
    EXPECT_EQ(store.nextId(), 1);
    store.insert(7, 0, u"a", u"");
    // A row whose parent is missing still holds its number: the next one is above it.
    store.insert(40, 999, u"orphan", u"");
    // The highest id is 40, so 41, even though row 40's parent 999 does not exist.
    EXPECT_EQ(store.nextId(), 41);
    store.remove(std::vector<std::int64_t>{40});
    // With 40 gone the highest is 7, giving 8.
    EXPECT_EQ(store.nextId(), 8);
    // Numbers below 1 never give a number below 1.
    make({{-5, 0, u"negative", u""}}, file(u"negative.db"));
    // The only id is -5, and the next number is still 1.
    EXPECT_EQ(TemplateStore(file(u"negative.db")).nextId(), 1);
}

TEST_F(TemplateStoreTest, MovesAndDeletesTouchOnlyTheirRows) {
    make({{1, 0, u"a", u""}, {2, 1, u"b", u""}, {3, 2, u"c", u""}, {4, 0, u"d", u""}});
    TemplateStore store(file());
    store.move(3, 4);
    store.remove(std::vector<std::int64_t>{1, 2});
    // Removing 1 and 2 leaves row 3, which now hangs under 4: neither the move nor the removal
    // touches other rows.
    EXPECT_EQ(stored(), (std::vector<StoredRow>{{3, 4, u"c", u""}, {4, 0, u"d", u""}}));
}

TEST_F(TemplateStoreTest, FilesThatCannotServeAreToldApart) {
    using K = TemplateStoreError::Kind;
    EXPECT_EQ(openFailure(file(u"missing.db")), K::Missing);
    std::ofstream(file(u"text.db")) << "this is not a database, it only has the name of one\n";
    EXPECT_EQ(openFailure(file(u"text.db")), K::Damaged);
    { sqlite::Database(file(u"other.db"), sqlite::OpenMode::Create).exec("CREATE TABLE Other (x)"); }
    // A file without a Dir table is NoTable.
    EXPECT_EQ(openFailure(file(u"other.db")), K::NoTable);
    { sqlite::Database(file(u"columns.db"), sqlite::OpenMode::Create).exec("CREATE TABLE Dir (ID, PID, Caption)"); }
    // A Dir table lacking the mytext column counts as NoTable too.
    EXPECT_EQ(openFailure(file(u"columns.db")), K::NoTable);
    // Nothing was created where nothing was.
    EXPECT_FALSE(std::filesystem::exists(file(u"missing.db")));
}

TEST_F(TemplateStoreTest, AnOlderFileGetsItsIndexesAndKeepsItsRows) {
    // A table made by another tool: plain columns, no index, numbers not the row ids.
    {
        sqlite::Database db(file(), sqlite::OpenMode::Create);
        db.exec("CREATE TABLE Dir (ID INT, PID INT, Caption VARCHAR(250), mytext TEXT);"
                "INSERT INTO Dir VALUES (5, 0, 'x', 'y'), (3, 5, 'z', '')");
    }
    TemplateStore store(file());
    // The highest stored ID is 5, so 6, whatever the SQLite row ids are.
    EXPECT_EQ(store.nextId(), 6);
    sqlite::Database db(file(), sqlite::OpenMode::ReadOnly);
    auto s = db.prepare("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
    std::vector<std::string> names;
    while (s.step()) names.emplace_back(s.text(0));
    // Opening adds the two indexes by these names to a table that had none.
    EXPECT_EQ(names, (std::vector<std::string>{"Dir_ID", "Dir_PID"}));
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(TemplateStoreTest, AFileHeldByAnotherProgramRefusesTheChangeAndLosesNothing) {
    make({{1, 0, u"a", u"data"}, {2, 1, u"b", u""}});
    TemplateStore store(file());
    sqlite::Database other(file(), sqlite::OpenMode::ReadWrite);
    // The other connection's exclusive transaction keeps every other connection from reading or
    // writing the file.
    other.exec("BEGIN EXCLUSIVE");
    // Gives the kind a statement throws, or Failed when it throws nothing.
    const auto kind = [&](auto statement) {
        try {
            statement();
        } catch (const TemplateStoreError& e) {
            return e.kind();
        }
        return TemplateStoreError::Kind::Failed;
    };
    EXPECT_EQ(kind([&] { store.remove(std::vector<std::int64_t>{2, 1}); }), TemplateStoreError::Kind::Locked);
    // A refused change leaves a message other than the success text.
    EXPECT_NE(store.lastMessage(), u"执行成功！");
    EXPECT_EQ(kind([&] { TemplateStore::readRows(file()); }), TemplateStoreError::Kind::Locked);
    other.exec("ROLLBACK");
    // After the other program lets go, both rows are still there: the refused removal changed
    // nothing.
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(TemplateStore::readRows(file()).size(), 2u);
}

// --- where the rows go in the tree ---

struct Placement {
    // Captions stand for rows here, so each caption in the test is unique.
    std::u16string caption;
    std::u16string parent;  // empty: the root
    bool operator==(const Placement&) const = default;
};

TEST(TemplatePlacement, ChildrenFollowTheirParentsInTableOrderAndDamagedRowsHangUnderTheRoot) {
    // order, id, pid, caption
    const std::vector<TemplateRow> rows = {
        {1, 1, 0, u"a"},       {2, 2, 1, u"a1"},        {3, 3, 0, u"b"},        {4, 4, 1, u"a2"},
        {5, 5, 2, u"a1x"},     {6, 6, 77, u"orphan"},   {7, 7, 6, u"under orphan"},
        {8, 8, 9, u"cycle 8"}, {9, 9, 8, u"cycle 9"},   {10, 10, 10, u"self"},  {11, 11, 9, u"under cycle"},
        {12, 0, 0, u"zero"},   {13, 13, 0, u"c"}};
    // Each result names its table row by index and its parent by position in the result, with -1
    // as the root.
    const auto placed = placeRows(rows);
    // Every row comes out exactly once, even orphans, cycles and a row that is its own parent.
    ASSERT_EQ(placed.size(), rows.size());  // every row once
    std::vector<Placement> got;
    for (const PlacedRow& p : placed)
        got.push_back({rows[p.row].caption, p.parent < 0 ? u"" : rows[placed[static_cast<std::size_t>(p.parent)].row].caption});
    // Sound rows come first, each followed by its subtree in table order; then the damaged rows:
    // orphan, cycle, self.
    const std::vector<Placement> expected = {
        {u"a", u""},         {u"a1", u"a"},       {u"a1x", u"a1"},      {u"a2", u"a"},        {u"b", u""},
        {u"zero", u""},      {u"c", u""},
        {u"orphan", u""},    {u"under orphan", u"orphan"},
        // The cycle hangs at the row where it closes, going up from its first row.
        {u"cycle 8", u""},   {u"cycle 9", u"cycle 8"}, {u"under cycle", u"cycle 9"},
        {u"self", u""}};
    EXPECT_EQ(got, expected);
}

TEST(TemplatePlacement, AChainOfAHundredThousandLevelsNeedsNoRecursion) {
    std::vector<TemplateRow> rows;
    // Row i has parent i-1, and row 1 has parent 0, so the chain is 100000 levels deep from the
    // root.
    for (std::int64_t i = 1; i <= 100000; ++i) rows.push_back({i, i, i - 1, u"n"});
    const auto placed = placeRows(rows);
    ASSERT_EQ(placed.size(), rows.size());
    // The last row's parent is the row placed just before it, at position 99998.
    EXPECT_EQ(placed.back().parent, 99998);
}

}  // namespace
