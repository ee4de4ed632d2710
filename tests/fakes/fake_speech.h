/*
 * Each class derives from a platform or view interface, takes its inputs from public fields the
 * test sets beforehand (installed, missing, fileFails, device, content, caretAt), and logs every
 * call into public vectors and counters the test reads afterwards. The speech engine keeps at most
 * one end-of-stream callback: speak stores it, and only finishSpeaking or stop clears it. A test
 * therefore calls speak (through the logic) before finishSpeaking. Otherwise the finish does
 * nothing but clear the speaking flag.
 */
#pragma once
// The speech engine, the wave volume, the reading box and the voice options window, simulated: the
// engine records what it was asked to speak and ends a stream when the test says the speech is over.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "language/voice_options_view.h"
#include "platform/speech.h"

namespace tessarin::fakes {

class FakeSpeechEngine final : public SpeechEngine {
public:
    // Counts each listing, so a test can check how often the logic asked for the voices, and
    // returns a copy of whatever the test put in installed.
    std::vector<std::u16string> voices() override {
        ++voiceListings;
        return installed;
    }
    // No range check: any index, even -1 or one past the installed list, becomes the current voice
    // and is logged.
    void selectVoice(int index) override {
        voice = index;
        voiceChoices.push_back(index);
    }
    int rate() override { return currentRate; }
    void setRate(int r) override {
        // The engine takes -10..10 only.
        if (r >= -10 && r <= 10) currentRate = r;
        // Every request is logged, even a rejected one. For example, setRate(15) appends 15 here
        // but leaves currentRate at its previous value.
        rateSettings.push_back(r);
    }
    // When missing is set, nothing is recorded and the callback is dropped unrun. Otherwise the
    // text and the voice in force at that moment are logged, and the new callback replaces any
    // pending one. An earlier stream that never finished therefore never reports its end.
    SpeechOutcome speak(const std::u16string& marked, std::function<void()> streamEnded) override {
        if (missing) return SpeechOutcome::EngineMissing;
        spoken.push_back(marked);
        voiceAtSpeech.push_back(voice);
        pending = std::move(streamEnded);
        speaking = true;
        paused = false;
        return SpeechOutcome::Done;
    }
    // Dropping the pending callback means a later finishSpeaking runs nothing, as a stopped stream
    // reports no end.
    void stop() override {
        ++stops;
        pending = nullptr;
        speaking = paused = false;
    }
    void pause() override { paused = true; }
    void resume() override { paused = false; }
    // missing is checked before fileFails, so with both set the result is EngineMissing. File
    // output leaves the speaking state and the pending callback alone.
    SpeechOutcome speakToFile(const std::u16string& marked, const std::filesystem::path& file, int type) override {
        if (missing) return SpeechOutcome::EngineMissing;
        if (fileFails) return SpeechOutcome::FileFailed;
        files.push_back({marked, file, type});
        return SpeechOutcome::Done;
    }

    // The engine has spoken everything: it reports the end of the stream.
    void finishSpeaking() {
        // Clears speaking even when no stream was started.
        speaking = false;
        // std::exchange empties pending before the callback runs, so a callback that starts new
        // speech keeps its fresh callback, and a second finishSpeaking does nothing.
        if (auto end = std::exchange(pending, nullptr)) end();
    }
    // An empty string when nothing has been spoken yet.
    std::u16string lastSpoken() const { return spoken.empty() ? std::u16string() : spoken.back(); }

    struct FileSpeech {
        std::u16string marked;
        std::filesystem::path file;
        int formatType = 0;
    };
    std::vector<std::u16string> installed;
    bool missing = false, fileFails = false;
    // voice stays -1 until selectVoice runs, so voiceAtSpeech shows -1 for speech started before
    // any choice.
    int currentRate = 0, voice = -1, stops = 0, voiceListings = 0;
    bool speaking = false, paused = false;
    std::vector<std::u16string> spoken;
    // voiceAtSpeech runs parallel to spoken: entry i is the voice that was current when spoken[i]
    // was asked for.
    std::vector<int> voiceAtSpeech, voiceChoices, rateSettings;
    std::vector<FileSpeech> files;
    std::function<void()> pending;
};

class FakeWaveVolume final : public WaveVolume {
public:
    // An empty optional is returned unchanged while device is unset.
    std::optional<std::uint32_t> read() override { return device; }
    void write(std::uint32_t value) override {
        // With no device the value is still logged in writes, but read keeps returning nothing.
        if (device) device = value;
        writes.push_back(value);
    }
    std::optional<std::uint32_t> device;  // nothing: no device with volume control
    std::vector<std::uint32_t> writes;
};

// The reading box returns exactly what the test stored. caretAt is not checked against the length
// of content. The progress calls only toggle a flag and log the percentages in order.
class FakeReadingBox final : public ReadingBox {
public:
    std::u16string text() const override { return content; }
    std::u16string selection() const override { return selected; }
    std::size_t caret() const override { return caretAt; }
    void showProgress() override { progressShown = true; }
    void setProgress(int percent) override { percents.push_back(percent); }
    void hideProgress() override { progressShown = false; }

    std::u16string content, selected;
    std::size_t caretAt = 0;
    bool progressShown = false;
    std::vector<int> percents;
};

// The setters store their arguments as given. Until setVoices, setRate or setFormat runs,
// selected, rate and format keep their starting values, which a test can compare against to tell
// whether the window was filled.
class FakeVoiceOptionsView final : public VoiceOptionsView {
public:
    void show() override { open = true; }
    bool shown() const override { return open; }
    void setVoices(const std::vector<std::u16string>& v, int s) override {
        voices = v;
        selected = s;
    }
    void setRate(int r) override { rate = r; }
    void setVolume(std::optional<int> v) override { volume = v; }
    void setFormat(int index) override { format = index; }

    bool open = false;
    std::vector<std::u16string> voices;
    int selected = -2, rate = 99, format = -1;
    std::optional<int> volume;
};

}  // namespace tessarin::fakes
