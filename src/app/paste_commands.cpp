#include <cmath>
#include <string>

#include "app/app.h"
#include "app/features.h"
#include "base/text.h"
#include "app/settings_commands.h"
#include "core/property_dialog_logic.h"
#include "paste/paste_automation.h"

namespace tessarin {

namespace {

constexpr std::u16string_view OneKeyHint =
    u"开启后，连续粘贴时只需按一次热键，就会按设定的间隔时间自动逐条粘贴到列表末尾；"
    u"粘贴过程中再按一次热键即停止。";
constexpr std::u16string_view CycleSoundHint =
    u"跳回到第一行时发声提示你，并且停止一手，键按得快时也很容易误操作，要特别当心！"
    u"也正因为如此，所以该设置不能保存，以免影响他人使用";

}  // namespace

void applyPasteOptionsAtStart(App& app) {
    KeyboardDispatcher& dispatcher = app.pasteAutomation->dispatcher();
    dispatcher.hookOptionSwitched();
    if (app.options.blockHotkeyForOthers) dispatcher.setBlocking(true);
}

void registerPasteCommands(App& app) {
    Options& o = app.options;
    app.pasteAutomation = std::make_shared<PasteAutomation>(PasteAutomationContext{
        app.store, app.options, app.paste, app.monitor, app.ports.clipboard, app.ports.loop, app.ports.dialogs,
        app.cues, app.ports.view, app.ports.input, app.ports.hooks, app.ports.desktop});
    PasteAutomation& automation = *app.pasteAutomation;
    KeyboardDispatcher& dispatcher = automation.dispatcher();
    app.monitor.onMonitorSwitched = [&dispatcher] { dispatcher.clearPendingAlt(); };
    // A control command lands at the remembered row through the list's one move routine, so the
    // archive and the bookmarks follow it.
    automation.commandAdder().moveLastEntry = [&app](int row) {
        if (app.listEditor.moveEntry(app.store.count() - 1, row)) app.paste.pastePosition = row;
    };

    CommandTable& t = app.commands;
    auto withCaptions = [&app](std::function<void()> run) {
        return [&app, run = std::move(run)] {
            run();
            refreshSettingCaptions(app);
        };
    };

    // The two modes share the hotkey and are never on together.
    auto pasteSwitch = [&app, &o, &dispatcher] {
        app.paste.pasteCounter = 0;
        o.continuousPaste = !o.continuousPaste;
        if (o.continuousPaste) o.continuousCopy = false;
        app.paste.cyclePause = false;
        dispatcher.hookOptionSwitched();
    };
    auto copySwitch = [&app, &o, &dispatcher] {
        app.paste.pasteCounter = 0;
        o.continuousCopy = !o.continuousCopy;
        if (o.continuousCopy) {
            o.continuousPaste = false;
            o.duplicateRule = false;  // it would refuse two equal neighbouring fields
        }
        dispatcher.hookOptionSwitched();
    };
    t.add({"lianxvniantie", u"开启 [ 连续粘贴 ]（默认F9） ★★★", pasteSwitch, [&o] { return o.continuousPaste; }});
    t.add({"lianxvfuzi", u"开启 连续复制（默认F9） ●●●", copySwitch, [&o] { return o.continuousCopy; }});
    app.onDuplicateRuleBlocksCopy = [&app, copySwitch] {
        app.ports.dialogs.message(u"连续复制将被关闭，你已无法使用连续复制");
        if (app.options.continuousCopy) copySwitch();
    };

    t.add({"xunhuanniantie", u"循环粘贴有效",
           [&app, &o] {
               o.cyclePaste = !o.cyclePaste;
               app.paste.cyclePause = false;
               if (o.cyclePaste)
                   for (int k = 9; k <= 20; ++k) app.cues.sound().tone(130 * k, 20);
           },
           [&o] { return o.cyclePaste; }});
    t.add({"xunhuanfasen", u"循环时（跳回到第一行时）发声",
           [&app, &o] {
               o.cycleSound = !o.cycleSound;
               app.paste.cyclePause = false;
               if (o.cycleSound) app.ports.dialogs.message(std::u16string(CycleSoundHint), u"友情提示");
           },
           [&o] { return o.cycleSound; }});
    t.add({"kaiqiyijianlianxvniantie", u"开启一键连续粘贴到底",
           [&app, &o] {
               app.paste.pasteCounter = 0;
               o.oneKeyRun = !o.oneKeyRun;
               if (o.oneKeyRun) app.ports.dialogs.message(std::u16string(OneKeyHint), u"友情提示");
           },
           [&o] { return o.oneKeyRun; }});

    std::vector<MenuNode> intervals;
    for (int tenth : {1, 3, 5, 7, 9}) {
        const std::string id = "zidongjiange0" + std::to_string(tenth);
        const int ms = tenth * 100;
        t.add({id, u"0." + toU16(tenth), [&dispatcher, ms] { dispatcher.setOneKeyInterval(ms); },
               [&o, ms] { return o.oneKeyInterval == ms; }, {}, true});
        intervals.push_back(MenuNode::command(id));
    }

    t.add({"pinbirejian", u"屏蔽其它程序相同热键",
           [&o, &dispatcher] { dispatcher.setBlocking(!o.blockHotkeyForOthers); },
           [&o] { return o.blockHotkeyForOthers; }});
    t.add({"zidongtiaodao", u"连续粘贴时，自动跳到下一窗格", [&o] { o.autoTab = !o.autoTab; },
           [&o] { return o.autoTab; }});
    t.add({"tianjiatesukongziminlin", u"在当前处添加特殊控制命令。。。", [&app] {
               if (app.showControlCommandDialog) app.showControlCommandDialog();
           }});
    // The hidden routine that one hotkey press runs.
    t.add({"fasongwenben", u"向目标控件发送文本", [&automation] { automation.sender().SendStep(); }});

    auto openPage = [&app](std::u16string page) {
        return [&app, page = std::move(page)] {
            if (app.openOptionsPage) app.openOptionsPage(page);
        };
    };
    t.add({"menurejiandinyi", hotkeyCaption(o), withCaptions(openPage(u"连续粘贴"))});
    t.add({"xiayistep", u"", withCaptions(openPage(u"连续粘贴"))});
    t.add({"menutiaogeseziwei", u"", withCaptions(openPage(u"连续粘贴"))});
    t.add({"N78", u"连续粘贴设置选项", withCaptions(openPage(u"连续粘贴"))});
    t.add({"zidinliesu", u"", withCaptions(openPage(u"连续粘贴复制扩展"))});
    t.add({"zixindongzuowei", u"", withCaptions(openPage(u"连续粘贴复制扩展"))});
    t.add({"N71", u"连续复制设置选项。。。", withCaptions(openPage(u"连续复制"))});
    refreshSettingCaptions(app);

    // The option dialog applies the same switches through these handlers; the options already
    // hold the new values when they run.
    app.propertyHooks.continuousPasteSwitched = [&o, pasteSwitch] {
        o.continuousPaste = !o.continuousPaste;
        pasteSwitch();
    };
    app.propertyHooks.continuousCopySwitched = [&o, copySwitch] {
        o.continuousCopy = !o.continuousCopy;
        copySwitch();
    };
    app.propertyHooks.hotkeyBlockingSwitched = [&o, &dispatcher] { dispatcher.setBlocking(o.blockHotkeyForOthers); };
    app.openOptionsPage = [&app](const std::u16string& page) {
        static const std::u16string pages[] = {u"监视文本长度", u"图标", u"托盘", u"连续粘贴", u"连续复制", u"连续粘贴复制扩展"};
        for (int i = 0; i < 6; ++i)
            if (pages[i] == page && app.propertyHooks.show) app.propertyHooks.show(i);
    };

    using N = MenuNode;
    std::vector<MenuNode>& menu = app.topMenu(u"连续粘贴");
    for (MenuNode node : {N::command("lianxvniantie"), N::command("lianxvfuzi"), N::separator(),
                          N::command("kaiqiyijianlianxvniantie"), N::submenu(u"自动间隔时间（秒）", intervals),
                          N::command("xunhuanniantie"), N::command("xunhuanfasen"), N::separator(),
                          N::command("zidongtiaodao"), N::command("pinbirejian"), N::separator(),
                          N::command("tianjiatesukongziminlin"), N::separator(), N::command("menurejiandinyi"),
                          N::command("xiayistep"), N::command("menutiaogeseziwei"), N::command("zidinliesu"),
                          N::command("zixindongzuowei"), N::command("N78"), N::command("N71")})
        menu.push_back(std::move(node));
}

}  // namespace tessarin
