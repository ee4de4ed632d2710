#pragma once
// The window "翻译服务设置" ("翻译服务设置。。。" in the translator's "设置" menu and in the main
// menu's "微软翻译"): which engine translates, the services' addresses, the V2 AppID, the
// LibreTranslate key and the time-out. "测试" sends one short request with the values as typed and
// shows what came back, or why nothing did, without closing the window; "确定" checks the values
// (every address must be an http or https address, the chosen engine's own must be there) and
// only then keeps them, in the options and in "扩展设置.ini" at once.
//
// The LibreTranslate key is a secret: "扩展设置.ini" holds it only protected for the current Windows
// user (core/protected_value.h); a plain key written there by hand is protected at the next start.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/secret.h"
#include "core/app_paths.h"
#include "core/options.h"
#include "language/offline_dictionary.h"
#include "language/translation_service.h"
#include "language/translation_settings_view.h"
#include "platform/codepage.h"
#include "platform/data_protection.h"
#include "platform/dialogs.h"
#include "platform/http.h"

namespace tessarin {

// The engines' captions, in TranslationEngine order, and the fields' names (those of their keys in
// "扩展设置.ini").
inline constexpr std::u16string_view kEngineCaptions[] = {u"微软翻译V2形式的服务", u"LibreTranslate 服务",
                                                          u"仅用离线词典（不联网）"};
std::u16string_view translationFieldName(TranslationSettingsField field);

inline constexpr std::u16string_view kTimeoutRefused = u"“超时秒数”须是 1 到 60 之间的整数。";
inline constexpr std::u16string_view kKeyNotProtected =
    u"系统无法为当前Windows用户加密保存LibreTranslate密钥，设置未保存。";
inline constexpr std::u16string_view kPlainKeyNotProtected =
    u"系统无法为当前Windows用户加密LibreTranslate密钥，扩展设置.ini中的密钥仍未加密。";
inline constexpr std::u16string_view kSavedKeyUnreadable =
    u"已保存的LibreTranslate密钥无法解密（它不是当前Windows用户在本机保存的），请重新填写。";
inline constexpr std::u16string_view kKeyUnreadable =
    u"LibreTranslate密钥无法解密（它不是当前Windows用户在本机保存的），无法翻译：请在“设置”→“翻译服务设置。。。”中重新填写。";
inline constexpr std::u16string_view kTesting = u"正在测试……";
inline constexpr std::u16string_view kTestWord = u"hello";

// Whether a text is an address a request can go to: "http://" or "https://", a host name or an
// address (IPv6 in brackets), an optional port 1..65535, then an optional path; printable ASCII
// only, no user name or password in it.
bool isWebAddress(std::u16string_view text);

struct TranslationSettingsRefusal {
    TranslationSettingsField field;
    std::u16string reason;
};
// The first value that cannot be kept, in the window's order; nothing when all can.
std::optional<TranslationSettingsRefusal> checkTranslationSettings(const TranslationSettingsValues& values);

struct TranslationSettingsContext {
    TranslationSettingsView& view;
    Options& options;
    Dialogs& dialogs;
    DataProtection& protection;
    Http& http;
    OfflineDictionary& dictionary;
    const Codepage& codepage;
    const AppPaths& paths;
};

class TranslationSettings {
public:
    explicit TranslationSettings(TranslationSettingsContext context);
    TranslationSettings(const TranslationSettings&) = delete;
    TranslationSettings& operator=(const TranslationSettings&) = delete;

    // The window with the values in use (the engine that translates now: a chosen service without
    // its address shows as the dictionary).
    void open();
    // "确定": true when the values were kept and the window closed.
    bool confirm();
    // "取消" or closing the window: nothing is kept.
    void cancel();
    // "测试"
    void test();

    // At start, after the settings are read: a plain key becomes a protected one, in the file too.
    void protectPlainKey();
    // The LibreTranslate key as it is sent (empty without one); nothing when it cannot be read
    // back here, with the sentence that says so.
    std::optional<Secret> key(std::u16string& whyNot) const;

private:
    void showTest(std::u16string text, std::uint64_t generation);
    void saveFile();

    TranslationSettingsContext c_;
    std::uint64_t generation_ = 0;  // a test's answer counts only for the window it was asked from
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tessarin
