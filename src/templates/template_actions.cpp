/*
 * Holds, as constant tables, the TemplateAction and caption of each menu entry, tool button and
 * button under the boxes; separator() gives an empty item between groups. templateWindowItems
 * hands all of these tables to the window at once. Every action appears in at least one table, and
 * DeleteAsked and EditLabel appear only in the tree's pop-up.
 */
#include "templates/template_actions.h"

namespace tessarin {

namespace {

using enum TemplateAction;

constexpr TemplateItem FileMenu[] = {item(OpenDataFolder, u"打开 分类模板data 文件夹"), separator(),
                                     item(HideWindow, u"关闭")};
// One action may sit in several tables under different captions; AddSibling, for example, also
// appears in the pop-up and among the buttons.
constexpr TemplateItem EditMenu[] = {
    item(AddSibling, u"添加同级节点"), item(AddChild, u"添加子节点"), item(Delete, u"删除当前节点"), separator(),
    item(Rename, u"修改当前节点名称（不包括节点数据）"), item(SaveData, u"修改当前节点数据（不包括节点名称）"),
    item(AppendData, u"添加数据到当前节点数据尾后（不含名称）"), separator(),
    item(ClearBoth, u"清空名称框和数据框"), item(ClearName, u"清空名称框"), item(ClearData, u"清空数据框"), separator(),
    item(PasteData, u"从剪贴板粘贴到数据框"), item(PasteName, u"从剪贴板粘贴到名称框")};
constexpr TemplateItem CopyMenu[] = {
    item(CopyName, u"复制当前节点名称"), item(CopyData, u"复制当前节点数据（不含名称）"), separator(),
    item(CopyDataToList, u"复制当前节点数据并添加到主列表框"),
    item(CopyDataToFavourites, u"复制当前节点数据并添加到固定条目")};
constexpr TemplateItem NodeMenu[] = {item(FoldCurrent, u"折叠当前节点"), item(UnfoldCurrent, u"展开当前节点"),
                                     item(FoldAll, u"折叠全部节点"),     item(UnfoldAll, u"展开全部节点"),
                                     separator(),                        item(Initialise, u"初始化根节点")};
constexpr TemplateItem OptionMenu[] = {item(DisplayOption, u"始终显示节点所含名称和数据"),
                                       item(ConfirmOption, u"删除节点需要先确认"), separator(),
                                       item(TreeFont, u"节点树框字体大小。。。"), item(DataFont, u"数据框字体大小。。。")};
constexpr TemplateMenu MenuBar[] = {{u"文件", FileMenu}, {u"编辑", EditMenu}, {u"复制", CopyMenu},
                                    {u"节点", NodeMenu}, {u"设置", OptionMenu}};

// The pop-up deletes through DeleteAsked, so a confirmation can apply here, while the menu bar and
// the tool bar use Delete, which never asks.
constexpr TemplateItem Popup[] = {item(AddSibling, u"添加节点"),      item(AddChild, u"添加子节点"),
                                  item(DeleteAsked, u"删除当前节点"), item(EditLabel, u"编辑当前节点名称"),
                                  separator(),                        item(CopyName, u"复制名称"),
                                  item(CopyData, u"复制数据")};

constexpr TemplateItem ToolBar[] = {item(Initialise, u"初始化"), item(FoldCurrent, u"折叠当前节点"),
                                    item(Delete, u"删除当前节点"), item(ClearBoth, u"清空显示框"),
                                    item(PasteData, u"粘贴数据"),  item(CopyData, u"复制数据")};

constexpr TemplateItem Buttons[] = {item(AddSibling, u"添加同级节点"), item(AddChild, u"添加子节点"),
                                    item(SaveData, u"修改当前节点数据")};

}  // namespace

const WindowItems<TemplateAction>& templateWindowItems() {
    // The tables sit at namespace scope and the result is a static constant, so what the window
    // receives stays valid for the program's whole life; the last member is left empty.
    static constexpr WindowItems<TemplateAction> items{MenuBar, Popup, ToolBar, Buttons, {}};
    return items;
}

}  // namespace tessarin
