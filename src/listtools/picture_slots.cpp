/*
 * Keeps the ten picture slots in Empty, Used or Locked state with a round-robin pointer that picks
 * which used slot a new picture replaces, and tells which slot-menu items apply. The window layout
 * maps slots to boxes and labels and points back to slots, fitPicture scales a picture into a box,
 * and deviceIndependentBitmap turns a picture into the header and rows put on the clipboard.
 */
#include "listtools/picture_slots.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tessarin {

SlotLabel slotLabel(SlotState state) {
    switch (state) {
    case SlotState::Used:
        return {u"已用", false};
    case SlotState::Locked:
        return {u"已锁定", true};
    case SlotState::Empty:
        break;
    }
    return {u"空", false};
}

int PictureSlots::choose() const {
    // Example: all used and next_ at 3 gives slot 3; with 3 locked, slot 4; with 3 to 9 locked,
    // the third loop returns 0.
    for (int i = 0; i < Count; ++i)
        if ((*this)[i].state == SlotState::Empty) return i;
    for (int i = next_; i < Count; ++i)
        if ((*this)[i].state == SlotState::Used) return i;
    for (int i = 0; i < next_; ++i)
        if ((*this)[i].state == SlotState::Used) return i;
    return -1;
}

int PictureSlots::store(Picture picture) {
    const int slot = choose();
    if (slot < 0) return -1;
    // The pointer moves past the chosen slot even when it was empty: storing into slot 9 sets it
    // to 0.
    next_ = (slot + 1) % Count;
    slots_[static_cast<std::size_t>(slot)] = {SlotState::Used, std::move(picture)};
    return slot;
}

void PictureSlots::remove(int slot) {
    if (valid(slot)) slots_[static_cast<std::size_t>(slot)] = {};
}

void PictureSlots::lock(int slot) {
    // Only Used becomes Locked; an empty slot cannot be locked.
    if (valid(slot) && (*this)[slot].state == SlotState::Used) slots_[static_cast<std::size_t>(slot)].state = SlotState::Locked;
}

void PictureSlots::unlock(int slot) {
    if (valid(slot) && (*this)[slot].state == SlotState::Locked) slots_[static_cast<std::size_t>(slot)].state = SlotState::Used;
}

void PictureSlots::lockAll() {
    for (int i = 0; i < Count; ++i) lock(i);
}

void PictureSlots::unlockAll() {
    for (int i = 0; i < Count; ++i) unlock(i);
}

void PictureSlots::removeAll() {
    slots_ = {};
    next_ = 0;
}

void PictureSlots::removeUnlocked() {
    for (int i = 0; i < Count; ++i)
        if ((*this)[i].state == SlotState::Used) remove(i);
}

void PictureSlots::swap(int a, int b) {
    if (!valid(a) || !valid(b) || a == b) return;
    std::swap(slots_[static_cast<std::size_t>(a)], slots_[static_cast<std::size_t>(b)]);
}

SlotMenuState PictureSlots::menuState(int slot) const {
    if (!valid(slot)) return {};
    switch ((*this)[slot].state) {
    case SlotState::Used:
        // Fields are remove, lock, unlock, saveAs: used offers remove, lock, save; locked offers
        // remove, unlock, save; empty or invalid offers nothing.
        return {true, true, false, true};
    case SlotState::Locked:
        return {true, false, true, true};
    case SlotState::Empty:
        break;
    }
    return {};
}

Rect PictureWindowLayout::box(int slot) {
    // Example: slot 7 is column 2, row 1, so its box runs from x 304 to 434 and y 213 to 318.
    const int column = slot % 5, row = slot / 5;
    const int left = Left + column * ColumnStep, top = Top + row * RowStep;
    return {left, top, left + BoxWidth, top + BoxHeight};
}

Rect PictureWindowLayout::label(int slot) {
    const Rect b = box(slot);
    const int left = b.left + LabelIndent, top = b.bottom + LabelGap;
    return {left, top, left + LabelWidth, top + LabelHeight};
}

int PictureWindowLayout::slotAt(Point p) {
    for (int i = 0; i < PictureSlots::Count; ++i) {
        const Rect b = box(i);
        // Boxes are half open, and the gaps between them (10 pixels across, 60 down) give -1.
        if (p.x >= b.left && p.x < b.right && p.y >= b.top && p.y < b.bottom) return i;
    }
    return -1;
}

Rect fitPicture(int width, int height, const Rect& box) {
    if (width <= 0 || height <= 0 || box.width() <= 0 || box.height() <= 0) return {box.left, box.top, box.left, box.top};
    // Compare width / height with box.width / box.height without rounding.
    const long long w = width, h = height, bw = box.width(), bh = box.height();
    int drawnWidth = 0, drawnHeight = 0;
    // Products in long long cannot overflow. Example: 400 × 200 in 130 × 105: 42000 ≥ 26000, so
    // the width fills the box and the height is (26000 + 200) / 400 = 65, placed 20 pixels down.
    if (w * bh >= h * bw) {  // wider than the box: the width fills it
        drawnWidth = box.width();
        // Adding w / 2 rounds to nearest; the minimum of 1 keeps a very thin picture visible.
        drawnHeight = static_cast<int>(std::max<long long>(1, (h * bw + w / 2) / w));
    } else {
        drawnHeight = box.height();
        drawnWidth = static_cast<int>(std::max<long long>(1, (w * bh + h / 2) / h));
    }
    const int left = box.left + (box.width() - drawnWidth) / 2;
    const int top = box.top + (box.height() - drawnHeight) / 2;
    return {left, top, left + drawnWidth, top + drawnHeight};
}

namespace {
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(b, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

Bytes deviceIndependentBitmap(const Picture& picture) {
    const auto width = static_cast<std::uint32_t>(std::max(picture.width, 0));
    const auto height = static_cast<std::uint32_t>(std::max(picture.height, 0));
    const std::size_t count = static_cast<std::size_t>(width) * height;
    // A negative size counts as zero; a zero size, no pixels or a buffer shorter than width ×
    // height gives an empty result, which putOnClipboard takes as failure.
    if (count == 0 || !picture.pixels || picture.pixels->size() < count) return {};
    Bytes out;
    out.reserve(40 + count * 4);
    put32(out, 40);          // biSize
    put32(out, width);
    put32(out, height);      // positive: rows bottom up, as every reader understands
    put16(out, 1);           // planes
    put16(out, 32);          // bits per pixel
    put32(out, 0);           // BI_RGB
    put32(out, static_cast<std::uint32_t>(count * 4));
    for (int i = 0; i < 4; ++i) put32(out, 0);  // resolution and colour table: none
    const std::size_t header = out.size(), rowBytes = static_cast<std::size_t>(width) * 4;
    out.resize(header + count * 4);
    // Pixels are little-endian 32-bit values on every target: a row is copied as it is.
    const std::uint32_t* pixels = picture.pixels->data();
    // Source row 0 is the top, so row r goes to output row height − 1 − r.
    for (std::uint32_t row = 0; row < height; ++row)
        std::memcpy(out.data() + header + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    pixels + static_cast<std::size_t>(row) * width, rowBytes);
    return out;
}

}  // namespace tessarin
