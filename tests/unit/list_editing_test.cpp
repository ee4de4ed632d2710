// List editing and ordering over the whole composition root with fakes: entries keep text,
// package and check mark together; archive, fixed-entries file and bookmarks follow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "fakes/fake_system.h"
#include "support/fixed_file_reading.h"
#include "support/temp_folder.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using fakes::FakeDialogs;
using Strings = std::vector<std::u16string>;

// A program folder with the fixed-entries folder and the cues the list operations play.
struct ListFolder : support::TempFolder {
    // Each cue file holds only the bytes "RIFF", so a lookup by name finds a file; the tests check
    // the cue names in sound.played, not what the cues sound like.
    ListFolder() : TempFolder("tessarin_listedit") {
        fs::create_directories(path() / u"固定条目");
        fs::create_directories(path() / u"音效");
        for (const char16_t* cue : {u"鸟叫.wav", u"全部删除.wav", u"设为书签.wav", u"撤销所有书签.wav"})
            writeFileAtomically(path() / u"音效" / cue, "RIFF");
    }
};

// Deriving from FakeSystem makes the fakes (clipboard, dialogs, sound, view, hint, loop, codepage)
// members of the fixture, and ports() hands them to the App. Base classes are built before the
// members, so the fakes exist when app is built.
class ListEditing : public ::testing::Test, public fakes::FakeSystem {
protected:
    // Clipboard changes go straight to the monitor's onDrawClipboard, so a fake copy followed by
    // loop.runPending() is captured like a real one. The store starts as the history list, which
    // most tests edit.
    ListEditing() : app(ports(), AppPaths{folder.path()}) {
        clipboard.onChanged = [this] { app.monitor().onDrawClipboard(); };
        app.store().setKind(ListKind::History);
    }
    // The callback captures this and reaches app. The destructor body runs before the members are
    // destroyed, so clearing it first keeps a late clipboard change from calling into a destroyed
    // App.
    ~ListEditing() override { clipboard.onChanged = nullptr; }

    // The list holds these texts; entry i has the package {i} unless told otherwise, and the
    // archive equals the list.
    void fill(const Strings& texts, const std::vector<bool>& checks = {}, bool packages = true) {
        // The list is rebuilt from scratch. The archive is only synced at the end through
        // refreshSessionArchive, so a test starts with list and archive equal.
        app.store().clearRows();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The package is a single byte equal to the entry's index, cast to uint8_t. Index 300
            // gives 44, and the tests that read packages back apply the same cast.
            app.store().addRow(makeText(texts[i]),
                             packages ? std::make_shared<const Bytes>(Bytes{static_cast<std::uint8_t>(i)}) : nullptr);
            // Entries past the end of checks keep whatever check state addRow gives them;
            // fillLetters always passes one flag per entry.
            if (i < checks.size()) app.store().setChecked(static_cast<int>(i), checks[i]);
        }
        app.store().refreshSessionArchive();
    }
    // For example, fillLetters(5, u"be") gives the list "abcde" with only b and e checked. Each
    // text is one letter, so order() and checkedLetters() can name every entry by that letter.
    void fillLetters(int n, const std::u16string& checked = {}) {
        Strings texts;
        std::vector<bool> checks;
        for (int i = 0; i < n; ++i) {
            texts.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
            checks.push_back(checked.find(texts.back()) != std::u16string::npos);
        }
        fill(texts, checks);
    }
    // Reads only the first code unit of each row. It identifies entries only while every text
    // starts with a different letter, as it does after fillLetters.
    std::u16string order() const {
        std::u16string s;
        for (const HistoryEntry& e : app.store().rows()) s += e.str().substr(0, 1);
        return s;
    }
    // Lists the first letters of the checked rows in list order. The tests compare this with the
    // expected order filtered by the letters that were checked.
    std::u16string checkedLetters() const {
        std::u16string s;
        for (const HistoryEntry& e : app.store().rows())
            if (e.checked) s += e.str().substr(0, 1);
        return s;
    }
    // Every entry still carries the package it was given (its original index = its letter).
    void expectPackagesTravel() const {
        // Relies on fill's packages: the row "c" must carry the byte 2, wherever it has been
        // moved. A row with no package fails the ASSERT and ends the check for this call.
        for (const HistoryEntry& e : app.store().rows()) {
            ASSERT_TRUE(e.hasPackage()) << utf16ToUtf8(e.str());
            EXPECT_EQ((*e.package)[0], e.str()[0] - u'a') << utf16ToUtf8(e.str());
        }
    }
    // The archive is compared entry by entry on text and package. Equal lengths are asserted
    // first, so a shorter archive stops the loop before it reads out of range.
    void expectArchiveEqualsList() const {
        const auto& rows = app.store().rows();
        const auto& archive = app.store().archive();
        ASSERT_EQ(archive.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(archive[i].text, rows[i].text);
            EXPECT_EQ(archive[i].package, rows[i].package);
        }
    }
    // Positions come out in the order the marks were set, not sorted. After bookmarking rows 3 and
    // then 1 the result is {3, 1}.
    std::vector<int> bookmarkPositions() const {
        std::vector<int> out;
        for (const auto& m : app.bookmarks().list.marks()) out.push_back(m.position);
        return out;
    }
    Strings submenuCaptions() {
        Strings out;
        for (const DynamicItem& item : app.dynamicItems(DynamicMenu::Bookmarks)) out.push_back(item.caption);
        return out;
    }
    // Bookmarks the entry by making it current and running the menu command. The command's result
    // is not asserted, because setting a bookmark on an entry that already has one is expected to
    // do nothing.
    void bookmark(int row) {
        app.store().select(row);
        app.commands().run("menu_seweisuqian");
    }
    // An ASSERT inside a helper only returns from the helper. A refused command is recorded as a
    // failure, but the calling test goes on to its own checks.
    void run(const char* id) { ASSERT_TRUE(app.commands().run(id)) << id; }
    // Shows the fixed view with these entries loaded from the fixed-entries file.
    void showFixed(const Strings& texts, bool utf8 = false) {
        dialogs.shown.clear();
        std::vector<std::u16string_view> views(texts.begin(), texts.end());
        writeFileAtomically(app.paths().fixedEntriesFile(),
                            utf8 ? writeEntriesUtf8(views) : writeEntriesAnsi(views, codepage));
        app.views().showFixedView();
        ASSERT_TRUE(app.store().fixedViewShown());
        EXPECT_TRUE(dialogs.shown.empty());
    }
    Strings fixedFileEntries() { return support::fixedFileEntries(app, codepage); }
    Strings favourites() { return support::favouriteTexts(app); }

    // Declared before app because members are built in declaration order: the folder and its
    // subfolders must exist before the App receives folder.path().
    ListFolder folder;
    App app;
};

// Each case starts again from "abcde" with b and e checked. For example, "sangyige" on row 2 gives
// "acbde" with row 1 current, and "dibu" on row 1 gives "acdeb" with row 4 current. A move that
// cannot happen (first up, last down, no current entry) leaves both the order and the selection as
// they were.
TEST_F(ListEditing, SingleMovesFollowTheirRules) {
    struct Case {
        const char* command;
        int selected;
        std::u16string expected;  // order after the command
        int selectedAfter;
    };
    // "abcde" with b and e checked.
    const Case cases[] = {
        {"sangyige", 2, u"acbde", 1},  {"sangyige", 0, u"abcde", 0},  // first up: nothing
        {"xiayige", 2, u"abdce", 3},   {"xiayige", 3, u"abced", 4},   // second-to-last down: last
        {"xiayige", 4, u"abcde", 4},                                  // last down: nothing
        {"dinbu", 3, u"dabce", 0},     {"dinbu", 0, u"abcde", 0},
        {"dibu", 1, u"acdeb", 4},      {"dibu", 4, u"abcde", 4},
        {"sangyige", -1, u"abcde", -1}, {"dibu", -1, u"abcde", -1},  // no current entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " from " + std::to_string(c.selected));
        fillLetters(5, u"be");
        app.store().select(c.selected);
        // This is the letter under the current entry before the command runs. It is empty when
        // nothing is selected, and then no letter loses its check.
        const std::u16string movedLetter = c.selected >= 0 ? order().substr(static_cast<std::size_t>(c.selected), 1) : u"";
        run(c.command);
        EXPECT_EQ(order(), c.expected);
        EXPECT_EQ(app.store().selected(), c.selectedAfter);
        expectPackagesTravel();
        expectArchiveEqualsList();
        // The moved entry arrives unchecked; every other check stays with its entry.
        std::u16string expectedChecks;
        // Only a command that really changed the order counts as a move. In "dibu" from row 1 the
        // order becomes "acdeb", b arrives unchecked, and the expected checks are just "e". A
        // refused move keeps both b and e checked.
        const bool moved = c.expected != u"abcde";
        for (char16_t ch : c.expected)
            if ((ch == u'b' || ch == u'e') && !(moved && std::u16string(1, ch) == movedLetter)) expectedChecks += ch;
        EXPECT_EQ(checkedLetters(), expectedChecks);
    }
}

TEST_F(ListEditing, AMovedEntryWithoutPackageStaysWithoutOne) {
    fill({u"a", u"b", u"c"});
    // The row is written directly through the store while the archive still holds the package. The
    // later expectations look only at the rows.
    app.store().rows()[2].package = nullptr;  // "c" was loaded from a file
    app.store().select(2);
    run("dinbu");
    EXPECT_EQ(order(), u"cab");
    EXPECT_FALSE(app.store().at(0).hasPackage());
    EXPECT_TRUE(app.store().at(2).hasPackage());  // "b" keeps its own
    // "b" was filled at index 1, so its package byte is 1. It keeps it after "cab" has pushed it
    // to row 2.
    EXPECT_EQ((*app.store().at(2).package)[0], 1);
}

// Checked entries are pulled out in their list order: "bdf" to the top gives "bdfaceg". To the top
// selects row 0 and to the bottom selects row 6, even when the order is already right ("ab", "fg",
// all checked). With nothing checked the current entry stays at 3.
TEST_F(ListEditing, CheckedEntriesGatherAsACheckedBlockInTheirOrder) {
    struct Case {
        const char* command;
        std::u16string checked;
        std::u16string expected;
        int selectedAfter;
    };
    const Case cases[] = {
        {"suoyoudagouyidaodin", u"bdf", u"bdfaceg", 0}, {"suoyoudagouyidaodi", u"bdf", u"acegbdf", 6},
        {"suoyoudagouyidaodin", u"ab", u"abcdefg", 0},  {"suoyoudagouyidaodi", u"fg", u"abcdefg", 6},
        {"suoyoudagouyidaodin", u"", u"abcdefg", 3},    {"suoyoudagouyidaodi", u"abcdefg", u"abcdefg", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + utf16ToUtf8(c.checked));
        fillLetters(7, c.checked);
        app.store().select(3);
        sound.played.clear();
        run(c.command);
        EXPECT_EQ(order(), c.expected);
        std::u16string expectedChecks;
        for (char16_t ch : c.expected)
            if (c.checked.find(ch) != std::u16string::npos) expectedChecks += ch;
        EXPECT_EQ(checkedLetters(), expectedChecks);
        EXPECT_EQ(app.store().selected(), c.selectedAfter);
        expectPackagesTravel();
        expectArchiveEqualsList();
        // One cue per command, and it plays even when the order did not change.
        EXPECT_EQ(sound.played, Strings{u"鸟叫.wav"});
    }
    fill({});
    sound.played.clear();
    run("suoyoudagouyidaodin");
    EXPECT_TRUE(sound.played.empty());  // an empty list does nothing
}

// The current entry is removed and put back just above the target. For {1, 3}, b is taken out of
// "abcde" and put in before d, giving "acbde". Dropping onto itself, onto -1, past the end (5) or
// with no current entry changes nothing.
TEST_F(ListEditing, DropLandsAboveTheTargetAndIgnoresItselfAndOutside) {
    struct Case {
        int selected, target;
        std::u16string expected;
    };
    const Case cases[] = {{1, 3, u"acbde"}, {3, 0, u"dabce"}, {0, 4, u"bcdae"},  {2, 2, u"abcde"},
                          {2, -1, u"abcde"}, {2, 5, u"abcde"}, {-1, 1, u"abcde"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.selected) + " on " + std::to_string(c.target));
        fillLetters(5, u"abcde");
        app.store().select(c.selected);
        app.listEditor().dropOn(c.target);
        EXPECT_EQ(order(), c.expected);
        // Every letter was checked before the drop. Only for the refused drops does the test
        // require that all checks remain. For real drops only the packages are checked.
        if (c.expected == u"abcde") {
            EXPECT_EQ(checkedLetters(), u"abcde");  // nothing changed at all
        }
        expectPackagesTravel();
    }
}

TEST_F(ListEditing, BookmarksFollowMovesAndDeletionsAndAreRenumbered) {
    // Distinct first letters let the bookmark captions be checked. Each caption is the submenu
    // index, "--" and the first eight code units of the text, as "0--delta-en" shows.
    fill({u"alpha-entry-0", u"bravo-entry-1", u"charlie-entry-2", u"delta-entry-3", u"echo-entry-4"});
    bookmark(3);
    bookmark(1);
    bookmark(1);  // already a bookmark: nothing
    EXPECT_EQ(bookmarkPositions(), (std::vector<int>{3, 1}));
    EXPECT_EQ(submenuCaptions(), (Strings{u"0--delta-en", u"1--bravo-en"}));
    EXPECT_EQ(sound.played, (Strings{u"设为书签.wav", u"设为书签.wav"}));

    app.store().select(3);
    // Before: alpha, bravo, charlie, delta, echo with marks on delta and bravo. Afterwards delta
    // is at 0 and bravo has slid to 2.
    run("dinbu");  // delta to the top: bravo moves down one
    EXPECT_EQ(bookmarkPositions(), (std::vector<int>{0, 2}));
    app.store().select(4);
    run("sangyige");  // echo from 4 to 3: no bookmarked entry moves
    EXPECT_EQ(bookmarkPositions(), (std::vector<int>{0, 2}));
    app.store().select(1);
    // From delta, alpha, bravo, charlie, echo: alpha lands above echo, giving delta, bravo,
    // charlie, alpha, echo, so bravo's mark moves from 2 to 1.
    app.listEditor().dropOn(4);  // alpha dropped above the last: bravo moves up
    EXPECT_EQ(bookmarkPositions(), (std::vector<int>{0, 1}));
    EXPECT_EQ(app.store().text(1), u"bravo-entry-1");

    app.store().setChecked(1, true);
    // bravo is the only checked entry, so it alone goes to the bottom: delta, charlie, alpha,
    // echo, bravo.
    run("suoyoudagouyidaodi");
    EXPECT_EQ(app.store().text(4), u"bravo-entry-1");
    EXPECT_EQ(bookmarkPositions(), (std::vector<int>{0, 4}));

    // Deleting another entry shifts the later bookmark; deleting a bookmarked one removes it and
    // renumbers the submenu from 0.
    app.store().select(2);
    // Deleting alpha at row 2 leaves delta, charlie, echo, bravo, so bravo's mark drops from 4 to
    // 3.
    run("N28");
    EXPECT_EQ(bookmarkPositions(), (std::vector<int>{0, 3}));
    app.store().select(0);
    // Deleting delta removes its mark and leaves charlie, echo, bravo. The one remaining mark at 2
    // is now listed as submenu item 0.
    run("N28");
    EXPECT_EQ(bookmarkPositions(), (std::vector<int>{2}));
    EXPECT_EQ(submenuCaptions(), Strings{u"0--bravo-en"});
    EXPECT_TRUE(app.bookmarks().painted(2));
    EXPECT_FALSE(app.bookmarks().painted(1));

    // Sorting keeps positions.
    run("N42");
    EXPECT_EQ(bookmarkPositions(), (std::vector<int>{2}));
}

// Marks are set on rows 4 and then 2, so the first submenu item jumps to row 4. A row reached by a
// jump is not painted as a bookmark until the selection has moved elsewhere and come back.
TEST_F(ListEditing, JumpSelectsWithoutHighlightUntilAnotherRowIsSelected) {
    fillLetters(6);
    bookmark(4);
    bookmark(2);
    app.store().select(0);
    auto items = app.dynamicItems(DynamicMenu::Bookmarks);
    ASSERT_EQ(items.size(), 2u);
    items[0].run();
    EXPECT_EQ(app.store().selected(), 4);
    EXPECT_EQ(view.shownSelection, 4);
    EXPECT_TRUE(hint.shown.empty());  // selecting is not activating (which shows the hint box)
    EXPECT_FALSE(app.bookmarks().painted(4));
    EXPECT_TRUE(app.bookmarks().painted(2));
    app.store().select(1);
    // The bookmarks are told about the move themselves; the test then selects row 4 again to show
    // that its painting is back.
    app.bookmarks().selectionMoved(1);
    app.store().select(4);
    EXPECT_TRUE(app.bookmarks().painted(4));
}

TEST_F(ListEditing, ClearingBookmarksAsksAndDeletionsClearSilently) {
    fillLetters(4);
    bookmark(1);
    // dialogs.answers feeds the confirmation dialogs in turn; a false answer must leave the mark
    // on row 1.
    dialogs.answers = {false};
    run("cexiaosuoyousuqian");
    EXPECT_EQ(bookmarkPositions(), std::vector<int>{1});
    dialogs.answers = {true};
    run("cexiaosuoyousuqian");
    EXPECT_TRUE(app.bookmarks().list.empty());
    EXPECT_EQ(dialogs.shown.back().text, u"你确信撤销所有书签吗?");
    EXPECT_EQ(dialogs.shown.back().title, u"撤销所有书签确认");
    EXPECT_EQ(sound.played.back(), u"撤销所有书签.wav");

    bookmark(2);
    const auto asked = dialogs.shown.size();
    // The bookmarked row is checked, so "N27" keeps it. The bookmarks are still cleared, and the
    // dialog count shows that no question was asked.
    app.store().setChecked(2, true);
    run("N27");
    EXPECT_TRUE(app.bookmarks().list.empty());
    EXPECT_EQ(dialogs.shown.size(), asked);
}

// From "abc" with row 1 current, deleting b gives "ac" and row 1 now holds c, the entry after it.
// Deleting the last entry leaves no current entry (-1). A further delete with no current entry
// changes nothing.
TEST_F(ListEditing, DeleteOneSelectsTheNextEntry) {
    fillLetters(3, u"c");
    app.store().select(1);
    run("N28");
    EXPECT_EQ(order(), u"ac");
    EXPECT_EQ(app.store().selected(), 1);
    EXPECT_EQ(checkedLetters(), u"c");
    expectPackagesTravel();
    expectArchiveEqualsList();
    run("N28");
    EXPECT_EQ(order(), u"a");
    EXPECT_EQ(app.store().selected(), -1);
    run("N28");  // no current entry
    EXPECT_EQ(order(), u"a");
}

TEST_F(ListEditing, DeleteUncheckedKeepsCheckedEntriesWholeWithProgressOnLongLists) {
    Strings texts;
    std::vector<bool> checks;
    // Every third entry from 0 to 999 is checked, 334 in all. Row 999 is checked too, so the
    // current entry survives and ends at row 333.
    for (int i = 0; i < 1000; ++i) {
        texts.push_back(toU16(i));
        checks.push_back(i % 3 == 0);
    }
    fill(texts, checks);
    app.store().select(999);
    run("N27");
    ASSERT_EQ(app.store().count(), 334);
    for (int i = 0; i < 334; ++i) {
        EXPECT_EQ(app.store().text(i), toU16(i * 3));
        EXPECT_TRUE(app.store().at(i).checked);
        // Kept row i started at index 3i, and fill stored that index cast to uint8_t. Row 100
        // (index 300) therefore expects the byte 44.
        EXPECT_EQ((*app.store().at(i).package)[0], static_cast<std::uint8_t>(i * 3));
    }
    EXPECT_EQ(app.store().selected(), 333);  // the selected entry stayed
    expectArchiveEqualsList();
    // On this 1000-entry list the progress display must appear exactly once, take 8 steps, be
    // hidden at the end, and leave the busy count back at 0.
    EXPECT_EQ(view.progressShows, 1);
    EXPECT_EQ(view.progressSteps, 8);
    EXPECT_FALSE(view.progressVisible);
    EXPECT_EQ(view.busyDepth, 0);
}

TEST_F(ListEditing, DeleteUncheckedLetsGoOfWhatItDeletesAndOfNothingItKeeps) {
    // Deleted entries at the start, in the middle, at the end, all or none of them; with the
    // archive mirroring the list (released where they lie) and without (released as they are
    // written over or cut off).
    const std::u16string keptLetters[] = {u"", u"abcdef", u"def", u"abc", u"ace", u"bdf", u"a", u"f"};
    // Each combination starts from six fresh entries. In the second pass the archive's package for
    // f is cleared, so the archive no longer mirrors the list.
    for (const bool mirrored : {true, false}) {
        for (const std::u16string& kept : keptLetters) {
            SCOPED_TRACE(std::string(mirrored ? "mirrored archive, kept " : "archive apart, kept ") + utf16ToUtf8(kept));
            fillLetters(6, kept);
            if (!mirrored) app.store().archiveEntries()[5].package = nullptr;
            // Only weak references are held, so the test itself keeps no package alive. A package
            // expires once neither the list nor the archive owns it.
            std::vector<std::weak_ptr<const Bytes>> packages;
            for (const HistoryEntry& e : app.store().rows()) packages.push_back(e.package);
            run("N27");
            EXPECT_EQ(order(), kept);
            for (std::size_t i = 0; i < packages.size(); ++i) {
                const char16_t letter = static_cast<char16_t>(u'a' + i);
                // A package must be released exactly when its letter was deleted. With kept empty,
                // all six expire; with "abcdef", none does.
                EXPECT_EQ(packages[i].expired(), kept.find(letter) == std::u16string::npos)
                    << "package of " << static_cast<char>(letter);
            }
            expectPackagesTravel();
            expectArchiveEqualsList();
        }
    }
}

TEST_F(ListEditing, ClearingTheHistoryEmptiesListArchiveAndClipboard) {
    fillLetters(3);
    bookmark(1);
    // The copy is only captured after runPending delivers the change, through the callback set in
    // the constructor, to the monitor.
    clipboard.externalCopyText(u"x");
    loop.runPending();
    // The current file name is set by hand so that the test can show clearing the history forgets
    // it.
    app.files().currentFile = "a.txt";
    run("qinkongliebiao");
    EXPECT_EQ(app.store().count(), 0);
    EXPECT_TRUE(app.store().archive().empty());
    EXPECT_TRUE(app.bookmarks().list.empty());
    EXPECT_TRUE(app.files().currentFile.empty());
    EXPECT_FALSE(clipboard.hasFormat(cf::UnicodeText));
    EXPECT_EQ(sound.played.back(), u"全部删除.wav");
    EXPECT_TRUE(dialogs.shown.empty());  // no question in the history view
    // The last capture is forgotten: a list that ends in its text, selected there, takes it again.
    fill({u"x"});
    app.store().select(0);
    clipboard.externalCopyText(u"x");
    loop.runPending();
    // Two rows mean "x" was taken again, even though it is the last text and selected. Clearing
    // also reset the memory of the last capture that would otherwise refuse it.
    EXPECT_EQ(app.store().count(), 2);
}

TEST_F(ListEditing, ClearingTheFixedEntriesNeedsTwoConfirmationsAndKeepsTheArchive) {
    fillLetters(3);
    // auto deduces a value type, so this is a copy of the archive taken before the fixed view is
    // shown. Only its size is compared later.
    const auto archive = app.store().archive();
    showFixed({u"fixed one", u"fixed two"});
    // One "no" ends the questions after one dialog, and "yes" then "no" ends them after two. In
    // both cases the list and the fixed-entries file stay untouched.
    for (const std::deque<bool>& answers : {std::deque<bool>{false}, std::deque<bool>{true, false}}) {
        dialogs.shown.clear();
        dialogs.answers = answers;
        run("qinkongliebiao");
        EXPECT_EQ(app.store().count(), 2);
        EXPECT_EQ(fixedFileEntries(), (Strings{u"fixed one", u"fixed two"}));
        EXPECT_EQ(dialogs.shown.size(), answers.size());
    }
    dialogs.shown.clear();
    dialogs.answers = {true, true};
    run("qinkongliebiao");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, u"这将永久丢失，不可恢复！你确信全部删除固定条目（收藏夹）吗?");
    EXPECT_EQ(dialogs.shown[0].title, u"固定条目全部删除确认");
    EXPECT_EQ(dialogs.shown[1].text, u"请再次确认，固定条目.txt 这个文件将被清空，你真的确信全部删除固定条目（收藏夹）吗?");
    EXPECT_EQ(dialogs.shown[1].title, u"固定条目全部删除再次确认");
    EXPECT_EQ(app.store().count(), 0);
    // The fixed-entries file remains but is emptied to zero bytes. The session archive keeps its
    // size, and the history list comes back as "abc".
    EXPECT_EQ(readWholeFile(app.paths().fixedEntriesFile()), "");
    EXPECT_TRUE(favourites().empty());  // read again after the rewrite
    EXPECT_EQ(app.store().archive().size(), archive.size());
    app.views().showHistoryView();
    EXPECT_EQ(order(), u"abc");
}

TEST_F(ListEditing, EditsInTheFixedViewRewriteTheFileInItsEncodingAndLeaveNoBookmark) {
    // The same history bookmark and the same edits are checked once with an ANSI file and once
    // with a UTF-8 file. The history view is shown first, so each pass bookmarks the history list.
    for (bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "ANSI");
        app.views().showHistoryView();
        fillLetters(4);
        bookmark(2);
        // The third entry holds a line break. The rewrite must keep it inside one entry and not
        // split it into two.
        showFixed({u"一", u"二", u"三\r\n行", u"四"}, utf8);
        EXPECT_FALSE(app.bookmarks().painted(2));
        app.store().select(3);
        run("dinbu");
        EXPECT_EQ(fixedFileEntries(), (Strings{u"四", u"一", u"二", u"三\r\n行"}));
        // The moved list is written back in the encoding the file was read in.
        EXPECT_EQ(detectEncoding(app.paths().fixedEntriesFile()), utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi);
        app.store().select(1);
        run("N28");
        EXPECT_EQ(fixedFileEntries(), (Strings{u"四", u"二", u"三\r\n行"}));
        run("N42");
        // 三 sorts before 二 and 二 before 四 by their UTF-16 code units, which is not how the entries
        // were numbered.
        EXPECT_EQ(fixedFileEntries(), (Strings{u"三\r\n行", u"二", u"四"}));  // code-unit order here
        EXPECT_EQ(favourites(), fixedFileEntries());  // read again after every rewrite
        for (int row = 0; row < app.store().count(); ++row) EXPECT_FALSE(app.bookmarks().painted(row));
        EXPECT_TRUE(submenuCaptions().empty());
        // No bookmark is shown in the fixed view, so the jump-to-bookmark command is disabled
        // there as well.
        EXPECT_FALSE(app.commands().at(CommandId::zhuanyidaosuqian).isEnabled());
        // Bookmarks are refused here.
        app.store().select(0);
        run("menu_seweisuqian");
        EXPECT_EQ(dialogs.shown.back().text, u"固定条目（收藏夹）不支持书签！");
        // The history's bookmark comes back with the history view.
        app.views().showHistoryView();
        EXPECT_EQ(bookmarkPositions(), std::vector<int>{2});
        EXPECT_TRUE(app.bookmarks().painted(2));
    }
}

TEST_F(ListEditing, SortKeepsFullTextsPackagesAndChecks) {
    // The prefix is 150 code units, the caption length, so the two long texts differ only after
    // their captions end.
    const std::u16string prefix(150, u'p');
    fill({u"banana", prefix + u"2", u"Apple", prefix + u"1", u"cherry", u"apple"}, {true, false, false, true, false, true});
    app.store().select(4);
    run("N42");
    Strings texts;
    for (const HistoryEntry& e : app.store().rows()) texts.push_back(e.str());
    // Case does not order; equal captions keep their order (a stable sort).
    EXPECT_EQ(texts, (Strings{u"Apple", u"apple", u"banana", u"cherry", prefix + u"2", prefix + u"1"}));
    // These are the original indices: Apple was 2, apple 5, banana 0, cherry 4, the long "…2" 1
    // and the long "…1" 3. The checks were set on 0, 3 and 5 and follow them.
    const std::vector<int> packages{2, 5, 0, 4, 1, 3};
    const std::vector<bool> checks{false, true, true, false, false, true};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ((*app.store().at(i).package)[0], packages[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(app.store().at(i).checked, checks[static_cast<std::size_t>(i)]) << i;
    }
    // cherry was current at row 4 and sits at row 3 after sorting.
    EXPECT_EQ(app.store().selected(), 3);  // the selected entry is followed
    expectArchiveEqualsList();
}

TEST_F(ListEditing, AnOpenedUtf8ListSortsByItsCaptionsLikeTypedTexts) {
    // Its lines are sorted before anything has read them whole; the file comes back sorted.
    const std::u16string prefix(149, u'长');
    // 149 code units plus an emoji's two surrogates make 151 units. Both emoji share the same high
    // surrogate, so the 150-unit captions match.
    const Strings texts{u"banana", prefix + u"\U0001F601", u"多行\r\n第二行", prefix + u"\U0001F600", u"Apple", u"apple"};
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    const fs::path file = folder.path() / "utf8-list.txt";
    writeFileAtomically(file, writeEntriesUtf8(views));
    // The list is opened from the UTF-8 file before sorting. The sorted order must match what
    // typed texts would give.
    ASSERT_TRUE(app.loader().open(file));
    run("N42");
    Strings sorted;
    for (const HistoryEntry& e : app.store().rows()) sorted.push_back(e.str());
    // The caption ends inside the emoji's pair: the two long texts tie and keep their order.
    EXPECT_EQ(sorted, (Strings{u"Apple", u"apple", u"banana", u"多行\r\n第二行", prefix + u"\U0001F601",
                               prefix + u"\U0001F600"}));
}

// The separator is captured like a clipboard copy at the end and then moved to row 1, above b. It
// is 90 code units long, and order() shows it as "=".
TEST_F(ListEditing, InsertedSeparatorIsCapturedAndMovedToTheCurrentPosition) {
    fillLetters(3);
    app.store().select(1);
    run("tianjiafengexian");
    ASSERT_EQ(app.store().count(), 4);
    EXPECT_EQ(app.store().text(1), ListEditor::separatorText());
    EXPECT_EQ(app.store().text(1).size(), 90u);
    EXPECT_EQ(order(), u"a=bc");
    EXPECT_EQ(app.store().selected(), 1);
    expectArchiveEqualsList();

    // Without a current entry it stays at the end.
    app.store().select(-1);
    clipboard.externalCopyText(u"other");  // so the duplicate rule lets the separator in again
    loop.runPending();
    app.store().select(-1);
    run("tianjiafengexian");
    // "other" and the new separator are captured at the end, and with no current entry neither is
    // moved.
    EXPECT_EQ(order(), u"a=bco=");

    // The edit box's selection, through the ANSI code page.
    view.selection = u"sel😀";
    app.store().select(0);
    run("zaicicucaruwenben");
    EXPECT_EQ(app.store().text(0), u"sel?");
    view.selection.clear();
    const int before = app.store().count();
    run("zaicicucaruwenben");
    EXPECT_EQ(app.store().count(), before);
}

TEST_F(ListEditing, InsertWaitsItsRoundsAndGivesUpWithoutMoving) {
    fillLetters(3);
    app.store().select(-1);
    // With no current entry, the new separator stays at the end and becomes current, at row 3.
    run("tianjiafengexian");
    ASSERT_EQ(order(), u"abc=");
    ASSERT_EQ(app.store().selected(), 3);
    // The duplicate rule refuses the same separator again; the last caption equals it at once and
    // the current entry is that very separator, so nothing moves.
    const auto start = loop.nowMs();
    run("tianjiafengexian");
    EXPECT_EQ(order(), u"abc=");
    // The refusal is seen at once, so the loop's clock does not advance at all.
    EXPECT_EQ(loop.nowMs(), start);
    app.store().select(3);
    // Moving an entry to its own position leaves the order as it was.
    app.listEditor().moveEntry(3, 3);  // before itself: stays
    EXPECT_EQ(order(), u"abc=");

    // A text the monitor never captures (longer than a caption) waits all 41 rounds.
    view.selection = std::u16string(151, u'x');
    const auto before = loop.nowMs();
    run("zaicicucaruwenben");
    // Each round waits 200 ms on the fake loop. 41 rounds advance its clock by 8200 ms before the
    // insert gives up.
    EXPECT_EQ(loop.nowMs() - before, 41 * 200);
    // The 151-unit text ends up last. The current separator at row 3 shows that it was never moved
    // to the insert position.
    EXPECT_EQ(app.store().text(app.store().count() - 1).size(), 151u);  // captured, but not moved
    EXPECT_EQ(app.store().text(3), ListEditor::separatorText());

    // With monitoring off, the insert cannot be captured, so it is refused with an error message
    // instead of waiting.
    app.options().monitoring = false;
    run("tianjiafengexian");
    EXPECT_EQ(dialogs.shown.back().text, u"请打开剪切板监视再操作！");
    EXPECT_EQ(dialogs.shown.back().title, u"出错");
}

TEST_F(ListEditing, InsertInTheFixedViewAddsThroughTheHistory) {
    fillLetters(2);
    // The fixed entries are written as UTF-8. Row 1 of the fixed view is the insert position.
    showFixed({u"one", u"two", u"three"}, true);
    app.store().select(1);
    run("tianjiafengexian");
    EXPECT_TRUE(app.store().fixedViewShown());
    // The separator is written into the fixed-entries file at row 1, above "two", while the fixed
    // view stays shown.
    EXPECT_EQ(fixedFileEntries(), (Strings{u"one", ListEditor::separatorText(), u"two", u"three"}));
    app.views().showHistoryView();
    EXPECT_EQ(order(), u"ab=");  // captured into the history as well
}

TEST_F(ListEditing, ScrollToLastSelectsTheLastEntry) {
    fillLetters(4);
    // The last row becomes both the current entry and the view's shown selection. On an empty list
    // there is no current entry.
    run("lbk_gundongdaodi");
    EXPECT_EQ(app.store().selected(), 3);
    EXPECT_EQ(view.shownSelection, 3);
    fill({});
    run("lbk_gundongdaodi");
    EXPECT_EQ(app.store().selected(), -1);
}

TEST_F(ListEditing, OpeningAFileSetsBookmarksAsideAndSettingOneDiscardsThem) {
    fillLetters(4);
    bookmark(3);
    const fs::path file = folder.path() / "list.txt";
    writeFileAtomically(file, "x\r\ny\r\n");
    // Opening a file replaces the list, and the history bookmarks are set aside rather than lost.
    // Showing the history again brings back the mark on row 3.
    ASSERT_TRUE(app.loader().open(file));
    EXPECT_TRUE(app.bookmarks().list.empty());
    app.views().showHistoryView();
    EXPECT_EQ(bookmarkPositions(), std::vector<int>{3});

    ASSERT_TRUE(app.loader().open(file));
    // Bookmarking the opened list discards the set-aside marks. The history view then shows the
    // file's rows "xy" with only the new mark.
    bookmark(1);  // the file becomes the archive; the set-aside bookmarks no longer apply
    EXPECT_EQ(app.store().archive().size(), 2u);
    EXPECT_TRUE(app.store().discardedAvailable());
    app.views().showHistoryView();
    EXPECT_EQ(bookmarkPositions(), std::vector<int>{1});
    EXPECT_EQ(order(), u"xy");
}

TEST_F(ListEditing, AnEditAfterTheListChangedBesideTheArchiveLeavesTheArchiveEqualToTheList) {
    // Each way of making list and archive differ while their lengths stay equal, then each kind
    // of edit: the archive must end as the list, never as the old archive edited the same way.
    const fs::path file = folder.path() / "same-length.txt";
    writeFileAtomically(file, "x\r\ny\r\nz\r\nw\r\n");
    // Each divergence keeps list and archive the same length but different: a file is opened, a
    // row's text is replaced, or an archive package is cleared.
    const std::pair<const char*, std::function<void()>> divergences[] = {
        {"a file of the same length opened", [&] { ASSERT_TRUE(app.loader().open(file)); }},
        {"a row written through the store", [&] { app.store().rows()[0].text = makeText(u"q"); }},
        {"the archive written through the store", [&] { app.store().archiveEntries()[3].package = nullptr; }},
    };
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"move down", [&] { app.store().select(1); app.listEditor().moveDown(); }},
        {"checked to top", [&] { app.store().setChecked(2, true); app.listEditor().moveCheckedToTop(); }},
        {"delete one", [&] { app.store().select(0); app.listEditor().deleteOne(); }},
        {"delete unchecked", [&] { app.store().setChecked(1, true); app.listEditor().deleteUnchecked(); }},
        {"sort", [&] { app.listEditor().sort(); }},
    };
    // Every divergence is paired with every edit, 15 runs in all, each starting from a fresh
    // "abcd".
    for (const auto& [how, diverge] : divergences) {
        for (const auto& [what, edit] : edits) {
            SCOPED_TRACE(std::string(how) + ", then " + what);
            fillLetters(4);
            app.listEditor().moveDown();  // an edit first, after which the store knows the two agree
            expectArchiveEqualsList();
            diverge();
            edit();
            expectArchiveEqualsList();
        }
    }
}

TEST_F(ListEditing, CommandsCarryTheirCaptionsInTheEditMenuAndThePopUp) {
    const std::pair<const char*, std::u16string> captions[] = {
        {"sangyige", u"上一个"},           {"xiayige", u"下一个"},
        {"dinbu", u"移动到 顶部"},         {"dibu", u"移动到 底"},
        {"suoyoudagouyidaodin", u"全部移到 顶"}, {"suoyoudagouyidaodi", u"全部移到 底"},
        {"N28", u"单项删除"},              {"N27", u"部分删除_保留勾"},
        {"qinkongliebiao", u"全部删除（清空列表框）"}, {"N42", u"自动排序"},
        {"tianjiafengexian", u"添加一条分割线"}, {"zaicicucaruwenben", u"在此处插入下方编辑框所选择的文本"},
        {"menu_seweisuqian", u"设为书签"}, {"cexiaosuoyousuqian", u"撤销所有书签"},
        {"lbk_gundongdaodi", u"列表框滚动到最后一行"}};
    // A std::function is used so the lambda can call itself on item.children and search submenus
    // to any depth.
    std::function<bool(std::span<const MenuDef>, CommandId)> contains = [&](std::span<const MenuDef> items,
                                                                              CommandId id) {
        for (const MenuDef& item : items)
            if ((item.hasCommand && item.id == id) || contains(item.children, id)) return true;
        return false;
    };
    std::span<const MenuDef> editMenu;
    // If no top-level item has this caption, editMenu stays an empty span and every contains check
    // on it fails.
    for (const MenuDef& top : app.menus().bar)
        if (top.caption == std::u16string_view(u"编辑")) editMenu = top.children;
    for (const auto& [name, caption] : captions) {
        const Command* c = app.commands().find(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->caption, caption) << name;
        const CommandId id = *commandByName(name);
        // Each command must appear both somewhere under the edit menu and in the list's pop-up
        // menu.
        EXPECT_TRUE(contains(editMenu, id)) << name;
        EXPECT_TRUE(contains(app.menus().list, id)) << name;
    }
}

TEST_F(ListEditing, RecoveringDiscardedHistoryRemovesTheBookmarks) {
    fillLetters(3);
    const fs::path file = folder.path() / "list.txt";
    writeFileAtomically(file, "x\r\ny\r\n");
    // Opening the file makes the earlier history "abc" available as discarded; bookmarking row 0
    // then discards the history's set-aside marks.
    ASSERT_TRUE(app.loader().open(file));
    bookmark(0);
    ASSERT_TRUE(app.store().discardedAvailable());
    dialogs.answers = {true};
    // The single "yes" answers the recovery question. Afterwards the history "abc" is back, and
    // both the mark list and its backup are empty.
    run("N283");
    EXPECT_TRUE(app.bookmarks().list.empty());
    EXPECT_TRUE(app.bookmarks().list.backup().empty());
    EXPECT_EQ(order(), u"abc");
}

}  // namespace
}  // namespace tessarin
