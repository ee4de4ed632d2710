// The text tools over the whole program on fakes: rewrites of the current entry through
// ReplaceEntryText, the filters and the merge by content, and the counts.
#include <gtest/gtest.h>

#include "listtools/text_tools.h"
#include "text_tools_fixture.h"

namespace tessarin::texttest {
namespace {

using Fixture = TextToolsFixture;

// Each case runs one rewrite on the middle of three entries, which is checked and selected. Only
// that entry's text may change. For example, "entertab1" turns "a\tb\t中" into "a\r\nb\r\n中", while
// "before" and "after" keep their packages.
TEST_F(Fixture, RewritesOfTheCurrentEntry) {
    struct Case {
        const char* command;
        std::u16string text, expected;
    };
    const Case cases[] = {
        {"entertab1", u"a\tb\t中", u"a\r\nb\r\n中"},
        {"tabenter1", u"a\r\nb\rc\n", u"a\tb\rc\n"},
        {"zuanweidaxie", u"abc 中文 xyZ", u"ABC 中文 XYZ"},
        {"zuanweixiaoxie", u"ABC 中文 xyZ", u"abc 中文 xyz"},
        {"N164", u"\u3000全角\u3000空格 ", u"全角空格 "},
        {"qvdiaoqianhoukongge", u" \t\r\n 正文 \u3000\r\n", u"正文 \u3000"},
        {"N347", u"正文\r\n\r\n原文链接：http://a.b/c", u"正文"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // fill rebuilds the rows and the session archive on each pass, so one case cannot leak
        // into the next.
        fill({u"before", c.text, u"after"}, u"1");
        select(1);
        // Cleared after fill and select, so played() below sees only what this command did.
        sound.played.clear();
        run(c.command);
        EXPECT_EQ(rowTexts(), (Strings{u"before", c.expected, u"after"}));
        // The package no longer matches the text: it goes; the check mark and the neighbours stay.
        EXPECT_FALSE(app->store().at(1).hasPackage());
        EXPECT_EQ(packageText(0), u"before");
        EXPECT_EQ(packageText(2), u"after");
        EXPECT_EQ(checks(), u"1");
        EXPECT_EQ(app->store().selected(), 1);
        expectArchiveEqualsList();
        // Only these two commands play the cue. The other five must stay silent, so the check is
        // an equality rather than a presence test.
        const bool chirps = std::string(c.command) == "qvdiaoqianhoukongge" || std::string(c.command) == "N347";
        EXPECT_EQ(played(u"鸟叫.wav"), chirps);
    }
}

// The fixed text has no tab, CR LF, ASCII letter, full-width space, surrounding blank or link
// line, so none of the seven rewrites has anything to change.
TEST_F(Fixture, ARewriteThatChangesNothingKeepsTheEntryAndItsPackage) {
    for (const char* command : {"entertab1", "tabenter1", "zuanweidaxie", "zuanweixiaoxie", "N164",
                                "qvdiaoqianhoukongge", "N347"}) {
        SCOPED_TRACE(command);
        fill({u"123 中文，没有字母"});
        const SharedText before = app->store().at(0).text;
        select(0);
        run(command);
        // Compares the SharedText handles, not the texts they point to. An equal but newly stored
        // text would fail, so the entry itself must be left in place.
        EXPECT_TRUE(app->store().at(0).text == before);
        EXPECT_EQ(packageText(0), u"123 中文，没有字母");
    }
}

// Each command meets two situations. First, a list whose entry is not selected (select(-1)), where
// the text must stay. Second, an empty list, where neither a dialog nor an input request may
// appear. This covers N353, which asks for input, and zisutongji, which shows a message.
TEST_F(Fixture, WithoutACurrentEntryTheRewritesAndTheCountDoNothing) {
    for (const char* command : {"entertab1", "tabenter1", "zuanweidaxie", "zuanweixiaoxie", "N353", "N164",
                                "qvdiaoqianhoukongge", "N347", "zisutongji"}) {
        SCOPED_TRACE(command);
        fill({u"a\tb"});
        select(-1);
        run(command);
        EXPECT_EQ(rowTexts(), Strings{u"a\tb"});
        fill({});
        run(command);
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_TRUE(dialogs.inputRequests.empty());
    }
}

// formattedPaste is on, but the rewrite dropped the package. Activation must therefore put plain
// Unicode text as the first format, holding the new "ABC".
TEST_F(Fixture, AfterARewriteActivationPutsThePlainText) {
    fill({u"abc"});
    app->options().formattedPaste = true;
    select(0);
    run("zuanweidaxie");
    app->activation().click(0);
    ASSERT_EQ(clipboard.contents().front().format, cf::UnicodeText);
    EXPECT_EQ(clipboardText(), u"ABC");
}

// The surrogate pair lies outside the code page, so each of the three code-page rewrites asks
// once. Answering false leaves the text and its package as they were. Answering true removes the
// high surrogate 0xD83D and leaves a '?' in its place.
TEST_F(Fixture, CodePageConversionsAskBeforeTurningCharactersIntoQuestionMarks) {
    const std::u16string text = u"smile \U0001F600 ok";
    for (const char* command : {"zuanweidaxie", "zuanweixiaoxie", "N164"}) {
        SCOPED_TRACE(command);
        fill({text});
        select(0);
        dialogs.shown.clear();
        // The fake answers each question shown from this list, in order.
        dialogs.answers = {false};
        run(command);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, std::u16string(kCodepageLossQuestion));
        EXPECT_EQ(rowTexts(), Strings{text});  // Cancel keeps the text and its package
        EXPECT_EQ(packageText(0), text);
        dialogs.answers = {true};
        run(command);
        EXPECT_EQ(rowTexts().at(0).find(u'\xD83D'), std::u16string::npos);
        EXPECT_NE(rowTexts().at(0).find(u'?'), std::u16string::npos);
    }
    // Text the code page holds converts without a question.
    fill({u"中文 abc"});
    // No question is asked when the code page holds every character. Only the ASCII letters
    // change.
    select(0);
    dialogs.shown.clear();
    run("zuanweidaxie");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(rowTexts(), Strings{u"中文 ABC"});
}

// N353 asks for a search code, then a replacement code; each case lists the fake's answers in
// order. "7D" then "7E" turns every "}" into "~". A cancel, a blank first answer, or a missing or
// empty second answer leaves "{a}{b}". Only a second answer that is not a number shows an error
// dialog.
TEST_F(Fixture, HexCodeReplacementAsksForTwoCodes) {
    struct Case {
        std::vector<std::optional<std::u16string>> answers;
        std::u16string expected;
        bool error = false;
    };
    const Case cases[] = {
        {{u"7D", u"7E"}, u"{a~{b~"},
        {{u" 7D ", u"7e"}, u"{a~{b~"},
        {{u"7d", u"7E"}, u"{a}{b}"},         // lower-case search digits match nothing
        {{std::nullopt}, u"{a}{b}"},         // Cancel
        {{u"  "}, u"{a}{b}"},                // empty answer
        {{u"7D", std::nullopt}, u"{a}{b}"},
        {{u"7D", u""}, u"{a}{b}"},
        {{u"7D", u"xyz"}, u"{a}{b}", true},  // not a number
    };
    for (const Case& c : cases) {
        fill({u"{a}{b}"});
        select(0);
        dialogs.shown.clear();
        dialogs.inputRequests.clear();
        dialogs.inputAnswers.assign(c.answers.begin(), c.answers.end());
        run("N353");
        EXPECT_EQ(rowTexts(), Strings{c.expected});
        // The first request is made in every case, so its title and prompt are always checked. The
        // second prompt is checked only when the command got that far.
        ASSERT_FALSE(dialogs.inputRequests.empty());
        EXPECT_EQ(dialogs.inputRequests[0].title, u"查找所有（#？）符替换为（#？）符");
        EXPECT_EQ(dialogs.inputRequests[0].prompt, u"请输入一个255以内的待查找数字（16进制无前缀，如 7D）_____");
        if (dialogs.inputRequests.size() > 1) {
            EXPECT_EQ(dialogs.inputRequests[1].prompt, u"请输入一个255以内的替换数字（16进制无前缀，如 7E）_____");
        }
        // The error flag holds only when the first dialog shown is of kind Error.
        EXPECT_EQ(!dialogs.shown.empty() && dialogs.shown[0].kind == fakes::FakeDialogs::Shown::Error, c.error);
    }
}

TEST_F(Fixture, CountsOfTheEntryAndTheList) {
    fill({u"中文ab", u"x", u"y"}, u"02");
    select(0);
    // The entry count needs the selected row 0. The totals from N74 report 3 rows and 2 checks
    // (rows 0 and 2).
    run("zisutongji");
    run("N74");
    EXPECT_EQ(dialogs.texts(), (Strings{u"按英文字符算字数为：6\r按中文字符算字数为：4", u"记录总数=3\r\r打钩的记录总数=2"}));
    fill({});
    dialogs.shown.clear();
    // An empty list shows no totals dialog.
    run("N74");
    EXPECT_TRUE(dialogs.shown.empty());
}

// After each filter the test checks the surviving texts and check marks. It also checks that every
// row still carries the package naming its text, that the archive equals the list, and that the
// cue played.
TEST_F(Fixture, FiltersKeepOrderPackagesAndChecks) {
    struct Case {
        const char* command;
        Strings texts;
        std::u16string checked;
        Strings expected;
        std::u16string checkedAfter;
    };
    // The two long texts share a 150-character prefix. Keeping both shows that duplicates are
    // found by comparing whole texts.
    const std::u16string longA = std::u16string(150, u'x') + u"A", longB = std::u16string(150, u'x') + u"B";
    // Traces: the duplicates filter keeps the last copy of each text. With a,b,a,c,b and checks on
    // rows 0 and 2, rows 2,3,4 survive, so the checked "a" becomes row 0 ("0"). N343 drops "", " "
    // and "\t\r\n", so checks 0,4,5 land on rows 0,1,2. N229 reverses a,b,c,d, which moves the
    // checks from 1,3 to 2,0.
    const Case cases[] = {
        {"guolvdiaocongfu", {u"a", u"b", u"a", u"c", u"b"}, u"02", {u"a", u"c", u"b"}, u"0"},  // the last stays
        {"guolvdiaocongfu", {u"a", u"A", u"a "}, u"", {u"a", u"A", u"a "}, u""},              // exact texts
        {"guolvdiaocongfu", {longA, longB, longA}, u"", {longB, longA}, u""},                  // whole texts
        {"guolvdiaocongfu", {u"", u"x", u""}, u"1", {u"x", u""}, u"0"},
        {"N343", {u"a", u"", u" ", u"\t\r\n", u"b", u"\u3000", u" . "}, u"0245", {u"a", u"b", u"\u3000", u" . "}, u"012"},
        {"N343", {u"a", u"b"}, u"1", {u"a", u"b"}, u"1"},
        {"N229", {u"a", u"b", u"c", u"d"}, u"13", {u"d", u"c", u"b", u"a"}, u"02"},
        {"N229", {u"only"}, u"0", {u"only"}, u"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.texts.size()));
        fill(c.texts, c.checked);
        select(-1);
        sound.played.clear();
        run(c.command);
        EXPECT_EQ(rowTexts(), c.expected);
        EXPECT_EQ(checks(), c.checkedAfter);
        expectOwnPackages();
        expectArchiveEqualsList();
        EXPECT_TRUE(played(u"鸟叫.wav"));
    }
    // An empty list: nothing at all.
    for (const char* command : {"guolvdiaocongfu", "N343", "N229"}) {
        fill({});
        sound.played.clear();
        run(command);
        EXPECT_TRUE(sound.played.empty()) << command;
    }
}

// Row 3 ("c") is selected. The duplicates filter drops the first "a", so "c" moves to index 2, and
// both the store and the view follow it. The bookmarks made by "menu_seweisuqian" are cleared.
// After N229 reverses the three rows, "c" is at index 0.
TEST_F(Fixture, FiltersFollowTheSelectionAndClearTheBookmarks) {
    fill({u"a", u"b", u"a", u"c"});
    app->store().select(3);
    app->commands().run("menu_seweisuqian");
    ASSERT_FALSE(app->bookmarks().list.empty());
    run("guolvdiaocongfu");
    EXPECT_EQ(rowTexts(), (Strings{u"b", u"a", u"c"}));
    EXPECT_EQ(app->store().selected(), 2);  // "c" moved up with its selection
    EXPECT_EQ(view.shownSelection, 2);
    EXPECT_TRUE(app->bookmarks().list.empty());
    run("N229");
    EXPECT_EQ(app->store().selected(), 0);
}

// In the fixed view, the rewrite and the duplicates filter write the favourites file, and the
// favourites are read back from it. The reversal N229 only reorders the rows shown; it changes
// neither the file nor the session archive.
TEST_F(Fixture, FixedViewRewritesGoToTheFavouritesFile) {
    showFixed({u"one\tcol", u"two", u"two", u"three"});
    select(0);
    run("entertab1");
    EXPECT_EQ(fixedFileEntries(), (Strings{u"one\r\ncol", u"two", u"two", u"three"}));
    EXPECT_EQ(favourites().at(0), u"one\r\ncol");  // the favourites were read again
    run("guolvdiaocongfu");
    EXPECT_EQ(fixedFileEntries(), (Strings{u"one\r\ncol", u"two", u"three"}));
    EXPECT_EQ(favourites().size(), 3u);
    // The reversal waits for the list's save command; the session archive stays as it was.
    const auto archiveBefore = archiveTexts();
    run("N229");
    EXPECT_EQ(rowTexts(), (Strings{u"three", u"two", u"one\r\ncol"}));
    EXPECT_EQ(fixedFileEntries(), (Strings{u"one\r\ncol", u"two", u"three"}));
    EXPECT_EQ(archiveTexts(), archiveBefore);
}

// N236 joins the checked rows 0, 2 and 3 in list order with CR LF. The result arrives as a new
// capture only after loop.runPending(), and it is appended at the end without a check mark.
TEST_F(Fixture, MergeOfCheckedEntriesBecomesANewCapture) {
    fill({u"first", u"skip", u"second\r\nline", u"third"}, u"023");
    run("N236");
    loop.runPending();
    EXPECT_EQ(rowTexts(), (Strings{u"first", u"skip", u"second\r\nline", u"third", u"first\r\nsecond\r\nline\r\nthird"}));
    EXPECT_EQ(checks(), u"023");  // the merged entries stay as they were
    expectArchiveEqualsList();

    // One check or none is too few to merge. Each gives exactly one error dialog and leaves the
    // list unchanged.
    for (const std::u16string& checked : {std::u16string(u"1"), std::u16string()}) {
        fill({u"a", u"b"}, checked);
        dialogs.shown.clear();
        run("N236");
        loop.runPending();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, u"选择的数目小于2条，无法合并");
        EXPECT_EQ(dialogs.shown[0].title, u"出错");
        EXPECT_EQ(rowTexts(), (Strings{u"a", u"b"}));
    }
}

// "123456" + CR LF + "7890" is 12 characters, which exceeds maxTextLength 10. The list stays as it
// was, the merged text stays on the clipboard, and the message reports both numbers.
TEST_F(Fixture, AMergeBeyondTheLengthRuleStaysOnTheClipboardAndTheUserIsTold) {
    app->options().maxTextLength = 10;
    fill({u"123456", u"7890"}, u"01");
    run("N236");
    loop.runPending();
    EXPECT_EQ(rowTexts(), (Strings{u"123456", u"7890"}));  // the monitor's length rule refused it
    EXPECT_EQ(clipboardText(), u"123456\r\n7890");
    EXPECT_EQ(dialogs.texts(),
              Strings{u"合并后的文本共有12个字符，超过了记录文本的最大长度（10个字符），不会加入列表。\r\n合并后的文本已复制到剪切板。"});
}

// While the fake clipboard is held by another program, the merge shows only the busy message.
TEST_F(Fixture, AMergeWhileAnotherProgramHoldsTheClipboardSaysSo) {
    fill({u"a", u"b"}, u"01");
    clipboard.holdByOther(true);
    run("N236");
    clipboard.holdByOther(false);
    EXPECT_EQ(dialogs.texts(), Strings{u"剪切板正被其他程序占用，请稍后再试。"});
}

}  // namespace
}  // namespace tessarin::texttest
