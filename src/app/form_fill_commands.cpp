// Form-fill mode: the mode switch, its window sizes, the double-click paste with its variants and
// the password typing mode.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

namespace {

constexpr std::u16string_view PasteAfterDoubleClickHint =
    u"开启后，双击条目时所选文本将自动粘贴到相应的文本框中（主窗口先最小化，粘贴到原来在前面的窗口）；"
    u"它也适用于快捷菜单（Alt+C），但不适用于任务栏托盘菜单；填表模式另有自己的设置。"
    u"此功能可能引起误操作，请小心使用！";
constexpr std::u16string_view PasswordModeHint =
    u"网银、QQ密码输入模式：双击条目后，请在3秒内单击密码输入框，然后稍等，程序将逐个按键输入该条目的文本。"
    u"不支持中文字符；该设置退出后不保存。\r\n注意：请提防键盘记录类恶意程序！";

}  // namespace

// Registers the form-fill rows. The two toggle rows share one active function reading
// paste_.formFillActive, so the menu item and the tool button always show the same tick.
void App::addFormFillCommands() {
    Options& o = options_;
    FormFillMode& mode = formFill_;
    const auto active = [this] { return paste_.formFillActive; };
    commands_.add(menutianbiao, checkItem(u"填表模式切换", [&mode] { mode.toggle(); }, active));
    commands_.add(speedmosiqiehuan, checkItem(u"填表模式切换", [&mode] { mode.toggle(); }, active)
                                        .tip(u"填表模式 切换窗口大小"));
    // The edge-hide change reaches the fill window at once only while the mode is active.
    // Otherwise the option is only stored.
    commands_.add(leisiqqyincang, optionSwitch(u"填表模式时窗口贴边自动隐藏", &Options::fillModeEdgeHide, [this](bool on) {
                      if (paste_.formFillActive) ports_.formFillWindow.setEdgeAutoHide(on);
                  }));
    commands_.add(jiyitianbiaomosicuangkoudaxiao,
                  optionSwitch(u"自动记忆填表模式时窗口的大小", &Options::rememberFillModeSize));
    // Used at the next switch into the mode.
    commands_.add(zencangxiaocuangkou, radioItem(u"正常小窗口", [&o] { o.fillModeWindowKind = 1; },
                                                 [&o] { return o.fillModeWindowKind == 1; }));
    // Kind 1 is the normal small window, and any other value counts as the minimum window. Exactly
    // one of the two radio items is therefore ticked for every stored value, including 0.
    commands_.add(zuixiaocuangkou, radioItem(u"最小窗口", [&o] { o.fillModeWindowKind = 2; },
                                             [&o] { return o.fillModeWindowKind != 1; }));

    commands_.add(suangjizidongniantie, optionSwitch(u"双击后自动粘贴有效", &Options::fillModeDoubleClickPaste));
    // The pasted entries must not come back as captures.
    const auto stopCaptures = [this](bool on) {
        if (!on || !options_.monitoring) return;
        monitor_.setMonitoring(false);
        cues_.play(u"双击粘贴后自动下移一条并跳格.wav");
    };
    commands_.add(suangjiniantietiaogebinxiayi, optionSwitch(u"双击粘贴后自动跳格并下移一条（鼠标方式连续粘贴有效）",
                                                             &Options::fillModePasteMovesDown, stopCaptures));
    // Each tab key radio row writes its value to fillModeKeyAfterPaste, from 1 for no key to 4 for
    // Enter, in the order of the captions.
    struct TabKey {
        CommandId id;
        const char16_t* caption;
        int value;
    };
    for (const TabKey& key : {TabKey{tb_no, u"不要跳格", 1}, TabKey{tb_tab, u"Tab键", 2},
                              TabKey{tb_fangxiang, u"方向键(→)", 3}, TabKey{tb_huice, u"回车键Enter", 4}}) {
        // The value is copied out of the loop element so the lambdas do not refer to the
        // initializer list, which ends with the loop.
        const int value = key.value;
        commands_.add(key.id, radioItem(key.caption, [&o, value] { o.fillModeKeyAfterPaste = value; },
                                        [&o, value] { return o.fillModeKeyAfterPaste == value; }));
    }

    // Automatic paste and password typing: at most one of the two is on.
    commands_.add(zidongniantie, optionSwitch(u"双击条目后自动粘贴", &Options::pasteAfterDoubleClick, [this, &o](bool on) {
                      // Turning automatic paste on clears passwordMode and shows the hint. Turning
                      // it off leaves password mode alone.
                      if (!on) return;
                      o.passwordMode = false;
                      ports_.dialogs.message(std::u16string(PasteAfterDoubleClickHint), u"友情提示");
                  }));
    // Shared by the two password rows below, so either one clears pasteAfterDoubleClick when it
    // turns on, which keeps the two modes exclusive.
    const auto passwordModeSwitched = [this, &o](bool on) {
        if (!on) return;
        o.pasteAfterDoubleClick = false;
        ports_.dialogs.message(std::u16string(PasswordModeHint), u"友情提示");
    };
    commands_.add(qqsurumosi, optionSwitch(u"网银、QQ密码输入模式", &Options::passwordMode, passwordModeSwitched));
    // CheckBox1 and qqsurumosi both switch Options::passwordMode, so they always show one state.
    commands_.add(CheckBox1, optionSwitch(u"网银输入模式", &Options::passwordMode, passwordModeSwitched));
}

}  // namespace tessarin
