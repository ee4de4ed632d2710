#include "paste/quick_menu.h"

#include "paste/key_sender.h"
#include "paste/window_focus.h"

namespace tessarin {

QuickMenu::QuickMenu(QuickMenuContext context)
    : c_(context), timer_(c_.loop.createTimer(PasteDelayMs, [this] { tick(); })) {}

QuickMenu::~QuickMenu() { *alive_ = false; }

void QuickMenu::setEnabled(bool on) {
    if (!on) {
        c_.options.quickMenu = false;
        release();
        return;
    }
    c_.options.quickMenu = true;
    if (registered_) return;
    registered_ = c_.hotkeys.add(kQuickMenuAtom, hotkey::Alt, Key);
    if (!registered_) {
        c_.options.quickMenu = false;
        c_.dialogs.message(std::u16string(kQuickMenuHotkeyFailed), u"出错");
    }
}

void QuickMenu::applyAtStart() {
    if (c_.options.quickMenu) setEnabled(true);
}

void QuickMenu::reclaim() {
    if (!c_.options.quickMenu) return;
    // add() replaces a registration that still lives.
    registered_ = false;
    setEnabled(true);
}

void QuickMenu::release() {
    if (!registered_) return;
    c_.hotkeys.remove(kQuickMenuAtom);
    registered_ = false;
}

void QuickMenu::open() {
    caretKnown_ = CaptureCaretPosition(c_.desktop, c_.paste);
    target_ = c_.desktop.foregroundWindow();
    pending_ = true;
    const Rect screen = c_.desktop.screen();
    c_.popups.showTrayMenu({screen.left + MenuLeft, screen.bottom - MenuAboveBottom});
    // The chosen item's command arrives after the menu has closed; this comes after it.
    std::weak_ptr<bool> alive = alive_;
    c_.loop.post([this, alive] {
        if (auto a = alive.lock(); a && *a) menuClosed();
    });
}

void QuickMenu::menuClosed() {
    // Dismissed without a choice: a later choice from the tray icon's menu must not paste into
    // the window this Alt+C found in front.
    if (!timer_->running()) pending_ = false;
}

void QuickMenu::entryChosen() {
    if (!c_.options.pasteAfterDoubleClick || !pending_) return;
    // Started first: the menu's closing, seen while the loop is pumped, must find the paste coming.
    timer_->start();
    if (target_ != 0) c_.desktop.setForegroundWindow(target_);
    c_.loop.pumpPending();
}

void QuickMenu::tick() {
    timer_->stop();
    if (c_.options.pasteAfterDoubleClick) {
        const Point back = c_.input.cursorPos();
        if (caretKnown_) c_.input.setCursorPos(c_.paste.caretPoint);
        RawPaste(c_.input);
        c_.cues.play(u"自动粘贴.wav");
        if (caretKnown_) c_.input.setCursorPos(back);
    }
    pending_ = false;
}

}  // namespace tessarin
