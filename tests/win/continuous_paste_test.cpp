// End to end: the whole program hosted in the test process fills the fields of another program's
// form when the hotkey is pressed there, and collects them back with continuous copy.
#include <gtest/gtest.h>

#include "hosted_app_folder.h"
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/app.h"
#include "base/text.h"
#include "paste/paste_automation.h"
#include "type_target_client.h"
#include "win32/windows/control_command_dialog.h"
#include "win32/program.h"

namespace tessarin {
namespace {

using wintest::TypeTarget;
using wintest::userKey;
using wintest::waitFor;

// A full key press and release of F9 sent through userKey.
void pressF9() {
    userKey(VK_F9, false);
    userKey(VK_F9, true);
}

// Converts each row to UTF-8 for the comparisons below, so a failure prints the text rather than
// code units.
std::vector<std::string> utf8(const std::vector<std::u16string>& texts) {
    std::vector<std::string> out;
    for (const auto& t : texts) out.push_back(utf16ToUtf8(t));
    return out;
}

class WinContinuousPaste : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        // The tick count in the name gives each test its own folder under the temp directory.
        folder_ = std::filesystem::path(tmp) / (L"tessarin_paste_" + std::to_wstring(GetTickCount64()));
        std::filesystem::create_directories(folder_);
        // Minimised, so that a capture does not bring the program to the front.
        wintest::prepareAppFolder(folder_);
        window_ = std::make_unique<win::Program>(win::Program::Config{folder_, false, SW_SHOWMINNOACTIVE});
        // create must succeed before any test touches app() or the window.
        ASSERT_TRUE(window_->create());
        // A predicate that never holds turns waitFor into a fixed 200 ms pause after the window is
        // created.
        waitFor([] { return false; }, 200);
    }
    void TearDown() override {
        // The window is closed by message before the Program object is destroyed.
        if (window_ && window_->hwnd()) SendMessageW(window_->hwnd(), WM_CLOSE, 0, 0);
        window_.reset();
        std::error_code ec;
        // The error_code form keeps a failed cleanup from throwing out of TearDown.
        std::filesystem::remove_all(folder_, ec);
    }
    App& app() { return window_->app(); }
    void run(const std::string& id) {
        // Runs a command by its name through the window's WM_RUN_COMMAND message. The name must be
        // one commandByName knows, because its result is dereferenced.
        SendMessageW(window_->hwnd(), win::WM_RUN_COMMAND, static_cast<WPARAM>(*commandByName(id)), 0);
    }
    // Replaces all rows with texts and resets the selection and the paste position to the first
    // row, so each paste test starts at entry 0.
    void setRows(const std::vector<std::u16string>& texts) {
        app().store().clearRows();
        for (const auto& t : texts) app().store().addRow(makeText(t));
        app().store().refreshSessionArchive();
        app().store().select(0);
        app().paste().pastePosition = 0;
        window_->mainWindow().rowsChanged();
    }
    std::vector<std::u16string> rows() {
        std::vector<std::u16string> out;
        for (int i = 0; i < app().store().count(); ++i) out.push_back(app().store().text(i));
        return out;
    }

    std::filesystem::path folder_;
    std::unique_ptr<win::Program> window_;
};

TEST_F(WinContinuousPaste, F9FillsTheFormWithFieldKeysWrapAndACommand) {
    app().options().oneKeyRun = false;
    app().options().autoTab = true;
    app().options().tabKey = 0;
    app().options().wrapAtRightEdge = true;
    app().options().rightColumns = 2;
    app().options().lineStartAction = 0;
    run("lianxvniantie");
    ASSERT_TRUE(app().options().continuousPaste);
    // The fourth entry holds only bracketed key commands with a count. In the expected fields it
    // leaves fields four to six empty, so d1 lands in the seventh.
    setRows({u"a1", u"a2", u"乙1", u"[[发送]][[方向键向下↓]],1", u"d1"});

    TypeTarget form(8, 2, L"paste_form", true);
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    // a1 Tab | a2 Enter (wrap) | 乙1 Tab | Down, Tab | d1
    const std::vector<std::string> expected = {"a1", "a2", utf16ToUtf8(u"乙1"), "", "", "", "d1", ""};
    for (int i = 0; i < 5; ++i) {
        pressF9();
        // Each press must advance pastePosition by exactly one before the next press, so presses
        // never overlap.
        waitFor([&] { return app().paste().pastePosition == i + 1; }, 5000);
        waitFor([] { return false; }, 150);  // the form handles the keys
    }
    EXPECT_EQ(form.waitForFields(expected), expected);
    EXPECT_EQ(app().paste().pastePosition, 5);
    EXPECT_EQ(rows().size(), 5u) << "the program's own clipboard changes are not recorded";
}

TEST_F(WinContinuousPaste, ContinuousCopyBringsTheFieldsBack) {
    app().options().autoTab = true;
    app().options().pasteStep = 1;
    run("lianxvfuzi");
    ASSERT_TRUE(app().options().continuousCopy);
    setRows({u"first"});
    // The form starts with four texts split on '|', one of them repeated.
    TypeTarget form(4, 4, L"copy_form", false, L"x1|x1|中文|z4");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    for (int i = 0; i < 4; ++i) {
        pressF9();
        // The list starts with one row, so after press i there must be i + 2 rows. The repeated x1
        // is recorded twice, as the final check expects.
        waitFor([&] { return app().store().count() == i + 2; }, 5000);
    }
    EXPECT_EQ(utf8(rows()), utf8({u"first", u"x1", u"x1", u"中文", u"z4"}));
}

TEST_F(WinContinuousPaste, OneKeyRunFillsTenFieldsAndStops) {
    app().options().oneKeyRun = true;
    app().options().autoTab = true;
    run("zidongjiange01");
    // The printout below describes the run that follows as spaced at 100 ms.
    run("lianxvniantie");
    std::vector<std::u16string> texts;
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        texts.push_back(u"v" + toU16(i));
        expected.push_back("v" + std::to_string(i));
    }
    setRows(texts);
    TypeTarget form(10, 5, L"onekey_form");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    const auto start = std::chrono::steady_clock::now();
    // A single F9 starts the run; every later entry is pasted without another key press.
    pressF9();
    EXPECT_TRUE(waitFor([&] { return app().paste().pastePosition == 10; }, 15000));
    // Timed from the key press to the last entry, so the run's start delay is included, as the
    // printout notes.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_EQ(form.waitForFields(expected), expected);
    // After the tenth entry the list is exhausted, and the one-key run must end by itself.
    waitFor([&] { return !app().pasteAutomation().dispatcher().oneKeyRunning(); }, 3000);
    EXPECT_FALSE(app().pasteAutomation().dispatcher().oneKeyRunning()) << "the end of the list stops the run";
    std::printf("one-key run of 10 entries at 100 ms: %lld ms (2000 ms start included)\n",
                static_cast<long long>(ms.count()));
    // Stores the time in the test report as well as printing it; nothing is asserted on it.
    RecordProperty("one_key_10_ms", static_cast<int>(ms.count()));
}

// Alt+F9 pastes once, when Alt is released.
TEST_F(WinContinuousPaste, AltPrefixPastesAtTheReleaseOfAlt) {
    app().options().oneKeyRun = false;
    app().options().altPrefix = true;
    run("lianxvniantie");
    setRows({u"alt1", u"alt2"});
    TypeTarget form(2, 2, L"alt_form");
    ASSERT_TRUE(form.activate());
    // With altPrefix on, a plain F9 must not paste.
    pressF9();  // without Alt: nothing
    userKey(VK_MENU, false);
    userKey(VK_F9, false);
    userKey(VK_F9, true);
    // Waits 300 ms with Alt still down, so a paste on the F9 press itself would show up in the
    // next check.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(app().paste().pastePosition, 0) << "nothing before Alt is released";
    // Releasing Alt is what triggers the single paste.
    userKey(VK_MENU, true);
    waitFor([&] { return app().paste().pastePosition == 1; }, 5000);
    // Only the first field is filled; the second stays empty.
    EXPECT_EQ(form.waitForFields({"alt1", ""}), (std::vector<std::string>{"alt1", ""}));
    EXPECT_EQ(app().paste().pastePosition, 1);
}

// With "屏蔽其它程序相同热键" the form never sees F9, and the paste still happens.
TEST_F(WinContinuousPaste, BlockedHotkeyStillPastes) {
    app().options().oneKeyRun = false;
    run("lianxvniantie");
    run("pinbirejian");
    ASSERT_TRUE(app().options().blockHotkeyForOthers);
    setRows({u"b1", u"b2"});
    TypeTarget form(2, 2, L"blocked_form");
    ASSERT_TRUE(form.activate());
    // A hook installed after ours sees only what ours passes on.
    static int f9Seen = 0;
    f9Seen = 0;
    // A low-level keyboard hook for the whole desktop, installed after the program's own.
    HHOOK spy = SetWindowsHookExW(
        WH_KEYBOARD_LL,
        [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
            if (code == HC_ACTION && reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp)->vkCode == VK_F9) ++f9Seen;
            return CallNextHookEx(nullptr, code, wp, lp);
        },
        GetModuleHandleW(nullptr), 0);
    // Ours must stay first: install it again after the spy.
    run("pinbirejian");
    run("pinbirejian");
    pressF9();
    waitFor([&] { return app().paste().pastePosition == 1; }, 5000);
    EXPECT_EQ(form.waitForFields({"b1", ""}), (std::vector<std::string>{"b1", ""}));
    // Zero means the program's hook stopped F9 before the spy was called.
    EXPECT_EQ(f9Seen, 0);
    UnhookWindowsHookEx(spy);
}

TEST_F(WinContinuousPaste, ControlCommandDialogInsertsAtTheSelectedRow) {
    setRows({u"r0", u"r1", u"r2"});
    // The dialog inserts at the selected row, here index 1.
    app().store().select(1);
    run("tianjiatesukongziminlin");
    win::ControlCommandDialog* dialog = &window_->controlCommandDialog();
    ASSERT_NE(dialog->hwnd(), nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog->hwnd()));
    // Fills in the dialog's key name and repeat count, then clicks the button with id 1.
    SetWindowTextW(dialog->combo(), L"回车键Enter");
    SetWindowTextW(dialog->countEdit(), L"2");
    SendMessageW(dialog->hwnd(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindowVisible(dialog->hwnd()));
    // The new row goes before r1 and holds the send marker, the chosen key in brackets and the
    // count after a comma.
    EXPECT_EQ(utf8(rows()), utf8({u"r0", u"[[发送]][[回车键Enter]],2", u"r1", u"r2"}));
}

// Figure for the one-key run: 100 entries at 100 ms (printed, not asserted).
TEST_F(WinContinuousPaste, OneKeyRunOfHundredEntries) {
    app().options().oneKeyRun = true;
    app().options().autoTab = true;
    run("zidongjiange01");
    run("lianxvniantie");
    std::vector<std::u16string> texts;
    for (int i = 0; i < 100; ++i) texts.push_back(u"e" + toU16(i));
    setRows(texts);
    TypeTarget form(100, 10, L"onekey100_form");
    ASSERT_TRUE(form.activate());
    const auto start = std::chrono::steady_clock::now();
    pressF9();
    // A single F9 drives all 100 entries, with up to 60 s allowed.
    EXPECT_TRUE(waitFor([&] { return app().paste().pastePosition == 100; }, 60000));
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The bound in the message is printed only, not checked: 1.2 × 100 entries × 100 ms plus 2000
    // ms gives 14000 ms.
    std::printf("one-key run of 100 entries at 100 ms: %lld ms (bound 1.2 x 100 x 100 + 2000 = 14000 ms)\n",
                static_cast<long long>(ms.count()));
    RecordProperty("one_key_100_ms", static_cast<int>(ms.count()));
    // An empty expectation is passed, and only the count and the first and last fields are
    // checked.
    const auto fields = form.waitForFields({});
    ASSERT_EQ(fields.size(), 100u);
    EXPECT_EQ(fields[0], "e0");
    EXPECT_EQ(fields[99], "e99");
}

}  // namespace
}  // namespace tessarin
