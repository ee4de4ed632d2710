/*
 * Turns the translation settings into one HTTP request and an HTTP answer into a
 * TranslationResult. effectiveEngine decides the engine first, and translationRequest builds the
 * request for V2 or LibreTranslate from it, returning nothing for the dictionary.
 * translationAnswer checks transport failures, then the HTTP status, before handing the body to
 * the parser of the engine that was asked. appIdOfFile and requestAppId choose the AppID, where
 * "no_AppID" in any letter case means none.
 */
#include "language/translation_service.h"

#include "base/files.h"
#include "base/text.h"

namespace tessarin {

namespace {

constexpr std::u16string_view kAppIdFileName = u"Bing_AppID.ini";
constexpr std::u16string_view kNoAppId = u"no_AppID";

// Gives "en" for English and "zh-CHS" otherwise; the request passes the negated flag as the
// target, so the pair is always swapped.
std::u16string languageOf(bool english) { return english ? u"en" : u"zh-CHS"; }

}  // namespace

TranslationEngine effectiveEngine(const TranslationService& service) {
    // `engine` is a stored number, so a value matching no engine, or an engine with a blank
    // endpoint, falls back to the dictionary.
    switch (service.engine) {
    case static_cast<int>(TranslationEngine::V2):
        if (!endpointBase(service.v2Endpoint).empty()) return TranslationEngine::V2;
        break;
    case static_cast<int>(TranslationEngine::Libre):
        if (!endpointBase(service.libreEndpoint).empty()) return TranslationEngine::Libre;
        break;
    default: break;
    }
    return TranslationEngine::Dictionary;
}

std::optional<HttpRequest> translationRequest(const TranslationService& service, const std::u16string& text,
                                              bool fromEnglish, const Codepage& codepage, std::u16string& whyNot) {
    HttpRequest request;
    // The timeout setting is in seconds, while the request takes milliseconds: 15 becomes 15000.
    request.timeoutMs = service.timeoutSeconds * 1000;
    switch (effectiveEngine(service)) {
    case TranslationEngine::Libre:
        request.method = "POST";
        request.url = libreTranslateUrl(endpointBase(service.libreEndpoint));
        request.contentType = "application/json";
        request.body = libreTranslateBody(text, languageOf(fromEnglish), languageOf(!fromEnglish), service.apiKey);
        return request;
    case TranslationEngine::V2: {
        // Only this case sets whyNot; the dictionary also returns nothing, but without a reason.
        if (service.appId.empty()) {
            whyNot = std::u16string(kNoAppIdSet);
            return std::nullopt;
        }
        // English goes in the ANSI code page, Chinese as UTF-8, each byte percent-encoded.
        const std::string bytes = fromEnglish ? codepage.toAnsi(text) : utf16ToUtf8(text);
        request.url = v2TranslateUrl(endpointBase(service.v2Endpoint), service.appId, bytes, languageOf(fromEnglish),
                                     languageOf(!fromEnglish));
        return request;
    }
    case TranslationEngine::Dictionary: break;
    }
    return std::nullopt;
}

std::optional<TranslationFailure> transportFailure(const HttpAnswer& answer, int timeoutSeconds) {
    switch (answer.outcome) {
    case HttpAnswer::Outcome::Answered:
        // An oversized body is refused as a bad answer before any parsing.
        if (answer.body.size() > kMaxAnswerBytes) return TranslationFailure{std::u16string(kBadAnswer)};
        return std::nullopt;
    case HttpAnswer::Outcome::TimedOut:
        return TranslationFailure{std::u16string(kTimedOut) + toU16(timeoutSeconds) + u"）。"};
    case HttpAnswer::Outcome::Failed: break;
    }
    return TranslationFailure{std::u16string(kNoConnection) + answer.error};
}

TranslationResult translationAnswer(const HttpAnswer& answer, bool libre, int timeoutSeconds) {
    if (auto failure = transportFailure(answer, timeoutSeconds)) return *failure;
    // A LibreTranslate error text is used only when it parses to a real reason; anything else, a
    // parsed translation included, gives the status message.
    if (answer.status != 200) {
        // A LibreTranslate service says what it refused (a wrong key, an unknown language).
        if (libre && answer.body.find("\"error\"") != std::string::npos) {
            TranslationResult said = parseLibreAnswer(answer.body);
            const auto* failure = std::get_if<TranslationFailure>(&said);
            if (failure && failure->reason != kBadAnswer) return said;
        }
        return TranslationFailure{std::u16string(kHttpStatus) + toU16(answer.status)};
    }
    return libre ? parseLibreAnswer(answer.body) : parseV2Answer(answer.body);
}

std::u16string appIdOfFile(const std::filesystem::path& appFolder) {
    const std::filesystem::path file = appFolder / std::filesystem::path(kAppIdFileName);
    std::u16string id;
    std::error_code ec;
    // The error_code overload reports a missing or inaccessible file as false instead of throwing.
    if (std::filesystem::is_regular_file(file, ec)) {
        try {
            id = appIdFromIni(readWholeFile(file)).value_or(std::u16string{});
        } catch (const FileError&) {
            // An unreadable file counts as a missing one: the default AppID serves.
            id.clear();
        }
    }
    // "no_AppID" in any letter case means no AppID.
    return asciiLower(id) == asciiLower(kNoAppId) ? std::u16string{} : id;
}

std::u16string requestAppId(const std::u16string& fileAppId, const std::u16string& defaultAppId) {
    // A non-empty AppID from the file wins over the default one.
    if (!fileAppId.empty()) return fileAppId;
    return asciiLower(defaultAppId) == asciiLower(kNoAppId) ? std::u16string{} : defaultAppId;
}

}  // namespace tessarin
