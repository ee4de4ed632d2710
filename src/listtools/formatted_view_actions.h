#pragma once
// The menus of the formatted view "用带格式的浏览器查看当前文本" as data: the menu "  文件  " (the
// formatted view's files) and the editor's pop-up menu (the editor's own editing).
#include <cstdint>

#include "platform/window_items.h"

namespace tessarin {

enum class FormattedViewAction : std::uint8_t {
    OpenHtml,     // 打开 htm文件
    SaveHtml,     // 另存为 htm文件 。。。
    OpenStream,   // 打开流文件
    SaveStream,   // 另存为流文件。。。
    Undo,         // 撤销
    Cut,          // 剪切
    Copy,         // 复制
    Paste,        // 粘贴
    Delete,       // 删除
    SelectAll,    // 全选
};
inline constexpr int FormattedViewActionCount = static_cast<int>(FormattedViewAction::SelectAll) + 1;

const WindowItems<FormattedViewAction>& formattedViewItems();

}  // namespace tessarin
