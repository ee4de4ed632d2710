#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/speech.h"
#include "win32/support/window_class.h"

struct ISpVoice;
struct ISpObjectToken;

namespace tessarin::win {

template <typename T>
class ComPtr;

// The speech engine through SAPI 5: one voice object (SpVoice) on the UI thread, made when first
// needed and again after a stop; its end-of-stream events reach a message-only window. Wave files
// are spoken by a voice of their own into an SpFileStream.
class WinSpeechEngine final : public SpeechEngine {
public:
    WinSpeechEngine();
    ~WinSpeechEngine() override;

    std::vector<std::u16string> voices() override;
    void selectVoice(int index) override;
    int rate() override;
    void setRate(int rate) override;
    SpeechOutcome speak(const std::u16string& markedText, std::function<void()> streamEnded) override;
    void stop() override;
    void pause() override;
    void resume() override;
    SpeechOutcome speakToFile(const std::u16string& markedText, const std::filesystem::path& file,
                              int formatType) override;

private:
    friend WinSpeechEngine* windowObject<WinSpeechEngine>(HWND, UINT, LPARAM);
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    void eventsArrived();
    // The voice object with the chosen voice and rate; null when the system has none.
    ISpVoice* voice();
    ISpObjectToken* token(int index) const;

    HWND hwnd_ = nullptr;
    std::unique_ptr<ComPtr<ISpVoice>> voice_;
    std::vector<std::unique_ptr<ComPtr<ISpObjectToken>>> tokens_;
    bool tokensRead_ = false;
    int voiceIndex_ = -1;
    std::optional<long> rate_;
    std::function<void()> streamEnded_;
};

// The volume of the first wave output device that offers volume control.
class WinWaveVolume final : public WaveVolume {
public:
    std::optional<std::uint32_t> read() override;
    void write(std::uint32_t value) override;

private:
    std::optional<UINT> device();
    bool searched_ = false;
    std::optional<UINT> device_;
};

}  // namespace tessarin::win
