// The store's two views and its session archive, driven the way the user drives them: captures,
// view switches, opened list files, bookmark set-aside and recovery, check boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app_on_fakes.h"
#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"

namespace tessarin::support {
namespace {

using Texts = std::vector<std::u16string>;

// Creates the parent folders, writes the texts as a UTF-8 entry file and returns the path, so
// callers can write and open in one step.
std::filesystem::path writeList(const std::filesystem::path& file, const Texts& texts) {
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    std::filesystem::create_directories(file.parent_path());
    writeFileAtomically(file, writeEntriesUtf8(views));
    return file;
}

TEST(HistoryViews, CaptureInTheFixedViewShowsUpSelectedInTheHistoryView) {
    AppOnFakes f;
    f.copy(u"a");
    f.copy(u"b");
    writeList(f.app->paths().fixedEntriesFile(), {u"fav 1", u"fav 2"});
    ASSERT_TRUE(f.runCommand("SpeedButton_gudin"));
    ASSERT_TRUE(f.app->store().fixedViewShown());
    EXPECT_EQ(f.rowTexts(), (Texts{u"fav 1", u"fav 2"}));
    // The tray list of entries is empty while the fixed view is shown.
    EXPECT_TRUE(f.app->dynamicItems(DynamicMenu::TrayEntries).empty());  // the fixed view has no tray items
    f.app->store().select(1);

    f.copy(u"while fixed");
    EXPECT_EQ(f.rowTexts(), (Texts{u"fav 1", u"fav 2"}));  // list unchanged
    EXPECT_EQ(f.app->store().selected(), 1);
    EXPECT_TRUE(f.app->dynamicItems(DynamicMenu::TrayEntries).empty());
    // A capture made while the fixed view is shown goes only to the archive. The list and its
    // selection stay as they were.
    EXPECT_EQ(f.archiveTexts(), (Texts{u"a", u"b", u"while fixed"}));

    ASSERT_TRUE(f.runCommand("SpeedButton_quanbu"));
    EXPECT_EQ(f.rowTexts(), (Texts{u"a", u"b", u"while fixed"}));
    // Back in the history view the newest capture is selected, in the store and in the view. It
    // keeps its clipboard package, and the fixed view's selection, row 1, is saved.
    EXPECT_EQ(f.app->store().selected(), 2);
    EXPECT_EQ(f.view.shownSelection, 2);
    EXPECT_TRUE(f.app->store().at(2).hasPackage());
    EXPECT_EQ(f.app->dynamicItems(DynamicMenu::TrayEntries).size(), 3u);
    EXPECT_EQ(f.app->store().savedFixedIndex, 1);

    // Back to the fixed view: its selection is remembered.
    ASSERT_TRUE(f.runCommand("qiehuanlishiyugudin"));
    EXPECT_EQ(f.app->store().selected(), 1);
}

TEST(HistoryViews, OpenedFileGoesToTheListOnlyAndSwitchingViewsBringsTheCapturesBack) {
    AppOnFakes f;
    f.copy(u"captured 1");
    f.copy(u"captured 2");
    const auto file = writeList(f.folder.path() / u"list.txt", {u"file 1", u"file 2", u"file 3"});
    // Opening a list file replaces the shown rows. The archive still holds only the captures.
    ASSERT_TRUE(f.app->loader().open(file));
    EXPECT_EQ(f.rowTexts(), (Texts{u"file 1", u"file 2", u"file 3"}));
    EXPECT_EQ(f.archiveTexts(), (Texts{u"captured 1", u"captured 2"}));

    // A capture while the file is shown is appended to both.
    f.copy(u"captured 3");
    EXPECT_EQ(f.rowTexts().back(), u"captured 3");
    EXPECT_EQ(f.archiveTexts().back(), u"captured 3");

    ASSERT_TRUE(f.runCommand("SpeedButton_gudin"));
    ASSERT_TRUE(f.runCommand("SpeedButton_quanbu"));
    EXPECT_EQ(f.rowTexts(), (Texts{u"captured 1", u"captured 2", u"captured 3"}));
    // Returning to the history view through the fixed view rebuilds the list from the archive. It
    // also clears the opened and save file names.
    EXPECT_TRUE(f.app->files().currentFile.empty());
    EXPECT_TRUE(f.app->files().saveFile.empty());
}

TEST(HistoryViews, SetAsideArchiveIsRecoveredAsTextsWithoutPackages) {
    AppOnFakes f;
    f.copy(u"old 1");
    f.copy(u"old 2");
    // The captures carry packages before they are set aside, so the test can show recovery drops
    // them.
    ASSERT_TRUE(f.app->store().archive().front().package);
    const auto file = writeList(f.folder.path() / u"list.txt", {u"new 1", u"new 2", u"new 3"});
    ASSERT_TRUE(f.app->loader().open(file));

    // A bookmark in the history view makes the opened file the archive.
    f.app->store().setArchiveAsideAndRefresh();
    EXPECT_EQ(f.archiveTexts(), (Texts{u"new 1", u"new 2", u"new 3"}));
    ASSERT_TRUE(f.app->store().discardedAvailable());

    f.app->bookmarks().list.add(0, u"new 1");
    // Answering the confirmation with Cancel leaves both the bookmarks and the rows untouched.
    f.dialogs.answers = {false};  // Cancel changes nothing
    ASSERT_TRUE(f.runCommand("N283"));
    EXPECT_FALSE(f.app->bookmarks().list.empty());
    EXPECT_EQ(f.rowTexts(), (Texts{u"new 1", u"new 2", u"new 3"}));

    f.dialogs.answers = {true};
    ASSERT_TRUE(f.runCommand("N283"));
    // Recovery brings back the set-aside texts without packages and clears every bookmark.
    EXPECT_TRUE(f.app->bookmarks().list.empty());  // they pointed into the replaced archive
    EXPECT_EQ(f.rowTexts(), (Texts{u"old 1", u"old 2"}));
    for (const HistoryEntry& e : f.app->store().rows()) EXPECT_FALSE(e.hasPackage());
    // Two confirmations were shown, one per N283 run. The second has the recovery title and
    // warning.
    ASSERT_EQ(f.dialogs.shown.size(), 2u);
    EXPECT_EQ(f.dialogs.shown[1].title, u"找回已放弃的历史记录");
    EXPECT_EQ(f.dialogs.shown[1].text,
              u"当你打开一个新文件并且设置了书签，就会放弃原历史记录，这将找回已放弃的历史记录以替代当前记录，不可逆转！你确信吗？");

    // Recovery can be repeated.
    f.copy(u"after");
    // After another capture, recovering again restores the same two set-aside texts.
    ASSERT_TRUE(f.runCommand("N283"));
    EXPECT_EQ(f.rowTexts(), (Texts{u"old 1", u"old 2"}));
}

TEST(HistoryViews, NothingToRecover) {
    AppOnFakes f;
    f.copy(u"only captures");
    // Same row count as the archive: nothing is set aside.
    f.app->store().rows().erase(f.app->store().rows().begin());
    f.app->store().setArchiveAsideAndRefresh();
    ASSERT_TRUE(f.runCommand("N283"));
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    // With nothing set aside, N283 shows a plain error message instead of a confirmation, and the
    // rows stay.
    EXPECT_EQ(f.dialogs.shown[0].text, u"没有任何已放弃的历史记录，无法找回！");
    EXPECT_EQ(f.dialogs.shown[0].title, u"出错");
    EXPECT_EQ(f.dialogs.shown[0].kind, fakes::FakeDialogs::Shown::Message);
    EXPECT_EQ(f.rowTexts(), (Texts{u"only captures"}));
}

TEST(HistoryViews, EmptyArchiveLeavesTheHistoryViewEmpty) {
    AppOnFakes f;
    ASSERT_TRUE(f.runCommand("SpeedButton_quanbu"));
    EXPECT_TRUE(f.app->store().empty());
    // An empty archive gives an empty history view with no selection (-1).
    EXPECT_EQ(f.app->store().selected(), -1);
}

// anchor is the row first clicked without Shift; clicked is the row clicked with Shift;
// checkedAfter lists the checked rows expected afterwards.
struct RangeCase {
    const char* name;
    int anchor;
    int clicked;
    std::vector<int> checkedAfter;
};

class ShiftRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ShiftRange, ChecksEveryRowBetweenAnchorAndClick) {
    const RangeCase& c = GetParam();
    HistoryStore store;
    store.clearRows();
    for (int i = 0; i < 8; ++i) store.addRow(makeText(u"row " + toU16(i)));
    // Each box is checked before its click is reported, matching a list that toggles the box
    // before it reports the click.
    store.setChecked(c.anchor, true);
    store.checkBoxClicked(c.anchor, false);  // becomes the anchor
    // Row 3 lies inside every range, so a range must leave an already checked row checked.
    store.setChecked(3, true);               // a row inside the range that is checked already
    store.setChecked(c.clicked, true);
    store.checkBoxClicked(c.clicked, true);
    std::vector<int> checked;
    for (int i = 0; i < store.count(); ++i)
        if (store.at(i).checked) checked.push_back(i);
    EXPECT_EQ(checked, c.checkedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShiftRange,
                         ::testing::Values(RangeCase{"Downwards", 1, 5, {1, 2, 3, 4, 5}},
                                           RangeCase{"Upwards", 6, 2, {2, 3, 4, 5, 6}},
                                           RangeCase{"SameRow", 3, 3, {3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShiftRange, UncheckingResetsTheAnchorAndRangesNeverUncheck) {
    HistoryStore store;
    store.clearRows();
    for (int i = 0; i < 6; ++i) store.addRow(makeText(u"r"));
    store.setChecked(4, true);
    store.checkBoxClicked(4, false);
    store.setChecked(4, false);
    // Unchecking the anchor row moves the anchor to row 0. The Shift click on row 2 then checks
    // rows 0 to 2.
    store.checkBoxClicked(4, false);  // unchecked: the anchor goes back to row 0
    store.setChecked(2, true);
    store.checkBoxClicked(2, true);
    std::vector<bool> checks;
    for (const auto& e : store.rows()) checks.push_back(e.checked);
    EXPECT_EQ(checks, (std::vector<bool>{true, true, true, false, false, false}));
    // A range click that unchecks a row changes nothing else.
    store.setChecked(1, false);
    store.checkBoxClicked(1, true);
    EXPECT_TRUE(store.at(0).checked);
    EXPECT_FALSE(store.at(1).checked);
    EXPECT_TRUE(store.at(2).checked);
}

TEST(ShiftRange, CheckCommandsActOnEveryRow) {
    AppOnFakes f;
    f.copy(u"x");
    f.copy(u"y");
    f.app->store().setChecked(1, true);
    // mu_fanze inverts every row, mu_quanze checks all of them, and N55 clears all of them.
    ASSERT_TRUE(f.runCommand("mu_fanze"));
    EXPECT_TRUE(f.app->store().at(0).checked);
    EXPECT_FALSE(f.app->store().at(1).checked);
    ASSERT_TRUE(f.runCommand("mu_quanze"));
    for (const auto& e : f.app->store().rows()) EXPECT_TRUE(e.checked);
    ASSERT_TRUE(f.runCommand("N55"));
    for (const auto& e : f.app->store().rows()) EXPECT_FALSE(e.checked);
}

struct CaptionCase {
    std::size_t length;
    std::size_t rowCaption;
    std::u16string tray;
};

TEST(Captions, RowAndTrayCaptionLengths) {
    std::u16string alphabet;
    // Letters A to Z repeat, so any prefix of a given length is predictable.
    for (int i = 0; i < 200; ++i) alphabet.push_back(static_cast<char16_t>(u'A' + i % 26));
    // The row caption keeps at most 150 characters: 151 gives 150. A tray caption keeps up to 11
    // characters as they are; from 12 on it is the first 11 followed by "...", so 12 gives
    // ABCDEFGHIJK...
    const std::vector<CaptionCase> cases = {
        {0, 0, u""},
        {11, 11, u"ABCDEFGHIJK"},
        {12, 12, u"ABCDEFGHIJK..."},
        {51, 51, u"ABCDEFGHIJK..."},
        {150, 150, u"ABCDEFGHIJK..."},
        {151, 150, u"ABCDEFGHIJK..."},
    };
    for (const CaptionCase& c : cases) {
        const std::u16string text = alphabet.substr(0, c.length);
        EXPECT_EQ(HistoryStore::captionOf(text).size(), c.rowCaption) << c.length;
        EXPECT_EQ(HistoryStore::trayCaption(text), c.tray) << c.length;
    }
    // Line breaks stay in the row caption.
    EXPECT_EQ(HistoryStore::captionOf(u"a\r\nb"), u"a\r\nb");
}

TEST(Captions, TrayItemsFollowTheHistoryRows) {
    AppOnFakes f;
    f.copy(std::u16string(51, u'字'));
    const auto items = f.app->dynamicItems(DynamicMenu::TrayEntries);
    ASSERT_EQ(static_cast<int>(items.size()), f.app->store().count());
    // A 51-character entry gets 11 characters plus "..." in the tray. The first tray item is the
    // start hint row.
    EXPECT_EQ(items.back().caption, std::u16string(11, u'字') + u"...");
    EXPECT_EQ(items.front().caption, HistoryStore::trayCaption(HistoryStore::StartHint));
    f.app->store().select(0);
    // Running the last tray item selects its row and puts the entry's full text on the clipboard.
    items.back().run();
    EXPECT_EQ(f.app->store().selected(), f.app->store().count() - 1);
    EXPECT_EQ(f.clipboardText(), std::u16string(51, u'字'));
}

}  // namespace
}  // namespace tessarin::support
