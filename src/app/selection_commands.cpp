// Selection capture and screen word capture: their switches in the main menu, and what the
// feature asks of the paste automation.
#include "app/app.h"
#include "paste/key_sender.h"

namespace tessarin {

using enum CommandId;

void App::addSelectionCommands() {
    Options& o = options_;
    // Each switch passes the negated option to the selection capture, and the check state reads
    // the option back.
    commands_.add(huacifuzi, checkItem(u"开启划词复制", [this, &o] { selection_.setCopy(!o.selectionCopy); },
                                       [&o] { return o.selectionCopy; }));
    commands_.add(huacilangdufanyi,
                  checkItem(u"开启划词朗读翻译（英译中）", [this, &o] { selection_.setReading(!o.selectionReading); },
                            [&o] { return o.selectionReading; }));
    commands_.add(weiruanhuacifanyimenu,
                  checkItem(u"开启划词微软翻译（alt+鼠标选择）",
                            [this, &o] { selection_.setTranslate(!o.selectionTranslate); },
                            [&o] { return o.selectionTranslate; }));
    // The quick pop-up menu's twin, which switches it on without the hint.
    commands_.add(weiruanhuacifanyipopup,
                  checkItem(u"开启划词微软翻译（alt+鼠标选择）",
                            [this, &o] {
                                // Passing Source::Elsewhere is the only difference from the
                                // main-menu item above; both items share the same check state.
                                selection_.setTranslate(!o.selectionTranslate, SelectionCapture::Source::Elsewhere);
                            },
                            [&o] { return o.selectionTranslate; }));
    // The middle-button mode is a plain option switch with no side effects of its own.
    commands_.add(fanyizongjianmosi,
                  optionSwitch(u"划词微软翻译允许中键模式（鼠标选择+中键）", &Options::selectionMiddleButton));
    commands_.add(kaiqipinmuqvci,
                  checkItem(u"开启屏幕鼠标取词（alt+Z取词到剪切板，alt+X屏幕取词开关）",
                            [this, &o] { selection_.setScreenWords(!o.screenWordCapture); },
                            [&o] { return o.screenWordCapture; }));
    commands_.add(yinxvqiehuanpinmuqvci, optionSwitch(u"允许热键切换屏幕取词（alt+X）", &Options::screenWordToggleKey));
}

// Each mode is switched off only if it is on, so a mode that is already off keeps its paste
// counter and cycle pause.
void App::continuousModesOff() {
    if (options_.continuousCopy) setContinuousCopy(false);
    if (options_.continuousPaste) setContinuousPaste(false);
}

// For options changed elsewhere that the keyboard hook depends on.
void App::keyboardOptionSwitched() { pasteAutomation_.dispatcher().hookOptionSwitched(); }

// Sends through the host's input and dialog ports, passing false as the second argument.
void App::sendKeys(std::u16string_view keys) { SendKeys(keys, false, ports_.input, ports_.dialogs); }

}  // namespace tessarin
