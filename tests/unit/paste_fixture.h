#pragma once
// A whole program on fakes for the paste tests: the App with fake ports, a fake target form that
// reacts to the injected keys (Ctrl+V pastes the clipboard's text into its focused field, Ctrl+C
// copies that field, Tab and Right move to the next field, Enter to the next line's first field,
// Down to the field below, Home to the line's first field), and the hooks that feed those keys
// back through the dispatcher as the program's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "fakes/fake_hooks.h"
#include "fakes/fake_input.h"
#include "fakes/fake_system.h"
#include "paste/paste_automation.h"
#include "support/temp_folder.h"

namespace tessarin::pastetest {

using namespace tessarin::fakes;

constexpr std::uint16_t F9 = 0x78;

// A form of fields in lines of `columns`.
struct FakeForm {
    int columns = 100;
    std::map<int, std::u16string> fields;
    int focus = 0;
    bool ctrl = false;
    // What each Ctrl+V pasted, in order.
    std::vector<std::u16string> pasted;

    void key(const KeyEvent& k, Clipboard& clipboard, FakeClipboard& fake) {
        if (k.vk == vk::Control) {
            ctrl = !k.up;
            return;
        }
        if (k.up) return;
        if (ctrl && k.vk == vk::V) {
            const std::u16string text = clipboard.readText().value_or(u"");
            pasted.push_back(text);
            field() += text;
        } else if (ctrl && k.vk == 'C') {
            fake.externalCopyText(field());
        } else if (k.vk == vk::Tab || k.vk == vk::Right) {
            ++focus;
        } else if (k.vk == vk::Return) {
            focus = (focus / columns + 1) * columns;
        } else if (k.vk == vk::Down) {
            focus += columns;
        } else if (k.vk == vk::Home) {
            focus = focus / columns * columns;
        }
    }
    std::u16string& field() { return fields[focus]; }
};

class PasteFixture : public ::testing::Test, public FakeSystem {
protected:
    PasteFixture() {
        std::filesystem::create_directories(folder / u"音效");
        for (const char16_t* cue : {u"报警.wav", u"按键.wav", u"粘贴.wav", u"现在跳回第一行.wav", u"开启一键连续粘贴到底.wav",
                                    u"关闭一键连续粘贴到底.wav"})
            std::ofstream(folder / u"音效" / cue) << "RIFF";
        clipboard.onChanged = [this] { app.monitor().onDrawClipboard(); };
        input.setListener([this](const KeyEvent& k) {
            form.key(k, clipboard, clipboard);
            hooks.injected(k);
        });
        app.start();
        loop.runPending();
        app.options().soundMode = 1;
    }
    ~PasteFixture() override { clipboard.onChanged = nullptr; }

    void setRows(const std::vector<std::u16string>& texts) {
        app.store().clearRows();
        for (const auto& t : texts) app.store().addRow(makeText(t));
        app.store().select(texts.empty() ? -1 : 0);
        app.paste().pastePosition = 0;
    }
    std::vector<std::u16string> rows() const {
        std::vector<std::u16string> out;
        for (int i = 0; i < app.store().count(); ++i) out.push_back(app.store().text(i));
        return out;
    }
    void command(const std::string& id) { ASSERT_TRUE(app.commands().run(id)) << id; }
    void continuousPaste() {
        app.options().oneKeyRun = false;
        command("lianxvniantie");
    }
    // The user presses and releases the hotkey; the posted dispatch runs.
    void press(std::uint16_t key = F9) {
        hooks.tap(key);
        loop.runPending();
    }
    std::string typed() const { return describeKeys(input.sent()); }
    // Sound cues played so far, then forgotten.
    std::vector<std::u16string> takeCues() {
        auto out = sound.played;
        sound.played.clear();
        return out;
    }
    KeyboardDispatcher& dispatcher() { return app.pasteAutomation().dispatcher(); }

    support::TempFolder folder{"tessarin_paste"};
    FakeForm form;
    App app{ports(), AppPaths{folder}};
};

}  // namespace tessarin::pastetest
