#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language/voice_options_view.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

// The voice options window "语音朗读其它选项": the voice list, the rate fine-tune and the wave
// volume track bars, the wave file format and "测试". What a choice does is the voice options'.
class VoiceOptionsWindow {
public:
    VoiceOptionsWindow(App& app, HWND owner, HFONT font);
    ~VoiceOptionsWindow();
    VoiceOptionsWindow(const VoiceOptionsWindow&) = delete;
    VoiceOptionsWindow& operator=(const VoiceOptionsWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    void show();
    bool shown() const { return hwnd_ && IsWindowVisible(hwnd_); }
    void setVoices(const std::vector<std::u16string>& voices, int selected);
    void setRate(int rate);
    void setVolume(std::optional<int> volume);
    void setFormat(int index);

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    HWND control(const wchar_t* cls, const std::u16string& text, DWORD style, int id, int x, int y, int w, int h);
    int scaled(int value) const { return MulDiv(value, dpi_, 96); }

    App& app_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    HFONT font_;
    int dpi_ = 96;
    HWND voices_ = nullptr, rate_ = nullptr, rateValue_ = nullptr, volume_ = nullptr, formats_ = nullptr;
};

// The port of the window: made the first time the logic reaches it.
class VoiceOptionsWindowHost final : public VoiceOptionsView {
public:
    VoiceOptionsWindowHost(HWND owner, HFONT font, std::function<App&()> app);
    ~VoiceOptionsWindowHost() override;
    VoiceOptionsWindow* window() { return window_.get(); }

    void show() override { made().show(); }
    bool shown() const override { return window_ && window_->shown(); }
    void setVoices(const std::vector<std::u16string>& voices, int selected) override {
        made().setVoices(voices, selected);
    }
    void setRate(int rate) override { made().setRate(rate); }
    void setVolume(std::optional<int> volume) override { made().setVolume(volume); }
    void setFormat(int index) override { made().setFormat(index); }

private:
    VoiceOptionsWindow& made();
    HWND owner_;
    HFONT font_;
    std::function<App&()> app_;
    std::unique_ptr<VoiceOptionsWindow> window_;
};

}  // namespace tessarin::win
