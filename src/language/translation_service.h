#pragma once
// The translation service a request goes to, as the settings name it or as the settings window's
// fields do before they are kept: the engine, its address, the V2 AppID, the LibreTranslate key,
// the time-out. The translator and the settings window's "测试" make their requests and read the
// answers the same way through these functions.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "language/translation_requests.h"
#include "platform/codepage.h"
#include "platform/http.h"

namespace tessarin {

// The engines in the order the settings number them (扩展设置.ini, 翻译引擎).
enum class TranslationEngine { V2 = 0, Libre = 1, Dictionary = 2 };

inline constexpr std::u16string_view kTimedOut = u"翻译失败：翻译服务在规定时间内没有回答（超时秒数=";
inline constexpr std::u16string_view kHttpStatus = u"翻译失败：翻译服务回答了错误 HTTP ";
inline constexpr std::u16string_view kNoConnection = u"翻译失败：无法连接翻译服务：";
inline constexpr std::u16string_view kNoAppIdSet =
    u"没有设置微软翻译所需的AppID，无法翻译：请在“设置”→“翻译服务设置。。。”中填写AppID，或在程序文件夹的“Bing_AppID.ini”中填写。";
// Answers larger than this are not translations.
inline constexpr std::size_t kMaxAnswerBytes = 8 * 1024 * 1024;

struct TranslationService {
    int engine = 0;  // a TranslationEngine as the settings hold it
    std::u16string v2Endpoint;
    std::u16string appId;  // the one requests carry (the AppID file's, else the default one)
    std::u16string libreEndpoint;
    std::u16string_view apiKey;  // the LibreTranslate key as it is sent; the caller keeps it
    int timeoutSeconds = 5;
};

// Where translations go: the chosen service when its address is set, otherwise the offline
// dictionary (a fresh install sets none).
TranslationEngine effectiveEngine(const TranslationService& service);

// The request that translates a text with the service's engine (V2 or LibreTranslate), or
// nothing with the sentence that says why there is none (no AppID).
std::optional<HttpRequest> translationRequest(const TranslationService& service, const std::u16string& text,
                                              bool fromEnglish, const Codepage& codepage, std::u16string& whyNot);

// Why an answer is no answer: a time-out, no connection, a body too large to be one.
std::optional<TranslationFailure> transportFailure(const HttpAnswer& answer, int timeoutSeconds);
// The translation in an answer of the V2 or the LibreTranslate service, or why there is none.
TranslationResult translationAnswer(const HttpAnswer& answer, bool libre, int timeoutSeconds);

// The AppID of "Bing_AppID.ini" in the program's folder; empty without one (no file, an unreadable
// one, no key, or "no_AppID" in any case).
std::u16string appIdOfFile(const std::filesystem::path& appFolder);
// The AppID requests carry: the file's, else the default one of the settings (empty when that
// spells no_AppID too).
std::u16string requestAppId(const std::u16string& fileAppId, const std::u16string& defaultAppId);

}  // namespace tessarin
