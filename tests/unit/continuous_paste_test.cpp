/*
 * Drives the paste automation through a PasteFixture built on fake keyboard hooks, input, desktop,
 * loop and form. Each test feeds hotkey events with hooks.key, hooks.tap or press and runs the
 * fake loop so that posted work happens. It then checks what the form received, the paste
 * position, the sound cues and the dialogs shown. The tests cover pasting on the release, the Alt
 * prefix and the hook that keeps the hotkey from other programs. They also cover the end of the
 * list with and without cycling, and the timed one-key run with its start wait, schedule and stop
 * conditions. The last tests check the menu commands that switch modes and intervals.
 */
#include <gtest/gtest.h>


#include "fakes/fake_listeners.h"
#include "base/text.h"
#include "paste/typing_target.h"
#include "paste_fixture.h"

namespace tessarin::pastetest {
namespace {

// The Alt key as a virtual-key code, for hooks.key calls.
constexpr std::uint16_t Alt = vk::Menu;

struct ContinuousPasteTest : PasteFixture {
    // Every test here starts with continuous paste switched on.
    ContinuousPasteTest() { continuousPaste(); }
};

TEST_F(ContinuousPasteTest, PastesOnTheReleaseNotThePress) {
    setRows({u"a", u"b", u"c"});
    // The down event and its auto-repeats only mark the hotkey as held; nothing is pasted yet.
    hooks.key(F9, true);
    hooks.key(F9, true, false, true);  // held: auto-repeat
    hooks.key(F9, true, false, true);
    loop.runPending();
    EXPECT_TRUE(form.pasted.empty());
    // The release pastes the first row and moves the position on to 1.
    hooks.key(F9, false);
    loop.runPending();
    EXPECT_EQ(form.pasted, std::vector<std::u16string>{u"a"});
    // The program's own keys came back through the hook and started nothing.
    EXPECT_GT(hooks.delivered, 4);
    EXPECT_EQ(app.paste().pastePosition, 1);
    // Other keys, and the hotkey when the program injects it, do nothing.
    press(0x77);
    dispatcher().keyAction({F9, 0, false, false, false, false, true});
    EXPECT_EQ(form.pasted.size(), 1u);
}

TEST_F(ContinuousPasteTest, AltPrefixPastesOnceAtTheReleaseOfAlt) {
    app.options().altPrefix = true;
    setRows({u"a", u"b"});
    // With the Alt prefix, F9 pressed and released under Alt only leaves the hotkey pending.
    hooks.key(Alt, true, true);
    hooks.key(F9, true, true);
    hooks.key(F9, false, true);
    loop.runPending();
    EXPECT_TRUE(form.pasted.empty());
    EXPECT_TRUE(dispatcher().altHotkeyPending());
    // The paste happens at the release of Alt.
    hooks.key(Alt, false, false);
    loop.runPending();
    EXPECT_EQ(form.pasted, std::vector<std::u16string>{u"a"});
    // F9 alone does nothing with the Alt prefix.
    press();
    EXPECT_EQ(form.pasted.size(), 1u);
}

TEST_F(ContinuousPasteTest, BlockingKeepsTheHotkeyFromOtherProgramsAndRepeatsPasteOnce) {
    setRows({u"a", u"b", u"c"});
    command("pinbirejian");
    ASSERT_TRUE(hooks.blockingHookInstalled());
    // With the blocking hook installed, each F9 event returns false, repeats and release included,
    // so none of them reaches other programs; the whole press still pastes once.
    EXPECT_FALSE(hooks.key(F9, true));
    EXPECT_FALSE(hooks.key(F9, true, false, true));
    EXPECT_FALSE(hooks.key(F9, true, false, true));
    EXPECT_FALSE(hooks.key(F9, false));
    loop.runPending();
    EXPECT_EQ(form.pasted, std::vector<std::u16string>{u"a"});
    EXPECT_TRUE(hooks.key(0x77, true)) << "other keys pass";
    // Alt+F9 released reports no Alt through the blocking hook: it acts like F9.
    hooks.key(F9, true, true);
    hooks.key(F9, false, true);
    loop.runPending();
    EXPECT_EQ(form.pasted, (std::vector<std::u16string>{u"a", u"b"}));
    // The command toggles: a second run removes the hook and F9 passes again.
    command("pinbirejian");
    EXPECT_FALSE(hooks.blockingHookInstalled());
    EXPECT_TRUE(hooks.key(F9, true));
}

TEST_F(ContinuousPasteTest, HooksThatCannotStartAreToldOnce) {
    command("lianxvniantie");  // off
    hooks.failBlocking = true;
    command("pinbirejian");
    // When the blocking hook cannot be installed, the option stays off and one error box is shown.
    EXPECT_FALSE(app.options().blockHotkeyForOthers);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, u"屏蔽其它程序相同热键注册钩子失败！");
    EXPECT_EQ(dialogs.shown[0].title, u"出错");

    // A second App built on hooks that fail to start shows its message once. It still leaves
    // continuous paste and hook dispatch switched on.
    FakeKeyboardHooks broken;
    broken.failStart = true;
    App other{portsWith(broken), AppPaths{folder}};
    dialogs.shown.clear();
    other.commands().run("lianxvniantie");
    EXPECT_EQ(dialogs.texts(), std::vector<std::u16string>{u"键盘钩子启动失败，请重新启动程序"});
    EXPECT_TRUE(other.options().continuousPaste);
    EXPECT_TRUE(other.pasteAutomation().dispatcher().hookDispatchOn());
}

TEST_F(ContinuousPasteTest, EndOfListAndCycle) {
    struct Case {
        bool cycle, sound;
        std::vector<std::u16string> pasted;  // after five presses
        std::vector<std::u16string> fourthCues;
    } cases[] = {
        {false, false, {u"r0", u"r1", u"r2"}, {u"报警.wav"}},
        {true, true, {u"r0", u"r1", u"r2", u"r0"}, {u"现在跳回第一行.wav"}},
        {true, false, {u"r0", u"r1", u"r2", u"r0", u"r1"}, {u"按键.wav"}},
    };
    // The same fixture serves every case; pasted is cleared and the rows are set again before each
    // one.
    for (const Case& c : cases) {
        form.pasted.clear();
        app.options().cyclePaste = c.cycle;
        app.options().cycleSound = c.sound;
        setRows({u"r0", u"r1", u"r2"});
        // Three presses paste every row, and takeCues then drops their cues so that only the
        // fourth press's cues are compared.
        for (int i = 0; i < 3; ++i) press();
        takeCues();
        const auto before = loop.nowMs();
        // Without cycling, the fourth press alarms and pastes nothing. With cycling and sound, it
        // plays the jump-back cue and waits 4000 ms without pasting, so the fifth press pastes r0.
        // With cycling and no sound, it wraps at once, so the fourth and fifth presses paste r0
        // and r1.
        press();
        EXPECT_EQ(takeCues(), c.fourthCues) << c.cycle << c.sound;
        EXPECT_EQ(loop.nowMs() - before, c.sound ? 4000 : 0);
        press();
        EXPECT_EQ(form.pasted, c.pasted) << c.cycle << c.sound;
        // Without cycling, the fifth press pastes nothing either.
        if (!c.cycle) {
            EXPECT_EQ(app.paste().pastePosition, 3) << "stays past the end";
        }
    }
}

TEST_F(ContinuousPasteTest, KeysDuringTheCyclePauseBeep) {
    app.options().cyclePaste = app.options().cycleSound = true;
    setRows({u"r0"});
    // The first press pastes the only row, and the next tap starts the 4 s jump-back pause.
    press();
    // Press again: the jump back pauses 4 s; a key that arrives meanwhile only beeps.
    loop.post([this] { hooks.tap(F9); });
    // The posted tap runs while the pause keeps the loop going, and it only beeps: nothing more is
    // pasted.
    hooks.tap(F9);
    loop.runPending();
    EXPECT_EQ(form.pasted, std::vector<std::u16string>{u"r0"});
    EXPECT_NE(std::find(sound.played.begin(), sound.played.end(), u"<beep>"), sound.played.end());
    // Once the pause is over, the pause flag is cleared and the view is no longer busy.
    EXPECT_FALSE(app.paste().cyclePause);
    EXPECT_EQ(view.busyDepth, 0);
}

TEST_F(ContinuousPasteTest, EmptyListAlwaysAlarms) {
    // Each press on an empty list plays the alarm and types nothing.
    setRows({});
    press();
    press();
    EXPECT_EQ(takeCues(), (std::vector<std::u16string>{u"报警.wav", u"报警.wav"}));
    EXPECT_EQ(typed(), "");
}

TEST_F(ContinuousPasteTest, OneKeyRunPastesTheWholeListAfterItsStart) {
    app.options().oneKeyRun = true;
    dispatcher().setOneKeyInterval(300);
    std::vector<std::u16string> texts;
    for (int i = 0; i < 10; ++i) texts.push_back(u"row" + toU16(i));
    setRows(texts);
    std::vector<std::int64_t> pasteTimes;
    // The listener records the time of each V key-down, hands the key to the form so it pastes,
    // and feeds the key back through the hook.
    input.setListener([this, &pasteTimes](const KeyEvent& k) {
        if (k.vk == vk::V && !k.up) pasteTimes.push_back(loop.nowMs());
        form.key(k, clipboard, clipboard);
        hooks.injected(k);
    });
    const auto start = loop.nowMs();
    // The first press pastes row0 and returns only after the 2 s start wait.
    press();
    EXPECT_EQ(form.pasted, std::vector<std::u16string>{u"row0"});
    EXPECT_EQ(loop.nowMs() - start, 2000) << "the start waits 2 s";
    EXPECT_TRUE(dispatcher().oneKeyRunning());
    // Ten seconds is ample for nine ticks at 300 ms. The run stops itself at the end of the list,
    // and the alarm is its last cue.
    loop.runFor(10000);
    EXPECT_EQ(form.pasted, texts);
    EXPECT_FALSE(dispatcher().oneKeyRunning());
    EXPECT_FALSE(dispatcher().oneKeyTimer().running());
    const auto cues = takeCues();
    EXPECT_EQ(cues.front(), u"按键.wav");
    EXPECT_EQ(cues[1], u"开启一键连续粘贴到底.wav");
    EXPECT_EQ(cues.back(), u"报警.wav");
    // Ticks at the interval after the start, each pasting at its release 50 ms in.
    ASSERT_EQ(pasteTimes.size(), 10u);
    // The second paste follows the first after the 2000 ms wait, one 300 ms interval and the 50 ms
    // to the release: 2350 ms in all.
    EXPECT_EQ(pasteTimes[1] - pasteTimes[0], 2000 + 300 + 50);
    for (std::size_t i = 2; i < pasteTimes.size(); ++i) EXPECT_EQ(pasteTimes[i] - pasteTimes[i - 1], 300) << i;
}

// The run types into the window that was in front when it started: keys reach the form (55) only
// while it is in front. A window that comes up after the third row ends the run, told once.
TEST_F(ContinuousPasteTest, OneKeyRunStopsWhenAnotherWindowComesToTheFront) {
    app.options().oneKeyRun = true;
    dispatcher().setOneKeyInterval(300);
    setRows({u"row0", u"row1", u"row2", u"row3", u"row4"});
    // Window 55 is the form, and the listener lets keys reach it only while it is in front.
    desktop.foreground = 55;
    int elsewhere = 0;
    input.setListener([&](const KeyEvent& k) {
        if (desktop.foreground == 55) form.key(k, clipboard, clipboard);
        else ++elsewhere;
        hooks.injected(k);
    });
    press();
    // The press covers the start wait, so 700 ms more holds the ticks at 300 and 600 ms, each
    // pasting 50 ms in: three rows in all.
    loop.runFor(2 * 300 + 100);
    ASSERT_EQ(form.pasted.size(), 3u);
    // With another window in front, the run ends before sending that window any key, and the
    // message is shown once.
    desktop.foreground = 77;
    loop.runFor(5000);
    EXPECT_EQ(form.pasted, (std::vector<std::u16string>{u"row0", u"row1", u"row2"}));
    EXPECT_EQ(elsewhere, 0);
    EXPECT_FALSE(dispatcher().oneKeyRunning());
    EXPECT_FALSE(dispatcher().oneKeyTimer().running());
    EXPECT_EQ(dialogs.texts(), std::vector<std::u16string>{std::u16string(kTypingTargetLeft)});
}

// A program run as administrator drops the keys this one sends: the press says why, once.
TEST_F(ContinuousPasteTest, APressIntoAWindowOfAnAdministratorsProgramSaysWhyNothingCame) {
    setRows({u"row0", u"row1"});
    // The window in front is also marked shielded, so the presses send no keys and the position
    // stays at 0. The message appears once for both presses.
    desktop.foreground = desktop.shielded = 66;
    press();
    press();
    EXPECT_TRUE(input.sent().empty());
    EXPECT_EQ(app.paste().pastePosition, 0);
    EXPECT_EQ(dialogs.texts(), std::vector<std::u16string>{std::u16string(kTypingTargetShielded)});
    desktop.foreground = 55;
    // Once an unshielded window is in front, the next press pastes from the first row.
    press();
    EXPECT_EQ(form.pasted, std::vector<std::u16string>{u"row0"});
}

TEST_F(ContinuousPasteTest, OneKeyRunKeepsItsScheduleWhenStepsTakeTime) {
    app.options().oneKeyRun = true;
    dispatcher().setOneKeyInterval(100);
    std::vector<std::u16string> texts(100, u"t");
    setRows(texts);
    std::vector<std::int64_t> pasteTimes;
    input.setListener([this, &pasteTimes](const KeyEvent& k) {
        if (k.vk == vk::V && !k.up) {
            pasteTimes.push_back(loop.nowMs());
            loop.sleep(30);  // a slow clipboard and target
        }
    });
    press();
    loop.runFor(20000);
    ASSERT_EQ(pasteTimes.size(), 100u);
    EXPECT_FALSE(dispatcher().oneKeyRunning());
    // Tick n pastes at the run's start + n x 100 ms + the 50 ms of its press.
    const std::int64_t runStart = pasteTimes[0] + 30 + 2000;
    // Each paste lands in its fixed slot and does not drift by 30 ms per step. With the first
    // paste at time p, the run starts at p + 2030, so tick 1 pastes at p + 2180 and tick 99 at p +
    // 11980.
    for (std::size_t n = 1; n < pasteTimes.size(); ++n)
        EXPECT_EQ(pasteTimes[n], runStart + static_cast<std::int64_t>(n) * 100 + 50) << n;
}

TEST_F(ContinuousPasteTest, OneKeyRunWithTheAltPrefixCompletesItsOwnPresses) {
    app.options().oneKeyRun = true;
    app.options().altPrefix = true;
    dispatcher().setOneKeyInterval(100);
    setRows({u"a", u"b", u"c"});
    hooks.key(Alt, true, true);
    hooks.key(F9, true, true);
    hooks.key(F9, false, true);
    // The run begins at the release of Alt, and its own presses leave no Alt hotkey pending at the
    // end.
    hooks.key(Alt, false);
    loop.runPending();
    EXPECT_TRUE(dispatcher().oneKeyRunning());
    loop.runFor(3000);
    EXPECT_EQ(form.pasted, (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_FALSE(dispatcher().oneKeyRunning());
    EXPECT_FALSE(dispatcher().altHotkeyPending());
}

TEST_F(ContinuousPasteTest, ASecondPressStopsTheRunAfterPastingOnce) {
    app.options().oneKeyRun = true;
    dispatcher().setOneKeyInterval(500);
    setRows({u"a", u"b", u"c", u"d", u"e", u"f"});
    press();
    loop.runFor(520);  // one tick
    EXPECT_EQ(form.pasted.size(), 2u);
    takeCues();
    // A press during the run pastes one more row, stops the run and plays the key cue and the stop
    // cue. No row follows it.
    press();
    EXPECT_EQ(form.pasted.size(), 3u);
    EXPECT_FALSE(dispatcher().oneKeyRunning());
    EXPECT_EQ(takeCues(), (std::vector<std::u16string>{u"按键.wav", u"关闭一键连续粘贴到底.wav"}));
    loop.runFor(3000);
    EXPECT_EQ(form.pasted.size(), 3u);
}

TEST_F(ContinuousPasteTest, AStopEntryEndsTheRun) {
    app.options().oneKeyRun = true;
    dispatcher().setOneKeyInterval(100);
    // The third row is the stop entry: the run pastes the two rows before it and stops with the
    // position on the stop entry, index 2.
    setRows({u"a", u"b", u"【【停止】】", u"c"});
    press();
    loop.runFor(2000);
    EXPECT_EQ(form.pasted, (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_FALSE(dispatcher().oneKeyRunning());
    EXPECT_EQ(app.paste().pastePosition, 2);
}

TEST_F(ContinuousPasteTest, ModesExcludeEachOther) {
    app.options().oneKeyRun = true;
    // Continuous copy switches continuous paste off. With fields f0 and f1 and no rows, each press
    // copies the current field into the list.
    command("lianxvfuzi");
    EXPECT_TRUE(app.options().continuousCopy);
    EXPECT_FALSE(app.options().continuousPaste);
    form.fields = {{0, u"f0"}, {1, u"f1"}};
    setRows({});
    press();
    press();
    loop.runPending();
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"f0", u"f0"})) << "no tab key: the same field twice";
    EXPECT_FALSE(dispatcher().oneKeyRunning()) << "the hotkey never starts a run in continuous copy";

    // Switching continuous paste on again turns continuous copy off.
    command("lianxvniantie");
    EXPECT_FALSE(app.options().continuousCopy);
    command("lianxvfuzi");
    // The duplicate rule switched on while continuous copy is on turns continuous copy off.
    command("bujilucongfu");
    EXPECT_FALSE(app.options().continuousCopy);
    EXPECT_EQ(dialogs.texts().back(), u"连续复制将被关闭，你已无法使用连续复制");
    EXPECT_FALSE(app.options().continuousPaste);
    // The dispatcher acts while any option that needs the hook is on (Alt+/ is on by default).
    EXPECT_TRUE(dispatcher().hookDispatchOn());
    app.options().autoLoginMenu = false;
    // hookOptionSwitched makes the dispatcher check the options again, and with autoLoginMenu now
    // off as well, dispatch stops.
    dispatcher().hookOptionSwitched();
    EXPECT_FALSE(dispatcher().hookDispatchOn());
}

TEST_F(ContinuousPasteTest, KeysOfOtherFeaturesAreServedInTheirPlace) {
    // A dispatcher of its own on its own hooks, whose feature keys reach recording targets.
    FakeKeyboardHooks ownHooks;
    // RecordingHookTargets records the feature calls that this dispatcher makes.
    RecordingHookTargets targets;
    KeyboardDispatcher own(DispatcherContext{app.options(), app.paste(), app.store(), app.monitor(), loop,
                                             app.cues(), dialogs, view, ownHooks, targets, desktop});
    own.hookOptionSwitched();
    app.options().fixedShortcuts = true;
    app.options().autoLoginMenu = true;
    setRows({u"a"});
    // Alt with 3 reaches the fixed-shortcut target as digit 3, and Alt with 0xBF reaches the login
    // target once; neither of them pastes.
    ownHooks.key(Alt, true, true);
    ownHooks.key('3', true, true);
    ownHooks.key('3', false, true);
    ownHooks.key(Alt, false);
    ownHooks.key(Alt, true, true);
    ownHooks.key(0xBF, true, true);
    ownHooks.key(Alt, false);
    loop.runPending();
    EXPECT_EQ(targets.digit, 3);
    EXPECT_EQ(targets.logins, 1);
    EXPECT_TRUE(form.pasted.empty());
}

TEST_F(ContinuousPasteTest, IntervalItemsSetTheTimer) {
    // The interval command sets 700 ms in the options and on the timer, checks its own menu item
    // and leaves zidongjiange03 unchecked.
    command("zidongjiange07");
    EXPECT_EQ(app.options().oneKeyInterval, 700);
    EXPECT_EQ(dispatcher().oneKeyTimer().interval(), 700);
    EXPECT_TRUE(app.commands().find("zidongjiange07")->checked());
    EXPECT_FALSE(app.commands().find("zidongjiange03")->checked());
    // Switching cycling plays twelve tones, rising by 130 from 1170 to 2600.
    command("xunhuanniantie");
    EXPECT_EQ(sound.tones, (std::vector<int>{1170, 1300, 1430, 1560, 1690, 1820, 1950, 2080, 2210, 2340, 2470, 2600}));
    app.options().altPrefix = true;
    app.options().hotkeyIndex = 3;
    // refreshSettingCaptions rebuilds the captions; with the Alt prefix and hotkey index 3, the
    // hotkey item reads Alt+F4.
    app.refreshSettingCaptions();
    EXPECT_EQ(app.commands().find("menurejiandinyi")->caption, u"热键定义为 Alt+F4");
}

}  // namespace
}  // namespace tessarin::pastetest
