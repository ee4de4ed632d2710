/*
 * Tests how a history row is activated, by click, tray menu or double click, over the fake system
 * of AppFixture. select() stands for a click and runs the event loop, so the clipboard
 * notification that the click causes is handled before the checks. That is how the tests see
 * whether the program takes its own clipboard write for a new row. They cover plain text versus a
 * stored package, emptying the clipboard for an empty entry, a held or refusing clipboard, and the
 * hover hint and its timer. They also cover folder and address modes on double click, and the pure
 * helpers HoverFrame and placeHint.
 */
#include <gtest/gtest.h>

#include "app_test_base.h"
#include "base/text.h"
#include "core/clip_package.h"

using namespace tessarin;

namespace {

class ActivationTest : public apptest::AppFixture {
protected:
    Activation& act() { return app->activation(); }
    void select(int row) {
        app->listRowSelected(row);
        loop.runPending();  // the clipboard notification arrives
    }
    // A package of two formats: the text as NUL-terminated little-endian UTF-16 under
    // cf::UnicodeText, and a short RTF document under the id 0xC0FF named "Rich Text Format".
    Bytes richPackage(const std::u16string& text) {
        Bytes unicode;
        // The terminating zero is included, so "bold" gives 10 bytes.
        for (char16_t c : text + u'\0') {
            unicode.push_back(static_cast<std::uint8_t>(c & 0xFF));
            unicode.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        const std::string rtf = "{\\rtf1 \\b bold\\b0}";
        return encodePackage({{cf::UnicodeText, u"", unicode}, {0xC0FF, u"Rich Text Format", Bytes(rtf.begin(), rtf.end())}});
    }
    // The format is looked up by its name, so the check does not rely on the id used inside the
    // package.
    bool clipboardHasRtf() {
        const auto rtf = clipboard.registerFormat(u"Rich Text Format");
        return clipboard.hasFormat(rtf);
    }
};

TEST_F(ActivationTest, ClickPutsExactlyTheTextAndAddsNoRow) {
    addRows({u"first", u"second", u"third"});
    select(1);
    EXPECT_EQ(clipboardText(), u"second");
    EXPECT_EQ(app->store().count(), 3);
    EXPECT_EQ(app->paste().pastePosition, 1);
    // The hint header gives the 1-based row number and the character count: row 1 shows 行号=2, and
    // "second" has 6 characters.
    EXPECT_EQ(hint.shown, std::vector<std::u16string>{u"【当前行号=2，字符数=6】\r\n\r\nsecond"});
    // The activation is not passed on along the viewer chain.
    for (const auto& call : chain.calls) EXPECT_NE(call.rfind("passOn", 0), 0u) << call;  // others never hear of it
    // The watchdog knows the text as the program's own and leaves it alone.
    loop.runFor(ClipboardMonitor::WatchdogInterval + ClipboardMonitor::WatchdogPatienceMs);
    EXPECT_EQ(app->store().count(), 3);
    EXPECT_FALSE(played(u"出错.wav"));
    // The click's mark was used up by its change: the next copy is recorded.
    copy(u"theirs");
    EXPECT_EQ(app->store().count(), 4);
}

TEST_F(ActivationTest, PackageOrPlainText) {
    addRows({u"plain"});
    app->store().addRow(makeText(u"bold"), std::make_shared<const Bytes>(richPackage(u"bold")));
    select(1);
    EXPECT_TRUE(clipboardHasRtf());
    EXPECT_EQ(clipboardText(), u"bold");
    EXPECT_EQ(app->store().count(), 2);

    // This command sends the entry once as plain text: the RTF is gone afterwards, and
    // formattedPaste is switched back on.
    app->commands().run("yicunwenbenfasong");
    loop.runPending();
    EXPECT_FALSE(clipboardHasRtf());
    EXPECT_EQ(clipboardText(), u"bold");
    EXPECT_TRUE(app->options().formattedPaste);  // restored afterwards

    app->options().formattedPaste = false;
    // Row 0 is selected first because a second click on the same row while its hint shows does
    // nothing further.
    select(0);
    select(1);
    EXPECT_FALSE(clipboardHasRtf());
    EXPECT_EQ(app->store().count(), 2);
}

TEST_F(ActivationTest, EmptyEntryEmptiesTheClipboard) {
    addRows({u"x", u""});
    clipboard.externalCopyText(u"something");
    loop.runPending();
    const int rows = app->store().count();
    select(1);
    // An empty entry leaves the clipboard with no formats at all, instead of writing an empty
    // text, and adds no row.
    EXPECT_TRUE(clipboard.contents().empty());
    EXPECT_EQ(app->store().count(), rows);
}

// Another program holds the clipboard: the entry is not put back, and the next copy of another
// program is recorded, not taken for the program's own.
TEST_F(ActivationTest, AClipboardHeldByAnotherProgramLeavesTheNextCopyToBeRecorded) {
    // Four cases: click and tray, each on a text entry and on an empty one.
    struct Case {
        const char* name;
        std::u16string text;
        bool tray;
    };
    for (const Case& c : {Case{"Click", u"entry", false}, Case{"ClickOnEmptyEntry", u"", false},
                          Case{"Tray", u"entry", true}, Case{"TrayOnEmptyEntry", u"", true}}) {
        // Cleared each round so that row 1 is always the case's entry.
        app->store().clearRows();
        addRows({u"x", c.text});
        copy(u"before");
        clipboard.holdByOther(true);
        if (c.tray)
            act().tray(1);
        else
            act().click(1);
        // The hold is released before the loop runs, so only the activation itself met the held
        // clipboard.
        clipboard.holdByOther(false);
        loop.runPending();
        EXPECT_EQ(clipboardText(), u"before") << c.name;
        const int rows = app->store().count();
        copy(u"theirs");
        // Exactly one row is added: no leftover mark makes the program take this copy for its own.
        EXPECT_EQ(app->store().count(), rows + 1) << c.name;
    }
}

TEST_F(ActivationTest, ARefusedEmptyingEndsTheClickWithTheClipboardClosed) {
    addRows({u"x", u""});
    // Emptying is needed for the empty entry and is refused here; the click throws but must not
    // leave the clipboard open.
    clipboard.refuseEmpty(true);
    EXPECT_THROW(act().click(1), std::runtime_error);  // shown at the handler boundary
    EXPECT_FALSE(clipboard.isOpen());
}

TEST_F(ActivationTest, SameRowClickWhileHintShownChangesNothingFurther) {
    app->options().clickShowsInEditBox = true;
    addRows({u"a", u"b"});
    select(0);
    EXPECT_EQ(view.edit, u"a");
    // After the user types, a second click on the same row keeps the typing and shows no new hint.
    // Another row closes the hint and shows its own.
    view.edit = u"typed";
    select(0);
    EXPECT_EQ(hint.shown.size(), 1u);
    EXPECT_EQ(view.edit, u"typed");
    select(1);
    EXPECT_EQ(hint.closes, 1);
    EXPECT_EQ(hint.shown.size(), 2u);
    EXPECT_EQ(view.edit, u"b");
}

TEST_F(ActivationTest, HintTextOfLongEntryAndItsClosing) {
    const std::u16string long300(300, u'字');
    addRows({long300});
    select(0);
    ASSERT_EQ(hint.shown.size(), 1u);
    // The hint text is cut at 255 characters and gets " 。。。。。。" appended; exactly 255 characters
    // are kept whole.
    EXPECT_EQ(hint.shown[0], u"【当前行号=1，字符数=300】\r\n\r\n" + std::u16string(255, u'字') + u" 。。。。。。");
    EXPECT_EQ(hintTextOf(std::u16string(255, u'a')), std::u16string(255, u'a'));
    EXPECT_EQ(hintTextOf(std::u16string(256, u'a')), std::u16string(255, u'a') + u" 。。。。。。");

    // Eight moves over the same row keep the hint open; the ninth closes it.
    for (int i = 0; i < 8; ++i) act().mouseMove(0);
    EXPECT_TRUE(hint.open);
    act().mouseMove(0);
    EXPECT_FALSE(hint.open);

    // Closing by mouse also stops the hint timer, so selecting the same row again shows the hint
    // anew.
    select(0);  // timer stopped: the same row shows it again
    EXPECT_TRUE(hint.open);
    loop.runFor(Activation::HintTimeout);
    EXPECT_FALSE(hint.open);
    EXPECT_FALSE(act().hintTimer().running());
}

TEST_F(ActivationTest, FolderModeDoubleClick) {
    const auto folder = dir / "sub dir";
    std::filesystem::create_directories(folder);
    writeFileAtomically(folder / "f.txt", "x");
    const std::u16string folderText = pathToU16(folder);
    const std::u16string fileText = pathToU16(folder / "f.txt");
    // Five rows: a folder with blanks around it, a file, two names for the computer view, and a
    // path that does not exist.
    addRows({u"  " + folderText + u"\t", fileText, u"计算机", u"我的电脑", u"/no/such/place"});
    app->commands().run("dakai");
    EXPECT_EQ(view.style, ListFontStyle::Bold);
    for (int row = 0; row < 5; ++row) {
        view.minimized = false;
        select(row);
        app->listDoubleClicked();
        // The window is minimized after opening each of the first four rows, but not after the
        // missing path.
        EXPECT_EQ(view.minimized, row < 4) << row;
    }
    // A folder opens with "/n,", a file with " /select,", and both computer names with the same
    // shell target.
    EXPECT_EQ(shell.calls, (std::vector<fakes::FakeShell::Call>{
                               {u"Explorer.exe", u"/n," + folderText, false},
                               {u"Explorer.exe", u" /select," + fileText, false},
                               {u"explorer.exe", u"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", false},
                               {u"explorer.exe", u"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", false}}));
    EXPECT_EQ(dialogs.texts(), std::vector<std::u16string>{u"文件夹路径或文件路径不存在  /no/such/place"});

    // With stayOnTop the window is not minimized after opening.
    app->options().stayOnTop = true;
    view.minimized = false;
    select(0);
    app->listDoubleClicked();
    EXPECT_FALSE(view.minimized);
}

TEST_F(ActivationTest, AddressModeAndModesExcludeEachOther) {
    addRows({u" https://www.example.org/ "});
    // Switching address mode on turns folder mode off.
    app->commands().run("speeddkwenjian");
    app->commands().run("speedwldizi");
    EXPECT_FALSE(app->options().folderMode);
    EXPECT_TRUE(app->options().addressMode);
    EXPECT_EQ(view.style, ListFontStyle::Underline);
    select(0);
    app->listDoubleClicked();
    // The address is trimmed of its blanks and opened through the shell with the flag set. After
    // menuinter the list style is Normal again.
    EXPECT_EQ(shell.calls, (std::vector<fakes::FakeShell::Call>{{u"", u"https://www.example.org/", true}}));
    EXPECT_TRUE(view.minimized);
    app->commands().run("menuinter");
    EXPECT_EQ(view.style, ListFontStyle::Normal);
}

TEST_F(ActivationTest, TrayActivation) {
    addRows({u"t0", u"t1", u" " + pathToU16(dir)});
    app->activation().tray(1);
    loop.runPending();
    EXPECT_EQ(clipboardText(), u"t1");
    EXPECT_EQ(app->store().selected(), 1);
    EXPECT_EQ(view.shownSelection, 1);
    EXPECT_EQ(app->store().count(), 3);

    app->options().folderMode = true;
    // The leading blank is kept, so the folder is reported as missing.
    app->activation().tray(2);  // the tray does not trim
    EXPECT_EQ(dialogs.texts(), std::vector<std::u16string>{u"文件夹路径不存在   " + pathToU16(dir)});
}

TEST_F(ActivationTest, CopyCurrentIsCapturedAgainAndAddButtonAppends) {
    addRows({u"a", u"b", u"c"});
    select(0);
    // The current row's text is captured again as a new row at the end; Button1 then appends the
    // selected row's text to the edit box on a new line.
    app->commands().run("fuzidangqianwenben");
    loop.runPending();
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"a", u"b", u"c", u"a"}));

    app->store().select(1);
    view.edit = u"x";
    app->commands().run(CommandId::Button1);
    EXPECT_EQ(view.edit, u"x\r\nb");
}

// moveTo returns the row to erase and the row to draw, with -1 for none. The same row twice draws
// nothing, and -1 erases the framed row.
TEST(HoverFrame, FollowsTheMouseAndLeavesOffTheRows) {
    HoverFrame frame;
    auto c = frame.moveTo(3);
    EXPECT_EQ(c.erase, -1);
    EXPECT_EQ(c.draw, 3);
    c = frame.moveTo(3);
    EXPECT_EQ(c.draw, -1);
    c = frame.moveTo(4);
    EXPECT_EQ(c.erase, 3);
    EXPECT_EQ(c.draw, 4);
    c = frame.moveTo(-1);
    EXPECT_EQ(c.erase, 4);
    EXPECT_EQ(frame.framedRow(), -1);
    c = frame.moveTo(4);  // back onto the same row: drawn again
    EXPECT_EQ(c.draw, 4);
}

// Below the pointer: top 44 is 24 below y 20. Beside the window: left 508 is 8 past 500, and top
// 70 is 20 below 50. On a 600-wide screen, 508 plus the width 200 would overflow, so the hint goes
// left of the window: 100 - 200 - 8 = -108.
TEST(HintPlacement, BelowThePointerOrBesideTheWindow) {
    const Rect window{100, 50, 500, 650};
    EXPECT_EQ(placeHint(10, 20, 200, 80, false, window, 1920).top, 44);
    EXPECT_EQ(placeHint(10, 20, 200, 80, false, window, 1920).left, 10);
    const Rect right = placeHint(0, 0, 200, 80, true, window, 1920);
    EXPECT_EQ(right.left, 508);
    EXPECT_EQ(right.top, 70);
    EXPECT_EQ(placeHint(0, 0, 200, 80, true, window, 600).left, -108);
}

}  // namespace
