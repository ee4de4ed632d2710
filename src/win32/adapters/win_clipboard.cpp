/*
 * Wraps the Win32 clipboard and the clipboard viewer chain. WinClipboard's format calls work on a
 * clipboard already opened through open(), which records the open in open_ so that readText can
 * read inside it without opening or closing it again; writeText calls tryOpen for itself. Data is
 * read only from global memory blocks: globalBlock refuses GDI and owner-display formats and empty
 * blocks before anything is locked. WinViewerChain forwards WM_DRAWCLIPBOARD with the parameters a
 * Hearing stored on it, and relays chain changes to another viewer.
 */
#include "win32/adapters/win_clipboard.h"

#include <cstring>
#include <stdexcept>

#include "win32/support/unique_resource.h"
#include "win32/support/wide.h"
#include "win32/adapters/win_codepage.h"

namespace tessarin::win {

namespace {

// Formats whose handle is a GDI object or belongs to the owner: GlobalLock must not see them.
bool isGdiHandleFormat(UINT format) {
    // Standard bitmap, palette, metafile and owner-display formats, and the private GDI range, are
    // not global memory; a true answer makes globalBlock return null without calling
    // GetClipboardData.
    switch (format) {
        case CF_BITMAP:
        case CF_PALETTE:
        case CF_ENHMETAFILE:
        case CF_DSPBITMAP:
        case CF_DSPENHMETAFILE:
        case CF_OWNERDISPLAY:
            return true;
        default:
            return format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST;
    }
}

HWND toHwnd(WindowId id) { return reinterpret_cast<HWND>(id); }

// Text of a global block of characters, up to the first NUL or the block's end.
template <typename Char>
std::basic_string<Char> blockText(HANDLE h) {
    // The size is taken before locking, and max counts whole characters: a 7-byte block read as
    // char16_t gives at most 3, and a block smaller than one character gives an empty string.
    const SIZE_T size = GlobalSize(h);
    GlobalLockGuard lock(h);
    if (!lock.get() || size < sizeof(Char)) return {};
    auto p = static_cast<const Char*>(lock.get());
    const std::size_t max = size / sizeof(Char);
    std::size_t n = 0;
    while (n < max && p[n] != 0) ++n;
    return std::basic_string<Char>(p, n);
}

}  // namespace

bool WinClipboard::open() {
    if (!OpenClipboard(owner_)) return false;
    open_ = true;
    return true;
}

void WinClipboard::close() {
    open_ = false;
    CloseClipboard();
}

void WinClipboard::empty() {
    if (!EmptyClipboard()) throw std::runtime_error("Cannot empty the clipboard");
}

std::vector<std::uint32_t> WinClipboard::formats() {
    std::vector<std::uint32_t> out;
    // Enumeration starts from 0 and stops when the call returns 0, which happens both at the
    // list's end and on failure.
    for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) out.push_back(f);
    return out;
}

std::u16string WinClipboard::formatName(std::uint32_t format) {
    // Names longer than 128 characters come back cut short; standard formats have no registered
    // name, so n is 0 and the result is empty.
    wchar_t buffer[129];
    const int n = GetClipboardFormatNameW(format, buffer, 129);
    if (n <= 0) return {};
    return fromWide(std::wstring_view(buffer, static_cast<std::size_t>(n)));
}

HANDLE WinClipboard::globalBlock(std::uint32_t format) {
    if (isGdiHandleFormat(format)) return nullptr;
    HANDLE h = GetClipboardData(format);
    // A block of size zero counts as no data, so globalData and globalSize give nullopt for it.
    return h && GlobalSize(h) != 0 ? h : nullptr;
}

std::optional<Bytes> WinClipboard::globalData(std::uint32_t format) {
    Bytes out;
    if (!appendGlobalData(format, out)) return std::nullopt;
    return out;
}

std::optional<std::size_t> WinClipboard::globalSize(std::uint32_t format) {
    HANDLE h = globalBlock(format);
    if (!h) return std::nullopt;
    return static_cast<std::size_t>(GlobalSize(h));
}

bool WinClipboard::appendGlobalData(std::uint32_t format, Bytes& out) {
    HANDLE h = globalBlock(format);
    if (!h) return false;
    const SIZE_T size = GlobalSize(h);
    GlobalLockGuard lock(h);
    if (!lock.get()) return false;
    auto p = static_cast<const std::uint8_t*>(lock.get());
    // The bytes go after whatever out already holds, so several formats can be gathered into one
    // buffer.
    out.insert(out.end(), p, p + size);
    return true;
}

bool WinClipboard::setGlobalData(std::uint32_t format, const Bytes& bytes) {
    // The block must be movable global memory for SetClipboardData; an empty vector skips the lock
    // and the copy.
    UniqueHGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, bytes.size()));
    if (!block) return false;
    if (!bytes.empty()) {
        GlobalLockGuard lock(block.get());
        if (!lock.get()) return false;
        std::memcpy(lock.get(), bytes.data(), bytes.size());
    }
    // Until this succeeds the UniqueHGlobal still holds the block, so every earlier return leaves
    // it with its owner.
    if (!SetClipboardData(format, block.get())) return false;
    (void)block.release();  // the clipboard owns it now
    return true;
}

std::uint32_t WinClipboard::registerFormat(const std::u16string& name) {
    return RegisterClipboardFormatW(wide(name));
}

bool WinClipboard::hasFormat(std::uint32_t format) { return IsClipboardFormatAvailable(format) != 0; }

std::optional<std::u16string> WinClipboard::readText() {
    // Inside the caller's open clipboard the read must not close it.
    Opened opened;
    if (!open_ && !(opened = tryOpen())) return std::nullopt;
    std::u16string text;
    // Unicode text is preferred and CF_TEXT is decoded through the ANSI code page. With neither
    // present the result is an empty string, not nullopt, which only failing to open gives.
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        text = blockText<char16_t>(h);
    } else if (HANDLE a = GetClipboardData(CF_TEXT)) {
        text = WinCodepage().fromAnsi(blockText<char>(a));
    }
    return text;
}

bool WinClipboard::writeText(const std::u16string& text) {
    const Opened opened = tryOpen();
    if (!opened) return false;
    empty();
    // The block takes the terminating NUL too: "ab" becomes 6 bytes.
    const Bytes block(reinterpret_cast<const std::uint8_t*>(text.c_str()),
                      reinterpret_cast<const std::uint8_t*>(text.c_str() + text.size() + 1));
    return setGlobalData(CF_UNICODETEXT, block);
}

// SetClipboardViewer answers with the viewer that was first before us, the one our notifications
// are passed on to.
WindowId WinViewerChain::join() { return reinterpret_cast<WindowId>(SetClipboardViewer(self_)); }

void WinViewerChain::leave(WindowId next) { ChangeClipboardChain(self_, toHwnd(next)); }

void WinViewerChain::notifyChainChange(WindowId to, WindowId removed, WindowId next) {
    // A null target means there is nobody to tell.
    if (to) SendMessageW(toHwnd(to), WM_CHANGECBCHAIN, static_cast<WPARAM>(removed), static_cast<LPARAM>(next));
}

WindowId WinViewerChain::head() { return reinterpret_cast<WindowId>(GetClipboardViewer()); }

void WinViewerChain::passOn(WindowId next) {
    // Sent without waiting for the answer, as the system tells the first viewer: a slow or hung
    // viewer behind the program must not hold up its captures (while waiting, every further
    // notification would nest inside the wait, and copies would pile up unread).
    if (next)
        SendNotifyMessageW(toHwnd(next), WM_DRAWCLIPBOARD, wparam_, lparam_);
}

}  // namespace tessarin::win
