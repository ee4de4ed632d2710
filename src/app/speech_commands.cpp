// The speech reader: reading modes, speeds, pause and resume, wave files, the voice options, and
// F8 on the history list.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

void App::addSpeechCommands() {
    SpeechReader& s = speech_;
    auto mode = [&s](CommandId id, const char16_t* caption, ReadingMode m) {
        return std::pair{id, radioItem(caption, [&s, m] { s.setMode(m); }, [&s, m] { return s.mode() == m; })};
    };
    for (auto [id, row] : {mode(czwbt, u"纯中文", ReadingMode::Chinese), mode(cywbt, u"纯英语", ReadingMode::English),
                           mode(zyhhbt, u"中英混合", ReadingMode::Mixed)})
        commands_.add(id, std::move(row));
    auto speed = [&s](CommandId id, const char16_t* caption, ReadingSpeed v) {
        return std::pair{id, radioItem(caption, [&s, v] { s.setSpeed(v); }, [&s, v] { return s.speed() == v; })};
    };
    for (auto [id, row] : {speed(RadioButton1, u"慢速", ReadingSpeed::Slow),
                           speed(RadioButton2, u"中速", ReadingSpeed::Medium),
                           speed(RadioButton3, u"快速", ReadingSpeed::Fast)})
        commands_.add(id, std::move(row));
    commands_.add(zanting, checkItem(u"暂停（F11）", [&s] { s.pause(); }, [&s] { return s.pauseChecked(); }));
    commands_.add(jixu, checkItem(u"继续（F11）", [&s] { s.resume(); }, [&s] { return s.resumeChecked(); }));
    commands_.add(shuchuyinpinwenjian, action(u"输出为音频文件（.wav）。。。", [&s] { s.saveWaveFile(); }));
    commands_.add(NowRead, optionSwitch(u"鼠标选读（F8）（ctrl+F8为纯英文朗读）", &Options::viewerReadAloud, [this](bool on) {
                      // The lookup on a selection goes with reading it.
                      if (!on) options_.viewerTranslate = false;
                  }));
    // The lookup of an English selection in the viewer (F7 looks it up at any time).
    commands_.add(gugefanyiengtochs, optionSwitch(u"谷歌在线翻译有效（英译中，当鼠标选择时）【F7】", &Options::viewerTranslate));
    commands_.add(yuyinlangduyinqing, action(u"语音朗读发音引擎选项。。。", [this] { showVoiceOptions(); }));
    commands_.add(langduhuofanyidangqian, action(u"朗读或翻译当前一条文本（中英文朗读=F8，英译中=F7）", [this] {
                      ports_.dialogs.message(std::u16string(kListF8Help));
                  }));
    // F8 and Ctrl+F8 on the history list.
    auto readEntry = [this](bool ctrlHeld) {
        const int row = store_.selected();
        if (row >= 0 && row < store_.count()) speech_.toggleEntry(store_.text(row), ctrlHeld);
    };
    commands_.add(lbk_langdu, action(u"朗读当前一条文本（F8）", [readEntry] { readEntry(false); }));
    commands_.add(lbk_yingwenlangdu, action(u"纯英文朗读当前一条文本（ctrl+F8）", [readEntry] { readEntry(true); }));
}

// The speech reader's services.
void App::startReading(const std::u16string& text, bool forceEnglish) { speech_.startReading(text, 0, forceEnglish); }

void App::stopReading() { speech_.stop(); }

bool App::reading() const { return speech_.reading(); }

void App::toggleReading(const std::u16string& text, bool forceEnglish) { speech_.toggleReading(text, forceEnglish); }

ReadingMode App::readingMode() const { return speech_.mode(); }

void App::setReadingMode(ReadingMode mode) { speech_.setMode(mode); }

void App::showVoiceOptions() {
    // The options take effect from the next reading.
    speech_.stop();
    voiceOptions_.show();
}

void App::readSelection(const std::u16string& selection, SelectionReading how) {
    speech_.readSelection(selection, how != SelectionReading::MouseUp, how == SelectionReading::CtrlF8);
}

void App::pauseOrResume() { speech_.pauseOrResume(); }

}  // namespace tessarin
