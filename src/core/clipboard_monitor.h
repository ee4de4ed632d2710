#pragma once
#include <cstdint>
#include <memory>
#include <optional>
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
    // A copy without text: picture capture takes it when it holds a picture (slot and file). A
    // picture the program put on the clipboard itself is left alone.
    virtual void copiedWithoutText() = 0;
    // The watchdog's picture check: a picture is still on the clipboard although every picture
    // is saved and the clipboard emptied after each save, so its capture was missed.
    virtual bool pictureMissed() = 0;
    // Puts the missed picture on the clipboard again, so that the notification handler takes it.
    virtual void repostPicture() = 0;
    // The watchdog put a missed text on the clipboard again.
    virtual void textReposted() = 0;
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
    // A copy is in the store at once; the list shows it and its cue sounds once the clipboard has
    // been quiet for a moment. A program copying in a hurry leaves a few milliseconds between its
    // copies, and anything done in that gap (drawing the list, which happens when the message
    // queue is empty, after the handler has returned; starting a sound) lets the next copy be
    // overwritten before it is read. ShowDelayMs after a lone copy (too short to notice, longer
    // than the gap of 20 copies a second); copies closer together than StreamGapMs are a stream,
    // shown and heard once it pauses for StreamGapMs.
    static constexpr int ShowDelayMs = 60;
    static constexpr int StreamGapMs = 250;

    explicit ClipboardMonitor(MonitorContext context);

    // The program's own clipboard change, announced before the write: its notification is
    // dropped (neither recorded nor passed on), and its text is known as the last one, so that
    // the watchdog does not take it for a missed copy. Unless the write is marked as made, the
    // token takes the announcement back when it ends: nothing changed on the clipboard, and the
    // next change is someone else's.
    class OwnChange {
    public:
        OwnChange() = default;
        OwnChange(OwnChange&& other) noexcept;
        OwnChange& operator=(OwnChange&& other) noexcept;
        ~OwnChange() { rollBack(); }

        // The write is made. A text known only now (read back after a copy) becomes the last one.
        void succeeded();
        void succeeded(std::u16string text);
        // Its notification has not come yet.
        bool pending() const;

    private:
        friend class ClipboardMonitor;
        OwnChange(ClipboardMonitor& monitor, const std::u16string* text);
        void rollBack() noexcept;

        ClipboardMonitor* monitor_ = nullptr;
        bool done_ = false;
        bool wasSkipping_ = false;
        // The last text before, put back unless something else became the last text meanwhile.
        std::optional<std::u16string> previousText_;
        std::uint64_t textVersion_ = 0;
    };
    // Entries, templates, favourites and pasted texts: the text is known before the write.
    [[nodiscard]] OwnChange ownChange(const std::u16string& text);
    // Secrets (whose text is not kept), restored packages, and copies whose text is read after.
    [[nodiscard]] OwnChange ownChange();
    // The commonest own change: a text put on the clipboard as it is. False when another program
    // held the clipboard (nothing changed).
    bool putOwnText(const std::u16string& text);

    // Joins the viewer chain at start; the system answers with an immediate notification, whose
    // capture still belongs to the start and does not move the focus.
    void joinChain();
    void leaveChain();
    void rejoinViewerChain();
    // Takes the head of the viewer chain back; the notification that joining brings is no change.
    void rejoinAtHead();
    // Another program has put itself at the head of the viewer chain. Not looked at while a
    // capture or the watchdog is busy.
    bool overtakenInChain();

    // WM_DRAWCLIPBOARD. Every notification of another program's change is passed on, also one
    // that arrives while a capture waits (the message loop runs meanwhile); that capture then
    // takes the clipboard again once it is done.
    void onDrawClipboard();
    // WM_CHANGECBCHAIN: a viewer leaves the chain. The chain stays intact for the viewers after us.
    void onChainChanged(WindowId removed, WindowId next);
    void watchdogTick();
    Timer& watchdog() { return *watchdog_; }
    // A hotkey is sending keys: the next tick of the watchdog only passes.
    void skipNextWatchdogTick() { state_.watchdogSkip = true; }

    // Continuous copy is about to send Ctrl+C: that copy is recorded even when it repeats the last
    // one, and one notification of the same text right after it is dropped.
    void forceNextCapture() {
        state_.forceNextCapture = true;
        state_.oneShotDuplicateCheck = false;
    }
    // The duplicate rule was switched: it alone decides again about repeated texts.
    void duplicateRuleSwitched() { state_.oneShotDuplicateCheck = false; }
    // A copy the user asked to keep (the word under the pointer): the next change is recorded,
    // even when an own change of the program was announced.
    void recordNextChange() { state_.skipNextNotification = false; }

    // The monitor switch and its twins. fromTray plays the tray cue when switched off.
    void setMonitoring(bool on, bool fromTray = false);
    // "清除最后一条记录记忆", and deleting the whole list: the next copy of the same text is recorded.
    void forgetLastCapture();
    // "清空系统剪切板中的所有内容"
    void clearSystemClipboard(bool fromMenu);

private:
    enum class Verdict { Store, Refuse, Drop };

    struct State {
        WindowId nextViewer = 0;
        WindowId chainHead = 0;
        bool captureBusy = false;
        // Another program changed the clipboard while a capture or the watchdog was busy: the
        // clipboard is taken again when that work is done.
        bool changePending = false;
        // The clipboard's sequence number when the monitor last read it, or after the program's
        // own change: a look at the same content again records nothing (0: unknown).
        std::uint32_t handledSequence = 0;
        // Set by everything that writes the clipboard itself: the next notification is dropped.
        bool skipNextNotification = false;
        std::u16string lastCapturedText;
        bool capacityOverflowPending = false;
        // Continuous copy's pair: a forced capture arms a one-shot check against its echo.
        bool forceNextCapture = false;
        bool oneShotDuplicateCheck = false;
        bool watchdogSkip = false;
    };

    void setLastText(std::u16string text) {
        state_.lastCapturedText = std::move(text);
        ++lastTextVersion_;
    }
    void passOn();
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
    // The watchdog's picture check.
    void guardPicture();
    void reportFailure();
    void showCapture(bool stream);
    void showRows(int row);
    void showPendingCapture();
    void playCaptureCue();

    MonitorContext c_;
    State state_;
    std::uint64_t lastTextVersion_ = 0;
    bool startingUp_ = true;
    std::unique_ptr<Timer> watchdog_;
    std::unique_ptr<Timer> viewCatchUp_;
    std::int64_t lastCaptureMs_ = -StreamGapMs;
    bool viewFocus_ = false;
    bool rowPending_ = false;
    bool cuePending_ = false;
};

}  // namespace tessarin
