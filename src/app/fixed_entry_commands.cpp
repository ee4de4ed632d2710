// The favourites (fixed entries): their menu, adding, reloading, Alt+1..9, the backup at exit.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

// Sets the option first, then tells the paste dispatcher's hook handling that the switch changed.
void App::setFixedShortcuts(bool on) {
    options_.fixedShortcuts = on;
    pasteAutomation_.dispatcher().hookOptionSwitched();
}

// Builds the favourites submenu items, rereading the entries first if they are unread. Each
// caption gets a handler that puts entry n on the clipboard, with n counting from 1 in caption
// order, so the third caption puts entry 3.
std::vector<DynamicItem> App::fixedEntryItems() {
    std::vector<DynamicItem> items;
    int n = 1;
    fixedEntries_.readAgainIfUnread();
    for (std::u16string& caption : fixedEntries_.menuCaptions()) {
        // The caption is moved out of the returned vector. n is captured by value, so each item
        // keeps its own number.
        items.push_back({std::move(caption), [this, n] { fixedEntries_.putOnClipboard(n); }});
        ++n;
    }
    return items;
}

void App::addFixedEntryCommands() {
    Options& o = options_;
    FixedEntries& fixed = fixedEntries_;
    commands_.add(gudintiaomu, action(u"固定条目（仅含前九个）", [] {}));
    // Adding is disabled while the fixed view is shown.
    commands_.add(tianjiadaogudintiaomu, action(u"添加到固定条目（收藏夹）", [&fixed] { fixed.addSelectedEntry(); })
                                             .when([this] { return !store_.fixedViewShown(); }));
    commands_.add(congxindiaorugudintiaomutxt, action(u"重新调入固定条目.txt", [&fixed] { fixed.reloadIntoList(); }));
    // Hidden routines.
    commands_.add(suaxingudin, action(u"刷新（重调入） 固定条目（仅菜单）", [&fixed] { fixed.load(); }));
    commands_.add(gudindiaoruliebiaokuang,
                  action(u"调入固定条目文件到列表框（不含菜单）", [this] { views_.showFixedView(); }));
    commands_.add(zidongbeifenzi, action(u"自动备份固定条目子过程", [&fixed] { fixed.backupAtExit(); }));

    // The toggle goes through setFixedShortcuts so the dispatcher hears of the change. The list
    // pop-up's row below is a copy of this finished row, so it shares the same handler and checked
    // function.
    commands_.add(kaiqigudinkuaijie, checkItem(u"开启固定条目快捷键（Alt+1~9）",
                                               [this, &o] { setFixedShortcuts(!o.fixedShortcuts); },
                                               [&o] { return o.fixedShortcuts; }));
    // The list pop-up's twin.
    commands_.add(kaiqigudinkuaijie_popup, Command(commands_.at(kaiqigudinkuaijie)));
    // The callback shows the backup hint only when the switch turns on.
    commands_.add(zidongbeifengudin, optionSwitch(u"自动备份固定条目有效", &Options::backupFixedEntries, [this](bool on) {
                      if (on) ports_.dialogs.message(std::u16string(kFixedBackupHint), u"友情提示");
                  }));
    commands_.add(N296, action(u"自动备份 文件夹", [&fixed] { fixed.openBackupFolder(); }));
    commands_.add(bianjigudin, action(u"编辑文件", [&fixed] { fixed.editFile(); }));
    // Both this row and bianjigudin edit the favourites file. bianjigudin sits in the favourites
    // submenu and N115 in the 收藏夹 menu.
    commands_.add(N115, action(u"编辑 固定条目文件", [&fixed] { fixed.editFile(); }));
}

}  // namespace tessarin
