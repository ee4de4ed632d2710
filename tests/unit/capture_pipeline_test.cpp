// The capture pipeline end to end over fakes: another program copies, the notification arrives
// through the event loop, and the rules decide what the list, the archive, the sounds, the
// auto-save file and the next viewer see.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_listeners.h"
#include "support/app_on_fakes.h"
#include "base/files.h"
#include "fakes/forwarding_clipboard.h"

namespace tessarin::support {
namespace {

using fakes::FakeFormat;

Bytes utf16Block(const std::u16string& text) {
    Bytes out;
    for (char16_t c : text) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    out.insert(out.end(), {0, 0});
    return out;
}

Bytes ansiBlock(const std::string& text) {
    Bytes out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

TEST(CapturePipeline, CopiedTextBecomesTheLastRowSelectedArchivedAndPassedOn) {
    AppOnFakes f;
    const int before = f.app->store().count();
    f.copy(u"第一条 first");
    ASSERT_EQ(f.app->store().count(), before + 1);
    EXPECT_EQ(f.app->store().text(before), u"第一条 first");
    EXPECT_TRUE(f.app->store().at(before).hasPackage());
    EXPECT_EQ(f.app->store().selected(), before);
    EXPECT_EQ(f.app->store().savedHistoryIndex, before);
    EXPECT_EQ(f.app->paste().pastePosition, before);
    EXPECT_EQ(f.archiveTexts(), std::vector<std::u16string>{u"第一条 first"});
    EXPECT_EQ(f.chain.calls, std::vector<std::string>{"passOn 200"});
    // The list shows it and the cue sounds a moment later (a next copy may be on its way).
    f.loop.runFor(ClipboardMonitor::ShowDelayMs);
    EXPECT_EQ(f.view.shownSelection, before);
    EXPECT_EQ(f.sound.played, std::vector<std::u16string>{u"增加条目.wav"});
    // The captured package puts the same text back.
    EXPECT_EQ(f.app->store().at(before).package, f.app->store().archive().back().package);
    // It is the last text now: the same copy again is a repeat. And the handler is free for the next.
    f.copy(u"第一条 first");
    EXPECT_EQ(f.app->store().count(), before + 1);
    EXPECT_TRUE(f.played(u"拒绝添加重复.wav"));
    f.copy(u"第二条");
    EXPECT_EQ(f.app->store().count(), before + 2);
}

TEST(CapturePipeline, FocusMovesToTheListExceptAtStartAndWhenMinimized) {
    AppOnFakes f;
    // Joining the chain again, as at start: the system's answer is captured without the focus.
    f.app->start();
    f.clipboard.onChanged = nullptr;
    f.clipboard.externalCopyText(u"on the clipboard at start");
    f.app->monitor().onDrawClipboard();
    EXPECT_EQ(f.app->store().text(f.app->store().count() - 1), u"on the clipboard at start");
    f.loop.runFor(ClipboardMonitor::ShowDelayMs);
    EXPECT_EQ(f.view.focusCalls, 0);
    f.clipboard.onChanged = [&] { f.app->monitor().onDrawClipboard(); };
    f.copy(u"after start");
    f.loop.runFor(ClipboardMonitor::StreamGapMs);
    EXPECT_EQ(f.view.focusCalls, 1);
    f.view.minimized = true;
    f.copy(u"while minimized");
    f.loop.runFor(ClipboardMonitor::StreamGapMs);
    EXPECT_EQ(f.view.focusCalls, 1);
}

struct DuplicateCase {
    const char* name;
    bool duplicateRule;
    bool selectOlderRowBetween;
    int recorded;
    bool refusalSound;
};

class DuplicateRule : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(DuplicateRule, SameTextTwice) {
    const DuplicateCase& c = GetParam();
    AppOnFakes f;
    f.app->options().duplicateRule = c.duplicateRule;
    const int before = f.app->store().count();
    f.copy(u"twice");
    if (c.selectOlderRowBetween) f.app->store().select(0);
    f.sound.played.clear();
    f.copy(u"twice");
    EXPECT_EQ(f.app->store().count() - before, c.recorded);
    EXPECT_EQ(f.played(u"拒绝添加重复.wav"), c.refusalSound);
    EXPECT_EQ(f.passOns(), 2);  // refused or not, the next viewer hears of both
}

INSTANTIATE_TEST_SUITE_P(Cases, DuplicateRule,
                         ::testing::Values(DuplicateCase{"RuleOn", true, false, 1, true},
                                           DuplicateCase{"RuleOff", false, false, 2, false},
                                           DuplicateCase{"RuleOnSelectionNotOnLastRow", true, true, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CapturePipeline, MaxTextLengthBoundary) {
    AppOnFakes f;
    const int max = f.app->options().maxTextLength;
    ASSERT_EQ(max, 80000);
    const int before = f.app->store().count();
    f.copy(std::u16string(static_cast<std::size_t>(max), u'长'));
    EXPECT_EQ(f.app->store().count(), before + 1);

    f.copy(u"short");
    f.sound.played.clear();
    f.chain.calls.clear();
    f.copy(std::u16string(static_cast<std::size_t>(max) + 1, u'x'));
    EXPECT_EQ(f.app->store().count(), before + 2);  // not recorded
    EXPECT_TRUE(f.sound.played.empty());          // and silent
    EXPECT_EQ(f.passOns(), 1);
    // The watchdog does not re-post a text that is too long.
    f.loop.runFor(5000);
    EXPECT_EQ(f.app->store().count(), before + 2);
    EXPECT_FALSE(f.played(u"出错.wav"));
    // The last text is still the one before it.
    f.copy(u"short");
    EXPECT_EQ(f.app->store().count(), before + 2);
    EXPECT_TRUE(f.played(u"拒绝添加重复.wav"));
}

TEST(CapturePipeline, FullListRefusesAndTheWatchdogSaysSoWithinOneTick) {
    AppOnFakes f;
    auto& rows = f.app->store().rows();
    const SharedText filler = makeText(u"filler");
    while (static_cast<int>(rows.size()) < HistoryStore::EntryCapacity) rows.push_back({filler, nullptr, false});
    f.app->store().select(0);

    f.copy(u"one too many");
    EXPECT_EQ(f.app->store().count(), HistoryStore::EntryCapacity);
    EXPECT_TRUE(f.dialogs.shown.empty());  // refused silently at once
    EXPECT_EQ(f.passOns(), 1);

    f.loop.runFor(ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::u16string>{u"文本太多大于>100000，无法添加"});
    EXPECT_EQ(f.view.restoreCalls, 1);
    EXPECT_TRUE(f.app->monitor().watchdog().running());
    f.loop.runFor(2 * ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(f.dialogs.shown.size(), 1u);  // said once
    // The refused text counts as the last one: the watchdog does not post it again and again.
    EXPECT_FALSE(f.played(u"出错.wav"));
}

TEST(CapturePipeline, OwnCopyIsNeitherRecordedNorPassedOn) {
    AppOnFakes f;
    const int before = f.app->store().count();
    ASSERT_TRUE(f.app->monitor().putOwnText(u"mine"));
    f.loop.runPending();
    EXPECT_EQ(f.app->store().count(), before);
    EXPECT_EQ(f.passOns(), 0);
    // The watchdog knows the text as the last one and leaves it alone.
    f.loop.runFor(ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(f.app->store().count(), before);
    // Only the one notification was skipped.
    f.copy(u"theirs");
    EXPECT_EQ(f.app->store().count(), before + 1);
    EXPECT_EQ(f.passOns(), 1);
}

// An own change that does not happen (another program holds the clipboard, a restore fails) is
// taken back: the next change is someone else's, and the last text stays what it was.
TEST(OwnChange, AWriteThatDoesNotHappenIsTakenBack) {
    AppOnFakes f;
    const int before = f.app->store().count();
    f.copy(u"last");
    f.clipboard.holdByOther(true);
    EXPECT_FALSE(f.app->monitor().putOwnText(u"mine"));
    f.clipboard.holdByOther(false);
    { auto own = f.app->monitor().ownChange(u"a package of mine"); }  // its restore threw
    f.sound.played.clear();
    f.copy(u"last");  // heard, and refused as a repeat of the last text
    EXPECT_EQ(f.app->store().count(), before + 1);
    EXPECT_TRUE(f.played(u"拒绝添加重复.wav"));
    EXPECT_EQ(f.passOns(), 2);
    f.copy(u"theirs");
    EXPECT_EQ(f.app->store().count(), before + 2);
}

TEST(OwnChange, AnEarlierOwnChangeStillOnItsWayKeepsItsMark) {
    AppOnFakes f;
    const int before = f.app->store().count();
    ASSERT_TRUE(f.app->monitor().putOwnText(u"mine"));  // its notification is still to come
    f.clipboard.holdByOther(true);
    EXPECT_FALSE(f.app->monitor().putOwnText(u"more of mine"));
    f.clipboard.holdByOther(false);
    f.loop.runPending();
    EXPECT_EQ(f.app->store().count(), before);
    EXPECT_EQ(f.passOns(), 0);
    // The clipboard's text is the program's own, and the watchdog knows it.
    f.loop.runFor(ClipboardMonitor::WatchdogInterval + ClipboardMonitor::WatchdogPatienceMs);
    EXPECT_EQ(f.app->store().count(), before);
    EXPECT_FALSE(f.played(u"出错.wav"));
}

struct PassOnCase {
    const char* name;
    ChainIds ids;
    WindowId headDuringNotification;  // 0: the program is the head
    bool privacy;
    bool passed;
};

class PassOnRule : public ::testing::TestWithParam<PassOnCase> {};

TEST_P(PassOnRule, WhoHearsOfTheChange) {
    const PassOnCase& c = GetParam();
    AppOnFakes f(c.ids);
    f.app->options().privacyMode = c.privacy;
    if (c.headDuringNotification) f.chain.setHead(c.headDuringNotification);
    const int before = f.app->store().count();
    f.clipboard.onChanged = nullptr;
    f.clipboard.externalCopyText(u"passed?");
    f.app->monitor().onDrawClipboard();
    EXPECT_EQ(f.app->store().count(), before + 1);  // recorded either way
    const std::vector<std::string> expected =
        c.passed ? std::vector<std::string>{"passOn " + std::to_string(c.ids.next)} : std::vector<std::string>{};
    EXPECT_EQ(f.chain.calls, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassOnRule,
    ::testing::Values(PassOnCase{"ToNextViewer", {100, 100, 200}, 0, false, true},
                      PassOnCase{"NoNextViewer", {100, 100, 0}, 0, false, false},
                      PassOnCase{"NextIsSelf", {100, 101, 100}, 0, false, false},
                      PassOnCase{"NextIsApplicationWindow", {100, 101, 101}, 0, false, false},
                      PassOnCase{"NextIsChainHead", {100, 100, 200}, 200, false, false},
                      PassOnCase{"PrivacyMode", {100, 100, 200}, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CapturePipeline, ContinuousCopyDropsOneIdenticalFollowingNotification) {
    AppOnFakes f;
    f.app->options().duplicateRule = false;
    const int before = f.app->store().count();
    ClipboardMonitor& monitor = f.app->monitor();

    monitor.forceNextCapture();
    f.copy(u"field");
    EXPECT_EQ(f.app->store().count(), before + 1);

    f.copy(u"field");  // the echo of the same copy: dropped although the duplicate rule is off
    EXPECT_EQ(f.app->store().count(), before + 1);

    f.copy(u"field");  // one shot only
    EXPECT_EQ(f.app->store().count(), before + 2);

    // A forced capture followed by a different text records both.
    monitor.forceNextCapture();
    f.copy(u"a");
    f.copy(u"b");
    EXPECT_EQ(f.app->store().count(), before + 4);
    // Two forced captures of the same text in a row are both kept.
    monitor.forceNextCapture();
    f.copy(u"c");
    monitor.forceNextCapture();
    f.copy(u"c");
    EXPECT_EQ(f.app->store().count(), before + 6);
    // Switching the duplicate rule ends the one-shot check: the echo is then a copy like any other.
    monitor.forceNextCapture();
    f.copy(u"d");
    ASSERT_TRUE(f.runCommand("bujilucongfu"));  // on
    ASSERT_TRUE(f.runCommand("bujilucongfu"));  // off again
    f.copy(u"d");
    EXPECT_EQ(f.app->store().count(), before + 8);
}

TEST(CapturePipeline, AutoSaveWritesBlocksOnlyForCrLfTexts) {
    AppOnFakes f;
    f.app->options().autoSave = true;
    AppOnFakes::touch(f.app->paths().autoSaveFile());
    f.copy(u"一行");
    f.copy(u"two\r\nlines");
    f.copy(u"lf\nonly");
    EXPECT_EQ(readWholeFile(f.app->paths().autoSaveFile()),
              "\xE4\xB8\x80\xE8\xA1\x8C\r\n=============\r\n"
              "[[begin]]\r\ntwo\r\nlines\r\n[[end]]\r\n=============\r\n"
              "lf\nonly\r\n=============\r\n");
}

TEST(CapturePipeline, MissingAutoSaveFileKeepsTheRowAndItsArchiveCopy) {
    AppOnFakes f;
    f.app->options().autoSave = true;
    std::filesystem::remove(f.app->paths().autoSaveFile());
    const int before = f.app->store().count();
    f.copy(u"kept in the list");
    EXPECT_EQ(f.app->store().count(), before + 1);
    EXPECT_EQ(f.app->store().text(before), u"kept in the list");
    EXPECT_EQ(f.archiveTexts(), std::vector<std::u16string>{u"kept in the list"});
    EXPECT_FALSE(std::filesystem::exists(f.app->paths().autoSaveFile()));  // not created behind the user's back
    EXPECT_EQ(f.passOns(), 1);
    EXPECT_TRUE(f.app->monitor().watchdog().running());
    EXPECT_TRUE(f.dialogs.shown.empty());
    // The monitor keeps working.
    f.app->options().autoSave = false;
    f.copy(u"next");
    EXPECT_EQ(f.app->store().count(), before + 2);
    EXPECT_EQ(f.archiveTexts(), (std::vector<std::u16string>{u"kept in the list", u"next"}));
}

struct SoundCase {
    const char* name;
    int mode;
    std::vector<std::u16string> onCapture;
    std::vector<std::u16string> onRefusal;
};

class SoundChoice : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundChoice, CaptureAndRefusalCues) {
    const SoundCase& c = GetParam();
    AppOnFakes f;
    f.app->options().soundMode = c.mode;
    f.copy(u"tune");
    f.loop.runFor(ClipboardMonitor::ShowDelayMs);  // the cue sounds once no next copy follows
    EXPECT_EQ(f.sound.played, c.onCapture);
    f.sound.played.clear();
    f.copy(u"tune");
    EXPECT_EQ(f.sound.played, c.onRefusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundChoice,
    ::testing::Values(SoundCase{"Silent", 1, {}, {}},
                      SoundCase{"ClassicBeep", 2, {u"<beep>"}, {u"拒绝添加重复.wav"}},
                      SoundCase{"WindowsChime", 3, {u"增加条目.wav"}, {u"拒绝添加重复.wav"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Watchdog, RepairsABrokenChainWithinOneTick) {
    AppOnFakes f;
    const int before = f.app->store().count();
    f.copy(u"seen");
    f.chain.calls.clear();
    f.copyUnnoticed(u"missed");
    EXPECT_EQ(f.app->store().count(), before + 1);

    f.loop.runFor(ClipboardMonitor::WatchdogInterval);
    ASSERT_EQ(f.app->store().count(), before + 2);
    EXPECT_EQ(f.app->store().text(before + 1), u"missed");
    EXPECT_TRUE(f.played(u"出错.wav"));
    ASSERT_GE(f.chain.calls.size(), 3u);  // rejoined the chain
    EXPECT_EQ(f.chain.calls[0], "leave 200");
    EXPECT_EQ(f.chain.calls[2], "join");
    EXPECT_EQ(f.clipboard.readText(), u"missed");  // the same content is back on the clipboard

    f.loop.runFor(3 * ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(f.app->store().count(), before + 2);  // recorded once
    EXPECT_TRUE(f.app->monitor().watchdog().running());
}

TEST(Watchdog, RestsWhileSkippedOrMonitoringIsOff) {
    AppOnFakes f;
    const int before = f.app->store().count();
    f.copyUnnoticed(u"later");
    f.app->monitor().skipNextWatchdogTick();
    f.loop.runFor(ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(f.app->store().count(), before);
    f.loop.runFor(ClipboardMonitor::WatchdogInterval);  // one tick only
    EXPECT_EQ(f.app->store().count(), before + 1);
}

TEST(CapturePipeline, ClipboardHeldByAnotherProgramDelaysTheCapture) {
    AppOnFakes f;
    const int before = f.app->store().count();
    f.clipboard.externalCopyText(u"held");
    f.clipboard.holdByOther(true);
    const std::int64_t start = f.loop.nowMs();
    auto release = f.loop.createTimer(3000, [&] { f.clipboard.holdByOther(false); });
    release->start();
    f.loop.runPending();  // the notification waits, pumping, until the clipboard is free
    release->stop();
    EXPECT_GE(f.loop.nowMs() - start, 3000);
    EXPECT_GT(f.clipboard.failedOpens(), 0);
    ASSERT_EQ(f.app->store().count(), before + 1);
    EXPECT_EQ(f.app->store().text(before), u"held");
    EXPECT_FALSE(f.clipboard.isOpen());
}

// The fake clipboard, except that its text cannot be read while `readFails` is set: another
// program took the clipboard between the monitor's wait and its read.
class ContestedClipboard final : public fakes::ForwardingClipboard {
public:
    using ForwardingClipboard::ForwardingClipboard;
    std::optional<std::u16string> readText() override {
        if (readFails) return std::nullopt;
        return ForwardingClipboard::readText();
    }
    bool readFails = false;
};

TEST(CapturePipeline, ClipboardTakenBetweenWaitAndReadRecordsNoEmptyEntry) {
    TempFolder folder;
    fakes::IconvCodepage codepage;
    fakes::FakeEventLoop loop;
    fakes::FakeClipboard inner(codepage, &loop);
    ContestedClipboard clipboard(inner);
    fakes::FakeViewerChain chain;
    chain.setNext(200);
    fakes::FakeSound sound;
    fakes::FakeDialogs dialogs;
    fakes::FakeMainView view;
    Options options;
    HistoryStore store;
    PasteState paste;
    AppPaths paths{folder.path()};
    SoundCues cues(sound, paths.soundFolder());
    fakes::RecordingMonitorListener listener;
    ClipboardMonitor monitor(
        MonitorContext{clipboard, chain, loop, cues, view, dialogs, store, options, paste, paths, listener});
    inner.onChanged = [&] { monitor.onDrawClipboard(); };
    monitor.joinChain();
    const int before = store.count();

    clipboard.readFails = true;
    inner.externalCopyText(u"contested");
    loop.runPending();
    EXPECT_EQ(store.count(), before);  // no empty entry
    EXPECT_EQ(chain.calls.back(), "passOn 200");

    loop.runFor(ClipboardMonitor::WatchdogInterval);  // still unreadable: the watchdog waits too
    EXPECT_EQ(store.count(), before);
    clipboard.readFails = false;
    loop.runFor(ClipboardMonitor::WatchdogInterval);  // readable again: brought in once
    ASSERT_EQ(store.count(), before + 1);
    EXPECT_EQ(store.text(before), u"contested");
    inner.onChanged = nullptr;
}

struct ExcludedCase {
    const char* name;
    std::u16string format;
    Bytes data;
    bool recorded;
};

class ExcludedContent : public ::testing::TestWithParam<ExcludedCase> {};

TEST_P(ExcludedContent, MarkedCopiesAreNotRecordedButPassedOn) {
    const ExcludedCase& c = GetParam();
    AppOnFakes f;
    const int before = f.app->store().count();
    const std::uint32_t marker = f.clipboard.registerFormat(c.format);
    f.clipboard.externalSet({{cf::UnicodeText, utf16Block(u"secret")},
                             {cf::Text, ansiBlock("secret")},
                             {marker, c.data}});
    f.loop.runPending();
    EXPECT_EQ(f.app->store().count() - before, c.recorded ? 1 : 0);
    EXPECT_EQ(f.passOns(), 1);
    // Nor does the watchdog bring it in later.
    f.loop.runFor(2 * ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(f.app->store().count() - before, c.recorded ? 1 : 0);
    EXPECT_FALSE(f.played(u"出错.wav"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExcludedContent,
    ::testing::Values(ExcludedCase{"ExcludeFromMonitorProcessing", u"ExcludeClipboardContentFromMonitorProcessing",
                                   Bytes{0}, false},
                      ExcludedCase{"ViewerIgnore", u"Clipboard Viewer Ignore", Bytes{0}, false},
                      ExcludedCase{"HistoryNotAllowed", u"CanIncludeInClipboardHistory", Bytes{0, 0, 0, 0}, false},
                      ExcludedCase{"HistoryAllowed", u"CanIncludeInClipboardHistory", Bytes{1, 0, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CapturePipeline, NonTextContentAddsNothing) {
    AppOnFakes f;
    const int before = f.app->store().count();
    f.clipboard.externalSet({{cf::HDrop, Bytes{20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                                'a', 0, 0, 0, 0, 0}}});
    f.loop.runPending();
    EXPECT_EQ(f.app->store().count(), before);
    EXPECT_TRUE(f.archiveTexts().empty());
    EXPECT_EQ(f.passOns(), 1);
    EXPECT_TRUE(f.sound.played.empty());
}

TEST(MonitorSwitch, OffPassesOnUnrecordedAndStopsTheWatchdog) {
    AppOnFakes f;
    const int before = f.app->store().count();
    ASSERT_TRUE(f.runCommand("menuyouxiao"));
    EXPECT_FALSE(f.app->options().monitoring);
    EXPECT_FALSE(f.app->monitor().watchdog().running());
    f.copy(u"unrecorded");
    f.copyUnnoticed(u"unrecorded too");
    f.loop.runFor(2 * ClipboardMonitor::WatchdogInterval);
    EXPECT_EQ(f.app->store().count(), before);
    EXPECT_EQ(f.passOns(), 1);
    EXPECT_FALSE(f.played(u"托盘菜单剪切板监视无效.wav"));

    f.chain.calls.clear();
    ASSERT_TRUE(f.runCommand("speedjianqie"));  // a twin switches it back on
    EXPECT_TRUE(f.app->options().monitoring);
    EXPECT_TRUE(f.app->monitor().watchdog().running());
    EXPECT_NE(std::find(f.chain.calls.begin(), f.chain.calls.end(), "join"), f.chain.calls.end());
    f.copy(u"recorded");
    EXPECT_EQ(f.app->store().count(), before + 1);

    ASSERT_TRUE(f.runCommand("tuopanjiansi"));  // off from the tray: its own cue
    EXPECT_FALSE(f.app->options().monitoring);
    EXPECT_TRUE(f.played(u"托盘菜单剪切板监视无效.wav"));
}

TEST(MonitorSwitch, PrivacyQuestionDecidesWhetherMonitoringStops) {
    const std::u16string question =
        u"剪切板隐私保密模式正在开启，它较耗资源，刻录光盘时不要开启，你需要关闭剪切板隐私保密模式吗？";
    {
        AppOnFakes f;
        f.app->options().privacyMode = true;
        f.dialogs.answers = {false};
        ASSERT_TRUE(f.runCommand("menuyouxiao"));
        ASSERT_EQ(f.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.dialogs.shown[0].text, question);
        EXPECT_EQ(f.dialogs.shown[0].title, u"关闭剪切板隐私保密模式");
        EXPECT_TRUE(f.app->options().monitoring);  // Cancel keeps monitoring on
        EXPECT_TRUE(f.app->options().privacyMode);
        EXPECT_TRUE(f.app->monitor().watchdog().running());
        const int before = f.app->store().count();
        f.copy(u"still watched");
        EXPECT_EQ(f.app->store().count(), before + 1);
    }
    {
        AppOnFakes f;
        f.app->options().privacyMode = true;
        f.dialogs.answers = {true};
        ASSERT_TRUE(f.runCommand("menuyouxiao"));
        EXPECT_FALSE(f.app->options().privacyMode);
        EXPECT_FALSE(f.app->options().monitoring);
        EXPECT_FALSE(f.app->monitor().watchdog().running());
    }
}

TEST(MonitorCommands, ForgettingTheLastCaptureRecordsTheSameTextAgain) {
    AppOnFakes f;
    const int before = f.app->store().count();
    f.copy(u"again");
    f.copy(u"again");
    EXPECT_EQ(f.app->store().count(), before + 1);
    ASSERT_TRUE(f.runCommand("N53"));
    f.copy(u"again");
    EXPECT_EQ(f.app->store().count(), before + 2);

    // Continuous copy's check against the echo of its copy is forgotten too.
    f.app->options().duplicateRule = false;
    f.app->monitor().forceNextCapture();
    f.copy(u"field");
    ASSERT_TRUE(f.runCommand("N53"));
    f.copy(u"field");
    EXPECT_EQ(f.app->store().count(), before + 4);
}

TEST(MonitorCommands, ClearingTheSystemClipboard) {
    AppOnFakes f;
    f.copy(u"to be cleared");
    const int count = f.app->store().count();
    f.sound.played.clear();
    ASSERT_TRUE(f.runCommand("qingkongjianqieban"));
    EXPECT_TRUE(f.clipboard.contents().empty());
    EXPECT_EQ(f.sound.played, std::vector<std::u16string>{u"鸟叫.wav"});
    EXPECT_EQ(f.app->store().count(), count);  // the empty clipboard adds nothing

    // Called from elsewhere than the menu: silent.
    f.copy(u"again");
    f.sound.played.clear();
    f.app->monitor().clearSystemClipboard(false);
    EXPECT_TRUE(f.clipboard.contents().empty());
    EXPECT_TRUE(f.sound.played.empty());

    // A clipboard held by another program: "出错！" and the content stays.
    f.copy(u"held");
    f.clipboard.holdByOther(true);
    f.app->monitor().clearSystemClipboard(true);
    f.clipboard.holdByOther(false);
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::u16string>{u"出错！"});
    EXPECT_EQ(f.clipboard.readText(), u"held");

    // The system refuses to empty it: "出错！", and the clipboard is not left open.
    f.dialogs.shown.clear();
    f.clipboard.refuseEmpty(true);
    f.app->monitor().clearSystemClipboard(true);
    EXPECT_EQ(f.dialogs.texts(), std::vector<std::u16string>{u"出错！"});
    EXPECT_FALSE(f.clipboard.isOpen());
    EXPECT_EQ(f.clipboard.readText(), u"held");
}

}  // namespace
}  // namespace tessarin::support

namespace tessarin::support {
namespace {

// WM_CHANGECBCHAIN: the viewer after us leaves (we take its successor), or another one does (the
// notice goes on down the chain); without a next viewer it goes nowhere.
TEST(ViewerChainChange, TheChainStaysIntactWhenAViewerLeaves) {
    AppOnFakes f;  // next viewer 200
    // Where the next copy is passed on to.
    const auto nextCopyGoesTo = [&f](const std::u16string& text) {
        f.chain.calls.clear();
        f.copy(text);
        return std::exchange(f.chain.calls, {});
    };
    f.app->monitor().onChainChanged(300, 400);
    EXPECT_EQ(f.chain.calls, std::vector<std::string>{"notify 200 300 400"});
    EXPECT_EQ(nextCopyGoesTo(u"one"), std::vector<std::string>{"passOn 200"});
    f.app->monitor().onChainChanged(200, 500);
    EXPECT_TRUE(f.chain.calls.empty());
    EXPECT_EQ(nextCopyGoesTo(u"two"), std::vector<std::string>{"passOn 500"});
    f.app->monitor().onChainChanged(500, 0);
    EXPECT_TRUE(nextCopyGoesTo(u"three").empty());
    f.app->monitor().onChainChanged(300, 0);
    EXPECT_TRUE(f.chain.calls.empty());
}

}  // namespace
}  // namespace tessarin::support
