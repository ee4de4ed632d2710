/*
 * Describes the picture window's menu bar, slot menu and button as constant tables pairing
 * PictureAction ids with their labels. pictureWindowItems hands all of them out as one WindowItems
 * value.
 */
#include "listtools/picture_actions.h"

namespace tessarin {

namespace {

using enum PictureAction;
using Item = ItemDef<PictureAction>;

constexpr Item AllSlotsMenu[] = {{LockAll, u"全部锁定"}, {UnlockAll, u"全部解锁"}, {},
                                 {RemoveAll, u"全部删除"}, {RemoveUnlocked, u"删除所有未锁定的图片"}};
constexpr ItemMenu<PictureAction> MenuBar[] = {{u"图片操作", AllSlotsMenu}};
constexpr Item SlotMenu[] = {{RemoveSlot, u"单个删除"}, {LockSlot, u"锁定"}, {UnlockSlot, u"解锁"}, {}, {SaveSlotAs, u"另存为"}};
constexpr Item Buttons[] = {{RemoveAll, u"全部删除"}};

}  // namespace

const WindowItems<PictureAction>& pictureWindowItems() {
    // This is a function-local static constexpr, so every caller gets a reference to the same
    // object, built at compile time.
    static constexpr WindowItems<PictureAction> items{MenuBar, SlotMenu, {}, Buttons, {}};
    return items;
}

}  // namespace tessarin
