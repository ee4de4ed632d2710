#include "app/app.h"

#include "app/features.h"
#include "paste/paste_automation.h"

namespace tessarin {

App::App(Ports p, AppPaths ps)
    : ports(p),
      paths(std::move(ps)),
      cues(p.sound, paths.soundFolder()),
      monitor(MonitorContext{p.clipboard, p.chain, p.loop, cues, p.view, p.dialogs, store, options, paste, paths}),
      loader(LoaderContext{store, files, p.view, p.dialogs, p.loop, p.codepage}),
      views(ViewsContext{store, files, p.view, p.dialogs, loader, paths}),
      lifecycle(LifecycleContext{options, store, files, loader, views, monitor, p.view, p.dialogs, p.codepage, paths}),
      bookmarks(BookmarkContext{store, p.view, p.dialogs, cues}),
      listEditor(ListEditContext{store, files, p.view, p.dialogs, p.loop, p.clipboard, monitor, cues, p.codepage,
                                 paths, options, views, bookmarks}) {
    buildCommands();
    buildMenus();
    registerFileCommands(*this);
    registerActivationCommands(*this);
    lifecycle.requestClose = [this] { if (requestClose) requestClose(); };
    lifecycle.stopServices = [this] { shutdown(); };
    registerSettingsCommands(*this);
    registerListCommands(*this);
    registerPasteCommands(*this);
}

std::vector<MenuNode>& App::topMenu(const std::u16string& caption) {
    for (MenuNode& node : mainMenu)
        if (node.kind == MenuNode::Kind::Submenu && node.caption == caption) return node.children;
    mainMenu.push_back(MenuNode::submenu(caption, {}));
    return mainMenu.back().children;
}

void App::start() {
    monitor.startingUp = true;
    monitor.joinChain();
    applyPasteOptionsAtStart(*this);
}

void App::shutdown() {
    monitor.watchdog().stop();
    monitor.leaveChain();
    // The hooks stop with the program; the blocking option itself stays as saved.
    if (pasteAutomation) pasteAutomation->dispatcher().stopOneKeyRun();
    if (ports.hooks) ports.hooks->removeBlockingHook();
}

void App::checkBoxClicked(int row, bool shiftRange) {
    store.checkBoxClicked(row, shiftRange);
    if (shiftRange) ports.view.rowsChanged();
}

void App::escapeOnList() { ports.view.minimize(); }

std::vector<DynamicItem> App::trayEntryItems() {
    std::vector<DynamicItem> items;
    if (store.fixedViewShown()) return items;
    items.reserve(static_cast<std::size_t>(store.count()));
    for (int i = 0; i < store.count(); ++i) {
        items.push_back({HistoryStore::trayCaption(store.text(i)), [this, i] {
                             if (activateFromTray) activateFromTray(i);
                         }});
    }
    return items;
}

void App::buildCommands() {
    auto toggle = [this](std::string id, std::u16string caption, bool Options::*field) {
        commands.add({std::move(id), std::move(caption), [this, field] { options.*field = !(options.*field); },
                      [this, field] { return options.*field; }});
    };
    auto monitorSwitch = [this](bool fromTray) { monitor.setMonitoring(!options.monitoring, fromTray); };
    commands.add({"menuyouxiao", u"(剪切板监视有效)", [=] { monitorSwitch(false); }, [this] { return options.monitoring; }});
    commands.add({"tuopanjiansi", u"监视剪切板", [=] { monitorSwitch(true); }, [this] { return options.monitoring; }});
    commands.add({"speedjianqie", u"剪切板监视", [=] { monitorSwitch(false); }, [this] { return options.monitoring; },
                  {}, false, u"剪切板监视(按下有效)"});
    commands.add({"bujilucongfu", u"不记录最后一条重复的数据",
                  [this] {
                      options.duplicateRule = !options.duplicateRule;
                      if (options.duplicateRule && options.continuousCopy && onDuplicateRuleBlocksCopy)
                          onDuplicateRuleBlocksCopy();
                      monitor.flags.oneShotDuplicateCheck = false;
                  },
                  [this] { return options.duplicateRule; }});
    toggle("menuquang", u"(自动保存到自动保存文件有效)", &Options::autoSave);
    toggle("jiansitupiangesi", u"监视剪切板中的图片格式", &Options::capturePictures);
    toggle("menu_tupianbaocun", u"剪切板中的图片保存为一个单独文件", &Options::savePictureFiles);
    toggle("qinkongjianqieban", u"图片保存后清空剪切板", &Options::clearAfterPictureSave);
    auto sound = [this](std::string id, std::u16string caption, int mode) {
        commands.add({std::move(id), std::move(caption), [this, mode] { options.soundMode = mode; },
                      [this, mode] { return options.soundMode == mode; }, {}, true});
    };
    sound("wusen", u"无声", 1);
    sound("laosisen", u"老式经典声", 2);
    sound("Windowsminzong", u"Windows 鸣钟", 3);
    commands.add({"N53", u"清除最后一条记录记忆", [this] { monitor.forgetLastCapture(); }});
    commands.add({"qingkongjianqieban", u"清空系统剪切板中的所有内容", [this] { monitor.clearSystemClipboard(true); }});
    commands.add({"menujianqielisi", u"本次剪切板历史文本总集", [this] { views.showHistory(); }});
    commands.add({"N283", u"找回已放弃的本次剪切板历史文本记录", [this] { views.recoverDiscardedHistory(); }});
    commands.add({"SpeedButton_quanbu", u"全部", [this] { views.showHistoryView(); },
                  [this] { return store.kind() == ListKind::History; }, {}, false, u"显示全部历史文本"});
    commands.add({"SpeedButton_gudin", u"固定", [this] { views.showFixedView(); },
                  [this] { return store.kind() == ListKind::Fixed; }, {}, false, u"显示固定条目（收藏夹）"});
    commands.add({"qiehuanlishiyugudin", u"切换全部历史文本与固定条目", [this] { views.toggle(); }});
    commands.add({"mu_quanze", u"全部选择", [this] { store.checkAll(true); ports.view.rowsChanged(); }});
    commands.add({"N55", u"全部不选", [this] { store.checkAll(false); ports.view.rowsChanged(); }});
    commands.add({"mu_fanze", u"反向选择", [this] { store.invertChecks(); ports.view.rowsChanged(); }});
    commands.add({"tuopantuicu", u"退出（本软件）", [this] { if (requestClose) requestClose(); }});
}

void App::buildMenus() {
    using N = MenuNode;
    mainMenu = {
        N::submenu(u"文件", {}),
        N::submenu(u"剪切板", {N::command("menuyouxiao"), N::command("bujilucongfu"), N::command("menuquang"),
                               N::separator(), N::command("N53"), N::command("qingkongjianqieban"), N::separator(),
                               N::submenu(u"声音", {N::command("wusen"), N::command("laosisen"),
                                                    N::command("Windowsminzong")}),
                               N::submenu(u"图片", {N::command("jiansitupiangesi"), N::command("menu_tupianbaocun"),
                                                    N::command("qinkongjianqieban")})}),
        N::submenu(u"历史记录", {N::command("menujianqielisi"), N::command("N283"), N::separator(),
                                 N::command("qiehuanlishiyugudin")}),
        N::submenu(u"选择", {N::command("mu_quanze"), N::command("N55"), N::command("mu_fanze")}),
    };
    listMenu = {N::command("mu_quanze"), N::command("N55"), N::command("mu_fanze"), N::separator(),
                N::command("menujianqielisi"), N::command("qiehuanlishiyugudin")};
    trayMenu = {N::command("tuopanjiansi"), N::separator(),
                N::submenu(u"系统操作", {N::command("qingkongjianqieban"), N::command("qiehuanlishiyugudin")}),
                N::separator(), N::command("tuopantuicu"), N::separator()};
}

}  // namespace tessarin
