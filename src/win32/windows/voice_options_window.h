#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language/voice_options_view.h"
#include "platform/dialogs.h"
#include "win32/support/later.h"
#include "win32/support/window_class.h"

namespace tessarin {
class VoiceOptions;
}

namespace tessarin::win {

// The voice options window "语音朗读其它选项": the voice list, the rate fine-tune and the wave
// volume track bars, the wave file format and "测试". What a choice does is the voice options'.
// Made the first time the logic reaches it.
class VoiceOptionsWindow final : public VoiceOptionsView {
public:
    VoiceOptionsWindow(Later<VoiceOptions> logic, Dialogs& dialogs, HWND owner, HFONT font);
    ~VoiceOptionsWindow() override;
    VoiceOptionsWindow(const VoiceOptionsWindow&) = delete;
    VoiceOptionsWindow& operator=(const VoiceOptionsWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    void show() override;
    bool shown() const override { return hwnd_ && IsWindowVisible(hwnd_); }
    void setVoices(const std::vector<std::u16string>& voices, int selected) override;
    void setRate(int rate) override;
    void setVolume(std::optional<int> volume) override;
    void setFormat(int index) override;

private:
    friend VoiceOptionsWindow* windowObject<VoiceOptionsWindow>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<VoiceOptionsWindow>(HWND, UINT, WPARAM, LPARAM);
    void made();
    void create();
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    HWND control(const wchar_t* cls, const std::u16string& text, DWORD style, int id, int x, int y, int w, int h);
    int scaled(int value) const { return MulDiv(value, dpi_, 96); }

    Later<VoiceOptions> logic_;
    Dialogs& dialogs_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    HFONT font_;
    int dpi_ = 96;
    HWND voices_ = nullptr, rate_ = nullptr, rateValue_ = nullptr, volume_ = nullptr, formats_ = nullptr;
};

}  // namespace tessarin::win
