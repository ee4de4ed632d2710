// The translator's requests and answers as bytes: every value percent-encoded, the language codes,
// the V2 and LibreTranslate shapes, and the answers that are translations and those that are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "language/translation_requests.h"

namespace tessarin {
namespace {

// Turns a result into comparable text. A failure becomes "<failed: reason>", so a mismatch prints
// its reason.
std::u16string translated(const TranslationResult& r) {
    if (const auto* t = std::get_if<Translation>(&r)) return t->text;
    return u"<failed: " + std::get<TranslationFailure>(r).reason + u">";
}

// True only for a failure with exactly this reason; any translation gives false.
bool failedWith(const TranslationResult& r, std::u16string_view reason) {
    const auto* f = std::get_if<TranslationFailure>(&r);
    return f && f->reason == reason;
}

// percentEncode keeps ASCII letters, digits and "-._", while "~" and every other byte become
// uppercase %XX. The web-page form keeps letters only. For example, "x+y=2" gives "x%2By%3D2", and
// in the second form "2" also becomes %32. Bytes above 0x7F are encoded as they stand, whether GBK
// or UTF-8.
TEST(TranslationRequests, EveryByteOutsideLettersDigitsAndThreeMarksIsPercentEncoded) {
    struct Case {
        std::string in, lookup, webPage;
    };
    const std::vector<Case> cases = {
        {"a b", "a%20b", "a%20b"},
        {"x+y=2", "x%2By%3D2", "x%2By%3D%32"},
        {"it's 5", "it%27s%205", "it%27s%20%35"},
        {"Az09-._~", "Az09-._%7E", "Az%30%39%2D%2E%5F%7E"},
        // What would cut or change a request: "&", "#", "%", "?", "/".
        {"a&b#c%d?e/f", "a%26b%23c%25d%3Fe%2Ff", "a%26b%23c%25d%3Fe%2Ff"},
        // GBK bytes of 中文 and UTF-8 bytes of 中.
        {"\xD6\xD0\xCE\xC4", "%D6%D0%CE%C4", "%D6%D0%CE%C4"},
        {"\xE4\xB8\xAD", "%E4%B8%AD", "%E4%B8%AD"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(percentEncode(c.in), c.lookup) << c.in;
        EXPECT_EQ(percentEncodeAllButLetters(c.in), c.webPage) << c.in;
    }
}

// The endpoint is trimmed and loses its trailing slashes before the path is added, so "//" at the
// end gives the same URL as none. Only the text is encoded; the appId and language codes go in as
// given. A blank endpoint yields an empty base.
TEST(TranslationRequests, RequestsKeepTheirShapeOnTheConfiguredEndpoint) {
    EXPECT_EQ(v2TranslateUrl(u" http://127.0.0.1:8080/ ", u"APPID", "a&b#c", u"en", u"zh-CHS"),
              u"http://127.0.0.1:8080/V2/http.svc/Translate?appId=APPID&text=a%26b%23c&from=en&to=zh-CHS");
    EXPECT_EQ(v2TranslateUrl(u"https://t.example/api", u"ID", "\xE4\xBD\xA0\xE5\xA5\xBD", u"zh-CHS", u"en"),
              u"https://t.example/api/V2/http.svc/Translate?appId=ID&text=%E4%BD%A0%E5%A5%BD&from=zh-CHS&to=en");
    EXPECT_EQ(quickLookupUrl(u"http://lookup.example", "a b"),
              u"http://lookup.example/translate_a/t?client=t&text=a%20b&sl=en&tl=zh-CN");
    EXPECT_EQ(quickLookupUrl(u"http://lookup.example//", "x+y=2"),
              u"http://lookup.example/translate_a/t?client=t&text=x%2By%3D2&sl=en&tl=zh-CN");
    EXPECT_EQ(libreTranslateUrl(u"http://libre.local:5000/"), u"http://libre.local:5000/translate");
    EXPECT_EQ(endpointBase(u"   "), u"");
}

TEST(TranslationRequests, LibreTranslateBodyIsJsonWithTheServicesCodesAndTheKeyOnlyWhenSet) {
    EXPECT_EQ(libreTranslateBody(u"say \"hi\"\\\r\n\t", u"en", u"zh-CHS", u""),
              R"({"q":"say \"hi\"\\\u000D\u000A\u0009","source":"en","target":"zh","format":"text"})");
    EXPECT_EQ(libreTranslateBody(u"你好", u"zh-CHS", u"en", u" k-1 "),
              "{\"q\":\"\xE4\xBD\xA0\xE5\xA5\xBD\",\"source\":\"zh\",\"target\":\"en\",\"format\":\"text\",\"api_key\":\"k-1\"}");
}

// The code is the trimmed part before the full-width bracket. An item that starts with the bracket
// gives "".
TEST(TranslationRequests, LanguageCodesAreCutBeforeTheFullWidthBracket) {
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        {u"en（英文）", u"en"}, {u"zh-CHS（中文）", u"zh-CHS"}, {u"  en （英文）", u"en"},
        {u"ja", u"ja"},          {u"（中文）", u""},            {u"", u""}};
    for (const auto& [item, code] : cases) EXPECT_EQ(languageCode(item), code) << utf16ToUtf8(item);
}

// A valid answer is a single string element, with or without the namespace, after an optional BOM
// and XML declaration. Entity and numeric references are decoded, so "&#20320;&#x597D;" gives two
// characters.
TEST(TranslationRequests, TheV2AnswerIsTheOneStringElementAndNothingElse) {
    constexpr const char* Ns = R"(<string xmlns="http://schemas.microsoft.com/2003/10/Serialization/">)";
    EXPECT_EQ(translated(parseV2Answer(std::string(Ns) + "\xE4\xBD\xA0\xE5\xA5\xBD</string>")), u"你好");
    EXPECT_EQ(translated(parseV2Answer("\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<string>Fish &amp; chips &lt;3 &#20320;&#x597D;</string>\r\n")),
              u"Fish & chips <3 你好");
    // An empty element is an empty translation, not a failure.
    EXPECT_EQ(translated(parseV2Answer("<string></string>")), u"");

    // Each of these must fail with kBadAnswer rather than show its body as a translation.
    const std::vector<std::string> refused = {
        "",
        "   ",
        // An error page of the service or of a proxy.
        "<html><body><h1>400 Bad Request</h1></body></html>",
        "Argument Exception: Invalid appId",
        // Cut off in transit.
        std::string(Ns) + "\xE4\xBD\xA0",
        std::string(Ns) + "hello</str",
        "<string",
        // Other elements, markup inside, a self-closing element, broken references, not UTF-8.
        "<strings>x</strings>",
        "<string>a<b>c</b></string>",
        "<string/></string>",
        "<string>a &nbsp; b</string>",
        "<string>&#xD800;</string>",
        "<string>\xFF\xFE</string>",
    };
    for (const std::string& body : refused) EXPECT_TRUE(failedWith(parseV2Answer(body), kBadAnswer)) << body;
}

TEST(TranslationRequests, TheLibreTranslateAnswerIsItsTranslatedTextOrItsError) {
    EXPECT_EQ(translated(parseLibreAnswer(R"({"translatedText":"\u4f60\u597d \"x\"\n"})")), u"你好 \"x\"\n");
    EXPECT_EQ(translated(parseLibreAnswer(
                  "{\"detectedLanguage\":{\"confidence\":90,\"language\":\"en\"},\"alternatives\":[],\"translatedText\":\"\xE4\xBD\xA0\xE5\xA5\xBD\"}")),
              u"你好");
    EXPECT_EQ(translated(parseLibreAnswer(R"({"translatedText":"\ud83d\ude00"})")), u"\U0001F600");
    EXPECT_TRUE(failedWith(parseLibreAnswer(R"({"error":"Invalid API key"})"), u"翻译失败：Invalid API key"));

    const std::vector<std::string> refused = {"", "null", "[]", "<html>502 Bad Gateway</html>",
                                              R"({"translatedText":"cut off)", R"({"translatedText":"x")",
                                              R"({"translated":"x"})", R"({"translatedText":7})",
                                              R"({"translatedText":"x"} trailing)", R"({"translatedText":"\q"})"};
    for (const std::string& body : refused) EXPECT_TRUE(failedWith(parseLibreAnswer(body), kBadAnswer)) << body;
}

// By default the answer ends after its first "]]]", and LF breaks become CR LF with the final
// break dropped. With false the whole answer is kept, minus its final newline.
TEST(TranslationRequests, TheLookupAnswerEndsAtItsFirstTripleBracketAndIsShownInLines) {
    EXPECT_EQ(lookupAnswerText("[[[\"\xE4\xBD\xA0\xE5\xA5\xBD\",\"hello\"]]],[\"more\"]]"), u"[[[\"你好\",\"hello\"]]]");
    EXPECT_EQ(lookupAnswerText("first\nsecond\r\nthird\n"), u"first\r\nsecond\r\nthird");
    EXPECT_EQ(lookupAnswerText(""), u"");
    // Whole, for select-to-read's pop-up.
    EXPECT_EQ(lookupAnswerText("[[[\"a\"]]],[\"more\"]]\n", false), u"[[[\"a\"]]],[\"more\"]]");
}

// The section name and key match regardless of case, and the value is trimmed. The first key of
// another section is not taken. A missing section or empty input gives nullopt.
TEST(TranslationRequests, TheAppIdIsReadFromItsSectionOfTheIniFile) {
    EXPECT_EQ(appIdFromIni("[Other]\r\nAppID=WRONG\r\n[my_bing_appid]\r\n appid = ABC123 \r\n"), u"ABC123");
    EXPECT_EQ(appIdFromIni("\xEF\xBB\xBF[My_Bing_AppID]\nAppID=X\n"), u"X");
    // UTF-16 with its byte order mark, as Notepad saves "Unicode".
    std::string utf16 = "\xFF\xFE";
    // Builds UTF-16LE by hand: each ASCII byte is followed by a zero byte, after the FF FE byte
    // order mark.
    for (const char c : std::string("[My_Bing_AppID]\r\nAppID=U16\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    EXPECT_EQ(appIdFromIni(utf16), u"U16");
    EXPECT_EQ(appIdFromIni("[Other]\r\nAppID=X\r\n"), std::nullopt);
    EXPECT_EQ(appIdFromIni(""), std::nullopt);
}

}  // namespace
}  // namespace tessarin
