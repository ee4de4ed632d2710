/*
 * Reads text aloud through the speech engine. Each entry point trims the text, checks its ANSI
 * form for Chinese, stops any running speech and marks the text with one language tag, or tags
 * each run when mixed, before speak hands it over. Every speech gets a serial, so the engine's end
 * callback only clears the state of the latest one. toggle_ pairs F8 presses with the reading they
 * started. tagState_ carries the language of the last tagged character into tagMixedText and is
 * reset by every start and stop. saveWaveFile marks text the same way but writes it to a file.
 */
#include "language/speech_reader.h"

#include <algorithm>

#include "base/text.h"
#include "language/chinese_bytes.h"

namespace tessarin {

namespace {

// Any other mode falls out of the switch and gets the mixed wording, as speedWords does for
// medium.
std::u16string_view modeWords(ReadingMode mode) {
    switch (mode) {
    case ReadingMode::Chinese: return u"您确认要以【纯中文】模式";
    case ReadingMode::English: return u"您确认要以【纯英文】模式";
    case ReadingMode::Mixed: break;
    }
    return u"您确认要以【中英混合】模式";
}

std::u16string_view speedWords(ReadingSpeed speed) {
    switch (speed) {
    case ReadingSpeed::Slow: return u"【慢语速】以【";
    case ReadingSpeed::Fast: return u"【快语速】以【";
    case ReadingSpeed::Medium: break;
    }
    return u"【中语速】以【";
}

// Compares the last four characters without regard to ASCII case, so "A.WAV" matches; names
// shorter than four characters never match.
bool endsWithWav(const std::u16string& name) {
    return name.size() >= 4 && asciiLower(std::u16string_view(name).substr(name.size() - 4)) == u".wav";
}

}  // namespace

SpeechReader::SpeechReader(SpeechContext context) : c_(context) {}

SpeechReader::~SpeechReader() {
    // No end-of-stream may reach a reader that is gone.
    if (speaking_) c_.engine.stop();
}

bool SpeechReader::holdsChinese(std::u16string_view text) const { return hasChineseByte(c_.codepage.toAnsi(text)); }

void SpeechReader::setSpeed(ReadingSpeed speed) {
    speed_ = speed;
    c_.voices.applySpeed(speed);
}

void SpeechReader::tellEngineMissing() {
    if (engineMissingTold_) return;
    engineMissingTold_ = true;
    c_.dialogs.message(std::u16string(kSpeechEngineMissing));
}

// The serial rises on every call, failed ones included; the callback captures its own serial for
// streamEnded to compare.
bool SpeechReader::speak(const std::u16string& marked) {
    const std::uint64_t serial = ++serial_;
    if (c_.engine.speak(marked, [this, serial] { streamEnded(serial); }) != SpeechOutcome::Done) {
        speaking_ = false;
        c_.box.hideProgress();
        tellEngineMissing();
        return false;
    }
    speaking_ = true;
    return true;
}

void SpeechReader::streamEnded(std::uint64_t serial) {
    // The end of a speech that a later one replaced says nothing about the later one.
    if (serial != serial_) return;
    speaking_ = false;
    toggle_ = false;
    c_.box.hideProgress();
}

// Chinese mode tags everything Chinese, and English mode or a text without Chinese tags everything
// English; only the mixed case tags run by run, optionally with the progress bar.
std::u16string SpeechReader::markedFor(ReadingMode mode, std::u16string_view text, bool hasChinese,
                                       bool showProgress) {
    if (mode == ReadingMode::Chinese) return std::u16string(ChineseTag) + escapeMarkup(text);
    if (mode == ReadingMode::English || !hasChinese) return std::u16string(EnglishTag) + escapeMarkup(text);
    if (!showProgress) return tagMixedText(text, tagState_);
    c_.box.showProgress();
    return tagMixedText(text, tagState_, [this](int percent) { c_.box.setProgress(percent); });
}

// The caret is clamped to the text: text of 10 characters with caret 15 reads from 10, which is
// empty, so nothing is spoken.
void SpeechReader::startReading(std::u16string_view text, std::size_t caret, bool forceEnglish) {
    paused_ = resumed_ = false;
    tagState_ = TagState::None;
    if (trimBlanks(text).empty()) return;
    const std::u16string part(trimBlanks(text.substr(std::min(caret, text.size()))));
    if (part.empty()) return;
    const bool hasChinese = !forceEnglish && holdsChinese(part);
    stop();
    // Reading as English sets the mode to pure English for this one reading, pure Chinese included.
    if (mode_ == ReadingMode::Chinese && !forceEnglish) {
        speak(std::u16string(ChineseTag) + escapeMarkup(chineseFullStops(part)));
    } else if (mode_ == ReadingMode::English || !hasChinese) {
        speak(std::u16string(EnglishTag) + escapeMarkup(part));
    } else {
        // The mixed reading's English parts go to Microsoft Sam (or the first voice); the choice
        // of the voice options comes back for the next reading.
        const int chosen = c_.voices.chosenVoice();
        // The mixed voice holds only for this speak call; the voice chosen before is set again
        // right after it returns.
        const int mixedVoice = c_.voices.mixedReadingVoice();
        if (mixedVoice >= 0) c_.voices.chooseVoice(mixedVoice, false);
        speak(markedFor(ReadingMode::Mixed, part, true, true));
        if (chosen >= 0) c_.voices.chooseVoice(chosen, false);
    }
    // Cleared again after speaking, so the pause and resume check marks start off.
    paused_ = resumed_ = false;
}

void SpeechReader::startReadingBox(bool forceEnglish) {
    startReading(c_.box.text(), c_.box.caret(), forceEnglish);
}

void SpeechReader::readSelection(std::u16string_view selection, bool fromKey, bool ctrlHeld) {
    const std::u16string text(trimBlanks(selection));
    if (text.empty()) return;
    const bool hasChinese = holdsChinese(text);
    stop();
    // Speaks only when the viewer's read-aloud option is on or a key asked; the lookup below runs
    // either way, for text without Chinese.
    if (c_.options.viewerReadAloud || fromKey) {
        // Ctrl+F8 reads as English this once; the menu keeps its mode.
        const ReadingMode mode = fromKey && ctrlHeld ? ReadingMode::English : mode_;
        speak(markedFor(mode, text, hasChinese, true));
    }
    if (c_.options.viewerTranslate && !hasChinese) c_.translation.quickLookup(text, LookupRequester::Viewer);
}

void SpeechReader::toggleReading(std::u16string_view text, bool forceEnglish) {
    if (toggle_) {
        stop();
        return;
    }
    startReading(text, 0, forceEnglish);
    // A reading the engine could not start leaves the toggle off, so the next F8 tries again.
    toggle_ = speaking_;
}

void SpeechReader::toggleEntry(std::u16string_view text, bool ctrlHeld) {
    toggleReading(text, ctrlHeld || !holdsChinese(text));
}

// Stops speech, clears every reading flag and applies the voice options again.
void SpeechReader::stop() {
    c_.box.hideProgress();
    c_.engine.stop();
    speaking_ = false;
    // No reading runs any more, so the next F8 starts one.
    toggle_ = false;
    tagState_ = TagState::None;
    paused_ = resumed_ = false;
    c_.voices.applyVoiceAndRate();
}

void SpeechReader::pause() {
    c_.engine.pause();
    paused_ = true;
    resumed_ = false;
}

void SpeechReader::resume() {
    c_.engine.resume();
    resumed_ = true;
    paused_ = false;
}

void SpeechReader::pauseOrResume() {
    // Neither flag set, or resumed, pauses; only the paused state resumes.
    if ((!paused_ && !resumed_) || resumed_)
        pause();
    else
        resume();
}

void SpeechReader::saveWaveFile() {
    tagState_ = TagState::None;
    // Without a selection the box text from its caret is saved instead.
    std::u16string text(trimBlanks(c_.box.selection()));
    if (text.empty()) {
        const std::u16string box = c_.box.text();
        text = std::u16string(trimBlanks(std::u16string_view(box).substr(std::min(c_.box.caret(), box.size()))));
    }
    if (text.empty()) {
        c_.dialogs.message(std::u16string(kWaveTextEmpty));
        return;
    }
    stop();
    std::u16string question(modeWords(mode_));
    question += speedWords(speed_);
    question += c_.voices.waveFormatName();
    question += u"】输出音频文件吗？";
    if (!c_.dialogs.confirm(question, u"输出为音频文件")) return;
    if (mode_ == ReadingMode::Chinese) {
        // The estimate allows 6 ms per character, counting two ANSI bytes each: 5000 bytes gives n
        // 2500, so 15 seconds and, by integer division, 0 minutes.
        const long long n = static_cast<long long>(c_.codepage.toAnsi(text).size()) / 2;
        c_.dialogs.message(u"转换可能要花" + toU16(n * 6 / 1000) + u"秒（≈" + toU16(n * 6 / 60000) +
                           u"分）钟,转换时请耐心等待！");
        text = chineseFullStops(text);
    }
    const auto chosen = c_.dialogs.saveFile({std::u16string(kWaveFilter), 1, {}, {}, {}});
    if (!chosen) return;
    std::filesystem::path file = chosen->path;
    // An existing file is written as named; a new name gets ".wav" unless it has it.
    std::error_code ignored;
    // exists with an error code returns false on failure, so an unreadable path is treated as a
    // new name.
    if (!std::filesystem::exists(file, ignored) && !endsWithWav(file.u16string())) file += u".wav";
    const std::u16string marked = markedFor(mode_, text, holdsChinese(text), false);
    switch (c_.engine.speakToFile(marked, file, kFirstWaveFormatType + c_.voices.waveFormat())) {
    case SpeechOutcome::Done:
        c_.dialogs.message(std::u16string(kWaveDone) + file.u16string());
        break;
    case SpeechOutcome::EngineMissing:
        // Asked for by name: told each time, not only once.
        c_.dialogs.message(std::u16string(kSpeechEngineMissing));
        break;
    case SpeechOutcome::FileFailed:
        c_.dialogs.message(std::u16string(kWaveFileFailed) + file.u16string());
        break;
    }
}

}  // namespace tessarin
