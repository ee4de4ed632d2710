/*
 * Checks the key sender against real windows. Key strings are typed into the fields of a separate
 * TypeTarget form, and a raw paste puts the clipboard text into a field. A low-level keyboard hook
 * checks that injected events carry the program's marker, and the layout is checked for the keys
 * it gives to characters. With wait set, keys sent to a window of this process are handled before
 * SendKeys returns. Each form test activates its form before any keys are sent, and the paste test
 * fills the clipboard first.
 */
#include <gtest/gtest.h>

#include "clipboard_wait.h"
#include <windows.h>

#include <cstring>

#include "base/text.h"
#include "paste/key_sender.h"
#include "type_target_client.h"
#include "win32/adapters/injected_marker.h"
#include "win32/adapters/win_input.h"

namespace tessarin {
namespace {

using wintest::TypeTarget;

// Records the text of every message and declines every confirmation and file dialog, so a test can
// check which messages SendKeys showed.
class NoDialogs final : public Dialogs {
public:
    std::vector<std::u16string> shown;
    void message(const std::u16string& text, const std::u16string&) override { shown.push_back(text); }
    bool confirm(const std::u16string&, const std::u16string&) override { return false; }
    void error(const std::u16string&) override {}
    std::optional<FileDialogResult> openFile(const FileDialogRequest&) override { return {}; }
    std::optional<FileDialogResult> saveFile(const FileDialogRequest&) override { return {}; }
};

// Replaces the clipboard contents with the text as CF_UNICODETEXT, its terminator included in the
// byte count. The block is freed here only when SetClipboardData fails, because the clipboard owns
// it after a success. Returns false when the clipboard cannot be opened.
bool putClipboardText(const std::u16string& text) {
    if (!wintest::openWithRetry([] { return OpenClipboard(nullptr) != FALSE; })) return false;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool ok = false;
    if (block) {
        std::memcpy(GlobalLock(block), text.c_str(), bytes);
        GlobalUnlock(block);
        ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        if (!ok) GlobalFree(block);
    }
    CloseClipboard();
    return ok;
}

TEST(WinKeySender, TypesIntoTheFieldsOfAnotherProgram) {
    TypeTarget form(2, 2, L"keys_fields");
    ASSERT_NE(form.window(), nullptr) << "type_target.exe did not come up";
    ASSERT_TRUE(form.activate());

    WinInput input;
    NoDialogs dialogs;
    // The {TAB} moves the focus to the next field, so "ab" and "cd" land in two fields.
    EXPECT_TRUE(SendKeys(u"ab{TAB}cd", false, input, dialogs));
    EXPECT_EQ(form.waitForFields({"ab", "cd"}), (std::vector<std::string>{"ab", "cd"}));

    // Shift over a group, a shifted character, an extended arrow key.
    EXPECT_TRUE(SendKeys(u"+(xy)!ac{LEFT}b", false, input, dialogs));
    EXPECT_EQ(form.waitForFields({"ab", "cdXY!abc"}), (std::vector<std::string>{"ab", "cdXY!abc"}));

    // The layout cannot type a Chinese character: a message, and the rest is typed (the caret
    // sits before "c" after the arrow key).
    EXPECT_TRUE(SendKeys(u"中z", false, input, dialogs));
    // "中" produces exactly this one message, and "z" is still typed at the caret.
    EXPECT_EQ(dialogs.shown, std::vector<std::u16string>{u"中文无法输入"});
    EXPECT_EQ(form.waitForFields({"ab", "cdXY!abzc"}), (std::vector<std::string>{"ab", "cdXY!abzc"}));
}

TEST(WinKeySender, RawPastePastesTheClipboardText) {
    TypeTarget form(1, 1, L"keys_paste");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    ASSERT_TRUE(putClipboardText(u"粘贴 ok"));

    wintest::waitClipboardFree();
    WinInput input;
    RawPaste(input);
    const std::string expected = utf16ToUtf8(u"粘贴 ok");
    EXPECT_EQ(form.waitForFields({expected}), std::vector<std::string>{expected});
}

// The program's own hooks recognise its events by the marker.
LRESULT CALLBACK recordHook(int code, WPARAM wp, LPARAM lp);
// Each event the hook sees, in order of arrival; it is cleared before the hook is installed.
std::vector<KBDLLHOOKSTRUCT> g_hooked;
LRESULT CALLBACK recordHook(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION) g_hooked.push_back(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp));
    return CallNextHookEx(nullptr, code, wp, lp);
}

TEST(WinKeySender, InjectedEventsCarryTheMarker) {
    g_hooked.clear();
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, recordHook, GetModuleHandleW(nullptr), 0);
    ASSERT_NE(hook, nullptr);
    WinInput input;
    const std::uint16_t f16 = 0x7F;  // a key nothing reacts to
    // One press and one release of the key, so the hook should record exactly two events, the
    // second flagged as key up.
    input.send({{f16, input.scanCode(f16), false, false}, {f16, input.scanCode(f16), true, false}});
    wintest::waitFor([] { return g_hooked.size() >= 2; }, 3000);
    // Unhooking before the size check keeps later events from being appended.
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(g_hooked.size(), 2u);
    for (const auto& e : g_hooked) {
        EXPECT_EQ(e.vkCode, f16);
        EXPECT_EQ(e.dwExtraInfo, InjectedMarker);
        EXPECT_TRUE(e.flags & LLKHF_INJECTED);
    }
    EXPECT_TRUE(g_hooked[1].flags & LLKHF_UP);
}

TEST(WinKeySender, LayoutKeysForCharacters) {
    WinInput input;
    EXPECT_EQ(input.keyForChar(u'a'), (CharKey{'A', false, false, false}));
    EXPECT_EQ(input.keyForChar(u'A'), (CharKey{'A', true, false, false}));
    EXPECT_EQ(input.keyForChar(u'\t'), (CharKey{VK_TAB, false, false, false}));
    EXPECT_EQ(input.keyForChar(u'\r'), (CharKey{VK_RETURN, false, false, false}));
    // The layout has no key for this character, which is the case that makes SendKeys show its
    // message.
    EXPECT_EQ(input.keyForChar(u'中'), std::nullopt);
    EXPECT_NE(input.scanCode('A'), 0);
}

}  // namespace
}  // namespace tessarin

namespace tessarin {
namespace {

// With wait, keys aimed at the program's own window are handled before SendKeys returns.
TEST(WinKeySender, WaitHandlesKeysForTheProgramsOwnWindow) {
    // A top-level EDIT of this process, so the sent keys are aimed at the program's own window.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 60, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    SetForegroundWindow(edit);
    SetFocus(edit);
    wintest::waitFor([&] { return GetForegroundWindow() == edit && GetFocus() == edit; });

    WinInput input;
    NoDialogs dialogs;
    // With wait true, "+c" arrives as a capital C before the call returns.
    EXPECT_TRUE(SendKeys(u"ab+c", true, input, dialogs));
    wchar_t text[16] = {};
    GetWindowTextW(edit, text, 16);  // no message loop ran since SendKeys
    EXPECT_STREQ(text, L"abC");
    DestroyWindow(edit);
}

}  // namespace
}  // namespace tessarin
