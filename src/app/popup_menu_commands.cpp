// The quick menu (Alt+C) and the auto-login menu (Alt+/).
#include "app/app.h"

namespace tessarin {

using enum CommandId;

namespace {

constexpr std::u16string_view ProtectQuestion =
    u"自动登录设置.ini 中所有明文保存的值将改为加密保存（Windows 数据保护），"
    u"加密后只有当前Windows用户在这台电脑上才能使用，文件中不再能看到这些值。是否继续？";
constexpr std::u16string_view ProtectTitle = u"加密保存自动登录设置";

}  // namespace

// The dispatcher is told after the option changes, because the Alt+/ hotkey depends on this
// option.
void App::setAutoLoginMenu(bool on) {
    options_.autoLoginMenu = on;
    pasteAutomation_.dispatcher().hookOptionSwitched();
}

void App::addPopupMenuCommands() {
    Options& o = options_;
    LoginMenu& login = loginMenu_;
    // The quick menu itself applies the switch; the check state reads o.quickMenu.
    commands_.add(diaoyongkuaisu, checkItem(u"开启快捷菜单（Alt+C）", [this, &o] { quickMenu_.setEnabled(!o.quickMenu); },
                                            [&o] { return o.quickMenu; }));
    commands_.add(kaiqizidongdenlucaidan, checkItem(u"开启自动登录菜单（Alt+/）",
                                                    [this, &o] { setAutoLoginMenu(!o.autoLoginMenu); },
                                                    [&o] { return o.autoLoginMenu; }));
    // The form-fill panel's tool button: the quick pop-up menu at the pointer.
    commands_.add(btn_kuaijie_copy,
                  action(u"快捷菜单", [this] { openQuickPopup(ports_.input.cursorPos()); }).tip(u"快捷菜单"));
    // The list pop-up's twins.
    commands_.add(diaoyongkuaisu_popup, Command(commands_.at(diaoyongkuaisu)));
    commands_.add(kaiqizidongdenlucaidan_popup, Command(commands_.at(kaiqizidongdenlucaidan)));
    commands_.add(bianjiiniset, action(u"编辑 自动登录设置.ini 文件", [&login] { login.editFile(); }));
    commands_.add(N317, action(u"自动登录设置 文件夹", [&login] { login.openFolder(); }));
    // Hidden: builds the menu and shows it at the mouse pointer.
    commands_.add(sencenzidongcaidanzi, action(u"生成自动登录菜单子过程", [&login] { login.show(); }));
    commands_.add(jiamizidongdenluini, action(u"加密保存 自动登录设置.ini 中的明文值",
                                              [this, &login] {
                                                  // The plain values are protected only when the user
                                                  // confirms; cancelling changes nothing.
                                                  if (ports_.dialogs.confirm(std::u16string(ProtectQuestion),
                                                                             std::u16string(ProtectTitle)))
                                                      login.protectPlainValues();
                                              }));
}

}  // namespace tessarin
