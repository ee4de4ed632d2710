#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>

namespace tessarin::win {

// Owns one system resource and frees it with Deleter when it goes: move-only, like unique_ptr for
// values that are not pointers to objects. The value that means "nothing held" is H{} unless the
// deleter names another with a static none() (CreateFile answers INVALID_HANDLE_VALUE, not null).
template <typename H, typename Deleter>
class UniqueResource {
public:
    static H none() noexcept {
        if constexpr (requires { Deleter::none(); }) {
            return Deleter::none();
        } else {
            return H{};
        }
    }

    UniqueResource() noexcept = default;
    explicit UniqueResource(H value) noexcept : value_(value) {}
    ~UniqueResource() { reset(); }
    UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;

    H get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return !(value_ == none()); }
    // Hands the resource to whoever frees it now (the clipboard, a window); nothing is freed.
    [[nodiscard]] H release() noexcept { return std::exchange(value_, none()); }
    // Frees what is held and holds `value` instead.
    void reset(H value = none()) noexcept {
        const H old = std::exchange(value_, value);
        if (!(old == none()) && !(old == value)) Deleter{}(old);
    }

private:
    H value_ = none();
};

// A deleter that calls the system's own function for freeing the kind.
template <auto Free>
struct SystemDeleter {
    template <typename H>
    void operator()(H value) const noexcept {
        Free(value);
    }
};

// Fonts, brushes, pens, bitmaps. Never delete an object while it is selected into a DC (see
// SelectedObject) or set on a control that still draws with it.
template <typename T>
using UniqueGdiObject = UniqueResource<T, SystemDeleter<&DeleteObject>>;
using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueBrush = UniqueGdiObject<HBRUSH>;
using UniqueBitmap = UniqueGdiObject<HBITMAP>;
// Memory DCs from CreateCompatibleDC (window DCs: WindowDC).
using UniqueMemoryDC = UniqueResource<HDC, SystemDeleter<&DeleteDC>>;

// Icons from CreateIcon or LoadImage without LR_SHARED (shared icons belong to the system).
using UniqueIcon = UniqueResource<HICON, SystemDeleter<&DestroyIcon>>;

// A menu not attached to a window or a parent menu: those destroy theirs themselves.
using UniqueMenu = UniqueResource<HMENU, SystemDeleter<&DestroyMenu>>;

using UniqueHook = UniqueResource<HHOOK, SystemDeleter<&UnhookWindowsHookEx>>;

// Image lists of tree and list controls; a control does not free the list it is given.
using UniqueImageList = UniqueResource<HIMAGELIST, SystemDeleter<&ImageList_Destroy>>;

// Kernel handles that are null when missing: processes, threads, events, mappings.
using UniqueHandle = UniqueResource<HANDLE, SystemDeleter<&CloseHandle>>;

// Kernel handles that are INVALID_HANDLE_VALUE when missing: files from CreateFile.
struct FileHandleDeleter : SystemDeleter<&CloseHandle> {
    static HANDLE none() noexcept { return INVALID_HANDLE_VALUE; }
};
using UniqueFileHandle = UniqueResource<HANDLE, FileHandleDeleter>;

// A global memory block until it is handed to the system (release()).
using UniqueHGlobal = UniqueResource<HGLOBAL, SystemDeleter<&GlobalFree>>;

using UniqueGlobalAtom = UniqueResource<ATOM, SystemDeleter<&GlobalDeleteAtom>>;

// A library loaded with LoadLibrary (the rich-text editor's msftedit.dll).
using UniqueModule = UniqueResource<HMODULE, SystemDeleter<&FreeLibrary>>;
// GlobalAddAtom: empty when the system refuses.
UniqueGlobalAtom addGlobalAtom(const std::u16string& name);

// A global hotkey of a window (or of the thread when the window is null); id -1 is none.
struct HotkeyId {
    HWND window = nullptr;
    int id = -1;
    bool operator==(const HotkeyId&) const = default;
};
struct HotkeyDeleter {
    void operator()(HotkeyId hotkey) const noexcept { UnregisterHotKey(hotkey.window, hotkey.id); }
};
using HotkeyRegistration = UniqueResource<HotkeyId, HotkeyDeleter>;
// RegisterHotKey without auto-repeat (a held key fires once); empty when another program has
// the key.
HotkeyRegistration registerHotkey(HWND window, int id, UINT modifiers, UINT virtualKey);

// Keeps a global block locked for the life of the object.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL block) : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
    ~GlobalLockGuard() {
        if (data_) GlobalUnlock(block_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* get() const { return data_; }

private:
    HGLOBAL block_;
    void* data_;
};

// GetDC/ReleaseDC: a window's DC (the screen's for a null window) for the life of the object.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint/EndPaint inside WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintDC() { EndPaint(window_, &paint_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// SelectObject, undone when the object goes (a DC must not be released or an object deleted
// while one of ours is still selected).
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace tessarin::win
