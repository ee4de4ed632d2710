#pragma once
// What the window "翻译服务设置" shows and what it holds as typed: the engine, the services'
// addresses, the V2 AppID, the LibreTranslate key (masked), the time-out, a line for what "测试"
// found, and the dictionary's attribution.
#include <string>
#include <string_view>

#include "base/secret.h"

namespace tessarin {

inline constexpr std::u16string_view kTranslationSettingsTitle = u"翻译服务设置";

enum class TranslationSettingsField { Engine, V2Address, AppId, LibreAddress, Key, LookupAddress, WebPage, Timeout };

struct TranslationSettingsValues {
    int engine = 2;  // TranslationEngine: 0 V2, 1 LibreTranslate, 2 the offline dictionary only
    std::u16string v2Address, appId, libreAddress, lookupAddress, webPage;
    Secret key;
    std::u16string timeout;  // as typed: seconds
};

class TranslationSettingsView {
public:
    TranslationSettingsView() = default;
    TranslationSettingsView(const TranslationSettingsView&) = delete;
    TranslationSettingsView& operator=(const TranslationSettingsView&) = delete;
    virtual ~TranslationSettingsView() = default;

    // Fills the fields, empties the test line and shows the window in front.
    virtual void show(const TranslationSettingsValues& values) = 0;
    virtual void hide() = 0;
    virtual bool shown() const = 0;
    virtual TranslationSettingsValues values() const = 0;
    virtual void setTestResult(const std::u16string& text) = 0;
    virtual void focusField(TranslationSettingsField field) = 0;
};

}  // namespace tessarin
