#pragma once
#include <windows.h>

namespace tessarin::win {

// Moves `window` (its size kept) to the middle of `owner`, its title bar within the owner's
// monitor; `zOrder` is where it goes among the windows (HWND_TOPMOST for the secondary windows
// that stay on top, nullptr to keep its place) and `flags` more SetWindowPos flags.
void centreOnOwner(HWND window, HWND owner, HWND zOrder = HWND_TOPMOST, UINT flags = 0);

}  // namespace tessarin::win
