/*
 * Keeps one running instance per program folder and lets a second start hand over to it. folderKey
 * turns a folder into a single capitalised spelling, resolving links and short names where the
 * system can. The lock is a named system mutex built from that key, so two starts from differently
 * spelled paths of the same folder meet on the same lock. When the lock is not won,
 * bringRunningInstanceToFront finds the other instance's main window by its class and by its
 * executable's folder key, and raises it.
 */
#include "win32/instance_lock.h"

#include <string>

#include "core/single_instance.h"

namespace tessarin::win {

namespace fs = std::filesystem;

namespace {

// The handle is opened only for its attributes, and the backup-semantics flag is what lets
// CreateFileW open a directory at all; the wide sharing flags keep other programs using the folder
// from blocking this.
std::wstring finalPath(const fs::path& folder) {
    HANDLE h = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    std::wstring path;
    if (h != INVALID_HANDLE_VALUE) {
        path.resize(32768);
        const DWORD n = GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
        // GetFinalPathNameByHandleW returns 0 on failure, or the needed size when the buffer is
        // too small; both leave the string empty so the fallback below runs. For example, n = 40
        // keeps 40 characters.
        path.resize(n < path.size() ? n : 0);
        CloseHandle(h);
    }
    if (path.empty()) {
        // No handle on the folder: its long full name is the next best spelling.
        std::wstring full(32768, L'\0');
        full.resize(GetFullPathNameW(folder.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
        path.resize(32768);
        const DWORD n = GetLongPathNameW(full.c_str(), path.data(), static_cast<DWORD>(path.size()));
        // GetLongPathNameW fails with 0 when the path does not exist, and reports a size of 32768
        // or more when it does not fit; either way the plain full name is used.
        path = n > 0 && n < 32768 ? path.substr(0, n) : full;
    }
    return path;
}

struct WindowSearch {
    std::u16string key;
    HWND found = nullptr;
};

// Called by EnumWindows for each top-level window; returning TRUE goes on to the next window, and
// FALSE stops the enumeration once the match is stored.
BOOL CALLBACK findFolderWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    wchar_t cls[64];
    if (!GetClassNameW(window, cls, 64) || wcscmp(cls, kMainWindowClass) != 0) return TRUE;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Windows of this process are skipped, so a start never finds itself.
    if (pid == GetCurrentProcessId()) return TRUE;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return TRUE;
    std::wstring exe(32768, L'\0');
    DWORD n = static_cast<DWORD>(exe.size());
    const bool named = QueryFullProcessImageNameW(process, 0, exe.data(), &n);
    CloseHandle(process);
    if (!named) return TRUE;
    exe.resize(n);
    // A window counts only when its executable lives in a folder with the same key as the one
    // searched for.
    if (folderKey(fs::path(exe).parent_path()) != search->key) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

std::u16string folderKey(const fs::path& folder) {
    std::wstring path = finalPath(folder);
    // Capitals make the key independent of how the folder's name was typed. On Windows wchar_t and
    // char16_t are both 16-bit units, so the copy below keeps each unit as it is.
    CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    return std::u16string(path.begin(), path.end());
}

InstanceLock::InstanceLock(const fs::path& folder, DWORD waitMs) {
    const std::u16string name = instanceLockName(folderKey(folder));
    mutex_ = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name.c_str()));
    if (!mutex_) {
        held_ = true;
        return;
    }
    // An abandoned lock belonged to an instance that was killed: it is ours now.
    const DWORD result = WaitForSingleObject(mutex_, waitMs);
    // Any other result, including a timeout after waitMs, leaves the lock unheld.
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

InstanceLock::~InstanceLock() {
    // Without a mutex there is nothing to release, even though held_ is true in that case.
    if (!mutex_) return;
    if (held_) ReleaseMutex(mutex_);
    CloseHandle(mutex_);
}

bool bringRunningInstanceToFront(const fs::path& folder, DWORD waitMs) {
    WindowSearch search{folderKey(folder)};
    // The running instance may still be starting (an autostart and a manual start together).
    for (DWORD waited = 0;; waited += 100) {
        // Example with waitMs = 250: windows are searched at 0, 100, 200 and 300 ms, then the loop
        // gives up. With waitMs = 0 there is a single search.
        EnumWindows(findFolderWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found || waited >= waitMs) break;
        Sleep(100);
    }
    if (!search.found) return false;
    // The asynchronous calls do not wait on the other process's window, so a hung instance cannot
    // stall this start.
    if (IsIconic(search.found))
        ShowWindowAsync(search.found, SW_RESTORE);
    else if (!IsWindowVisible(search.found))
        ShowWindowAsync(search.found, SW_SHOW);
    SetForegroundWindow(search.found);
    return true;
}

}  // namespace tessarin::win
