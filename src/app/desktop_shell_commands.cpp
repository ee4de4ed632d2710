// The privacy guard, the menus made from folders and the desktop tweaks.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

// Registers the privacy guard's switches, the captions of the folder-made submenus and the system
// tweaks. Each check item's handler passes the negated current option to the guard or tweaks
// object, and its checked function reads that same option. The shown tick therefore follows
// whatever the setter stores.
void App::addDesktopShellCommands() {
    commands_.add(baomimosi, checkItem(u"剪切板隐私保密模式有效", [this] { guard_.setPrivacyMode(!options_.privacyMode); },
                                       [this] { return options_.privacyMode; }));
    commands_.add(faxiankeyi, checkItem(u"发现可疑现象时发声提示", [this] { guard_.setAlarm(!options_.suspiciousAlarm); },
                                        [this] { return options_.suspiciousAlarm; }));

    // The submenus' captions; their items are made from the folders (DynamicMenu).
    commands_.add(menudakaisujuhe, action(u"打开  我的数据盒>>>", [] {}));
    // Like the row above, this row and the next have empty handlers. menus.cpp uses all three as
    // submenu captions, and their items come from DynamicMenu.
    commands_.add(bianjiwosu, action(u"编辑 我的数据盒>>", [] {}));
    commands_.add(menu_cenxvkuaijie, action(u"程序集", [] {}));

    // The lambdas hold a reference to the tweaks_ member rather than a copy, so they act on the
    // App's own object.
    SystemTweaks& tweaks = tweaks_;
    const auto extensions = [this, &tweaks] { tweaks.setShowExtensions(!options_.showExtensions); };
    const auto extensionsShown = [this] { return options_.showExtensions; };
    // The menu item and its tray twin xisikuozanmin2 share one handler and one checked function,
    // so both always show the same state. The same holds for the two hidden-files rows.
    commands_.add(xisikuozanmin, checkItem(u"显示扩展名", extensions, extensionsShown));
    commands_.add(xisikuozanmin2, checkItem(u"显示扩展名", extensions, extensionsShown));
    const auto hidden = [this, &tweaks] { tweaks.setShowHiddenFiles(!options_.showHiddenFiles); };
    const auto hiddenShown = [this] { return options_.showHiddenFiles; };
    commands_.add(xiansiyincang, checkItem(u"显示隐藏文件", hidden, hiddenShown));
    commands_.add(xiansiyincang2, checkItem(u"显示隐藏文件", hidden, hiddenShown));
    commands_.add(qidongduruzuce, action(u"启动时读入注册表", [&tweaks] { tweaks.readRegistry(); }));
    commands_.add(xiansizuomian, action(u"显示桌面（系统）", [&tweaks] { tweaks.showDesktop(); }));
    commands_.add(piliangdakai, action(u"批量打开文件夹", [&tweaks] { tweaks.openCheckedFolders(); }));
    commands_.add(tianjiamulu, action(u"添加目录全路径", [&tweaks] { tweaks.addFolderPath(); }));
    commands_.add(w1, action(u"我的电脑", [&tweaks] { tweaks.putWord(u"我的电脑"); }));
    commands_.add(N65, action(u"计算机", [&tweaks] { tweaks.putWord(u"计算机"); }));
}

}  // namespace tessarin
