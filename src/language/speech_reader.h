#pragma once
// The speech reader: reads texts aloud in Chinese, in English or each part in its own language,
// pauses and resumes, and writes speech into wave files. Its texts come from the reading box (the
// viewer's text box) or from the feature that asks (the history list's F8, the translator,
// selection capture).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/language_links.h"
#include "core/options.h"
#include "language/speech_text.h"
#include "language/voice_options.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/speech.h"

namespace tessarin {

inline constexpr std::u16string_view kSpeechEngineMissing =
    u"本机的语音朗读引擎（SAPI 5）无法发音，朗读和输出音频文件在本机都不可用，程序的其它功能照常使用。";
inline constexpr std::u16string_view kWaveTextEmpty = u"待转换的文本内容不能为空！";
inline constexpr std::u16string_view kWaveDone = u"文本已成功转换为声音文件,并存放在";
inline constexpr std::u16string_view kWaveFileFailed = u"音频文件无法写入：";
inline constexpr std::u16string_view kWaveFilter = u"Wave files(*.wav)|*.wav";
inline constexpr std::u16string_view kListF8Help =
    u"按下F8，朗读当前一条文本（中英文，ctrl+F8为纯英文朗读），再按停止，,朗读模式为中英文混合时能智能朗读纯英文！"
    u"在查看修改编辑框中调整相关设置！按下F7，翻译当前一条文本（英译中）";

struct SpeechContext {
    SpeechEngine& engine;
    ReadingBox& box;
    VoiceOptions& voices;
    Dialogs& dialogs;
    const Codepage& codepage;
    Options& options;
    TranslationRequests& translation;
};

class SpeechReader {
public:
    explicit SpeechReader(SpeechContext context);
    ~SpeechReader();
    SpeechReader(const SpeechReader&) = delete;
    SpeechReader& operator=(const SpeechReader&) = delete;

    // The reading menu's state: mixed and medium at every start, not saved.
    ReadingMode mode() const { return mode_; }
    void setMode(ReadingMode mode) { mode_ = mode; }
    ReadingSpeed speed() const { return speed_; }
    void setSpeed(ReadingSpeed speed);
    bool pauseChecked() const { return paused_; }
    bool resumeChecked() const { return resumed_; }

    // Reads `text` from the caret (a position in it) to its end. forceEnglish reads it as having
    // no Chinese.
    void startReading(std::u16string_view text, std::size_t caret, bool forceEnglish);
    // "开始朗读（从光标处）": the reading box from its caret.
    void startReadingBox(bool forceEnglish);
    // The reading box's selection (see SpeechRequests::readSelection).
    void readSelection(std::u16string_view selection, bool fromKey, bool ctrlHeld);
    // The toggle every F8 shares: stops a reading it started, else reads the text.
    void toggleReading(std::u16string_view text, bool forceEnglish);
    bool toggleOn() const { return toggle_; }
    // F8 on the history list: the entry's text, read as English when it holds no Chinese or
    // Ctrl is held.
    void toggleEntry(std::u16string_view text, bool ctrlHeld);
    void stop();
    void pause();
    void resume();
    void pauseOrResume();
    // A speech runs (started and neither ended nor stopped).
    bool reading() const { return speaking_; }
    // "输出为音频文件（.wav）。。。"
    void saveWaveFile();

    // Whether the text's ANSI form holds a byte of a Chinese character.
    bool holdsChinese(std::u16string_view text) const;

private:
    // Speaks marked text; false (and the user told once) when the engine cannot.
    bool speak(const std::u16string& marked);
    std::u16string markedFor(ReadingMode mode, std::u16string_view text, bool hasChinese, bool showProgress);
    void streamEnded(std::uint64_t serial);
    void tellEngineMissing();

    SpeechContext c_;
    ReadingMode mode_ = ReadingMode::Mixed;
    ReadingSpeed speed_ = ReadingSpeed::Medium;
    TagState tagState_ = TagState::None;
    bool paused_ = false;
    bool resumed_ = false;
    bool toggle_ = false;
    bool speaking_ = false;
    bool engineMissingTold_ = false;
    std::uint64_t serial_ = 0;
};

}  // namespace tessarin
