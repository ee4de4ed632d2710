#pragma once
#include <windows.h>

namespace tessarin::win {

// Registers a window class of this module once: later calls (a second window of the kind, a
// test that creates it again) find it registered. Arrow cursor; a null background leaves the
// painting to the window. False when the system refuses.
bool registerWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background = nullptr, HICON icon = nullptr);

// The dialog face colour as a class background.
inline HBRUSH buttonFaceBackground() { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)); }

}  // namespace tessarin::win
