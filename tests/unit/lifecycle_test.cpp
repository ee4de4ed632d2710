/*
 * Tests the program's start-up and exit through App, built over a temporary folder with fake
 * system services: dialogs, view, shell, viewer chain and codepage. startApp runs the creation
 * steps in the order the main window uses (beforeJoin, start, applySettings, firstShow), and close
 * and queryEndSession are the two ways out. The tests check the exit record, kept as temp.txt
 * entries or as a database, and the settings file set, read and written through the fake codepage.
 * They also check the start-time message boxes, restart, and the start-time handling of sample
 * tables, interrupted saves and the start icon.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/files.h"
#include "base/text.h"
#include "core/clip_package.h"
#include "core/entry_file.h"
#include "core/list_database.h"
#include "core/settings_file.h"
#include "fakes/fake_system.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

TEST(WindowsNameTest, NamesByPlatformAndVersion) {
    struct Case {
        WinPlatform platform;
        int major, minor;
        const char16_t* name;
    };
    const Case cases[] = {
        {WinPlatform::NT, 6, 1, u"win7"},      {WinPlatform::NT, 6, 2, u"win"},
        {WinPlatform::NT, 10, 0, u"win"},      {WinPlatform::NT, 6, 0, u"winVista"},
        {WinPlatform::NT, 5, 1, u"winXP"},     {WinPlatform::NT, 5, 2, u"win2003"},
        {WinPlatform::NT, 5, 0, u"win2000"},   {WinPlatform::NT, 4, 0, u"winNT 4.0"},
        {WinPlatform::NT, 3, 51, u"winNT 3.51"}, {WinPlatform::Windows9x, 4, 0, u"win95"},
        {WinPlatform::Windows9x, 4, 10, u"win98"}, {WinPlatform::Windows9x, 4, 1, u"win98"},
        {WinPlatform::Windows9x, 4, 90, u"winMe"}, {WinPlatform::Windows9x, 4, 3, u"win9x"},
        {WinPlatform::Win32s, 1, 30, u"win32"}, {WinPlatform::Other, 6, 1, u"win??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(windowsName(c.platform, c.major, c.minor), c.name) << c.major << "." << c.minor;
}

std::vector<std::u16string> entriesOf(const fs::path& file) {
    std::vector<std::u16string> out;
    // The encoding is detected from the file itself, so records written by writeRecord and by the
    // app read back the same way.
    auto reader = EntryReader::unicode(readWholeFile(file), detectEncoding(file));
    std::u16string t;
    while (reader.next(t)) out.push_back(t);
    return out;
}

void writeRecord(const fs::path& file, const std::vector<std::u16string>& texts) {
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    // Records written this way are what the app reads at start as its exit record or favourites.
    writeFileAtomically(file, writeEntriesUtf8(views));
}

// The fixture is also the FakeSystem, so dialogs, view, chain, shell and codepage are members
// shared by every App it makes.
class LifecycleTest : public ::testing::Test, public fakes::FakeSystem {
protected:
    void SetUp() override {
        fs::create_directories(folder / u"固定条目");
        fs::create_directories(folder / u"样例表格");
        // An installed program has its favourites file; start-up tells when it is missing.
        writeFileAtomically(folder / u"固定条目" / u"固定条目.txt", "\xEF\xBB\xBF");
    }
    void TearDown() override { app.reset(); }

    App& makeApp() {
        // The old App is destroyed before the new one is built, so two never run over the folder
        // at once; the fake state is emptied so each App's boxes and answers start fresh.
        app.reset();
        dialogs.shown.clear();
        dialogs.answers.clear();
        view.closeRequests = 0;
        // AppPaths is given the temporary folder, so the files these tests check live under it.
        app = std::make_unique<App>(ports(), AppPaths{folder});
        return *app;
    }

    // Creation and first showing, as the main window runs them.
    App& startApp() {
        App& a = makeApp();
        a.lifecycle().beforeJoin();
        a.start();
        a.lifecycle().applySettings();
        a.lifecycle().firstShow();
        return a;
    }

    std::vector<std::u16string> rowTexts() const {
        std::vector<std::u16string> out;
        for (const auto& e : app->store().rows()) out.push_back(e.str());
        return out;
    }

    support::TempFolder tempFolder{"tessarin_lifecycle"};
    fs::path folder = tempFolder.path();
    // The codepage the settings file is written and parsed with.
    fakes::IconvCodepage& gbk = codepage;
    std::unique_ptr<App> app;
};

TEST_F(LifecycleTest, StartLoadsTheExitRecordIntoListAndArchiveAndExitWritesItBack) {
    writeSettingsFile(folder / "set", Options{}, gbk);
    writeRecord(folder / "temp.txt", {u"一", u"two\r\nlines", u"三"});
    App& a = startApp();
    EXPECT_TRUE(dialogs.shown.empty()) << (dialogs.shown.empty() ? "" : utf16ToUtf8(dialogs.shown[0].text));
    // A two-line entry comes back as one row with its CR LF kept.
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"一", u"two\r\nlines", u"三"}));
    ASSERT_EQ(a.store().archive().size(), 3u);
    // A text record brings no clipboard packages.
    for (const auto& e : a.store().archive()) EXPECT_EQ(e.package, nullptr);
    EXPECT_EQ(a.store().kind(), ListKind::History);

    a.store().recordCapture(makeText(u"四"), nullptr);
    a.options().hotkeyIndex = 2;
    EXPECT_TRUE(a.lifecycle().close());
    EXPECT_FALSE(a.lifecycle().close());  // runs once
    EXPECT_EQ(entriesOf(folder / "temp.txt"), (std::vector<std::u16string>{u"一", u"two\r\nlines", u"三", u"四"}));
    Options read;
    EXPECT_EQ(parseSettings(gbk.fromAnsi(readWholeFile(folder / "set")), read), SettingsReadStatus::Ok);
    EXPECT_EQ(read.hotkeyIndex, 2);
    // rfind at position 0 checks that the last call to the viewer chain begins with notify.
    EXPECT_EQ(chain.calls.back().rfind("notify", 0), 0u);  // left the viewer chain
}

TEST_F(LifecycleTest, OptionsOfTheSettingsFileTakeEffectAtStart) {
    Options saved;
    saved.loadExitRecordAtStart = false;
    saved.monitorAtStart = false;
    saved.windowTitle = u"";
    saved.maxTextLength = 4321;
    writeSettingsFile(folder / "set", saved, gbk);
    writeRecord(folder / "temp.txt", {u"kept on disk"});
    App& a = makeApp();
    a.lifecycle().beforeJoin();
    a.start();
    a.lifecycle().applySettings();
    // The same steps as startApp, written out.
    a.lifecycle().firstShow();
    // No exit record loaded: the list holds its start row only.
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{std::u16string(HistoryStore::StartHint)});
    EXPECT_FALSE(a.options().monitoring);   // monitoring switched off
    EXPECT_EQ(view.title, u" Tessarin16.95（珍贵礼物）");  // an empty title becomes the default
    // The test expects the default caption text, not one built from 4321.
    EXPECT_EQ(a.commands().find("menucangdu")->caption, u"文本长度限制为 80000字符");  // until refreshed
}

TEST_F(LifecycleTest, MissingSettingsFileIsReportedAndRebuiltAtExit) {
    App& a = startApp();
    ASSERT_FALSE(dialogs.shown.empty());
    // No set was written before start, so the first box reports it; the later close creates it.
    EXPECT_EQ(dialogs.shown[0].text, u"出错！set设置文件不存在");
    a.lifecycle().close();
    EXPECT_TRUE(fs::exists(folder / "set"));
}

TEST_F(LifecycleTest, FirstStartIsMarkedOnce) {
    EXPECT_TRUE(startApp().lifecycle().firstStart);
    // A second App over the same folder is no longer a first start.
    EXPECT_FALSE(startApp().lifecycle().firstStart);
}

TEST_F(LifecycleTest, ClosingWithTheFixedViewShownWritesTheHistory) {
    writeSettingsFile(folder / "set", Options{}, gbk);
    writeRecord(folder / u"固定条目" / u"固定条目.txt", {u"fixed 1", u"fixed 2"});
    writeRecord(folder / "temp.txt", {u"history A", u"history B"});
    App& a = startApp();
    a.views().showFixedView();
    // The rows now hold the favourites, yet close must write temp.txt from the history and leave
    // both files as they were.
    ASSERT_EQ(rowTexts(), (std::vector<std::u16string>{u"fixed 1", u"fixed 2"}));
    a.lifecycle().close();
    EXPECT_EQ(entriesOf(folder / "temp.txt"), (std::vector<std::u16string>{u"history A", u"history B"}));
    EXPECT_EQ(entriesOf(folder / u"固定条目" / u"固定条目.txt"), (std::vector<std::u16string>{u"fixed 1", u"fixed 2"}));
}

TEST_F(LifecycleTest, AfterADecryptionTheExitRecordIsWrittenOnlyWhenConfirmed) {
    // Runs once refusing and once accepting; each pass rewrites set and temp.txt, so both start
    // from the same files.
    for (const bool answer : {false, true}) {
        writeSettingsFile(folder / "set", Options{}, gbk);
        writeRecord(folder / "temp.txt", {u"old"});
        App& a = startApp();
        a.store().recordCapture(makeText(u"secret"), nullptr);
        a.lifecycle().decryptionUsed = true;
        // The single queued answer is the one the exit-record confirm takes.
        dialogs.answers = {answer};
        // Removing set lets its return prove that close wrote it, whatever the answer.
        fs::remove(folder / "set");
        a.lifecycle().close();
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().title, u"退出记录保存选择");
        EXPECT_EQ(dialogs.shown.back().kind, fakes::FakeDialogs::Shown::Confirm);
        const auto expected = answer ? std::vector<std::u16string>{u"old", u"secret"} : std::vector<std::u16string>{u"old"};
        EXPECT_EQ(entriesOf(folder / "temp.txt"), expected);
        EXPECT_TRUE(fs::exists(folder / "set"));  // the settings are written either way
    }
}

TEST_F(LifecycleTest, LogOffWritesTheExitRecordWithoutAsking) {
    writeSettingsFile(folder / "set", Options{}, gbk);
    App& a = startApp();
    a.store().recordCapture(makeText(u"x"), nullptr);
    a.lifecycle().decryptionUsed = true;
    EXPECT_TRUE(a.lifecycle().queryEndSession());
    // No temp.txt existed before start, so the history began with the start hint row, which is
    // written back ahead of x.
    EXPECT_EQ(entriesOf(folder / "temp.txt"),
              (std::vector<std::u16string>{std::u16string(HistoryStore::StartHint), u"x"}));
    // Ending the session after a decryption still asks nothing.
    for (const auto& s : dialogs.shown) EXPECT_NE(s.kind, fakes::FakeDialogs::Shown::Confirm);
}

TEST_F(LifecycleTest, RestartClosesAndStartsANewInstanceAfterWritingEverything) {
    writeSettingsFile(folder / "set", Options{}, gbk);
    App& a = startApp();
    a.store().recordCapture(makeText(u"last"), nullptr);
    bool recordWrittenBeforeStart = false, settingsWrittenBeforeStart = false;
    int starts = 0;
    // set is removed so that finding it when the new instance starts proves it was written first.
    fs::remove(folder / "set");
    shell.onStartAgain = [&] {
        ++starts;
        recordWrittenBeforeStart = fs::exists(folder / "temp.txt");
        settingsWrittenBeforeStart = fs::exists(folder / "set");
    };
    // Restart only asks the view to close; the new instance is started by close, after the record
    // and settings are written.
    a.commands().run("congqidong");
    EXPECT_EQ(view.closeRequests, 1);
    EXPECT_TRUE(a.lifecycle().restartRequested);
    EXPECT_EQ(starts, 0);
    a.lifecycle().close();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(recordWrittenBeforeStart);
    EXPECT_TRUE(settingsWrittenBeforeStart);
}

TEST_F(LifecycleTest, TheExitRecordAsADatabaseComesBackWithItsPackagesAndEveryExitWritesIt) {
    Options saved;
    saved.exitRecordAsDatabase = true;
    writeSettingsFile(folder / "set", saved, gbk);
    writeRecord(folder / "temp.txt", {u"the text record"});
    const fs::path database = folder / u"退出记录数据库.db";

    // The first start with the option on has no database yet: the message, an empty history.
    startApp();
    // Exactly one box: the missing-database message.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"退出记录数据库.db 这个文件不存在，加载上次退出记录失败！");
    EXPECT_EQ(dialogs.shown[0].title, u"出错");

    // A package with one clipboard format holding a few bytes of RTF text; these bytes must
    // survive load and save unchanged.
    const SharedPackage rtf = std::make_shared<const Bytes>(
        encodePackage({{0xC0FF, u"Rich Text Format", Bytes{'{', '\\', 'r', 't', 'f', '1', ' ', 'B', '}'}}}));
    // The database is written directly, with two entries and a package on the first only.
    writeListDatabase(database, std::vector<HistoryEntry>{{makeText(u"格式"), rtf, false}, {makeText(u"plain"), nullptr, false}},
                      {});
    App& a = startApp();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"格式", u"plain"}));
    ASSERT_EQ(a.store().archive().size(), 2u);
    ASSERT_NE(a.store().archive()[0].package, nullptr);
    EXPECT_EQ(*a.store().archive()[0].package, *rtf);
    EXPECT_EQ(a.store().archive()[1].package, nullptr);
    // The loaded database becomes the current file.
    EXPECT_EQ(a.files().currentFile, database);
    EXPECT_NE(std::find(view.captions.begin(), view.captions.end(), u"正在加载上次退出数据库，可能较慢，请耐心等候。。。"),
              view.captions.end());

    const auto databaseTexts = [&] {
        std::vector<std::u16string> out;
        for (const ArchivedEntry& e : readListDatabase(database, 10).entries) out.push_back(*e.text);
        return out;
    };
    a.store().recordCapture(makeText(u"log-off"), nullptr);
    // Ending the session writes the database at once, before any close.
    EXPECT_TRUE(a.lifecycle().queryEndSession());
    EXPECT_EQ(databaseTexts(), (std::vector<std::u16string>{u"格式", u"plain", u"log-off"}));

    a.store().recordCapture(makeText(u"closing"), nullptr);
    // Captions are cleared so the first one recorded afterwards is the saving message.
    view.captions.clear();
    a.lifecycle().close();
    EXPECT_EQ(databaseTexts(), (std::vector<std::u16string>{u"格式", u"plain", u"log-off", u"closing"}));
    EXPECT_EQ(*readListDatabase(database, 10).entries[0].package, *rtf);
    EXPECT_EQ(view.captions.front(), u"正在保存为数据库，可能较慢，请耐心等候。。。");
    EXPECT_EQ(entriesOf(folder / "temp.txt"), std::vector<std::u16string>{u"the text record"});  // untouched
    Options read;
    parseSettings(gbk.fromAnsi(readWholeFile(folder / "set")), read);
    EXPECT_TRUE(read.exitRecordAsDatabase);
}

TEST_F(LifecycleTest, SaveCommandWritesTheSettingsNow) {
    writeSettingsFile(folder / "set", Options{}, gbk);
    App& a = startApp();
    a.options().altPrefix = true;
    // The view size set here is what the saved settings report as width and height.
    view.size = {700, 500};
    a.commands().run("mu_savesuxin");
    Options read;
    parseSettings(gbk.fromAnsi(readWholeFile(folder / "set")), read);
    EXPECT_TRUE(read.altPrefix);
    EXPECT_EQ(read.savedWidth, 700);
    EXPECT_EQ(read.savedHeight, 500);
}

TEST_F(LifecycleTest, RememberedWindowSizeIsAppliedOnlyWhenOnAndNotLarger) {
    struct Case {
        bool remember;
        int width, height;
        bool applied;
    };
    // With the view at 600 by 600, a remembered width of 608 is still applied but 609 is not; with
    // the option off nothing is applied.
    const Case cases[] = {{true, 500, 400, true}, {true, 608, 400, true}, {true, 609, 400, false}, {false, 500, 400, false}};
    for (const Case& c : cases) {
        Options saved;
        saved.rememberWindowSize = c.remember;
        writeSettingsFile(folder / "set", saved, gbk);
        App& a = makeApp();
        a.lifecycle().beforeJoin();
        // Set after beforeJoin, just before firstShow uses them.
        a.options().savedWidth = c.width;
        a.options().savedHeight = c.height;
        bool resized = false;
        view.size = {600, 600};
        a.lifecycle().firstShow();
        // Resized means firstShow changed the view from its 600 by 600.
        resized = view.size != std::pair{600, 600};
        EXPECT_EQ(resized, c.applied) << c.width;
    }
}

TEST_F(LifecycleTest, OldSampleTablesAreRenamedUnlessTheNewNameExists) {
    const fs::path tables = folder / u"样例表格";
    // Sample 1 exists only under its old name, so it is renamed; sample 2 exists under both names,
    // so the old file stays and the new one keeps its content.
    writeFileAtomically(tables / u"样例表格1_春兰.txt", "a");
    writeFileAtomically(tables / u"样例表格2_夏竹.txt", "old");
    writeFileAtomically(tables / u"样例表格2_夏日炎炎.txt", "new");
    makeApp().lifecycle().renameSampleTables();
    EXPECT_TRUE(fs::exists(tables / u"样例表格1_春花烂漫.txt"));
    EXPECT_FALSE(fs::exists(tables / u"样例表格1_春兰.txt"));
    EXPECT_EQ(readWholeFile(tables / u"样例表格2_夏日炎炎.txt"), "new");
    EXPECT_TRUE(fs::exists(tables / u"样例表格2_夏竹.txt"));
}

// A save killed mid-way leaves its temporary; the next start removes it and reads the whole file.
TEST_F(LifecycleTest, StartRemovesTemporariesOfSavesCutShort) {
    writeSettingsFile(folder / "set", Options{}, gbk);
    writeRecord(folder / "temp.txt", {u"whole"});
    fs::create_directories(folder / u"保存");
    fs::create_directories(folder / u"自动备份");
    // Temporaries sit beside the record, the settings and the favourites and in two more
    // subfolders, so removal must reach nested folders; the rows must hold only the entry of the
    // whole temp.txt.
    for (const fs::path& torn : {folder / "temp.txt.tmp~", folder / "set.tmp~", folder / u"固定条目" / u"固定条目.txt.tmp~",
                                 folder / u"保存" / u"list.txt.tmp~", folder / u"自动备份" / u"temp.txt.tmp~"})
        writeFileAtomically(torn, "\xEF\xBB\xBFtorn");
    startApp();
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"whole"});
    std::vector<fs::path> left;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.path().filename().string().ends_with(".tmp~")) left.push_back(e.path());
    // The streamed left.front() is evaluated only when the check fails, that is when left is not
    // empty.
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(LifecycleTest, StartIconFallsBackToTheIconFolder) {
    fs::create_directories(folder / u"图标");
    writeFileAtomically(folder / u"图标" / u"mine.ICO", "x");
    // The folder's main icon is the fallback when no file of the asked name exists.
    writeFileAtomically(folder / u"图标" / u"Tessarin主图标.ico", "x");
    const AppPaths paths{folder};
    // A path from another install: the file of that name in the icon folder, capitals accepted.
    IconChoice c = chooseStartIcon(u"Z:\\nowhere\\mine.ICO", paths);
    EXPECT_EQ(c.path, folder / u"图标" / u"mine.ICO");
    EXPECT_TRUE(c.load);
    // gone.ico is not in the icon folder, so the main icon is chosen, still marked to load.
    c = chooseStartIcon(u"Z:\\nowhere\\gone.ico", paths);
    EXPECT_EQ(c.path, folder / u"图标" / u"Tessarin主图标.ico");
    EXPECT_TRUE(c.load);
}

}  // namespace
}  // namespace tessarin
