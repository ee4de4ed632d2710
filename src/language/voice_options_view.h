#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

inline constexpr std::u16string_view kVoiceOptionsTitle = u"语音朗读其它选项";

// The voice options window "语音朗读其它选项": the voice list, the rate fine-tune and volume track
// bars and the wave format list. Setting a control from here does not count as the user's choice.
class VoiceOptionsView {
public:
    VoiceOptionsView() = default;
    VoiceOptionsView(const VoiceOptionsView&) = delete;
    VoiceOptionsView& operator=(const VoiceOptionsView&) = delete;
    virtual ~VoiceOptionsView() = default;

    virtual void show() = 0;
    virtual bool shown() const = 0;
    // The voices by their descriptions; `selected` -1 selects none.
    virtual void setVoices(const std::vector<std::u16string>& voices, int selected) = 0;
    virtual void setRate(int rate) = 0;
    // The wave volume 0..255; nothing disables the track bar (no device offers volume control).
    virtual void setVolume(std::optional<int> volume) = 0;
    virtual void setFormat(int index) = 0;
};

}  // namespace tessarin
