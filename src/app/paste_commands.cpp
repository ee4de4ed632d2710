// Continuous paste and copy: the two modes, the one-key run, cycling, the hotkey options.
#include <string>

#include "app/app.h"
#include "base/text.h"

namespace tessarin {

using enum CommandId;

namespace {

constexpr std::u16string_view OneKeyHint =
    u"开启后，连续粘贴时只需按一次热键，就会按设定的间隔时间自动逐条粘贴到列表末尾；"
    u"粘贴过程中再按一次热键即停止。";
constexpr std::u16string_view CycleSoundHint =
    u"跳回到第一行时发声提示你，并且停止一手，键按得快时也很容易误操作，要特别当心！"
    u"也正因为如此，所以该设置不能保存，以免影响他人使用";

// Ties one radio item of the one-key interval to its interval in milliseconds.
struct Interval {
    CommandId id;
    int ms;
};
constexpr Interval Intervals[] = {{zidongjiange01, 100}, {zidongjiange03, 300}, {zidongjiange05, 500},
                                  {zidongjiange07, 700}, {zidongjiange09, 900}};

}  // namespace

// The two modes share the hotkey and are never on together.
void App::setContinuousPaste(bool on) {
    // Every switch of either mode restarts the paste count and clears a pending cycle pause.
    paste_.pasteCounter = 0;
    options_.continuousPaste = on;
    // Turning paste on turns copy off; turning it off leaves copy as it is.
    if (on) options_.continuousCopy = false;
    paste_.cyclePause = false;
    // The dispatcher is notified only after the options hold their new values.
    pasteAutomation_.dispatcher().hookOptionSwitched();
}

void App::setContinuousCopy(bool on) {
    paste_.pasteCounter = 0;
    options_.continuousCopy = on;
    if (on) {
        options_.continuousPaste = false;
        options_.duplicateRule = false;  // it would refuse two equal neighbouring fields
    }
    pasteAutomation_.dispatcher().hookOptionSwitched();
}

void App::addPasteCommands() {
    // The lambdas below capture these members of App by reference, so they stay valid for as long
    // as App itself.
    Options& o = options_;
    KeyboardDispatcher& dispatcher = pasteAutomation_.dispatcher();
    commands_.add(lianxvniantie, checkItem(u"开启 [ 连续粘贴 ]（默认F9） ★★★", [this] { setContinuousPaste(!options_.continuousPaste); },
                                           [&o] { return o.continuousPaste; }));
    commands_.add(lianxvfuzi, checkItem(u"开启 连续复制（默认F9） ●●●", [this] { setContinuousCopy(!options_.continuousCopy); },
                                        [&o] { return o.continuousCopy; }));
    commands_.add(xunhuanniantie, optionSwitch(u"循环粘贴有效", &Options::cyclePaste, [this](bool on) {
                      paste_.cyclePause = false;
                      if (on)
                          for (int k = 9; k <= 20; ++k) cues_.sound().tone(130 * k, 20);
                  }));
    commands_.add(xunhuanfasen, optionSwitch(u"循环时（跳回到第一行时）发声", &Options::cycleSound, [this](bool on) {
                      paste_.cyclePause = false;
                      // The hint appears only when the option is switched on.
                      if (on) ports_.dialogs.message(std::u16string(CycleSoundHint), u"友情提示");
                  }));
    commands_.add(kaiqiyijianlianxvniantie, optionSwitch(u"开启一键连续粘贴到底", &Options::oneKeyRun, [this](bool on) {
                      paste_.pasteCounter = 0;
                      if (on) ports_.dialogs.message(std::u16string(OneKeyHint), u"友情提示");
                  }));
    for (const Interval& interval : Intervals) {
        const int ms = interval.ms;
        // The caption is "0." followed by ms/100; for example 300 gives "0.3". The handler goes
        // through the dispatcher, while the check state reads options_.oneKeyInterval.
        commands_.add(interval.id, radioItem(u"0." + toU16(ms / 100), [&dispatcher, ms] { dispatcher.setOneKeyInterval(ms); },
                                             [&o, ms] { return o.oneKeyInterval == ms; }));
    }
    commands_.add(pinbirejian, checkItem(u"屏蔽其它程序相同热键",
                                         [&o, &dispatcher] { dispatcher.setBlocking(!o.blockHotkeyForOthers); },
                                         [&o] { return o.blockHotkeyForOthers; }));
    commands_.add(zidongtiaodao, optionSwitch(u"连续粘贴时，自动跳到下一窗格", &Options::autoTab));
    commands_.add(tianjiatesukongziminlin,
                  action(u"在当前处添加特殊控制命令。。。", [this] { ports_.controlCommandWindow.show(); }));
    // The hidden routine that one hotkey press runs.
    commands_.add(fasongwenben, action(u"向目标控件发送文本", [this] { pasteAutomation_.sender().SendStep(); }));

    // Items that show an option's value open its page of the option dialog.
    const auto page = [this](std::u16string name) {
        // The page name is moved into the handler. Captions are refreshed after the page closes
        // because the dialog can change the values those captions show.
        return [this, name = std::move(name)] {
            openOptionsPage(name);
            refreshSettingCaptions();
        };
    };
    commands_.add(menurejiandinyi, action(hotkeyCaption(o), page(u"连续粘贴")));
    // This caption and the other empty ones are filled in by refreshSettingCaptions at the end of
    // this method.
    commands_.add(xiayistep, action(u"", page(u"连续粘贴")));
    commands_.add(menutiaogeseziwei, action(u"", page(u"连续粘贴")));
    commands_.add(N78, action(u"连续粘贴设置选项", page(u"连续粘贴")));
    commands_.add(zidinliesu, action(u"", page(u"连续粘贴复制扩展")));
    commands_.add(zixindongzuowei, action(u"", page(u"连续粘贴复制扩展")));
    commands_.add(N71, action(u"连续复制设置选项。。。", page(u"连续复制")));
    // This must follow the adds above, because refreshSettingCaptions skips any id that has not
    // been added yet.
    refreshSettingCaptions();
}

}  // namespace tessarin
