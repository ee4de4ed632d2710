// List editing and ordering: moves, deletions, sort, inserts, bookmarks.
#include "app/app.h"

namespace tessarin {

using enum CommandId;

// Registers the list editing rows. The helper returns the added row, so a line can set its hint,
// button caption or enabled function in place.
void App::addListCommands() {
    ListEditor& edit = listEditor_;
    auto add = [this](CommandId id, std::u16string caption, std::function<void()> run) -> Command& {
        return commands_.add(id, action(std::move(caption), std::move(run)));
    };
    // Both move rows carry the same tool tip.
    add(sangyige, u"上一个", [&edit] { edit.moveUp(); }).hint = u"向上/向下 移动";
    add(xiayige, u"下一个", [&edit] { edit.moveDown(); }).hint = u"向上/向下 移动";
    add(dinbu, u"移动到 顶部", [&edit] { edit.moveToTop(); });
    add(dibu, u"移动到 底", [&edit] { edit.moveToBottom(); });
    add(suoyoudagouyidaodin, u"全部移到 顶", [&edit] { edit.moveCheckedToTop(); });
    add(suoyoudagouyidaodi, u"全部移到 底", [&edit] { edit.moveCheckedToBottom(); });
    add(N28, u"单项删除", [&edit] { edit.deleteOne(); });
    add(N27, u"部分删除_保留勾", [&edit] { edit.deleteUnchecked(); });
    // The tool button shows the shorter caption 全部删除 instead of the menu caption.
    add(qinkongliebiao, u"全部删除（清空列表框）", [&edit] { edit.clearList(); }).buttonCaption = u"全部删除";
    add(N42, u"自动排序", [&edit] { edit.sort(); });
    add(tianjiafengexian, u"添加一条分割线", [&edit] { edit.insertSeparator(); });
    add(zaicicucaruwenben, u"在此处插入下方编辑框所选择的文本", [&edit] { edit.insertSelection(); });
    add(menu_seweisuqian, u"设为书签", [this] { bookmarks_.set(); });
    add(cexiaosuoyousuqian, u"撤销所有书签", [this] { bookmarks_.clearAsked(); });
    // The bookmark submenu: bookmarks exist only in the history view.
    add(zhuanyidaosuqian, u"转移到书签", [] {}).enabled = [this] { return !store_.fixedViewShown(); };
    // Scrolls the list to its last line. The tool row lists this command too.
    add(lbk_gundongdaodi, u"列表框滚动到最后一行", [&edit] { edit.scrollToLast(); });
}

}  // namespace tessarin
