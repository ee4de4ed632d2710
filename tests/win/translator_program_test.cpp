// The translator window of the real program against a stand-in service on 127.0.0.1: the V2
// request and the LibreTranslate request reach it in their shapes and the answers reach the
// target box; a service that never answers ends in the time-out message while the window answers.
// With no service set, F7 on an entry shows the offline dictionary's entries; the window
// "翻译服务设置" tests services before it keeps them, and keeps the key only protected.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/command_ids.h"
#include "base/files.h"
#include "base/text.h"
#include "core/settings_file.h"
#include "program_under_test.h"
#include "stand_in_service.h"
#include "win32/windows/main_window.h"
#include "win32/windows/translation_settings_window.h"
#include "win32/windows/translator_window.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using win::TranslationSettingsWindow;
using win::TranslatorWindow;

using wintest::waitFor;

std::wstring textOf(HWND control) {
    wchar_t buffer[2048]{};
    DWORD_PTR n = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK, 5000, &n);
    return std::wstring(buffer, n);
}

std::string utf8(const std::wstring& text) { return utf16ToUtf8(std::u16string(text.begin(), text.end())); }

using wintest::StandIn;

class TranslatorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        folder = wintest::copyOfBuiltAppFolder("tessarin_tr_", wintest::withoutClickHint());
        shipped = readWholeFile(folder / L"扩展设置.ini");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The services for a run, after what the program's folder ships in the same file (its
    // default AppID).
    void configure(const std::string& lines) {
        writeFileAtomically(folder / L"扩展设置.ini", shipped + "\r\n[翻译]\r\n" + lines);
    }
    // Opens the window through the main menu's entry and puts a text into its source box.
    HWND openWith(wintest::RunningProgram& program, const wchar_t* text) {
        PostMessageW(program.hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(CommandId::dakaiweiruanfanyi), 0);
        HWND window = nullptr;
        waitFor([&] { return (window = wintest::findVisibleWindow(program.pi.dwProcessId, TranslatorWindow::ClassName)) != nullptr; },
                10000);
        if (!window) return nullptr;
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(GetDlgItem(window, TranslatorWindow::SourceId), WM_SETTEXT, 0,
                            reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000, &ignored);
        return window;
    }
    static void run(HWND window, TranslatorAction action) {
        PostMessageW(window, WM_COMMAND, TranslatorWindow::ActionBase + static_cast<int>(action), 0);
    }

    fs::path folder;
    std::string shipped;
};

TEST_F(TranslatorProgram, TranslatesThroughAV2AndALibreTranslateService) {
    StandIn v2("v2", folder);
    StandIn libre("libre", folder / L"音效");
    ASSERT_FALSE(v2.port.empty());
    ASSERT_FALSE(libre.port.empty());
    configure("微软翻译地址=http://127.0.0.1:" + v2.port + "\r\nLibreTranslate地址=http://127.0.0.1:" + libre.port +
              "/\r\n");
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.error.empty()) << program.error;
    program.settle();
    HWND window = openWith(program, L"fish & chips");
    ASSERT_NE(window, nullptr);
    const HWND target = GetDlgItem(window, TranslatorWindow::TargetId);
    run(window, TranslatorAction::Translate);
    EXPECT_TRUE(waitFor([&] { return textOf(target) == L"你好，世界 & co"; }, 15000)) << textOf(target);
    EXPECT_NE(v2.requests().find("GET /V2/http.svc/Translate?appId=5F1A0C77E2B94D03A6C81F5E29D7B0A4C36E8F12"
                                 "&text=fish%20%26%20chips&from=en&to=zh-CHS HTTP/1.1"),
              std::string::npos)
        << v2.requests();

    // The same window with the LibreTranslate engine: the program reads its settings at start.
    PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.waitExit());
    configure("翻译引擎=1\r\nLibreTranslate地址=http://127.0.0.1:" + libre.port + "/\r\n");
    wintest::RunningProgram again(folder);
    ASSERT_TRUE(again.error.empty()) << again.error;
    again.settle();
    window = openWith(again, L"good");
    ASSERT_NE(window, nullptr);
    run(window, TranslatorAction::Translate);
    const HWND target2 = GetDlgItem(window, TranslatorWindow::TargetId);
    EXPECT_TRUE(waitFor([&] { return textOf(target2) == L"你好，LibreTranslate"; }, 15000)) << textOf(target2);
    const std::string sent = libre.requests();
    EXPECT_NE(sent.find("POST /translate HTTP/1.1"), std::string::npos) << sent;
    EXPECT_NE(sent.find("{\"q\":\"good\",\"source\":\"en\",\"target\":\"zh\",\"format\":\"text\"}"), std::string::npos)
        << sent;
}

TEST_F(TranslatorProgram, AServiceThatNeverAnswersEndsInTheTimeOutWhileTheWindowAnswers) {
    StandIn silent("silent", folder);
    ASSERT_FALSE(silent.port.empty());
    configure("微软翻译地址=http://127.0.0.1:" + silent.port + "\r\n超时秒数=2\r\n");
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.error.empty()) << program.error;
    program.settle();
    HWND window = openWith(program, L"hello");
    ASSERT_NE(window, nullptr);
    const HWND status = GetDlgItem(window, TranslatorWindow::StatusId);
    run(window, TranslatorAction::Translate);
    ASSERT_TRUE(waitFor([&] { return textOf(status) == L"正在翻译……"; }, 5000)) << textOf(status);
    // While the request waits, the window answers at once.
    int answered = 0;
    for (int i = 0; i < 5; ++i) {
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 500, &ignored)) ++answered;
        Sleep(100);
    }
    EXPECT_EQ(answered, 5);
    EXPECT_TRUE(waitFor([&] { return textOf(status) == L"翻译失败：翻译服务在规定时间内没有回答（超时秒数=2）。"; }, 15000))
        << textOf(status);
    EXPECT_EQ(textOf(GetDlgItem(window, TranslatorWindow::TargetId)), L"");
}

TEST_F(TranslatorProgram, WithNoServiceSetF7OnTheEntryHelloShowsTheDictionarysEntries) {
    // The folder as shipped: no service address, so nothing is sent anywhere.
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.error.empty()) << program.error;
    const int rows = program.settle();
    ASSERT_TRUE(wintest::runClipPut(L"13 \"hello\""));
    ASSERT_TRUE(program.waitRows(rows + 1, 10000));  // captured and selected
    const auto lookUp = [&](double& ms) -> std::wstring {
        const auto pressed = wintest::Clock::now();
        PostMessageW(program.list(), WM_KEYDOWN, VK_F7, 0);
        HWND box = nullptr;
        waitFor([&] { return (box = wintest::messageBoxOf(program.pi.dwProcessId)) != nullptr; }, 15000);
        ms = std::chrono::duration<double, std::milli>(wintest::Clock::now() - pressed).count();
        if (!box) return L"<no box>";
        wchar_t text[4096] = {};
        GetDlgItemTextW(box, 0xFFFF, text, 4096);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        waitFor([&] { return !IsWindow(box); }, 5000);
        return text;
    };
    double first = 0, again = 0;
    const std::wstring shown = lookUp(first);
    EXPECT_TRUE(shown.starts_with(L"hello：\r\n    你好 [nǐ hǎo] hello; hi\r\n")) << utf8(shown);
    EXPECT_EQ(lookUp(again), shown);
    std::printf("[ figure   ] F7 to the dictionary's box: first look-up (maps the table) %.0f ms, again %.0f ms\n", first,
                again);
}

TEST_F(TranslatorProgram, TheServicesWindowTestsTheValuesAsTypedAndKeepsTheKeyOnlyProtected) {
    StandIn v2("v2", folder);
    StandIn libre("libre", folder / L"音效");
    ASSERT_FALSE(v2.port.empty());
    ASSERT_FALSE(libre.port.empty());
    // A key written into the file by hand is protected at start.
    configure("LibreTranslate密钥=plain-key\r\n");
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.error.empty()) << program.error;
    program.settle();
    const fs::path ini = folder / L"扩展设置.ini";
    const auto file = [&] {
        std::string bytes;
        waitFor([&] {
            try {
                bytes = readWholeFile(ini);
                return true;
            } catch (const FileError&) {
                return false;  // Wine still holds the renamed file for a moment
            }
        }, 5000);
        return bytes;
    };
    EXPECT_EQ(file().find("plain-key"), std::string::npos) << file();
    EXPECT_NE(file().find("LibreTranslate密钥={TessarinDPAPI}"), std::string::npos) << file();

    PostMessageW(program.hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(CommandId::fanyifuwushezhi), 0);
    HWND window = nullptr;
    ASSERT_TRUE(waitFor([&] { return (window = wintest::findVisibleWindow(program.pi.dwProcessId, TranslationSettingsWindow::ClassName)) != nullptr; }, 10000));
    const auto item = [&](int id) { return GetDlgItem(window, id); };
    const auto type = [&](int id, const std::wstring& text) {
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_BLOCK, 5000, &ignored);
    };
    const auto checked = [&](int id) {
        DWORD_PTR state = 0;
        SendMessageTimeoutW(item(id), BM_GETCHECK, 0, 0, SMTO_BLOCK, 5000, &state);
        return state == BST_CHECKED;
    };
    const auto click = [&](int id) { PostMessageW(item(id), BM_CLICK, 0, 0); };
    const HWND result = item(TranslationSettingsWindow::TestResultId);
    // No address is set: the dictionary translates, and the key typed by hand is there, masked.
    EXPECT_TRUE(checked(TranslationSettingsWindow::EngineDictionaryId));
    EXPECT_EQ(textOf(item(TranslationSettingsWindow::KeyId)), L"plain-key");

    // "测试" with a V2 service as typed, not yet kept.
    click(TranslationSettingsWindow::EngineV2Id);
    type(TranslationSettingsWindow::V2AddressId, L"http://127.0.0.1:" + std::wstring(v2.port.begin(), v2.port.end()));
    click(TranslationSettingsWindow::TestId);
    EXPECT_TRUE(waitFor([&] { return textOf(result) == L"测试成功：“hello” → “你好，世界 & co”"; }, 15000)) << utf8(textOf(result));
    EXPECT_NE(v2.requests().find("GET /V2/http.svc/Translate?appId=5F1A0C77E2B94D03A6C81F5E29D7B0A4C36E8F12"
                                 "&text=hello&from=en&to=zh-CHS HTTP/1.1"),
              std::string::npos)
        << v2.requests();
    // The same with LibreTranslate and a key typed now.
    click(TranslationSettingsWindow::EngineLibreId);
    type(TranslationSettingsWindow::LibreAddressId, L"http://127.0.0.1:" + std::wstring(libre.port.begin(), libre.port.end()));
    type(TranslationSettingsWindow::KeyId, L"typed-key");
    click(TranslationSettingsWindow::TestId);
    EXPECT_TRUE(waitFor([&] { return textOf(result) == L"测试成功：“hello” → “你好，LibreTranslate”"; }, 15000)) << utf8(textOf(result));
    EXPECT_NE(libre.requests().find("\"api_key\":\"typed-key\""), std::string::npos) << libre.requests();
    EXPECT_EQ(file().find("LibreTranslate地址=http"), std::string::npos) << "tested, not kept";

    // An address that is not one: refused in a box, the window stays.
    type(TranslationSettingsWindow::WebPageId, L"web.local");
    click(IDOK);
    HWND box = nullptr;
    ASSERT_TRUE(waitFor([&] { return (box = wintest::messageBoxOf(program.pi.dwProcessId)) != nullptr; }, 10000));
    wchar_t said[512] = {};
    GetDlgItemTextW(box, 0xFFFF, said, 512);
    EXPECT_EQ(std::wstring(said), L"“在线翻译网页地址”不是有效的网址：请填写以 http:// 或 https:// 开头的地址，例如 http://127.0.0.1:5000。");
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    waitFor([&] { return !IsWindow(box); }, 5000);
    EXPECT_TRUE(IsWindowVisible(window));

    // Put right and kept: the file names the service and holds the key only protected.
    type(TranslationSettingsWindow::WebPageId, L"");
    click(IDOK);
    EXPECT_TRUE(waitFor([&] { return !IsWindowVisible(window); }, 10000));
    EXPECT_TRUE(waitFor([&] { return file().find("翻译引擎=1") != std::string::npos; }, 10000)) << file();
    EXPECT_NE(file().find("LibreTranslate地址=http://127.0.0.1:" + libre.port), std::string::npos) << file();
    EXPECT_NE(file().find("LibreTranslate密钥={TessarinDPAPI}"), std::string::npos) << file();
    EXPECT_EQ(file().find("typed-key"), std::string::npos) << file();

    // The translator uses it at once, with the key.
    HWND translator = openWith(program, L"good");
    ASSERT_NE(translator, nullptr);
    run(translator, TranslatorAction::Translate);
    const HWND target = GetDlgItem(translator, TranslatorWindow::TargetId);
    EXPECT_TRUE(waitFor([&] { return textOf(target) == L"你好，LibreTranslate"; }, 15000)) << utf8(textOf(target));
    const std::string sent = libre.requests();
    EXPECT_NE(sent.find("{\"q\":\"good\",\"source\":\"en\",\"target\":\"zh\",\"format\":\"text\",\"api_key\":\"typed-key\"}"),
              std::string::npos)
        << sent;
}

// A service that sends a byte every 2 s is still timed out: the time-out is the whole request's.
// And a program closed while such a request is under way closes without waiting for it.
TEST_F(TranslatorProgram, AServiceThatAnswersAByteAtATimeIsTimedOutAndNeverHoldsTheClose) {
    StandIn drip("drip", folder);
    ASSERT_FALSE(drip.port.empty());
    configure("翻译引擎=1\r\nLibreTranslate地址=http://127.0.0.1:" + drip.port + "\r\n超时秒数=3\r\n");
    {
        wintest::RunningProgram program(folder);
        ASSERT_TRUE(program.error.empty()) << program.error;
        program.settle();
        HWND window = openWith(program, L"hello");
        ASSERT_NE(window, nullptr);
        const HWND status = GetDlgItem(window, TranslatorWindow::StatusId);
        run(window, TranslatorAction::Translate);
        // The answer would take 400 s; the time-out comes long before.
        EXPECT_TRUE(waitFor([&] { return wcsncmp(textOf(status).c_str(), L"翻译失败", 4) == 0; }, 30000))
            << textOf(status);
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        ASSERT_TRUE(program.waitExit());
    }
    configure("翻译引擎=1\r\nLibreTranslate地址=http://127.0.0.1:" + drip.port + "\r\n超时秒数=60\r\n");
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.error.empty()) << program.error;
    program.settle();
    HWND window = openWith(program, L"hello");
    ASSERT_NE(window, nullptr);
    run(window, TranslatorAction::Translate);
    ASSERT_TRUE(waitFor([&] { return textOf(GetDlgItem(window, TranslatorWindow::StatusId)) == L"正在翻译……"; }, 5000));
    waitFor([] { return false; }, 3000);
    PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.waitExit()) << "the close waited for the request";
}

}  // namespace
}  // namespace tessarin
