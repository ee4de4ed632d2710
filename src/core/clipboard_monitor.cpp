#include "core/clipboard_monitor.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/files.h"
#include "core/clip_package.h"
#include "core/clipboard_session.h"
#include "core/entry_file.h"

namespace tessarin {

namespace {
constexpr std::u16string_view CapacityMessage = u"文本太多大于>100000，无法添加";
const std::filesystem::path FailureSound = u"C:\\Windows\\Media\\Windows XP 登录音.wav";
}  // namespace

ClipboardMonitor::ClipboardMonitor(MonitorContext context)
    : c_(context),
      watchdog_(c_.loop.createTimer(WatchdogInterval, [this] { watchdogTick(); })),
      viewCatchUp_(c_.loop.createTimer(ShowDelayMs, [this] { showPendingCapture(); })) {
    watchdog_->start();
}

ClipboardMonitor::OwnChange::OwnChange(ClipboardMonitor& monitor, const std::u16string* text)
    : monitor_(&monitor), wasSkipping_(monitor.state_.skipNextNotification) {
    monitor.state_.skipNextNotification = true;
    if (!text) return;
    previousText_ = std::move(monitor.state_.lastCapturedText);
    monitor.setLastText(*text);
    textVersion_ = monitor.lastTextVersion_;
}

ClipboardMonitor::OwnChange::OwnChange(OwnChange&& other) noexcept
    : monitor_(std::exchange(other.monitor_, nullptr)),
      done_(other.done_),
      wasSkipping_(other.wasSkipping_),
      previousText_(std::move(other.previousText_)),
      textVersion_(other.textVersion_) {}

ClipboardMonitor::OwnChange& ClipboardMonitor::OwnChange::operator=(OwnChange&& other) noexcept {
    if (this != &other) {
        rollBack();
        monitor_ = std::exchange(other.monitor_, nullptr);
        done_ = other.done_;
        wasSkipping_ = other.wasSkipping_;
        previousText_ = std::move(other.previousText_);
        textVersion_ = other.textVersion_;
    }
    return *this;
}

void ClipboardMonitor::OwnChange::succeeded() { done_ = true; }

void ClipboardMonitor::OwnChange::succeeded(std::u16string text) {
    done_ = true;
    if (monitor_) monitor_->setLastText(std::move(text));
}

bool ClipboardMonitor::OwnChange::pending() const { return monitor_ && monitor_->state_.skipNextNotification; }

void ClipboardMonitor::OwnChange::rollBack() noexcept {
    ClipboardMonitor* monitor = std::exchange(monitor_, nullptr);
    if (!monitor || done_) return;
    // A mark that a notification has used meanwhile stays used; an earlier announcement whose
    // notification is still to come keeps its mark.
    State& state = monitor->state_;
    if (state.skipNextNotification) state.skipNextNotification = wasSkipping_;
    if (previousText_ && monitor->lastTextVersion_ == textVersion_) monitor->setLastText(std::move(*previousText_));
}

ClipboardMonitor::OwnChange ClipboardMonitor::ownChange(const std::u16string& text) { return OwnChange(*this, &text); }

ClipboardMonitor::OwnChange ClipboardMonitor::ownChange() { return OwnChange(*this, nullptr); }

bool ClipboardMonitor::putOwnText(const std::u16string& text) {
    auto own = ownChange(text);
    if (!c_.clipboard.writeText(text)) return false;
    own.succeeded();
    return true;
}

void ClipboardMonitor::joinChain() {
    startingUp_ = true;
    state_.nextViewer = c_.chain.join();
    // The system's answer may arrive after join() returns: start-up ends once the messages
    // waiting now have been handled.
    c_.loop.post([this] { startingUp_ = false; });
}

void ClipboardMonitor::leaveChain() {
    c_.chain.leave(state_.nextViewer);
    c_.chain.notifyChainChange(state_.nextViewer, c_.chain.self(), state_.nextViewer);
}

void ClipboardMonitor::rejoinViewerChain() {
    const WindowId old = state_.nextViewer;
    c_.chain.leave(old);
    c_.chain.notifyChainChange(old, c_.chain.self(), old);
    state_.nextViewer = c_.chain.join();
}

void ClipboardMonitor::rejoinAtHead() {
    state_.skipNextNotification = true;
    rejoinViewerChain();
}

bool ClipboardMonitor::overtakenInChain() {
    if (state_.captureBusy) return false;
    state_.chainHead = c_.chain.head();
    return state_.chainHead != c_.chain.self() && state_.chainHead != c_.chain.application();
}

void ClipboardMonitor::passOn() {
    const WindowId next = state_.nextViewer;
    if (next == 0 || next == c_.chain.self() || next == c_.chain.application() || next == state_.chainHead ||
        c_.options.privacyMode)
        return;
    c_.chain.passOn(next);
}

bool ClipboardMonitor::excludedWhileOpen() {
    for (const char16_t* name : {u"ExcludeClipboardContentFromMonitorProcessing", u"Clipboard Viewer Ignore"}) {
        const std::uint32_t format = c_.clipboard.registerFormat(name);
        if (format != 0 && c_.clipboard.hasFormat(format)) return true;
    }
    const std::uint32_t history = c_.clipboard.registerFormat(u"CanIncludeInClipboardHistory");
    if (history == 0 || !c_.clipboard.hasFormat(history)) return false;
    auto data = c_.clipboard.globalData(history);
    return data && data->size() >= 4 && (*data)[0] == 0 && (*data)[1] == 0 && (*data)[2] == 0 && (*data)[3] == 0;
}

void ClipboardMonitor::onDrawClipboard() {
    if (state_.skipNextNotification) {
        // The program's own change: not recorded, not passed on.
        state_.skipNextNotification = false;
        noteOwnChange();
        return;
    }
    if (state_.captureBusy) {
        // A capture or the watchdog waits with the message loop running. The next viewer hears of
        // the change now; the clipboard is taken again once that work is done.
        state_.changePending = true;
        passOn();
        return;
    }
    state_.captureBusy = true;
    // The clipboard first: the next copy may come a few milliseconds after this one.
    takeClipboard();
    state_.chainHead = c_.chain.head();
    passOn();
    state_.captureBusy = false;
    takePendingChanges();
}

// The program's own change is the newest content, unless another program has copied since: a
// capture still waiting for the clipboard then has nothing left to take, and a late notification
// of an earlier change must not record the program's own text.
void ClipboardMonitor::noteOwnChange() {
    const std::uint32_t sequence = c_.clipboard.sequenceNumber();
    const std::optional<std::u16string> text = c_.clipboard.readText();
    if (text && *text != state_.lastCapturedText) return;  // another program's copy, still to be taken
    state_.changePending = false;
    state_.handledSequence = sequence;
}

void ClipboardMonitor::takeClipboard() {
    if (!c_.options.monitoring) return;
    try {
        capture();
    } catch (const std::exception&) {
        reportFailure();
    }
}

void ClipboardMonitor::takePendingChanges() {
    // Each of these notifications was passed on when it came; one look covers them all, since
    // the clipboard holds only the newest content.
    while (state_.changePending && !state_.captureBusy) {
        state_.changePending = false;
        state_.captureBusy = true;
        takeClipboard();
        state_.captureBusy = false;
    }
}

void ClipboardMonitor::reportFailure() {
    watchdog_->stop();
    c_.cues.playFile(FailureSound);
    watchdog_->start();
}

void ClipboardMonitor::capture() {
    std::u16string text;
    SharedPackage package;
    Verdict verdict = Verdict::Drop;
    bool picture = false;  // a copy without text
    {
        // One open for the exclusion marks, the text and the package: they all describe the same
        // copy, and no other program can change it in between.
        ClipboardSession session(c_.clipboard, c_.loop);
        // What is read now is the newest content: the changes announced while waiting are in it.
        state_.changePending = false;
        const std::uint32_t sequence = c_.clipboard.sequenceNumber();
        if (sequence != 0 && sequence == state_.handledSequence) return;  // seen already, or the program's own
        if (excludedWhileOpen()) {
            state_.handledSequence = sequence;
            return;
        }
        if (!c_.clipboard.hasFormat(cf::Text) && !c_.clipboard.hasFormat(cf::OemText)) {
            state_.handledSequence = sequence;
            picture = true;
        } else {
            // An unreadable text is a failure of this capture, never an empty entry (the watchdog
            // retries).
            std::optional<std::u16string> read = c_.clipboard.readText();
            if (!read) throw std::runtime_error("Cannot open clipboard");
            state_.handledSequence = sequence;
            text = std::move(*read);
            verdict = judge(text);
            if (verdict == Verdict::Store) package = keepPackage();
        }
    }
    // The picture is read with an open of its own, after the one above has closed.
    if (picture) return c_.listener.copiedWithoutText();
    if (verdict == Verdict::Refuse && c_.options.soundMode != 1) c_.cues.play(u"拒绝添加重复.wav");
    if (verdict != Verdict::Store) return;

    const std::int64_t now = c_.loop.nowMs();
    const bool stream = now - lastCaptureMs_ < StreamGapMs;
    lastCaptureMs_ = now;
    // The row, the session archive and the remembered position in one step, before the
    // auto-save file is touched: a failing append (a missing file, a full disk) cannot make the
    // entry vanish at the next view switch. The tray menu is built from the store when it opens.
    const int row = c_.store.recordCapture(makeText(text), package);
    if (row >= 0) {
        c_.paste.pastePosition = row;
        viewFocus_ = !startingUp_ && !c_.view.isMinimized();
        rowPending_ = true;
    }
    cuePending_ = true;
    showCapture(stream);
    if (c_.options.autoSave) appendAutoSave(text);
}

// The duplicate, capacity, length and continuous-copy rules, in that order.
ClipboardMonitor::Verdict ClipboardMonitor::judge(const std::u16string& text) {
    const HistoryStore& store = c_.store;
    if (c_.options.duplicateRule && text == state_.lastCapturedText && store.count() >= 1 &&
        store.selected() == store.count() - 1)
        return Verdict::Refuse;
    if (store.count() >= HistoryStore::EntryCapacity) {
        state_.capacityOverflowPending = true;
        setLastText(text);
        return Verdict::Drop;
    }
    if (text.size() > static_cast<std::size_t>(c_.options.maxTextLength)) return Verdict::Drop;
    if (!state_.forceNextCapture && state_.oneShotDuplicateCheck) {
        state_.oneShotDuplicateCheck = false;
        if (text == state_.lastCapturedText) return Verdict::Drop;
    }
    if (state_.forceNextCapture) {
        state_.forceNextCapture = false;
        state_.oneShotDuplicateCheck = true;
    }
    setLastText(text);
    return Verdict::Store;
}

// The copy's formats within the per-copy limit, kept within the session budget. The text is
// recorded whatever becomes of its formats.
SharedPackage ClipboardMonitor::keepPackage() {
    CapturedPackage captured = captureOpenClipboard(c_.clipboard, packageCopyLimitBytes(c_.options));
    PackageBudget& budget = c_.store.packages();
    if (captured.omittedFormats > 0 && !captured.holdsText) {
        // Cut so far that the text itself is gone: restoring it would put formatting without the
        // entry's text on the clipboard. The entry keeps no package and acts as plain text.
        budget.noteOmittedFormats(captured.omittedFormats + captured.keptFormats);
        return nullptr;
    }
    budget.noteOmittedFormats(captured.omittedFormats);
    return budget.admit(std::move(captured.stream), packageBudgetBytes(c_.options));
}

// The new row, selected, the focus on the list (unless the program is starting or minimised) and
// the cue, once the copies pause.
void ClipboardMonitor::showCapture(bool stream) {
    viewCatchUp_->setInterval(stream ? StreamGapMs : ShowDelayMs);
    viewCatchUp_->start();
}

void ClipboardMonitor::showPendingCapture() {
    viewCatchUp_->stop();
    if (std::exchange(rowPending_, false)) showRows(c_.store.selected());
    if (std::exchange(cuePending_, false)) playCaptureCue();
}

void ClipboardMonitor::showRows(int row) {
    c_.view.rowsChanged();
    c_.view.selectionChanged(row);
    if (viewFocus_ && !c_.view.isMinimized()) c_.view.focusList();
}

void ClipboardMonitor::playCaptureCue() {
    if (c_.options.soundMode == 2)
        c_.cues.sound().beep();
    else if (c_.options.soundMode == 3)
        c_.cues.play(u"增加条目.wav");
}

void ClipboardMonitor::guardPicture() {
    if (!c_.listener.pictureMissed()) return;
    {
        ClipboardSession session(c_.clipboard, c_.loop);
        if (excludedWhileOpen()) return;
    }
    // Rejoin the chain and post the picture again.
    rejoinViewerChain();
    c_.cues.play(u"出错.wav");
    state_.captureBusy = false;
    state_.skipNextNotification = false;
    c_.listener.repostPicture();
}

void ClipboardMonitor::appendAutoSave(const std::u16string& text) {
    appendToExistingFile(c_.paths.autoSaveFile(), autoSaveRecord(text));
}

void ClipboardMonitor::onChainChanged(WindowId removed, WindowId next) {
    if (removed == state_.nextViewer)
        state_.nextViewer = next;
    else if (state_.nextViewer)
        c_.chain.notifyChainChange(state_.nextViewer, removed, next);
}

void ClipboardMonitor::watchdogTick() {
    if (c_.listener.watchdogResting()) return;
    if (state_.watchdogSkip) {
        state_.watchdogSkip = false;
        return;
    }
    if (!c_.options.monitoring) return;
    if (state_.capacityOverflowPending) {
        watchdog_->stop();
        c_.view.restore();
        c_.dialogs.message(std::u16string(CapacityMessage));
        state_.capacityOverflowPending = false;
        watchdog_->start();
        return;
    }
    if (state_.captureBusy) return;
    // Copies streaming in show the chain working; a look at the clipboard now, with its wait for
    // the handler, would let the next copy of the stream be overwritten unread.
    if (c_.loop.nowMs() - lastCaptureMs_ < StreamGapMs) return;
    state_.captureBusy = true;
    watchdog_->stop();
    try {
        guardPicture();
        std::optional<std::u16string> unseen;  // a text on the clipboard that was not recorded
        {
            ClipboardSession session(c_.clipboard, c_.loop);
            if ((c_.clipboard.hasFormat(cf::Text) || c_.clipboard.hasFormat(cf::OemText)) && !excludedWhileOpen()) {
                std::optional<std::u16string> read = c_.clipboard.readText();
                if (!read) throw std::runtime_error("Cannot open clipboard");
                if (read->size() <= static_cast<std::size_t>(c_.options.maxTextLength) && *read != state_.lastCapturedText)
                    unseen = std::move(read);
            }
        }
        if (unseen) {
            // The handler may be on its way: half a second for it, looked at every few
            // milliseconds, so that a stream of copies is not kept waiting for the watchdog.
            bool caughtUp = false;
            for (int waited = 0; waited < WatchdogPatienceMs && !caughtUp; waited += WatchdogLookMs) {
                c_.loop.sleepPumping(WatchdogLookMs);
                // A notification meanwhile shows the chain working; its capture follows below.
                caughtUp = *unseen == state_.lastCapturedText || state_.changePending;
            }
            if (!caughtUp) {
                // A change was missed (typically a viewer broke the chain): rejoin and post the
                // same content again so that the notification handler records it.
                rejoinViewerChain();
                c_.cues.play(u"出错.wav");
                const Bytes package = capturePackage(c_.clipboard, c_.loop);
                state_.captureBusy = false;
                state_.skipNextNotification = false;
                restorePackage(c_.clipboard, c_.loop, package);
                c_.listener.textReposted();
            }
        }
    } catch (const std::exception&) {
        // A clipboard that cannot be read now is tried again at the next tick.
    }
    state_.captureBusy = false;
    watchdog_->start();
    takePendingChanges();
}

void ClipboardMonitor::setMonitoring(bool on, bool fromTray) {
    c_.paste.pasteCounter = 0;
    c_.listener.monitoringSwitched();
    if (on) {
        state_.captureBusy = true;
        c_.options.monitoring = true;
        state_.captureBusy = false;
        rejoinViewerChain();
        watchdog_->start();
        return;
    }
    watchdog_->stop();
    if (c_.options.privacyMode) {
        if (!c_.dialogs.confirm(u"剪切板隐私保密模式正在开启，它较耗资源，刻录光盘时不要开启，你需要关闭剪切板隐私保密模式吗？",
                                u"关闭剪切板隐私保密模式")) {
            watchdog_->start();
            return;
        }
        c_.listener.switchPrivacyOff();
        c_.options.privacyMode = false;
    }
    state_.captureBusy = true;
    c_.options.monitoring = false;
    state_.captureBusy = false;
    if (fromTray) c_.cues.play(u"托盘菜单剪切板监视无效.wav");
}

void ClipboardMonitor::forgetLastCapture() {
    setLastText({});
    state_.oneShotDuplicateCheck = false;
}

void ClipboardMonitor::clearSystemClipboard(bool fromMenu) {
    // The clipboard is closed again before any box shows: a modal box must not keep other
    // programs from copying.
    const bool emptied = [this] {
        const auto opened = c_.clipboard.tryOpen();
        if (!opened) return false;
        try {
            c_.clipboard.empty();
            return true;
        } catch (const std::exception&) {
            return false;  // the system refused
        }
    }();
    if (!emptied) {
        c_.dialogs.message(u"出错！");
        return;
    }
    if (fromMenu) c_.cues.play(u"鸟叫.wav");
}

}  // namespace tessarin
