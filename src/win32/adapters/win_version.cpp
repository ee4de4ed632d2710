/*
 * Finds the running Windows version from the kernel's own report and turns its platform and
 * major/minor numbers into a name through windowsName.
 */
#include "win32/adapters/win_version.h"

#include <windows.h>

#include "core/lifecycle.h"

namespace tessarin::win {

std::u16string windowsNameOfSystem() {
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // Looked up at run time from ntdll rather than linked.
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    auto rtlGetVersion = ntdll ? reinterpret_cast<RtlGetVersionFn>(GetProcAddress(ntdll, "RtlGetVersion")) : nullptr;
    // A missing or failing RtlGetVersion yields the name for an unknown platform, version 0.0.
    if (!rtlGetVersion || rtlGetVersion(&info) != 0) return windowsName(WinPlatform::Other, 0, 0);
    WinPlatform platform = WinPlatform::Other;
    // Platform ids other than the three known ones stay Other.
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s: platform = WinPlatform::Win32s; break;
    case VER_PLATFORM_WIN32_WINDOWS: platform = WinPlatform::Windows9x; break;
    case VER_PLATFORM_WIN32_NT: platform = WinPlatform::NT; break;
    default: break;
    }
    return windowsName(platform, static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion));
}

}  // namespace tessarin::win
