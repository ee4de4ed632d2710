/*
 * Drives the file commands through the app fixture, with dialogs, shell and view replaced by
 * fakes. Each file dialog pops the next queued answer, and each yes/no question pops the next
 * queued bool. Opening detects ANSI, UTF-8 with or without the mark, and UTF-16LE. It splits the
 * text into entries, with [[begin]]/[[end]] blocks holding multi-line entries, and refuses what it
 * cannot decode while leaving the list and current file unchanged. Saving keeps an ANSI file ANSI
 * unless a character needs UTF-8; writers picked by filter index decide the encoding and whether
 * the file joins the recent list.
 */
#include <gtest/gtest.h>

#include "app_test_base.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "core/settings_file.h"

using namespace tessarin;
using namespace std::string_literals;

namespace {

class FileCommandsTest : public apptest::AppFixture {
protected:
    // The fixture also exposes these under app->files(); this accessor is used for the calls that
    // return a result.
    FileCommands& files() { return app->fileCommands(); }
    void writeBytes(const std::u16string& name, const std::string& bytes) { writeFileAtomically(file(name), bytes); }
    std::string bytesOf(const std::u16string& name) { return readWholeFile(file(name)); }
    // The filter index is 1-based: 1 is the first filter pair and, in the save dialog, 2 picks the
    // UTF-8 writer.
    void chooseFile(const std::u16string& name, int filterIndex = 1) {
        dialogs.fileAnswers.push_back(FileDialogResult{file(name), filterIndex});
    }
};

const std::string Bom = "\xEF\xBB\xBF";

// Builds UTF-16LE bytes with the FF FE mark, low byte first; for example 'A' (0x0041) becomes 41
// 00.
std::string utf16File(std::u16string_view text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

TEST_F(FileCommandsTest, OpenedUtf16ListIsSavedBackAsUtf8) {
    writeBytes(u"u16.txt", utf16File(u"甲\r\n[[begin]]\r\n乙\r\n丙\r\n[[end]]\r\n\r\n"));
    app->store().setKind(ListKind::Fixed);
    chooseFile(u"u16.txt");
    app->commands().run("menuopen");
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].filter,
              u"txt (含 ANSI,Unicode,UTF-8格式)|*.txt|数据库（*.db）（支持word、htm 带格式文本）|*.db|allfile|*.*");
    EXPECT_EQ(dialogs.requests[0].filterIndex, 1);
    // The block becomes one entry with its inner CRLF kept, and the trailing blank line becomes an
    // empty entry.
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"甲", u"乙\r\n丙", u""}));
    // Opening a file switches the list to the history kind whatever kind it had before.
    EXPECT_EQ(app->store().kind(), ListKind::History);
    EXPECT_EQ(app->files().currentFile, file(u"u16.txt"));

    app->commands().run("menusave");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, u"保存到： u16.txt，你确信吗?");
    EXPECT_EQ(dialogs.shown.back().title, u"保存确认");
    // Although the source was UTF-16, the save writes UTF-8 with the mark and wraps the multi-line
    // entry in its markers again.
    EXPECT_EQ(bytesOf(u"u16.txt"), Bom + "\xE7\x94\xB2\r\n[[begin]]\r\n\xE4\xB9\x99\r\n\xE4\xB8\x99\r\n[[end]]\r\n\r\n");
}

// Made by a script or saved by another editor: UTF-8 without the mark.
TEST_F(FileCommandsTest, AListInUtf8WithoutTheMarkOpensAsUtf8AndIsSavedBackAsUtf8) {
    writeBytes(u"plain.txt", utf16ToUtf8(u"第一条\r\n\U0001F600 second\r\n"));
    // With no mark and text that decodes as UTF-8, the file is read as UTF-8 rather than ANSI.
    ASSERT_TRUE(files().openAsHistory(file(u"plain.txt")));
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"第一条", u"\U0001F600 second"}));
    addRows({u"三"});
    app->commands().run("menusave");
    // A character that GBK has no place for stays.
    EXPECT_EQ(bytesOf(u"plain.txt"), Bom + utf16ToUtf8(u"第一条\r\n\U0001F600 second\r\n三\r\n"));
}

TEST_F(FileCommandsTest, SaveKeepsAnsiAndAsksOnlyInTheHistoryView) {
    writeBytes(u"a.txt", "one\r\n");
    ASSERT_TRUE(files().openAsHistory(file(u"a.txt"))) << (dialogs.shown.empty() ? std::string("none") : utf16ToUtf8(dialogs.shown[0].text));
    addRows({u"两"});
    // The queued false answers the save confirmation.
    dialogs.answers.push_back(false);
    app->commands().run("menusave");
    EXPECT_EQ(bytesOf(u"a.txt"), "one\r\n");  // Cancel changes nothing

    // With no answer queued the save goes ahead, and the added row is written in the ANSI code
    // page because it fits there.
    app->commands().run("menusave");
    EXPECT_EQ(bytesOf(u"a.txt"), "one\r\n\xC1\xBD\r\n");

    // The confirmation is asked only in the history view, so no new box may appear here.
    app->store().setKind(ListKind::Fixed);
    const auto asked = dialogs.shown.size();
    app->commands().run("menusave");
    EXPECT_EQ(dialogs.shown.size(), asked);
}

TEST_F(FileCommandsTest, SaveWithoutFileAsksForOneAndUsesTheChosenWriter) {
    addRows({u"x", u"y\r\nz"});
    // A cancelled file dialog ends the save without writing anything.
    dialogs.fileAnswers.push_back(std::nullopt);
    app->commands().run("menusave");
    EXPECT_FALSE(std::filesystem::exists(file(u"new.txt")));

    chooseFile(u"new.txt", 2);
    app->commands().run("menusave");
    EXPECT_EQ(dialogs.requests.back().filter,
              u"ANSI无格式文本文件(*.txt)|*.txt|多语言utf-8的文本文件(*.txt)|*.txt|数据库（*.db）（支持word、htm 带格式文本）|*.db");
    EXPECT_EQ(bytesOf(u"new.txt"), Bom + "x\r\n[[begin]]\r\ny\r\nz\r\n[[end]]\r\n");
    EXPECT_EQ(app->files().currentFile, file(u"new.txt"));
    EXPECT_EQ(app->files().saveFile, file(u"new.txt"));
    EXPECT_TRUE(app->files().recentFiles.empty());  // the UTF-8 writer does not register

    chooseFile(u"ansi.txt", 1);
    app->commands().run("menulincun");
    EXPECT_EQ(bytesOf(u"ansi.txt"), "x\r\n[[begin]]\r\ny\r\nz\r\n[[end]]\r\n");
    EXPECT_EQ(app->files().recentFiles, std::vector<std::filesystem::path>{file(u"ansi.txt")});

    // This command's dialog starts on the UTF-8 filter, whatever index was chosen before.
    app->commands().run("N142");
    EXPECT_EQ(dialogs.requests.back().filterIndex, 2);
}

TEST_F(FileCommandsTest, EmptyListSavedAsUtf8LoadsAsEmpty) {
    chooseFile(u"e.txt", 2);
    app->commands().run("menulincun");
    // An empty list saved as UTF-8 is the mark alone.
    EXPECT_EQ(bytesOf(u"e.txt"), Bom);
    addRows({u"old"});
    // Loading replaces the existing rows, so the earlier row is gone.
    ASSERT_TRUE(files().openAsHistory(file(u"e.txt")));
    EXPECT_EQ(app->store().count(), 0);
}

TEST_F(FileCommandsTest, RecentFilesOnceInOrderAndClearable) {
    writeBytes(u"r1.txt", "a\r\n");
    writeBytes(u"r2.txt", "b\r\n");
    // Reopening r1.txt neither adds it again nor moves it, so the list keeps first-open order.
    for (const auto* name : {u"r1.txt", u"r2.txt", u"r1.txt"}) {
        chooseFile(name);
        app->commands().run("menuopen");
    }
    EXPECT_EQ(app->files().recentFiles, (std::vector<std::filesystem::path>{file(u"r1.txt"), file(u"r2.txt")}));
    files().openRecent(0);
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"a"});
    app->commands().run("qinkonglisiwen");
    EXPECT_TRUE(app->files().recentFiles.empty());
}

TEST_F(FileCommandsTest, OpenRefusesWhatItCannotLoadAndKeepsTheList) {
    addRows({u"kept"});
    app->files().currentFile = file(u"before.txt");
    // Each attempt below fails in its own way. The cancel and the .csv picked through "allfile"
    // show nothing. The missing file, the big-endian UTF-16 mark and the invalid UTF-8 sequence
    // each show one box, hence three boxes.
    dialogs.fileAnswers.push_back(std::nullopt);
    app->commands().run("menuopen");
    writeBytes(u"data.csv", "a\r\n");
    chooseFile(u"data.csv", 3);  // "allfile": only .txt files are opened
    app->commands().run("menuopen");
    chooseFile(u"missing.txt");
    app->commands().run("menuopen");
    writeBytes(u"be.txt", "\xFE\xFF\x00\x41");
    chooseFile(u"be.txt");
    app->commands().run("Unicode1");
    writeBytes(u"bad8.txt", Bom + "ok\r\n\xC3\x28\r\n");
    chooseFile(u"bad8.txt");
    app->commands().run("menuopen");

    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"kept"});
    EXPECT_EQ(app->files().currentFile, file(u"before.txt"));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].kind, fakes::FakeDialogs::Shown::Error);  // the system's text
    EXPECT_EQ(dialogs.shown[1].text, kUnknownFormatMessage);
    EXPECT_EQ(dialogs.shown[2].text.substr(0, ListLoader::UndecodableMessage.size()), ListLoader::UndecodableMessage);
}

TEST_F(FileCommandsTest, BlockFormatMessagesFallBetweenEntries) {
    // The same body is tried without and with the mark, so the ANSI and UTF-8 readers must report
    // the same messages in file order and still yield every line as an entry.
    const std::string body = "a\r\n[[begin]]\r\nb\r\n[[begin]]\r\nc\r\n[[begin]]\r\nd\r\n";
    for (const std::string& bytes : {body, Bom + body}) {
        dialogs.shown.clear();
        writeBytes(u"blocks.txt", bytes);
        ASSERT_TRUE(files().openAsHistory(file(u"blocks.txt")));
        EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
        EXPECT_EQ(dialogs.texts(), (std::vector<std::u16string>{std::u16string(kRepeatedBeginMessage),
                                                                std::u16string(kMissingEndMessage),
                                                                std::u16string(kMissingEndMessage)}));
    }
}

TEST_F(FileCommandsTest, MoreThan100001EntriesStopWithTheMessage) {
    std::string bytes;
    // Three lines more than the capacity: the store stops one past EntryCapacity, and the last
    // kept text shows that EntryCapacity is 100000.
    for (int i = 0; i < HistoryStore::EntryCapacity + 3; ++i) bytes += std::to_string(i) + "\r\n";
    writeBytes(u"big.txt", bytes);
    ASSERT_TRUE(files().openAsHistory(file(u"big.txt")));
    EXPECT_EQ(app->store().count(), HistoryStore::EntryCapacity + 1);
    EXPECT_EQ(app->store().text(HistoryStore::EntryCapacity), u"100000");
    EXPECT_EQ(dialogs.texts(), std::vector<std::u16string>{std::u16string(ListLoader::TooManyMessage)});
    // After the long load the caption returns to the program name and the progress display is
    // hidden.
    EXPECT_EQ(view.captionText, u"Tessarin");
    EXPECT_FALSE(view.progressVisible);
}

TEST_F(FileCommandsTest, ExitRecordBecomesListAndArchive) {
    writeBytes(u"temp.txt", "p\r\nq\r\n");
    // Folder mode is switched on first, so the check below shows that importing the exit record
    // turns it off and resets the font style.
    setActivationMode(app->options(), view, ActivationMode::Folder);
    app->commands().run("daorutemp");
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"p", u"q"}));
    ASSERT_EQ(app->store().archive().size(), 2u);
    EXPECT_EQ(*app->store().archive()[1].text, u"q");
    // Archive entries made from the record hold text, not packages.
    EXPECT_FALSE(app->store().archive()[1].package);
    EXPECT_FALSE(app->options().folderMode);
    EXPECT_EQ(view.style, ListFontStyle::Normal);
    EXPECT_EQ(app->files().currentFile, file(u"temp.txt"));
}

TEST_F(FileCommandsTest, SaveToAutoSaveFileAsksAndWritesUtf8) {
    addRows({u"s"});
    // The first run is refused and writes nothing; the second is accepted.
    dialogs.answers = {false, true};
    app->commands().run("me");
    EXPECT_FALSE(std::filesystem::exists(app->paths().autoSaveFile()));
    app->commands().run("me");
    EXPECT_EQ(dialogs.shown.back().title, u"覆盖选择");
    EXPECT_EQ(readWholeFile(app->paths().autoSaveFile()), Bom + "s\r\n");
}

TEST_F(FileCommandsTest, SingleEntrySave) {
    addRows({u"a\r\nb"});
    // With nothing selected the command stops with an error box before any file dialog.
    app->commands().run("danxianglincun");
    EXPECT_EQ(dialogs.shown.back().text, u"没有选中一个项目，请选择一个项目");
    EXPECT_EQ(dialogs.shown.back().title, u"出错");
    app->store().select(0);
    chooseFile(u"one8.txt", 2);
    app->commands().run("danxianglincun");
    chooseFile(u"one.txt", 1);
    app->commands().run("danxianglincun");
    EXPECT_EQ(bytesOf(u"one8.txt"), Bom + "a\r\nb\r\n");
    EXPECT_EQ(bytesOf(u"one.txt"), "a\r\nb\r\n");
}

TEST_F(FileCommandsTest, CurrentFileCommandsAndEditorHandOff) {
    // Each failure shows a box instead of calling the shell. The file name is empty at first, the
    // file is unsaved, then the named file or temp.txt is missing.
    app->commands().run("xiansiwenjianmin");
    app->commands().run("bianjidangqian");
    app->files().currentFile = file(u"gone.txt");
    app->commands().run("bianjidangqian");
    app->commands().run("bianzhitemp");
    EXPECT_EQ(dialogs.texts(), (std::vector<std::u16string>{
                                   u"当前文件名为空，请先保存", u"文件未保存，请先保存",
                                   u"文件不存在  " + pathToU16(file(u"gone.txt")),
                                   u"文件不存在  " + pathToU16(file(u"temp.txt"))}));
    EXPECT_TRUE(shell.calls.empty());

    writeBytes(u"temp.txt", "t\r\n");
    app->commands().run("bianzhitemp");
    app->commands().run("shizhongjishiben");
    app->commands().run("bianzhitemp");
    const std::u16string temp = pathToU16(file(u"temp.txt"));
    // Without the setting the shell gets an empty program and the bare path; after
    // shizhongjishiben it gets notepad.exe with the path in quotes.
    EXPECT_EQ(shell.calls, (std::vector<fakes::FakeShell::Call>{{u"", temp, true},
                                                                 {u"notepad.exe", u"\"" + temp + u"\"", true}}));
}

TEST_F(FileCommandsTest, SampleTablesSwitchTheModes) {
    // Every sample table is written first, so each mode command finds its file.
    std::filesystem::create_directories(app->paths().sampleTables());
    for (const auto& t : SampleTables)
        writeFileAtomically(app->paths().sampleTables() / std::filesystem::path(t.file), "C:\\windows\r\n");
    // Each table command sets its own mode, list style and hint text; N310 returns to the plain
    // mode and opens the third table.
    app->commands().run("menudakaiwenjianjia");
    EXPECT_TRUE(app->options().folderMode);
    EXPECT_EQ(view.style, ListFontStyle::Bold);
    EXPECT_EQ(view.edit, u"双击下列文件夹地址可以打开文件夹 必须先选择(打开文件夹有效)");
    app->commands().run("menuopen3");
    EXPECT_FALSE(app->options().folderMode);
    EXPECT_TRUE(app->options().addressMode);
    EXPECT_EQ(view.style, ListFontStyle::Underline);
    EXPECT_EQ(view.edit, u"双击下列地址可以用IE打开 必须先选择打开网络地址(有效)");
    app->commands().run("N310");
    EXPECT_FALSE(app->options().addressMode);
    EXPECT_EQ(view.style, ListFontStyle::Normal);
    EXPECT_EQ(app->files().currentFile, app->paths().sampleTables() / std::filesystem::path(u"样例表格3_秋风习习.txt"));
}

// The tables shipped in AppFolder are ANSI (GBK) files that read without format messages.
TEST(SampleTableFiles, ShippedTablesReadCleanly) {
    // The tables are read from the source tree, not the test folder.
    const auto folder = std::filesystem::path(TESSARIN_SOURCE_DIR) / "assets" / "AppFolder" /
                        std::filesystem::path(u"样例表格");
    fakes::IconvCodepage codepage;
    for (const auto& t : SampleTables) {
        SCOPED_TRACE(std::filesystem::path(t.file).string());
        const std::string bytes = readWholeFile(folder / std::filesystem::path(t.file));
        // Only the first two bytes are given, so a file without a mark is classed as ANSI.
        EXPECT_EQ(detectEncodingFromHead(bytes.substr(0, 2)), TextEncoding::Ansi);
        int messages = 0, entries = 0;
        auto reader = EntryReader::ansi(bytes, codepage, [&](std::u16string_view) { ++messages; });
        std::u16string text;
        while (reader.next(text)) {
            ++entries;
            EXPECT_EQ(text.find(u'?'), std::u16string::npos);
        }
        EXPECT_EQ(messages, 0);
        // At least six entries per table, and no reader message, show that each shipped table
        // parses as intended.
        EXPECT_GE(entries, 6);
    }
}

}  // namespace

namespace {

// The save goes through a temporary file beside the target: when that cannot be made, the
// previous file stays whole and the system's error text is shown.
TEST_F(FileCommandsTest, FailedSaveLeavesThePreviousFileWhole) {
    writeBytes(u"keep.txt", "old\r\n");
    ASSERT_TRUE(files().openAsHistory(file(u"keep.txt")));
    addRows({u"new"});
    // A folder with the temporary file's name makes creating the temporary file fail before the
    // target is touched.
    std::filesystem::create_directories(file(u"keep.txt.tmp~"));  // blocks the temporary file
    app->commands().run("menusave");
    EXPECT_EQ(bytesOf(u"keep.txt"), "old\r\n");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().kind, fakes::FakeDialogs::Shown::Error);
    EXPECT_NE(dialogs.shown.back().text.find(u"keep.txt"), std::u16string::npos);
}

}  // namespace

namespace {

TEST_F(FileCommandsTest, OpenAndSaveDialogsStartInTheSaveFolder) {
    // Reading a default settings file sets the save folder that every dialog below starts in.
    writeSettingsFile(app->paths().settingsFile(), Options{}, codepage);
    app->lifecycle().readSettings();
    for (const char* command : {"menuopen", "Unicode1", "menulincun", "N142", "danxianglincun"}) {
        dialogs.requests.clear();
        // A fresh row is added and selected on each pass so that single-entry save has a selection
        // and every command reaches its dialog.
        app->store().addRow(makeText(u"an entry"));
        app->store().select(0);
        ASSERT_TRUE(runCommand(command)) << command;
        ASSERT_EQ(dialogs.requests.size(), 1u) << command;
        EXPECT_EQ(dialogs.requests[0].initialDir, dir / u"保存") << command;
    }
}

}  // namespace
