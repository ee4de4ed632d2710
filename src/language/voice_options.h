#pragma once
// The voices, the rates and the wave format of the speech reader, and the logic of the voice
// options window "语音朗读其它选项" (with the wave volume).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language_links.h"
#include "language/speech_text.h"
#include "language/voice_options_view.h"
#include "platform/event_loop.h"
#include "platform/speech.h"

namespace tessarin {

// The wave formats in list order; a format's engine number is 4 + its position.
inline constexpr std::array<std::u16string_view, 36> kWaveFormats = {
    u"SAFT8kHz8BitMono",  u"SAFT8kHz8BitStereo",  u"SAFT8kHz16BitMono",  u"SAFT8kHz16BitStereo",
    u"SAFT11kHz8BitMono", u"SAFT11kHz8BitStereo", u"SAFT11kHz16BitMono", u"SAFT11kHz16BitStereo",
    u"SAFT12kHz8BitMono", u"SAFT12kHz8BitStereo", u"SAFT12kHz16BitMono", u"SAFT12kHz16BitStereo",
    u"SAFT16kHz8BitMono", u"SAFT16kHz8BitStereo", u"SAFT16kHz16BitMono", u"SAFT16kHz16BitStereo",
    u"SAFT22kHz8BitMono", u"SAFT22kHz8BitStereo", u"SAFT22kHz16BitMono", u"SAFT22kHz16BitStereo",
    u"SAFT24kHz8BitMono", u"SAFT24kHz8BitStereo", u"SAFT24kHz16BitMono", u"SAFT24kHz16BitStereo",
    u"SAFT32kHz8BitMono", u"SAFT32kHz8BitStereo", u"SAFT32kHz16BitMono", u"SAFT32kHz16BitStereo",
    u"SAFT44kHz8BitMono", u"SAFT44kHz8BitStereo", u"SAFT44kHz16BitMono", u"SAFT44kHz16BitStereo",
    u"SAFT48kHz8BitMono", u"SAFT48kHz8BitStereo", u"SAFT48kHz16BitMono", u"SAFT48kHz16BitStereo"};
inline constexpr int kFirstWaveFormatType = 4;

inline constexpr std::u16string_view kSamVoice = u"Microsoft Sam";
// What "测试" reads: English and Chinese, so that both voices are heard.
inline constexpr std::u16string_view kVoiceTestText =
    u"This is a test of the voice you have chosen. The quick brown fox jumps over the lazy dog. 这是语音朗读的测试。";

// The wave device's 32-bit volume as a track bar position 0..255, and back (both channels alike).
constexpr int volumeFromDevice(std::uint32_t value) {
    return static_cast<int>(((value & 0xFFFFu) + (value >> 16)) >> 9);
}
constexpr std::uint32_t deviceVolumeFor(int position) {
    const std::uint32_t v = static_cast<std::uint32_t>(position < 0 ? 0 : position > 255 ? 255 : position) * 256u;
    return v | (v << 16);
}

struct VoiceOptionsContext {
    SpeechEngine& engine;
    WaveVolume& volume;
    VoiceOptionsView& view;
    EventLoop& loop;
    SpeechRequests& speech;
};

class VoiceOptions {
public:
    static constexpr int VolumeRefreshMs = 500;

    explicit VoiceOptions(VoiceOptionsContext context);
    ~VoiceOptions();
    VoiceOptions(const VoiceOptions&) = delete;
    VoiceOptions& operator=(const VoiceOptions&) = delete;

    // The installed voices, read from the engine the first time anything needs them, with the
    // voice's own rate (the default rate) at that moment.
    const std::vector<std::u16string>& voices();
    int chosenVoice();
    int samIndex();
    int defaultRate();
    int baseRate();
    int currentRate();
    // The voice a mixed-language reading uses: Microsoft Sam when installed, else the first voice;
    // -1 when there are none.
    int mixedReadingVoice();

    // Makes a voice the voice; a choice of the user's adjusts the base rate (Microsoft Sam reads
    // a step slower than the other voices at the same rate).
    void chooseVoice(int index, bool byUser);
    // Back to the chosen voice and the fine-tuned rate (after a stop renewed the engine's voice).
    void applyVoiceAndRate();
    // A speed of the reading menu: its rate from the base rate, and what the engine took.
    void applySpeed(ReadingSpeed speed);
    // The fine-tune track bar moved.
    void rateMoved(int rate);

    int waveFormat() const { return waveFormat_; }
    std::u16string_view waveFormatName() const { return kWaveFormats[static_cast<std::size_t>(waveFormat_)]; }
    void chooseWaveFormat(int index);

    // The window: shown with the current choices; the volume follows the device while it shows.
    void show();
    void volumeMoved(int position);
    void refreshVolume();
    void closed();
    // "测试": reads a sample with the chosen voice.
    void test();

private:
    void load();
    VoiceOptionsContext c_;
    bool loaded_ = false;
    std::vector<std::u16string> voices_;
    int samIndex_ = -1;
    int chosen_ = -1;
    int defaultRate_ = 0;
    int baseRate_ = 0;
    int currentRate_ = 0;
    int waveFormat_ = 0;
    std::unique_ptr<Timer> volumeTimer_;
};

}  // namespace tessarin
