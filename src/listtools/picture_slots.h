#pragma once
// The ten picture slots of the picture window and where the window shows them.
#include <array>
#include <string_view>

#include "platform/pictures.h"
#include "platform/types.h"

namespace tessarin {

enum class SlotState { Empty = 0, Used = 1, Locked = 2 };

struct PictureSlot {
    SlotState state = SlotState::Empty;
    Picture picture;  // no pixels while empty
};

// The label under a slot: "空" and "已用" in black, "已锁定" in red.
struct SlotLabel {
    std::u16string_view text;
    bool red = false;
};
SlotLabel slotLabel(SlotState state);

// Which items of the slot menu are enabled for a slot.
struct SlotMenuState {
    bool remove = false;  // "单个删除"
    bool lock = false;    // "锁定"
    bool unlock = false;  // "解锁"
    bool saveAs = false;  // "另存为"
    bool operator==(const SlotMenuState&) const = default;
};

class PictureSlots {
public:
    static constexpr int Count = 10;

    // The slot a new picture goes to (0-based): the first empty slot; else the first used slot from
    // the next-slot pointer on; else the first used slot before it. -1 when every slot is locked.
    int choose() const;
    // Puts the picture into the chosen slot and moves the pointer past it; -1 (nothing kept) when
    // every slot is locked.
    int store(Picture picture);

    const PictureSlot& operator[](int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
    // The next-slot pointer, 0-based.
    int nextSlot() const { return next_; }
    static bool valid(int slot) { return slot >= 0 && slot < Count; }

    void remove(int slot);   // becomes empty
    void lock(int slot);     // a used slot becomes locked
    void unlock(int slot);   // a locked slot becomes used
    void lockAll();
    void unlockAll();
    void removeAll();        // every slot empty, the pointer back at the first slot
    void removeUnlocked();   // used slots empty, locked ones kept
    // A slot dragged onto another: pictures and states change places.
    void swap(int a, int b);
    SlotMenuState menuState(int slot) const;

private:
    std::array<PictureSlot, Count> slots_;
    int next_ = 0;
};

// The picture window's layout: two rows of five boxes of 130 × 105 pixels, each with its label
// below it, in client coordinates at 96 DPI.
struct PictureWindowLayout {
    static constexpr int BoxWidth = 130, BoxHeight = 105;
    static constexpr int Left = 24, Top = 48, ColumnStep = 140, RowStep = 165;
    static constexpr int LabelWidth = 50, LabelHeight = 25, LabelIndent = 20, LabelGap = 10;
    static constexpr int ClientWidth = Left + 4 * ColumnStep + BoxWidth + Left;
    static constexpr int ClientHeight = Top + RowStep + BoxHeight + LabelGap + LabelHeight + 16;

    static Rect box(int slot);
    static Rect label(int slot);
    // The slot whose box holds the point; -1 outside every box.
    static int slotAt(Point point);
};

// Where a picture of this size is drawn inside the box: as large as fits, keeping its aspect
// ratio, centred. An empty picture gets an empty rectangle.
Rect fitPicture(int width, int height, const Rect& box);

// The picture as a device-independent bitmap (a BITMAPINFOHEADER and 32-bit rows bottom up), the
// form in which it goes on the clipboard; the system makes the bitmap of older programs from it.
Bytes deviceIndependentBitmap(const Picture& picture);

}  // namespace tessarin
