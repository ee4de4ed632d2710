/*
 * Keeps the speech engine's voice list, the chosen voice, three rates (default, base, current) and
 * the wave format, and drives the voice options window from them. Most public methods first call
 * load, which reads the voices and the engine's rate only on its first call. chooseVoice,
 * applySpeed and rateMoved each push the resulting rate to the engine, and the window's track bar
 * follows while it is shown. While the window is open, a timer polls the wave volume; closed stops
 * it.
 */
#include "language/voice_options.h"

#include <algorithm>

namespace tessarin {

VoiceOptions::VoiceOptions(VoiceOptionsContext context) : c_(context) {}

VoiceOptions::~VoiceOptions() = default;

void VoiceOptions::load() {
    // Later calls keep this first snapshot, even if the engine's voices change afterwards.
    if (loaded_) return;
    loaded_ = true;
    voices_ = c_.engine.voices();
    // Microsoft Sam is found by its exact name; samIndex_ stays -1 when it is not installed.
    const auto sam = std::find(voices_.begin(), voices_.end(), kSamVoice);
    samIndex_ = sam == voices_.end() ? -1 : static_cast<int>(sam - voices_.begin());
    // The engine's rate at load time, clamped to MinRate..MaxRate, becomes the default, base and
    // current rate alike.
    defaultRate_ = std::clamp(c_.engine.rate(), MinRate, MaxRate);
    baseRate_ = currentRate_ = defaultRate_;
    // Without voices the engine keeps its default voice.
    chosen_ = voices_.empty() ? -1 : samIndex_ >= 0 ? samIndex_ : 0;
    if (chosen_ >= 0) c_.engine.selectVoice(chosen_);
}

const std::vector<std::u16string>& VoiceOptions::voices() {
    load();
    return voices_;
}

int VoiceOptions::chosenVoice() {
    load();
    return chosen_;
}

int VoiceOptions::samIndex() {
    load();
    return samIndex_;
}

int VoiceOptions::defaultRate() {
    load();
    return defaultRate_;
}

int VoiceOptions::baseRate() {
    load();
    return baseRate_;
}

int VoiceOptions::currentRate() {
    load();
    return currentRate_;
}

int VoiceOptions::mixedReadingVoice() {
    load();
    // Worked out as the first choice in load is, whatever the user chose since: Sam if present,
    // else voice 0.
    return voices_.empty() ? -1 : samIndex_ >= 0 ? samIndex_ : 0;
}

void VoiceOptions::chooseVoice(int index, bool byUser) {
    load();
    // An out-of-range index, which is every index when there are no voices, changes nothing.
    if (index < 0 || index >= static_cast<int>(voices_.size())) return;
    chosen_ = index;
    c_.engine.selectVoice(index);
    // Suppose the default is 0. Choosing another voice lowers the base to -1 and the current rate
    // by one; choosing Sam afterwards restores the base to 0 and raises the current rate by one.
    // The checks on baseRate_ make a repeated choice of the same kind change nothing.
    if (byUser) {
        if (index == samIndex_) {
            if (baseRate_ != defaultRate_) {
                currentRate_ = std::min(MaxRate, currentRate_ + 1);
                baseRate_ = defaultRate_;
            }
        } else if (baseRate_ == defaultRate_) {
            baseRate_ = defaultRate_ - 1;
            currentRate_ = std::max(MinRate, currentRate_ - 1);
        }
    }
    // The track bar is updated only while the window shows; the engine gets the rate either way.
    if (c_.view.shown()) c_.view.setRate(currentRate_);
    c_.engine.setRate(currentRate_);
}

void VoiceOptions::applyVoiceAndRate() {
    load();
    if (chosen_ >= 0) c_.engine.selectVoice(chosen_);
    c_.engine.setRate(currentRate_);
}

void VoiceOptions::applySpeed(ReadingSpeed speed) {
    load();
    // The engine's rate read back after setting, clamped, becomes the current rate, so the current
    // rate holds what the engine took.
    c_.engine.setRate(rateForSpeed(speed, baseRate_));
    currentRate_ = std::clamp(c_.engine.rate(), MinRate, MaxRate);
    if (c_.view.shown()) c_.view.setRate(currentRate_);
}

void VoiceOptions::rateMoved(int rate) {
    load();
    // Only the current rate moves; the base rate stays, so a later menu speed is still worked out
    // from it.
    currentRate_ = std::clamp(rate, MinRate, MaxRate);
    c_.engine.setRate(currentRate_);
}

void VoiceOptions::chooseWaveFormat(int index) {
    // Any other index is ignored, so waveFormatName stays within kWaveFormats.
    if (index >= 0 && index < static_cast<int>(kWaveFormats.size())) waveFormat_ = index;
}

void VoiceOptions::show() {
    load();
    c_.view.setVoices(voices_, chosen_);
    c_.view.setRate(currentRate_);
    c_.view.setFormat(waveFormat_);
    refreshVolume();
    // Created on the first show and reused; every VolumeRefreshMs it reads the device again.
    if (!volumeTimer_) volumeTimer_ = c_.loop.createTimer(VolumeRefreshMs, [this] { refreshVolume(); });
    volumeTimer_->start();
    c_.view.show();
}

void VoiceOptions::refreshVolume() {
    const std::optional<std::uint32_t> value = c_.volume.read();
    // A failed read shows no volume. For example, 0x80008000 gives (0x8000 + 0x8000) >> 9 = 128.
    c_.view.setVolume(value ? std::optional<int>(volumeFromDevice(*value)) : std::nullopt);
}

// Clamped to 0..255 and scaled by 256 into both channels, so 128 becomes 0x80008000.
void VoiceOptions::volumeMoved(int position) { c_.volume.write(deviceVolumeFor(position)); }

void VoiceOptions::closed() {
    // Only stops the timer; the timer is kept for the next show.
    if (volumeTimer_) volumeTimer_->stop();
}

void VoiceOptions::test() { c_.speech.startReading(std::u16string(kVoiceTestText), false); }

}  // namespace tessarin
