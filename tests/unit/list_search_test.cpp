// The search box over the list: a view of row numbers over the one store. Typing narrows it,
// every command acts on the real rows, and the view follows rows that move or go.
#include <gtest/gtest.h>

#include "core/list_search.h"
#include "text_tools_fixture.h"

namespace tessarin::texttest {
namespace {

class Search : public TextToolsFixture {
protected:
    ListSearch& search() { return app->listSearch(); }
    // The texts the list shows, through the mapping the list control uses.
    Strings shown() {
        Strings out;
        for (int i = 0; i < search().shownCount(); ++i) out.push_back(app->store().text(search().storeRow(i)));
        return out;
    }
};

TEST_F(Search, TypingFiltersAndNarrowsOverThePreviousHits) {
    fill({u"Clipboard history", u"剪贴板历史", u"history of 剪贴板", u"other", u"HISTORIC"});
    EXPECT_FALSE(search().active());
    EXPECT_EQ(search().shownCount(), 5);
    app->searchTextChanged(u"h");
    EXPECT_EQ(search().lastSearched(), 5u);
    app->searchTextChanged(u"hi");
    EXPECT_EQ(search().lastSearched(), 4u);  // only the hits of "h"
    app->searchTextChanged(u"his");
    app->searchTextChanged(u"hist");
    EXPECT_EQ(shown(), (Strings{u"Clipboard history", u"history of 剪贴板", u"HISTORIC"}));
    EXPECT_EQ(search().lastSearched(), 3u);
    app->searchTextChanged(u"histo");
    app->searchTextChanged(u"history");
    EXPECT_EQ(shown(), (Strings{u"Clipboard history", u"history of 剪贴板"}));
    // A query that is no narrowing (a letter taken back) searches the whole list again.
    app->searchTextChanged(u"histor");
    EXPECT_EQ(search().lastSearched(), 5u);
    app->searchTextChanged(u"剪贴板");
    EXPECT_EQ(shown(), (Strings{u"剪贴板历史", u"history of 剪贴板"}));
    EXPECT_EQ(search().storeRow(1), 2);
    EXPECT_EQ(search().shownRow(2), 1);
    EXPECT_EQ(search().shownRow(0), -1);  // hidden
    EXPECT_EQ(search().storeRow(2), -1);
    app->searchTextChanged(u"");
    EXPECT_EQ(search().shownCount(), 5);
    EXPECT_EQ(search().shownRow(3), 3);
    EXPECT_GE(view.rowsChangedCalls, 1);
}

TEST_F(Search, RowsThatMoveOrGoWhileFilteredAreFollowed) {
    fill({u"a1", u"b", u"a2", u"c", u"a3"}, u"0");
    app->searchTextChanged(u"a");
    ASSERT_EQ(shown(), (Strings{u"a1", u"a2", u"a3"}));
    // Commands act on the store's rows: moving "a3" to the top, deleting "a2", a capture.
    select(4);
    run("dinbu");
    EXPECT_EQ(rowTexts(), (Strings{u"a3", u"a1", u"b", u"a2", u"c"}));
    EXPECT_EQ(shown(), (Strings{u"a3", u"a1", u"a2"}));
    select(3);
    run("N28");
    EXPECT_EQ(shown(), (Strings{u"a3", u"a1"}));
    copy(u"a new one");
    copy(u"not shown");
    EXPECT_EQ(shown(), (Strings{u"a3", u"a1", u"a new one"}));
    EXPECT_EQ(search().shownRow(app->store().count() - 1), -1);
    // A rewrite that takes the text out of the filter takes the row out of the list.
    select(0);
    run("zuanweidaxie");
    EXPECT_EQ(shown(), (Strings{u"A3", u"a1", u"a new one"}));
    select(1);
    run("N28");
    EXPECT_EQ(shown(), (Strings{u"A3", u"a new one"}));
    // The checked entries are all the checked rows, shown or not.
    fill({u"x", u"a", u"y", u"a"}, u"02");
    app->searchTextChanged(u"a");
    run("N27");
    EXPECT_EQ(rowTexts(), (Strings{u"x", u"y"}));
    EXPECT_EQ(search().shownCount(), 0);
}

TEST_F(Search, EnterUsesTheFirstRowShown) {
    fill({u"one", u"two", u"three"});
    app->searchTextChanged(u"t");
    app->activateFirstSearchHit();
    EXPECT_EQ(app->store().selected(), 1);
    EXPECT_EQ(clipboardText(), u"two");
    EXPECT_TRUE(view.minimized);  // as Enter on the list does
    app->searchTextChanged(u"nothing like it");
    view.minimized = false;
    app->activateFirstSearchHit();
    EXPECT_FALSE(view.minimized);
}

TEST_F(Search, LoadedListsAreSearchedWithoutDecodingEveryLine) {
    const std::filesystem::path file = folder / u"list.txt";
    std::vector<std::u16string_view> texts = {u"Alpha 一", u"beta 二", u"ALPHABET 三", u"gamma"};
    writeFileAtomically(file, writeEntriesUtf8(texts));
    ASSERT_TRUE(app->fileCommands().openAsHistory(file));
    ASSERT_EQ(app->store().count(), 4);
    ASSERT_TRUE(app->store().at(0).text.hasUtf8());
    app->searchTextChanged(u"alpha");
    EXPECT_EQ(shown(), (Strings{u"Alpha 一", u"ALPHABET 三"}));
    app->searchTextChanged(u"三");
    EXPECT_EQ(shown(), (Strings{u"ALPHABET 三"}));
}

}  // namespace
}  // namespace tessarin::texttest
