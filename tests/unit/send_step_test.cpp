/*
 * Tests the paste automation's send step, which types the entry at the paste position with Ctrl+V,
 * or copies with Ctrl+C in continuous copy, then sends the field key, the wrap keys or a control
 * command's keys, and moves the position by the paste step. Each test sets rows and options on the
 * program built over fakes, calls steps directly, then reads back the typed keys, pasted texts,
 * cues, rows and the paste position. The same file also covers parsing and building command texts,
 * the command adder, and how the position is rebased when the paste step changes.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/clip_package.h"
#include "paste/control_commands.h"
#include "paste/send_step.h"
#include "paste_fixture.h"

namespace tessarin::pastetest {
namespace {

// sender() fetches the stepper from the app on every call; steps(n) makes n direct SendStep calls
// and does not pump the loop itself, so captured rows appear only after a test runs the loop.
struct SendStepTest : PasteFixture {
    SendStepper& sender() { return app.pasteAutomation().sender(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) sender().SendStep();
    }
};

// With pasteStep 0 the position never moves, so three steps paste "a" three times, each with the
// paste cue; switching to step 1 moves the position from 0 to 1 and plays the key cue instead.
TEST_F(SendStepTest, StepZeroPastesTheSameEntryWithThePasteCue) {
    setRows({u"a", u"b"});
    app.options().pasteStep = 0;
    steps(3);
    EXPECT_EQ(form.pasted, (std::vector<std::u16string>{u"a", u"a", u"a"}));
    EXPECT_EQ(app.paste().pastePosition, 0);
    EXPECT_EQ(takeCues(), (std::vector<std::u16string>{u"粘贴.wav", u"粘贴.wav", u"粘贴.wav"}));

    app.options().pasteStep = 1;
    steps(1);
    EXPECT_EQ(app.paste().pastePosition, 1);
    EXPECT_EQ(takeCues(), std::vector<std::u16string>{u"按键.wav"});
}

// Both pastes write the clipboard from inside the program, so no new row appears, neither at once
// nor after the watchdog's interval plus its patience.
TEST_F(SendStepTest, PasteIsTheProgramsOwnClipboardChange) {
    setRows({u"one", u"two"});
    steps(2);
    loop.runPending();
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"one", u"two"}));  // nothing captured
    EXPECT_EQ(typed(), "^v ^v");
    // The watchdog knows the pasted text as the program's own and leaves it alone.
    loop.runFor(ClipboardMonitor::WatchdogInterval + ClipboardMonitor::WatchdogPatienceMs);
    loop.runPending();
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"one", u"two"}));
}

// With three columns and wrap on, every third paste ends with Enter instead of Tab: 1 Tab 2 Tab 3
// Enter, then 4 Tab 5 Tab 6 Enter.
TEST_F(SendStepTest, WrapsAtTheRightBoundary) {
    app.options().autoTab = true;
    app.options().wrapAtRightEdge = true;
    app.options().rightColumns = 3;
    setRows({u"1", u"2", u"3", u"4", u"5", u"6"});
    steps(6);
    EXPECT_EQ(typed(), "^v Tab ^v Tab ^v Enter ^v Tab ^v Tab ^v Enter");
}

// tabKey picks the key after a field (0 Tab, 1 Right, 2 Enter); lineStart picks the wrap keys (0
// Enter, 1 Enter Home, 2 Down Home, 7 none); only the cases that send Home show 400 ms passing.
TEST_F(SendStepTest, TheFieldKeyAndTheLineStartActions) {
    struct Case {
        int tabKey, lineStart;
        std::string keys;
        int waitedMs;
    } cases[] = {
        {0, 0, "^v Tab ^v Enter", 0},
        {1, 1, "^v Right ^v Enter Home", 400},
        {2, 2, "^v Enter ^v Down Home", 400},
        {0, 7, "^v Tab ^v", 0},
    };
    for (const Case& c : cases) {
        input.clear();
        app.options().autoTab = true;
        app.options().wrapAtRightEdge = true;
        app.options().rightColumns = 2;
        app.options().tabKey = c.tabKey;
        app.options().lineStartAction = c.lineStart;
        setRows({u"x", u"y"});
        // Resetting the counter starts each case at the first column, so the second paste lands on
        // the two-column wrap.
        app.paste().pasteCounter = 0;
        const auto start = loop.nowMs();
        steps(2);
        EXPECT_EQ(typed(), c.keys) << c.tabKey << "/" << c.lineStart;
        EXPECT_EQ(loop.nowMs() - start, c.waitedMs) << c.tabKey << "/" << c.lineStart;
    }
}

// The command sends Down and its field Tab but does not count as a column, so pasteCounter ends at
// 2 and the wrap Enter follows "b": a Tab, Down Tab, b Enter.
TEST_F(SendStepTest, AControlCommandDoesNotCountForTheWrap) {
    app.options().autoTab = true;
    app.options().wrapAtRightEdge = true;
    app.options().rightColumns = 2;
    setRows({u"a", u"[[发送]][[方向键向下↓]],1", u"b"});
    steps(3);
    EXPECT_EQ(typed(), "^v Tab Down Tab ^v Enter");
    EXPECT_EQ(app.paste().pasteCounter, 2);
}

TEST_F(SendStepTest, EmptyEntryPastesAnEmptyClipboardAndAdvances) {
    setRows({u"", u"x"});
    clipboard.externalCopyText(u"old");
    // The monitor handles the outside copy first; row 0 and position 0 are then set again so the
    // step starts on the empty entry.
    loop.runPending();
    app.store().select(0);
    app.paste().pastePosition = 0;
    input.clear();
    steps(1);
    EXPECT_EQ(form.pasted, std::vector<std::u16string>{u""});
    EXPECT_EQ(app.paste().pastePosition, 1);
    EXPECT_EQ(typed(), "^v");
}

// If the clipboard refuses to be emptied, SendStep throws runtime_error and the clipboard must
// already be closed when the exception leaves the step.
TEST_F(SendStepTest, ARefusedEmptyingEndsTheStepWithTheClipboardClosed) {
    setRows({u"", u"x"});
    app.store().select(0);
    app.paste().pastePosition = 0;
    clipboard.refuseEmpty(true);
    EXPECT_THROW(steps(1), std::runtime_error);
    EXPECT_FALSE(clipboard.isOpen());
}

TEST_F(SendStepTest, PackageOrPlainTextByTheFormattedPasteOption) {
    setRows({u"plain"});
    // The capture's package holds a differently formatted copy of the text.
    const std::u16string rich = u"rich";
    // The byte range runs to size() + 1 char16_t units, so the package's Unicode text keeps its
    // terminating null.
    Bytes unicode(reinterpret_cast<const std::uint8_t*>(rich.c_str()),
                  reinterpret_cast<const std::uint8_t*>(rich.c_str() + rich.size() + 1));
    app.store().rows()[0].package =
        std::make_shared<const Bytes>(encodePackage({{cf::UnicodeText, {}, unicode}}));
    // Step 0 keeps both steps on row 0, so the first pastes the package's "rich" and the second,
    // with formattedPaste off, the row's plain text.
    app.options().pasteStep = 0;
    app.options().formattedPaste = true;
    steps(1);
    app.options().formattedPaste = false;
    steps(1);
    EXPECT_EQ(form.pasted, (std::vector<std::u16string>{u"rich", u"plain"}));
}

// In continuous copy each step sends Ctrl+C and then Tab pasteStep times; step 0 sends no Tab, and
// with wrap on four columns the fourth copy ends with Enter instead, as five copies show.
TEST_F(SendStepTest, ContinuousCopySendsTheTabKeyStepTimes) {
    struct Case {
        int step, columns;
        bool wrap;
        std::string keys;
    } cases[] = {
        {3, 1, false, "^c Tab Tab Tab ^c Tab Tab Tab"},
        {0, 1, false, "^c ^c"},
        {2, 4, true, "^c Tab Tab ^c Tab Tab ^c Tab Tab ^c Enter ^c Tab Tab"},
    };
    for (const Case& c : cases) {
        input.clear();
        app.options().continuousCopy = true;
        app.options().autoTab = true;
        app.options().pasteStep = c.step;
        app.options().rightColumns = c.columns;
        app.options().wrapAtRightEdge = c.wrap;
        app.paste().pasteCounter = 0;
        const int position = app.paste().pastePosition;
        // Five copies are needed to pass the four-column wrap once; without wrap two copies show
        // the pattern.
        const int copies = c.wrap ? 5 : 2;
        steps(copies);
        EXPECT_EQ(typed(), c.keys) << c.step;
        EXPECT_EQ(app.paste().pastePosition, position) << "copy does not move the paste position";
    }
}

TEST_F(SendStepTest, ContinuousCopyRecordsEqualNeighbouringFields) {
    app.options().duplicateRule = true;
    // The continuous-copy command switches the duplicate rule off, which lets equal neighbouring
    // fields both be kept.
    command("lianxvfuzi");
    EXPECT_FALSE(app.options().duplicateRule) << "continuous copy switches the duplicate rule off";
    app.options().autoTab = true;
    form.fields = {{0, u"same"}, {1, u"same"}, {2, u"other"}};
    setRows({});
    // Each step copies the next fake field and runPending lets the monitor record it, so the two
    // "same" values become two rows and the newest row, index 2, is selected.
    for (int i = 0; i < 3; ++i) {
        sender().SendStep();
        loop.runPending();
    }
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"same", u"same", u"other"}));
    EXPECT_EQ(app.paste().pastePosition, 2) << "the new entry is selected";
}

// Every way a command text can be read.
TEST(ControlCommandText, Recognition) {
    using K = ControlCommand::Kind;
    // Keys and count are checked only for Keys: only the exact stop marker stops (a trailing space
    // makes it Text), text between the brackets and the comma is ignored, a missing comma or empty
    // count gives Text, and a non-number, trailing space or oversized count gives BadCount.
    struct Case {
        std::u16string text;
        K kind;
        std::u16string keys;
        long long count;
    } cases[] = {
        {u"【【停止】】", K::Stop, u"", 0},
        {u"【【停止】】 ", K::Text, u"", 0},
        {u"[[发送]][[TAB（跳格键）]],2", K::Keys, u"\t", 2},
        {u"[[发送]][[TAB（眺格键）]],1", K::Keys, u"\t", 1},
        {u"[[发送]][[回车键Enter]],2", K::Keys, u"\r", 2},
        {u"[[发送]][[方向键向上↑]],1", K::Keys, u"{UP}", 1},
        {u"[[发送]][[方向键向下↓]],3", K::Keys, u"{DOWN}", 3},
        {u"[[发送]][[方向键向左←]],+4", K::Keys, u"{LEFT}", 4},
        {u"[[发送]][[方向键向右→]],-1", K::Keys, u"{RIGHT}", -1},
        {u"[[发送]][[回车键Enter]]xyz,2", K::Keys, u"\r", 2},   // text before the comma is ignored
        {u"[[发送]][[回车键Enter]],0", K::Keys, u"\r", 0},
        {u"[[发送]][[回车键Enter]]", K::Text, u"", 0},          // no comma
        {u"[[发送]][[回车键Enter]],", K::Text, u"", 0},         // count edit cleared
        {u"[[发送]][[回车键Enter]],abc", K::BadCount, u"", 0},
        {u"[[发送]][[回车键Enter]],2 ", K::BadCount, u"", 0},
        {u"[[发送]][[回车键Enter]],99999999999", K::BadCount, u"", 0},
        {u"[[发送]][[F5]],1", K::Text, u"", 0},                 // a word typed into the list
        {u"x[[发送]][[回车键Enter]],1", K::Text, u"", 0},
        {u"", K::Text, u"", 0},
    };
    for (const Case& c : cases) {
        const ControlCommand got = parseControlCommand(c.text);
        EXPECT_EQ(got.kind, c.kind) << utf16ToUtf8(c.text);
        if (c.kind == K::Keys) {
            EXPECT_EQ(got.keys, c.keys) << utf16ToUtf8(c.text);
            EXPECT_EQ(got.count, c.count) << utf16ToUtf8(c.text);
        }
    }
    // The send form is built from key name and count; the stop marker comes back unchanged
    // whatever the count, and an empty count leaves a trailing comma that parses as Text.
    EXPECT_EQ(makeControlCommand(u"回车键Enter", u"2"), u"[[发送]][[回车键Enter]],2");
    EXPECT_EQ(makeControlCommand(u"【【停止】】", u"5"), u"【【停止】】");
    EXPECT_EQ(makeControlCommand(u"F5", u""), u"[[发送]][[F5]],");
}

// Each entry stands before "next" with pasteCounter at 5; entries that parse as Text are pasted
// like any text.
TEST_F(SendStepTest, CommandsInTheSendStep) {
    app.options().autoTab = true;
    struct Case {
        std::u16string entry;
        std::string keys;
        int advance;
        std::vector<std::u16string> messages;
    } cases[] = {
        {u"[[发送]][[方向键向下↓]],3", "Down Down Down Tab", 1, {}},
        {u"[[发送]][[回车键Enter]],0", "Tab", 1, {}},
        {u"[[发送]][[回车键Enter]]", "^v Tab", 1, {}},
        {u"[[发送]][[F5]],1", "^v Tab", 1, {}},
        {u"[[发送]][[回车键Enter]],", "^v Tab", 1, {}},
        {u"[[发送]][[回车键Enter]],abc", "", 0, {u"特殊控制命令字符串数据出错！"}},
    };
    for (const Case& c : cases) {
        input.clear();
        dialogs.shown.clear();
        setRows({c.entry, u"next"});
        app.paste().pasteCounter = 5;
        const auto start = loop.nowMs();
        steps(1);
        EXPECT_EQ(typed(), c.keys) << utf16ToUtf8(c.entry);
        EXPECT_EQ(app.paste().pastePosition, c.advance) << utf16ToUtf8(c.entry);
        EXPECT_EQ(dialogs.texts(), c.messages) << utf16ToUtf8(c.entry);
        // Three Down keys wait 50 ms each, 150 ms in all, without pumping input.
        if (c.entry == u"[[发送]][[方向键向下↓]],3") {
            EXPECT_EQ(loop.nowMs() - start, 150) << "50 ms after each key";
            EXPECT_EQ(input.pumps().size(), 0u);
        }
        // A bad count sends nothing, keeps the position, shows the error and resets pasteCounter
        // to 0.
        if (!c.messages.empty()) {
            EXPECT_EQ(app.paste().pasteCounter, 0);
        }
    }
}

// Each step on the stop entry plays the alarm cue, types nothing, keeps position 0, clears the
// counter and stops the one-key timer, so two steps give two alarms.
TEST_F(SendStepTest, StopEntryStaysAndStopsTheOneKeyRun) {
    setRows({u"【【停止】】", u"x"});
    app.paste().pasteCounter = 3;
    dispatcher().oneKeyTimer().start();
    steps(2);
    EXPECT_EQ(typed(), "");
    EXPECT_EQ(app.paste().pastePosition, 0);
    EXPECT_EQ(app.paste().pasteCounter, 0);
    EXPECT_FALSE(dispatcher().oneKeyTimer().running());
    EXPECT_EQ(takeCues(), (std::vector<std::u16string>{u"报警.wav", u"报警.wav"}));
}

// With row 4 selected the command is inserted at index 4 in both the rows and the archive, pushing
// r4 and r5 down, and the selection stays on 4.
TEST_F(SendStepTest, AddingACommandPutsItAtTheSelectedRow) {
    setRows({u"r0", u"r1", u"r2", u"r3", u"r4", u"r5"});
    app.store().select(4);
    app.pasteAutomation().commandAdder().add(u"方向键向下↓", u"2");
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"r0", u"r1", u"r2", u"r3", u"[[发送]][[方向键向下↓]],2", u"r4", u"r5"}));
    EXPECT_EQ(app.store().archive().size(), 7u);
    EXPECT_EQ(*app.store().archive()[4].text, u"[[发送]][[方向键向下↓]],2");
    EXPECT_EQ(app.store().selected(), 4);

    app.pasteAutomation().commandAdder().add(u"【【停止】】", u"1");
    EXPECT_EQ(app.store().text(4), u"【【停止】】");
    EXPECT_TRUE(dialogs.shown.empty());
}

// Each refusal shows its own dialog and leaves the rows unchanged: first with monitoring off, then
// with the Fixed list kind.
TEST_F(SendStepTest, AddingACommandIsRefusedWithoutMonitoringOrInTheFixedView) {
    setRows({u"r0"});
    app.options().monitoring = false;
    app.pasteAutomation().commandAdder().add(u"TAB（跳格键）", u"1");
    app.options().monitoring = true;
    app.store().setKind(ListKind::Fixed);
    app.pasteAutomation().commandAdder().add(u"TAB（跳格键）", u"1");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, u"请打开剪切板监视再操作！");
    EXPECT_EQ(dialogs.shown[0].title, u"出错");
    EXPECT_EQ(dialogs.shown[1].text, u"此操作不支持固定条目！");
    EXPECT_EQ(rows(), std::vector<std::u16string>{u"r0"});
}

// The command text is longer than maxTextLength 5, so the monitor never records it; the adder
// spends 41 × 200 = 8200 ms and the rows stay unchanged.
TEST_F(SendStepTest, ACommandNeverCapturedStaysWhereTheMonitorPutsIt) {
    setRows({u"r0", u"r1"});
    app.store().select(0);
    app.options().maxTextLength = 5;  // longer than the monitor takes: never recorded
    const auto start = loop.nowMs();
    app.pasteAutomation().commandAdder().add(u"TAB（跳格键）", u"1");
    EXPECT_EQ(loop.nowMs() - start, 41 * 200);
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"r0", u"r1"}));
}

// With step 1 and position 5 while row 4 is selected, a new step of 2 gives position 4 + 2 = 6;
// when the selected row equals the position it stays; a step of 51 sets the step back to 1.
TEST(PasteStepChange, RebasesThePositionOnTheNewStep) {
    Options options;
    PasteState paste;
    options.pasteStep = 1;
    paste.pastePosition = 5;  // row 4 was pasted, row 4 is selected
    applyPasteStep(options, paste, 4, 2);
    EXPECT_EQ(paste.pastePosition, 6);
    EXPECT_EQ(options.pasteStep, 2);
    applyPasteStep(options, paste, 6, 3);  // selected row is the position: it stays
    EXPECT_EQ(paste.pastePosition, 6);
    applyPasteStep(options, paste, 6, 51);
    EXPECT_EQ(options.pasteStep, 1);
}

}  // namespace
}  // namespace tessarin::pastetest
