#pragma once
// Everything the template window "分类模板" offers, and its menus, tool bar and buttons as data:
// the window builds them from these tables, and each entry runs Templates::run with its action.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/window_items.h"

namespace tessarin {

enum class TemplateAction : std::uint8_t {
    AddSibling,          // 添加同级节点
    AddChild,            // 添加子节点
    Delete,              // 删除当前节点 (tool bar, "编辑": never asks)
    DeleteAsked,         // 删除当前节点 (pop-up: asks while the option is on)
    EditLabel,           // 编辑当前节点名称 (in place)
    Rename,              // 修改当前节点名称（不包括节点数据）
    SaveData,            // 修改当前节点数据（不包括节点名称）
    AppendData,          // 添加数据到当前节点数据尾后（不含名称）
    ClearBoth,           // 清空名称框和数据框
    ClearName,           // 清空名称框
    ClearData,           // 清空数据框
    PasteData,           // 从剪贴板粘贴到数据框
    PasteName,           // 从剪贴板粘贴到名称框
    CopyName,            // 复制当前节点名称
    CopyData,            // 复制当前节点数据（不含名称）
    CopyDataToList,      // 复制当前节点数据并添加到主列表框
    CopyDataToFavourites,  // 复制当前节点数据并添加到固定条目
    FoldCurrent,         // 折叠当前节点
    UnfoldCurrent,       // 展开当前节点
    FoldAll,             // 折叠全部节点
    UnfoldAll,           // 展开全部节点
    Initialise,          // 初始化根节点
    TreeFont,            // 节点树框字体大小。。。
    DataFont,            // 数据框字体大小。。。
    DisplayOption,       // 始终显示节点所含名称和数据 (sizongxiansisuju)
    ConfirmOption,       // 删除节点需要先确认 (sancuqueren)
    OpenDataFolder,      // 打开 分类模板data 文件夹
    HideWindow,          // 关闭
};
inline constexpr int TemplateActionCount = static_cast<int>(TemplateAction::HideWindow) + 1;

using TemplateItem = ItemDef<TemplateAction>;
constexpr TemplateItem item(TemplateAction action, const char16_t* caption) { return {action, caption, nullptr}; }
constexpr TemplateItem separator() { return {}; }

using TemplateMenu = ItemMenu<TemplateAction>;

// The menu bar, the tree's pop-up menu, the tool bar and the three buttons under the boxes.
const WindowItems<TemplateAction>& templateWindowItems();

}  // namespace tessarin
