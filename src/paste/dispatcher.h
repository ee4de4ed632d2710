#pragma once
#include <memory>

#include "core/clipboard_monitor.h"
#include "core/history_store.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "core/sound_cues.h"
#include "paste/send_step.h"
#include "paste/typing_target.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/hooks.h"
#include "platform/main_view.h"

namespace tessarin {

// What the hook keys reach: the send step of one hotkey press, and in their place the keys that
// other features serve (Alt+1..9, Alt+/, Alt+Z, Alt+X, F12).
class HookKeyTargets {
public:
    HookKeyTargets() = default;
    HookKeyTargets(const HookKeyTargets&) = delete;
    HookKeyTargets& operator=(const HookKeyTargets&) = delete;
    virtual ~HookKeyTargets() = default;
    virtual void sendStep() = 0;                          // one hotkey press of continuous paste or copy
    virtual void recordSelectionAlt(bool altHeld) = 0;    // step 1
    virtual void screenWordToClipboard() = 0;             // step 3 (after Alt+Z)
    virtual void toggleScreenWordCapture() = 0;           // step 4 (after Alt+X)
    virtual void showAutoLoginMenu() = 0;                 // step 8 (after Alt+/)
    virtual void pasteFixedShortcut(int digit) = 0;       // step 9 (after Alt+1..9)
    virtual bool selectionReadingBusy() = 0;              // step 12: timer running or reading
    virtual void startSelectionReading() = 0;             // step 12 (F12)
};

struct DispatcherContext {
    Options& options;
    PasteState& paste;
    HistoryStore& store;
    ClipboardMonitor& monitor;
    EventLoop& loop;
    SoundCues& cues;
    Dialogs& dialogs;
    MainView& view;
    KeyboardHooks& hooks;
    HookKeyTargets& targets;
    Desktop& desktop;
};

// The single handler of the system-wide keyboard hook (GpKeyboardHook1KeyAction): the paste/copy
// hotkey with its optional Alt prefix, and in their place the keys that other features serve
// (Alt+1..9, Alt+/, Alt+Z, Alt+X, F12). Also the one-key run's timer and the blocking hook that
// keeps the hotkey away from other programs.
class KeyboardDispatcher final : public OneKeyRunControl {
public:
    static constexpr int OneKeyStartWaitMs = 2000;
    static constexpr int CyclePauseMs = 4000;
    static constexpr int TickEventWaitMs = 50;
    static constexpr std::u16string_view HookFailedMessage = u"键盘钩子启动失败，请重新启动程序";
    static constexpr std::u16string_view BlockingFailedMessage = u"屏蔽其它程序相同热键注册钩子失败！";

    explicit KeyboardDispatcher(DispatcherContext context);
    ~KeyboardDispatcher();
    KeyboardDispatcher(const KeyboardDispatcher&) = delete;
    KeyboardDispatcher& operator=(const KeyboardDispatcher&) = delete;

    // A key event from the observing hook (arrives posted, after the hook has returned).
    void keyAction(const KeyHookEvent& event);
    // The blocking hook's decision for one event; the dispatch of a swallowed hotkey is posted so
    // that the hook returns at once. True: swallow.
    bool lowLevelKey(const LowLevelKeyEvent& event);
    // The one-key run's timer tick: the hotkey's press and, 50 ms later, its release.
    void oneKeyTick();

    // An option that needs the hook was switched: start the hook when on; the dispatcher acts
    // while any of those options is on.
    void hookOptionSwitched();
    // pinbirejian: install or remove the blocking hook (the option returns to off on failure).
    void setBlocking(bool on);
    // The interval of the one-key run.
    void setOneKeyInterval(int ms);
    // Stops a running one-key run (end of list, stop entry, double-click paste of the last row).
    void stopOneKeyRun() override;
    // Pending Alt states are forgotten (the monitor switch).
    void clearPendingAlt();

    bool hookDispatchOn() const { return hookDispatchOn_; }
    bool oneKeyRunning() const { return oneKeyRunning_; }
    bool altHotkeyPending() const { return altHotkeyPending_; }
    Timer& oneKeyTimer() { return *timer_; }

private:
    bool anyHookOption() const;
    void act(const KeyHookEvent& event, bool notFromTimer, bool viaAltPending);
    void step(const KeyHookEvent& event, bool notFromTimer, bool viaAltPending);
    void endOfList();
    void startTickSchedule();
    void scheduleNextTick();

    DispatcherContext c_;
    std::unique_ptr<Timer> timer_;
    bool hookDispatchOn_ = false;
    bool altHotkeyPending_ = false;
    bool oneKeyRunning_ = false;
    bool timerInjecting_ = false;
    bool llRepeatGuard_ = false;
    LowLevelMessage llLastMessage_ = LowLevelMessage::KeyUp;
    bool pendingAltZ_ = false;
    bool pendingAltX_ = false;
    bool pendingAltSlash_ = false;
    bool pendingAltDigit_ = false;
    int pendingDigit_ = 0;
    std::int64_t runStart_ = 0;
    std::int64_t ticks_ = 0;
    // The window the one-key run types into: the one in front when it started.
    std::unique_ptr<TypingTarget> runTarget_;
    // A window that cannot take our keys is told once, not at every press.
    WindowId shieldTold_ = 0;
    // The posted dispatches of the blocking hook must not outlive the dispatcher.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tessarin
