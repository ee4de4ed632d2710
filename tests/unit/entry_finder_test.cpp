// "查找。。。": the find dialog searches from the current entry downwards, in UTF-16, among the
// rows the list shows.
#include <gtest/gtest.h>

#include "listtools/entry_finder.h"
#include "text_tools_fixture.h"

namespace tessarin::texttest {
namespace {

class Finder : public TextToolsFixture {
protected:
    // One press of the dialog's find-next button; the row selected afterwards.
    int next(const std::u16string& text, bool matchCase = false, bool wholeWord = false) {
        app->finder().findNext(text, matchCase, wholeWord);
        return app->store().selected();
    }
};

TEST_F(Finder, OpensOnlyWithAStartingEntry) {
    run("N178");
    EXPECT_EQ(findDialog.shows, 0);  // an empty list: nothing
    EXPECT_TRUE(dialogs.shown.empty());
    fill({u"a", u"b"});
    select(-1);
    run("N178");
    EXPECT_EQ(findDialog.shows, 0);
    EXPECT_EQ(dialogs.texts(), Strings{u"你必须先指定一个开始查找的位置！"});
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    select(1);
    run("N178");
    EXPECT_TRUE(findDialog.open);
}

TEST_F(Finder, SearchesDownwardsThenSaysNotFound) {
    fill({u"apple", u"Banana", u"cherry", u"banana split", u"date"});
    select(0);
    run("N178");
    // A new text starts at the current entry itself; the next press continues below the match.
    EXPECT_EQ(next(u"banana"), 1);
    EXPECT_TRUE(played(u"查找成功.wav"));
    EXPECT_EQ(next(u"banana"), 3);
    EXPECT_EQ(view.shownSelection, 3);
    EXPECT_EQ(next(u"banana"), 3);  // past the last entry: not found, the dialog closes
    EXPECT_EQ(dialogs.texts(), Strings{u"没有找到指定文本！  banana"});
    EXPECT_FALSE(findDialog.open);
    // The closing forgot the text: the same text starts at the current entry again.
    EXPECT_EQ(next(u"banana"), 3);
    // Another text starts at the current entry, not after it.
    select(1);
    EXPECT_EQ(next(u"BANANA"), 1);
    EXPECT_EQ(next(u"a"), 1);
    EXPECT_EQ(next(u"a"), 3);
}

TEST_F(Finder, MatchCaseAndWholeTextOptions) {
    struct Case {
        std::u16string text;
        bool matchCase, wholeWord;
        int found;
    };
    const Strings list = {u"start", u"Banana split", u"banana", u"BANANA", u"ΣΟΦΙΑ", u"表情\U0001F600", u"表情?"};
    const Case cases[] = {
        {u"banana", false, false, 1}, {u"banana", true, false, 2},  {u"BANANA", true, false, 3},
        {u"banana", false, true, 2},  {u"BANANA", true, true, 3},   {u"banana split", false, true, 1},
        {u"σοφ", false, false, 4},     {u"σοφ", true, false, -1},
        // A character the code page cannot hold is found as itself, not as any question mark.
        {u"\U0001F600", false, false, 5}, {u"情?", false, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        fill(list);
        select(0);
        dialogs.shown.clear();
        const int found = next(c.text, c.matchCase, c.wholeWord);
        EXPECT_EQ(found, c.found < 0 ? 0 : c.found);
        EXPECT_EQ(dialogs.shown.empty(), c.found >= 0);
        app->finder().closed();
    }
}

TEST_F(Finder, EmptyTextAndALostStartCloseTheDialog) {
    fill({u"a", u"b"});
    select(0);
    run("N178");
    next(u"");
    EXPECT_EQ(dialogs.texts(), Strings{u"查找数据不能为空！"});
    EXPECT_FALSE(findDialog.open);
    run("N178");
    select(-1);
    dialogs.shown.clear();
    next(u"b");
    EXPECT_EQ(dialogs.texts(), Strings{u"没有指定查找起始位置！"});
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    EXPECT_FALSE(findDialog.open);
}

TEST_F(Finder, OnlyTheRowsTheSearchBoxShowsAreSearched) {
    fill({u"red apple", u"green apple", u"red cherry", u"red apple pie"});
    app->searchTextChanged(u"red");
    select(0);
    EXPECT_EQ(next(u"apple"), 0);
    EXPECT_EQ(next(u"apple"), 3);  // "green apple" is hidden by the search box
}

}  // namespace
}  // namespace tessarin::texttest
