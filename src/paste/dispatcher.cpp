#include "paste/dispatcher.h"

namespace tessarin {

namespace {
constexpr std::uint16_t KeyZ = 0x5A;
constexpr std::uint16_t KeyX = 0x58;
constexpr std::uint16_t KeySlash = 0xBF;
constexpr std::uint16_t KeyF12 = 0x7B;
}  // namespace

KeyboardDispatcher::KeyboardDispatcher(DispatcherContext context)
    : c_(context), timer_(c_.loop.createTimer(c_.options.oneKeyInterval, [this] { oneKeyTick(); })) {}

KeyboardDispatcher::~KeyboardDispatcher() {
    *alive_ = false;
    if (c_.hooks.blockingHookInstalled()) c_.hooks.removeBlockingHook();
}

bool KeyboardDispatcher::anyHookOption() const {
    const Options& o = c_.options;
    return o.continuousPaste || o.continuousCopy || o.fixedShortcuts || o.autoLoginMenu || o.screenWordCapture ||
           o.selectionReading || o.selectionTranslate;
}

void KeyboardDispatcher::hookOptionSwitched() {
    if (!anyHookOption()) {
        hookDispatchOn_ = false;  // the hook keeps running
        return;
    }
    if (!c_.hooks.keyboardHookRunning()) {
        std::weak_ptr<bool> alive = alive_;
        c_.hooks.startKeyboardHook([this, alive](const KeyHookEvent& event) {
            // Handled after the hook has returned: a step may wait for seconds, far longer than
            // the system lets a hook take.
            c_.loop.post([this, alive, event] {
                if (auto a = alive.lock(); a && *a) keyAction(event);
            });
        });
    }
    if (!c_.hooks.keyboardHookRunning()) c_.dialogs.message(std::u16string(HookFailedMessage));
    hookDispatchOn_ = true;
}

void KeyboardDispatcher::setBlocking(bool on) {
    if (!on) {
        c_.options.blockHotkeyForOthers = false;
        c_.hooks.removeBlockingHook();
        llRepeatGuard_ = false;
        return;
    }
    c_.options.blockHotkeyForOthers = true;
    if (c_.hooks.blockingHookInstalled()) return;
    if (!c_.hooks.installBlockingHook([this](const LowLevelKeyEvent& e) { return lowLevelKey(e); })) {
        c_.dialogs.message(std::u16string(BlockingFailedMessage), u"出错");
        c_.options.blockHotkeyForOthers = false;
    }
}

void KeyboardDispatcher::setOneKeyInterval(int ms) {
    c_.options.oneKeyInterval = ms;
    if (timer_->running())
        startTickSchedule();
    else
        timer_->setInterval(ms);
}

void KeyboardDispatcher::stopOneKeyRun() {
    oneKeyRunning_ = false;
    runTarget_.reset();
    timer_->stop();
    timerInjecting_ = false;
}

void KeyboardDispatcher::clearPendingAlt() {
    altHotkeyPending_ = false;
    pendingAltZ_ = pendingAltX_ = pendingAltSlash_ = pendingAltDigit_ = false;
}

bool KeyboardDispatcher::lowLevelKey(const LowLevelKeyEvent& e) {
    const Options& o = c_.options;
    if (e.injectedByUs || e.vk != o.hotkeyVk() || o.altPrefix) return false;
    const bool down = e.message == LowLevelMessage::KeyDown || e.message == LowLevelMessage::SysKeyDown;
    if (!(llRepeatGuard_ && e.message == llLastMessage_)) {
        KeyHookEvent event;
        event.vk = e.vk;
        event.keyDown = down;
        event.altDown = e.altFlagOnly;
        std::weak_ptr<bool> alive = alive_;
        c_.loop.post([this, alive, event] {
            if (auto a = alive.lock(); a && *a) keyAction(event);
        });
    }
    llRepeatGuard_ = down;  // an auto-repeated press repeats the last message; a release ends it
    llLastMessage_ = e.message;
    return true;
}

void KeyboardDispatcher::oneKeyTick() {
    // Another window came to the front: the rest of the run is not typed into it.
    if (runTarget_ && !runTarget_->ready()) {
        // Stopped before the message: its box lets the timer's messages through.
        const std::unique_ptr<TypingTarget> stopped = std::move(runTarget_);
        stopOneKeyRun();
        c_.cues.play(u"关闭一键连续粘贴到底.wav");
        stopped->tellWhyStopped();
        return;
    }
    const Options& o = c_.options;
    const auto hotkey = static_cast<std::uint16_t>(o.hotkeyVk());
    timerInjecting_ = true;
    llRepeatGuard_ = false;
    keyAction({hotkey, 0, true, o.altPrefix, true, true, false});
    c_.loop.sleep(TickEventWaitMs);
    llRepeatGuard_ = false;
    // The release comes without Alt, so that with the Alt prefix the tick completes its own
    // Alt+hotkey (the press set the pending state) instead of waiting for a key of the user.
    keyAction({hotkey, 0, true, false, false, false, false});
    timerInjecting_ = false;
    scheduleNextTick();
}

void KeyboardDispatcher::startTickSchedule() {
    runStart_ = c_.loop.nowMs();
    ticks_ = 0;
    timer_->setInterval(c_.options.oneKeyInterval);
    timer_->start();
}

void KeyboardDispatcher::scheduleNextTick() {
    // Ticks keep to start + n x interval: the time a step takes is not added to every interval,
    // so a long run does not drift. The release's closing wait is the start of that interval.
    if (!timer_->running()) return;
    ++ticks_;
    const std::int64_t due = runStart_ + (ticks_ + 1) * static_cast<std::int64_t>(c_.options.oneKeyInterval);
    const std::int64_t remaining = due - c_.loop.nowMs();
    timer_->setInterval(static_cast<int>(remaining > 1 ? remaining : 1));
}

void KeyboardDispatcher::keyAction(const KeyHookEvent& e) {
    // The program's own keys (its Ctrl+V, its Tabs) are not the user's presses.
    if (e.injectedByUs) return;
    const Options& o = c_.options;

    // 1. Alt state for the selection translator.
    if (o.selectionTranslate) c_.targets.recordSelectionAlt(e.altDown && e.keyDown);
    // 2.
    const bool notFromTimer = !timerInjecting_;
    // 3. Alt+Z acts at the next event without Alt.
    if (pendingAltZ_ && !e.altDown) {
        c_.monitor.recordNextChange();
        c_.targets.screenWordToClipboard();
        pendingAltZ_ = pendingAltX_ = false;
        return;
    }
    // 4. Alt+X likewise.
    if (o.screenWordToggleKey && pendingAltX_ && !e.altDown) {
        c_.targets.toggleScreenWordCapture();
        pendingAltZ_ = pendingAltX_ = false;
        return;
    }
    // 5.
    if (e.altDown && e.vk == KeyZ && o.screenWordCapture) {
        pendingAltZ_ = true;
        return;
    }
    if (e.altDown && e.vk == KeyX) {
        pendingAltX_ = true;
        return;
    }
    // 6.
    if (!hookDispatchOn_) return;
    // 7. During the pause after a jump back to row 0 every key beeps.
    if (c_.paste.cyclePause) {
        c_.cues.sound().beep();
        return;
    }
    // 8. Alt+/: the auto-login menu.
    if (o.autoLoginMenu) {
        if (pendingAltSlash_) {
            if (e.altDown) return;
            pendingAltSlash_ = false;
            c_.targets.showAutoLoginMenu();
            return;
        }
        if (e.altDown && e.vk == KeySlash) {
            pendingAltSlash_ = true;
            return;
        }
    }
    // 9. Alt+1..9: the fixed shortcuts.
    if (o.fixedShortcuts) {
        if (pendingAltDigit_) {
            if (e.altDown) return;
            pendingAltDigit_ = false;
            if (pendingDigit_ >= 1 && pendingDigit_ <= 9) c_.targets.pasteFixedShortcut(pendingDigit_);
            return;
        }
        // The column count and line-start action are read afresh from the options at every step.
        if (e.altDown && e.vk >= 0x31 && e.vk <= 0x39) {
            pendingAltDigit_ = true;
            pendingDigit_ = e.vk - 0x30;
            return;
        }
        if (!o.continuousCopy && !o.continuousPaste && !o.selectionReading) return;
    }
    // 10. Alt+hotkey pressed: the step runs at the next event without Alt.
    if (altHotkeyPending_) {
        if (e.altDown) return;
        altHotkeyPending_ = false;
        act(e, notFromTimer, true);
        return;
    }
    // 11. The hotkey.
    if ((o.continuousCopy || o.continuousPaste) && e.vk == o.hotkeyVk()) {
        if (!o.altPrefix) {
            if (!e.keyDown) {
                if (!e.altDown) act(e, notFromTimer, false);
                return;
            }
        } else if (e.keyDown) {
            if (e.altDown) altHotkeyPending_ = true;
            return;
        }
    }
    // 12. F12 reads the selection.
    if (e.vk == KeyF12 && o.selectionReading && !o.continuousCopy && !o.continuousPaste &&
        !c_.targets.selectionReadingBusy())
        c_.targets.startSelectionReading();
}

void KeyboardDispatcher::act(const KeyHookEvent& e, bool notFromTimer, bool viaAltPending) {
    const Options& o = c_.options;
    HistoryStore& store = c_.store;
    if (o.continuousCopy) {
        step(e, notFromTimer, viaAltPending);
        return;
    }
    const int last = store.count() - 1;
    if (!store.empty() && store.selected() >= 0 && c_.paste.pastePosition >= 0 && c_.paste.pastePosition <= last) {
        step(e, notFromTimer, viaAltPending);
        return;
    }
    if (o.cyclePaste && !store.empty() && c_.paste.pastePosition > last) {
        store.select(0);
        c_.view.selectionChanged(0);
        c_.paste.pastePosition = 0;
        if (o.cycleSound) {
            c_.paste.cyclePause = true;
            c_.view.setBusyCursor(true);
            c_.cues.play(u"现在跳回第一行.wav");
            c_.paste.pasteCounter = 0;
            c_.loop.sleepPumping(CyclePauseMs);
            c_.view.setBusyCursor(false);
            c_.paste.cyclePause = false;
            return;
        }
        step(e, notFromTimer, viaAltPending);
        return;
    }
    endOfList();
}

void KeyboardDispatcher::endOfList() {
    c_.cues.play(u"报警.wav");
    c_.paste.pasteCounter = 0;
    if (c_.options.oneKeyRun && !c_.options.continuousCopy) stopOneKeyRun();
}

void KeyboardDispatcher::step(const KeyHookEvent& e, bool notFromTimer, bool viaAltPending) {
    if (notFromTimer) {
        // The system drops the keys sent to a program run as administrator: say why nothing comes.
        const WindowId front = c_.desktop.foregroundWindow();
        if (c_.desktop.shieldedFromOurInput(front)) {
            if (front != shieldTold_) c_.dialogs.message(std::u16string(kTypingTargetShielded));
            shieldTold_ = front;
            return;
        }
    }
    c_.monitor.skipNextWatchdogTick();
    c_.targets.sendStep();
    const Options& o = c_.options;
    if (!(o.oneKeyRun && !o.continuousCopy && notFromTimer && !e.altDown)) return;
    if (!timer_->running() && !oneKeyRunning_) {
        c_.cues.play(u"开启一键连续粘贴到底.wav");
        c_.loop.sleep(OneKeyStartWaitMs);
    }
    if (!oneKeyRunning_) {
        oneKeyRunning_ = true;
        runTarget_ = std::make_unique<TypingTarget>(c_.desktop, c_.loop, c_.dialogs, c_.desktop.foregroundWindow());
        startTickSchedule();
        return;
    }
    oneKeyRunning_ = false;
    timer_->stop();
    timerInjecting_ = false;
    c_.cues.play(u"关闭一键连续粘贴到底.wav");
    if (viaAltPending) c_.paste.pasteCounter = 0;
}

}  // namespace tessarin
