#pragma once
// The quick menu: Alt+C pops the tray menu with the recent entries up near the bottom-left corner
// of the screen over any program; a chosen entry goes on the clipboard and, with automatic paste
// on ("双击条目后自动粘贴"), is pasted into the window that was in front, at its text caret.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/options.h"
#include "core/paste_state.h"
#include "core/sound_cues.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/global_hotkeys.h"
#include "platform/input.h"
#include "platform/popup_menus.h"

namespace tessarin {

inline constexpr std::u16string_view kQuickMenuAtom = u"UserDefineHotKey";
inline constexpr std::u16string_view kQuickMenuHotkeyFailed =
    u"开启快捷菜单（Alt+C）注册热键失败！Alt+C 可能已被其它程序占用，快捷菜单热键已关闭。";

struct QuickMenuContext {
    Options& options;
    PasteState& paste;
    GlobalHotkeys& hotkeys;
    PopupMenus& popups;
    Desktop& desktop;
    Input& input;
    EventLoop& loop;
    Dialogs& dialogs;
    SoundCues& cues;
};

class QuickMenu {
public:
    static constexpr int PasteDelayMs = 800;
    static constexpr std::uint16_t Key = 0x43;  // C
    // Where the menu pops up: this far from the screen's left and bottom edges.
    static constexpr int MenuLeft = 64;
    static constexpr int MenuAboveBottom = 32;

    explicit QuickMenu(QuickMenuContext context);
    ~QuickMenu();
    QuickMenu(const QuickMenu&) = delete;
    QuickMenu& operator=(const QuickMenu&) = delete;

    // The switch (diaoyongkuaisu): registers or releases Alt+C. A key another program holds is
    // told once and the option goes off.
    void setEnabled(bool on);
    // Start-up: the saved option registers the key as switching it on does.
    void applyAtStart();
    // The system may have let the key go (sleep, a lock): asked for again while the option is on.
    void reclaim();
    // The program ends: the key is released, the option stays as saved.
    void release();

    // Alt+C (or the floating toolbar's button).
    void open();
    // A history item of the tray menu was chosen and is on the clipboard.
    void entryChosen();

    bool pending() const { return pending_; }
    Timer& pasteTimer() { return *timer_; }

private:
    void tick();
    void menuClosed();

    QuickMenuContext c_;
    std::unique_ptr<Timer> timer_;
    WindowId target_ = 0;
    bool pending_ = false;
    bool caretKnown_ = false;
    bool registered_ = false;
    // Tasks posted to the message loop must not outlive the menu.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tessarin
