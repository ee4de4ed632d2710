#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/clipboard_monitor.h"
#include "core/language_links.h"
#include "core/options.h"
#include "core/sound_cues.h"
#include "language/screen_word_capture.h"
#include "language/selection_gestures.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/hooks.h"
#include "platform/screen_text.h"

namespace tessarin {

// What selection capture asks of the paste automation (served by the App by forwarding).
class SelectionCaptureHost {
public:
    SelectionCaptureHost() = default;
    SelectionCaptureHost(const SelectionCaptureHost&) = delete;
    SelectionCaptureHost& operator=(const SelectionCaptureHost&) = delete;
    virtual ~SelectionCaptureHost() = default;
    // Continuous copy and continuous paste off, through their own switches.
    virtual void continuousModesOff() = 0;
    // An option the keyboard dispatcher serves was switched: it starts its hook, or rests.
    virtual void keyboardOptionSwitched() = 0;
    // Types keys into the window that has the focus, without waiting (the key sender: every
    // modifier it presses is released again, so no key is left down).
    virtual void sendKeys(std::u16string_view keys) = 0;
};

struct SelectionCaptureContext {
    Options& options;
    EventLoop& loop;
    Clipboard& clipboard;
    ClipboardMonitor& monitor;
    Dialogs& dialogs;
    Desktop& desktop;
    MouseHooks& mouseHooks;
    ScreenText& screenText;
    SoundCues& cues;
    const Codepage& codepage;
    SpeechRequests& speech;
    TranslationRequests& translation;
    ScreenWordCapture& words;
    SelectionCaptureHost& host;
};

// Select-to-copy, select-to-read and select-to-translate over the program's low-level mouse hook,
// and the hook's part in screen word capture. The hook only records; every gesture is handled
// after it has returned.
class SelectionCapture {
public:
    static constexpr int CaptureDelayMs = 1500;
    // How long the program's own copy may take to reach the clipboard.
    static constexpr int CopyPatienceMs = 500;
    static constexpr int CopyLookMs = 10;
    // The longest wait for the user to let go of Alt after a gesture.
    static constexpr int AltReleasePatienceMs = 10000;

    static constexpr std::u16string_view HintTitle = u"友情提示";
    static constexpr std::u16string_view CopyHint =
        u"这将启动划词复制功能，鼠标拖动选择一段文字后自动复制，划词朗读翻译（英译中）功能将被关闭！，由于可能引起误操作，该设置不能被保存！";
    static constexpr std::u16string_view ReadHint =
        u"这将启动划词朗读翻译功能：用鼠标拖动选择一段英文，松开鼠标后自动朗读，并弹出英译中的查词结果；"
        u"按F12键重复朗读和查词。本功能只处理英文；连续复制和连续粘贴将被关闭；查词需要连接网络。";
    static constexpr std::u16string_view TranslateHint =
        u"先用鼠标选择一段文本（支持纯英文、或不带空格的纯中文，也可先按下alt键不放），再按下alt键，然后松开鼠标，"
        u"最后松开alt键，会自动弹出翻译结果窗体 ，也可先选择后按鼠标中键，效果一样的";
    static constexpr std::u16string_view MouseHookFailed = u"鼠标钩子启动失败，本功能已无法使用，请重新启动本程序";

    // Where select-to-translate was switched from: only the main menu shows its hint.
    enum class Source { MainMenu, Elsewhere };

    explicit SelectionCapture(SelectionCaptureContext context);
    ~SelectionCapture();
    SelectionCapture(const SelectionCapture&) = delete;
    SelectionCapture& operator=(const SelectionCapture&) = delete;

    // The switches (huacifuzi, huacilangdufanyi, weiruanhuacifanyimenu, kaiqipinmuqvci).
    void setCopy(bool on);
    void setReading(bool on);
    void setTranslate(bool on, Source source = Source::MainMenu);
    void setScreenWords(bool on);
    // Start-up: the saved select-to-translate, without its hint.
    void applyAtStart();
    // The program ends: the hook goes.
    void stop();

    SelectionFeature feature() const;

    // A mouse event from the hook (after the hook has returned).
    void mouseEvent(const MouseHookEvent& event);
    // The keyboard dispatcher's reports and keys.
    void recordAlt(bool held) { altHeld_ = held; }
    bool readingBusy() const { return timer_->running() || readBusy_; }
    void readAgain();  // F12
    void toggleScreenWords();  // Alt+X

    SelectionGestures& gestures() { return gestures_; }
    Timer& captureTimer() { return *timer_; }
    bool altHeld() const { return altHeld_; }
    bool translateNow() const { return translateNow_; }

private:
    void switchedOn(SelectionFeature feature, bool showHint);
    void updateMouseHook();
    bool startMouseHook();
    void copySelection(const GestureOutcome& outcome);
    void captureSelection(const GestureOutcome& outcome);
    // The program's own Ctrl+C, kept out of the history: true when the clipboard changed.
    bool copyQuietly();
    std::u16string clipboardText();
    void captureTick();

    SelectionCaptureContext c_;
    SelectionGestures gestures_;
    std::unique_ptr<Timer> timer_;
    bool altHeld_ = false;
    bool translateNow_ = false;
    bool readBusy_ = false;
    std::u16string captured_;  // the selection read straight from an edit control
};

}  // namespace tessarin
