#pragma once
// The picture window "查看剪切板中的图片数据" as data: its menu "图片操作" over all slots, the slot
// menu of the slot it opened on, and the "全部删除" button.
#include <cstdint>

#include "platform/window_items.h"

namespace tessarin {

enum class PictureAction : std::uint8_t {
    LockAll,         // 全部锁定
    UnlockAll,       // 全部解锁
    RemoveAll,       // 全部删除
    RemoveUnlocked,  // 删除所有未锁定的图片
    RemoveSlot,      // 单个删除
    LockSlot,        // 锁定
    UnlockSlot,      // 解锁
    SaveSlotAs,      // 另存为
};
inline constexpr int PictureActionCount = static_cast<int>(PictureAction::SaveSlotAs) + 1;

const WindowItems<PictureAction>& pictureWindowItems();

}  // namespace tessarin
