#pragma once
#include <windows.h>

#include <array>
#include <memory>

#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "win32/support/later.h"
#include "win32/support/unique_resource.h"
#include "win32/support/window_class.h"
#include "win32/windows/action_items.h"

namespace tessarin {
class PictureCapture;
}  // namespace tessarin

namespace tessarin::win {

// The picture window "查看剪切板中的图片数据": ten slots with their thumbnails and labels, a menu
// bar, the slot menu and the "全部删除" button. It stays on top of other windows and draws what
// the picture capture holds; what a press, a drag or a menu item does is the capture's. Made the
// first time it is shown, and kept, hidden or shown, for the program's life.
class PictureWindowFrame final : public PictureWindow {
public:
    PictureWindowFrame(Later<PictureCapture> capture, Dialogs& dialogs, HWND owner, HFONT font);
    ~PictureWindowFrame() override;
    PictureWindowFrame(const PictureWindowFrame&) = delete;
    PictureWindowFrame& operator=(const PictureWindowFrame&) = delete;

    // Shown centred on the main window.
    void show() override;
    // Draws again; thumbnails of pictures that left their slot are dropped.
    void slotsChanged() override;
    // Null until the window has been shown.
    HWND hwnd() const { return hwnd_; }
    // The client point (at this window's scale) at the middle of a slot's box.
    POINT slotCentre(int slot) const;

private:
    friend PictureWindowFrame* windowObject<PictureWindowFrame>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<PictureWindowFrame>(HWND, UINT, WPARAM, LPARAM);
    void create();
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void paint(HDC dc);
    HBITMAP thumbnail(int slot, SIZE size);
    int scaled(int value) const { return MulDiv(value, dpi_, 96); }
    int slotAt(LPARAM clientPoint) const;
    void showSlotMenu(int slot, POINT screen);

    Later<PictureCapture> capture_;
    Dialogs& dialogs_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    HWND clearButton_ = nullptr;
    HFONT font_;
    int dpi_ = 96;
    ActionItems actions_;
    struct Thumbnail {
        const void* pixels = nullptr;  // the picture it was made from
        SIZE size{};
        UniqueBitmap bitmap;
    };
    std::array<Thumbnail, 10> thumbnails_;
    int dragFrom_ = -1;
};

}  // namespace tessarin::win
