#pragma once
#include <windows.h>

#include "language/translation_settings_view.h"
#include "platform/dialogs.h"
#include "win32/support/later.h"
#include "win32/support/window_class.h"

namespace tessarin {
class TranslationSettings;
}

namespace tessarin::win {

// The window "翻译服务设置": the engine as three radio buttons, the addresses, the AppID, the
// LibreTranslate key (masked), the time-out, "测试" with the line that shows what it found, the
// dictionary's attribution, "确定" and "取消". Kept on top; made the first time it is shown and
// kept, hidden, afterwards. What the buttons do is TranslationSettings' business.
class TranslationSettingsWindow final : public TranslationSettingsView {
public:
    // Control ids (tests and automation reach the controls by them).
    static constexpr int EngineV2Id = 101, EngineLibreId = 102, EngineDictionaryId = 103;
    static constexpr int V2AddressId = 110, AppIdId = 111, LibreAddressId = 112, KeyId = 113, LookupAddressId = 114,
                         WebPageId = 115, TimeoutId = 116;
    static constexpr int TestId = 120, TestResultId = 121;
    static constexpr wchar_t ClassName[] = L"TessarinTranslationSettings";

    TranslationSettingsWindow(Later<TranslationSettings> logic, Dialogs& dialogs, HWND owner, HFONT font);
    ~TranslationSettingsWindow() override;
    TranslationSettingsWindow(const TranslationSettingsWindow&) = delete;
    TranslationSettingsWindow& operator=(const TranslationSettingsWindow&) = delete;
    HWND hwnd() const { return hwnd_; }

    // TranslationSettingsView
    void show(const TranslationSettingsValues& values) override;
    void hide() override;
    bool shown() const override;
    TranslationSettingsValues values() const override;
    void setTestResult(const std::u16string& text) override;
    void focusField(TranslationSettingsField field) override;

private:
    friend TranslationSettingsWindow* windowObject<TranslationSettingsWindow>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<TranslationSettingsWindow>(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void create();
    HWND control(const wchar_t* cls, const std::u16string& text, DWORD style, int id, int x, int y, int w, int h,
                 DWORD exStyle = 0);
    int scaled(int value) const { return MulDiv(value, dpi_, 96); }
    HWND item(int id) const { return GetDlgItem(hwnd_, id); }

    Later<TranslationSettings> logic_;
    Dialogs& dialogs_;
    HWND owner_;
    HFONT font_;
    HWND hwnd_ = nullptr;
    int dpi_ = 96;
};

}  // namespace tessarin::win
