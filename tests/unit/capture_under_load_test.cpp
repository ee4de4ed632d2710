// Copies that come while a capture is still at work: the capture waits for the clipboard or tells
// the next viewer (both run the message loop, so further notifications arrive inside them). None
// of them may be lost for the list or for the viewers behind the program.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/app_on_fakes.h"
#include "base/text.h"

namespace tessarin::support {
namespace {

// Runs `action` once, `ms` from now on the virtual clock.
class Schedule {
public:
    explicit Schedule(fakes::FakeEventLoop& loop) : loop_(loop) {}
    void at(int ms, std::function<void()> action) {
        const std::size_t i = timers_.size();
        timers_.push_back(loop_.createTimer(ms, [this, i, action] {
            timers_[i]->stop();
            action();
        }));
        timers_.back()->start();
    }

private:
    fakes::FakeEventLoop& loop_;
    std::vector<std::unique_ptr<Timer>> timers_;
};

class CaptureUnderLoad : public ::testing::Test {
protected:
    // Another program copies while a third one holds the clipboard: the capture has to wait.
    void copyWhileHeld(const std::u16string& text) {
        f.clipboard.holdByOther(true);
        f.clipboard.externalCopyText(text);
    }
    std::vector<std::u16string> newRows() const {
        const std::vector<std::u16string> rows = f.rowTexts();
        return {rows.begin() + before, rows.end()};
    }

    AppOnFakes f;
    const int before = f.app->store().count();
    Schedule later{f.loop};
};

TEST_F(CaptureUnderLoad, ChangesWhileACaptureWaitsAreAllPassedOnAndTheNewestRecordedOnce) {
    f.app->options().duplicateRule = false;  // nothing but the monitor itself may keep it from recording twice
    copyWhileHeld(u"a");
    later.at(100, [&] { f.clipboard.externalCopyText(u"b"); });
    later.at(200, [&] { f.clipboard.externalCopyText(u"c"); });
    later.at(300, [&] { f.clipboard.holdByOther(false); });
    f.loop.runPending();

    // "a" and "b" were gone before the clipboard could be read; "c" is taken once, although three
    // notifications asked for it.
    EXPECT_EQ(newRows(), std::vector<std::u16string>{u"c"});
    EXPECT_EQ(f.passOns(), 3);
    f.loop.runFor(2 * ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(f.app->store().count(), before + 1);
    EXPECT_FALSE(f.played(u"出错.wav"));
    // Nothing is left busy or pending: the next copy is recorded at once, once.
    f.copy(u"d");
    EXPECT_EQ(newRows(), (std::vector<std::u16string>{u"c", u"d"}));
}

TEST_F(CaptureUnderLoad, AChangeWhileTheNextViewerIsToldIsRecordedAtOnceAndPassedOn) {
    bool copied = false;
    // Telling the next viewer waits for its answer; meanwhile another program copies again.
    f.chain.whilePassingOn = [&] {
        if (copied) return;
        copied = true;
        f.clipboard.externalCopyText(u"second");
        f.loop.runPending();
    };
    f.copy(u"first");
    EXPECT_EQ(newRows(), (std::vector<std::u16string>{u"first", u"second"}));
    EXPECT_EQ(f.passOns(), 2);  // every change reached the next viewer, each once
    EXPECT_FALSE(f.played(u"出错.wav"));  // no repair by the watchdog was needed
    f.loop.runFor(2 * ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(f.app->store().count(), before + 2);
}

TEST_F(CaptureUnderLoad, TheProgramsOwnChangeWhileACaptureWaitsIsNeitherRecordedNorLeftPending) {
    copyWhileHeld(u"theirs, overwritten");
    later.at(100, [&] {
        // The holder lets go and the user clicks an entry before the capture retries.
        f.clipboard.holdByOther(false);
        ASSERT_TRUE(f.app->monitor().putOwnText(u"mine"));
    });
    f.sound.played.clear();
    f.loop.runPending();
    EXPECT_EQ(f.app->store().count(), before);
    EXPECT_FALSE(f.played(u"拒绝添加重复.wav"));
    EXPECT_EQ(f.passOns(), 1);  // the other program's change only

    // The mark was used by the program's own change: the next change of another program is
    // not mistaken for it.
    f.copy(u"theirs again");
    EXPECT_EQ(newRows(), std::vector<std::u16string>{u"theirs again"});
}

TEST_F(CaptureUnderLoad, AnotherNotificationOfContentAlreadyReadRecordsNothing) {
    f.app->options().duplicateRule = false;
    f.copy(u"once");
    f.sound.played.clear();
    // Joining the chain again, or a notification that was delayed, announces the same content.
    f.app->monitor().onDrawClipboard();
    EXPECT_EQ(f.app->store().count(), before + 1);
    EXPECT_TRUE(f.sound.played.empty());
    EXPECT_EQ(f.passOns(), 2);
    // A real copy of the same text is still a copy.
    f.copy(u"once");
    EXPECT_EQ(f.app->store().count(), before + 2);
}

TEST_F(CaptureUnderLoad, AChangeDuringTheWatchdogsComparisonIsPassedOnAndTakenWithoutARepair) {
    f.copyUnnoticed(u"unnoticed");
    // The watchdog ticks at 5000 ms and compares for up to 500 ms; the copy lands in between.
    later.at(ClipboardMonitor::WatchdogInterval + 120, [&] { f.clipboard.externalCopyText(u"during"); });
    f.loop.runFor(ClipboardMonitor::WatchdogInterval + 1000);
    EXPECT_EQ(newRows(), std::vector<std::u16string>{u"during"});
    EXPECT_EQ(f.passOns(), 1);
    EXPECT_FALSE(f.played(u"出错.wav"));  // the chain works: nothing to repair
    EXPECT_TRUE(f.app->monitor().watchdog().running());
    f.copy(u"after");  // the handler is free again
    EXPECT_EQ(newRows(), (std::vector<std::u16string>{u"during", u"after"}));
}

TEST_F(CaptureUnderLoad, PrivacyModeStillHidesChangesThatArriveWhileBusy) {
    f.app->options().privacyMode = true;
    copyWhileHeld(u"a");
    later.at(100, [&] { f.clipboard.externalCopyText(u"b"); });
    later.at(200, [&] { f.clipboard.holdByOther(false); });
    f.loop.runPending();
    EXPECT_EQ(newRows(), std::vector<std::u16string>{u"b"});
    EXPECT_EQ(f.passOns(), 0);
}


TEST_F(CaptureUnderLoad, CopiesInAHurryAreAllRecordedWhileTheListAndTheCueWaitForThePause) {
    // As under Wine: a long virtual list takes its time to show a row, a sound to start, and the
    // program handles no message meanwhile. Another program copies every 10 ms whatever the
    // program does, so work done between two copies lets the next one be overwritten unread.
    f.view.whileShowingRows = [&] { f.loop.sleep(30); };
    f.sound.whilePlaying = [&] { f.loop.sleep(5); };
    const int shown = f.view.rowsChangedCalls;
    f.copy(u"alone");
    EXPECT_EQ(f.app->store().count(), before + 1);  // in the list at once...
    EXPECT_EQ(f.view.rowsChangedCalls, shown);       // ...shown and heard a moment later
    EXPECT_TRUE(f.sound.played.empty());
    f.loop.runFor(ClipboardMonitor::ShowDelayMs);
    EXPECT_EQ(f.view.rowsChangedCalls, shown + 1);
    EXPECT_EQ(f.view.shownSelection, before);
    EXPECT_EQ(f.sound.played, std::vector<std::u16string>{u"增加条目.wav"});
    const int focus = f.view.focusCalls;

    // A burst long after: its first copy is not known to start a stream.
    std::vector<std::u16string> burst;
    for (int i = 1; i <= 20; ++i) {
        burst.push_back(u"burst " + toU16(i));
        f.loop.outside(ClipboardMonitor::StreamGapMs + 10 * i, [this, text = burst.back()] { f.clipboard.externalCopyText(text); });
    }
    f.loop.runFor(ClipboardMonitor::StreamGapMs + 10 * 20 + 5);
    std::vector<std::u16string> expected{u"alone"};
    expected.insert(expected.end(), burst.begin(), burst.end());
    EXPECT_EQ(newRows(), expected);  // none lost at the start or at the end
    EXPECT_EQ(f.app->store().selected(), before + 20);
    EXPECT_EQ(f.app->paste().pastePosition, before + 20);
    EXPECT_EQ(f.archiveTexts().size(), 21u);
    EXPECT_EQ(f.passOns(), 21);
    EXPECT_EQ(f.view.rowsChangedCalls, shown + 1);
    EXPECT_EQ(f.sound.played.size(), 1u);

    // The pause: the list shows the last copy once, one cue for the whole burst.
    f.loop.runFor(ClipboardMonitor::StreamGapMs + 10);
    EXPECT_EQ(f.view.rowsChangedCalls, shown + 2);
    EXPECT_EQ(f.view.shownSelection, before + 20);
    EXPECT_EQ(f.view.focusCalls, focus + 1);
    EXPECT_EQ(f.sound.played.size(), 2u);
    EXPECT_EQ(newRows(), expected);
}


TEST_F(CaptureUnderLoad, TheWatchdogLeavesTheClipboardToAStreamOfCopies) {
    // Its look and its wait for the handler would come between two copies.
    const int opens = f.clipboard.openCount();
    const int tick = ClipboardMonitor::WatchdogInterval;
    for (int i = 0; i < 40; ++i)
        f.loop.outside(tick - 200 + 10 * i, [this, i] { f.clipboard.externalCopyText(u"copy " + toU16(i)); });
    f.loop.runFor(tick + 300);
    EXPECT_EQ(f.app->store().count(), before + 40);
    EXPECT_EQ(f.clipboard.openCount() - opens, 40);  // one open per copy, none by the watchdog
    // After the stream it looks again, and repairs what a broken chain missed.
    f.copyUnnoticed(u"missed");
    f.loop.runFor(tick + ClipboardMonitor::WatchdogPatienceMs + 100);
    EXPECT_EQ(f.rowTexts().back(), u"missed");
}


TEST_F(CaptureUnderLoad, AClipboardHeldForAMomentIsTakenAsSoonAsItIsFree) {
    // Under Wine the desktop holds the clipboard for a few milliseconds after every change.
    // Not even a doubled retry: at 100 copies a second 8 ms late is a copy lost.
    int count = before;
    for (const int hold : {3, 12, 30}) {
        const std::int64_t start = f.loop.nowMs();
        copyWhileHeld(u"quick " + toU16(hold));
        later.at(hold, [&] { f.clipboard.holdByOther(false); });
        f.loop.runPending();
        ASSERT_EQ(f.app->store().count(), ++count) << hold;
        EXPECT_LE(f.loop.nowMs() - start, hold + 1) << hold;
    }
}


TEST_F(CaptureUnderLoad, AnotherProgramsCopyRightAfterTheProgramsOwnIsStillRecorded) {
    // The user clicks an entry; before its notification is handled, another program copies.
    ASSERT_TRUE(f.app->monitor().putOwnText(u"mine"));
    f.clipboard.externalCopyText(u"theirs");
    f.loop.runPending();
    EXPECT_EQ(newRows(), std::vector<std::u16string>{u"theirs"});
    EXPECT_FALSE(f.played(u"出错.wav"));
    EXPECT_EQ(f.passOns(), 1);
}

}  // namespace
}  // namespace tessarin::support
