/*
 * Checks that the history list goes to an SQLite file and comes back whole, and what happens when
 * it cannot. Each test fills the store through the fixture's addRow and calls database.save or
 * database.load. It then checks both the file, read back directly through the sqlite wrapper, and
 * the store, file state and dialogs the fake recorded. Failed loads here leave the rows as they
 * were. The later tests reach the same code through the file commands and the exit record option,
 * finishing background work with loop.runPending.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <thread>

#include "base/sqlite.h"
#include "base/text.h"
#include "core/list_database.h"
#include "core/list_database_schema.h"
#include "storage_fixture.h"

using namespace tessarin;

namespace {

// Its helpers read and write database files through the sqlite wrapper directly, so checks see
// what is on disk rather than what the code under test reports.
class DatabaseStoreTest : public apptest::StorageFixture {
protected:
    // Rows come in rowid order, the order save inserted them, so index i lines up with list row i;
    // the UTF-8 that SQLite returns is turned into UTF-16 to compare with the store.
    std::vector<std::u16string> columnTexts(const std::filesystem::path& path) {
        sqlite::Database db(path, sqlite::OpenMode::ReadOnly);
        auto q = db.prepare("SELECT memo FROM \"Tessarin流格式保存表\" ORDER BY rowid");
        std::vector<std::u16string> out;
        while (q.step()) out.push_back(*utf8ToUtf16(q.text(0)));
        return out;
    }
    // Creates the file and runs the given SQL on it; used for a foreign table, an empty list table
    // and the save template.
    void makeDatabase(const std::filesystem::path& path, const char* sql) {
        sqlite::Database db(path, sqlite::OpenMode::Create);
        db.exec(sql);
    }
};

// The four rows are a packaged text with characters outside GBK, an empty text, CRLF breaks with a
// trailing one, and plain CJK text. All must come back unchanged and in order, and only the first
// keeps a package.
TEST_F(DatabaseStoreTest, ListWithPackagesEmptyAndBlockTextsComesBackInOrder) {
    const SharedPackage formatted = packageOf(u"格式化 😀 text");
    addRow(u"格式化 😀 text", formatted);  // outside GBK: kept, the column holds Unicode
    addRow(u"");
    addRow(u"line 1\r\nline 2\r\n");
    addRow(u"plain 中文 한글");
    ASSERT_TRUE(database.save(file(u"list.db"))) << (dialogs.shown.empty() ? "" : utf16ToUtf8(dialogs.shown[0].text));
    EXPECT_EQ(columnTexts(file(u"list.db")).size(), 4u);

    // Clearing and adding "old" before loading lets the expected rows prove that load replaces the
    // list rather than appending to it.
    app->store().clearRows();
    addRow(u"old");
    ASSERT_TRUE(database.load(file(u"list.db")));
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"格式化 😀 text", u"", u"line 1\r\nline 2\r\n", u"plain 中文 한글"}));
    EXPECT_EQ(rowPackages(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(*app->store().at(0).package, *formatted);
    EXPECT_EQ(app->files().saveFile, file(u"list.db"));
    EXPECT_EQ(app->files().recentFiles.back(), file(u"list.db"));
    EXPECT_TRUE(dialogs.shown.empty());
}

// Texts of 65535 units are stored whole. longer has 65536 units with a c at index 65000; its
// stored text is the warning prefix plus the first 65000 b's, so the cut falls just before the c.
// The packaged copy stores the same cut text, but on load it comes back whole from its package
// while the plain one stays cut.
TEST_F(DatabaseStoreTest, TextsAboveTheLimitAreStoredCutBehindTheWarningAndComeBackWholeFromTheirPackage) {
    const std::u16string exact(65535, u'a');
    std::u16string longer(65536, u'b');
    longer[65000] = u'c';
    addRow(exact);
    addRow(longer);
    addRow(longer, packageOf(longer));
    ASSERT_TRUE(database.save(file(u"long.db")));
    const auto stored = columnTexts(file(u"long.db"));
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], exact);
    const std::u16string cut = u"警告！数据过长，大于65535字节,已删节部分数据！           " + std::u16string(65000, u'b');
    EXPECT_EQ(stored[1], cut);
    EXPECT_EQ(stored[2], cut);

    ASSERT_TRUE(database.load(file(u"long.db")));
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{exact, cut, longer}));
}

// After a good save, rowid 1's liu column is overwritten with two bytes that are no package. The
// load still brings both rows: first keeps only its text, second keeps its package, and one
// message counts the damaged entries, here 1.
TEST_F(DatabaseStoreTest, ADamagedPackageLeavesItsEntryWithTheTextAndTheRestOfTheList) {
    addRow(u"first", packageOf(u"first"));
    addRow(u"second", packageOf(u"second"));
    ASSERT_TRUE(database.save(file(u"d.db")));
    {
        // The block closes this handle before the load opens the file.
        sqlite::Database db(file(u"d.db"), sqlite::OpenMode::ReadWrite);
        db.exec("UPDATE \"Tessarin流格式保存表\" SET liu = x'0102' WHERE rowid = 1");
    }
    app->store().clearRows();
    ASSERT_TRUE(database.load(file(u"d.db")));
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"first", u"second"}));
    EXPECT_EQ(rowPackages(), (std::vector<bool>{false, true}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"1个条目的格式数据已损坏，这些条目只保留了文本。");
}

// Each refused file must fail the load with exactly one error dialog, and the list holding only
// "kept" must survive every case.
TEST_F(DatabaseStoreTest, FilesThatAreNotListDatabasesAreRefusedAndTheListStays) {
    makeDatabase(file(u"other.db"), "CREATE TABLE t (x)");
    writeFileAtomically(file(u"text.db"), "just some text\r\n");
    writeFileAtomically(file(u"old.mdb"), std::string("\0\x01\0\0Standard Jet DB\0", 20) + std::string(2000, '\0'));
    makeDatabase(file(u"empty.db"), kListSchema);
    // A list database cut short in the middle of its pages.
    for (int i = 0; i < 3000; ++i) addRow(u"row " + toU16(i) + std::u16string(200, u'x'));
    // 3000 rows of over 200 units make a file of many pages. Keeping half of it plus 100 bytes
    // leaves a file SQLite rejects, and SQLite's error text follows the refusal on a new line.
    ASSERT_TRUE(database.save(file(u"whole.db")));
    const std::string whole = readWholeFile(file(u"whole.db"));
    writeFileAtomically(file(u"cut.db"), whole.substr(0, whole.size() / 2 + 100));

    struct Case {
        const char16_t* name;
        std::u16string message;
    } cases[] = {
        {u"other.db", u"这不是可用的数据库，无法打开！"},
        {u"text.db", u"这不是可用的数据库，无法打开！"},
        {u"old.mdb",
         u"这是 Access 数据库文件（.mdb），本程序的数据库文件是 SQLite 格式（.db），无法直接打开。"
         u"可以在 Access 中把其中的文本导出为文本文件后再导入。"},
        {u"cut.db", u"这不是可用的数据库，无法打开！\r\ndatabase disk image is malformed"},
    };
    app->store().clearRows();
    addRow(u"kept");
    for (const Case& c : cases) {
        // Cleared per case so the size check counts only this case's dialog.
        dialogs.shown.clear();
        EXPECT_FALSE(database.load(file(c.name))) << utf16ToUtf8(c.name);
        ASSERT_EQ(dialogs.shown.size(), 1u) << utf16ToUtf8(c.name);
        EXPECT_EQ(dialogs.shown[0].text, c.message) << utf16ToUtf8(c.name);
        EXPECT_EQ(dialogs.shown[0].title, u"出错");
        EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"kept"});
    }
    // An empty table and a missing file change nothing, without a message.
    dialogs.shown.clear();
    // Both still count as failed loads and return false.
    EXPECT_FALSE(database.load(file(u"empty.db")));
    EXPECT_FALSE(database.load(file(u"missing.db")));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"kept"});
}

// A second connection in exclusive locking mode opens a write transaction and never ends it,
// keeping the file locked. The load must fail with the in-use message naming the path and leave
// "kept" in place.
TEST_F(DatabaseStoreTest, ALockedDatabaseIsReportedAndTheListStays) {
    addRow(u"in file");
    ASSERT_TRUE(database.save(file(u"locked.db")));
    // other lives to the end of the test, so the lock holds through the load.
    sqlite::Database other(file(u"locked.db"), sqlite::OpenMode::ReadWrite);
    other.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE \"Tessarin流格式保存表\" SET memo = 'x'");
    app->store().clearRows();
    addRow(u"kept");
    EXPECT_FALSE(database.load(file(u"locked.db")));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"数据库文件正被其他程序使用，现在无法打开，请稍后再试：" + pathToU16(file(u"locked.db")));
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"kept"});
}

// Save first writes a temporary database beside the target. Here a folder with something inside
// holds that name, so the save fails with one error naming the target, and keep.db still holds the
// old row.
TEST_F(DatabaseStoreTest, AFailedSaveLeavesTheOldDatabaseWhole) {
    addRow(u"old contents");
    ASSERT_TRUE(database.save(file(u"keep.db")));
    // The temporary database beside it cannot be made: a folder holds its name.
    std::filesystem::create_directory(temporaryBeside(file(u"keep.db")));
    std::filesystem::create_directory(temporaryBeside(file(u"keep.db")) / "x");
    app->store().clearRows();
    addRow(u"new contents");
    EXPECT_FALSE(database.save(file(u"keep.db")));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, fakes::FakeDialogs::Shown::Error);
    EXPECT_TRUE(dialogs.shown[0].text.starts_with(u"无法保存数据库：" + pathToU16(file(u"keep.db"))));
    EXPECT_EQ(columnTexts(file(u"keep.db")), std::vector<std::u16string>{u"old contents"});
}

// The template has a note column the list schema lacks. The empty save leaves a table with no
// rows, and preparing a select of note succeeds only if that column exists, showing the file is a
// copy of the template.
TEST_F(DatabaseStoreTest, SavingStartsFromTheTemplateAndAnEmptyListLeavesAnEmptyDatabase) {
    // A template with a column of its own: saved databases are copies of it.
    makeDatabase(app->paths().databaseTemplate(),
                 "CREATE TABLE \"Tessarin流格式保存表\" (id INTEGER PRIMARY KEY, liuyou INTEGER NOT NULL DEFAULT 0, "
                 "memo TEXT NOT NULL DEFAULT '', liu BLOB, note TEXT DEFAULT 'template')");
    ASSERT_TRUE(database.save(file(u"empty.db")));
    {
        sqlite::Database db(file(u"empty.db"), sqlite::OpenMode::ReadOnly);
        EXPECT_FALSE(db.prepare("SELECT * FROM \"Tessarin流格式保存表\"").step());
        EXPECT_NO_THROW(db.prepare("SELECT note FROM \"Tessarin流格式保存表\""));
    }
    addRow(u"row");
    ASSERT_TRUE(database.save(file(u"one.db")));
    EXPECT_EQ(columnTexts(file(u"one.db")), std::vector<std::u16string>{u"row"});
}

// Row i holds the text of i, so index EntryCapacity holds the text of EntryCapacity, and the
// expected "100000" puts the capacity at 100000. The load keeps indexes 0 to 100000, one over the
// capacity, drops the last four and shows the too-many message once.
TEST_F(DatabaseStoreTest, MoreRowsThanTheListHoldsStopAtItsCapacityWithTheMessage) {
    {
        sqlite::Database db(file(u"big.db"), sqlite::OpenMode::Create);
        db.exec(kListSchema);
        sqlite::Transaction t(db);
        auto insert = db.prepare("INSERT INTO \"Tessarin流格式保存表\" (liuyou, memo) VALUES (0, ?1)");
        for (int i = 0; i < HistoryStore::EntryCapacity + 5; ++i) {
            const std::string text = std::to_string(i);
            insert.bindText(1, text);
            insert.run();
            // reset lets the same prepared statement take the next row.
            insert.reset();
        }
        t.commit();
    }
    ASSERT_TRUE(database.load(file(u"big.db")));
    EXPECT_EQ(app->store().count(), HistoryStore::EntryCapacity + 1);
    EXPECT_EQ(app->store().text(HistoryStore::EntryCapacity), u"100000");
    EXPECT_EQ(shownTexts(), std::vector<std::u16string>{u"文本太多>100000，装不下,建议立刻清空或部分删除"});
}

// Filter indexes count from 1 over the pairs in the filter string: the database is third when
// saving and second when opening.
TEST_F(DatabaseStoreTest, TheFileDialogsOfferTheDatabase) {
    addRow(u"甲", packageOf(u"甲"));
    addRow(u"乙");
    // "保存为 数据库": the third filter, the database extension.
    dialogs.fileAnswers.push_back(FileDialogResult{file(u"saved.db"), 3});
    fileCommands.saveAs(FileCommands::DatabaseSaveFilter);
    loop.runPending();  // the database is written in the background
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].filter,
              u"ANSI无格式文本文件(*.txt)|*.txt|多语言utf-8的文本文件(*.txt)|*.txt|数据库（*.db）（支持word、htm 带格式文本）|*.db");
    EXPECT_EQ(dialogs.requests[0].filterIndex, 3);
    EXPECT_EQ(dialogs.requests[0].defaultExt, u"db");
    EXPECT_EQ(columnTexts(file(u"saved.db")), (std::vector<std::u16string>{u"甲", u"乙"}));
    EXPECT_EQ(app->files().currentFile, file(u"saved.db"));

    // "打开并导入 数据库": the database filter reads any name as a database.
    std::filesystem::copy_file(file(u"saved.db"), file(u"named.dat"));
    app->store().clearRows();
    // Under the database filter, named.dat is read as a database despite its extension.
    dialogs.fileAnswers.push_back(FileDialogResult{file(u"named.dat"), 2});
    fileCommands.openWithDialog(FileCommands::DatabaseOpenFilter);
    loop.runPending();  // the database is read in the background
    EXPECT_EQ(dialogs.requests[1].filter,
              u"txt (含 ANSI,Unicode,UTF-8格式)|*.txt|数据库（*.db）（支持word、htm 带格式文本）|*.db|allfile|*.*");
    EXPECT_EQ(dialogs.requests[1].filterIndex, 2);
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"甲", u"乙"}));
    EXPECT_EQ(rowPackages(), (std::vector<bool>{true, false}));

    // "保存" to a database file writes a database; "更新(重载)" reads it again.
    app->files().saveFile = file(u"saved.db");
    app->files().currentFile = file(u"saved.db");
    addRow(u"丙");
    dialogs.answers.push_back(true);
    fileCommands.save();
    loop.runPending();
    EXPECT_EQ(columnTexts(file(u"saved.db")), (std::vector<std::u16string>{u"甲", u"乙", u"丙"}));
    app->store().clearRows();
    fileCommands.reload();
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"甲", u"乙", u"丙"}));

    // "单项文本另存为。。。" with the database filter: the selected entry alone, with its package.
    app->store().select(0);
    dialogs.fileAnswers.push_back(FileDialogResult{file(u"single.db"), 3});
    fileCommands.saveSingleEntry();
    EXPECT_EQ(columnTexts(file(u"single.db")), std::vector<std::u16string>{u"甲"});
}

// Switching the option on shows one hint; switching it off shows none. With no exit database,
// loadExitRecord still returns Complete and shows only the missing-file message. Importing with
// the option on fills both rows and archive, keeps the package and makes the exit database the
// current file.
TEST_F(DatabaseStoreTest, TheExitRecordAsADatabaseKeepsPackagesAndBecomesTheSessionArchive) {
    app->options().exitRecordAsDatabase = false;
    database.switchExitRecordOption();
    EXPECT_TRUE(app->options().exitRecordAsDatabase);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"友情提示");
    database.switchExitRecordOption();
    EXPECT_FALSE(app->options().exitRecordAsDatabase);
    EXPECT_EQ(dialogs.shown.size(), 1u);  // switching off says nothing
    dialogs.shown.clear();

    // Missing at start: the message, nothing else.
    EXPECT_EQ(database.loadExitRecord(), LoadResult::Complete);  // nothing to protect
    EXPECT_EQ(shownTexts(), std::vector<std::u16string>{u"退出记录数据库.db 这个文件不存在，加载上次退出记录失败！"});
    dialogs.shown.clear();

    addRow(u"word copy", packageOf(u"word copy"));
    addRow(u"plain");
    view.captionText = u"Tessarin";
    ASSERT_TRUE(database.writeExitRecord());
    // The first caption set is the waiting text, and afterwards the caption is back to its earlier
    // value.
    EXPECT_EQ(view.captions.front(), u"正在保存为数据库，可能较慢，请耐心等候。。。");
    EXPECT_EQ(view.captionText, u"Tessarin");

    app->store().clearRows();
    app->store().clearArchive();
    app->options().exitRecordAsDatabase = true;
    fileCommands.importExitRecord();  // "导入上次退出保存记录" with the option on
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"word copy", u"plain"}));
    ASSERT_EQ(app->store().archive().size(), 2u);
    EXPECT_TRUE(app->store().archive()[0].package != nullptr);
    EXPECT_EQ(*app->store().archive()[1].text, u"plain");
    EXPECT_EQ(app->files().currentFile, app->paths().exitDatabase());
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
