// The translator's readers of what a service answers: the V2 service's XML (<string>…</string>),
// LibreTranslate's JSON object, the quick lookup's text, and the AppID file "Bing_AppID.ini".
// Every reader takes the same bytes (an answer comes from the network, anything may arrive).
// Oracles: nothing but a result or a failure comes back; and the input as a text (when it is
// UTF-8), put in an answer of each service's shape, is read back exactly.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/text.h"
#include "fuzz_check.h"
#include "language/translation_requests.h"

using namespace tessarin;

namespace {

std::string xmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Every character but printable ASCII as a \u escape (a pair of them beyond the BMP), the
// other way a service may write the same text.
std::string jsonString(std::u16string_view text) {
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + '"';
}

std::optional<std::u16string> translated(const TranslationResult& result) {
    if (const auto* t = std::get_if<Translation>(&result)) return t->text;
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    (void)parseV2Answer(body);
    (void)parseLibreAnswer(body);
    (void)lookupAnswerText(body);
    (void)appIdFromIni(body);

    const std::optional<std::u16string> text = utf8ToUtf16(body);
    if (!text) return 0;
    const std::string v2 = "<?xml version=\"1.0\"?>\r\n<string xmlns=\"http://schemas.microsoft.com/2003/10/"
                           "Serialization/\">" + xmlEscaped(body) + "</string>";
    FUZZ_CHECK(translated(parseV2Answer(v2)) == text);
    const std::string libre = "{\"detectedLanguage\":{\"confidence\":90,\"language\":\"en\"},\"translatedText\":" +
                              jsonString(*text) + "}";
    FUZZ_CHECK(translated(parseLibreAnswer(libre)) == text);
    return 0;
}
