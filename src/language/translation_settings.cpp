/*
 * Loads, checks, keeps and tests the values of the translation settings window. open fills the
 * window from Options, showing the engine that effectiveEngine picks and the decrypted key.
 * confirm runs checkTranslationSettings, then writes trimmed values and a protected key into
 * Options and the settings file. test builds one request from the values as typed. Every call to
 * open, confirm, cancel and test increases generation_, and showTest drops an answer whose
 * generation is older. An answer that arrives after the object is gone is dropped through the
 * weak_ptr to alive_. protectPlainKey is a separate start-up step for a hand-written plain key.
 */
#include "language/translation_settings.h"

#include "base/files.h"
#include "base/text.h"
#include "core/extension_settings.h"
#include "core/protected_value.h"

namespace tessarin {

namespace {

// Range of the time-out in seconds, both ends allowed; kTimeoutRefused states the same range to
// the user.
constexpr int MinTimeout = 1, MaxTimeout = 60;
// Length in UTF-16 units beyond which shortLine cuts an answer for the test line.
constexpr std::size_t ShownAnswerUnits = 200;

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Only the set of characters is checked, not where dots or dashes stand, so a host such as "a..b"
// passes.
bool isHostChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || isAsciiDigit(c) || c == u'-' || c == u'.' || c == u'_';
}

std::u16string trimmed(std::u16string_view s) { return std::u16string(trimBlanks(s)); }

// Refusal text for a field that holds text but not an address; the field is named as
// translationFieldName names it.
std::u16string refusedAddress(TranslationSettingsField f) {
    return u"“" + std::u16string(translationFieldName(f)) +
           u"”不是有效的网址：请填写以 http:// 或 https:// 开头的地址，例如 http://127.0.0.1:5000。";
}

// A text shown on the test line: one line, not too long.
std::u16string shortLine(std::u16string_view text) {
    // A 250-unit answer is cut to its first 200 units followed by the ellipsis, and a 200-unit one
    // is shown whole.
    std::u16string line = oneLine(text);
    if (line.size() > ShownAnswerUnits) line = line.substr(0, ShownAnswerUnits) + u"……";
    return line;
}

}  // namespace

std::u16string_view translationFieldName(TranslationSettingsField field) {
    switch (field) {
    case TranslationSettingsField::Engine: return u"翻译引擎";
    case TranslationSettingsField::V2Address: return u"微软翻译地址";
    case TranslationSettingsField::AppId: return u"AppID";
    case TranslationSettingsField::LibreAddress: return u"LibreTranslate地址";
    case TranslationSettingsField::Key: return u"LibreTranslate密钥";
    case TranslationSettingsField::LookupAddress: return u"快速查词地址";
    case TranslationSettingsField::WebPage: return u"在线翻译网页地址";
    case TranslationSettingsField::Timeout: return u"超时秒数";
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return {};
}

bool isWebAddress(std::u16string_view text) {
    const std::u16string_view s = trimBlanks(text);
    for (const char16_t c : s)
        if (c <= 0x20 || c >= 0x7F) return false;
    const std::u16string lower = asciiLower(s);
    std::size_t start = 0;
    if (lower.starts_with(u"http://")) start = 7;
    else if (lower.starts_with(u"https://")) start = 8;
    else return false;
    const std::u16string_view rest = s.substr(start);
    // The authority runs up to the first '/', '?' or '#'. Without any of them find returns npos
    // and substr takes the whole rest.
    const std::u16string_view authority = rest.substr(0, rest.find_first_of(u"/?#"));
    // An '@' means user information is present, so any address carrying a user name or password is
    // refused.
    if (authority.empty() || authority.find(u'@') != std::u16string_view::npos) return false;
    std::u16string_view host = authority, port;
    // A bracketed host must be non-empty ("[]" gives close == 1) and may hold only hex digits, ':'
    // and '.'. After ']' there may be nothing, or ':' followed by a non-empty port.
    if (authority.front() == u'[') {
        const std::size_t close = authority.find(u']');
        if (close == std::u16string_view::npos || close == 1) return false;
        for (const char16_t c : authority.substr(1, close - 1))
            if (!(isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u':' || c == u'.'))
                return false;
        const std::u16string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != u':') return false;
        if (!after.empty()) port = after.substr(1);
        if (!after.empty() && port.empty()) return false;
        // Clearing host means that only the port checks below still apply to a bracketed address.
        host = {};
    } else {
        // The last colon splits host from port, so "a:b:80" leaves host "a:b", which then fails on
        // ':'. A trailing colon such as "host:" is refused.
        if (const std::size_t colon = authority.rfind(u':'); colon != std::u16string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (host.empty()) return false;
        for (const char16_t c : host)
            if (!isHostChar(c)) return false;
    }
    if (!port.empty()) {
        // At most five digits keeps value far inside long before the range test. "0" and "65536"
        // are refused, while "08080" is accepted as 8080.
        if (port.size() > 5) return false;
        long value = 0;
        for (const char16_t c : port) {
            if (!isAsciiDigit(c)) return false;
            value = value * 10 + (c - u'0');
        }
        if (value < 1 || value > 65535) return false;
    }
    return true;
}

std::optional<TranslationSettingsRefusal> checkTranslationSettings(const TranslationSettingsValues& v) {
    using F = TranslationSettingsField;
    // Checks run in window order: engine, then the addresses in the array's order, then the
    // time-out. Only the first refusal is returned.
    if (v.engine < 0 || v.engine > static_cast<int>(TranslationEngine::Dictionary))
        return TranslationSettingsRefusal{F::Engine, u"请选择翻译引擎。"};
    // The chosen engine's own address must be there; every address given must be one.
    const struct {
        F field;
        const std::u16string& value;
        bool needed;
    } addresses[] = {
        {F::V2Address, v.v2Address, v.engine == static_cast<int>(TranslationEngine::V2)},
        {F::LibreAddress, v.libreAddress, v.engine == static_cast<int>(TranslationEngine::Libre)},
        {F::LookupAddress, v.lookupAddress, false},
        {F::WebPage, v.webPage, false},
    };
    for (const auto& a : addresses) {
        if (trimBlanks(a.value).empty()) {
            if (a.needed)
                return TranslationSettingsRefusal{
                    // kEngineCaptions[v.engine] is within bounds because the engine was already
                    // checked to be 0..2.
                    a.field, u"选择了“" + std::u16string(kEngineCaptions[v.engine]) + u"”，请填写“" +
                                 std::u16string(translationFieldName(a.field)) + u"”。"};
            continue;
        }
        if (!isWebAddress(a.value)) return TranslationSettingsRefusal{a.field, refusedAddress(a.field)};
    }
    // The time-out must parse as an integer between MinTimeout and MaxTimeout; text that does not
    // parse is refused the same way.
    const std::optional<long long> timeout = parseInteger(v.timeout);
    if (!timeout || *timeout < MinTimeout || *timeout > MaxTimeout)
        return TranslationSettingsRefusal{F::Timeout, std::u16string(kTimeoutRefused)};
    return std::nullopt;
}

TranslationSettings::TranslationSettings(TranslationSettingsContext context) : c_(context) {}

std::optional<Secret> TranslationSettings::key(std::u16string& whyNot) const {
    // A blank stored key gives an empty Secret, meaning no key rather than a failure. whyNot is
    // set only when revealValue cannot read the stored key back.
    const std::u16string_view stored = trimBlanks(c_.options.libreTranslateApiKey);
    if (stored.empty()) return Secret();
    std::optional<Secret> key = revealValue(stored, c_.protection);
    if (!key) whyNot = std::u16string(kKeyUnreadable);
    return key;
}

void TranslationSettings::open() {
    const Options& o = c_.options;
    TranslationSettingsValues v;
    TranslationService service;
    service.engine = o.translatorEngine;
    service.v2Endpoint = o.translatorV2Endpoint;
    service.libreEndpoint = o.libreTranslateEndpoint;
    // Only the engine and the two addresses matter to effectiveEngine, so a chosen service without
    // its address opens showing the dictionary.
    v.engine = static_cast<int>(effectiveEngine(service));
    v.v2Address = o.translatorV2Endpoint;
    v.appId = o.translatorDefaultAppId;
    v.libreAddress = o.libreTranslateEndpoint;
    v.lookupAddress = o.lookupEndpoint;
    v.webPage = o.translationWebPage;
    v.timeout = toU16(o.translatorTimeoutSeconds);
    std::u16string whyNot;
    std::optional<Secret> key = this->key(whyNot);
    if (key) v.key = std::move(*key);
    // Increasing the generation here drops answers to tests asked from an earlier opening of the
    // window.
    ++generation_;
    c_.view.show(v);
    // This comes after show because show empties the test line. With an unreadable key the key
    // field stays empty.
    if (!key) c_.view.setTestResult(std::u16string(kSavedKeyUnreadable));
}

bool TranslationSettings::confirm() {
    TranslationSettingsValues v = c_.view.values();
    // A refusal keeps the window open and Options unchanged, and moves the focus to the field at
    // fault.
    if (const std::optional<TranslationSettingsRefusal> refusal = checkTranslationSettings(v)) {
        c_.dialogs.message(refusal->reason, u"出错");
        c_.view.focusField(refusal->field);
        return false;
    }
    // The key is kept protected: an unchanged one as it is stored, a new one protected now.
    std::u16string storedKey;
    if (!v.key.empty()) {
        std::u16string ignored;
        const std::optional<Secret> current = key(ignored);
        // An unchanged key keeps its stored protected form. If the stored key cannot be read,
        // current is nothing and the typed key is protected anew.
        if (current && *current == v.key) {
            storedKey = std::u16string(trimBlanks(c_.options.libreTranslateApiKey));
        } else if (std::optional<std::u16string> sealed = protectValue(v.key.view(), c_.protection)) {
            storedKey = std::move(*sealed);
        } else {
            // If protection fails, the method returns before any option is written, so nothing at
            // all is kept.
            c_.dialogs.message(std::u16string(kKeyNotProtected), u"出错");
            c_.view.focusField(TranslationSettingsField::Key);
            return false;
        }
    }
    // Options change only after every check and the key's protection have succeeded. Addresses and
    // the AppID are stored trimmed.
    Options& o = c_.options;
    o.translatorEngine = v.engine;
    o.translatorV2Endpoint = trimmed(v.v2Address);
    o.translatorDefaultAppId = trimmed(v.appId);
    o.libreTranslateEndpoint = trimmed(v.libreAddress);
    o.libreTranslateApiKey = std::move(storedKey);
    o.lookupEndpoint = trimmed(v.lookupAddress);
    o.translationWebPage = trimmed(v.webPage);
    // Dereferencing is sound because checkTranslationSettings has just accepted this text.
    o.translatorTimeoutSeconds = static_cast<int>(*parseInteger(v.timeout));
    // Bumping the generation drops any test answer still on its way.
    ++generation_;
    c_.view.hide();
    saveFile();
    return true;
}

void TranslationSettings::cancel() {
    ++generation_;
    c_.view.hide();
}

void TranslationSettings::saveFile() {
    try {
        // A FileError is reported; the values stay in Options.
        writeExtensionSettingsFile(c_.paths.extensionSettingsFile(), c_.options);
    } catch (const FileError& e) {
        // The values are in use all the same, and the file is written again at exit.
        c_.dialogs.showError(e);
    }
}

void TranslationSettings::showTest(std::u16string text, std::uint64_t generation) {
    // An answer is shown only if no open, confirm, cancel or newer test has happened since its
    // test was sent.
    if (generation == generation_) c_.view.setTestResult(text);
}

void TranslationSettings::test() {
    TranslationSettingsValues v = c_.view.values();
    // The generation is taken before the check, so even a refused test drops answers to older
    // tests.
    const std::uint64_t generation = ++generation_;
    if (const std::optional<TranslationSettingsRefusal> refusal = checkTranslationSettings(v)) {
        c_.view.setTestResult(u"无法测试：" + refusal->reason);
        c_.view.focusField(refusal->field);
        return;
    }
    TranslationService service;
    service.engine = v.engine;
    service.v2Endpoint = v.v2Address;
    service.libreEndpoint = v.libreAddress;
    // The AppID file takes precedence over the typed default, exactly as for real translations.
    service.appId = requestAppId(appIdOfFile(c_.paths.appFolder), trimmed(v.appId));
    // apiKey is a view into v's key, which lives until this method returns, beyond the building of
    // the request below.
    service.apiKey = trimBlanks(v.key.view());
    service.timeoutSeconds = static_cast<int>(*parseInteger(v.timeout));
    const std::u16string word(kTestWord);
    // The weak_ptr is checked first, so an answer arriving after the object is gone does nothing;
    // showTest then checks the generation.
    const auto answered = [this, alive = std::weak_ptr<int>(alive_), generation](std::u16string text) {
        if (!alive.expired()) showTest(std::move(text), generation);
    };

    // The test follows the same choice translations make: a service request, the lookup service,
    // or the offline dictionary.
    const TranslationEngine engine = effectiveEngine(service);
    if (engine != TranslationEngine::Dictionary) {
        std::u16string whyNot;
        const std::optional<HttpRequest> request = translationRequest(service, word, true, c_.codepage, whyNot);
        // Without a request, for example when no AppID is set, the reason is shown and nothing is
        // sent.
        if (!request) {
            c_.view.setTestResult(whyNot);
            return;
        }
        c_.view.setTestResult(std::u16string(kTesting));
        const bool libre = engine == TranslationEngine::Libre;
        const int timeout = service.timeoutSeconds;
        // The callback copies what it needs (word, libre, timeout), since service and v are gone
        // by the time it runs.
        c_.http.send(*request, [answered, libre, timeout, word](const HttpAnswer& answer) {
            const TranslationResult result = translationAnswer(answer, libre, timeout);
            if (const auto* failure = std::get_if<TranslationFailure>(&result)) answered(failure->reason);
            else answered(u"测试成功：“" + word + u"” → “" + shortLine(std::get<Translation>(result).text) + u"”");
        });
        return;
    }
    // The dictionary only: the quick look-up's service when one is set, else the dictionary itself.
    if (const std::u16string base = endpointBase(v.lookupAddress); !base.empty()) {
        HttpRequest request;
        request.url = quickLookupUrl(base, utf16ToUtf8(word));
        request.timeoutMs = service.timeoutSeconds * 1000;
        c_.view.setTestResult(std::u16string(kTesting));
        const int timeout = service.timeoutSeconds;
        c_.http.send(request, [answered, timeout](const HttpAnswer& answer) {
            // A transport failure is checked first, then any status other than 200, and only then
            // is the answer text shown.
            if (const std::optional<TranslationFailure> failure = transportFailure(answer, timeout))
                answered(failure->reason);
            else if (answer.status != 200)
                answered(std::u16string(kHttpStatus) + toU16(answer.status));
            else
                answered(u"测试成功：快速查词服务回答：" + shortLine(lookupAnswerText(answer.body)));
        });
        return;
    }
    DictionaryLimits one;
    // One entry per word is enough to show that the dictionary works. The lookup is synchronous,
    // and a not-found outcome shows the dictionary's own text.
    one.entriesPerWord = 1;
    const OfflineDictionary::Answer found = c_.dictionary.lookUp(word, one);
    c_.view.setTestResult(found.outcome == OfflineDictionary::Outcome::Found ? u"测试成功：离线词典查到 " + shortLine(found.text)
                                                                            : found.text);
}

void TranslationSettings::protectPlainKey() {
    const std::u16string_view stored = trimBlanks(c_.options.libreTranslateApiKey);
    // A blank key, or one already protected, leaves both Options and the file untouched.
    if (stored.empty() || isProtectedValue(stored)) return;
    std::optional<std::u16string> sealed = protectValue(stored, c_.protection);
    if (!sealed) {
        // If protection fails, the plain key stays in Options and in the file, and the user is
        // told.
        c_.dialogs.message(std::u16string(kPlainKeyNotProtected), u"出错");
        return;
    }
    // The plain text is wiped before the protected form replaces it, and the file is saved at
    // once.
    wipe(c_.options.libreTranslateApiKey);
    c_.options.libreTranslateApiKey = std::move(*sealed);
    saveFile();
}

}  // namespace tessarin
