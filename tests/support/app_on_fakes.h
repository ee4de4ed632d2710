#pragma once
// The whole program's logic over fakes: an App in a temporary AppFolder, with clipboard
// notifications arriving through the fake event loop as they arrive through the message loop.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "fakes/fake_system.h"
#include "support/temp_folder.h"

namespace tessarin::support {

struct ChainIds {
    WindowId self = 100;
    WindowId application = 100;
    WindowId next = 200;  // the viewer that joined before the program
};

class AppOnFakes : public fakes::FakeSystem {
public:
    explicit AppOnFakes(ChainIds ids = {}) : FakeSystem(ids.self, ids.application), folder("tessarin_app") {
        // Sounds play only when their file exists: give every cue the captures use a file.
        for (const char16_t* name : {u"拒绝添加重复.wav", u"增加条目.wav", u"出错.wav", u"鸟叫.wav",
                                     u"托盘菜单剪切板监视无效.wav"})
            touch(folder / u"音效" / name);
        chain.setNext(ids.next);
        app = std::make_unique<App>(ports(), AppPaths{folder.path()});
        clipboard.onChanged = [this] { app->monitor().onDrawClipboard(); };
        app->start();
        loop.runPending();
        sound.played.clear();
        chain.calls.clear();
    }
    ~AppOnFakes() {
        clipboard.onChanged = nullptr;
        app.reset();
    }

    static void touch(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).flush();
    }
    std::filesystem::path file(const std::u16string& name) const { return folder / std::filesystem::path(name); }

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
    void addRows(std::initializer_list<std::u16string> texts) {
        for (const auto& t : texts) app->store().addRow(makeText(t));
    }

    std::vector<std::u16string> rowTexts() const {
        std::vector<std::u16string> out;
        for (const HistoryEntry& e : app->store().rows()) out.push_back(e.str());
        return out;
    }
    std::vector<std::u16string> archiveTexts() const {
        std::vector<std::u16string> out;
        for (const ArchivedEntry& a : app->store().archive()) out.push_back(*a.text);
        return out;
    }
    std::u16string clipboardText() { return clipboard.readText().value_or(u"<none>"); }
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
    bool runCommand(std::string_view name) { return app->commands().run(name); }

    TempFolder folder;
    std::unique_ptr<App> app;
};

}  // namespace tessarin::support
