// The menu items of the list databases, the encryption and the spreadsheet import, run by their
// names as the menus, the keys and automation run them.
#include <gtest/gtest.h>

#include "core/list_database.h"
#include "storage_fixture.h"

using namespace tessarin;

namespace {

using Texts = std::vector<std::u16string>;

class StorageCommandsTest : public apptest::StorageFixture {
protected:
    bool checked(std::string_view name) { return app->commands().find(name)->isChecked(); }
    // A command and the background work it may start, to the end: the message loop runs.
    bool runCommand(std::string_view name) {
        const bool found = support::AppOnFakes::runCommand(name);
        loop.runPending();
        return found;
    }
};

TEST_F(StorageCommandsTest, EncryptionItemsAndTheirKeysWorkOnTheList) {
    // All four do nothing on an empty list.
    for (const char* name : {"jiami", "jiemi", "congfujiami", "congfujiemi"}) ASSERT_TRUE(runCommand(name));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(dialogs.inputRequests.empty());

    addRow(u"机密 text");
    runCommand("congfujiami");  // F4 before any password
    EXPECT_EQ(shownTexts(), Texts{u"在本软件本次启动以内，一次加密与一次解密都没有，无法重复加解密！"});

    dialogs.inputAnswers = {u"口令", u"口令"};
    runCommand("jiami");
    const std::u16string sealed = app->store().text(0);
    EXPECT_NE(sealed, u"机密 text");
    dialogs.answers = {true};  // the decryption password is the encryption password
    runCommand("congfujiemi");  // F5
    EXPECT_EQ(rowTexts(), Texts{u"机密 text"});
    EXPECT_TRUE(app->lifecycle().decryptionUsed);
    runCommand("congfujiami");  // F4 again: the same ciphertext without asking
    EXPECT_EQ(rowTexts(), Texts{sealed});
}

TEST_F(StorageCommandsTest, SwitchItemsShowAndSwitchTheirOptions) {
    struct Case {
        const char* name;
        bool Options::*option;
        bool atStart;
    };
    const Case cases[] = {
        {"menu_tuicubaocunweisujuku", &Options::exitRecordAsDatabase, false},
        {"jinjiajiemiyitiao", &Options::encryptCurrentOnly, false},
        {"qiangjiamigeshi", &Options::strongEncryption, false},
        {"anhangdaoru", &Options::importByRows, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app->options().*c.option, c.atStart) << c.name;
        EXPECT_EQ(checked(c.name), c.atStart) << c.name;
        runCommand(c.name);
        EXPECT_EQ(app->options().*c.option, !c.atStart) << c.name;
        EXPECT_EQ(checked(c.name), !c.atStart) << c.name;
    }
}

TEST_F(StorageCommandsTest, DatabaseAndSpreadsheetItemsOpenTheirDialogs) {
    addRow(u"甲", packageOf(u"甲"));
    addRow(u"乙");
    dialogs.fileAnswers.push_back(FileDialogResult{file(u"list.db"), 3});
    runCommand("baocunweisujuku");
    EXPECT_EQ(dialogs.requests.back().filterIndex, 3);

    app->store().clearRows();
    dialogs.fileAnswers.push_back(FileDialogResult{file(u"list.db"), 2});
    runCommand("daorusujuku");
    EXPECT_EQ(dialogs.requests.back().filterIndex, 2);
    EXPECT_EQ(rowTexts(), (Texts{u"甲", u"乙"}));
    EXPECT_EQ(rowPackages(), (std::vector<bool>{true, false}));

    // "单项文本另存为。。。" with the database filter: the selected entry alone, with its package.
    app->store().select(0);
    dialogs.fileAnswers.push_back(FileDialogResult{file(u"one.db"), 3});
    runCommand("danxianglincun");
    const ListDatabaseContent one = readListDatabase(file(u"one.db"), 10);
    ASSERT_EQ(one.entries.size(), 1u);
    EXPECT_EQ(*one.entries[0].text, u"甲");
    ASSERT_NE(one.entries[0].package, nullptr);
    EXPECT_EQ(*one.entries[0].package, *packageOf(u"甲"));

    // "导入上次退出保存记录" with the exit record kept as a database reads the database.
    writeListDatabase(app->paths().exitDatabase(), std::vector<HistoryEntry>{{makeText(u"丙"), packageOf(u"丙"), false}},
                      {});
    app->options().exitRecordAsDatabase = true;
    runCommand("daorutemp");
    EXPECT_EQ(rowTexts(), Texts{u"丙"});
    EXPECT_EQ(rowPackages(), std::vector<bool>{true});

    dialogs.fileAnswers.push_back(std::nullopt);
    runCommand("EXCEL1");
    EXPECT_EQ(dialogs.requests.back().defaultExt, u"XLS ");
    EXPECT_EQ(rowTexts(), Texts{u"丙"});  // a cancelled import leaves the list
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
