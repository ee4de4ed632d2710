// The template window's logic over a fake window and a real template database in the program's
// folder: filling, the editing actions and their checks, moving by drag and drop, the ways a text
// leaves the window, the options and Alt+D.
#include <gtest/gtest.h>

#include "app_test_base.h"
#include "base/files.h"
#include "base/sqlite.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "support/template_database.h"

namespace tessarin::apptest {
namespace {

using Texts = std::vector<std::u16string>;
using Shown = fakes::FakeDialogs::Shown;

using Row = support::TemplateTestRow;

// Builds on AppFixture, whose app, loop, dialogs, sound, clipboard and other fakes every test
// uses; the helpers below read and write the template table directly, so each test can compare the
// stored rows with what the fake window holds.
class TemplateWindowTest : public AppFixture {
protected:
    // Places an auto-paste sound file in the sound folder under dir before each test; the
    // double-click test expects exactly this file name among the played sounds.
    TemplateWindowTest() { touch(dir / u"音效" / u"自动粘贴.wav"); }

    // The path comes from Templates itself, so the tests write the file exactly where the app
    // reads it.
    std::filesystem::path database() const { return Templates::databaseFile(app->paths()); }
    void makeDatabase(const std::vector<Row>& rows) { support::writeTemplateRows(database(), rows); }
    // The example: two headings, one with a sub-heading.
    void makeExample() {
        // Row fields are id, parent id (0 for top level), caption and text; the highest id is 6,
        // so the next node added is expected to get 7.
        makeDatabase({{1, 0, u"常用语", u""},
                      {2, 1, u"问候", u"你好！"},
                      {3, 1, u"感谢", u"谢谢 \"您\""},
                      {4, 0, u"地址", u""},
                      {5, 4, u"公司", u"某市某路1号"},
                      {6, 5, u"前台", u"电话：0000"}});
    }
    std::vector<Row> stored() const { return support::readTemplateRows(database()); }
    // A fresh read each call, searched linearly; an absent id gives a sentinel row, so EXPECT_EQ
    // fails with a readable value rather than crashing.
    Row storedRow(std::int64_t id) const {
        for (const Row& r : stored())
            if (r.id == id) return r;
        return {-1, -1, u"<none>", u""};
    }

    Templates& templates() { return app->templates(); }
    fakes::FakeTemplateView& window() { return templateWindow; }

    void showWindow() {
        // Lets the fake loop run 100 ms so the worker's rows arrive and the timed batches reach
        // the window before the test looks.
        templates().show();
        loop.runFor(100);
    }
    // The node at a path of captions below the root.
    NodeKey node(std::initializer_list<std::u16string_view> path) {
        // The first caption not found stops the walk with NoNode, so a path through a deleted or
        // moved node gives NoNode, never a stale key.
        NodeKey at = RootKey;
        for (std::u16string_view caption : path) {
            at = window().childNamed(at, caption);
            if (at == NoNode) return NoNode;
        }
        return at;
    }
    void select(std::initializer_list<std::u16string_view> path) {
        const NodeKey key = node(path);
        ASSERT_NE(key, NoNode);
        // Told to Templates as the window would report a change of selection; the key must exist,
        // as asserted above.
        templates().nodeSelected(key);
    }
    void type(const std::u16string& name, const std::u16string& data) {
        // Stands for the user typing into the name and data boxes; the editing actions read these
        // fields.
        window().name = name;
        window().data = data;
    }
    Texts messages() const { return dialogs.texts(); }
    // The one box shown was the standard error box with this text.
    void expectOnlyError(std::u16string_view text) const {
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, Shown::Error);
        EXPECT_EQ(dialogs.shown[0].text, text);
    }
};

// --- filling ---

TEST_F(TemplateWindowTest, TheFirstShowingFillsTheTreeOpenWithImagesAndTheRememberedFonts) {
    makeExample();
    app->options().templateTreeFontName = u"楷体";
    app->options().templateBoxFontSize = 16;
    EXPECT_EQ(window().shows, 0);  // nothing is made before the window is first asked for
    // The menu command shows the window for the first time, which starts the read of the database.
    ASSERT_TRUE(runCommand("dakaifenleimoban"));
    loop.runFor(100);
    EXPECT_TRUE(window().visible);
    // Only the root is at the top; every database row hangs below it.
    ASSERT_EQ(window().top, std::vector<NodeKey>{RootKey});
    EXPECT_EQ(window().items.at(RootKey).caption, u"我的目录");
    EXPECT_EQ(window().captionsUnder(RootKey), (Texts{u"常用语", u"地址"}));
    EXPECT_EQ(window().captionsUnder(node({u"常用语"})), (Texts{u"问候", u"感谢"}));
    EXPECT_EQ(window().captionsUnder(node({u"地址", u"公司"})), (Texts{u"前台"}));
    const auto& item = [&](std::initializer_list<std::u16string_view> path) { return window().items.at(node(path)); };
    // Images as these tests use them: 0 the root, 3 a node with children, 1 a leaf, and 2 a leaf's
    // selected image.
    EXPECT_EQ(window().items.at(RootKey).image, 0);
    EXPECT_EQ(item({u"常用语"}).image, 3);
    EXPECT_EQ(item({u"常用语", u"问候"}).image, 1);
    EXPECT_EQ(item({u"常用语", u"问候"}).selectedImage, 2);
    EXPECT_TRUE(item({u"地址", u"公司"}).expanded);
    // Only the box font's size was remembered, so the tree takes the remembered name 楷体 with the
    // default size 10, and the data box takes the default name 宋体 with the remembered size 16.
    EXPECT_EQ(window().treeFont, (FontChoice{u"楷体", 10}));
    EXPECT_EQ(window().dataFont, (FontChoice{u"宋体", 16}));
    EXPECT_TRUE(window().displayChecked);
    EXPECT_TRUE(messages().empty());

    // Later showings change nothing; hiding keeps the tree and the boxes.
    select({u"常用语", u"问候"});
    EXPECT_EQ(window().name, u"问候");
    EXPECT_EQ(window().data, u"你好！");
    templates().run(TemplateAction::HideWindow);
    EXPECT_FALSE(window().visible);
    // clears counts how often the fake tree was emptied; an unchanged count after showing again
    // means there was no refill.
    const int clears = window().clears;
    showWindow();
    EXPECT_EQ(window().clears, clears);
    // The worker read the database only once across both showings.
    EXPECT_EQ(background.runs, 1);
    EXPECT_EQ(window().data, u"你好！");
}

TEST_F(TemplateWindowTest, AMissingDatabaseIsToldOnceAndTheWindowSaysWhyUntilTheFileIsThere) {
    showWindow();
    // The message is a fixed text followed by the full database path.
    const std::u16string why = u"分类模板数据库文件不存在：" + pathToU16(database());
    expectOnlyError(why);
    EXPECT_TRUE(window().visible);
    EXPECT_EQ(window().status, why);
    EXPECT_EQ(window().captionsUnder(RootKey), Texts{});
    // An action that needs the database says why again, and nothing is created.
    templates().nodeSelected(RootKey);
    type(u"新节点", u"");
    templates().run(TemplateAction::AddSibling);
    // The same error is shown again for the action, and the add creates no file.
    EXPECT_EQ(dialogs.shown.back().text, why);
    EXPECT_FALSE(std::filesystem::exists(database()));
    // Showing again without the file does not repeat the box; with the file it fills.
    const std::size_t boxes = dialogs.shown.size();
    showWindow();
    // The second showing, with the file still missing, adds no box.
    EXPECT_EQ(dialogs.shown.size(), boxes);
    makeExample();
    showWindow();
    EXPECT_EQ(window().captionsUnder(RootKey), (Texts{u"常用语", u"地址"}));
    EXPECT_EQ(window().status, u"");
}

TEST_F(TemplateWindowTest, DamagedFilesAndTablesAreToldInTheirOwnWords) {
    std::filesystem::create_directories(database().parent_path());
    // Bytes that are not SQLite, so opening fails with the damaged-file message.
    writeFileAtomically(database(), "Standard Jet DB, or anything else that is not SQLite");
    showWindow();
    const std::u16string damaged = u"分类模板数据库文件已损坏或不是数据库：" + pathToU16(database());
    EXPECT_EQ(messages(), Texts{damaged});
    EXPECT_EQ(window().status, damaged);

    std::filesystem::remove(database());
    // A valid SQLite file without the Dir table gives a different message from a damaged file.
    sqlite::Database(database(), sqlite::OpenMode::Create).exec("CREATE TABLE Other (x)");
    showWindow();
    const std::u16string noTable =
        u"分类模板数据库中没有分类模板表 Dir（ID, PID, Caption, mytext）：" + pathToU16(database());
    // messages() gathers every box of the test, so the earlier damaged message is still first.
    EXPECT_EQ(messages(), (Texts{damaged, noTable}));
    EXPECT_EQ(window().status, noTable);
    EXPECT_EQ(window().captionsUnder(RootKey), Texts{});
}

TEST_F(TemplateWindowTest, AnEmptyTableShowsTheRootAlone) {
    makeDatabase({});
    showWindow();
    EXPECT_EQ(window().top, std::vector<NodeKey>{RootKey});
    EXPECT_TRUE(window().captionsUnder(RootKey).empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(TemplateWindowTest, RowsWithoutTheirParentOrInACycleAreShownUnderTheRootAndCountForNewNumbers) {
    // Row 50 names a parent 99 that does not exist, and rows 7 and 8 are each other's parent, so
    // neither of them reaches the root.
    makeDatabase({{1, 0, u"正常", u""}, {50, 99, u"孤儿", u""}, {7, 8, u"环甲", u""}, {8, 7, u"环乙", u""}});
    showWindow();
    // They appear in id order 1, 7, 50, not in the order they were written; the cycle is broken at
    // 环甲, which keeps 环乙 as its child.
    EXPECT_EQ(window().captionsUnder(RootKey), (Texts{u"正常", u"环甲", u"孤儿"}));
    EXPECT_EQ(window().captionsUnder(node({u"环甲"})), Texts{u"环乙"});
    templates().nodeSelected(RootKey);
    type(u"新", u"");
    templates().run(TemplateAction::AddSibling);
    // The new row gets 51, one above the highest id 50, although 孤儿 hangs at the wrong place.
    EXPECT_EQ(storedRow(51), (Row{51, 0, u"新", u""}));
}

TEST_F(TemplateWindowTest, ALargeTreeReachesTheWindowInBatchesBetweenWhichTheWindowAnswers) {
    std::vector<Row> rows;
    // Ids 1 to 10 are top level; every other id i goes under (i % 10) + 1, so each top node gets
    // 249 children.
    for (int i = 1; i <= 2500; ++i) rows.push_back({i, i <= 10 ? 0 : (i % 10) + 1, u"n" + toU16(i), u""});
    makeDatabase(rows);
    // hold keeps the worker's rows back, so the test can look at the window before they arrive.
    background.hold = true;
    templates().show();
    EXPECT_TRUE(templates().filling());
    EXPECT_EQ(window().items.size(), 1u);  // the root, while the worker reads
    background.release();
    loop.runPending();  // the rows arrive: the first batch goes in at once, the rest by the timer
    // After the first batch the window holds the root plus FillBatch nodes, and the fill is still
    // running.
    EXPECT_EQ(window().items.size(), 1u + Templates::FillBatch);
    EXPECT_TRUE(templates().filling());
    loop.runFor(50);
    EXPECT_FALSE(templates().filling());
    // 2501 is the root plus the 2500 rows; tree() below counts the rows without the root.
    EXPECT_EQ(window().items.size(), 2501u);
    EXPECT_EQ(templates().tree().size(), 2500u);
}

TEST_F(TemplateWindowTest, ChangingTheTreeWhileAFillRunsFinishesTheFillFirst) {
    makeExample();
    background.hold = true;
    templates().show();
    templates().nodeSelected(RootKey);
    type(u"中途", u"");
    // The add while the worker is held must first finish the fill, as the next check shows.
    templates().run(TemplateAction::AddSibling);
    EXPECT_FALSE(templates().filling());
    EXPECT_EQ(window().captionsUnder(RootKey), (Texts{u"常用语", u"地址", u"中途"}));
    // The worker's rows, read before the new row, are dropped when they arrive.
    background.release();
    loop.runFor(100);
    EXPECT_EQ(window().captionsUnder(RootKey), (Texts{u"常用语", u"地址", u"中途"}));
    // The new row is numbered 7, one above the example's highest id 6.
    EXPECT_EQ(storedRow(7), (Row{7, 0, u"中途", u""}));
}

// --- adding, with the checks ---

TEST_F(TemplateWindowTest, AddingASiblingOfTheRootMakesATopLevelNodeNumberedAboveTheHighest) {
    makeExample();
    showWindow();
    // Cleared so that only this action's sound is counted.
    sound.played.clear();
    templates().nodeSelected(RootKey);
    type(u"  新标题  ", u"正文");
    templates().run(TemplateAction::AddSibling);
    // Surrounding spaces are trimmed, and a sibling of the root gets parent id 0.
    EXPECT_EQ(storedRow(7), (Row{7, 0, u"新标题", u"正文"}));
    EXPECT_EQ(window().captionsUnder(RootKey), (Texts{u"常用语", u"地址", u"新标题"}));
    EXPECT_EQ(window().items.at(node({u"新标题"})).image, 1);
    // A successful add plays this sound.
    EXPECT_EQ(sound.played, Texts{u"鸟叫.wav"});
    EXPECT_TRUE(messages().empty());

    select({u"常用语", u"感谢"});
    type(u"道歉", u"对不起");
    templates().run(TemplateAction::AddSibling);
    // A sibling of 感谢 takes 感谢's parent id 1 and the next id 8.
    EXPECT_EQ(storedRow(8), (Row{8, 1, u"道歉", u"对不起"}));
    EXPECT_EQ(window().captionsUnder(node({u"常用语"})), (Texts{u"问候", u"感谢", u"道歉"}));
}

TEST_F(TemplateWindowTest, AddingAChildHangsItUnderTheNodeWhichShowsItHasChildren) {
    makeExample();
    showWindow();
    select({u"常用语", u"问候"});
    type(u"早上好", u"早上好！");
    templates().run(TemplateAction::AddChild);
    // The parent id 2 is the id of 问候.
    EXPECT_EQ(storedRow(7), (Row{7, 2, u"早上好", u"早上好！"}));
    EXPECT_EQ(window().captionsUnder(node({u"常用语", u"问候"})), Texts{u"早上好"});
    // 问候 had no children, so its image changes from 1 to 3.
    EXPECT_EQ(window().items.at(node({u"常用语", u"问候"})).image, 3);
    templates().nodeSelected(RootKey);
    type(u"顶层", u"");
    // A child of the root is stored with parent id 0, like a top-level sibling, and the root keeps
    // image 0.
    templates().run(TemplateAction::AddChild);
    EXPECT_EQ(storedRow(8).pid, 0);
    EXPECT_EQ(window().items.at(RootKey).image, 0);
}

TEST_F(TemplateWindowTest, TheChecksOfTheEditingActionsComeInTheirOrderAndChangeNothing) {
    makeExample();
    showWindow();
    const std::u16string notice = u"【注意：当前显示框不显示当前节点的名称和数据】";
    const std::u16string tooLong(31001, u'中');  // 62002 bytes in GBK
    // Each case says whether 问候 is selected, what the boxes hold, which action runs and the one
    // message expected.
    struct Case {
        const char* what;
        bool selectNode;
        std::u16string name, data;
        TemplateAction action;
        std::u16string message;
    };
    // Order of the checks: no selection comes before the length, and the length before a blank
    // name, since the length case has an empty name yet gets the length message.
    const Case cases[] = {
        {"nothing selected", false, u"x", u"y", TemplateAction::AddSibling, u"错误！未选择节点！"},
        {"nothing selected, save", false, u"x", u"y", TemplateAction::SaveData, u"错误！未选择节点！"},
        {"data too long first", true, u"", tooLong, TemplateAction::AddChild,
         u"错误！数据长度太长，大于62000个英文字符，无法执行！\r\r当前数据长度=62002"},
        {"blank name", true, u" \t ", u"y", TemplateAction::AddSibling, u"错误！输入的节点名称为空！"},
        {"blank name, rename", true, u"   ", u"", TemplateAction::Rename, u"错误！节点名称输入框输入的节点名称为空！"},
        {"notice as name", true, notice, u"y", TemplateAction::AddChild, u"错误！输入的节点名称或数据有误！"},
        {"notice as data", true, u"x", notice, TemplateAction::AddSibling, u"错误！输入的节点名称或数据有误！"},
        {"notice saved", true, u"x", notice, TemplateAction::SaveData, u"错误！输入的节点数据有误！"},
    };
    const auto before = stored();
    for (const Case& c : cases) {
        // NoNode leaves nothing selected.
        templates().nodeSelected(c.selectNode ? node({u"常用语", u"问候"}) : NoNode);
        type(c.name, c.data);
        // Cleared on each round, so each case sees exactly its own message and no sound.
        dialogs.shown.clear();
        sound.played.clear();
        templates().run(c.action);
        EXPECT_EQ(messages(), Texts{c.message}) << c.what;
        EXPECT_TRUE(sound.played.empty()) << c.what;
    }
    // No case changed the table, and no child appeared under 问候.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(window().captionsUnder(node({u"常用语", u"问候"})), Texts{});
}

TEST_F(TemplateWindowTest, DataUpToTheLimitIsTakenAndNamesAreCutToTheirBytesWithoutSplittingACharacter) {
    makeExample();
    showWindow();
    select({u"常用语", u"问候"});
    const std::u16string exactly(31000, u'中');  // 62000 bytes
    type(u"a" + std::u16string(150, u'名'), exactly);  // 301 bytes: 249 fit without halving a character
    templates().run(TemplateAction::AddChild);
    EXPECT_TRUE(messages().empty());
    // 1 + 124 × 2 = 249 bytes; a 125th character would need 251 bytes, over 250, so the cut stops
    // before it.
    EXPECT_EQ(storedRow(7).caption, u"a" + std::u16string(124, u'名'));
    EXPECT_EQ(storedRow(7).text, exactly);

    type(std::u16string(300, u'x'), exactly + u"!");
    templates().run(TemplateAction::AddChild);
    // 62001 is the 62000 bytes that fitted plus the one byte of the exclamation mark.
    EXPECT_EQ(messages(), Texts{u"错误！数据长度太长，大于62000个英文字符，无法执行！\r\r当前数据长度=62001"});
    type(std::u16string(300, u'x'), u"");
    templates().run(TemplateAction::AddChild);
    // 300 one-byte characters are cut to exactly 250.
    EXPECT_EQ(storedRow(8).caption, std::u16string(250, u'x'));
}

// --- deleting ---

TEST_F(TemplateWindowTest, DeletingANodeTakesEveryRowBelowItAtAnyDepth) {
    makeExample();
    showWindow();
    select({u"地址"});
    templates().run(TemplateAction::Delete);  // the tool bar and the "编辑" menu never ask
    EXPECT_TRUE(messages().empty());
    // Rows 4, 5 and 6 are all gone: 5 is the child of 4, and 6 is the child of 5.
    EXPECT_EQ(stored(), (std::vector<Row>{{1, 0, u"常用语", u""}, {2, 1, u"问候", u"你好！"}, {3, 1, u"感谢", u"谢谢 \"您\""}}));
    EXPECT_EQ(window().captionsUnder(RootKey), Texts{u"常用语"});
    EXPECT_EQ(templates().tree().size(), 3u);
    // The deleted node was selected, so nothing is selected afterwards.
    EXPECT_EQ(templates().selected(), NoNode);
    // The last child goes: its parent shows it has none.
    select({u"常用语", u"问候"});
    templates().run(TemplateAction::Delete);
    select({u"常用语", u"感谢"});
    templates().run(TemplateAction::Delete);
    // 常用语 lost its last child, so it shows the leaf image 1.
    EXPECT_EQ(window().items.at(node({u"常用语"})).image, 1);
}

TEST_F(TemplateWindowTest, ThePopUpDeleteAsksWhileTheOptionIsOnAndTheRootIsNeverDeleted) {
    makeExample();
    showWindow();
    select({u"常用语", u"问候"});
    // The user declines, so the table keeps its 6 rows.
    dialogs.answers = {false};
    templates().run(TemplateAction::DeleteAsked);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, Shown::Confirm);
    EXPECT_EQ(dialogs.shown[0].text, u"你确信要删除当前节点吗?");
    EXPECT_EQ(dialogs.shown[0].title, u"删除节点确认");
    EXPECT_EQ(stored().size(), 6u);

    // The confirm option is on by default, and running it toggles it off.
    ASSERT_TRUE(templates().checked(TemplateAction::ConfirmOption));
    templates().run(TemplateAction::ConfirmOption);
    EXPECT_FALSE(templates().checked(TemplateAction::ConfirmOption));
    dialogs.shown.clear();
    templates().run(TemplateAction::DeleteAsked);
    EXPECT_TRUE(messages().empty());
    // Without asking, only 问候 goes, since it has no children.
    EXPECT_EQ(stored().size(), 5u);

    templates().nodeSelected(RootKey);
    sound.played.clear();
    templates().run(TemplateAction::Delete);
    // The root is refused with an error box and without the success sound.
    expectOnlyError(u"禁止删除根节点！");
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(stored().size(), 5u);
}

// --- names and data ---

TEST_F(TemplateWindowTest, RenamingTakesTheTrimmedNameAndAnInPlaceEditTakesItsTextAsItIs) {
    makeExample();
    showWindow();
    select({u"常用语"});
    // Rename takes only the name box and ignores the data box.
    type(u"  客套话 ", u"ignored");
    templates().run(TemplateAction::Rename);
    EXPECT_EQ(storedRow(1), (Row{1, 0, u"客套话", u""}));
    EXPECT_EQ(window().items.at(node({u"客套话"})).caption, u"客套话");

    // EditLabel starts an in-place edit on the selected node.
    templates().run(TemplateAction::EditLabel);
    EXPECT_EQ(window().editing, node({u"客套话"}));
    // Quotes, a percent sign, an emoji and the surrounding spaces are all kept as typed, unlike
    // the trimmed rename.
    const std::u16string edited = u" \"引号\" 100% 😀 ";
    EXPECT_TRUE(templates().labelEdited(node({u"客套话"}), edited));
    EXPECT_EQ(storedRow(1).caption, edited);
    // nullopt stands for a cancelled edit: it returns false and stores nothing.
    EXPECT_FALSE(templates().labelEdited(node({u"地址"}), std::nullopt));  // cancelled
    EXPECT_EQ(storedRow(4).caption, u"地址");
}

TEST_F(TemplateWindowTest, TheRootsLabelChangesOnScreenOnlyAndTheNextFillShowsItsOwnCaption) {
    makeExample();
    showWindow();
    const auto before = stored();
    // Only the in-memory tree takes the new root caption; the table is unchanged.
    EXPECT_TRUE(templates().labelEdited(RootKey, u"全部"));
    EXPECT_EQ(templates().tree().caption(RootKey), u"全部");
    EXPECT_EQ(stored(), before);
    // The next run of the window fills the tree again: the root is "我的目录".
    App again(ports(), AppPaths{dir});
    again.templates().show();
    loop.runFor(100);
    EXPECT_EQ(window().items.at(RootKey).caption, u"我的目录");
}

TEST_F(TemplateWindowTest, SavingDataStoresItUnchangedAndTheRootKeepsNone) {
    makeExample();
    showWindow();
    select({u"常用语", u"问候"});
    const std::u16string data = std::u16string(61990, u'x') + u"\"q\"\r\n";  // 61999 bytes
    window().data = data;
    templates().run(TemplateAction::SaveData);
    // The text is stored exactly, quotes and CR LF included, and the caption is untouched.
    EXPECT_EQ(storedRow(2).text, data);
    EXPECT_EQ(storedRow(2).caption, u"问候");

    templates().nodeSelected(RootKey);
    dialogs.shown.clear();
    templates().run(TemplateAction::SaveData);
    // Saving data on the root is refused with this error box alone.
    expectOnlyError(u"禁止修改根节点！");
}

TEST_F(TemplateWindowTest, AppendingPutsTheBoxUnderTheStoredDataAndLeavesTheBoxAsItWas) {
    makeExample();
    showWindow();
    select({u"常用语", u"问候"});
    window().data = u"第二行";
    templates().run(TemplateAction::AppendData);
    // The stored text and the box are joined with CR LF; the box itself keeps its text.
    EXPECT_EQ(storedRow(2).text, u"你好！\r\n第二行");
    EXPECT_EQ(window().data, u"第二行");
    // The combined text over the limit (14 stored bytes, CR LF, 61994 bytes of the box): its length
    // is told and nothing is stored.
    window().data = std::u16string(30997, u'中');
    templates().run(TemplateAction::AppendData);
    // The reported length is the combined 62010, not the box's 61994.
    EXPECT_EQ(messages(), Texts{u"错误！数据长度太长，大于62000个英文字符，无法执行！\r\r当前数据长度=62010"});
    EXPECT_EQ(storedRow(2).text, u"你好！\r\n第二行");
    EXPECT_EQ(window().data, std::u16string(30997, u'中'));
}

// --- moving ---

TEST_F(TemplateWindowTest, DroppingANodeOnAnotherMovesItsBranchThere) {
    makeExample();
    showWindow();
    select({u"地址", u"公司"});
    // The source is closed first, since dropping an open node with children is refused, as the
    // next test shows.
    templates().run(TemplateAction::FoldCurrent);
    templates().dropOn(node({u"常用语"}));
    // Only the moved row's parent id changes; 前台 keeps parent 5 and moves with it.
    EXPECT_EQ(storedRow(5).pid, 1);
    EXPECT_EQ(storedRow(6).pid, 5);
    // In table order among its new siblings, with its own branch, and selected.
    EXPECT_EQ(window().captionsUnder(node({u"常用语"})), (Texts{u"问候", u"感谢", u"公司"}));
    EXPECT_EQ(window().captionsUnder(node({u"常用语", u"公司"})), Texts{u"前台"});
    // 地址 lost its only child, so it shows the leaf image 1.
    EXPECT_EQ(window().items.at(node({u"地址"})).image, 1);
    EXPECT_EQ(templates().selected(), node({u"常用语", u"公司"}));

    // Onto an earlier sibling's place: the table order puts it first.
    select({u"常用语"});
    templates().run(TemplateAction::FoldCurrent);
    // 常用语 (id 1) dropped on 地址 (id 4) leaves 地址 alone under the root.
    templates().dropOn(node({u"地址"}));
    EXPECT_EQ(window().captionsUnder(RootKey), Texts{u"地址"});
    EXPECT_EQ(window().captionsUnder(node({u"地址"})), Texts{u"常用语"});
}

TEST_F(TemplateWindowTest, DropsThatCannotMoveChangeNothing) {
    makeExample();
    showWindow();
    const auto before = stored();
    // An open node with children.
    select({u"地址"});
    // 地址 is open and has children, so the drop is refused with this message.
    templates().dropOn(node({u"常用语"}));
    EXPECT_EQ(messages(), Texts{u"错误！源节点移动时不能展开节点，请折叠源节点再移动！"});
    // Into its own branch (a closed node whose child the user reached anyway).
    templates().run(TemplateAction::FoldCurrent);
    dialogs.shown.clear();
    // 前台 lies inside 地址's own branch.
    templates().dropOn(node({u"地址", u"公司", u"前台"}));
    EXPECT_EQ(messages(), Texts{u"错误！不能把节点移动到它自己的下级节点中！"});
    // Onto its own parent, onto itself, onto nothing: no statement, no word.
    dialogs.shown.clear();
    sound.played.clear();
    // The root is 地址's parent already, so the drop changes nothing.
    templates().dropOn(RootKey);
    templates().dropOn(node({u"地址"}));
    templates().dropOn(NoNode);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(window().captionsUnder(RootKey), (Texts{u"常用语", u"地址"}));
}

// --- a database held by another program ---

TEST_F(TemplateWindowTest, AChangeTheLockedDatabaseRefusesIsToldAndLeavesTreeAndTable) {
    makeExample();
    showWindow();
    // A second connection whose exclusive transaction locks the file, so the app's write fails.
    sqlite::Database other(database(), sqlite::OpenMode::ReadWrite);
    other.exec("BEGIN EXCLUSIVE");
    select({u"常用语", u"问候"});
    type(u"新", u"");
    templates().run(TemplateAction::AddChild);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    EXPECT_EQ(dialogs.shown[0].text, u"本次修改没有写入分类模板数据库，树和数据都未改变。\r\n"
                                     u"分类模板数据库正被其它程序使用（已锁定），请稍后再试：" +
                                         pathToU16(database()));
    // The failed add leaves the tree unchanged as well as the table.
    EXPECT_TRUE(window().captionsUnder(node({u"常用语", u"问候"})).empty());
    other.exec("ROLLBACK");
    EXPECT_EQ(stored().size(), 6u);
}

// --- texts leaving the window ---

TEST_F(TemplateWindowTest, CopyingANameOrDataIsTheProgramsOwnCopyAndMakesNoHistoryEntry) {
    makeExample();
    showWindow();
    select({u"常用语", u"感谢"});
    templates().run(TemplateAction::CopyData);
    // runPending lets the app handle the clipboard change it made itself.
    loop.runPending();
    EXPECT_EQ(clipboardText(), u"谢谢 \"您\"");
    templates().run(TemplateAction::CopyName);
    loop.runPending();
    EXPECT_EQ(clipboardText(), u"感谢");
    // rowTexts() stays empty: the app's own copies make no history entry.
    EXPECT_TRUE(rowTexts().empty());
    // A node without data leaves the clipboard alone.
    select({u"常用语"});
    // 常用语 has no data, so the clipboard keeps 感谢.
    templates().run(TemplateAction::CopyData);
    EXPECT_EQ(clipboardText(), u"感谢");
}

TEST_F(TemplateWindowTest, CopyingIntoTheListMakesAHistoryEntryAndIntoTheFavouritesAFavouriteToo) {
    makeExample();
    std::filesystem::create_directories(app->paths().fixedEntriesFile().parent_path());
    // A favourites file with a UTF-8 byte order mark and one existing line.
    writeFileAtomically(app->paths().fixedEntriesFile(), "\xEF\xBB\xBF" "old\r\n");
    showWindow();
    select({u"常用语", u"问候"});
    templates().run(TemplateAction::CopyDataToList);
    loop.runPending();
    EXPECT_EQ(rowTexts(), Texts{u"你好！"});

    select({u"地址", u"公司"});
    templates().run(TemplateAction::CopyDataToFavourites);
    EXPECT_EQ(rowTexts(), (Texts{u"你好！", u"某市某路1号"}));
    const std::string favourites = readWholeFile(app->paths().fixedEntriesFile());
    // The favourite's text is found among the file's UTF-8 bytes.
    EXPECT_NE(favourites.find(utf16ToUtf8(u"某市某路1号")), std::string::npos);
    EXPECT_TRUE(messages().empty());
}

TEST_F(TemplateWindowTest, AClipboardHeldByAnotherProgramIsToldAndTheBoxesStay) {
    makeExample();
    showWindow();
    select({u"常用语", u"问候"});
    // While another program holds the clipboard, both the copy and the paste fail, one message
    // each.
    clipboard.holdByOther(true);
    templates().run(TemplateAction::CopyData);
    templates().run(TemplateAction::PasteData);
    EXPECT_EQ(messages(), (Texts{u"剪切板正被其它程序占用，请稍后再试！", u"剪切板正被其它程序占用，请稍后再试！"}));
    // The failed paste leaves the data box as it was.
    EXPECT_EQ(window().data, u"你好！");
    clipboard.holdByOther(false);
    // Nothing was copied: the next change is someone else's, and recorded.
    const int rows = app->store().count();
    // copy() stands for another program's copy; it is recorded as one new history row.
    copy(u"你好！");
    EXPECT_EQ(app->store().count(), rows + 1);
}

TEST_F(TemplateWindowTest, DoubleClickingALeafCopiesHidesMinimisesAndPastesWhenAsked) {
    makeExample();
    // Asks for a paste after the double-click.
    app->options().pasteAfterDoubleClick = true;
    showWindow();
    select({u"常用语"});
    // Returns false for a node with children, and the window stays open.
    EXPECT_FALSE(templates().nodeDoubleClicked());  // a node with children only opens or closes
    EXPECT_TRUE(window().visible);

    select({u"常用语", u"问候"});
    sound.played.clear();
    input.clear();
    EXPECT_TRUE(templates().nodeDoubleClicked());
    EXPECT_EQ(clipboardText(), u"你好！");
    EXPECT_FALSE(window().visible);
    EXPECT_TRUE(view.minimized);
    // Ctrl pressed, V pressed, V released, Ctrl released: one Ctrl+V into the program below.
    EXPECT_EQ(input.sent(), (std::vector<KeyEvent>{{vk::Control, 0, false}, {vk::V, 0, false}, {vk::V, 0, true},
                                                   {vk::Control, 0, true}}));
    EXPECT_EQ(sound.played, Texts{u"自动粘贴.wav"});
    // The fake clock has moved at least 500 ms before the paste.
    EXPECT_GE(loop.nowMs(), 500);
    EXPECT_TRUE(rowTexts().empty());
}

TEST_F(TemplateWindowTest, TheMainWindowStaysWhereItIsInFormFillModeOrOnTop) {
    makeExample();
    showWindow();
    select({u"常用语", u"问候"});
    // With stay-on-top on, Enter on a leaf hides the template window but does not minimise the
    // main window.
    app->options().stayOnTop = true;
    templates().enterPressed();
    EXPECT_FALSE(view.minimized);
    EXPECT_FALSE(window().visible);
    EXPECT_TRUE(input.sent().empty());  // no paste unless asked
}

TEST_F(TemplateWindowTest, AddingFromTheClipboardFillsTheBoxesWithTheDisplayOptionOff) {
    makeExample();
    // An empty clipboard: the window opens with empty boxes and the display option off.
    copy(u"");
    runCommand("tianjiadaofenleimoban");
    loop.runFor(100);
    EXPECT_TRUE(window().visible);
    EXPECT_FALSE(templates().displayOption());
    EXPECT_FALSE(window().displayChecked);
    EXPECT_EQ(window().status, u"【注意：当前显示框不显示当前节点的名称和数据】");
    EXPECT_EQ(window().name, u"");
    EXPECT_EQ(window().data, u"");

    const std::u16string text = u"0123456789ABCDEFGHIJ一二三四五六七八九十";  // 40 bytes
    copy(text);
    runCommand("tianjiadaofenleimoban");
    EXPECT_EQ(window().data, text);
    // The name is the first 30 bytes: 20 ASCII characters plus 5 Chinese characters of 2 bytes
    // each.
    EXPECT_EQ(window().name, u"0123456789ABCDEFGHIJ一二三四五六");
    // Selecting a node now leaves the boxes alone.
    select({u"常用语", u"问候"});
    EXPECT_EQ(window().data, text);
    // Turning the display option back on removes the notice and shows the selected node's data.
    templates().displayCheckClicked(true);
    EXPECT_TRUE(templates().checked(TemplateAction::DisplayOption));
    EXPECT_EQ(window().status, u"");
    EXPECT_EQ(window().data, u"你好！");
}

// --- folding, fonts, the data folder ---

TEST_F(TemplateWindowTest, FoldingAndInitialisingOpenAndCloseTheRightNodes) {
    makeExample();
    showWindow();
    // FoldAll closes every node, the root included, and selects the root.
    templates().run(TemplateAction::FoldAll);
    EXPECT_EQ(window().selectedKey, RootKey);
    EXPECT_FALSE(window().items.at(RootKey).expanded);
    EXPECT_FALSE(window().items.at(node({u"地址", u"公司"})).expanded);
    select({u"地址"});
    // UnfoldCurrent opens 地址's whole branch, 公司 included, and leaves 常用语 closed.
    templates().run(TemplateAction::UnfoldCurrent);
    EXPECT_TRUE(window().items.at(node({u"地址", u"公司"})).expanded);
    EXPECT_FALSE(window().items.at(node({u"常用语"})).expanded);
    // Initialise opens only the root and selects it.
    templates().run(TemplateAction::Initialise);
    EXPECT_TRUE(window().items.at(RootKey).expanded);
    EXPECT_FALSE(window().items.at(node({u"地址"})).expanded);
    EXPECT_EQ(templates().selected(), RootKey);
}

TEST_F(TemplateWindowTest, AChosenFontIsAppliedAndRememberedAndCancelKeepsTheOld) {
    makeExample();
    showWindow();
    // The first answer is for the tree font, and the second, nullopt, cancels the data-font
    // choice.
    window().fontAnswers = {FontChoice{u"黑体", 14}, std::nullopt};
    templates().run(TemplateAction::TreeFont);
    // The font dialog is preset with the current font.
    EXPECT_EQ(window().fontPresets.back(), (FontChoice{u"宋体", 10}));
    EXPECT_EQ(window().treeFont, (FontChoice{u"黑体", 14}));
    EXPECT_EQ(app->options().templateTreeFontName, u"黑体");
    EXPECT_EQ(app->options().templateTreeFontSize, 14);
    templates().run(TemplateAction::DataFont);
    EXPECT_EQ(window().fontPresets.back(), (FontChoice{u"宋体", 12}));
    // After the cancel the remembered data-font name stays 宋体.
    EXPECT_EQ(app->options().templateBoxFontName, u"宋体");
}

TEST_F(TemplateWindowTest, TheDataFolderOpensInExplorerFromBothMenus) {
    ASSERT_TRUE(runCommand("fenleimobandata"));
    templates().run(TemplateAction::OpenDataFolder);
    const fakes::FakeShell::Call call{u"Explorer.exe", u"/n," + pathToU16(dir / u"分类模板data"), true};
    // The menu command and the window action give the same call: Explorer with "/n," and the data
    // folder's path.
    EXPECT_EQ(shell.calls, (std::vector<fakes::FakeShell::Call>{call, call}));
}

// --- Alt+D ---

TEST_F(TemplateWindowTest, AltDIsRegisteredAtStartAndShowsTheWindow) {
    // Alt+D is registered at start under this name.
    ASSERT_TRUE(globalHotkeys.registered.count(u"UserDefineHotKey_2"));
    EXPECT_EQ(globalHotkeys.registered.at(u"UserDefineHotKey_2"), (fakes::FakeGlobalHotkeys::Key{hotkey::Alt, 'D'}));
    // Alt+C does not show the template window.
    app->hotkeyPressed(hotkey::Alt, 'C');
    EXPECT_FALSE(window().visible);
    app->hotkeyPressed(hotkey::Alt, 'D');
    EXPECT_TRUE(window().visible);
    // The command toggles the option off and unregisters the key; running it again turns both back
    // on.
    runCommand("kaiqifenleimobankuaijiejian");
    EXPECT_FALSE(app->options().templateHotkey);
    EXPECT_FALSE(globalHotkeys.registered.count(u"UserDefineHotKey_2"));
    runCommand("kaiqifenleimobankuaijiejian");
    EXPECT_TRUE(app->options().templateHotkey);
    // Shutdown unregisters every hotkey but keeps the option.
    app->shutdown();
    EXPECT_TRUE(globalHotkeys.registered.empty());  // Alt+C went too
    EXPECT_TRUE(app->options().templateHotkey);  // kept for the next start
}

TEST_F(TemplateWindowTest, AltDHeldByAnotherProgramIsToldOnceAndTheOptionGoesOff) {
    // Registration is refused as if another program held Alt+D.
    globalHotkeys.refuse = true;
    templates().applyHotkey();
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"开启打开分类模板快捷键（Alt+D）注册热键失败！");
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    // The failure turns the option off, which stops the second call from asking again.
    EXPECT_FALSE(app->options().templateHotkey);
    templates().applyHotkey();  // the main window changing its form asks again only when it is on
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace tessarin::apptest
