// List editing and ordering: moves, deletions, sort, inserts, bookmarks.
#include "app/app.h"
#include "app/features.h"

namespace tessarin {

void registerListCommands(App& app) {
    ListEditor& edit = app.listEditor;
    Bookmarks& marks = app.bookmarks;
    CommandTable& commands = app.commands;

    auto add = [&](const char* id, const char16_t* caption, std::function<void()> run, const char16_t* hint = u"") {
        commands.add({id, caption, std::move(run), {}, {}, false, hint});
    };
    add("sangyige", u"上一个", [&edit] { edit.moveUp(); }, u"向上/向下 移动");
    add("xiayige", u"下一个", [&edit] { edit.moveDown(); }, u"向上/向下 移动");
    add("dinbu", u"移动到 顶部", [&edit] { edit.moveToTop(); });
    add("dibu", u"移动到 底", [&edit] { edit.moveToBottom(); });
    add("suoyoudagouyidaodin", u"全部移到 顶", [&edit] { edit.moveCheckedToTop(); });
    add("suoyoudagouyidaodi", u"全部移到 底", [&edit] { edit.moveCheckedToBottom(); });
    add("N28", u"单项删除", [&edit] { edit.deleteOne(); });
    add("N27", u"部分删除_保留勾", [&edit] { edit.deleteUnchecked(); });
    add("qinkongliebiao", u"全部删除（清空列表框）", [&edit] { edit.clearList(); });
    add("N42", u"自动排序", [&edit] { edit.sort(); });
    add("tianjiafengexian", u"添加一条分割线", [&edit] { edit.insertSeparator(); });
    add("zaicicucaruwenben", u"在此处插入下方编辑框所选择的文本", [&edit] { edit.insertSelection(); });
    add("menu_seweisuqian", u"设为书签", [&marks] { marks.set(); });
    add("cexiaosuoyousuqian", u"撤销所有书签", [&marks] { marks.clearAsked(); });
    add("lbk_gundongdaodi", u"列表框滚动到最后一行", [&edit] { edit.scrollToLast(); });

    using N = MenuNode;
    auto bookmarkMenu = [&marks] {
        return N::submenu(u"转移到书签", {N::dynamic([&marks] { return marks.submenuItems(); })});
    };
    auto items = [&] {
        return std::vector<N>{
            N::command("sangyige"), N::command("xiayige"), N::command("dinbu"), N::command("dibu"),
            N::submenu(u"所有打钩的文本选项全部移动到",
                       {N::command("suoyoudagouyidaodin"), N::command("suoyoudagouyidaodi")}),
            N::separator(), N::command("N28"), N::command("N27"), N::command("qinkongliebiao"), N::separator(),
            N::command("N42"), N::command("tianjiafengexian"), N::command("zaicicucaruwenben"), N::separator(),
            N::command("menu_seweisuqian"), N::command("cexiaosuoyousuqian"), bookmarkMenu(), N::separator(),
            N::command("lbk_gundongdaodi")};
    };
    auto& top = app.topMenu(u"编辑");
    for (N& node : items()) top.push_back(std::move(node));
    app.listMenu.push_back(N::separator());
    for (N& node : items()) app.listMenu.push_back(std::move(node));

    // Opening a list sets the bookmarks of the replaced one aside; the history view brings them
    // back. Recovering discarded history drops them and the set-aside ones: both point into the
    // archive being replaced, and the rebuilt view must not bring them back.
    auto previous = std::move(app.loader.beforeReplace);
    app.loader.beforeReplace = [&marks, previous] {
        if (previous) previous();
        marks.beforeListReplaced();
    };
    app.views.removeAllBookmarks = [&marks] { marks.discardAll(); };
    app.views.restoreSetAsideBookmarks = [&marks] { marks.restoreSetAside(); };
}

}  // namespace tessarin
