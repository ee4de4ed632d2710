#pragma once
// tessarin.exe as a process of its own in a Windows test: a failure of the test when it does not
// start, and the private AppFolder it starts from.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/options.h"
#include "core/settings_file.h"
#include "hosted_app_folder.h"
#include "running_program.h"
#include "win32/adapters/win_codepage.h"

namespace tessarin::wintest {

// The program, with a failure of the test when it did not start.
struct Program : RunningProgram {
    explicit Program(const std::filesystem::path& folder) : RunningProgram(folder) {
        if (!error.empty()) ADD_FAILURE() << error;
    }
    Program(DWORD pid, HWND window) : RunningProgram(pid, window) {}
};

// A private copy of the built AppFolder, named after the running test, for a program started as
// a process of its own, with these settings. They have no tray icon: removing one blocks for
// seconds under Wine.
inline std::filesystem::path copyOfBuiltAppFolder(const std::string& prefix, Options options = {}) {
    namespace fs = std::filesystem;
    if (!fs::exists(builtAppFolder() / L"tessarin.exe")) ADD_FAILURE() << "no tessarin.exe in the built AppFolder";
    // A parameterised test's name holds a '/': one folder, not two.
    std::string name = prefix + testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const fs::path folder = fs::temp_directory_path() / name;
    fs::remove_all(folder);
    fs::copy(builtAppFolder(), folder, fs::copy_options::recursive);
    fs::remove(folder / L"temp.txt");
    options.trayIconShown = false;
    writeSettingsFile(folder / L"set", options, win::WinCodepage());
    return folder;
}

// The settings of a program whose windows are driven by messages: no hint box follows a click.
inline Options withoutClickHint() {
    Options options;
    options.clickHint = false;
    return options;
}

}  // namespace tessarin::wintest
