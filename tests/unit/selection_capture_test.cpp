// Selection capture: the mouse gestures, the three selection features (one at a time), the
// program's own copies kept out of the history, and the screen word pop-up.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app_test_base.h"
#include "fakes/fake_input.h"
#include "language/selection_capture.h"
#include "language/selection_gestures.h"
#include "language/word_at.h"
#include "base/event_ring.h"
#include "paste/key_sender.h"

namespace tessarin {
namespace {

using fakes::describeEvents;

// --- the gestures alone ---

struct Step {
    MouseAction action;
    MouseButton button;
    int x, y;
    std::int64_t ms;
};

std::vector<Step> dragSteps(int moves, int dx, std::int64_t at = 0) {
    std::vector<Step> steps{{MouseAction::Down, MouseButton::Left, 100, 100, at}};
    for (int i = 1; i <= moves; ++i) steps.push_back({MouseAction::Move, MouseButton::None, 100 + dx * i / moves, 100, at});
    steps.push_back({MouseAction::Up, MouseButton::Left, 100 + dx, 100, at + 10});
    return steps;
}

std::vector<Step> clickSteps(MouseButton b, std::int64_t ms, int x = 100) {
    return {{MouseAction::Down, b, x, 100, ms}, {MouseAction::Up, b, x, 100, ms + 5}};
}

std::vector<Step> join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The outcomes of a run of events, in order, as "copy", "capture", "middle".
std::string run(const std::vector<Step>& steps, SelectionFeature feature, bool middleMode = true) {
    SelectionGestures g;  // the system's default: 4 pixels for a drag
    std::string out;
    for (const Step& s : steps) {
        const GestureOutcome o = g.event({s.action, s.button, s.x, s.y, s.ms, false}, feature, middleMode);
        if (o.kind == GestureOutcome::Kind::None) continue;
        if (!out.empty()) out += " ";
        out += o.kind == GestureOutcome::Kind::Copy ? "copy" : (o.middle ? "middle" : "capture");
    }
    return out;
}

TEST(SelectionGestures, DragDistanceDoubleClicksAndTheMiddleButton) {
    // A double-click starts nothing: its Ctrl+C would reach whatever was double-clicked (a console
    // takes it for an interrupt), and it opens things as often as it selects a word.
    using F = SelectionFeature;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        F feature;
        bool middleMode;
        std::string expected;
    } cases[] = {
        {"a click", clickSteps(MouseButton::Left, 0), F::Copy, true, ""},
        {"four moves are no drag", dragSteps(4, 60), F::Copy, true, ""},
        {"five moves are", dragSteps(5, 60), F::Copy, true, "copy"},
        {"a click that jitters within the drag area", dragSteps(30, 2), F::Copy, true, ""},
        {"no feature on", dragSteps(10, 60), F::None, true, ""},
        {"a double-click", join({clickSteps(MouseButton::Left, 0), clickSteps(MouseButton::Left, 200)}), F::Copy, true,
         ""},
        {"a double-click while reading", join({clickSteps(MouseButton::Left, 0), clickSteps(MouseButton::Left, 200)}),
         F::Read, true, ""},
        {"the middle button after a double-click",
         join({clickSteps(MouseButton::Left, 0), clickSteps(MouseButton::Left, 200), clickSteps(MouseButton::Middle, 900)}),
         F::Translate, true, ""},
        {"a drag after a double-click", join({clickSteps(MouseButton::Left, 0), clickSteps(MouseButton::Left, 200),
                                             dragSteps(8, 60, 300)}),
         F::Copy, true, "copy"},
        {"two slow clicks", join({clickSteps(MouseButton::Left, 0), clickSteps(MouseButton::Left, 900)}), F::Copy, true, ""},
        {"two clicks apart", join({clickSteps(MouseButton::Left, 0), clickSteps(MouseButton::Left, 200, 160)}), F::Copy,
         true, ""},
        {"a triple-click",
         join({clickSteps(MouseButton::Left, 0), clickSteps(MouseButton::Left, 150), clickSteps(MouseButton::Left, 300)}),
         F::Read, true, ""},
        {"a right click after a drag", join({dragSteps(8, 60), clickSteps(MouseButton::Right, 100)}), F::Copy, true, "copy"},
        {"the middle button after a drag, once",
         join({dragSteps(8, 60), clickSteps(MouseButton::Middle, 1000), clickSteps(MouseButton::Middle, 2000)}),
         F::Translate, true, "capture middle"},
        {"the middle button without a drag", clickSteps(MouseButton::Middle, 0), F::Translate, true, ""},
        {"the middle mode off", join({dragSteps(8, 60), clickSteps(MouseButton::Middle, 1000)}), F::Translate, false,
         "capture"},
        {"select-to-copy ignores the middle button", join({dragSteps(8, 60), clickSteps(MouseButton::Middle, 1000)}),
         F::Copy, true, "copy"},
        {"a new drag makes a new selection",
         join({dragSteps(8, 60), clickSteps(MouseButton::Middle, 1000), dragSteps(8, 60, 2000),
               clickSteps(MouseButton::Middle, 3000)}),
         F::Read, true, "capture middle capture middle"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.steps, c.feature, c.middleMode), c.expected) << c.what;
}

TEST(SelectionGestures, TheMoveCountFallsBackInsteadOfOverflowing) {
    SelectionGestures g;
    g.event({MouseAction::Down, MouseButton::Left, 0, 0, 0, false}, SelectionFeature::Copy, true);
    for (int i = 0; i < 10; ++i) g.event({MouseAction::Move, MouseButton::None, i * 10, 0, 0, false}, SelectionFeature::Copy, true);
    EXPECT_EQ(g.dragCount(), 11);
    // Moves while no button is down leave the count at rest.
    g.event({MouseAction::Up, MouseButton::Left, 0, 0, 0, false}, SelectionFeature::Copy, true);
    g.event({MouseAction::Move, MouseButton::None, 5, 0, 0, false}, SelectionFeature::Copy, true);
    EXPECT_EQ(g.dragCount(), 0);
}

// --- the features in the program ---

constexpr WindowId Target = 500;   // another program's window with text
constexpr WindowId OwnList = 100;  // the program's own window

// The program over fakes, with another program under the pointer that copies its selection when
// it receives Ctrl+C.
class SelectionFixture : public apptest::AppFixture {
protected:
    SelectionFixture() {
        desktop.windowAt = [](Point p) { return p.x < 50 ? OwnList : Target; };
        screenText.own = {OwnList};
        input.setListener([this](const KeyEvent& k) {
            hooks.injected(k);
            if (k.vk == vk::Control) ctrlDown_ = !k.up;
            if (k.vk == 0x43 && !k.up && ctrlDown_ && !targetSelection.empty()) clipboard.externalCopyText(targetSelection);
        });
        loop.runPending();
        dialogs.shown.clear();
    }
    void drag(int x = 100) {
        mouseHooks.drag(x, 100, 80, 10);
        loop.runPending();
    }

    std::u16string targetSelection = u"selected words";

private:
    bool ctrlDown_ = false;
};

TEST_F(SelectionFixture, SelectToCopyRecordsTheSelectionOnceAndLeavesNoKeyDown) {
    ASSERT_TRUE(runCommand("huacifuzi"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, SelectionCapture::CopyHint);
    EXPECT_EQ(dialogs.shown[0].title, u"友情提示");
    EXPECT_TRUE(mouseHooks.mouseHookRunning());

    // A click copies nothing.
    mouseHooks.press(MouseButton::Left, 100, 100);
    mouseHooks.release(MouseButton::Left, 100, 100);
    loop.runPending();
    EXPECT_TRUE(input.sent().empty());

    drag();
    EXPECT_EQ(describeEvents(input.sent()), "+Ctrl +C -C -Ctrl");
    EXPECT_TRUE(input.keysDown().empty());
    loop.runFor(6000);  // the watchdog's look finds nothing more to record
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"selected words"});

    // A drag over the program's own list sends nothing.
    input.clear();
    drag(-100);
    EXPECT_TRUE(input.sent().empty());
}

TEST_F(SelectionFixture, OneSelectionFeatureAtATimeAndTheHookGoesWithTheLast) {
    runCommand("huacifuzi");
    runCommand("huacilangdufanyi");
    EXPECT_FALSE(app->options().selectionCopy);
    EXPECT_TRUE(app->options().selectionReading);
    EXPECT_TRUE(hooks.keyboardHookRunning());  // F12 comes from the keyboard hook
    runCommand("weiruanhuacifanyimenu");
    EXPECT_FALSE(app->options().selectionReading);
    EXPECT_TRUE(app->options().selectionTranslate);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[1].text, SelectionCapture::ReadHint);
    EXPECT_EQ(dialogs.shown[2].text,
              u"先用鼠标选择一段文本（支持纯英文、或不带空格的纯中文，也可先按下alt键不放），再按下alt键，然后松开鼠标，"
              u"最后松开alt键，会自动弹出翻译结果窗体 ，也可先选择后按鼠标中键，效果一样的");
    // Reading and translating switch continuous copy and paste off.
    app->setContinuousPaste(true);
    runCommand("huacilangdufanyi");
    EXPECT_FALSE(app->options().continuousPaste);
    EXPECT_TRUE(mouseHooks.mouseHookRunning());
    runCommand("huacilangdufanyi");
    EXPECT_FALSE(mouseHooks.mouseHookRunning());

    // A hook that cannot start switches the feature off again, with the program's words.
    mouseHooks.failStart = true;
    runCommand("huacifuzi");
    EXPECT_FALSE(app->options().selectionCopy);
    EXPECT_EQ(dialogs.shown.back().text, u"鼠标钩子启动失败，本功能已无法使用，请重新启动本程序");
}

TEST_F(SelectionFixture, SavedSelectToTranslateStartsWithoutItsHint) {
    app->options().selectionTranslate = true;
    app->start();
    EXPECT_TRUE(mouseHooks.mouseHookRunning());
    EXPECT_TRUE(dialogs.shown.empty());
    app->shutdown();
    EXPECT_FALSE(mouseHooks.mouseHookRunning());
}

// Speech and translation as the reader and the translator receive them.
struct LanguageRecorder final : SpeechRequests, TranslationRequests {
    void startReading(const std::u16string& text, bool forceEnglish) override { read.push_back(text); }
    void stopReading() override { ++stops; }
    bool reading() const override { return false; }
    void toggleReading(const std::u16string&, bool) override {}
    ReadingMode readingMode() const override { return mode; }
    void setReadingMode(ReadingMode m) override { mode = m; }
    void showVoiceOptions() override {}
    void readSelection(const std::u16string&, SelectionReading) override {}
    void pauseOrResume() override {}
    void quickLookup(const std::u16string& text, LookupRequester r) override {
        if (failLookup) throw std::runtime_error("lookup failed");
        looked.push_back(text);
        requester = r;
    }
    void translateInWindow(const std::u16string& text) override { translated.push_back(text); }
    void sendToTranslator(const std::u16string&) override {}

    std::vector<std::u16string> read, looked, translated;
    LookupRequester requester = LookupRequester::Viewer;
    ReadingMode mode = ReadingMode::Mixed;
    int stops = 0;
    bool failLookup = false;
};

struct KeyHost final : SelectionCaptureHost {
    explicit KeyHost(fakes::FakeSystem& s) : s_(s) {}
    void continuousModesOff() override {}
    void keyboardOptionSwitched() override {}
    void sendKeys(std::u16string_view keys) override { SendKeys(keys, false, s_.input, s_.dialogs); }
    fakes::FakeSystem& s_;
};

// Reading and translating with their own mouse hook, over the program's monitor.
class ReadTranslate : public SelectionFixture {
protected:
    ReadTranslate()
        : capture(SelectionCaptureContext{app->options(), loop, clipboard, app->monitor(), dialogs, desktop, ownHooks,
                                          screenText, app->cues(), codepage, language, language, app->screenWords(),
                                          host}) {
        copy(u"before");  // what the clipboard held
    }
    void dragAt(int x = 100) {
        ownHooks.drag(x, 100, 80, 10);
        loop.runPending();
    }
    void middle() {
        ownHooks.press(MouseButton::Middle, 200, 100);
        ownHooks.release(MouseButton::Middle, 200, 100);
        loop.runPending();
    }

    fakes::FakeMouseHooks ownHooks;
    LanguageRecorder language;
    KeyHost host{*this};
    SelectionCapture capture;
};

TEST_F(ReadTranslate, SelectToReadTakesAnEditSelectionWithoutTouchingTheClipboard) {
    capture.setReading(true);
    screenText.selections[Target] = u"hello world";
    dragAt();
    EXPECT_TRUE(input.sent().empty());
    loop.runFor(SelectionCapture::CaptureDelayMs - 10);
    EXPECT_TRUE(language.read.empty());
    loop.runFor(20);
    EXPECT_EQ(language.read, std::vector<std::u16string>{u"hello world"});
    EXPECT_EQ(language.looked, std::vector<std::u16string>{u"hello world"});
    EXPECT_EQ(language.requester, LookupRequester::SelectionCapture);
    EXPECT_EQ(clipboardText(), u"before");

    // F12 reads and looks up the same selection again.
    app->options().selectionReading = true;
    capture.readAgain();
    EXPECT_TRUE(capture.readingBusy());
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    EXPECT_EQ(language.read.size(), 2u);
    EXPECT_EQ(language.stops, 1);

    // Pure Chinese reading would spell an English selection out: the reader goes mixed.
    language.mode = ReadingMode::Chinese;
    screenText.selections[Target] = u"read me";
    dragAt();
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    EXPECT_EQ(language.read.back(), u"read me");
    EXPECT_EQ(language.mode, ReadingMode::Mixed);
    language.looked.pop_back();

    // Chinese is read, not looked up.
    screenText.selections[Target] = u"中文的句子";
    dragAt();
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    EXPECT_EQ(language.read.back(), u"中文的句子");
    EXPECT_EQ(language.looked.size(), 2u);

    // A failed lookup is told; the feature stays usable.
    language.failLookup = true;
    screenText.selections[Target] = u"word";
    dragAt();
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().kind, fakes::FakeDialogs::Shown::Error);
    EXPECT_FALSE(capture.readingBusy());
}

TEST_F(ReadTranslate, TheProgramsOwnCopyIsNotRecordedAndTheNextCopyIsNotLost) {
    capture.setReading(true);
    dragAt();  // no edit control: the selection is copied
    EXPECT_EQ(describeEvents(input.sent()), "+Ctrl +C -C -Ctrl");
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    EXPECT_EQ(language.read, std::vector<std::u16string>{u"selected words"});
    loop.runFor(6000);  // the watchdog rests (and would find nothing new)
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"before"});

    // Nothing selected: no copy arrives, and the user's next copy is still recorded.
    targetSelection.clear();
    dragAt();
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    copy(u"the user's copy");
    EXPECT_EQ(rowTexts(), (std::vector<std::u16string>{u"before", u"the user's copy"}));
}

TEST_F(ReadTranslate, SelectToTranslateWantsAltAtTheReleaseOrTheMiddleButton) {
    capture.setTranslate(true);
    dragAt();
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    EXPECT_TRUE(language.translated.empty());
    EXPECT_TRUE(input.sent().empty());

    middle();
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    EXPECT_EQ(language.translated, std::vector<std::u16string>{u"selected words"});
    middle();  // no new selection
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    EXPECT_EQ(language.translated.size(), 1u);

    // Alt held at the release: the copy waits for Alt to go up, then Esc closes the menu it opened.
    input.clear();
    capture.recordAlt(true);
    auto altUp = loop.createTimer(300, [this] { capture.recordAlt(false); });
    altUp->start();
    const std::int64_t pressed = loop.nowMs();
    dragAt();
    altUp->stop();
    EXPECT_GE(loop.nowMs() - pressed, 300);
    EXPECT_EQ(describeEvents(input.sent()), "+Esc -Esc +Ctrl +C -C -Ctrl");
    loop.runFor(SelectionCapture::CaptureDelayMs + 10);
    EXPECT_EQ(language.translated.size(), 2u);
    EXPECT_FALSE(capture.altHeld());
}

// --- screen word capture ---

TEST_F(SelectionFixture, TheSameWordShowsOnePopupAndAltZCopiesOnlyTheCurrentWord) {
    runCommand("kaiqipinmuqvci");
    ASSERT_TRUE(mouseHooks.mouseHookRunning());
    auto restAt = [this](int x) {
        mouseHooks.move(x, 100);
        loop.runFor(ScreenWordCapture::RestMs + 10);
    };
    screenText.word = u" apple ";
    restAt(200);
    restAt(210);
    EXPECT_EQ(wordPopup.shown, std::vector<std::u16string>{u"apple"});
    EXPECT_EQ(wordPopup.title, u"alt+Z取词到剪切板，alt+X屏幕取词开关");
    screenText.word = u"pear";
    restAt(300);
    screenText.word = u"apple";
    restAt(310);
    EXPECT_EQ(wordPopup.shown, (std::vector<std::u16string>{u"apple", u"pear", u"apple"}));

    // Alt+Z: the word becomes an entry when Alt goes up.
    hooks.key('Z', true, true);
    hooks.key(vk::Menu, false, false);
    loop.runPending();
    EXPECT_EQ(rowTexts(), std::vector<std::u16string>{u"apple"});

    // A look without a word forgets it: Alt+Z copies nothing.
    screenText.word.reset();
    restAt(400);
    hooks.key('Z', true, true);
    hooks.key(vk::Menu, false, false);
    loop.runPending();
    EXPECT_EQ(rowTexts().size(), 1u);
}

TEST_F(SelectionFixture, AltXSwitchesTheCaptureOnlyWhenAllowed) {
    runCommand("kaiqipinmuqvci");
    auto altX = [this] {
        hooks.key('X', true, true);
        hooks.key(vk::Menu, false, false);
        loop.runPending();
    };
    altX();
    EXPECT_TRUE(app->options().screenWordCapture);
    EXPECT_TRUE(mouseHooks.watching);  // the resting pointer needs moves without buttons
    runCommand("yinxvqiehuanpinmuqvci");
    altX();
    EXPECT_FALSE(app->options().screenWordCapture);
    EXPECT_FALSE(mouseHooks.mouseHookRunning());
    EXPECT_FALSE(mouseHooks.watching);
    altX();
    EXPECT_TRUE(app->options().screenWordCapture);
    EXPECT_TRUE(mouseHooks.mouseHookRunning());
    EXPECT_TRUE(mouseHooks.watching);
}

}  // namespace
}  // namespace tessarin

namespace tessarin {
namespace {

TEST(WordAround, FindsTheWordUnderACharacter) {
    struct Case {
        std::u16string_view text;
        std::size_t index;
        std::u16string_view word;
    } cases[] = {
        {u"hello world", 0, u"hello"},      {u"hello world", 8, u"world"},   {u"hello world", 5, u""},
        {u"don't stop", 2, u"don't"},        {u"a well-known way", 4, u"well-known"},
        {u"end-", 1, u"end"},                {u"(x2)", 2, u"x2"},            {u"中文 words", 1, u"中文"},
        {u"说English", 0, u"说"},             {u"abc", 3, u""},                {u"", 0, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(wordAround(c.text, c.index), c.word) << std::string(c.text.begin(), c.text.end());
}

TEST(EventRing, KeepsOrderAndRefusesWhenFull) {
    EventRing<int, 4> ring;
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(ring.push(i));
    EXPECT_FALSE(ring.push(5));
    EXPECT_EQ(ring.pop().value_or(-1), 1);
    EXPECT_TRUE(ring.push(6));
    std::vector<int> out;
    while (auto e = ring.pop()) out.push_back(*e);
    EXPECT_EQ(out, (std::vector<int>{2, 3, 4, 6}));
    EXPECT_TRUE(ring.empty());
}

TEST(EventRing, AFullRingLetsItsOldestDroppableEventGo) {
    // Positive numbers stand for moves (droppable), negative ones for button events.
    const auto move = [](int e) { return e > 0; };
    struct Case {
        std::vector<int> before;  // pushed in this order, filling the ring (some may wrap around)
        int popsFirst;            // taken before the last pushes, so the ring wraps around
        int pushed;
        bool kept;
        std::vector<int> after;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3, 4}, 0, 5, true, {2, 3, 4, 5}},
        {{-1, 2, 3, 4}, 0, -5, true, {-1, 3, 4, -5}},
        {{-1, -2, 3, -4}, 0, 5, true, {-1, -2, -4, 5}},
        {{7, 8, 9, -1, -2, 3, -4}, 3, -5, true, {-1, -2, -4, -5}},  // the events moved back cross the end
        {{-1, -2, -3, -4}, 0, 5, false, {-1, -2, -3, -4}},
        {{1, 2}, 0, -3, true, {1, 2, -3}},                      // room enough: nothing goes
    };
    for (const Case& c : cases) {
        EventRing<int, 4> ring;
        std::size_t i = 0;
        for (; i < c.before.size() && ring.size() < 4; ++i) ring.push(c.before[i]);
        for (int p = 0; p < c.popsFirst; ++p) ring.pop();
        for (; i < c.before.size(); ++i) ring.push(c.before[i]);
        EXPECT_EQ(ring.pushMakingRoom(c.pushed, move), c.kept) << c.pushed;
        std::vector<int> out;
        while (auto e = ring.pop()) out.push_back(*e);
        EXPECT_EQ(out, c.after) << c.pushed;
    }
}

}  // namespace
}  // namespace tessarin
