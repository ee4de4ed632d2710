// After resume from sleep, a session unlock or an Explorer restart the program asks for its
// global hotkeys again: here the key is let go as the system may do, then the message comes.
#include <gtest/gtest.h>
#include <windows.h>
#include <wtsapi32.h>

#include "hosted_program.h"

namespace tessarin {
namespace {

// True when no window holds the key (registering it here succeeds; it is let go again at once).
bool keyFree(UINT modifiers, UINT vk) {
    constexpr int probe = 0xBFF0;
    if (!RegisterHotKey(nullptr, probe, modifiers | MOD_NOREPEAT, vk)) return false;
    UnregisterHotKey(nullptr, probe);
    return true;
}

TEST(WinDesktopReturn, HotkeysAreTheProgramsAgainAfterResumeUnlockAndAnExplorerRestart) {
    wintest::HostedWindow program(L"desktop_return");
    ASSERT_TRUE(program.created());
    const HWND main = program.window().hwnd();
    ASSERT_TRUE(program.app().options().quickMenu);
    ASSERT_TRUE(program.app().options().templateHotkey);
    struct Case {
        const char* what;
        UINT message;
        WPARAM wparam;
    };
    const Case cases[] = {{"resume", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC},
                          {"unlock", WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK},
                          {"Explorer restarted", RegisterWindowMessageW(L"TaskbarCreated"), 0}};
    for (const Case& c : cases) {
        for (const wchar_t* atom : {L"UserDefineHotKey", L"UserDefineHotKey_2"}) {
            const ATOM id = GlobalFindAtomW(atom);
            ASSERT_NE(id, 0) << c.what;
            UnregisterHotKey(main, id - 0xC000);
        }
        ASSERT_TRUE(keyFree(MOD_ALT, 'C')) << c.what << ": the key was let go";
        ASSERT_TRUE(keyFree(MOD_ALT, 'D')) << c.what;
        SendMessageW(main, c.message, c.wparam, 0);
        EXPECT_FALSE(keyFree(MOD_ALT, 'C')) << c.what << ": Alt+C is the program's again";
        EXPECT_FALSE(keyFree(MOD_ALT, 'D')) << c.what << ": Alt+D is the program's again";
    }
    // A message that says nothing came back (going to sleep) asks for nothing.
    UnregisterHotKey(main, GlobalFindAtomW(L"UserDefineHotKey") - 0xC000);
    SendMessageW(main, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    EXPECT_TRUE(keyFree(MOD_ALT, 'C'));
}

}  // namespace
}  // namespace tessarin
