// The clipboard monitor's switches and the views of the list.
#include "app/app.h"

#include "core/package_budget.h"

namespace tessarin {

using enum CommandId;

// The option is set before the check, so switching the rule off never touches continuous copy.
// Switching it on while continuous copy runs warns first and then turns copy off, since the two
// are not kept on together.
void App::setDuplicateRule(bool on) {
    options_.duplicateRule = on;
    if (on && options_.continuousCopy) {
        ports_.dialogs.message(u"连续复制将被关闭，你已无法使用连续复制");
        setContinuousCopy(false);
    }
    // Runs on both on and off, and only after continuous copy has been settled, so the monitor
    // sees the final state of both switches.
    monitor_.duplicateRuleSwitched();
}

void App::addMonitorCommands() {
    // One check-state getter shared by the three monitoring commands below, so all three items
    // always show the same state.
    const auto monitoring = [this] { return options_.monitoring; };
    // These three commands all toggle the same option; tuopanjiansi differs only in passing true
    // as the second argument.
    commands_.add(menuyouxiao, checkItem(u"(剪切板监视有效)", [this] { monitor_.setMonitoring(!options_.monitoring); },
                                         monitoring));
    commands_.add(tuopanjiansi, checkItem(u"监视剪切板",
                                          [this] { monitor_.setMonitoring(!options_.monitoring, true); }, monitoring));
    commands_.add(speedjianqie, checkItem(u"剪切板监视", [this] { monitor_.setMonitoring(!options_.monitoring); },
                                          monitoring)
                                    .tip(u"剪切板监视(按下有效)"));
    commands_.add(bujilucongfu, checkItem(u"不记录最后一条重复的数据",
                                          [this] { setDuplicateRule(!options_.duplicateRule); },
                                          [this] { return options_.duplicateRule; }));
    commands_.add(menuquang, optionSwitch(u"(自动保存到自动保存文件有效)", &Options::autoSave));
    // Registers one radio item per sound mode. An item shows checked when options_.soundMode
    // equals its mode. For example, with soundMode 2 only laosisen is checked, and a value outside
    // 1 to 3 leaves none checked.
    auto sound = [this](CommandId id, std::u16string caption, int mode) {
        commands_.add(id, radioItem(std::move(caption), [this, mode] { options_.soundMode = mode; },
                                    [this, mode] { return options_.soundMode == mode; }));
    };
    sound(wusen, u"无声", 1);
    sound(laosisen, u"老式经典声", 2);
    sound(Windowsminzong, u"Windows 鸣钟", 3);
    commands_.add(N53, action(u"清除最后一条记录记忆", [this] { monitor_.forgetLastCapture(); }));
    commands_.add(qingkongjianqieban, action(u"清空系统剪切板中的所有内容", [this] { monitor_.clearSystemClipboard(true); }));
    // The bounds of the formats kept with each copy, and what they left out this session.
    commands_.add(geshibaoxiane, action(u"剪切板格式包限额。。。", [this] {
                      // The computed bounds text comes first, followed by a fixed note on where
                      // the limits are stored.
                      ports_.dialogs.message(packageBoundsText(options_, store_.packages()) +
                                             u"\r\n\r\n限额记在“扩展设置.ini”的 [剪切板] 一节中：请在本程序退出后修改，下次启动时生效。");
                  }));
}

void App::addViewCommands() {
    commands_.add(menujianqielisi, action(u"本次剪切板历史文本总集", [this] { views_.showHistory(); }));
    commands_.add(N283, action(u"找回已放弃的本次剪切板历史文本记录", [this] { views_.recoverDiscardedHistory(); }));
    // The check states of "全部" and "固定" come from the kind of list the store holds, not from an
    // option, so the buttons follow whatever view is actually shown.
    commands_.add(SpeedButton_quanbu, checkItem(u"全部", [this] { views_.showHistoryView(); },
                                                [this] { return store_.kind() == ListKind::History; })
                                          .tip(u"显示全部历史文本"));
    commands_.add(SpeedButton_gudin, checkItem(u"固定", [this] { views_.showFixedView(); },
                                               [this] { return store_.kind() == ListKind::Fixed; })
                                         .tip(u"显示固定条目（收藏夹）"));
    commands_.add(qiehuanlishiyugudin, action(u"切换全部历史文本与固定条目", [this] { views_.toggle(); }));
    // After the store's check marks change, the view is told that the rows changed; without this
    // the list would keep showing the old marks.
    const auto rowsChanged = [this] { ports_.view.rowsChanged(); };
    commands_.add(mu_quanze, action(u"全部选择", [this, rowsChanged] {
                                        store_.checkAll(true);
                                        rowsChanged();
                                    }));
    commands_.add(N55, action(u"全部不选", [this, rowsChanged] {
                                  store_.checkAll(false);
                                  rowsChanged();
                              }));
    commands_.add(mu_fanze, action(u"反向选择", [this, rowsChanged] {
                                       store_.invertChecks();
                                       rowsChanged();
                                   }));
    // The close is only requested from the view rather than forced here.
    commands_.add(tuopantuicu, action(u"退出（本软件）", [this] { ports_.view.requestClose(); }));
    // The tray menu's last item when not every entry fits: the whole list in the main window.
    commands_.add(tuopangengduo, action(u"在主窗口中查看全部条目", [this] {
                                            // The main window is raised before the list is
                                            // scrolled to its last entry.
                                            ports_.view.bringToFront();
                                            listEditor_.scrollToLast();
                                        }));
}

}  // namespace tessarin
