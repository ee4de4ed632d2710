#pragma once
// The whole program hosted in the test's thread, in a temporary AppFolder of its own that a test
// may fill before the program starts.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/app.h"
#include "hosted_app_folder.h"
#include "message_pump.h"
#include "win32/program.h"

namespace tessarin::wintest {

class HostedWindow {
public:
    // `prepare` fills the folder before the program starts (its menus are made from folders).
    explicit HostedWindow(const std::wstring& name, const std::function<void(const std::filesystem::path&)>& prepare = {})
        : folder_(std::filesystem::temp_directory_path() /
                  (L"tessarin_win_" + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                   std::to_wstring(GetTickCount64()))) {
        std::filesystem::create_directories(folder_);
        prepareAppFolder(folder_);
        if (prepare) prepare(folder_);
        window_ = std::make_unique<win::Program>(win::Program::Config{folder_, false, SW_SHOWNOACTIVATE});
        created_ = window_->create();
        pumpFor(300);  // the notification of joining the chain
    }
    ~HostedWindow() {
        window_.reset();
        pumpFor(50);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    HostedWindow(const HostedWindow&) = delete;
    HostedWindow& operator=(const HostedWindow&) = delete;

    bool created() const { return created_; }
    App& app() { return window_->app(); }
    win::Program& window() { return *window_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<win::Program> window_;
    bool created_ = false;
};

// Answers the next message box of this title with OK, from another thread.
class BoxAnswerer {
public:
    explicit BoxAnswerer(const wchar_t* title)
        : thread_([this, title] {
              for (int i = 0; i < 200 && !done_; ++i) {
                  if (HWND box = FindWindowW(L"#32770", title)) {
                      PostMessageW(box, WM_COMMAND, IDOK, 0);
                      return;
                  }
                  Sleep(50);
              }
          }) {}
    ~BoxAnswerer() {
        done_ = true;
        thread_.join();
    }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// A helper program of the tests' folder with its arguments.
inline std::wstring helperCommand(const wchar_t* exe, const std::wstring& arguments) {
    return L"\"" + (testsFolder() / exe).wstring() + L"\" " + arguments;
}

}  // namespace tessarin::wintest
