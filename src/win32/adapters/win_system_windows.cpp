/*
 * Thin wrappers over Win32 for acting on other programs' top-level windows: finding them by class,
 * posting commands, restoring or minimising them, listing visible ones in z-order, opening a
 * folder and broadcasting settings changes. A WindowId carries the HWND value itself, so ids
 * returned here can be passed straight back into the other methods.
 */
#include "win32/adapters/win_system_windows.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include "win32/support/wide.h"

namespace tessarin::win {

namespace {
// The inverse of the reinterpret_cast used when ids are handed out below.
HWND toHwnd(WindowId id) { return reinterpret_cast<HWND>(id); }
}  // namespace

std::vector<WindowId> WinSystemWindows::windowsOfClass(const std::u16string& className) {
    // The callback lambda has no captures, so it can convert to a plain function pointer; the
    // search state travels through the LPARAM instead.
    struct Search {
        const wchar_t* name;
        std::vector<WindowId> found;
    } search{wide(className), {}};
    EnumWindows(
        [](HWND window, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            wchar_t cls[256];
            // The class name comparison ignores case.
            if (GetClassNameW(window, cls, 256) > 0 && lstrcmpiW(cls, s->name) == 0)
                s->found.push_back(reinterpret_cast<WindowId>(window));
            // TRUE keeps the enumeration going, so every top-level window is checked.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void WinSystemWindows::postCommand(WindowId window, int command) {
    // Posted rather than sent: returns without waiting for the target to handle the command.
    PostMessageW(toHwnd(window), WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void WinSystemWindows::showNormal(WindowId window) { ShowWindow(toHwnd(window), SW_SHOWNORMAL); }

void WinSystemWindows::openFolderMinimised(const std::filesystem::path& folder) {
    // The folder window opens minimised and does not take the focus; the result is not checked.
    ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWMINNOACTIVE);
}

void WinSystemWindows::announceSettingsChanged(bool colours) {
    // The wallpaper set again, with the change announced: the desktop redraws with the settings.
    wchar_t wallpaper[MAX_PATH] = {};
    if (SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, wallpaper, 0))
        SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, wallpaper, SPIF_SENDCHANGE);
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST | SHCNF_FLUSH, nullptr, nullptr);
    // Each window gets at most 1000 ms and hung ones are skipped, so a frozen program cannot block
    // the broadcast for long.
    if (colours) SendMessageTimeoutW(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0, SMTO_ABORTIFHUNG, 1000, nullptr);
}

std::vector<WindowId> WinSystemWindows::visibleWindowsFrom(WindowId first) {
    std::vector<WindowId> out;
    // Walks down the z-order from first, which is itself included when visible; a null first gives
    // an empty list.
    for (HWND w = toHwnd(first); w; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w)) out.push_back(reinterpret_cast<WindowId>(w));
    return out;
}

void WinSystemWindows::postMinimise(WindowId window) {
    PostMessageW(toHwnd(window), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

}  // namespace tessarin::win
