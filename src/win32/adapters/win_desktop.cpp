#include "win32/adapters/win_desktop.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace tessarin::win {

WindowId WinDesktop::foregroundWindow() { return reinterpret_cast<WindowId>(GetForegroundWindow()); }

WindowId WinDesktop::windowFromPoint(Point screen) {
    return reinterpret_cast<WindowId>(WindowFromPoint(POINT{screen.x, screen.y}));
}

bool WinDesktop::setForegroundWindow(WindowId window) {
    HWND target = reinterpret_cast<HWND>(window);
    HWND top = target ? GetAncestor(target, GA_ROOT) : nullptr;
    if (!top) top = target;
    const bool front = SetForegroundWindow(top) != FALSE;
    if (target == top || !IsWindow(target)) return front;
    // A field of a form: its window comes to the front and the field takes the keyboard focus,
    // which belongs to the field's thread (shared while it is set).
    const DWORD owner = GetWindowThreadProcessId(target, nullptr);
    const DWORD self = GetCurrentThreadId();
    const bool attached = owner != self && AttachThreadInput(self, owner, TRUE);
    SetFocus(target);
    if (attached) AttachThreadInput(self, owner, FALSE);
    return front;
}

std::optional<Point> WinDesktop::caretPosition() {
    HWND foreground = GetForegroundWindow();
    if (!foreground) return std::nullopt;
    const DWORD target = GetWindowThreadProcessId(foreground, nullptr);
    const DWORD self = GetCurrentThreadId();
    // The caret belongs to the thread's input state: share it while reading.
    const bool attached = target != self && AttachThreadInput(self, target, TRUE);
    POINT caret{};
    std::optional<Point> result;
    HWND focus = GetFocus();
    if (GetCaretPos(&caret) && focus && ClientToScreen(focus, &caret)) result = Point{caret.x, caret.y};
    if (attached) AttachThreadInput(self, target, FALSE);
    return result;
}

namespace {

// The integrity level (its mandatory label's RID) of a process token; nothing when unreadable.
std::optional<DWORD> integrityOf(HANDLE token) {
    DWORD size = 0;
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    if (size == 0) return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) return std::nullopt;
    const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
    const DWORD count = *GetSidSubAuthorityCount(label->Label.Sid);
    if (count == 0) return std::nullopt;
    return *GetSidSubAuthority(label->Label.Sid, count - 1);
}

}  // namespace

bool WinDesktop::shieldedFromOurInput(WindowId window) {
    HWND hwnd = reinterpret_cast<HWND>(window);
    DWORD pid = 0;
    if (!hwnd || !GetWindowThreadProcessId(hwnd, &pid) || pid == GetCurrentProcessId()) return false;
    HANDLE ownToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &ownToken)) return false;
    const std::optional<DWORD> own = integrityOf(ownToken);
    CloseHandle(ownToken);
    if (!own || *own >= SECURITY_MANDATORY_HIGH_RID) return false;  // we are elevated ourselves
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return false;  // unknown: type as before rather than refuse on a guess
    HANDLE token = nullptr;
    bool shielded = false;
    if (OpenProcessToken(process, TOKEN_QUERY, &token)) {
        const std::optional<DWORD> theirs = integrityOf(token);
        shielded = theirs && *theirs > *own;
        CloseHandle(token);
    } else {
        // An elevated program's token cannot be read from below: that refusal is the sign.
        shielded = GetLastError() == ERROR_ACCESS_DENIED;
    }
    CloseHandle(process);
    return shielded;
}

Rect WinDesktop::screen() {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

}  // namespace tessarin::win
