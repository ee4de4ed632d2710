#pragma once
// The system's speech synthesis and the wave output volume, as the speech reader needs them.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// What became of a request to the speech engine.
enum class SpeechOutcome {
    Done,          // speaking started (or, for a file, the file is written)
    EngineMissing, // the system has no engine that can speak (no voice object, or it refuses)
    FileFailed,    // the wave file could not be created or written
};

// The speech engine (one voice object). Texts are marked up: they carry language tags
// ("<LANG LANGID=\"409\">") that choose a voice per language.
class SpeechEngine {
public:
    SpeechEngine() = default;
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;
    virtual ~SpeechEngine() = default;

    // The descriptions of the installed voices, in the system's order (empty when there are none).
    virtual std::vector<std::u16string> voices() = 0;
    // Makes a voice of that list the voice of the next speech; -1 is the engine's default voice.
    virtual void selectVoice(int index) = 0;
    // The voice's rate, -10..10, as the engine reports it.
    virtual int rate() = 0;
    virtual void setRate(int rate) = 0;
    // Starts speaking and returns at once. `streamEnded` runs on the UI thread when the engine has
    // spoken all of it (never after stop()).
    virtual SpeechOutcome speak(const std::u16string& markedText, std::function<void()> streamEnded) = 0;
    // Ends the speech at once, dropping what is queued.
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Speaks into a new wave file of the given format (the engine's format number, 4..39) and
    // returns when the file is written.
    virtual SpeechOutcome speakToFile(const std::u16string& markedText, const std::filesystem::path& file,
                                      int formatType) = 0;
};

// The volume of the first wave output device that offers volume control: the device's 32-bit
// value, left channel in the low 16 bits, right channel in the high 16 bits.
class WaveVolume {
public:
    WaveVolume() = default;
    WaveVolume(const WaveVolume&) = delete;
    WaveVolume& operator=(const WaveVolume&) = delete;
    virtual ~WaveVolume() = default;
    // Nothing when no device offers volume control.
    virtual std::optional<std::uint32_t> read() = 0;
    virtual void write(std::uint32_t value) = 0;
};

// The reading box: the viewer's text box, which the speech reader reads from, and the progress bar
// of a mixed-language reading beside it.
class ReadingBox {
public:
    ReadingBox() = default;
    ReadingBox(const ReadingBox&) = delete;
    ReadingBox& operator=(const ReadingBox&) = delete;
    virtual ~ReadingBox() = default;
    virtual std::u16string text() const = 0;
    virtual std::u16string selection() const = 0;
    // The caret's position in text(), in UTF-16 code units.
    virtual std::size_t caret() const = 0;
    virtual void showProgress() = 0;
    virtual void setProgress(int percent) = 0;
    virtual void hideProgress() = 0;
};

}  // namespace tessarin
