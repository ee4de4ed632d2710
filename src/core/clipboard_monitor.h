#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/app_paths.h"
#include "core/history_store.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "core/sound_cues.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/main_view.h"

namespace tessarin {

// The monitor's shared flags: everything that writes the clipboard itself sets
// skipNextNotification; continuous copy uses the force/one-shot pair.
struct MonitorFlags {
    WindowId nextViewer = 0;
    WindowId chainHead = 0;
    bool captureBusy = false;
    // Another program changed the clipboard while a capture or the watchdog was busy: the
    // clipboard is taken again when that work is done.
    bool changePending = false;
    // The clipboard's sequence number when the monitor last read it, or after the program's own
    // change: a look at the same content again records nothing (0: unknown).
    std::uint32_t handledSequence = 0;
    bool skipNextNotification = false;
    std::u16string lastCapturedText;
    bool capacityOverflowPending = false;
    bool forceNextCapture = false;
    bool oneShotDuplicateCheck = false;
    bool pictureCaptureBlocked = true;   // until a picture store exists
    bool pictureCaptureArmed = true;
    bool pictureGuardArmed = true;
    bool watchdogSkip = false;
};

// What the monitor asks of the features around it.
class MonitorListener {
public:
    MonitorListener() = default;
    MonitorListener(const MonitorListener&) = delete;
    MonitorListener& operator=(const MonitorListener&) = delete;
    virtual ~MonitorListener() = default;
    // Selection capture rests the watchdog while it runs.
    virtual bool watchdogResting() = 0;
    // The monitor switch ran: the keyboard dispatcher forgets its pending Alt states.
    virtual void monitoringSwitched() = 0;
    // Switches privacy mode off (asked when monitoring is switched off while it is on).
    virtual void switchPrivacyOff() = 0;
    // A copy without text holds a picture, and picture capture takes it now (slot and file).
    virtual void pictureCopied() = 0;
    // The watchdog found a picture that no capture took: put it on the clipboard again, so that
    // the notification handler takes it. False when it could not be read.
    virtual bool repostPicture() = 0;
};

struct MonitorContext {
    Clipboard& clipboard;
    ViewerChain& chain;
    EventLoop& loop;
    SoundCues& cues;
    MainView& view;
    Dialogs& dialogs;
    HistoryStore& store;
    Options& options;
    PasteState& paste;
    const AppPaths& paths;
    MonitorListener& listener;
};

// Turns every new clipboard text into a history entry, as a member of the clipboard viewer chain,
// and repairs missed changes with a watchdog timer.
class ClipboardMonitor {
public:
    static constexpr int WatchdogInterval = 5000;
    // How long the watchdog gives the handler to record a text it found unrecorded, and how often
    // it looks meanwhile.
    static constexpr int WatchdogPatienceMs = 500;
    static constexpr int WatchdogLookMs = 5;
    // Copies closer together than this are a stream. While copies stream in, every millisecond
    // spent on anything but reading the clipboard may cost the next copy; so what turned out slow
    // (SlowMs or more: showing rows in a long list or starting a sound under Wine) is not repeated
    // for every copy of a stream: the list catches up once the stream pauses for StreamGapMs, and
    // the capture cue sounds again after the pause.
    static constexpr int StreamGapMs = 250;
    static constexpr int SlowMs = 3;

    explicit ClipboardMonitor(MonitorContext context);

    MonitorFlags flags;
    bool startingUp = true;

    // Joins the viewer chain; the system answers with an immediate notification.
    void joinChain();
    void leaveChain();
    void rejoinViewerChain();

    // WM_DRAWCLIPBOARD. Every notification of another program's change is passed on, also one
    // that arrives while a capture waits (the message loop runs meanwhile); that capture then
    // takes the clipboard again once it is done.
    void onDrawClipboard(std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
    // WM_CHANGECBCHAIN: a viewer leaves the chain. The chain stays intact for the viewers after us.
    void onChainChanged(WindowId removed, WindowId next);
    void watchdogTick();
    Timer& watchdog() { return *watchdog_; }

    // The monitor switch and its twins. fromTray plays the tray cue when switched off.
    void setMonitoring(bool on, bool fromTray = false);
    // "清除最后一条记录记忆"
    void forgetLastCapture();
    // "清空系统剪切板中的所有内容"
    void clearSystemClipboard(bool fromMenu);

    // Marks the coming clipboard change as the program's own and remembers its text.
    void expectOwnChange(const std::u16string& text) {
        flags.skipNextNotification = true;
        flags.lastCapturedText = text;
    }

private:
    enum class Verdict { Store, Refuse, Drop };

    void passOn(std::uintptr_t wparam, std::intptr_t lparam);
    // One look at the clipboard, with the capture's error handling; the caller holds captureBusy.
    void takeClipboard();
    void takePendingChanges();
    void noteOwnChange();
    void capture();
    Verdict judge(const std::u16string& text);
    // Content whose source asked to keep it out of clipboard histories (password managers); the
    // clipboard is open.
    bool excludedWhileOpen();
    SharedPackage keepPackage();
    void appendAutoSave(const std::u16string& text);
    // The picture branch of a copy without text, and the watchdog's picture check.
    void capturePicture();
    void guardPicture();
    void reportFailure();
    void showCapture(int row, bool stream);
    void showRows(int row);
    void playCaptureCue(bool stream);

    MonitorContext c_;
    std::unique_ptr<Timer> watchdog_;
    std::unique_ptr<Timer> viewCatchUp_;
    std::int64_t lastCaptureMs_ = -StreamGapMs;
    std::int64_t viewCostMs_ = 0;
    std::int64_t cueCostMs_ = 0;
    bool viewFocus_ = false;
};

}  // namespace tessarin
