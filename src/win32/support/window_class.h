#pragma once
#include <windows.h>

namespace tessarin::win {

// Registers a window class of this module once: later calls (a second window of the kind, a
// test that creates it again) find it registered. Arrow cursor; a null background leaves the
// painting to the window. False when the system refuses.
bool registerWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background = nullptr, HICON icon = nullptr);

// The object a window procedure serves: the creation parameter, kept with the window when it is
// created (and its handle stored in `handle`), read back for every later message. Null for the
// messages that come before WM_NCCREATE.
template <typename T>
T* windowObject(HWND hwnd, UINT message, LPARAM lparam, HWND T::*handle) {
    if (message != WM_NCCREATE) return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->*handle = hwnd;
    return self;
}

// The dialog face colour as a class background.
inline HBRUSH buttonFaceBackground() { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)); }

}  // namespace tessarin::win
