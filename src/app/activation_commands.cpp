// Putting entries back: the copy commands, folder and address modes, click options.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

void App::addActivationCommands() {
    // Clicking the mode that is already on passes ActivationMode::None, and clicking a mode that
    // is off passes that mode, so each item works as a toggle for its own mode.
    auto mode = [this](ActivationMode m) {
        const bool on = m == ActivationMode::Folder ? options_.folderMode : options_.addressMode;
        setActivationMode(options_, ports_.view, on ? ActivationMode::None : m);
    };
    const auto folder = [mode] { mode(ActivationMode::Folder); };
    const auto address = [mode] { mode(ActivationMode::Address); };
    const auto isFolder = [this] { return options_.folderMode; };
    const auto isAddress = [this] { return options_.addressMode; };
    // Each mode is registered under two ids that share one action and one check test, so both
    // always show the same mark; the second takes the first's caption as its tip.
    commands_.add(dakai, checkItem(u"(打开文件夹有效)", folder, isFolder));
    commands_.add(speeddkwenjian, checkItem(u"打开文件夹", folder, isFolder).tip(u"(打开文件夹有效)"));
    commands_.add(menuinter, checkItem(u"(打开网络地址有效)", address, isAddress));
    commands_.add(speedwldizi, checkItem(u"打开网络地址", address, isAddress).tip(u"(打开网络地址有效)"));
    // No callback is given to optionSwitch here, so these items only flip their member of Options.
    commands_.add(ziciwordhtm, optionSwitch(u"支持带格式的文本（word、htm文本）", &Options::formattedPaste));
    commands_.add(danjihoucuxiantisi, optionSwitch(u"单击条目后出现文本提示框", &Options::clickHint));
    commands_.add(subiaodanjibianjikuangxiansi,
                  optionSwitch(u"鼠标单击时编辑框显示所选内容", &Options::clickShowsInEditBox));
    commands_.add(zisexvkuang, optionSwitch(u"鼠标移动出现紫色虚框", &Options::hoverFrame));
    commands_.add(yicunwenbenfasong, action(u"以纯文本格式发送到剪切板", [this] { activation_.sendPlainText(); }));
    commands_.add(fuzidangqianwenben, action(u"复制一条当前文本", [this] { activation_.copyCurrent(); }));
    // The edit box's two buttons.
    commands_.add(Button1, action(u"加入", [this] { activation_.addToEditBox(); }));
    // Clearing goes straight to the view with an empty text, not through activation_.
    commands_.add(Button2, action(u"清除", [this] { ports_.view.setEditText({}); }).tip(u"清空编辑框"));
}

}  // namespace tessarin
