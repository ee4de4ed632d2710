// The translator window's logic over a fake window and a fake network: what each translation
// sends, what its answer does to the window, the checks before sending, the repeat rule on the
// virtual clock, automatic reading and translating of a short selection, F7 and F8 in the boxes,
// the web page hand-off and the full process of selection capture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_test_base.h"
#include "base/files.h"
#include "base/text.h"
#include "core/extension_settings.h"
#include "core/protected_value.h"
#include "fakes/fake_translation.h"
#include "fakes/posix_file_mapping.h"
#include "language/translator.h"
#include "support/small_dictionary.h"

namespace tessarin {
namespace {

using fakes::FakeHttp;

// The speech reader as the translator sees it: every request recorded.
class RecordingSpeech final : public SpeechRequests {
public:
    // Each call is recorded as text: a prefix that says whether English reading was forced, then
    // the text.
    void startReading(const std::u16string& text, bool forceEnglish) override {
        calls.push_back((forceEnglish ? u"english:" : u"read:") + text);
    }
    void stopReading() override { calls.push_back(u"stop"); }
    // Always false, so the translator never sees reading in progress.
    bool reading() const override { return false; }
    void toggleReading(const std::u16string& text, bool forceEnglish) override {
        calls.push_back((forceEnglish ? u"toggle-english:" : u"toggle:") + text);
    }
    // Returns the mode field, which a test sets to steer how a selection is read.
    ReadingMode readingMode() const override { return mode; }
    // Setting the mode is ignored; only tests change mode.
    void setReadingMode(ReadingMode) override {}
    void showVoiceOptions() override { calls.push_back(u"voices"); }
    // These two are not recorded; no test here depends on them.
    void readSelection(const std::u16string&, SelectionReading) override {}
    void pauseOrResume() override {}

    ReadingMode mode = ReadingMode::Mixed;
    std::vector<std::u16string> calls;
};

// No trailing slash; each request URL shows "/V2/http.svc/Translate" added directly after it.
constexpr std::u16string_view V2 = u"http://127.0.0.1:8080";
// The default AppID as the program's folder ships it in "扩展设置.ini".
const std::u16string BuiltIn(u"5F1A0C77E2B94D03A6C81F5E29D7B0A4C36E8F12");

class TranslatorTest : public ::testing::Test {
protected:
    TranslatorTest() {
        support::AppOnFakes::touch(folder / u"音效" / u"鸟叫.wav");
        support::writeSmallDictionary(folder);
        options.translatorV2Endpoint = std::u16string(V2);
        options.translatorDefaultAppId = BuiltIn;
    }
    Translator& translator() {
        if (!translator_)
            translator_ = std::make_unique<Translator>(TranslatorContext{view, http, loop, clipboard, dialogs, shell,
                                                                         codepage, time, cues, speech, options, paths,
                                                                         dictionary, settings, popup});
        return *translator_;
    }
    // The window shown with a text in its source box.
    void showWith(const std::u16string& source) {
        translator().show();
        view.setText(TranslatorBox::Source, source);
    }
    std::u16string lastUrl() const { return http.requests.empty() ? u"<none>" : http.requests.back().url; }
    // Wraps the text in a string element with the namespace a V2 service answers with, and asserts
    // that a request was waiting.
    void answerV2(std::string_view translation) {
        ASSERT_TRUE(http.answer(FakeHttp::ok("<string xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/\">" +
                                             std::string(translation) + "</string>")));
    }

    support::TempFolder folder{"tessarin_translator"};
    fakes::IconvCodepage codepage;
    fakes::FakeEventLoop loop;
    fakes::FakeClipboard clipboard{codepage, &loop};
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    fakes::FakeTimeOfDay time;
    fakes::FakeSound sound;
    SoundCues cues{sound, folder / u"音效"};
    RecordingSpeech speech;
    Options options;
    AppPaths paths{folder.path()};
    fakes::FakeTranslatorView view;
    fakes::FakeLookupPopup popup;
    FakeHttp http{loop};
    fakes::PosixFileMapping mapping;
    OfflineDictionary dictionary{mapping, folder / std::filesystem::path(kDictionaryFileName)};
    fakes::FakeTranslationSettingsView settingsView;
    fakes::FakeDataProtection protection;
    TranslationSettings settings{
        TranslationSettingsContext{settingsView, options, dialogs, protection, http, dictionary, codepage, paths}};
    // Declared last, so it is destroyed before every member its context refers to. Tests that
    // build a local dictionary reset it themselves before that dictionary goes.
    std::unique_ptr<Translator> translator_;
};

// What the dictionary of the tests shows for "hello".
const std::u16string HelloEntries =
    u"hello：\r\n    你好 [nǐ hǎo] hello; hi\r\n    哈啰（哈囉） [hā luō] (interjection) hello (loanword)\r\n"
    u"    喂 [wèi] hello (answering the telephone); hey";

TEST_F(TranslatorTest, TheWindowOpensInEnglishToChineseModeWithTheShortSample) {
    translator().show();
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.sourceList, 0);
    EXPECT_EQ(view.targetList, 1);
    // The pair shows the two direction buttons: the first is down for English to Chinese, the
    // second for Chinese to English.
    EXPECT_EQ(view.buttons, std::make_pair(true, false));
    EXPECT_EQ(view.source, u"Precious gift beyond price");
    translator().run(TranslatorAction::ChineseSample);
    EXPECT_EQ(view.source, u"珍贵礼物，无价之宝");
    EXPECT_EQ(view.buttons, std::make_pair(false, true));
    EXPECT_EQ(view.sourceList, 1);
    translator().run(TranslatorAction::LongEnglish);
    // Ten line breaks between eleven lines.
    EXPECT_EQ(std::count(view.source.begin(), view.source.end(), u'\n'), 10);  // eleven lines
    EXPECT_TRUE(translator().englishToChinese());
    // Choosing in the lists moves the buttons: equal languages leave both up.
    view.targetList = 0;
    translator().languagesChosen();
    EXPECT_EQ(view.buttons, std::make_pair(false, false));
}

TEST_F(TranslatorTest, EnglishGoesAsGbkAndChineseAsUtf8EachValueEncodedWithTheAppId) {
    // The blanks around the text are trimmed before sending. Inside it, blank, "&" and "#" are
    // percent-encoded so they cannot split the query.
    showWith(u"  fish & chips #1  ");
    translator().run(TranslatorAction::Translate);
    EXPECT_EQ(lastUrl(), u"http://127.0.0.1:8080/V2/http.svc/Translate?appId=" + BuiltIn +
                             u"&text=fish%20%26%20chips%20%231&from=en&to=zh-CHS");
    EXPECT_EQ(http.requests.back().method, "GET");
    // With no time-out set, the default of 5 seconds becomes 5000 ms.
    EXPECT_EQ(http.requests.back().timeoutMs, 5000);
    EXPECT_TRUE(view.busy);
    EXPECT_EQ(view.status, u"正在翻译……");
    // The answer fills the target box, clears the busy state and the status bar, and plays the cue
    // once.
    answerV2("\xE7\x82\xB8\xE9\xB1\xBC\xE8\x96\xAF\xE6\x9D\xA1");
    EXPECT_EQ(view.target, u"炸鱼薯条");
    EXPECT_FALSE(view.busy);
    EXPECT_EQ(view.status, u"");
    EXPECT_EQ(sound.played, std::vector<std::u16string>{u"鸟叫.wav"});

    // Chinese to English: UTF-8 bytes; a selection is translated instead of the whole text, and
    // the source box gets the focus back.
    translator().run(TranslatorAction::ChineseToEnglish);
    view.source = u"前文 你好 后文";
    // With a selection in the source box, only the selection is sent, encoded as UTF-8 because the
    // direction is now Chinese to English.
    view.sourceSelection = u"你好";
    translator().run(TranslatorAction::Translate);
    EXPECT_EQ(lastUrl(), u"http://127.0.0.1:8080/V2/http.svc/Translate?appId=" + BuiltIn +
                             u"&text=%E4%BD%A0%E5%A5%BD&from=zh-CHS&to=en");
    answerV2("hello");
    EXPECT_EQ(view.target, u"hello");
    EXPECT_EQ(view.focused, TranslatorBox::Source);
}

TEST_F(TranslatorTest, EnglishInGbkKeepsItsBytes) {
    // A character of the ANSI code page beyond ASCII is sent as its GBK bytes.
    showWith(u"café");
    translator().run(TranslatorAction::Translate);
    EXPECT_EQ(lastUrl(), u"http://127.0.0.1:8080/V2/http.svc/Translate?appId=" + BuiltIn +
                             u"&text=caf%A8%A6&from=en&to=zh-CHS");
}

TEST_F(TranslatorTest, NothingIsSentForAnEmptySourceOrEqualLanguages) {
    // A source of blanks only counts as empty.
    showWith(u"   ");
    translator().run(TranslatorAction::Translate);
    view.source = u"hello";
    view.targetList = 0;
    translator().run(TranslatorAction::Translate);
    EXPECT_EQ(dialogs.texts(), (std::vector<std::u16string>{u"错误！来源没有任何数据，无法翻译！",
                                                            u"错误！来源语言=目标语言，无法翻译！"}));
    // A list without a choice stops silently.
    view.targetList = -1;
    translator().run(TranslatorAction::Translate);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_TRUE(http.requests.empty());
    EXPECT_FALSE(view.busy);
}

TEST_F(TranslatorTest, WithoutAServiceTheDictionarysEntriesShowAndTheStatusBarSaysWhereToChooseOne) {
    // The chosen engine without its address, and the dictionary chosen: nothing is sent.
    const auto noV2 = [&] { options.translatorV2Endpoint = u" "; };
    const auto noLibre = [&] {
        options.translatorEngine = 1;
        options.libreTranslateEndpoint.clear();
    };
    const auto dictionaryOnly = [&] {
        options.translatorEngine = 2;
        options.translatorV2Endpoint = std::u16string(V2);
    };
    for (const auto& configure : {std::function<void()>(noV2), std::function<void()>(noLibre), std::function<void()>(dictionaryOnly)}) {
        configure();
        showWith(u" hello ");
        translator().run(TranslatorAction::Translate);
        EXPECT_EQ(view.target, HelloEntries);
        EXPECT_EQ(view.status, u"以上是离线词典的查词结果；整句翻译请在“设置”→“翻译服务设置。。。”中选择翻译服务。");
        EXPECT_FALSE(view.busy);
    }
    // Chinese to English the same way; what the dictionary does not hold, it says.
    translator().run(TranslatorAction::ChineseToEnglish);
    view.source = u"你好，世界";
    translator().run(TranslatorAction::Translate);
    // A Chinese source is split into its dictionary words, one line per word, with no heading
    // line.
    EXPECT_EQ(view.target, u"你好 [nǐ hǎo] hello; hi\r\n世界 [shì jiè] world");
    view.source = u"量子";
    translator().run(TranslatorAction::Translate);
    EXPECT_EQ(view.target, u"离线词典中没有找到：“量子”。");
    EXPECT_TRUE(http.requests.empty());
    // Dictionary results play no cue, unlike a service's translation.
    EXPECT_TRUE(sound.played.empty());
    // Without the dictionary's file the status bar says so and the target box stays empty.
    std::filesystem::remove(folder / std::filesystem::path(kDictionaryFileName));
    OfflineDictionary missing{mapping, folder / std::filesystem::path(kDictionaryFileName)};
    // A new translator over the dictionary whose file is gone; the old one is destroyed by the
    // assignment.
    translator_ = std::make_unique<Translator>(TranslatorContext{view, http, loop, clipboard, dialogs, shell, codepage,
                                                                 time, cues, speech, options, paths, missing, settings,
                                                                 popup});
    translator().run(TranslatorAction::Translate);
    EXPECT_EQ(view.target, u"");
    // The message names the missing file. The reset that follows destroys the translator before
    // the local dictionary it holds goes out of scope.
    EXPECT_EQ(view.status, u"找不到离线词典文件，无法查词：" + pathToU16(folder / std::filesystem::path(kDictionaryFileName)) +
                               u"。请重新安装本程序。");    translator_.reset();  // before the dictionary it was given
}

// Each case answers one request. A failure goes only to the status bar; the target box stays empty
// and no cue plays.
TEST_F(TranslatorTest, FailuresShowInTheStatusBarAndAreNeverTranslations) {
    options.translatorTimeoutSeconds = 3;
    showWith(u"hello");
    struct Case {
        HttpAnswer answer;
        std::u16string status;
    };
    const std::vector<Case> cases = {
        {{HttpAnswer::Outcome::TimedOut, 0, {}, {}}, u"翻译失败：翻译服务在规定时间内没有回答（超时秒数=3）。"},
        {{HttpAnswer::Outcome::Failed, 0, {}, u"WinHTTP 12029"}, u"翻译失败：无法连接翻译服务：WinHTTP 12029"},
        {FakeHttp::ok("<html>Bad Request</html>", 400), u"翻译失败：翻译服务回答了错误 HTTP 400"},
        {FakeHttp::ok("<html>Bad Request</html>"), std::u16string(kBadAnswer)},
        {FakeHttp::ok("<string>cut of"), std::u16string(kBadAnswer)},
        {FakeHttp::ok(""), std::u16string(kBadAnswer)},
    };
    for (const Case& c : cases) {
        translator().run(TranslatorAction::Translate);
        // The configured 3 seconds become a 3000 ms time-out on every request.
        EXPECT_EQ(http.requests.back().timeoutMs, 3000);
        ASSERT_TRUE(http.answer(c.answer));
        EXPECT_EQ(view.status, c.status);
        EXPECT_EQ(view.target, u"");
        EXPECT_FALSE(view.busy);
    }
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(TranslatorTest, OnlyTheNewestTranslationsAnswerCounts) {
    showWith(u"one");
    translator().run(TranslatorAction::Translate);
    view.source = u"two";
    translator().run(TranslatorAction::Translate);
    // The answer to the first request is dropped: the window stays busy and the target empty until
    // the newest answer comes.
    answerV2("first");
    EXPECT_TRUE(view.busy);
    EXPECT_EQ(view.target, u"");
    answerV2("second");
    EXPECT_EQ(view.target, u"second");
    EXPECT_FALSE(view.busy);
}

TEST_F(TranslatorTest, TranslatingTheSameTextAgainPutsTheTimeOnTheClipboardTwoSecondsLater) {
    time.text = u"9:41:07";
    showWith(u"hello");
    translator().run(TranslatorAction::Translate);
    EXPECT_EQ(lastUrl(), u"http://127.0.0.1:8080/V2/http.svc/Translate?appId=" + BuiltIn +
                             u"&text=hello&from=en&to=zh-CHS");
    answerV2("\xE4\xBD\xA0\xE5\xA5\xBD");
    // Even after 5 s on the virtual clock, a first translation puts nothing on the clipboard.
    loop.runFor(5000);
    EXPECT_EQ(clipboard.readText(), u"");  // nothing was put there

    // The same text translated a second time arms the repeat rule. The time text is put on the
    // clipboard exactly 2000 ms after the answer: nothing at 1999 ms, the time at 2000 ms.
    translator().run(TranslatorAction::Translate);
    answerV2("\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(view.target, u"你好");
    loop.runFor(1999);
    EXPECT_EQ(clipboard.readText(), u"");  // nothing was put there
    loop.runFor(1);
    EXPECT_EQ(clipboard.readText(), u"9:41:07");
    // Once only.
    clipboard.writeText(u"later");
    loop.runFor(5000);
    EXPECT_EQ(clipboard.readText(), u"later");
}

TEST_F(TranslatorTest, TheAppIdComesFromItsFileUnlessItSpellsNoAppId) {
    // Removes the AppID file, writes the given text if there is one, and rebuilds the translator
    // so it reads the file again.
    const auto appIdWith = [&](const char* file) {
        std::filesystem::remove(folder / u"Bing_AppID.ini");
        if (file) support::AppOnFakes::writeFile(folder / u"Bing_AppID.ini", file);
        translator_.reset();
        return translator().appId();
    };
    EXPECT_EQ(appIdWith(nullptr), BuiltIn);
    // NO_APPID, an empty value and a section other than My_Bing_AppID all fall back to the AppID
    // in the settings.
    EXPECT_EQ(appIdWith("[My_Bing_AppID]\r\nAppID=NO_APPID\r\n"), BuiltIn);
    EXPECT_EQ(appIdWith("[My_Bing_AppID]\r\nAppID=\r\n"), BuiltIn);
    EXPECT_EQ(appIdWith("[Something]\r\nAppID=Other\r\n"), BuiltIn);
    EXPECT_EQ(appIdWith("[My_Bing_AppID]\r\nAppID=My&Own\r\n"), u"My&Own");
    showWith(u"hi");
    translator().run(TranslatorAction::Translate);
    // An AppID from the file is used as written, and its "&" is percent-encoded in the URL.
    EXPECT_EQ(lastUrl(), u"http://127.0.0.1:8080/V2/http.svc/Translate?appId=My%26Own&text=hi&from=en&to=zh-CHS");
    // Neither the file nor the settings give one: nothing is sent and the status bar says why.
    options.translatorDefaultAppId.clear();
    const std::size_t sent = http.requests.size();
    // The lower-case spelling also counts as no AppID, so the match ignores case. With no default
    // in the settings either, nothing is sent and the status bar says why.
    for (const char* file : {static_cast<const char*>(nullptr), "[My_Bing_AppID]\r\nAppID=no_appid\r\n"}) {
        EXPECT_EQ(appIdWith(file), u"");
        showWith(u"hi");
        translator().run(TranslatorAction::Translate);
        EXPECT_EQ(http.requests.size(), sent);
        EXPECT_EQ(view.status, kNoAppIdSet);
    }
}

TEST_F(TranslatorTest, TheLibreTranslateEngineSendsJsonAndShowsItsErrors) {
    options.translatorEngine = 1;
    options.libreTranslateEndpoint = u"http://127.0.0.1:5000/";
    options.libreTranslateApiKey = u"secret-key";
    showWith(u"珍贵");
    translator().run(TranslatorAction::ChineseToEnglish);
    translator().run(TranslatorAction::Translate);
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].method, "POST");
    EXPECT_EQ(http.requests[0].url, u"http://127.0.0.1:5000/translate");
    EXPECT_EQ(http.requests[0].contentType, "application/json");
    // The source goes as UTF-8 inside the JSON body, with the stored key as api_key.
    EXPECT_EQ(http.requests[0].body,
              "{\"q\":\"\xE7\x8F\x8D\xE8\xB4\xB5\",\"source\":\"zh\",\"target\":\"en\",\"format\":\"text\",\"api_key\":\"secret-key\"}");
    ASSERT_TRUE(http.answer(FakeHttp::ok(R"({"translatedText":"precious"})")));
    EXPECT_EQ(view.target, u"precious");

    translator().run(TranslatorAction::Translate);
    ASSERT_TRUE(http.answer(FakeHttp::ok(R"({"error":"Invalid API key"})", 403)));
    EXPECT_EQ(view.status, u"翻译失败：Invalid API key");
    translator().run(TranslatorAction::Translate);
    // A non-JSON error body shows the HTTP status instead.
    ASSERT_TRUE(http.answer(FakeHttp::ok("<html>Bad Gateway</html>", 502)));
    EXPECT_EQ(view.status, u"翻译失败：翻译服务回答了错误 HTTP 502");

    // The key as "扩展设置.ini" keeps it, protected for the user, is sent in the clear to the service.
    options.libreTranslateApiKey = *protectValue(u"sealed-key", protection);
    translator().run(TranslatorAction::Translate);
    EXPECT_NE(http.requests.back().body.find(",\"api_key\":\"sealed-key\"}"), std::string::npos) << http.requests.back().body;
    // The answer clears the pending request so the next check starts with none waiting.
    http.answer(FakeHttp::ok(R"({"translatedText":"x"})"));
    // One this user cannot read back stops the translation and says what to do.
    options.libreTranslateApiKey = u"{TessarinDPAPI}c29tZXRoaW5nIGVsc2U=";
    const std::size_t sent = http.requests.size();
    // A key that cannot be revealed stops the translation before sending and puts kKeyUnreadable
    // in the status bar.
    translator().run(TranslatorAction::Translate);
    EXPECT_EQ(http.requests.size(), sent);
    EXPECT_EQ(view.status, kKeyUnreadable);
}

TEST_F(TranslatorTest, AShortSelectionIsReadAndTranslatedByTheRulesOfItsBox) {
    options.translatorAutoRead = true;
    options.translatorAutoTranslate = true;
    showWith(u"say hello now");
    view.target = u"说你好";
    // selection goes into the box named by box. speech lists the calls expected in order, and url
    // is the tail the automatic request must end with.
    struct Case {
        TranslatorBox box;
        std::u16string selection;
        std::vector<std::u16string> speech;  // empty: nothing happens
        std::u16string url;                  // the automatic translation's text value and codes
    };
    const std::vector<Case> cases = {
        {TranslatorBox::Source, u"hello", {u"stop", u"english:hello"}, u"text=hello&from=en&to=zh-CHS"},
        // Thirty bytes count, thirty-one or a blank do not.
        {TranslatorBox::Source, std::u16string(30, u'a'), {u"stop", u"english:" + std::u16string(30, u'a')},
         u"text=" + std::u16string(30, u'a') + u"&from=en&to=zh-CHS"},
        {TranslatorBox::Source, std::u16string(31, u'a'), {}, {}},
        {TranslatorBox::Source, u"say hello", {}, {}},
        // A Chinese character in the English source box stops everything.
        {TranslatorBox::Source, u"hi你", {}, {}},
        // The same in the Chinese target box is read and translated to English.
        {TranslatorBox::Target, u"你好", {u"stop", u"read:你好"}, u"text=%E4%BD%A0%E5%A5%BD&from=zh-CHS&to=en"},
        // In the target box the scan ends at the first English byte: no Chinese before it.
        {TranslatorBox::Target, u"ok你", {u"stop", u"english:ok你"}, u"text=ok%E4%BD%A0&from=zh-CHS&to=en"},
    };
    for (const Case& c : cases) {
        speech.calls.clear();
        // The request list is cleared for each case, so a case is judged only by what its own
        // release sends.
        http.requests.clear();
        view.focused = c.box;
        (c.box == TranslatorBox::Source ? view.sourceSelection : view.targetSelection) = c.selection;
        translator().mouseReleasedInBox();
        EXPECT_EQ(speech.calls, c.speech) << utf16ToUtf8(c.selection);
        if (c.url.empty()) {
            EXPECT_TRUE(http.requests.empty()) << utf16ToUtf8(c.selection);
        } else {
            ASSERT_EQ(http.requests.size(), 1u) << utf16ToUtf8(c.selection);
            EXPECT_TRUE(http.requests[0].url.ends_with(c.url)) << utf16ToUtf8(http.requests[0].url);
            answerV2("X");
            // The automatic translation's answer goes to the status bar, not the target box.
            EXPECT_EQ(view.status, u"X");
        }
    }
    // With the options off nothing happens.
    options.translatorAutoRead = options.translatorAutoTranslate = false;
    speech.calls.clear();
    view.focused = TranslatorBox::Source;
    view.sourceSelection = u"hello";
    translator().mouseReleasedInBox();
    EXPECT_TRUE(speech.calls.empty());
    // waiting() counts requests sent but not yet answered; with both options off there are none.
    EXPECT_EQ(http.waiting(), 0u);
}

TEST_F(TranslatorTest, InPureChineseModeAChineseSelectionIsReadAsChineseAndInEnglishModeAsEnglish) {
    options.translatorAutoRead = true;
    translator().show();
    translator().run(TranslatorAction::ChineseToEnglish);
    view.focused = TranslatorBox::Source;
    view.sourceSelection = u"你好";
    // In Chinese reading mode, a Chinese selection is read as Chinese. In English mode the same
    // selection is read with English forced, and each reading is preceded by a stop.
    speech.mode = ReadingMode::Chinese;
    translator().mouseReleasedInBox();
    speech.mode = ReadingMode::English;
    translator().mouseReleasedInBox();
    EXPECT_EQ(speech.calls, (std::vector<std::u16string>{u"stop", u"read:你好", u"stop", u"english:你好"}));
}

TEST_F(TranslatorTest, F8TogglesReadingAndF7LooksTheSelectionUp) {
    options.lookupEndpoint = u"http://127.0.0.1:9000";
    showWith(u"good morning");
    // keyInBox with true is F8, which toggles reading the whole box when nothing is selected. The
    // source box forces English; the target box reads as it is.
    translator().keyInBox(TranslatorBox::Source, true);
    view.targetSelection = u"早上";
    translator().keyInBox(TranslatorBox::Target, true);
    EXPECT_EQ(speech.calls, (std::vector<std::u16string>{u"toggle-english:good morning", u"toggle:早上"}));

    // F7 needs a selection; the answer is shown, not put on the clipboard.
    translator().keyInBox(TranslatorBox::Source, false);
    EXPECT_TRUE(http.requests.empty());
    view.sourceSelection = u"morning";
    translator().keyInBox(TranslatorBox::Source, false);
    EXPECT_EQ(lastUrl(), u"http://127.0.0.1:9000/translate_a/t?client=t&text=morning&sl=en&tl=zh-CN");
    // The dialog shows the answer only up to its first "]]]"; the tail after it is left out.
    // Nothing goes to the clipboard.
    ASSERT_TRUE(http.answer(FakeHttp::ok("[[[\"\xE6\x97\xA9\xE6\x99\xA8\"]]],[1]")));
    EXPECT_EQ(dialogs.texts(), std::vector<std::u16string>{u"[[[\"早晨\"]]]"});
    EXPECT_EQ(clipboard.readText(), u"");  // nothing was put there
}

TEST_F(TranslatorTest, TheQuickLookupSendsEnglishOnlyAndTheViewerAlsoGetsTheClipboard) {
    options.lookupEndpoint = u"http://127.0.0.1:9000/";
    translator().quickLookup(u"  a b  ", LookupRequester::Viewer);
    translator().quickLookup(u"x+y=2", LookupRequester::HistoryList);
    translator().quickLookup(u"中文", LookupRequester::Viewer);
    translator().quickLookup(u"   ", LookupRequester::Viewer);
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(http.requests[0].url, u"http://127.0.0.1:9000/translate_a/t?client=t&text=a%20b&sl=en&tl=zh-CN");
    EXPECT_EQ(http.requests[1].url, u"http://127.0.0.1:9000/translate_a/t?client=t&text=x%2By%3D2&sl=en&tl=zh-CN");
    ASSERT_TRUE(http.answer(FakeHttp::ok("ab")));
    // The viewer's answer goes to the clipboard and is also shown in a box; the history list's
    // lookup does not touch the clipboard.
    EXPECT_EQ(clipboard.readText(), u"ab");
    ASSERT_TRUE(http.answer({HttpAnswer::Outcome::TimedOut, 0, {}, {}}));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, fakes::FakeDialogs::Shown::Error);
    // A lookup time-out is told in an error box, with the default 5 seconds.
    EXPECT_EQ(dialogs.shown[1].text, u"翻译失败：翻译服务在规定时间内没有回答（超时秒数=5）。");

}

TEST_F(TranslatorTest, WithoutALookupAddressTheDictionaryAnswersChineseAndEnglish) {
    // Whatever engine translates: the lookup is the dictionary's unless a lookup service is set.
    options.translatorEngine = 1;
    options.libreTranslateEndpoint = u"http://127.0.0.1:5000";
    // The engine is LibreTranslate, but with no lookup address the dictionary answers both English
    // and Chinese words and nothing is sent.
    translator().quickLookup(u" hello ", LookupRequester::HistoryList);
    translator().quickLookup(u"电脑", LookupRequester::Viewer);
    translator().quickLookup(u"xylophone", LookupRequester::Viewer);
    EXPECT_TRUE(http.requests.empty());
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[0].text, HelloEntries);
    EXPECT_EQ(dialogs.shown[1].text, u"电脑（電腦） [diàn nǎo] computer");
    EXPECT_EQ(dialogs.shown[2].text, u"离线词典中没有找到：“xylophone”。");
    // Only what the viewer found goes to the clipboard.
    EXPECT_EQ(clipboard.readText(), u"电脑（電腦） [diàn nǎo] computer");
    // A dictionary that cannot be read is told in a box titled "出错".
    support::AppOnFakes::writeFile(folder / std::filesystem::path(kDictionaryFileName), "damaged");
    OfflineDictionary fresh{mapping, folder / std::filesystem::path(kDictionaryFileName)};
    translator_.reset();
    translator_ = std::make_unique<Translator>(TranslatorContext{view, http, loop, clipboard, dialogs, shell, codepage,
                                                                 time, cues, speech, options, paths, fresh, settings,
                                                                 popup});
    translator().quickLookup(u"hello", LookupRequester::Viewer);
    EXPECT_EQ(dialogs.shown.back().title, u"出错");
    EXPECT_EQ(dialogs.shown.back().text, u"离线词典文件已损坏，无法查词：" +
                                             pathToU16(folder / std::filesystem::path(kDictionaryFileName)) +
                                             u"。请重新安装本程序。");
    EXPECT_EQ(clipboard.readText(), u"电脑（電腦） [diàn nǎo] computer");
    translator_.reset();  // before the dictionary it was given
}

TEST_F(TranslatorTest, SelectToReadShowsTheWholeAnswerInAPopupAndADictionaryFailureOnce) {
    // Without a lookup address the dictionary answers, in the pop-up: no box.
    translator().quickLookup(u"hello", LookupRequester::SelectionCapture);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(popup.shown, std::vector<std::u16string>{u"      " + HelloEntries});
    EXPECT_EQ(popup.title, u"划词朗读翻译（英译中）");

    // With one: the pop-up gets the whole answer, lines and all, after six blanks, and a new
    // answer replaces the pop-up still showing.
    popup.shown.clear();
    options.lookupEndpoint = u"http://127.0.0.1:9000/";
    translator().quickLookup(u"apple", LookupRequester::SelectionCapture);
    // The pop-up shows the whole answer, its tail included, with the LF in it turned into CR LF.
    ASSERT_TRUE(http.answer(FakeHttp::ok("[[[\"\xE8\x8B\xB9\xE6\x9E\x9C\"]]],\n[\"noun\"]]")));
    translator().quickLookup(u"pear", LookupRequester::SelectionCapture);
    ASSERT_TRUE(http.answer(FakeHttp::ok("pear]]] tail")));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(popup.shown, (std::vector<std::u16string>{u"      [[[\"苹果\"]]],\r\n[\"noun\"]]", u"      pear]]] tail"}));
    // The pop-up is closed twice, once for each answer shown.
    EXPECT_EQ(popup.closed, 2);
    EXPECT_EQ(clipboard.readText(), u"");  // only the viewer's lookup goes to the clipboard

    // A failure is still told in the error box.
    translator().quickLookup(u"plum", LookupRequester::SelectionCapture);
    // A failure goes to the error box and adds nothing to the pop-up.
    ASSERT_TRUE(http.answer({HttpAnswer::Outcome::TimedOut, 0, {}, {}}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, fakes::FakeDialogs::Shown::Error);
    EXPECT_EQ(popup.shown.size(), 2u);

    // A dictionary that cannot be read: one box however many drags ask; F7 hears it each time.
    options.lookupEndpoint.clear();
    dialogs.shown.clear();
    support::AppOnFakes::writeFile(folder / std::filesystem::path(kDictionaryFileName), "damaged");
    OfflineDictionary damaged{mapping, folder / std::filesystem::path(kDictionaryFileName)};
    translator_ = std::make_unique<Translator>(TranslatorContext{view, http, loop, clipboard, dialogs, shell, codepage,
                                                                 time, cues, speech, options, paths, damaged, settings,
                                                                 popup});
    // Three drags over a damaged dictionary give one box, but a lookup from the history list shows
    // the failure again. Only selection capture keeps quiet after the first box.
    for (int i = 0; i < 3; ++i) translator().quickLookup(u"hello", LookupRequester::SelectionCapture);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    translator().quickLookup(u"hello", LookupRequester::HistoryList);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(popup.shown.size(), 2u);
    // Destroyed before the local dictionary it was given goes out of scope.
    translator_.reset();  // before the dictionary it was given
}

TEST(TranslatorSplit, TheSplitterLeavesBothBoxesTheirMinimum) {
    struct Case {
        const char* what;
        int wanted, room;
        int expected;
    } cases[] = {
        {"never dragged: half", -1, 606, 300},
        {"dragged right", 400, 606, 400},
        {"dragged past the right end", 590, 606, 540},
        {"dragged past the left end", 10, 606, 60},
        {"a row too narrow for two minimums", 200, 100, 47},
    };
    for (const Case& c : cases) EXPECT_EQ(translatorSplit(c.wanted, c.room, 6, 60), c.expected) << c.what;
}

TEST_F(TranslatorTest, TheWebPageGetsTheTextAfterTheDirectionOfTheBox) {
    options.translationWebPage = u"https://translate.example/";
    showWith(u"it's 5");
    // The web page gets the source box's text, with both language codes and the text after "#".
    // Even the digit and the apostrophe are percent-encoded.
    translator().run(TranslatorAction::WebPage);
    // With the target box focused the direction is reversed, and the target text is sent.
    view.focused = TranslatorBox::Target;
    view.target = u"它是 5";
    translator().run(TranslatorAction::WebPage);
    // A target of blanks only opens the page with an empty text.
    view.target = u"  ";
    translator().run(TranslatorAction::WebPage);
    view.focused = TranslatorBox::Source;
    translator().run(TranslatorAction::ChineseToEnglish);
    view.source = u"你好";
    translator().run(TranslatorAction::WebPage);
    // A byte that does not fit the source box's mode stops it.
    view.source = u"hello";
    // English text in the source box in Chinese mode opens nothing, so only four calls are
    // expected.
    translator().run(TranslatorAction::WebPage);
    const std::vector<fakes::FakeShell::Call> expected = {
        {{}, u"https://translate.example/#en|zh-CN|it%27s%20%35", false},
        {{}, u"https://translate.example/#zh-CN|en|%E5%AE%83%E6%98%AF%20%35", false},
        {{}, u"https://translate.example/#en|zh-CN|", false},
        {{}, u"https://translate.example/#zh-CN|en|%E4%BD%A0%E5%A5%BD", false},
    };
    EXPECT_EQ(shell.calls, expected);

    options.translationWebPage.clear();
    translator().run(TranslatorAction::WebPage);
    // With no web page address, the status bar says where to set one.
    EXPECT_EQ(view.status, u"没有设置在线翻译网页地址：请在“设置”→“翻译服务设置。。。”中填写。");
}

TEST_F(TranslatorTest, TheFullProcessSetsTheModeFromTheTextAndTranslatesIt) {
    // The window is minimised first, to check that the full process brings it back and shows it.
    view.minimisedNow = true;
    translator().translateInWindow(u"你好");
    EXPECT_TRUE(view.shown);
    EXPECT_EQ(view.source, u"你好");
    EXPECT_EQ(view.buttons, std::make_pair(false, true));
    // Text with only Chinese characters sets the Chinese to English direction, and the text is
    // translated at once.
    EXPECT_EQ(lastUrl(), u"http://127.0.0.1:8080/V2/http.svc/Translate?appId=" + BuiltIn +
                             u"&text=%E4%BD%A0%E5%A5%BD&from=zh-CHS&to=en");
    // The virtual clock passes both waits, the activation wait and the show wait, before the
    // request is sent.
    EXPECT_GE(loop.nowMs(), Translator::ActivateWaitMs + Translator::ShowWaitMs);
    // A blank counts as English.
    translator().translateInWindow(u"你 好");
    EXPECT_EQ(view.buttons, std::make_pair(true, false));
    EXPECT_TRUE(lastUrl().ends_with(u"&from=en&to=zh-CHS"));
}

TEST_F(TranslatorTest, CopyingClearingTheOptionsAndClosing) {
    showWith(u"source");
    view.target = u"target";
    view.status = u"状态";
    translator().run(TranslatorAction::CopyBoth);
    // After CopyBoth the clipboard holds the target box's text.
    EXPECT_EQ(clipboard.readText(), u"target");
    translator().run(TranslatorAction::CopyStatus);
    EXPECT_EQ(clipboard.readText(), u"状态");
    translator().run(TranslatorAction::ClearTarget);
    EXPECT_EQ(view.target, u"");
    EXPECT_EQ(view.source, u"source");
    translator().run(TranslatorAction::ClearAll);
    EXPECT_EQ(view.source, u"");

    // AutoRead and AutoTranslate are toggles. Running them sets the options, and checked() reports
    // them.
    EXPECT_FALSE(translator().checked(TranslatorAction::AutoRead));
    translator().run(TranslatorAction::AutoRead);
    translator().run(TranslatorAction::AutoTranslate);
    EXPECT_TRUE(options.translatorAutoRead && options.translatorAutoTranslate);
    EXPECT_TRUE(translator().checked(TranslatorAction::AutoTranslate));

    translator().run(TranslatorAction::AppIdHelp);
    // A missing help file is reported with its full path and nothing is opened. Once the file
    // exists, it is opened maximised.
    EXPECT_EQ(dialogs.texts().back(), u"文件不存在  " + pathToU16(folder / u"帮助" / u"微软翻译所需的AppID.txt"));
    support::AppOnFakes::touch(folder / u"帮助" / u"微软翻译所需的AppID.txt");
    translator().run(TranslatorAction::AppIdHelp);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_TRUE(shell.calls[0].maximised);

    translator().run(TranslatorAction::Close);
    EXPECT_FALSE(view.shown);
    // Closing hides the window and stops any reading.
    EXPECT_EQ(speech.calls.back(), u"stop");
}

TEST_F(TranslatorTest, AnAnswerAfterTheTranslatorIsGoneIsDropped) {
    showWith(u"hello");
    translator().run(TranslatorAction::Translate);
    translator_.reset();
    // The answer still counts as delivered, and the destroyed translator is never touched.
    EXPECT_TRUE(http.answer(FakeHttp::ok("<string>x</string>")));
}

// The main window's entries, over the whole program.
class TranslatorEntries : public apptest::AppFixture {};

TEST_F(TranslatorEntries, TheListSendsItsEntryAndF7LooksItUp) {
    addRows({u"first", u"hello world"});
    app->store().select(1);
    // The command sends the selected row's text into the source box, empties the target and gives
    // the source box the focus.
    app->commands().run(CommandId::fasongdaoweiruanfanyi);
    EXPECT_TRUE(translatorWindow.shown);
    EXPECT_EQ(translatorWindow.source, u"hello world");
    EXPECT_EQ(translatorWindow.target, u"");
    EXPECT_EQ(translatorWindow.focused, TranslatorBox::Source);

    app->options().lookupEndpoint = u"http://127.0.0.1:9000";
    // F7 on the list looks up the selected entry with the lookup service.
    app->lookUpSelectedEntry();
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url, u"http://127.0.0.1:9000/translate_a/t?client=t&text=hello%20world&sl=en&tl=zh-CN");

    translatorWindow.hide();
    app->commands().run(CommandId::dakaiweiruanfanyi);
    EXPECT_TRUE(translatorWindow.shown);
}

TEST_F(TranslatorEntries, WithNoServiceSetF7OnTheListShowsTheDictionarysEntries) {
    support::writeSmallDictionary(dir);
    addRows({u"first", u"hello"});
    app->store().select(1);
    // The dictionary file is not mapped at start. It is mapped at the first lookup and kept, so
    // the second lookup maps nothing more.
    EXPECT_EQ(fileMapping.mapped, 0);  // nothing mapped at start
    app->lookUpSelectedEntry();
    EXPECT_TRUE(http.requests.empty());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text, HelloEntries);
    app->lookUpSelectedEntry();
    EXPECT_EQ(fileMapping.mapped, 1);  // mapped at the first look-up and kept
}

TEST_F(TranslatorEntries, TheServicesWindowOpensFromTheMainMenuAndFromTheTranslatorsSettingsMenu) {
    app->commands().run(CommandId::fanyifuwushezhi);
    EXPECT_TRUE(translationSettingsWindow.shown());
    // A fresh install shows the dictionary engine, 2.
    EXPECT_EQ(translationSettingsWindow.fields.engine, 2);  // a fresh install translates by the dictionary
    translationSettingsWindow.hide();
    app->translator().run(TranslatorAction::ServiceSettings);
    EXPECT_TRUE(translationSettingsWindow.shown());
    // Finds the items of the menu bar entry with this caption; gives an empty span if none
    // matches.
    const auto items = [](std::u16string_view caption) {
        for (const TranslatorMenu& m : translatorWindowItems().bar)
            if (m.caption == caption) return m.items;
        return std::span<const TranslatorItem>();
    };
    bool listed = false;
    // Only the last item with this caption decides listed, by whether its action is
    // ServiceSettings.
    for (const TranslatorItem& i : items(u"设置"))
        if (i.caption && std::u16string_view(i.caption) == u"翻译服务设置。。。") listed = i.action == TranslatorAction::ServiceSettings;
    EXPECT_TRUE(listed);
}

TEST_F(TranslatorEntries, TheServicesAreKeptInTheExtensionSettings) {
    writeFile(dir / u"扩展设置.ini",
              "\xEF\xBB\xBF[翻译]\r\n翻译引擎=1\r\n微软翻译地址=http://v2.local\r\nLibreTranslate地址=http://libre.local:5000\r\n"
              "LibreTranslate密钥=k\r\n快速查词地址=http://lookup.local\r\n在线翻译网页地址=https://web.local/\r\n超时秒数=7\r\n");
    Options options;
    readExtensionSettingsFile(dir / u"扩展设置.ini", options, dialogs);
    EXPECT_EQ(options.translatorEngine, 1);
    EXPECT_EQ(options.translatorV2Endpoint, u"http://v2.local");
    EXPECT_EQ(options.libreTranslateEndpoint, u"http://libre.local:5000");
    EXPECT_EQ(options.libreTranslateApiKey, u"k");
    EXPECT_EQ(options.lookupEndpoint, u"http://lookup.local");
    EXPECT_EQ(options.translationWebPage, u"https://web.local/");
    EXPECT_EQ(options.translatorTimeoutSeconds, 7);
    EXPECT_TRUE(dialogs.shown.empty());
    // A time-out outside 1..60 s takes the start value.
    writeFile(dir / u"扩展设置.ini", "[翻译]\r\n超时秒数=0\r\n");
    readExtensionSettingsFile(dir / u"扩展设置.ini", options, dialogs);
    EXPECT_EQ(options.translatorTimeoutSeconds, 5);
    // The program's folder ships the default AppID in the same file.
    const std::size_t boxes = dialogs.shown.size();
    // The shipped settings file yields the default AppID and shows no box.
    readExtensionSettingsFile(std::filesystem::path(TESSARIN_SOURCE_DIR) / "assets/AppFolder" /
                                  std::filesystem::path(u"扩展设置.ini"),
                              options, dialogs);
    EXPECT_EQ(options.translatorDefaultAppId, BuiltIn);
    EXPECT_EQ(dialogs.shown.size(), boxes);
}

}  // namespace
}  // namespace tessarin
