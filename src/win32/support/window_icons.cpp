#include "win32/support/window_icons.h"

namespace tessarin::win {

bool WindowIcons::load(HWND window, const std::filesystem::path& file, const std::function<void(HICON small)>& alsoShow) {
    UniqueIcon big(static_cast<HICON>(
        LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    UniqueIcon small(static_cast<HICON>(LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE)));
    if (!big || !small) return false;
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    if (alsoShow) alsoShow(small.get());
    // The new icons are shown everywhere now; the old ones can go.
    big_ = std::move(big);
    small_ = std::move(small);
    return true;
}

}  // namespace tessarin::win
