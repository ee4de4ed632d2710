// The speech reader in the real program under Wine, whose speech engine lists voices but cannot
// speak: "测试" in the voice options window tells the user so once, in one sentence, and the
// program goes on answering.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "app/command_ids.h"
#include "language/speech_reader.h"
#include "language/voice_options_view.h"
#include "running_program.h"
#include "hosted_app_folder.h"
#include "win32/windows/main_window.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

class SpeechProgram : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / L"tessarin_speech_program";
        wintest::copyBuiltAppFolder(folder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(SpeechProgram, AVoiceTestWithoutAWorkingEngineIsToldOnceAndTheProgramGoesOn) {
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.error.empty()) << program.error;
    program.settle();
    PostMessageW(program.hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(CommandId::yuyinlangduyinqing), 0);
    HWND options = nullptr;
    wintest::waitFor(
        [&] { return (options = wintest::findVisibleWindow(program.pi.dwProcessId, L"TessarinVoiceOptions")) != nullptr; },
        20000);
    ASSERT_TRUE(options) << "the voice options window did not show";
    wchar_t title[64] = {};
    GetWindowTextW(options, title, 64);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(title)), kVoiceOptionsTitle);

    const HWND test = FindWindowExW(options, nullptr, L"BUTTON", L"测试");
    ASSERT_TRUE(test);
    PostMessageW(test, BM_CLICK, 0, 0);
    HWND box = nullptr;
    wintest::waitFor([&] { return (box = wintest::messageBoxOf(program.pi.dwProcessId)) != nullptr; }, 20000);
    ASSERT_TRUE(box) << "no message about the speech engine";
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(text)), kSpeechEngineMissing);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    wintest::waitFor([&] { return !IsWindow(box); });

    // Said once: the second test reads nothing and says nothing more.
    PostMessageW(test, BM_CLICK, 0, 0);
    EXPECT_LT(program.answerMs(20000), 20000.0);
    Sleep(500);
    EXPECT_FALSE(wintest::messageBoxOf(program.pi.dwProcessId));
    EXPECT_LT(program.answerMs(20000), 20000.0) << "the program goes on answering";
}

}  // namespace
}  // namespace tessarin
