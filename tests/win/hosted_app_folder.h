#pragma once
// A temporary AppFolder for hosting the program in a test: it gets the shipped settings file and
// favourites file, as an installed program has them (without them the start-up would stop at a
// missing-file box).
#include <windows.h>

#include <filesystem>

#include "core/options.h"
#include "core/settings_file.h"
#include "win32/adapters/win_codepage.h"

namespace tessarin::wintest {

// The folder of win_tests.exe, where the helper programs and the built AppFolder lie.
inline std::filesystem::path testsFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, n)).parent_path();
}

inline std::filesystem::path builtAppFolder() { return testsFolder() / L"AppFolder"; }

inline void prepareAppFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::error_code ec;
    if (!std::filesystem::exists(folder / L"set"))
        std::filesystem::copy_file(builtAppFolder() / L"set", folder / L"set", ec);
    // And its favourites file (start-up reads it).
    const std::filesystem::path favourites = std::filesystem::path(L"固定条目") / L"固定条目.txt";
    if (!std::filesystem::exists(folder / favourites)) {
        std::filesystem::create_directories(folder / favourites.parent_path(), ec);
        std::filesystem::copy_file(builtAppFolder() / favourites, folder / favourites, ec);
    }
}

// A fresh copy of the built AppFolder for a test that starts the program itself, with default
// settings but no tray icon (removing a tray icon blocks for seconds under Wine).
inline void copyBuiltAppFolder(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::copy(builtAppFolder(), folder, std::filesystem::copy_options::recursive);
    Options options;
    options.trayIconShown = false;
    writeSettingsFile(folder / L"set", options, win::WinCodepage());
}

}  // namespace tessarin::wintest
