/*
 * Defines the formatted view's menus as constant data: a menu bar holding the single file menu for
 * HTML and stream files, and the editor's pop-up menu of editing actions. formattedViewItems
 * returns both together in one static WindowItems.
 */
#include "listtools/formatted_view_actions.h"

namespace tessarin {

namespace {

using enum FormattedViewAction;
using Item = ItemDef<FormattedViewAction>;

constexpr Item FileMenu[] = {{OpenHtml, u"打开 htm文件 "}, {SaveHtml, u"另存为 htm文件 。。。"}, {},
                             {OpenStream, u"打开流文件"}, {SaveStream, u"另存为流文件。。。"}};
constexpr ItemMenu<FormattedViewAction> MenuBar[] = {{u"  文件  ", FileMenu}};
constexpr Item EditMenu[] = {{Undo, u"撤销"},   {},
                             {Cut, u"剪切"},    {Copy, u"复制"},
                             {Paste, u"粘贴"},  {Delete, u"删除"},
                             {},                {SelectAll, u"全选"}};

}  // namespace

const WindowItems<FormattedViewAction>& formattedViewItems() {
    static constexpr WindowItems<FormattedViewAction> items{MenuBar, EditMenu, {}, {}, {}};
    return items;
}

}  // namespace tessarin
