// Files the program could not read completely at start are never lost by writing over them: the
// exit record "temp.txt" is set aside first, and a damaged "set" gives start values, not zeros.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/app_on_fakes.h"
#include "support/unreadable_file.h"
#include "base/files.h"
#include "base/sqlite.h"
#include "base/text.h"
#include "core/clip_package.h"
#include "core/entry_file.h"
#include "core/list_database.h"
#include "core/settings_file.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::u16string>;

// Fixed local time handed to the lifecycle, so the names of backup files are known in advance and
// match backup().
constexpr LocalTime kNow{2026, 12, 13, 15, 30, 0};

// Expects text in which every line ends in CR LF, as formatSettings writes it; each line is taken
// without its CR LF.
Lines splitLines(const std::u16string& text) {
    Lines lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(u"\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Puts CR LF after every line, the reverse of splitLines.
std::u16string joinLines(const Lines& lines) {
    std::u16string out;
    for (const auto& l : lines) out += l + u"\r\n";
    return out;
}

// The fakes the App runs on (clipboard, dialogs, loop, codepage) are inherited from FakeSystem, so
// every App a test starts shares them.
class StartFilesTest : public ::testing::Test, public fakes::FakeSystem {
protected:
    // The clipboard callback captures this and calls into app, so it is cleared before the App is
    // destroyed.
    ~StartFilesTest() override {
        clipboard.onChanged = nullptr;
        app.reset();
    }

    fs::path record() const { return folder.path() / "temp.txt"; }
    // Name of the set-aside record under the fixed clock: base name, marker, then date and time.
    fs::path backup() const { return folder.path() / u"自动备份" / u"temp_未能完整读入_2026-12-13_153000.txt"; }

    // "set" with the start values, changed line by line (1-based index = line - 1).
    void writeSettings(const std::function<void(Lines&)>& change = {}) {
        // formatSettings of default Options gives the start values, which change may then damage.
        // The file is written in the ANSI code page.
        Lines lines = splitLines(formatSettings(Options{}));
        if (change) change(lines);
        writeFileAtomically(folder.path() / "set", codepage.toAnsi(joinLines(lines)));
    }

    // Creation and first showing, as the main window runs them; `beforeFirstShow` runs between.
    App& startApp(const std::function<void(App&)>& beforeFirstShow = {}) {
        // A later start in the same test first drops the old App and its clipboard hook, so only
        // one App handles clipboard changes.
        clipboard.onChanged = nullptr;
        app.reset();
        // An installed program has its favourites file; start-up tells when it is missing.
        const fs::path favourites = folder.path() / u"固定条目" / u"固定条目.txt";
        // Written only when absent, so a favourites file that a test filled or made unreadable is
        // left alone. A new file holds only the UTF-8 mark.
        if (!fs::exists(favourites)) {
            fs::create_directories(favourites.parent_path());
            writeFileAtomically(favourites, "\xEF\xBB\xBF");
        }
        app = std::make_unique<App>(ports(), AppPaths{folder.path()});
        clipboard.onChanged = [this] { app->monitor().onDrawClipboard(); };
        app->lifecycle().localTime = [] { return kNow; };
        // The steps keep the main window's order: beforeJoin, start, applySettings, the optional
        // hook, then firstShow. loop.runPending then runs the work that start-up posted.
        app->lifecycle().beforeJoin();
        app->start();
        app->lifecycle().applySettings();
        if (beforeFirstShow) beforeFirstShow(*app);
        app->lifecycle().firstShow();
        loop.runPending();
        return *app;
    }

    // Copies of the record in "自动备份" (the favourites' backup at exit lies there too).
    int recordCopies() const {
        int copies = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder.path() / u"自动备份", ec))
            if (e.path().filename().u16string().starts_with(u"temp_")) ++copies;
        return copies;
    }

    Lines rowTexts() const {
        Lines out;
        for (const auto& e : app->store().rows()) out.push_back(e.str());
        return out;
    }
    // Reads temp.txt back as UTF-8 entries, so it can be compared with the store's rows.
    Lines recordEntries() const {
        auto reader = EntryReader::unicode(readWholeFile(record()), TextEncoding::Utf8);
        Lines out;
        std::u16string t;
        while (reader.next(t)) out.push_back(t);
        return out;
    }
    // Counts the boxes starting with prefix, so a test can require that a message was shown
    // exactly once.
    int shownWith(std::u16string_view prefix) const {
        int n = 0;
        for (const auto& s : dialogs.shown) n += s.text.starts_with(prefix);
        return n;
    }

    support::TempFolder folder;
    std::unique_ptr<App> app;
};

// Compares file contents without printing them: the files here run to megabytes.
testing::AssertionResult sameBytes(const std::string& now, const std::string& before) {
    if (now == before) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the file changed: " << before.size() << " bytes before, " << now.size()
                                       << " now";
}

// A UTF-8 record with a mark and count numbered entries, each ending in CR LF.
std::string manyEntries(int count) {
    std::string out = "\xEF\xBB\xBF";
    for (int i = 0; i < count; ++i) out += "entry " + std::to_string(i) + "\r\n";
    return out;
}

TEST_F(StartFilesTest, AnExitRecordNotReadCompletelyIsSetAsideBeforeItIsWrittenOver) {
    struct Case {
        const char* what;
        std::string record;
        std::function<void(Lines&)> settings;
        std::u16string startMessage;  // what the start says about it, if anything
    };
    // Four ways a record is read only in part: a broken UTF-8 sequence, a 0x1A byte with text
    // after it, more entries than the list holds, and a record that a damaged set kept from
    // loading. At close, each record must first be copied byte for byte to backup(), and the path
    // told once.
    const Case cases[] = {
        {"damaged UTF-8 after the mark", "\xEF\xBB\xBF" "first\r\n\xC3\x28 second\r\n", {},
         u"出错！文件不是有效的UTF-8文本，无法导入："},
        {"a byte 0x1A in a file without a mark", "first\r\nsecond\x1Athird, never read\r\nfourth\r\n", {}, u""},
        {"150000 entries", manyEntries(150000), {}, u"文本太多>100000，装不下,建议立刻清空或部分删除"},
        {"a damaged set whose switch kept the record from loading", "\xEF\xBB\xBF" "kept\r\n",
         [](Lines& l) {
             l[24] = u"0";    // "启动时自动加载上次退出保存记录" off ...
             l[39] = u"x40";  // ... in a file that is damaged further down
         },
         u"set设置文件数据出错，无法读取，你可以删除它，软件会自动重建的"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder.path() / u"自动备份");
        dialogs.shown.clear();
        writeSettings(c.settings);
        writeFileAtomically(record(), c.record);
        startApp();
        // Only some cases show a box at start; the 0x1A case is read silently up to that byte.
        if (!c.startMessage.empty()) {
            EXPECT_EQ(shownWith(c.startMessage), 1) << c.what;
        }
        // A copy in this run gives the list an entry the old record lacks, so the write at close
        // really replaces the file.
        clipboard.externalCopyText(u"copied in this run");
        loop.runPending();

        // close writes temp.txt, and the old bytes must already be in backup() by then.
        app->lifecycle().close();
        ASSERT_TRUE(fs::exists(backup())) << c.what;
        EXPECT_TRUE(sameBytes(readWholeFile(backup()), c.record)) << c.what;
        EXPECT_EQ(shownWith(u"启动时未能完整读入上次的退出记录temp.txt，为防止数据丢失，原文件已备份为：\r\n" +
                            pathToU16(backup())),
                  1)
            << c.what;
        // The record written afterwards holds exactly the current list, so keeping a copy did not
        // stop the usual save.
        EXPECT_EQ(recordEntries(), rowTexts()) << c.what;  // this run's list was written as usual
    }
}

// The user closes the window, or Windows logs off, while start-up shows a box: what start-up has
// not read yet, or could not read, is not written over.
TEST_F(StartFilesTest, AClosingOrALogOffWhileAStartUpBoxIsUpWritesNothingStartUpHadNotRead) {
    const fs::path set = folder.path() / "set", extension = folder.path() / u"扩展设置.ini";
    struct Case {
        const char* what;
        std::string record;
        std::function<void()> settings;  // damages one of the settings files
        std::u16string box;
        bool logOff = false;
        std::vector<fs::path> unchanged;
    };
    const std::string damaged = "\xEF\xBB\xBF" "first\r\n\xC3\x28 second\r\n";
    const std::string kept = "\xEF\xBB\xBF" "kept\r\n";
    // Each case damages one file so that start-up shows a box, and whileShown closes or logs off
    // while that box is up. Every file in unchanged must keep its bytes, and no temp_ copy may be
    // made, because the record was never read far enough to be replaced.
    const Case cases[] = {
        {"damaged UTF-8", damaged, {}, u"出错！文件不是有效的UTF-8文本，无法导入：", false, {record()}},
        {"damaged UTF-8, log-off", damaged, {}, u"出错！文件不是有效的UTF-8文本，无法导入：", true, {record()}},
        {"150000 entries", manyEntries(150000), {}, u"文本太多>100000，装不下,建议立刻清空或部分删除", false, {record()}},
        {"a block without its end", "\xEF\xBB\xBF" "one\r\n[[begin]]\r\ntwo\r\nthree\r\n", {},
         u"文件数据格式错误！多行数据格式标识符 [[end]] 没找到", false, {record()}},
        {"a damaged set", kept, [this] { writeSettings([](Lines& l) { l[11] = u"x12"; }); },
         u"set设置文件数据出错", false, {record(), set, extension}},
        {"a refused extension value", kept,
         [&] { writeFileAtomically(extension, "\xEF\xBB\xBF[剪切板]\r\n单次复制上限MB=abc\r\nmine=1\r\n"); },
         u"扩展设置.ini中以下设置无效", false, {record(), set, extension}},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder.path() / u"自动备份");
        fs::remove(extension);
        dialogs.shown.clear();
        writeSettings();
        if (c.settings) c.settings();
        writeFileAtomically(record(), c.record);
        std::vector<std::string> before;
        for (const fs::path& f : c.unchanged) before.push_back(fs::exists(f) ? readWholeFile(f) : "<none>");
        // whileShown runs while a box is up, which acts out the user closing before answering it.
        // Only the box of the current case triggers the action.
        dialogs.whileShown = [&](const fakes::FakeDialogs::Shown& box) {
            if (!box.text.starts_with(c.box)) return;
            if (c.logOff)
                app->lifecycle().queryEndSession();
            else
                app->lifecycle().close();
        };
        startApp();
        dialogs.whileShown = nullptr;
        EXPECT_EQ(shownWith(c.box), 1) << c.what;
        // A log-off handled by queryEndSession does not mark the window closed; close does.
        EXPECT_EQ(app->lifecycle().closed(), !c.logOff) << c.what;
        for (std::size_t i = 0; i < c.unchanged.size(); ++i)
            EXPECT_TRUE(sameBytes(fs::exists(c.unchanged[i]) ? readWholeFile(c.unchanged[i]) : "<none>", before[i]))
                << c.what << ": " << c.unchanged[i].filename().string();
        EXPECT_EQ(recordCopies(), 0) << c.what;
    }
}

// A record with no mark that decodes as UTF-8 is read as UTF-8. It is rewritten with the mark
// added and no copy, since nothing was lost.
TEST_F(StartFilesTest, ARecordWithoutAMarkIsReadAsUtf8AndOneThatIsNeitherIsSetAside) {
    writeSettings();
    const std::string utf8 = utf16ToUtf8(u"第一条\r\nsecond 二\r\n");
    writeFileAtomically(record(), utf8);
    startApp();
    EXPECT_EQ(rowTexts(), (Lines{u"第一条", u"second 二"}));
    app->lifecycle().close();
    EXPECT_EQ(readWholeFile(record()), "\xEF\xBB\xBF" + utf8);
    EXPECT_EQ(recordCopies(), 0);

    // Neither UTF-8 nor GBK: a byte that no text holds would be lost by the rewrite.
    const std::string neither = utf8 + "third \xFF\r\n";
    writeFileAtomically(record(), neither);
    dialogs.shown.clear();
    startApp();
    // All three lines still become rows; only the byte that no text holds makes the record count
    // as read in part.
    EXPECT_EQ(rowTexts().size(), 3u);
    app->lifecycle().close();
    EXPECT_EQ(readWholeFile(backup()), neither);
    EXPECT_EQ(shownWith(u"启动时未能完整读入上次的退出记录temp.txt，为防止数据丢失，原文件已备份为："), 1);
}

// "set" truncated, binary or with values out of range, and "扩展设置.ini" with refused values: the
// first write over them keeps a copy in "自动备份" and says where, once.
TEST_F(StartFilesTest, DamagedSettingsAreSetAsideBeforeTheFirstWriteOverThem) {
    const fs::path set = folder.path() / "set", extension = folder.path() / u"扩展设置.ini";
    // set has no extension, so its copy has none; the copy of the ini file keeps .ini after the
    // marker.
    const fs::path setCopy = folder.path() / u"自动备份" / u"set_未能完整读入_2026-12-13_153000";
    const fs::path extensionCopy = folder.path() / u"自动备份" / u"扩展设置_未能完整读入_2026-12-13_153000.ini";
    struct Case {
        const char* what;
        std::function<void()> damage;
        fs::path copy;
        std::u16string told;
    };
    const Case cases[] = {
        {"set cut short", [this] { writeSettings([](Lines& l) { l.resize(30); }); }, setCopy,
         u"set设置文件有误，为防止数据丢失，原文件已备份为：\r\n"},
        {"set of binary bytes", [&] { writeFileAtomically(set, std::string("\x00\x01\xFF\xFEgarbage\x00", 12)); }, setCopy,
         u"set设置文件有误，为防止数据丢失，原文件已备份为：\r\n"},
        {"set with values out of range", [this] {
             writeSettings([](Lines& l) {
                 l[0] = u"999999999";
                 l[7] = u"1";
             });
         },
         setCopy, u"set设置文件有误，为防止数据丢失，原文件已备份为：\r\n"},
        {"extension values refused",
         [&] { writeFileAtomically(extension, "\xEF\xBB\xBF[剪切板]\r\n单次复制上限MB=0\r\n本次运行总上限MB=lots\r\n"); },
         extensionCopy, u"扩展设置.ini有误，为防止数据丢失，原文件已备份为：\r\n"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder.path() / u"自动备份");
        fs::remove(extension);
        writeSettings();
        c.damage();
        // The damaged bytes are read from the program folder, two levels up from the copy: set for
        // the set case, 扩展设置.ini otherwise.
        const std::string damaged = readWholeFile(c.copy.parent_path().parent_path() /
                                                  (c.copy == setCopy ? fs::path("set") : fs::path(u"扩展设置.ini")));
        dialogs.shown.clear();
        App& a = startApp();
        a.commands().run("mu_savesuxin");  // "保存当前属性设置" writes them ...
        a.lifecycle().close();             // ... and closing writes them again
        // Two writes happen, yet the copy must hold the file as it was before either of them, and
        // the box must appear once.
        ASSERT_TRUE(fs::exists(c.copy)) << c.what;
        EXPECT_EQ(readWholeFile(c.copy), damaged) << c.what;
        EXPECT_EQ(shownWith(c.told + pathToU16(c.copy)), 1) << c.what;
        // What was written is whole again.
        Options read;
        // The rewritten set must parse as Ok, so the damage does not carry into the next start.
        EXPECT_EQ(parseSettings(codepage.fromAnsi(readWholeFile(set)), read), SettingsReadStatus::Ok) << c.what;
    }

    // When no copy can be made the damaged file stays as it is.
    fs::remove_all(folder.path() / u"自动备份");
    writeSettings([](Lines& l) { l.resize(30); });
    const std::string cut = readWholeFile(set);
    // A plain file where the backup folder belongs makes the copy fail. set is then not written at
    // all, and the box says so.
    writeFileAtomically(folder.path() / u"自动备份", "a file where the folder should be");
    dialogs.shown.clear();
    startApp();
    app->lifecycle().close();
    EXPECT_EQ(readWholeFile(set), cut);
    EXPECT_EQ(shownWith(u"set设置文件有误，原文件无法备份，为防止数据丢失，本次设置没有保存：\r\n"), 1);
}

// A record read to its end is written over with no copy and no box. A 0x1A as the very last byte
// leaves nothing unread.
TEST_F(StartFilesTest, ACompletelyReadRecordIsWrittenOverWithoutACopy) {
    // The second ends with the end-of-file byte: nothing follows it, nothing is lost.
    for (const std::string& bytes : {std::string("\xEF\xBB\xBF" "one\r\ntwo\r\n"), std::string("one\r\ntwo\r\n\x1A")}) {
        dialogs.shown.clear();
        writeSettings();
        writeFileAtomically(record(), bytes);
        startApp();
        EXPECT_EQ(rowTexts(), (Lines{u"one", u"two"}));
        app->lifecycle().close();
        EXPECT_EQ(recordCopies(), 0);
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// Log-off and close both write the record. The copy is made and reported only for the first write,
// so one copy and one box result.
TEST_F(StartFilesTest, TheUserIsToldOnceAlthoughTheRecordIsWrittenTwice) {
    writeSettings();
    // The text after 0x1A is never read, so this record counts as read in part.
    const std::string old = "first\x1Alost";
    writeFileAtomically(record(), old);
    startApp();
    app->lifecycle().queryEndSession();  // log-off writes the record ...
    app->lifecycle().close();            // ... and so does the closing that follows
    EXPECT_EQ(readWholeFile(backup()), old);
    EXPECT_EQ(shownWith(u"启动时未能完整读入"), 1);
    EXPECT_EQ(recordCopies(), 1);
}

TEST_F(StartFilesTest, WhenNoCopyCanBeMadeTheOldRecordStays) {
    writeSettings();
    // The mark followed by 0xFF is not valid UTF-8. With the backup folder blocked, the record
    // must not be written over.
    const std::string old = "\xEF\xBB\xBF\xFF";
    writeFileAtomically(record(), old);
    writeFileAtomically(folder.path() / u"自动备份", "a file where the folder should be");
    startApp();
    app->lifecycle().close();
    EXPECT_EQ(readWholeFile(record()), old);
    EXPECT_EQ(shownWith(u"启动时未能完整读入上次的退出记录temp.txt，原文件无法备份，为防止数据丢失，本次退出记录没有保存：\r\n"),
              1);
    EXPECT_TRUE(fs::exists(folder.path() / "set"));  // the rest of the closing ran
}

// The exit record kept as a database is protected the same way.
class ExitDatabaseTest : public StartFilesTest {
protected:
    fs::path database() const { return folder.path() / u"退出记录数据库.db"; }
    fs::path databaseBackup() const {
        return folder.path() / u"自动备份" / u"退出记录数据库_未能完整读入_2026-12-13_153000.db";
    }
    // Writes the rows with writeListDatabase. With packages, each row also gets an encoded package
    // holding one format, so damage to that column can be tested.
    void writeDatabase(const Lines& texts, bool packages = false) {
        std::vector<HistoryEntry> rows;
        for (const auto& t : texts)
            rows.push_back({makeText(t),
                            packages ? std::make_shared<const Bytes>(encodePackage({{0xC0FF, u"Rich Text Format", Bytes{'x'}}}))
                                     : nullptr,
                            false});
        writeListDatabase(database(), rows, {});
    }
    Lines databaseTexts() const {
        Lines out;
        for (const ArchivedEntry& e : readListDatabase(database(), 200000).entries) out.push_back(*e.text);
        return out;
    }
    // "set" with "退出记录保存为数据库格式" on.
    void writeDatabaseSettings(const std::function<void(Lines&)>& more = {}) {
        writeSettings([&](Lines& l) {
            l[29] = u"1";
            if (more) more(l);
        });
    }
};

TEST_F(ExitDatabaseTest, ADatabaseNotReadCompletelyIsSetAsideBeforeItIsWrittenOver) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void(Lines&)> settings;
        std::u16string startMessage;  // what the start says about it
        bool switchOnInThisRun = false;
    };
    const Case cases[] = {
        {"not a database", [this] { writeFileAtomically(database(), "a text file named like the database"); }, {},
         u"这不是可用的数据库，无法打开！"},
        {"a database cut short",
         [this] {
             // 3000 long rows spread the file over many pages, so cutting it in half removes pages
             // that a full read needs.
             writeDatabase(Lines(3000, u"a row long enough to need more than the first pages of the file"));
             const std::string whole = readWholeFile(database());
             writeFileAtomically(database(), whole.substr(0, whole.size() / 2));
         },
         {}, u"这不是可用的数据库，无法打开！\r\n"},
        {"a damaged package",
         [this] {
             writeDatabase({u"first", u"second"}, true);
             sqlite::Database db(database(), sqlite::OpenMode::ReadWrite);
             // The second row's package becomes two bytes that do not decode as a package, so that
             // row keeps only its text.
             db.exec("UPDATE \"Tessarin流格式保存表\" SET liu = x'0102' WHERE rowid = 2");
         },
         {}, u"1个条目的格式数据已损坏，这些条目只保留了文本。"},
        {"more rows than the list holds",
         [this] { writeDatabase(Lines(HistoryStore::EntryCapacity + 5, u"row")); }, {},
         u"文本太多>100000，装不下,建议立刻清空或部分删除"},
        // Line 30 and the lines after the damage take start values: the option is off at start,
        // and the user switches it on again.
        {"a damaged set that kept it from loading", [this] { writeDatabase({u"kept"}); },
         [](Lines& l) { l[19] = u"x20"; }, u"set设置文件数据出错，无法读取，你可以删除它，软件会自动重建的", true},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder.path() / u"自动备份");
        fs::remove(database());
        dialogs.shown.clear();
        writeDatabaseSettings(c.settings);
        c.make();
        const std::string old = readWholeFile(database());
        App& a = startApp();
        EXPECT_EQ(shownWith(c.startMessage), 1) << c.what;
        // The option reads as written except in the damaged-set case, where it took its start
        // value, off. There the menu command switches it on, so the close writes the database.
        EXPECT_EQ(a.options().exitRecordAsDatabase, !c.switchOnInThisRun) << c.what;
        if (c.switchOnInThisRun) a.commands().run("menu_tuicubaocunweisujuku");
        clipboard.externalCopyText(u"copied in this run");
        loop.runPending();

        a.lifecycle().close();
        ASSERT_TRUE(fs::exists(databaseBackup())) << c.what;
        // The copy holds the database exactly as it was before this run started.
        EXPECT_TRUE(sameBytes(readWholeFile(databaseBackup()), old)) << c.what;
        EXPECT_EQ(shownWith(u"启动时未能完整读入上次的退出记录数据库（退出记录数据库.db），为防止数据丢失，原文件已备份为：\r\n" +
                            pathToU16(databaseBackup())),
                  1)
            << c.what;
        EXPECT_EQ(databaseTexts(), rowTexts()) << c.what;  // this run's list was written as usual
    }
}

// Closing while the start-up box about the database is up must neither write the database nor copy
// it.
TEST_F(ExitDatabaseTest, AClosingWhileItsStartUpBoxIsUpKeepsTheDatabase) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::u16string box;
    };
    const Case cases[] = {
        {"not a database", [this] { writeFileAtomically(database(), "a text file named like the database"); },
         u"这不是可用的数据库，无法打开！"},
        {"more rows than the list holds", [this] { writeDatabase(Lines(HistoryStore::EntryCapacity + 5, u"row")); },
         u"文本太多>100000，装不下,建议立刻清空或部分删除"},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder.path() / u"自动备份");
        writeDatabaseSettings();
        c.make();
        const std::string old = readWholeFile(database());
        dialogs.shown.clear();
        dialogs.whileShown = [&](const fakes::FakeDialogs::Shown& box) {
            if (box.text.starts_with(c.box)) app->lifecycle().close();
        };
        startApp();
        dialogs.whileShown = nullptr;
        EXPECT_TRUE(app->lifecycle().closed()) << c.what;
        EXPECT_TRUE(sameBytes(readWholeFile(database()), old)) << c.what;
        EXPECT_FALSE(fs::exists(databaseBackup())) << c.what;
    }
}

// A close that arrives while the exit database loads waits until every row is in the list.
TEST_F(ExitDatabaseTest, TheRecordComesInWholeBeforeAnyOtherMessageIsHandled) {
    writeDatabaseSettings();
    Lines rows;
    for (int i = 0; i < 3000; ++i) rows.push_back(u"row " + toU16(i));
    writeDatabase(rows);
    int rowsAtClose = -1;
    // The task is posted before firstShow and runs in loop.runPending. It records how many rows
    // the store holds at that moment, then closes.
    startApp([&](App& a) {
        loop.post([&a, &rowsAtClose] {
            rowsAtClose = a.store().count();
            a.lifecycle().close();
        });
    });
    // All 3000 rows were in before the posted close ran, and the close wrote them back in their
    // order.
    EXPECT_EQ(rowsAtClose, 3000);
    EXPECT_TRUE(app->lifecycle().closed());
    EXPECT_EQ(databaseTexts(), rows);
}

// A database read in full, packages included, is written over with no copy and no box, even by
// log-off followed by close. The second half uses a file holding only the header text; with the
// backup folder blocked, it must stay as it was.
TEST_F(ExitDatabaseTest, ACompletelyReadDatabaseIsWrittenOverWithoutACopyAndOneThatCannotBeCopiedStays) {
    writeDatabaseSettings();
    writeDatabase({u"one", u"two"}, true);
    startApp();
    EXPECT_EQ(rowTexts(), (Lines{u"one", u"two"}));
    app->lifecycle().queryEndSession();
    app->lifecycle().close();
    EXPECT_FALSE(fs::exists(databaseBackup()));
    EXPECT_TRUE(dialogs.shown.empty());

    const std::string old = "SQLite format 3";
    writeFileAtomically(database(), old);
    fs::remove_all(folder.path() / u"自动备份");  // the favourites' backups of the first close
    writeFileAtomically(folder.path() / u"自动备份", "a file where the folder should be");
    startApp();
    app->lifecycle().queryEndSession();
    app->lifecycle().close();
    EXPECT_EQ(readWholeFile(database()), old);
    EXPECT_EQ(shownWith(u"启动时未能完整读入上次的退出记录数据库（退出记录数据库.db），原文件无法备份，为防止数据丢失，本次退出记录没有保存：\r\n"),
              1);
    EXPECT_TRUE(fs::exists(folder.path() / "set"));  // the rest of the closing ran
}

TEST_F(StartFilesTest, ASetOfTenLinesStartsWithStartValuesAndKeepsTheHistory) {
    writeSettings([](Lines& l) { l.resize(10); });
    writeFileAtomically(record(), "\xEF\xBB\xBF" "old one\r\nold two\r\n");
    App& a = startApp();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"set设置文件不完整或部分数值无效，以下各行已使用初始值：第11～68行");
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    // "启动时自动加载上次退出保存记录" and "启动时自动开启剪切板监视" are on, as on a fresh install.
    EXPECT_EQ(rowTexts(), (Lines{u"old one", u"old two"}));
    // Monitoring is on because the start value of its switch replaced the missing line.
    EXPECT_TRUE(a.options().monitoring);
    clipboard.externalCopyText(u"recorded");
    loop.runPending();

    a.lifecycle().close();
    EXPECT_EQ(recordEntries(), (Lines{u"old one", u"old two", u"recorded"}));
    // The rewritten "set" is whole and holds the start values, not zeros.
    Options read;
    // The rewritten set parses as Ok and holds the start values: both switches on and
    // oneKeyInterval at 300.
    EXPECT_EQ(parseSettings(codepage.fromAnsi(readWholeFile(folder.path() / "set")), read), SettingsReadStatus::Ok);
    EXPECT_TRUE(read.loadExitRecordAtStart);
    EXPECT_TRUE(read.monitorAtStart);
    EXPECT_EQ(read.oneKeyInterval, 300);
}

// Another program holds the favourites file open without sharing it (an editor, a sync client).
TEST_F(StartFilesTest, AnUnreadableFavouritesFileIsToldAndReadAgainWhenNextNeeded) {
    writeSettings();
    writeFileAtomically(record(), "\xEF\xBB\xBF" "kept\r\n");
    const fs::path favourites = folder.path() / u"固定条目" / u"固定条目.txt";
    // makeUnreadable leaves the favourites file so that it cannot be opened. Start-up must not
    // throw; it shows one box with the path and goes on.
    support::makeUnreadable(favourites);
    ASSERT_NO_THROW(startApp());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.starts_with(u"出错！固定条目文件现在无法读取（可能正被其他程序占用），用到时将再次读取：" +
                                                  pathToU16(favourites) + u"\r\n"))
        << utf16ToUtf8(dialogs.shown[0].text);
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    // Start-up went on to its end: the exit record came in.
    EXPECT_EQ(rowTexts(), Lines{u"kept"});
    // While the file cannot be read, the favourites menu is empty.
    EXPECT_TRUE(app->dynamicItems(DynamicMenu::FixedEntries).empty());

    // The other program lets go: the menu reads the file when it opens, without a word.
    fs::remove(favourites);
    writeFileAtomically(favourites, "\xEF\xBB\xBF" "fav one\r\nfav two\r\n");
    const std::vector<DynamicItem> items = app->dynamicItems(DynamicMenu::FixedEntries);
    ASSERT_EQ(items.size(), 2u);
    // Each caption gets the alt shortcut for its position, so the second item shows alt+2.
    EXPECT_EQ(items[1].caption, u"fav two    （alt+2）");
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(StartFilesTest, TheExtensionFileIsReadAfterSetAndWrittenWithIt) {
    writeSettings();
    // One known key, plus the key mine=1 that the program does not use.
    writeFileAtomically(folder.path() / u"扩展设置.ini", "\xEF\xBB\xBF[剪切板]\r\n本次运行总上限MB=1024\r\nmine=1\r\n");
    App& a = startApp();
    EXPECT_TRUE(dialogs.shown.empty());
    // The known key is read into Options, and no box appears for the unknown one.
    EXPECT_EQ(a.options().packageBudgetMb, 1024);
    a.options().packageCopyLimitMb = 8;
    a.commands().run("mu_savesuxin");  // "保存当前属性设置"
    // The rewrite keeps the existing lines of a section, including mine=1, and adds the missing
    // keys after them. A blank line follows, then each further section with its values.
    EXPECT_EQ(readWholeFile(folder.path() / u"扩展设置.ini"),
              "\xEF\xBB\xBF[剪切板]\r\n本次运行总上限MB=1024\r\nmine=1\r\n单次复制上限MB=8\r\n\r\n[加密]\r\n高强度加密格式=0\r\n\r\n[图片]\r\n"
              "无损PNG格式保存=0\r\n图片保存为单独文件=0\r\n图片保存后清空剪切板=1\r\n\r\n[填表]\r\n填表模式=0\r\n\r\n[翻译]\r\n翻译引擎=0\r\n微软翻译地址=\r\n快速查词地址=\r\n在线翻译网页地址=\r\n"
              "LibreTranslate地址=\r\nLibreTranslate密钥=\r\n默认AppID=\r\n超时秒数=5\r\n\r\n[皮肤]\r\n跟随系统深色模式=0\r\n");
}

// Options that "set" has no line for are kept in "扩展设置.ini": the picture saving and the
// form-fill panel (which the program root shows again after the first showing).
TEST_F(StartFilesTest, PictureSavingAndTheFormFillPanelAreKeptForTheNextStart) {
    writeSettings();
    App& first = startApp();
    EXPECT_FALSE(first.paste().formFillActive);
    // The three commands toggle picture files on, clearing the clipboard after a picture save off
    // (its start value is on), and form fill on.
    first.commands().run("menu_tupianbaocun");
    first.commands().run("qinkongjianqieban");
    first.commands().run("menutianbiao");
    ASSERT_TRUE(first.paste().formFillActive);
    first.lifecycle().close();

    App& second = startApp();
    EXPECT_TRUE(second.options().savePictureFiles);
    EXPECT_FALSE(second.options().clearAfterPictureSave);
    ASSERT_TRUE(second.options().formFillMode);
    // formFillMode is kept across the restart, but the panel is not active at start. enter() opens
    // it the way the program root does after the first showing, and the command then shows as
    // checked.
    second.formFill().enter();
    EXPECT_TRUE(second.commands().find(CommandId::menutianbiao)->isChecked());
    second.commands().run("menutianbiao");
    second.lifecycle().close();

    App& third = startApp();
    EXPECT_FALSE(third.options().formFillMode);
    EXPECT_FALSE(third.paste().formFillActive);
}

}  // namespace
}  // namespace tessarin
