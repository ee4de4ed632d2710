#include "core/clipboard_monitor.h"

#include <exception>
#include <optional>
#include <stdexcept>

#include "base/files.h"
#include "core/clip_package.h"
#include "core/clipboard_session.h"
#include "core/entry_file.h"
#include "core/picture_formats.h"

namespace tessarin {

namespace {
constexpr std::u16string_view CapacityMessage = u"文本太多大于>100000，无法添加";
const std::filesystem::path FailureSound = u"C:\\Windows\\Media\\Windows XP 登录音.wav";
}  // namespace

ClipboardMonitor::ClipboardMonitor(MonitorContext context)
    : c_(context), watchdog_(c_.loop.createTimer(WatchdogInterval, [this] { watchdogTick(); })) {
    watchdog_->start();
}

void ClipboardMonitor::joinChain() {
    flags.nextViewer = c_.chain.join();
    // The system answers joining with a notification of the current content, which may arrive
    // after join() returns; that capture still belongs to the start and must not move the focus.
    // Start-up ends once the messages waiting now have been handled.
    c_.loop.post([this] { startingUp = false; });
}

void ClipboardMonitor::leaveChain() {
    c_.chain.leave(flags.nextViewer);
    c_.chain.notifyChainChange(flags.nextViewer, c_.chain.self(), flags.nextViewer);
}

void ClipboardMonitor::rejoinViewerChain() {
    const WindowId old = flags.nextViewer;
    c_.chain.leave(old);
    c_.chain.notifyChainChange(old, c_.chain.self(), old);
    flags.nextViewer = c_.chain.join();
}

void ClipboardMonitor::passOn(std::uintptr_t wparam, std::intptr_t lparam) {
    const WindowId next = flags.nextViewer;
    if (next == 0 || next == c_.chain.self() || next == c_.chain.application() || next == flags.chainHead ||
        c_.options.privacyMode)
        return;
    c_.chain.passOn(next, wparam, lparam);
}

void ClipboardMonitor::waitForClipboard() { ClipboardSession wait(c_.clipboard, c_.loop); }

bool ClipboardMonitor::contentExcludedFromHistory() {
    for (const char16_t* name : {u"ExcludeClipboardContentFromMonitorProcessing", u"Clipboard Viewer Ignore"}) {
        const std::uint32_t format = c_.clipboard.registerFormat(name);
        if (format != 0 && c_.clipboard.hasFormat(format)) return true;
    }
    const std::uint32_t history = c_.clipboard.registerFormat(u"CanIncludeInClipboardHistory");
    if (history == 0 || !c_.clipboard.hasFormat(history)) return false;
    std::optional<Bytes> data;
    if (const auto opened = c_.clipboard.tryOpen()) data = c_.clipboard.globalData(history);
    return data && data->size() >= 4 && (*data)[0] == 0 && (*data)[1] == 0 && (*data)[2] == 0 && (*data)[3] == 0;
}

void ClipboardMonitor::onDrawClipboard(std::uintptr_t wparam, std::intptr_t lparam) {
    if (flags.captureBusy) return;
    if (flags.skipNextNotification) {
        flags.skipNextNotification = false;
        return;
    }
    flags.captureBusy = true;
    flags.chainHead = c_.chain.head();
    if (!c_.options.monitoring) {
        flags.captureBusy = false;
        passOn(wparam, lparam);
        return;
    }
    waitForClipboard();
    try {
        capture(wparam, lparam);
    } catch (const std::exception&) {
        reportFailure();
        passOn(wparam, lparam);
        flags.captureBusy = false;
    }
}

void ClipboardMonitor::reportFailure() {
    watchdog_->stop();
    c_.cues.playFile(FailureSound);
    watchdog_->start();
}

void ClipboardMonitor::capture(std::uintptr_t wparam, std::intptr_t lparam) {
    auto finish = [&] {
        passOn(wparam, lparam);
        flags.captureBusy = false;
    };
    if (contentExcludedFromHistory()) return finish();

    if (!c_.clipboard.hasFormat(cf::Text) && !c_.clipboard.hasFormat(cf::OemText)) {
        capturePicture();
        return finish();
    }

    // Another program may take the clipboard between the wait and the read: an unreadable
    // clipboard is a failure of this capture, never an empty entry (the watchdog retries).
    const std::optional<std::u16string> read = c_.clipboard.readText();
    if (!read) throw std::runtime_error("Cannot open clipboard");
    const std::u16string& text = *read;
    HistoryStore& store = c_.store;

    if (c_.options.duplicateRule && text == flags.lastCapturedText && store.count() >= 1 &&
        store.selected() == store.count() - 1) {
        if (c_.options.soundMode != 1) c_.cues.play(u"拒绝添加重复.wav");
        return finish();
    }
    if (store.count() >= HistoryStore::EntryCapacity) {
        flags.capacityOverflowPending = true;
        flags.lastCapturedText = text;
        return finish();
    }
    if (text.size() > static_cast<std::size_t>(c_.options.maxTextLength)) return finish();
    if (!flags.forceNextCapture && flags.oneShotDuplicateCheck) {
        flags.oneShotDuplicateCheck = false;
        if (text == flags.lastCapturedText) return finish();
    }
    if (flags.forceNextCapture) {
        flags.forceNextCapture = false;
        flags.oneShotDuplicateCheck = true;
    }

    flags.lastCapturedText = text;
    auto package = std::make_shared<const Bytes>(capturePackage(c_.clipboard, c_.loop));
    const SharedText shared = makeText(text);
    const int row = store.appendCaptureRow(shared, package);
    if (row >= 0) {
        c_.paste.pastePosition = row;
        c_.view.rowsChanged();
        c_.view.selectionChanged(row);
    }

    if (c_.options.soundMode == 2)
        c_.cues.sound().beep();
    else if (c_.options.soundMode == 3)
        c_.cues.play(u"增加条目.wav");

    if (!startingUp && !c_.view.isMinimized()) c_.view.focusList();

    // The session archive takes the capture before the auto-save file is touched, so a failing
    // append (a missing file, a full disk) cannot make the entry vanish at the next view switch.
    // The tray menu is built from the store when it opens: the new row already has its item.
    store.archiveAppend(shared, package);
    if (row < 0) store.savedHistoryIndex = static_cast<int>(store.archive().size()) - 1;

    if (c_.options.autoSave) appendAutoSave(text);

    finish();
}

void ClipboardMonitor::capturePicture() {
    // Pictures go to the picture store once one exists. A picture the program put on the
    // clipboard itself disarms the capture for one notification, which re-arms it.
    if (!flags.pictureCaptureBlocked && flags.pictureCaptureArmed && c_.options.capturePictures) {
        if (clipboardHasPicture(c_.clipboard)) c_.listener.pictureCopied();
    } else {
        flags.pictureCaptureArmed = true;
    }
}

void ClipboardMonitor::guardPicture() {
    // With every picture saved and the clipboard emptied after each save, a picture left on the
    // clipboard was missed: rejoin the chain and post it again.
    const Options& o = c_.options;
    if (!o.capturePictures || !o.savePictureFiles || !o.clearAfterPictureSave || !flags.pictureGuardArmed) return;
    if (!clipboardHasPicture(c_.clipboard) || contentExcludedFromHistory()) return;
    rejoinViewerChain();
    c_.cues.play(u"出错.wav");
    flags.captureBusy = false;
    flags.skipNextNotification = false;
    // A picture that cannot be read now will not be readable at the next tick either.
    if (!c_.listener.repostPicture()) flags.pictureGuardArmed = false;
}

void ClipboardMonitor::appendAutoSave(const std::u16string& text) {
    appendToExistingFile(c_.paths.autoSaveFile(), autoSaveRecord(text));
}

void ClipboardMonitor::onChainChanged(WindowId removed, WindowId next) {
    if (removed == flags.nextViewer)
        flags.nextViewer = next;
    else if (flags.nextViewer)
        c_.chain.notifyChainChange(flags.nextViewer, removed, next);
}

void ClipboardMonitor::watchdogTick() {
    if (c_.listener.watchdogResting()) return;
    if (flags.watchdogSkip) {
        flags.watchdogSkip = false;
        return;
    }
    if (!c_.options.monitoring) return;
    if (flags.capacityOverflowPending) {
        watchdog_->stop();
        c_.view.restore();
        c_.dialogs.message(std::u16string(CapacityMessage));
        flags.capacityOverflowPending = false;
        watchdog_->start();
        return;
    }
    if (flags.captureBusy) return;
    flags.captureBusy = true;
    watchdog_->stop();
    try {
        waitForClipboard();
        guardPicture();
        if ((c_.clipboard.hasFormat(cf::Text) || c_.clipboard.hasFormat(cf::OemText)) && !contentExcludedFromHistory()) {
            const std::optional<std::u16string> read = c_.clipboard.readText();
            if (!read) throw std::runtime_error("Cannot open clipboard");
            const std::u16string& text = *read;
            if (text.size() <= static_cast<std::size_t>(c_.options.maxTextLength) && text != flags.lastCapturedText) {
                bool caughtUp = false;
                for (int attempt = 0; attempt < 10 && !caughtUp; ++attempt) {
                    c_.loop.sleepPumping(50);
                    caughtUp = text == flags.lastCapturedText;
                }
                if (!caughtUp) {
                    // A change was missed (typically a viewer broke the chain): rejoin and post the
                    // same content again so that the notification handler records it.
                    rejoinViewerChain();
                    c_.cues.play(u"出错.wav");
                    const Bytes package = capturePackage(c_.clipboard, c_.loop);
                    flags.captureBusy = false;
                    flags.skipNextNotification = false;
                    restorePackage(c_.clipboard, c_.loop, package);
                    flags.pictureGuardArmed = true;
                }
            }
        }
    } catch (const std::exception&) {
        // A clipboard that cannot be read now is tried again at the next tick.
    }
    flags.captureBusy = false;
    watchdog_->start();
}

void ClipboardMonitor::setMonitoring(bool on, bool fromTray) {
    c_.paste.pasteCounter = 0;
    c_.listener.monitoringSwitched();
    if (on) {
        flags.captureBusy = true;
        c_.options.monitoring = true;
        flags.captureBusy = false;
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
    flags.captureBusy = true;
    c_.options.monitoring = false;
    flags.captureBusy = false;
    if (fromTray) c_.cues.play(u"托盘菜单剪切板监视无效.wav");
}

void ClipboardMonitor::forgetLastCapture() {
    flags.lastCapturedText.clear();
    flags.oneShotDuplicateCheck = false;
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
