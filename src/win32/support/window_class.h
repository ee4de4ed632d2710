#pragma once
#include <windows.h>

#include <exception>
#include <functional>
#include <utility>

#include "platform/dialogs.h"

namespace tessarin::win {

// Registers a window class of this module once: later calls (a second window of the kind, a
// test that creates it again) find it registered. Arrow cursor; a null background leaves the
// painting to the window. False when the system refuses.
bool registerWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background = nullptr, HICON icon = nullptr);

// The object a window procedure serves: the creation parameter, kept with the window when it is
// created (and its handle stored in its `hwnd_`), read back for every later message. Null for the
// messages that come before WM_NCCREATE.
template <typename T>
T* windowObject(HWND hwnd, UINT message, LPARAM lparam) {
    if (message != WM_NCCREATE) return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
    return self;
}

// The boundary of every message handler: an exception that leaves it is shown in the standard
// error box, and the message counts as answered.
template <typename Handler>
LRESULT guardedMessage(Dialogs& dialogs, Handler&& handler) {
    try {
        return std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        dialogs.showError(e);
        return 0;
    }
}

// The window procedure of a window class T: its messages go to `T::handle` once the window has
// been created with `this` as its creation parameter. A window that reports errors (it has
// `dialogs_`, a reference or a pointer) handles every message inside the error boundary. T befriends it:
//     friend LRESULT CALLBACK windowProcFor<T>(HWND, UINT, WPARAM, LPARAM);
template <typename T>
LRESULT CALLBACK windowProcFor(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    T* self = windowObject<T>(hwnd, message, lparam);
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    const auto handle = [&] { return self->handle(message, wparam, lparam); };
    if constexpr (requires { self->dialogs_.showError(std::declval<const std::exception&>()); }) {
        return guardedMessage(self->dialogs_, handle);
    } else if constexpr (requires { self->dialogs_->showError(std::declval<const std::exception&>()); }) {
        // A window made before the program's dialogs has them later.
        return self->dialogs_ ? guardedMessage(*self->dialogs_, handle) : handle();
    } else {
        return handle();
    }
}

// A child control of `parent` with its control id and font (none: the system's), visible, placed
// later by the window's layout.
HWND createChild(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id, HFONT font,
                 DWORD exStyle = 0);

// The dialog face colour as a class background.
inline HBRUSH buttonFaceBackground() { return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)); }

}  // namespace tessarin::win
