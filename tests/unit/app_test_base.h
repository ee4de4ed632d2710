#pragma once
// The whole program's logic over fakes, with a temporary AppFolder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "fakes/fake_system.h"
#include "app/app.h"
#include "base/files.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_shell.h"
#include "fakes/fake_ui.h"
#include "fakes/fake_viewer_chain.h"
#include "fakes/iconv_codepage.h"

namespace tessarin::apptest {

class AppFixture : public ::testing::Test, public fakes::FakeSystem {
protected:
    AppFixture() {
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("tessarin_app_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir);
        app = std::make_unique<App>(Ports{clipboard, chain, loop, sound, dialogs, view, codepage, &shell},
                                    AppPaths{dir});
        clipboard.onChanged = [this] { app->monitor.onDrawClipboard(); };
        app->start();
        app->store.clearRows();  // without the start hint row
    }
    ~AppFixture() override {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path file(const std::u16string& name) const { return dir / std::filesystem::path(name); }
    void addRows(std::initializer_list<std::u16string> texts) {
        for (const auto& t : texts) app->store.addRow(makeText(t));
    }
    std::vector<std::u16string> rowTexts() const {
        std::vector<std::u16string> out;
        for (const auto& r : app->store.rows()) out.push_back(r.str());
        return out;
    }
    std::u16string clipboardText() { return clipboard.readText().value_or(u"<none>"); }

    fakes::FakeShell shell;
    std::filesystem::path dir;
    std::unique_ptr<App> app;
};

}  // namespace tessarin::apptest
