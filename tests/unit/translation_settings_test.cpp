// The window "翻译服务设置" over a fake window: what it opens with, the values it refuses before
// keeping anything, what "确定" keeps (the key only protected, in the options and in the file at
// once), what "测试" sends with the values as typed and shows, and the plain key of a hand-edited
// "扩展设置.ini" protected at start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_test_base.h"
#include "base/files.h"
#include "base/text.h"
#include "core/extension_settings.h"
#include "core/protected_value.h"
#include "fakes/fake_translation.h"
#include "fakes/posix_file_mapping.h"
#include "language/translation_settings.h"
#include "support/small_dictionary.h"

namespace tessarin {
namespace {

using fakes::FakeHttp;
using F = TranslationSettingsField;

// Each test gets a new temporary folder holding the small dictionary, new fakes and default
// Options. Members are built in declaration order, so settings comes last and every member passed
// into its context already exists when it is built.
class TranslationSettingsWindow : public ::testing::Test {
protected:
    // The body runs after every member is constructed, dictionary included, so the dictionary's
    // file is written only after the OfflineDictionary over that path already exists.
    TranslationSettingsWindow() { support::writeSmallDictionary(folder); }

    // The file is read whole as bytes, so tests can look for lines, prefixes or the plain key by
    // substring.
    std::string iniFile() const { return readWholeFile(paths.extensionSettingsFile()); }
    // The window opened and its fields typed into.
    TranslationSettingsValues& opened() {
        // Opening again fills the fields from the options as they are now; the tests rely on this
        // when they change options between two openings. The returned reference lets a test type
        // into the window's fields, and confirm or test then reads them.
        settings.open();
        return view.fields;
    }

    support::TempFolder folder{"tessarin_translation_settings"};
    fakes::IconvCodepage codepage;
    fakes::FakeEventLoop loop;
    fakes::FakeDialogs dialogs;
    fakes::FakeDataProtection protection;
    Options options;
    AppPaths paths{folder.path()};
    FakeHttp http{loop};
    fakes::PosixFileMapping mapping;
    OfflineDictionary dictionary{mapping, folder / std::filesystem::path(kDictionaryFileName)};
    fakes::FakeTranslationSettingsView view;
    TranslationSettings settings{
        TranslationSettingsContext{view, options, dialogs, protection, http, dictionary, codepage, paths}};
};

// Every check goes through opened(). The fields come from the options, and the engine field shows
// the engine that would translate now, not only the stored number.
TEST_F(TranslationSettingsWindow, OpensWithTheValuesInUseAndTheEngineThatTranslatesNow) {
    // A fresh install: no address, so the dictionary translates.
    TranslationSettingsValues& fresh = opened();
    EXPECT_TRUE(view.shown());
    // With no service address set, the engine field shows 2 even though nothing was stored.
    EXPECT_EQ(fresh.engine, 2);
    // The time-out field holds text, the start value of 5 seconds written out.
    EXPECT_EQ(fresh.timeout, u"5");
    EXPECT_TRUE(fresh.key.empty());
    EXPECT_EQ(view.testResult, u"");

    options.translatorEngine = 1;
    options.libreTranslateEndpoint = u"http://127.0.0.1:5000";
    // The options hold only the protected form, made by the fake protection. The window must
    // reveal it to show the plain key.
    options.libreTranslateApiKey = *protectValue(u"my-key", protection);
    options.translatorDefaultAppId = u"APPID";
    options.translatorTimeoutSeconds = 9;
    const TranslationSettingsValues& libre = opened();
    EXPECT_EQ(libre.engine, 1);
    EXPECT_EQ(libre.libreAddress, u"http://127.0.0.1:5000");
    EXPECT_EQ(libre.key.view(), u"my-key");  // shown masked by the window
    EXPECT_EQ(libre.appId, u"APPID");
    EXPECT_EQ(libre.timeout, u"9");

    // A key this user cannot read back shows empty, and the window says why.
    options.libreTranslateApiKey = u"{TessarinDPAPI}c29tZXRoaW5nIGVsc2U=";
    // Reopening empties the key field instead of showing the stored text, and the test-result line
    // gives the reason.
    EXPECT_TRUE(opened().key.empty());
    EXPECT_EQ(view.testResult, kSavedKeyUnreadable);
}

TEST_F(TranslationSettingsWindow, ValuesThatCannotBeKeptAreRefusedWithTheFieldAndNothingIsKept) {
    // One case per refusal: what the test types over the opened defaults, the field that must get
    // the focus, and the exact text of the error box.
    struct Case {
        const char* what;
        std::function<void(TranslationSettingsValues&)> type;
        F field;
        std::u16string said;
    };
    // Each case starts from default options because every refused confirm keeps nothing. Each case
    // therefore differs from the defaults only by the one bad value it types.
    const std::vector<Case> cases = {
        {"the chosen engine without its address", [](auto& v) { v.engine = 0; }, F::V2Address,
         u"选择了“微软翻译V2形式的服务”，请填写“微软翻译地址”。"},
        {"LibreTranslate without its address", [](auto& v) { v.engine = 1; v.libreAddress = u"  "; }, F::LibreAddress,
         u"选择了“LibreTranslate 服务”，请填写“LibreTranslate地址”。"},
        {"an address without http", [](auto& v) { v.engine = 0; v.v2Address = u"127.0.0.1:8080"; }, F::V2Address,
         u"“微软翻译地址”不是有效的网址：请填写以 http:// 或 https:// 开头的地址，例如 http://127.0.0.1:5000。"},
        {"an address not chosen is checked too", [](auto& v) { v.lookupAddress = u"ftp://lookup.local"; },
         F::LookupAddress,
         u"“快速查词地址”不是有效的网址：请填写以 http:// 或 https:// 开头的地址，例如 http://127.0.0.1:5000。"},
        {"a port out of range", [](auto& v) { v.webPage = u"https://web.local:70000/"; }, F::WebPage,
         u"“在线翻译网页地址”不是有效的网址：请填写以 http:// 或 https:// 开头的地址，例如 http://127.0.0.1:5000。"},
        {"a time-out of 0", [](auto& v) { v.timeout = u"0"; }, F::Timeout, u"“超时秒数”须是 1 到 60 之间的整数。"},
        {"a time-out that is no number", [](auto& v) { v.timeout = u"5秒"; }, F::Timeout,
         u"“超时秒数”须是 1 到 60 之间的整数。"},
    };
    // The box list is cleared for each case, so the size check proves that a refusal shows exactly
    // one box.
    for (const Case& c : cases) {
        dialogs.shown.clear();
        c.type(opened());
        EXPECT_FALSE(settings.confirm()) << c.what;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.what;
        EXPECT_EQ(dialogs.shown[0].text, c.said) << c.what;
        EXPECT_EQ(dialogs.shown[0].title, u"出错") << c.what;
        EXPECT_EQ(view.focused, c.field) << c.what;
        EXPECT_TRUE(view.shown()) << c.what;
        // Options equal to a default Options and no settings file on disk show that validation
        // finishes before anything is kept.
        EXPECT_EQ(options, Options{}) << c.what;
        EXPECT_FALSE(std::filesystem::exists(paths.extensionSettingsFile())) << c.what;
    }
}

// These cases pin down isWebAddress. Blanks around the address and an upper-case scheme are
// accepted, and so are a bracketed IPv6 host and a missing port. An empty host or port, port 0 or
// 65536, user info, a blank or non-ASCII host, an unclosed bracket, any other scheme and the empty
// string are refused.
TEST_F(TranslationSettingsWindow, AddressesThatParseAsHttpOrHttps) {
    const std::vector<std::pair<std::u16string, bool>> cases = {
        {u"http://127.0.0.1:5000", true},         {u"https://translate.example/api/", true},
        {u"  HTTP://Host-1.example  ", true},     {u"http://[::1]:8080/x?y=1", true},
        {u"http://localhost", true},              {u"127.0.0.1:5000", false},
        {u"http://", false},                      {u"http://:80", false},
        {u"http://host:", false},                 {u"http://host:0", false},
        {u"http://host:65536", false},            {u"http://user:pw@host/", false},
        {u"http://host name/", false},            {u"http://例子.cn/", false},
        {u"http://[::1/", false},                 {u"javascript:alert(1)", false},
        {u"file:///C:/Windows", false},           {u"", false},
    };
    // The address is converted to UTF-8 only so that a failing case names it in the test output.
    for (const auto& [address, good] : cases) EXPECT_EQ(isWebAddress(address), good) << utf16ToUtf8(address);
}

// Typed values are trimmed and kept. The key is stored only in protected form, in both the options
// and the file, within the same confirm.
TEST_F(TranslationSettingsWindow, ConfirmKeepsTheValuesAndTheKeyOnlyProtectedAtOnce) {
    TranslationSettingsValues& v = opened();
    v.engine = 1;
    // The blanks around the address are trimmed at 144, but the trailing slash is kept as typed.
    v.libreAddress = u" http://127.0.0.1:5000/ ";
    v.lookupAddress = u"http://lookup.local";
    v.key = Secret(std::u16string_view(u"my-key"));
    // A time-out of " 12 " with blanks is accepted and kept as the number 12.
    v.timeout = u" 12 ";
    ASSERT_TRUE(settings.confirm());
    EXPECT_FALSE(view.shown());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(options.translatorEngine, 1);
    EXPECT_EQ(options.libreTranslateEndpoint, u"http://127.0.0.1:5000/");
    EXPECT_EQ(options.lookupEndpoint, u"http://lookup.local");
    EXPECT_EQ(options.translatorTimeoutSeconds, 12);
    EXPECT_TRUE(isProtectedValue(options.libreTranslateApiKey));
    // The file holds the services now, and the key never in the clear.
    const std::string file = iniFile();
    // Each line of the file ends with CR LF.
    EXPECT_NE(file.find("翻译引擎=1\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("LibreTranslate地址=http://127.0.0.1:5000/\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("LibreTranslate密钥={TessarinDPAPI}"), std::string::npos) << file;
    // The plain key appears nowhere in the file, not even inside another value.
    EXPECT_EQ(file.find("my-key"), std::string::npos) << file;
    Options read;
    // Reading the file back into new Options and revealing the key shows that the file holds a
    // protected form this user can read.
    readExtensionSettingsFile(paths.extensionSettingsFile(), read, dialogs);
    EXPECT_EQ(revealValue(read.libreTranslateApiKey, protection)->view(), u"my-key");

    // Opened and confirmed again with the same key: the stored form stays as it was.
    const std::u16string stored = options.libreTranslateApiKey;
    opened();
    ASSERT_TRUE(settings.confirm());
    EXPECT_EQ(options.libreTranslateApiKey, stored);
    // An emptied key is no key.
    opened().key.clear();
    ASSERT_TRUE(settings.confirm());
    EXPECT_EQ(options.libreTranslateApiKey, u"");

    // A key the system will not protect is not kept, and nothing else is either.
    protection.refuse = true;
    TranslationSettingsValues& refused = opened();
    refused.key = Secret(std::u16string_view(u"other-key"));
    refused.timeout = u"30";
    EXPECT_FALSE(settings.confirm());
    EXPECT_EQ(dialogs.shown.back().text, kKeyNotProtected);
    EXPECT_EQ(view.focused, F::Key);
    // The time-out typed with the refused key is not kept either: the options still hold 12 from
    // the first confirm.
    EXPECT_EQ(options.translatorTimeoutSeconds, 12);
    // The file gains neither the plain key nor any other change.
    EXPECT_EQ(iniFile().find("other-key"), std::string::npos);
}

TEST_F(TranslationSettingsWindow, CancelKeepsNothing) {
    TranslationSettingsValues& v = opened();
    v.engine = 0;
    v.v2Address = u"http://v2.local";
    // Cancel hides the window. The typed engine and V2 address reach neither the options nor the
    // file.
    settings.cancel();
    EXPECT_FALSE(view.shown());
    EXPECT_EQ(options, Options{});
    EXPECT_FALSE(std::filesystem::exists(paths.extensionSettingsFile()));
}

TEST_F(TranslationSettingsWindow, TestSendsOneRequestWithTheValuesAsTypedAndShowsWhatCameBack) {
    // The kept AppID differs from the typed one, so the request URL shows which of the two the
    // test uses.
    options.translatorDefaultAppId = u"KEPT-APPID";
    TranslationSettingsValues& v = opened();
    v.engine = 0;
    v.v2Address = u"http://127.0.0.1:8080/";
    v.appId = u"TYPED";
    v.timeout = u"3";
    settings.test();
    ASSERT_EQ(http.requests.size(), 1u);
    // The V2 path is added after the typed address without doubling its trailing slash. The test
    // always translates "hello" from en to zh-CHS.
    EXPECT_EQ(http.requests[0].url, u"http://127.0.0.1:8080/V2/http.svc/Translate?appId=TYPED&text=hello&from=en&to=zh-CHS");
    // The typed time-out in seconds becomes milliseconds: "3" gives 3000.
    EXPECT_EQ(http.requests[0].timeoutMs, 3000);
    // Until the fake network answers, the result line shows the waiting text.
    EXPECT_EQ(view.testResult, u"正在测试……");
    ASSERT_TRUE(http.answer(FakeHttp::ok("<string>\xE4\xBD\xA0\xE5\xA5\xBD</string>")));
    EXPECT_EQ(view.testResult, u"测试成功：“hello” → “你好”");
    EXPECT_TRUE(view.shown());
    // A successful test leaves the options untouched; only confirm keeps values.
    EXPECT_EQ(options.translatorV2Endpoint, u"");  // tested, not kept

    // Failures in the translator's words.
    settings.test();
    // The time-out message quotes the time-out as typed in the window (3), not the one kept in the
    // options.
    ASSERT_TRUE(http.answer({HttpAnswer::Outcome::TimedOut, 0, {}, {}}));
    EXPECT_EQ(view.testResult, u"翻译失败：翻译服务在规定时间内没有回答（超时秒数=3）。");
    settings.test();
    // For a failed connection, the error text carried by the answer is shown after the fixed
    // prefix.
    ASSERT_TRUE(http.answer({HttpAnswer::Outcome::Failed, 0, {}, u"WinHTTP 12029"}));
    EXPECT_EQ(view.testResult, u"翻译失败：无法连接翻译服务：WinHTTP 12029");

    // LibreTranslate with the key as typed.
    v.engine = 1;
    v.libreAddress = u"http://127.0.0.1:5000";
    v.key = Secret(std::u16string_view(u"typed-key"));
    settings.test();
    EXPECT_EQ(http.requests.back().url, u"http://127.0.0.1:5000/translate");
    // The LibreTranslate body carries the key exactly as typed in the window, in the clear.
    EXPECT_EQ(http.requests.back().body,
              "{\"q\":\"hello\",\"source\":\"en\",\"target\":\"zh\",\"format\":\"text\",\"api_key\":\"typed-key\"}");
    ASSERT_TRUE(http.answer(FakeHttp::ok(R"({"error":"Invalid API key"})", 403)));
    // For a JSON answer with an error field, that field's text is shown, not the HTTP status.
    EXPECT_EQ(view.testResult, u"翻译失败：Invalid API key");

    // Values that cannot be kept cannot be tested either: nothing is sent.
    const std::size_t sent = http.requests.size();
    // test() validates like confirm. A bad address sends nothing, prefixes the refusal with
    // "无法测试：" and moves the focus to the field.
    v.libreAddress = u"libre.local";
    settings.test();
    EXPECT_EQ(http.requests.size(), sent);
    EXPECT_EQ(view.testResult,
              u"无法测试：“LibreTranslate地址”不是有效的网址：请填写以 http:// 或 https:// 开头的地址，例如 http://127.0.0.1:5000。");
    EXPECT_EQ(view.focused, F::LibreAddress);
}

// With the default engine and no lookup address, the test is answered locally by the dictionary
// and nothing is sent.
TEST_F(TranslationSettingsWindow, TestWithTheDictionaryOnlyAsksTheLookupServiceOrTheDictionary) {
    TranslationSettingsValues& v = opened();
    settings.test();
    EXPECT_TRUE(http.requests.empty());
    EXPECT_EQ(view.testResult, u"测试成功：离线词典查到 hello： 你好 [nǐ hǎo] hello; hi");
    v.lookupAddress = u"http://127.0.0.1:9000";
    settings.test();
    ASSERT_EQ(http.requests.size(), 1u);
    // Once a lookup address is set, the test asks that service for "hello" en to zh-CN instead of
    // the dictionary.
    EXPECT_EQ(http.requests[0].url, u"http://127.0.0.1:9000/translate_a/t?client=t&text=hello&sl=en&tl=zh-CN");
    ASSERT_TRUE(http.answer(FakeHttp::ok("[[[\"\xE4\xBD\xA0\xE5\xA5\xBD\"]]]")));
    // The lookup answer is shown as its raw body.
    EXPECT_EQ(view.testResult, u"测试成功：快速查词服务回答：[[[\"你好\"]]]");
    // Without the dictionary's file the test says so.
    v.lookupAddress.clear();
    // The file is removed before a new dictionary and a second TranslationSettings are built over
    // the same view, so the missing file is seen from the start.
    std::filesystem::remove(folder / std::filesystem::path(kDictionaryFileName));
    OfflineDictionary missing{mapping, folder / std::filesystem::path(kDictionaryFileName)};
    TranslationSettings other{TranslationSettingsContext{view, options, dialogs, protection, http, missing, codepage, paths}};
    other.test();
    // The message names the full path of the missing file.
    EXPECT_EQ(view.testResult, u"找不到离线词典文件，无法查词：" +
                                   pathToU16(folder / std::filesystem::path(kDictionaryFileName)) + u"。请重新安装本程序。");
}

TEST_F(TranslationSettingsWindow, AnAnswerAfterTheWindowClosedOrAnotherTestIsDropped) {
    TranslationSettingsValues& v = opened();
    v.engine = 0;
    v.v2Address = u"http://127.0.0.1:8080";
    v.appId = u"A";
    // Two tests in a row: the first answer belongs to the first request, which the second test
    // replaced.
    settings.test();
    settings.test();
    ASSERT_TRUE(http.answer(FakeHttp::ok("<string>first</string>")));
    // The first answer changes nothing; the line still shows the waiting text.
    EXPECT_EQ(view.testResult, u"正在测试……");
    ASSERT_TRUE(http.answer(FakeHttp::ok("<string>second</string>")));
    EXPECT_EQ(view.testResult, u"测试成功：“hello” → “second”");
    settings.test();
    // Cancel with a test pending: its answer must not write into the closed window.
    settings.cancel();
    // The line is cleared first, so any write by the late answer would show.
    view.testResult.clear();
    ASSERT_TRUE(http.answer(FakeHttp::ok("<string>late</string>")));
    EXPECT_EQ(view.testResult, u"");
}

// At start, over the whole program: a key written into the file by hand is protected there.
class PlainKeyAtStart : public apptest::AppFixture {};

// The key is written with blanks around it and next to a comment line, to check that
// protectPlainKey trims the key and keeps the rest of the file.
TEST_F(PlainKeyAtStart, APlainKeyIsProtectedInTheFileAndAlreadyProtectedOnesStay) {
    writeFile(dir / u"扩展设置.ini", "\xEF\xBB\xBF[翻译]\r\n; my own comment\r\nLibreTranslate密钥= hand-key \r\n");
    // The file is read into the program's options first; protectPlainKey works from the key found
    // there.
    readExtensionSettingsFile(dir / u"扩展设置.ini", app->options(), dialogs);
    app->translationSettings().protectPlainKey();
    const std::string file = readWholeFile(dir / u"扩展设置.ini");
    EXPECT_EQ(file.find("hand-key"), std::string::npos) << file;
    // The file is rewritten with the key protected, but the user's comment line is kept.
    EXPECT_NE(file.find("; my own comment"), std::string::npos) << file;
    EXPECT_TRUE(isProtectedValue(app->options().libreTranslateApiKey));
    std::u16string whyNot;
    // key() reveals the protected value, and the trimmed plain key comes back.
    EXPECT_EQ(app->translationSettings().key(whyNot)->view(), u"hand-key");
    // Once protected, a later start leaves the file alone.
    app->translationSettings().protectPlainKey();
    EXPECT_EQ(readWholeFile(dir / u"扩展设置.ini"), file);

    // A system that will not protect it: the user is told, the key keeps working.
    writeFile(dir / u"扩展设置.ini", "[翻译]\r\nLibreTranslate密钥=hand-key\r\n");
    readExtensionSettingsFile(dir / u"扩展设置.ini", app->options(), dialogs);
    // With protection refused, the plain key stays in the file and the options, the user gets
    // kPlainKeyNotProtected, and key() still returns it.
    protection.refuse = true;
    app->translationSettings().protectPlainKey();
    EXPECT_EQ(dialogs.shown.back().text, kPlainKeyNotProtected);
    EXPECT_EQ(app->translationSettings().key(whyNot)->view(), u"hand-key");
}

}  // namespace
}  // namespace tessarin
