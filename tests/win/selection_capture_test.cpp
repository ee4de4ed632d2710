// Selection capture against the real system: a mouse drag over another program's edit control
// copies the selection into the list once, and the word under the pointer of an edit control is
// found (with what UI Automation offers here written to the log).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app.h"
#include "hosted_program.h"
#include "type_target_client.h"
#include "win32/support/com.h"
#include "win32/adapters/win_screen_text.h"

namespace tessarin {
namespace {

using wintest::TypeTarget;
using wintest::waitFor;

// The user's mouse, in screen pixels of the primary screen.
void mouse(DWORD flags, POINT at) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
}

// The screen point of a character of an edit control (its middle, vertically).
POINT charPoint(HWND edit, int index) {
    const LRESULT pos = SendMessageW(edit, EM_POSFROMCHAR, index, 0);
    POINT p{static_cast<short>(LOWORD(pos)) + 1, static_cast<short>(HIWORD(pos)) + 8};
    ClientToScreen(edit, &p);
    return p;
}

const char* stageName(win::UiaStage stage) {
    switch (stage) {
    case win::UiaStage::NoAutomation: return "no CUIAutomation object";
    case win::UiaStage::NoElement: return "ElementFromPoint gave no element";
    case win::UiaStage::NoTextPattern: return "the element has no text pattern";
    case win::UiaStage::NoRange: return "RangeFromPoint gave no range";
    case win::UiaStage::NoText: return "the range gave no word";
    case win::UiaStage::Word: return "a word";
    }
    return "?";
}

// The whole program in the test's thread, minimised so that it covers no other window.
class WinSelectionCapture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program_.created());
        ShowWindow(program_.window().hwnd(), SW_SHOWMINNOACTIVE);
    }
    App& app() { return program_.app(); }
    int count(const std::u16string& text) {
        int n = 0;
        for (int i = 0; i < app().store().count(); ++i) n += app().store().text(i) == text;
        return n;
    }

    wintest::HostedWindow program_{L"select"};
};

TEST_F(WinSelectionCapture, DragOverAnotherProgramsEditCopiesTheSelectionOnce) {
    {
        wintest::BoxAnswerer ok(L"友情提示");
        app().commands().run(CommandId::huacifuzi);
    }
    ASSERT_TRUE(app().options().selectionCopy);
    ASSERT_TRUE(app().ports().mouseHooks.mouseHookRunning());
    app().store().clearRows();

    TypeTarget form(1, 1, L"select_form", false, L"alpha beta gamma");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    const HWND edit = FindWindowExW(form.window(), nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);

    // Press before "alpha", drag in small steps to the blank after "beta", release.
    const POINT from = charPoint(edit, 0), to = charPoint(edit, 10);
    mouse(0, from);
    waitFor([] { return false; }, 100);
    mouse(MOUSEEVENTF_LEFTDOWN, from);
    for (int i = 1; i <= 12; ++i) {
        mouse(0, POINT{from.x + (to.x - from.x) * i / 12, from.y});
        waitFor([] { return false; }, 20);
    }
    mouse(MOUSEEVENTF_LEFTUP, to);
    ASSERT_TRUE(waitFor([&] { return count(u"alpha beta") > 0; }, 5000))
        << "rows: " << app().store().count();
    waitFor([] { return false; }, 1000);  // nothing more arrives
    EXPECT_EQ(count(u"alpha beta"), 1);
    EXPECT_EQ(app().store().count(), 1);

    // A click (no drag) copies nothing more.
    mouse(MOUSEEVENTF_LEFTDOWN, to);
    mouse(MOUSEEVENTF_LEFTUP, to);
    waitFor([] { return false; }, 800);
    EXPECT_EQ(app().store().count(), 1);

    // Switched off, the hook goes.
    app().commands().run(CommandId::huacifuzi);
    EXPECT_FALSE(app().ports().mouseHooks.mouseHookRunning());
}

TEST_F(WinSelectionCapture, MovesComeInOrderWithTheNextButtonEventOrOnTheirOwnWhileWatched) {
    MouseHooks& hooks = app().ports().mouseHooks;
    std::vector<MouseHookEvent> seen;
    ASSERT_TRUE(hooks.startMouseHook([&](const MouseHookEvent& e) { seen.push_back(e); }));
    // The system may round a position of SendInput by a pixel.
    const auto around = [](int x, int target) { return std::abs(x - target) <= 2; };
    const auto movedTo = [&](int x) {
        return std::find_if(seen.begin(), seen.end(), [&](const MouseHookEvent& e) {
                   return e.action == MouseAction::Move && around(e.x, x);
               }) != seen.end();
    };

    // Watched (screen word capture): the moves arrive without any button.
    hooks.watchPointer(true);
    mouse(0, POINT{300, 300});
    mouse(0, POINT{312, 300});
    EXPECT_TRUE(waitFor([&] { return movedTo(312); }, 2000));
    hooks.watchPointer(false);

    // Not watched: the moves come, in order, ahead of the next button event.
    seen.clear();
    mouse(0, POINT{330, 300});
    mouse(0, POINT{344, 300});
    mouse(MOUSEEVENTF_MIDDLEDOWN, POINT{344, 300});
    mouse(MOUSEEVENTF_MIDDLEUP, POINT{344, 300});
    ASSERT_TRUE(waitFor([&] { return !seen.empty() && seen.back().action == MouseAction::Up; }, 2000));
    std::vector<int> order;  // the moves' x, then -1 for the press and -2 for the release
    for (const MouseHookEvent& e : seen) {
        int step = 0;
        if (e.action != MouseAction::Move) step = e.action == MouseAction::Down ? -1 : -2;
        else if (around(e.x, 330)) step = 330;
        else if (around(e.x, 344)) step = 344;
        if (step != 0 && (order.empty() || order.back() != step)) order.push_back(step);
    }
    EXPECT_EQ(order, (std::vector<int>{330, 344, -1, -2}));
    hooks.stopMouseHook();
}

TEST_F(WinSelectionCapture, TheWordUnderThePointerAndTheSelectionOfAnEdit) {
    TypeTarget form(1, 1, L"word_form", false, L"alpha beta gamma");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    const HWND edit = FindWindowExW(form.window(), nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);

    const win::ComScope com;  // as the program's thread has it
    win::WinScreenText text;
    const POINT onBeta = charPoint(edit, 7);
    std::u16string uiaWord;
    const win::UiaStage stage = text.automationWord(onBeta, uiaWord);
    std::printf("[ UIA      ] UI Automation over an EDIT of another process: %s\n", stageName(stage));
    RecordProperty("ui_automation", stageName(stage));

    EXPECT_EQ(text.editWord(onBeta).value_or(u"<none>"), u"beta");
    EXPECT_EQ(text.wordAt({static_cast<int>(onBeta.x), static_cast<int>(onBeta.y)}).value_or(u"<none>"), u"beta");
    // Beyond the end of the text there is no word.
    RECT client;
    GetClientRect(edit, &client);
    POINT past{client.right - 4, 8};
    ClientToScreen(edit, &past);
    EXPECT_FALSE(text.editWord(past).has_value());

    // The selection, read with the edit control's own messages from another process.
    SendMessageW(edit, EM_SETSEL, 6, 10);
    EXPECT_EQ(text.editSelection(reinterpret_cast<WindowId>(edit)).value_or(u"<none>"), u"beta");
    SendMessageW(edit, EM_SETSEL, 3, 3);
    EXPECT_FALSE(text.editSelection(reinterpret_cast<WindowId>(edit)).has_value());
    EXPECT_FALSE(text.editSelection(reinterpret_cast<WindowId>(form.window())).has_value());
    EXPECT_FALSE(text.ownWindow(reinterpret_cast<WindowId>(edit)));
    EXPECT_TRUE(text.ownWindow(reinterpret_cast<WindowId>(program_.window().hwnd())));
}

}  // namespace
}  // namespace tessarin
