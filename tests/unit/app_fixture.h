// The whole program over fakes: an App in a temporary AppFolder, with clipboard notifications
// arriving through the fake event loop as they arrive through the message loop.
#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fakes/fake_system.h"
#include "app/app.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_ui.h"
#include "fakes/fake_viewer_chain.h"
#include "fakes/iconv_codepage.h"

namespace tessarin::testing {

// A unique folder below the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> serial{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() /
                ("tessarin_test_" + std::to_string(stamp) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct ChainIds {
    WindowId self = 100;
    WindowId application = 100;
    WindowId next = 200;  // the viewer that joined before the program
};

class AppFixture : public fakes::FakeSystem {
public:
    explicit AppFixture(ChainIds ids = {}) : FakeSystem(ids.self, ids.application) {
        // Sounds play only when their file exists: give every cue the captures use a file.
        const auto sounds = folder.path() / u"音效";
        std::filesystem::create_directories(sounds);
        for (const char16_t* name : {u"拒绝添加重复.wav", u"增加条目.wav", u"出错.wav", u"鸟叫.wav",
                                     u"托盘菜单剪切板监视无效.wav"})
            touch(sounds / name);
        chain.setNext(ids.next);
        app = std::make_unique<App>(Ports{clipboard, chain, loop, sound, dialogs, view, codepage},
                                    AppPaths{folder.path()});
        clipboard.onChanged = [this] { app->monitor.onDrawClipboard(); };
        app->start();
        loop.runPending();
        sound.played.clear();
        chain.calls.clear();
    }
    ~AppFixture() { clipboard.onChanged = nullptr; }

    static void touch(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).flush();
    }

    // Another program copies a text; its notification is handled.
    void copy(const std::u16string& text) {
        clipboard.externalCopyText(text);
        loop.runPending();
    }
    // The clipboard changes without any notification (a viewer broke the chain).
    void copyUnnoticed(const std::u16string& text) {
        auto handler = std::move(clipboard.onChanged);
        clipboard.onChanged = nullptr;
        clipboard.externalCopyText(text);
        clipboard.onChanged = std::move(handler);
    }

    std::vector<std::u16string> rowTexts() const {
        std::vector<std::u16string> out;
        for (const HistoryEntry& e : app->store.rows()) out.push_back(e.str());
        return out;
    }
    std::vector<std::u16string> archiveTexts() const {
        std::vector<std::u16string> out;
        for (const ArchivedEntry& a : app->store.archive()) out.push_back(*a.text);
        return out;
    }
    int passOns() const {
        int n = 0;
        for (const std::string& c : chain.calls) n += c.rfind("passOn", 0) == 0;
        return n;
    }
    bool played(const std::u16string& name) const {
        for (const auto& p : sound.played)
            if (p == name) return true;
        return false;
    }
    bool runCommand(const std::string& id) { return app->commands.run(id); }

    TempFolder folder;
    std::unique_ptr<App> app;
};

}  // namespace tessarin::testing
