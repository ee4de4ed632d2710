// The single-entry viewer over a fake window: opening and saving in both views, the
// simplified/traditional conversions (GBK and Big5), the hexadecimal view's rows and selection,
// and what it hands to the speech reader and the translator.
#include <gtest/gtest.h>

#include "language/chinese_variants.h"
#include "language/entry_viewer.h"
#include "language/hex_rows.h"
#include "text_tools_fixture.h"

namespace tessarin::texttest {
namespace {

// --- the character tables ---

TEST(ChineseVariants, SampleSentencesConvertBothWays) {
    const struct {
        std::u16string simplified, traditional;
    } cases[] = {
        {u"这个软件记录剪贴板历史", u"這個軟件記錄剪貼板歷史"},
        {u"汉语简体转换成繁体，龙马鸟鱼。", u"漢語簡體轉換成繁體，龍馬鳥魚。"},
        {u"开关门以后再说", u"開關門以後再說"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toTraditional(c.simplified), c.traditional);
        EXPECT_EQ(toSimplified(c.traditional), c.simplified);
    }
}

TEST(ChineseVariants, OneToOneWithTheFirstCandidateAndTheRestUntouched) {
    // Several traditional forms: the first is taken (发 is 發, never 髮); both come back as 发.
    EXPECT_EQ(toTraditional(u"发"), u"發");
    EXPECT_EQ(toSimplified(u"發髮"), u"发发");
    // Letters, digits, punctuation, characters outside the basic plane (a surrogate pair) and
    // characters that are the same in both forms stay as they are.
    const std::u16string other = u"Tessarin 17, 中文 \U0001F600 ？";
    EXPECT_EQ(toTraditional(other), other);
    EXPECT_EQ(toSimplified(other), other);
}

// --- the hexadecimal view's rows ---

TEST(HexRowsTest, SixteenBytesARowMadeWhenAsked) {
    const HexRows rows(std::string("0123456789ABCDEFGHIJ\x01\xff", 22));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.offsetText(0), u"00000000");
    EXPECT_EQ(rows.offsetText(1), u"00000010");
    EXPECT_EQ(rows.hexText(0), u"30 31 32 33 34 35 36 37  38 39 41 42 43 44 45 46");
    EXPECT_EQ(rows.hexText(1), u"47 48 49 4A 01 FF");
    fakes::IconvCodepage codepage;
    EXPECT_EQ(rows.charText(1, codepage), u"GHIJ..");
    EXPECT_EQ(HexRows().rowCount(), 0);
    EXPECT_EQ(HexRows(std::string(1 << 20, 'x')).rowCount(), 65536);
    EXPECT_EQ(HexRows(std::string(1 << 20, 'x')).offsetText(65535), u"000FFFF0");
}

TEST(HexRowsTest, AChineseCharacterIsShownOnTheRowWhereItStarts) {
    fakes::IconvCodepage codepage;
    // Fifteen letters, then 汉 (two bytes) crossing into the second row, then 字.
    const HexRows rows(codepage.toAnsi(u"aaaaaaaaaaaaaaa汉字"));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.charText(0, codepage), u"aaaaaaaaaaaaaaa汉");
    EXPECT_EQ(rows.charText(1, codepage), u" 字");
    EXPECT_EQ(rows.hexText(1), u"BA D7 D6");
}

// --- the viewer in the program ---

class Viewer : public TextToolsFixture {
protected:
    EntryViewer& viewer() { return app->viewer(); }
    fakes::FakeViewerWindow& window = viewerWindow;
    void open(int row) {
        select(row);
        run("chakanxiugai");
    }
};

TEST_F(Viewer, OpensTheSelectedEntryAndNothingWithoutOne) {
    fill({u"first", u"第二条"});
    select(-1);
    run("chakanxiugai");
    EXPECT_FALSE(window.shown);
    open(1);
    EXPECT_TRUE(window.shown);
    EXPECT_EQ(window.box, u"第二条");
    EXPECT_EQ(viewer().entryRow(), 1);
}

TEST_F(Viewer, SaveWritesTheBoxIntoTheEntryInTheHistoryView) {
    fill({u"a", u"old text", u"c"}, u"1");
    open(1);
    const std::u16string longer = std::u16string(160, u'长') + u"end";
    window.box = longer;
    run("ck_baocunxiugai");
    EXPECT_EQ(rowTexts(), (Strings{u"a", longer, u"c"}));
    EXPECT_EQ(std::u16string(app->store().caption(1)), std::u16string(150, u'长'));
    EXPECT_FALSE(app->store().at(1).hasPackage());  // the formatted content no longer matches
    EXPECT_EQ(packageText(0), u"a");
    EXPECT_EQ(checks(), u"1");
    expectArchiveEqualsList();
    EXPECT_TRUE(dialogs.shown.empty());
    // The viewer stays on its entry: a second save writes the same one.
    window.box = u"again";
    run("ck_baocunxiugai");
    EXPECT_EQ(rowTexts(), (Strings{u"a", u"again", u"c"}));
}

TEST_F(Viewer, SaveFollowsTheEntryAndNeverWritesOverAnother) {
    fill({u"a", u"viewed", u"c"});
    open(1);
    select(1);
    run("dibu");  // the entry moves while the viewer is open
    window.box = u"edited";
    run("ck_baocunxiugai");
    EXPECT_EQ(rowTexts(), (Strings{u"a", u"c", u"edited"}));
    select(2);
    run("N28");  // and is deleted
    window.box = u"after delete";
    dialogs.shown.clear();
    run("ck_baocunxiugai");
    loop.runPending();
    EXPECT_EQ(dialogs.texts(), Strings{std::u16string(kEntryGoneMessage)});
    // Nothing is lost: the edit is on the clipboard, where the monitor records it.
    EXPECT_EQ(rowTexts(), (Strings{u"a", u"c", u"after delete"}));
}

TEST_F(Viewer, SaveInTheFixedViewRewritesTheFavouritesFile) {
    showFixed({u"fav one", u"fav two"});
    open(1);
    window.box = u"fav 2";
    run("ck_baocunxiugai");
    EXPECT_EQ(fixedFileEntries(), (Strings{u"fav one", u"fav 2"}));
    EXPECT_EQ(favourites(), (Strings{u"fav one", u"fav 2"}));
}

TEST_F(Viewer, ConversionsChangeTheSelectionOrTheWholeText) {
    fill({u"这是汉字的测试"});
    open(0);
    window.select(2, 2);  // 汉字
    run("ck_jianzhuanfangbk");
    EXPECT_EQ(window.box, u"这是漢字的测试");
    EXPECT_EQ(window.text().substr(window.selected.start, 2), u"漢字");
    window.select(0, 0);
    run("ck_jianzhuanfangbk");
    EXPECT_EQ(window.box, u"這是漢字的測試");
    run("ck_fanzhuanjiangbk");
    EXPECT_EQ(window.box, u"这是汉字的测试");
    // Only "保存修改" writes the entry.
    EXPECT_EQ(rowTexts(), Strings{u"这是汉字的测试"});
}

TEST_F(Viewer, Big5ConversionsAreInverses) {
    const std::u16string simplified = u"这个软件记录剪贴板历史";
    fill({simplified});
    open(0);
    run("ck_jianzhuanfanbig5");
    // The box shows the Big5 bytes as GBK text: unreadable, but the bytes are Big5's.
    EXPECT_NE(window.box, simplified);
    EXPECT_EQ(codepage.toAnsi(window.box), codepage.toBig5(u"這個軟件記錄剪貼板歷史"));
    run("ck_fanzhuanjianbig5");
    EXPECT_EQ(window.box, simplified);
    // What Big5 cannot hold becomes a question mark.
    EXPECT_EQ(EntryViewer::converted(u"A\U0001F600", VariantConversion::TraditionalBig5, codepage), u"A?");
}

TEST_F(Viewer, HexViewShowsTheBytesAndCopiesTheSelection) {
    fill({u"AB"});
    open(0);
    run("ck_shiliujinzhishitu");
    ASSERT_TRUE(window.hexShown);
    EXPECT_TRUE(app->commands().at(CommandId::ck_shiliujinzhishitu).isChecked());
    ASSERT_EQ(viewer().hexRows().rowCount(), 1);
    EXPECT_EQ(viewer().hexRows().hexText(0), u"41 42");
    // Nothing selected: neither item does anything.
    run("ck_kaobeishiliujinzhi");
    run("ck_xiansixuanzewenben");
    EXPECT_NE(clipboard.readText(), std::optional<std::u16string>(u"4142"));
    EXPECT_TRUE(dialogs.shown.empty());
    window.hexSelected = {0, 2};
    run("ck_kaobeishiliujinzhi");
    EXPECT_EQ(clipboard.readText(), std::optional<std::u16string>(u"4142"));
    // The selected bytes as GBK text.
    window.box = u"中文";
    run("ck_shiliujinzhishitu");  // the button raised: back to the text
    EXPECT_FALSE(window.hexShown);
    run("ck_shiliujinzhishitu");
    EXPECT_EQ(viewer().hexRows().hexText(0), u"D6 D0 CE C4");
    window.hexSelected = {2, 4};
    run("ck_xiansixuanzewenben");
    EXPECT_EQ(dialogs.texts(), Strings{u"文"});
    // Closing the window goes back to the text view.
    viewer().closed();
    EXPECT_FALSE(window.hexShown);
    EXPECT_FALSE(viewer().hexViewShown());
}

// What the viewer hands to the speech reader and the translator.
struct RecordingLanguage final : SpeechRequests, TranslationRequests {
    void startReading(const std::u16string& text, bool forceEnglish) override {
        calls.push_back((forceEnglish ? u"english:" : u"read:") + text);
    }
    void stopReading() override { calls.push_back(u"stop"); }
    bool reading() const override { return isReading; }
    void toggleReading(const std::u16string& text, bool) override { calls.push_back(u"toggle:" + text); }
    ReadingMode readingMode() const override { return ReadingMode::Mixed; }
    void setReadingMode(ReadingMode) override {}
    void showVoiceOptions() override { calls.push_back(u"options"); }
    void pauseOrResume() override { calls.push_back(u"pause"); }
    void readSelection(const std::u16string& selection, SelectionReading how) override {
        const char16_t* name = how == SelectionReading::MouseUp ? u"mouse:" : how == SelectionReading::F8 ? u"f8:" : u"ctrlf8:";
        calls.push_back(name + selection);
    }
    void quickLookup(const std::u16string& text, LookupRequester requester) override {
        calls.push_back((requester == LookupRequester::Viewer ? u"lookup:" : u"other:") + text);
    }
    void translateInWindow(const std::u16string&) override {}
    void sendToTranslator(const std::u16string&) override {}
    Strings calls;
    bool isReading = false;
};

TEST_F(Viewer, SpeechAndLookupGetTheTextFromTheCaretOrTheSelection) {
    RecordingLanguage language;
    fakes::FakeViewerWindow box;
    EntryViewer v(EntryViewerContext{app->store(), app->listEditor(), clipboard, dialogs, codepage, language, language, box});
    box.box = u"hello world";
    box.select(6, 0);  // the caret before "world"
    v.startReading(false);
    v.startReading(true);
    v.mouseReleased();  // no selection: nothing is read
    v.readSelectionKey(false);
    v.lookUpSelection();
    box.select(0, 5);
    v.mouseReleased();
    v.readSelectionKey(false);
    v.readSelectionKey(true);
    v.lookUpSelection();
    v.pauseOrResumeKey();  // F11
    v.textChanged();  // not reading: nothing to stop
    language.isReading = true;
    v.textChanged();
    v.voiceOptions();
    v.closed();
    EXPECT_EQ(language.calls, (Strings{u"read:world", u"english:world", u"mouse:hello", u"f8:hello", u"ctrlf8:hello",
                                       u"lookup:hello", u"pause", u"stop", u"options", u"stop"}));
    // Without an opened entry "保存修改" writes nothing.
    box.box = u"handed over for reading";
    v.save();
    EXPECT_TRUE(dialogs.shown.empty());
}

// "谷歌在线翻译有效（英译中，当鼠标选择时）【F7】" is an item of the reading menu; switching reading
// with the mouse off switches it off too.
TEST_F(Viewer, TheLookupOnASelectionHasItsMenuItemAndGoesWithMouseReading) {
    bool listed = false;
    forEachMenuCommand(Menus{viewerWindowMenus().bar, {}, {}, {}, {}, {}},
                       [&](CommandId id) { listed = listed || id == CommandId::gugefanyiengtochs; });
    EXPECT_TRUE(listed);
    const Command& item = app->commands().at(CommandId::gugefanyiengtochs);
    EXPECT_EQ(item.caption, u"谷歌在线翻译有效（英译中，当鼠标选择时）【F7】");
    run("gugefanyiengtochs");
    EXPECT_TRUE(app->options().viewerTranslate);
    EXPECT_TRUE(item.isChecked());
    run("NowRead");  // on
    run("NowRead");  // off
    EXPECT_FALSE(app->options().viewerTranslate);
    EXPECT_FALSE(item.isChecked());
}

TEST_F(Viewer, HelpShowsTheKeys) {
    run("ck_jishibangzhu");
    EXPECT_EQ(dialogs.texts(),
              Strings{u"F8=朗读鼠标所选文本\r\rctrl+F8=朗读鼠标所选文本（朗读模式暂设为纯英文朗读）\r\rF7=翻译鼠标所选文本（可选长句）"});
}

}  // namespace
}  // namespace tessarin::texttest
