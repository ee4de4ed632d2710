#pragma once
// The requests the translator sends and the answers it accepts, as plain functions of bytes and
// texts: the Microsoft Translator V2 "Translate" request, the quick lookup, the translation web
// page's address, and a LibreTranslate-compatible service. Every value in an address is
// percent-encoded, so that "&", "#" or "+" in a text cannot change the request.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tessarin {

// Each byte except A-Z, a-z, 0-9, "-", "." and "_" as "%" and two upper-case hexadecimal digits
// (a blank is "%20").
std::string percentEncode(std::string_view bytes);
// The web page's form: every byte that is not an ASCII letter is encoded ("it's 5" -> "it%27s%20%35").
std::string percentEncodeAllButLetters(std::string_view bytes);

// An endpoint as the settings hold it, without blanks around it or a "/" at its end; empty when
// none is configured.
std::u16string endpointBase(std::u16string_view setting);

// GET endpoint + "/V2/http.svc/Translate?appId=…&text=…&from=…&to=…". `text` is the bytes the
// service expects (GBK from English, UTF-8 from Chinese).
std::u16string v2TranslateUrl(std::u16string_view endpoint, std::u16string_view appId, std::string_view text,
                              std::u16string_view from, std::u16string_view to);
// GET endpoint + "/translate_a/t?client=t&text=…&sl=en&tl=zh-CN".
std::u16string quickLookupUrl(std::u16string_view endpoint, std::string_view text);
// POST endpoint + "/translate" with this JSON body.
std::u16string libreTranslateUrl(std::u16string_view endpoint);
std::string libreTranslateBody(std::u16string_view text, std::u16string_view source, std::u16string_view target,
                               std::u16string_view apiKey);
// The service's code of a language of the lists ("zh-CHS" is "zh" there).
std::u16string libreLanguageCode(std::u16string_view code);

// A language list's item as a code: trimmed and cut before its first "（" ("en（英文）" -> "en").
std::u16string languageCode(std::u16string_view item);

// An answer that is not a translation.
inline constexpr std::u16string_view kBadAnswer = u"翻译失败：翻译服务的回答不是译文（格式不对或不完整）。";

// What an answer gave: the translation, or why there is none (a text for the user).
struct Translation {
    std::u16string text;
};
struct TranslationFailure {
    std::u16string reason;
};
using TranslationResult = std::variant<Translation, TranslationFailure>;

// The V2 answer: one XML element <string …>translation</string>, UTF-8. Anything else (an error
// page, an empty or cut-off body, markup inside the element, bytes that are not UTF-8) fails.
TranslationResult parseV2Answer(std::string_view body);
// The LibreTranslate answer: a JSON object with "translatedText" (or "error").
TranslationResult parseLibreAnswer(std::string_view body);
// The quick lookup's answer as it is shown: the body up to and including its first "]]]" (the
// whole body without one, or when not upToEnd), its lines joined with CR LF.
std::u16string lookupAnswerText(std::string_view body, bool upToEnd = true);

// The AppID kept in "Bing_AppID.ini" (section "My_Bing_AppID", key "AppID"), from the file's
// bytes (UTF-16 or UTF-8 with a byte order mark, else ANSI, which for an AppID is ASCII).
// Nothing when the file has no such key.
std::optional<std::u16string> appIdFromIni(std::string_view bytes);

}  // namespace tessarin
