// The favourites: loading into positions 1..2048, the nine-item menu, Alt+1..9 pasting into the
// focused window, adding in UTF-8, the commands, and the backup rotation at exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "paste_fixture.h"
#include "support/app_on_fakes.h"
#include "support/unreadable_file.h"

namespace tessarin {
namespace {

using namespace pastetest;
namespace fs = std::filesystem;
using Strings = std::vector<std::u16string>;

// hooks.key takes virtual-key codes, and the Alt key's code is the one vk names Menu.
constexpr std::uint16_t Alt = vk::Menu;

class FixedEntriesTest : public PasteFixture {
protected:
    // Creates the two sound cues the tests look for, with a token "RIFF" body. It then clears what
    // the fixture's own setup showed or played, so each test counts only its own dialogs and
    // sounds.
    FixedEntriesTest() {
        for (const char16_t* cue : {u"固定条目快捷键.wav", u"海浪.wav"}) std::ofstream(folder / u"音效" / cue) << "RIFF";
        dialogs.shown.clear();
        sound.played.clear();
    }
    FixedEntries& fixed() { return app.fixedEntries(); }
    bool played(const std::u16string& cue) const {
        return std::find(sound.played.begin(), sound.played.end(), cue) != sound.played.end();
    }
    fs::path file() { return app.paths().fixedEntriesFile(); }
    // Serialises the texts with writeEntriesUtf8 and replaces the favourites file atomically.
    void writeFavourites(const Strings& texts) {
        std::vector<std::u16string_view> views(texts.begin(), texts.end());
        writeFileAtomically(file(), writeEntriesUtf8(views));
    }
    // Reads positions 1..count() only. Higher positions that a longer earlier file filled are left
    // out.
    Strings loaded() {
        Strings out;
        for (int n = 1; n <= fixed().count(); ++n) out.push_back(fixed().text(n));
        return out;
    }
    // Parses the file on disk apart from FixedEntries: an ANSI file is decoded with the fixture's
    // codepage, a Unicode one with the encoding detected from its head. This lets the tests
    // compare what was written with what was loaded.
    Strings fileEntries() {
        const std::string bytes = readWholeFile(file());
        const TextEncoding enc = detectEncodingFromHead(bytes);
        EntryReader reader = enc == TextEncoding::Ansi ? EntryReader::ansi(bytes, codepage) : EntryReader::unicode(bytes, enc);
        Strings out;
        std::u16string t;
        while (reader.next(t)) out.push_back(t);
        return out;
    }
    // The user presses Alt+digit in another program and lets go of Alt.
    void altDigit(char digit) {
        // Alt and the digit go down, the digit comes up, then Alt comes up. runPending then runs
        // the work these key events queued, including the delayed paste.
        hooks.key(Alt, true, true);
        hooks.key(static_cast<std::uint16_t>(digit), true, true);
        hooks.key(static_cast<std::uint16_t>(digit), false, true);
        hooks.key(Alt, false);
        loop.runPending();
    }
};

TEST_F(FixedEntriesTest, LoadFillsPositionsOneToCountAndKeepsTheHigherOnes) {
    writeFavourites({u"one", u"two", u"three\r\nlines", u"four", u"five"});
    ASSERT_TRUE(fixed().load());
    EXPECT_EQ(loaded(), (Strings{u"one", u"two", u"three\r\nlines", u"four", u"five"}));

    // The file shrinks to three: the menu shows three, Alt+4 still pastes the former fourth.
    writeFavourites({u"uno", u"dos", u"tres"});
    ASSERT_TRUE(fixed().load());
    // count follows the new three-entry file, while positions 4 and 5 keep what the five-entry
    // load put there. Position 6 was never filled, so it reads empty.
    EXPECT_EQ(fixed().count(), 3);
    EXPECT_EQ(app.dynamicItems(DynamicMenu::FixedEntries).size(), 3u);
    EXPECT_EQ(fixed().text(4), u"four");
    EXPECT_EQ(fixed().text(6), u"");
    // The option for Alt+digit is off by default; this command turns it on, so Alt+4 reaches
    // position 4 even though 4 is above count.
    command("kaiqigudinkuaijie");
    altDigit('4');
    EXPECT_EQ(form.pasted, Strings{u"four"});
}

TEST_F(FixedEntriesTest, TheMenuHoldsTheFirstNineAndTheFileAtMost2048) {
    Strings twelve;
    // Entry 2 is sixty characters long, to show how a caption is cut. The others are named 条目1 to
    // 条目12.
    for (int i = 1; i <= 12; ++i) twelve.push_back(i == 2 ? std::u16string(60, u'长') : u"条目" + toU16(i));
    writeFavourites(twelve);
    ASSERT_TRUE(fixed().load());
    const std::vector<DynamicItem> items = app.dynamicItems(DynamicMenu::FixedEntries);
    ASSERT_EQ(items.size(), 9u);
    // A caption is the entry followed by four spaces and the full-width (alt+N). Only nine digits
    // exist, so the menu stops at nine items although twelve entries are loaded.
    EXPECT_EQ(items[0].caption, u"条目1    （alt+1）");
    // The sixty-character entry keeps its first fifty characters before the suffix, with no
    // ellipsis.
    EXPECT_EQ(items[1].caption, std::u16string(50, u'长') + u"    （alt+2）");
    EXPECT_EQ(items[8].caption, u"条目9    （alt+9）");
    EXPECT_EQ(fixed().text(12), u"条目12");

    // An item puts its entry on the clipboard as the program's own change and the window goes.
    const int rowsBefore = app.store().count();
    items[2].run();
    loop.runPending();
    EXPECT_EQ(clipboard.readText(), u"条目3");
    EXPECT_EQ(app.store().count(), rowsBefore) << "not captured again";
    EXPECT_TRUE(view.minimized);

    Strings many;
    // 2050 entries, two past the limit.
    for (int i = 1; i <= 2050; ++i) many.push_back(u"e" + toU16(i));
    writeFavourites(many);
    dialogs.shown.clear();
    ASSERT_TRUE(fixed().load());
    // Going over the limit is told once, yet the load still succeeds: the first 2048 entries are
    // kept and the last two are dropped.
    EXPECT_EQ(dialogs.texts(), Strings{u"固定条目数太多，超过最大数2048"});
    EXPECT_EQ(fixed().count(), 2048);
    EXPECT_EQ(fixed().text(2048), u"e2048");
}

TEST_F(FixedEntriesTest, MissingAndUnknownFilesAreToldAndChangeNothing) {
    writeFavourites({u"kept"});
    ASSERT_TRUE(fixed().load());
    fs::remove(file());
    // A missing file makes load return false and shows the path, leaving the entries already held.
    EXPECT_FALSE(fixed().load());
    EXPECT_EQ(dialogs.texts(), Strings{u"出错！文件不存在：" + pathToU16(file())});
    // A UTF-16 big-endian mark followed by one character, a format the loader refuses.
    writeFileAtomically(file(), std::string("\xFE\xFF\x00\x61", 4));
    EXPECT_FALSE(fixed().load());
    EXPECT_EQ(dialogs.texts().back(), u"出错！固定条目文件为未知格式，无法导入，请将文件转存为ANSI,Unicode,UTF-8格式中的一种");
    // Neither failure touched the entries of the last good load.
    EXPECT_EQ(loaded(), Strings{u"kept"});
}

TEST_F(FixedEntriesTest, AltDigitPastesTheFavouriteWhenTheOptionIsOn) {
    writeFavourites({u"fav 1", u"fav 2", u"fav 3"});
    ASSERT_TRUE(fixed().load());
    setRows({u"history"});
    altDigit('2');
    // With the option off, the hook ignores Alt+digit.
    EXPECT_TRUE(form.pasted.empty()) << "the option is off";

    command("kaiqigudinkuaijie");
    ASSERT_TRUE(app.options().fixedShortcuts);
    const auto start = loop.nowMs();
    altDigit('2');
    EXPECT_EQ(form.pasted, Strings{u"fav 2"});
    // The paste waits ShortcutPasteWaitMs of loop time before it is sent, so the clock has moved
    // at least that far.
    EXPECT_GE(loop.nowMs() - start, FixedEntries::ShortcutPasteWaitMs);
    EXPECT_TRUE(played(u"固定条目快捷键.wav"));
    EXPECT_EQ(rows(), Strings{u"history"}) << "the program's own clipboard change is not recorded";
    // The watchdog's next tick passes without a look: a copy it would bring in waits a tick more.
    auto handler = std::move(clipboard.onChanged);
    clipboard.externalCopyText(u"unheard");
    clipboard.onChanged = std::move(handler);
    // One interval covers only the tick the watchdog skips. The next interval plus
    // WatchdogPatienceMs lets it record the copy.
    loop.runFor(ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(rows(), Strings{u"history"});
    loop.runFor(ClipboardMonitor::WatchdogInterval + ClipboardMonitor::WatchdogPatienceMs);
    loop.runPending();
    EXPECT_EQ(rows(), (Strings{u"history", u"unheard"}));

    // A clipboard that another program holds: nothing is pasted (it would paste what it holds).
    clipboard.holdByOther(true);
    altDigit('1');
    clipboard.holdByOther(false);
    EXPECT_EQ(form.pasted, Strings{u"fav 2"});
    // The copy made after the hold ends is recorded, which shows the failed attempt left nothing
    // that would mark the next change as the program's own.
    clipboard.externalCopyText(u"theirs");
    loop.runPending();
    EXPECT_EQ(rows(), (Strings{u"history", u"unheard", u"theirs"})) << "the next change is someone else's";

    // The same command turns the option off again, so Alt+3 pastes nothing.
    command("kaiqigudinkuaijie");
    altDigit('3');
    EXPECT_EQ(form.pasted, Strings{u"fav 2"});
}

TEST_F(FixedEntriesTest, AddingAppendsInUtf8AndConvertsAnAnsiFileFirst) {
    // An ANSI file in the fixture's codepage, which the first add has to convert.
    std::vector<std::u16string_view> ansi{u"甲"};
    writeFileAtomically(file(), writeEntriesAnsi(ansi, codepage));
    ASSERT_TRUE(fixed().load());
    setRows({u"单行", u"多行\r\n文本"});
    // Selects the multi-line row, index 1, as the entry to add.
    app.store().select(1);
    ASSERT_TRUE(app.commands().find(CommandId::tianjiadaogudintiaomu)->isEnabled());
    command("tianjiadaogudintiaomu");
    // The conversion is announced by a single notice titled 友情提示.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"为了方便保存，固定条目（收藏夹）文件格式将转为utf-8 ");
    EXPECT_EQ(dialogs.shown[0].title, u"友情提示");
    EXPECT_EQ(detectEncoding(file()), TextEncoding::Utf8);
    // The entry with a line break is stored as a [[begin]]/[[end]] block with CRLF line ends and
    // its text in UTF-8.
    EXPECT_NE(readWholeFile(file()).find("[[begin]]\r\n\xE5\xA4\x9A\xE8\xA1\x8C\r\n\xE6\x96\x87\xE6\x9C\xAC\r\n[[end]]\r\n"),
              std::string::npos);
    EXPECT_EQ(fileEntries(), (Strings{u"甲", u"多行\r\n文本"}));
    EXPECT_EQ(loaded(), (Strings{u"甲", u"多行\r\n文本"}));
    EXPECT_TRUE(played(u"海浪.wav"));
    // The conversion showed the fixed view: the new entry is its selected last row.
    EXPECT_TRUE(app.store().fixedViewShown());
    EXPECT_EQ(rows(), (Strings{u"甲", u"多行\r\n文本"}));
    EXPECT_EQ(app.store().selected(), 1);
    EXPECT_FALSE(app.commands().find(CommandId::tianjiadaogudintiaomu)->isEnabled()) << "not from the fixed view";

    // Reading the file again gives the block back as one entry.
    ASSERT_TRUE(fixed().load());
    EXPECT_EQ(loaded(), (Strings{u"甲", u"多行\r\n文本"}));
}

TEST_F(FixedEntriesTest, WhileTheFileCannotBeReadNothingIsAddedAndAltDigitReadsItAgain) {
    writeFavourites({u"fav 1", u"fav 2"});
    ASSERT_TRUE(fixed().load());
    const std::string bytes = readWholeFile(file());
    // makeUnreadable leaves the file in place but unreadable, a different case from a missing
    // file.
    support::makeUnreadable(file());
    EXPECT_FALSE(fixed().load());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::u16string unreadable = u"出错！固定条目文件现在无法读取（可能正被其他程序占用），用到时将再次读取：";
    // Only the start of the notice is compared, because the text goes on after the colon.
    EXPECT_TRUE(dialogs.shown[0].text.starts_with(unreadable));

    // Adding would give the new entry a place the file does not have: it waits for the file.
    setRows({u"to add"});
    app.store().select(0);
    command("tianjiadaogudintiaomu");
    // The refused add shows a second notice with the same start.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(dialogs.shown[1].text.starts_with(unreadable));
    EXPECT_EQ(fixed().count(), 2) << "what the last read found stays";
    EXPECT_FALSE(played(u"海浪.wav"));

    // Alt+2 reads it again once the other program has let go.
    fs::remove(file());
    writeFileAtomically(file(), bytes);
    command("kaiqigudinkuaijie");
    altDigit('2');
    EXPECT_EQ(form.pasted, Strings{u"fav 2"});
    // Alt+2 reads the file again without any new dialog.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    command("tianjiadaogudintiaomu");
    // Now the add works and appends the entry as the third one, both on disk and in memory.
    EXPECT_EQ(fileEntries(), (Strings{u"fav 1", u"fav 2", u"to add"}));
    EXPECT_EQ(fixed().text(3), u"to add");
}

// Copies of the favourites file set aside in "自动备份".
std::vector<fs::path> setAsideFavourites(const AppPaths& paths) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(paths.backupFolder(), ec))
        if (e.path().filename().u16string().starts_with(u"固定条目_未能完整读入_")) out.push_back(e.path());
    return out;
}

TEST_F(FixedEntriesTest, AFileTheFixedViewCannotShowIsNeverWrittenOverWithTheHistory) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string told;  // after the conversion's notice
    };
    // Each case is a favourites file whose format the conversion refuses, paired with the message
    // expected after the conversion notice.
    const Case cases[] = {
        {"UTF-16 big-endian", std::string("\xFE\xFF\x00\x61\x00\x0D\x00\x0A", 8),
         u"出错！文件为未知格式，无法导入，请将文件转存为ANSI,Unicode,UTF-8格式中的一种"},
    };
    for (const Case& c : cases) {
        writeFileAtomically(file(), c.bytes);
        setRows({u"history one", u"history two"});
        app.store().select(1);
        dialogs.shown.clear();
        command("tianjiadaogudintiaomu");
        // The file is byte for byte the same, so the selected history row was not written over it.
        EXPECT_EQ(readWholeFile(file()), c.bytes) << c.what;
        EXPECT_EQ(dialogs.texts(), (Strings{u"为了方便保存，固定条目（收藏夹）文件格式将转为utf-8 ", c.told})) << c.what;
        // The list still shows the history, as the history.
        EXPECT_FALSE(app.store().fixedViewShown()) << c.what;
        EXPECT_EQ(rows(), (Strings{u"history one", u"history two"})) << c.what;
        EXPECT_FALSE(played(u"海浪.wav")) << c.what;
        // An edit of that list is the history's.
        command("N28");
        EXPECT_EQ(readWholeFile(file()), c.bytes) << c.what;
        EXPECT_EQ(app.store().archive().size(), 1u) << c.what;
    }
}

TEST_F(FixedEntriesTest, AFileNotReadCompletelyIsSetAsideBeforeTheFirstWriteOverIt) {
    // Entries after an end-of-file byte 0x1A are not read: converting the file would drop them.
    const std::string ansi = "first\r\nsecond\r\n\x1Athird, after the end\r\n";
    writeFileAtomically(file(), ansi);
    setRows({u"added"});
    app.store().select(0);
    command("tianjiadaogudintiaomu");
    // The original bytes are copied into the backup folder once, before the converted file
    // replaces them.
    const std::vector<fs::path> copies = setAsideFavourites(app.paths());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readWholeFile(copies[0]), ansi);
    // Two notices: first the conversion, then the path of the set-aside copy.
    EXPECT_EQ(dialogs.texts(),
              (Strings{u"为了方便保存，固定条目（收藏夹）文件格式将转为utf-8 ",
                       u"固定条目文件未能完整读入，为防止数据丢失，原文件已备份为：\r\n" + pathToU16(copies[0])}));
    // The rewritten file holds the two entries that were read plus the added one. The line after
    // 0x1A now survives only in the copy.
    EXPECT_EQ(fileEntries(), (Strings{u"first", u"second", u"added"}));

    // The fixed view of such a file: its first edit sets it aside, once.
    fs::remove_all(app.paths().backupFolder());
    writeFileAtomically(file(), ansi);
    command("congxindiaorugudintiaomutxt");
    ASSERT_EQ(rows(), (Strings{u"first", u"second"}));
    dialogs.shown.clear();
    // Two edits in a row. The first makes the single copy and its notice, the second writes with
    // no further copy, and after both the file holds no entries.
    for (int i = 0; i < 2; ++i) {
        app.store().select(0);
        command("N28");
    }
    ASSERT_EQ(setAsideFavourites(app.paths()).size(), 1u);
    EXPECT_EQ(readWholeFile(setAsideFavourites(app.paths())[0]), ansi);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(fileEntries().empty());

    // When no copy can be made the file stays as it is.
    fs::remove_all(app.paths().backupFolder());
    writeFileAtomically(app.paths().backupFolder(), "a file where the folder belongs");
    writeFileAtomically(file(), ansi);
    command("congxindiaorugudintiaomutxt");
    dialogs.shown.clear();
    app.store().select(0);
    command("N28");
    // Without a copy the edit is not written: the file keeps its bytes, and a single notice says
    // so.
    EXPECT_EQ(readWholeFile(file()), ansi);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.starts_with(u"固定条目文件未能完整读入，原文件无法备份，为防止数据丢失，没有写入：\r\n"));
}

TEST_F(FixedEntriesTest, ReloadEditAndFolderCommands) {
    writeFavourites({u"a", u"b"});
    command("congxindiaorugudintiaomutxt");
    EXPECT_TRUE(app.store().fixedViewShown());
    EXPECT_EQ(rows(), (Strings{u"a", u"b"}));
    EXPECT_EQ(fixed().count(), 2);
    // The reload leaves the view with no busy state.
    EXPECT_EQ(view.busyDepth, 0);

    app.options().alwaysNotepad = true;
    command("N115");
    app.options().alwaysNotepad = false;
    command("bianjigudin");
    command("N296");
    ASSERT_EQ(shell.calls.size(), 3u);
    // With alwaysNotepad on, notepad.exe gets the path in quotes. With it off, the shell gets the
    // path alone and unquoted, with no program named.
    EXPECT_EQ(shell.calls[0], (FakeShell::Call{u"notepad.exe", u"\"" + pathToU16(file()) + u"\"", true}));
    EXPECT_EQ(shell.calls[1], (FakeShell::Call{u"", pathToU16(file()), true}));
    // The third call opens the backup folder with explorer.exe, and its last field is false where
    // the first two are true.
    EXPECT_EQ(shell.calls[2], (FakeShell::Call{u"explorer.exe", u"\"" + pathToU16(app.paths().backupFolder()) + u"\"", false}));

    // The option starts on, so the first command turns it off without a word; the second turns it
    // on and shows the notice.
    command("zidongbeifengudin");  // off
    EXPECT_TRUE(dialogs.shown.empty());
    command("zidongbeifengudin");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"友情提示");
    EXPECT_EQ(dialogs.shown[0].text,
              u"软件退出后将自动备份固定条目.txt在【自动备份】文件夹下，保留最近十个版本，若满十个则所有旧备份丢进废弃箱，"
              u"【自动备份】文件夹下的所有内容可全部删除，你自己常清理一下！");
}

// The slots present before an exit, the slot the exit writes, and what went to the waste folder.
struct BackupCase {
    // Slots 1..10 that hold an old backup before the rotation.
    std::set<int> present;
    // The slot the current file has to be copied into.
    int written;
    // Slots expected to stay in the backup folder, besides the one written.
    std::set<int> remaining;
    // Slots whose old files must end up in the waste folder.
    std::set<int> wasted;
};

class BackupRotation : public ::testing::TestWithParam<BackupCase> {};

TEST_P(BackupRotation, FillsTheLowestFreeSlotAndEmptiesAFullRotation) {
    const BackupCase& c = GetParam();
    support::TempFolder folder("tessarin_backup");
    const AppPaths paths{folder.path()};
    fs::create_directories(paths.fixedEntriesFile().parent_path());
    writeFileAtomically(paths.fixedEntriesFile(), "current");
    fs::create_directories(paths.backupFolder());
    // Each present slot holds "old N", so every moved file can be traced to its slot.
    for (int n : c.present) writeFileAtomically(fixedBackupSlot(paths, n), "old " + std::to_string(n));

    // With {1,2,4} the result is 3, the lowest free slot. With slots 1..10 all present, all ten
    // move to the waste folder and the result is 1.
    EXPECT_EQ(rotateFixedBackup(paths), fixedBackupSlot(paths, c.written));
    std::set<int> slots, wasted;
    for (int n = 1; n <= 10; ++n) {
        if (fs::exists(fixedBackupSlot(paths, n))) slots.insert(n);
        // The waste folder keeps each moved backup under its slot's file name.
        if (fs::exists(fixedBackupWaste(paths) / fixedBackupSlot(paths, n).filename())) wasted.insert(n);
    }
    std::set<int> expected = c.remaining;
    expected.insert(c.written);
    EXPECT_EQ(slots, expected);
    EXPECT_EQ(wasted, c.wasted);
    EXPECT_EQ(readWholeFile(fixedBackupSlot(paths, c.written)), "current");
    for (int n : c.wasted) EXPECT_EQ(readWholeFile(fixedBackupWaste(paths) / fixedBackupSlot(paths, n).filename()), "old " + std::to_string(n));
}

INSTANTIATE_TEST_SUITE_P(
    Slots, BackupRotation,
    ::testing::Values(BackupCase{{}, 1, {}, {}}, BackupCase{{1, 2}, 3, {1, 2}, {}}, BackupCase{{1, 2, 4}, 3, {1, 2, 4}, {}},
                      BackupCase{{1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
                      BackupCase{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      // Slot 10 alone makes the rotation full: what there is goes to the waste folder.
                      BackupCase{{3, 10}, 1, {}, {3, 10}}));

TEST_F(FixedEntriesTest, ClosingBacksTheFileUpWhenAskedAndTellsAFailure) {
    writeFavourites({u"fav"});
    // The backup option is on in this fixture, so closing writes slot 1 without any dialog.
    app.lifecycle().close();
    EXPECT_TRUE(fs::exists(fixedBackupSlot(app.paths(), 1)));
    EXPECT_TRUE(dialogs.shown.empty());

    // The hidden routine runs the same backup; a backup folder that cannot be made is told.
    fs::remove_all(app.paths().backupFolder());
    writeFileAtomically(app.paths().backupFolder(), "a file where the folder belongs");
    // This command runs the same rotation, and its failure shows a single error dialog.
    command("zidongbeifenzi");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"自动备份过程出错！");
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
}

TEST(FixedEntriesClose, WithoutTheOptionOrTheFileNothingIsBackedUp) {
    // Two cases: the option off with the file present, and the option on with the file removed.
    // Neither may write slot 1 or show a dialog.
    for (const bool option : {false, true}) {
        support::AppOnFakes f;
        f.app->options().backupFixedEntries = option;
        if (option) fs::remove(f.app->paths().fixedEntriesFile());  // nothing to back up
        f.dialogs.shown.clear();
        f.app->lifecycle().close();
        EXPECT_FALSE(fs::exists(fixedBackupSlot(f.app->paths(), 1))) << option;
        EXPECT_TRUE(f.dialogs.shown.empty()) << option;
    }
}

}  // namespace
}  // namespace tessarin
