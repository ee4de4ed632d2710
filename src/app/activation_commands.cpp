#include "core/activation.h"

#include "app/app.h"
#include "app/features.h"
#include "app/null_shell.h"

namespace tessarin {

void registerActivationCommands(App& app) {
    Shell& shell = app.ports.shell ? *app.ports.shell : NullShell::instance();
    app.activation = std::make_unique<Activation>(ActivationContext{app.ports.clipboard, app.ports.loop, app.store,
                                                                    app.options, app.paste, app.monitor,
                                                                    app.ports.view, app.ports.dialogs, shell});
    Activation& a = *app.activation;
    app.onListClick = [&a](int row) { a.click(row); };
    app.onListDoubleClick = [&a] { a.doubleClick(); };
    app.onAddToEditBox = [&a] { a.addToEditBox(); };
    app.activateFromTray = [&a](int row) { a.tray(row); };

    auto folder = [&app] {
        setActivationMode(app.options, app.ports.view,
                          app.options.folderMode ? ActivationMode::None : ActivationMode::Folder);
    };
    auto address = [&app] {
        setActivationMode(app.options, app.ports.view,
                          app.options.addressMode ? ActivationMode::None : ActivationMode::Address);
    };
    auto isFolder = [&app] { return app.options.folderMode; };
    auto isAddress = [&app] { return app.options.addressMode; };
    app.commands.add({"dakai", u"(打开文件夹有效)", folder, isFolder});
    app.commands.add({"speeddkwenjian", u"打开文件夹", folder, isFolder, {}, false, u"(打开文件夹有效)"});
    app.commands.add({"menuinter", u"(打开网络地址有效)", address, isAddress});
    app.commands.add({"speedwldizi", u"打开网络地址", address, isAddress, {}, false, u"(打开网络地址有效)"});
    auto toggle = [&app](const char* id, std::u16string caption, bool Options::*field) {
        app.commands.add({id, std::move(caption), [&app, field] { app.options.*field = !(app.options.*field); },
                          [&app, field] { return app.options.*field; }});
    };
    toggle("ziciwordhtm", u"支持带格式的文本（word、htm文本）", &Options::formattedPaste);
    toggle("danjihoucuxiantisi", u"单击条目后出现文本提示框", &Options::clickHint);
    toggle("subiaodanjibianjikuangxiansi", u"鼠标单击时编辑框显示所选内容", &Options::clickShowsInEditBox);
    toggle("zisexvkuang", u"鼠标移动出现紫色虚框", &Options::hoverFrame);
    app.commands.add({"yicunwenbenfasong", u"以纯文本格式发送到剪切板", [&a] { a.sendPlainText(); }});
    app.commands.add({"fuzidangqianwenben", u"复制一条当前文本", [&a] { a.copyCurrent(); }});

    using N = MenuNode;
    auto& history = app.topMenu(u"历史记录");
    for (const char* id : {"", "yicunwenbenfasong", "fuzidangqianwenben", "", "dakai", "menuinter", "",
                           "ziciwordhtm", "danjihoucuxiantisi", "subiaodanjibianjikuangxiansi", "zisexvkuang"})
        history.push_back(*id ? N::command(id) : N::separator());
    app.listMenu.push_back(N::separator());
    app.listMenu.push_back(N::command("yicunwenbenfasong"));
    app.listMenu.push_back(N::command("fuzidangqianwenben"));
}

}  // namespace tessarin
