#pragma once
// The whole main window in-process over a temporary AppFolder, monitoring off, its history view
// holding a few entries: for tests of what the real controls do.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/app.h"
#include "hosted_app_folder.h"
#include "support/temp_folder.h"
#include "win32/program.h"

namespace tessarin::wintest {

inline void pumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class HostedMainWindow : public ::testing::Test {
protected:
    // `name` begins the temporary folder's name.
    void host(const std::string& name, std::initializer_list<const char16_t*> texts, int width, int height) {
        temp = std::make_unique<support::TempFolder>(name);
        folder = temp->path();
        prepareAppFolder(folder);
        window = std::make_unique<win::Program>(win::Program::Config{folder, false, SW_SHOWNORMAL});
        ASSERT_TRUE(window->create());
        App& app = window->app();
        app.options().monitoring = false;
        app.store().setKind(ListKind::History);
        app.store().clearRows();
        for (const char16_t* t : texts) app.store().addRow(makeText(t));
        app.store().refreshSessionArchive();
        window->mainWindow().rowsChanged();
        SetWindowPos(window->hwnd(), HWND_TOP, 0, 0, width, height, SWP_SHOWWINDOW);
        pumpMessages();
    }
    void TearDown() override {
        window.reset();
        pumpMessages();
        temp.reset();
    }

    std::unique_ptr<support::TempFolder> temp;
    std::filesystem::path folder;
    std::unique_ptr<win::Program> window;
};

}  // namespace tessarin::wintest
