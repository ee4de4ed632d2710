#include "core/file_commands.h"

#include "app/app.h"
#include "app/features.h"
#include "app/null_shell.h"

namespace tessarin {

void registerFileCommands(App& app) {
    Shell& shell = app.ports.shell ? *app.ports.shell : NullShell::instance();
    app.fileCommands = std::make_unique<FileCommands>(FileCommandsContext{
        app.store, app.files, app.loader, app.ports.dialogs, app.ports.view, app.ports.codepage, shell, app.options,
        app.paths});
    FileCommands& f = *app.fileCommands;
    auto add = [&app](const char* id, std::u16string caption, std::function<void()> run) {
        app.commands.add({id, std::move(caption), std::move(run)});
    };
    add("menuopen", u"打开并导入。。。", [&f] { f.openWithDialog(); });
    add("Unicode1", u"打开并导入 多语言Unicode和utf-8格式文本", [&f] { f.openWithDialog(); });
    add("menusave", u"保存", [&f] { f.save(); });
    add("menulincun", u"另存为...", [&f] { f.saveAs(1); });
    add("N142", u"保存为 多语言utf-8格式文本", [&f] { f.saveAs(2); });
    add("me", u"保存到  [自动保存文件]", [&f] { f.saveToAutoSaveFile(); });
    add("daoruzidong", u"导入  [自动保存文件]", [&f] { f.importAutoSaveFile(); });
    add("daorutemp", u"导入上次退出保存记录", [&f] { f.importExitRecord(); });
    add("genxinzairu", u"更新(重载) 列表框中文件", [&f] { f.reload(); });
    add("bianjidangqian", u"编辑 当前列表框文件", [&f] { f.editCurrentFile(); });
    add("xiansiwenjianmin", u"显示 当前文件名+路径", [&f] { f.showCurrentFile(); });
    add("qinkonglisiwen", u"清空本菜单【最近打开的文件】", [&f] { f.clearRecent(); });
    add("danxianglincun", u"单项文本另存为。。。", [&f] { f.saveSingleEntry(); });
    add("bianzhizidongbaocun", u"编制 自动保存文件", [&f, &app] { f.handOff(app.paths.autoSaveFile()); });
    add("bianzhitemp", u"编制 临时temp文件（退出后自动保存的）", [&f, &app] { f.handOff(app.paths.exitRecord()); });
    add("bianjiqitawenben", u"编辑其他文本文件", [&f] { f.editOtherFile(); });
    app.commands.add({"shizhongjishiben", u"始终用记事本打开",
                      [&app] { app.options.alwaysNotepad = !app.options.alwaysNotepad; },
                      [&app] { return app.options.alwaysNotepad; }});
    // The first item of the recent-files menu is its heading.
    app.commands.add({"lishijilucaozuo", u"历史记录操作", [] {}, {}, [] { return false; }});

    using N = MenuNode;
    std::vector<N> samples;
    std::vector<N> sampleEdits;
    for (int i = 0; i < 6; ++i) {
        const SampleTable& t = SampleTables[i];
        std::u16string name = t.file;
        name.resize(name.size() - 4);  // without ".txt"
        add(t.openId, name, [&f, i] { f.openSampleTable(i + 1); });
        add(t.editId, u"编辑 " + name, [&f, i] { f.editSampleTable(i + 1); });
        samples.push_back(N::command(t.openId));
        sampleEdits.push_back(N::command(t.editId));
    }
    samples.push_back(N::separator());
    samples.insert(samples.end(), sampleEdits.begin(), sampleEdits.end());

    auto recentItems = [&app] {
        std::vector<DynamicItem> items;
        for (std::size_t i = 0; i < app.files.recentFiles.size(); ++i)
            items.push_back({pathToU16(app.files.recentFiles[i].filename()),
                             [&app, i] { app.fileCommands->openRecent(i); }});
        return items;
    };

    auto& menu = app.topMenu(u"文件");
    for (N node : {N::command("menuopen"), N::command("Unicode1"), N::separator(), N::command("daoruzidong"),
                   N::command("daorutemp"), N::command("genxinzairu"), N::separator(), N::command("menusave"),
                   N::command("menulincun"), N::command("N142"), N::command("me"), N::command("danxianglincun"),
                   N::separator()})
        menu.push_back(std::move(node));
    menu.push_back(N::submenu(u"最近打开过的文件  ", {N::command("lishijilucaozuo"), N::separator(),
                                                     N::command("menujianqielisi"), N::dynamic(recentItems)}));
    menu.push_back(N::command("qinkonglisiwen"));
    menu.push_back(N::submenu(u"样例表格", std::move(samples)));
    menu.push_back(N::separator());
    for (const char* id : {"bianjidangqian", "xiansiwenjianmin", "bianzhizidongbaocun", "bianzhitemp",
                           "bianjiqitawenben", "shizhongjishiben"})
        menu.push_back(N::command(id));
    app.listMenu.push_back(N::separator());
    app.listMenu.push_back(N::command("genxinzairu"));
}

}  // namespace tessarin
