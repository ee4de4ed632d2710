// Favourites, form filling and the login menu against another program's form: Alt+2 pastes the
// second favourite, a double-click on the panel pastes into the field under the mouse, Alt+/
// types a user name, Tab and password, the password mode types key syntax characters as
// themselves, and an orderly close leaves the favourites' backup.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "base/files.h"
#include "base/text.h"
#include "core/settings_file.h"
#include "hosted_app_folder.h"
#include "running_program.h"
#include "type_target_client.h"
#include "win32/program.h"
#include "win32/adapters/win_codepage.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using wintest::TypeTarget;
using wintest::waitFor;
using wintest::windowRect;
using wintest::userKey;

void tap(WORD vk) {
    userKey(vk, false);
    userKey(vk, true);
}

// Alt held while `vk` is pressed, as the user does.
void altChord(WORD vk) {
    userKey(VK_MENU, false);
    waitFor([] { return false; }, 50);
    tap(vk);
    waitFor([] { return false; }, 50);
    userKey(VK_MENU, true);
}

void doubleClickAt(POINT at) {
    SetCursorPos(at.x, at.y);
    waitFor([] { return false; }, 100);
    for (int i = 0; i < 2; ++i) {
        INPUT in[2]{};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, in, sizeof(INPUT));
    }
}

std::string u8(std::u16string_view text) { return utf16ToUtf8(text); }

// --- tessarin.exe as a separate process ---

class WinFavourites : public testing::Test {
protected:
    void SetUp() override {
        const fs::path source = wintest::testsFolder() / L"AppFolder";
        ASSERT_TRUE(fs::exists(source / L"tessarin.exe"));
        folder = fs::temp_directory_path() /
                 (std::string("tessarin_fav_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::copy(source, folder, fs::copy_options::recursive);
        fs::remove(folder / L"temp.txt");
        // No tray icon: removing one blocks for seconds under Wine.
        options.trayIconShown = false;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void writeSettings() { writeSettingsFile(folder / L"set", options, codepage); }
    // The login menu on, its sections those of `ini`.
    void writeLoginSettings(const std::string& ini) {
        options.autoLoginMenu = true;
        writeSettings();
        fs::create_directories(folder / L"自动登录设置");
        writeFileAtomically(folder / L"自动登录设置" / L"自动登录设置.ini", ini);
    }
    // Alt+/ over the window in front; the first section is chosen with the keyboard as soon as the
    // menu shows.
    static void chooseFirstLoginSection() {
        altChord(VK_OEM_2);
        ASSERT_TRUE(waitFor([] { return FindWindowW(L"#32768", nullptr) != nullptr; }, 10000));
        tap(VK_DOWN);
        tap(VK_RETURN);
    }
    fs::path favourites() const { return folder / L"固定条目" / L"固定条目.txt"; }

    fs::path folder;
    Options options;
    win::WinCodepage codepage;
};

TEST_F(WinFavourites, AltTwoPastesTheSecondFavouriteIntoAnotherProgram) {
    options.fixedShortcuts = true;
    writeSettings();
    wintest::writeRecord(favourites(), {u"first favourite", u"第二 favourite", u"third"});
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.hwnd) << program.error;
    program.settle();

    TypeTarget form(2, 1, L"fav_form");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    altChord('2');
    EXPECT_EQ(form.waitForFields({u8(u"第二 favourite"), ""}, 10000),
              (std::vector<std::string>{u8(u"第二 favourite"), ""}));
}

TEST_F(WinFavourites, AltSlashTypesTheChosenSectionsValuesEachFollowedByTab) {
    writeLoginSettings("\xEF\xBB\xBF; test\r\n[mail]\r\nuser=bob\r\n[bank]\r\nuser=alice\r\npass=a%b{c}^d\r\n");
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.hwnd) << program.error;
    program.settle();
    ASSERT_TRUE(wintest::runClipPut(L"13 \"held before\""));

    TypeTarget form(2, 1, L"login_form");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    altChord(VK_OEM_2);
    // The menu of the sections opens over the form; the second is chosen with the keyboard.
    ASSERT_TRUE(waitFor([] { return FindWindowW(L"#32768", nullptr) != nullptr; }, 10000));
    waitFor([] { return false; }, 300);
    tap(VK_DOWN);
    tap(VK_DOWN);
    tap(VK_RETURN);
    EXPECT_EQ(form.waitForFields({"alice", "a%b{c}^d"}, 30000), (std::vector<std::string>{"alice", "a%b{c}^d"}));

    // The clipboard gets back what it held; the values were never recorded.
    ASSERT_TRUE(waitFor(
        [] {
            if (!OpenClipboard(nullptr)) return false;
            bool back = false;
            if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
                if (const auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
                    back = std::wstring(p) == L"held before";
                    GlobalUnlock(h);
                }
            }
            CloseClipboard();
            return back;
        },
        10000));
    PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.waitExit());
    for (const std::u16string& row : wintest::readRecord(folder / L"temp.txt")) {
        EXPECT_EQ(row.find(u"alice"), std::u16string::npos);
        EXPECT_EQ(row.find(u"a%b"), std::u16string::npos);
    }
}

// A login dialog as most programs have one (the dialog manager moves the focus on Tab and selects
// the text of a field it enters), one section, chosen with the keyboard as soon as the menu shows:
// every value arrives in its own field, in order.
TEST_F(WinFavourites, AltSlashFillsAStandardLoginDialogFieldByField) {
    writeLoginSettings("[mail]\r\nuser=alice\r\npass=s3cr%t{x}\r\n");
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.hwnd) << program.error;
    program.settle();

    ASSERT_TRUE(wintest::runClipPut(L"13 \"held before\""));
    const auto form = TypeTarget::dialog(2, L"login_dialog");
    ASSERT_NE(form->window(), nullptr);
    ASSERT_TRUE(form->activate());
    ASSERT_NO_FATAL_FAILURE(chooseFirstLoginSection());
    EXPECT_EQ(form->waitForFields({"alice", "s3cr%t{x}"}, 30000), (std::vector<std::string>{"alice", "s3cr%t{x}"}));
    // The run ends by putting back what the clipboard held.
    ASSERT_TRUE(waitFor([] { return wintest::clipboardText() == u"held before"; }, 10000));
    PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.waitExit());
}

// A second window comes to the front after the user name: nothing more reaches either window, the
// program says why once, and the clipboard gets back what it held.
TEST_F(WinFavourites, AltSlashStopsWhenAnotherWindowComesToTheFront) {
    writeLoginSettings("[mail]\r\nuser=alice\r\npass=s3cr%t{x}\r\n");
    wintest::RunningProgram program(folder);
    ASSERT_TRUE(program.hwnd) << program.error;
    program.settle();
    ASSERT_TRUE(wintest::runClipPut(L"13 \"held before\""));

    TypeTarget chat(2, 1, L"chat_window");
    ASSERT_NE(chat.window(), nullptr);
    TypeTarget form(2, 1, L"login_form");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    ASSERT_NO_FATAL_FAILURE(chooseFirstLoginSection());
    ASSERT_TRUE(waitFor([&] { return !form.fields().empty() && form.fields()[0] == "alice"; }, 15000));
    ASSERT_TRUE(chat.activate());

    HWND box = nullptr;
    ASSERT_TRUE(waitFor([&] { return (box = wintest::findVisibleWindow(program.pi.dwProcessId, L"#32770")) != nullptr; },
                        10000));
    waitFor([] { return false; }, 1000);
    EXPECT_EQ(chat.fields(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(form.fields(), (std::vector<std::string>{"alice", ""}));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(waitFor([] { return wintest::clipboardText() == u"held before"; }, 10000));
    EXPECT_EQ(chat.fields(), (std::vector<std::string>{"", ""}));
    PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(program.waitExit());
}

TEST_F(WinFavourites, AnOrderlyCloseLeavesTheBackupOfTheFavourites) {
    options.backupFixedEntries = true;
    writeSettings();
    wintest::writeRecord(favourites(), {u"kept"});
    for (int run = 1; run <= 2; ++run) {
        wintest::RunningProgram program(folder);
        ASSERT_TRUE(program.hwnd) << program.error;
        program.settle();
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        ASSERT_TRUE(program.waitExit());
        const fs::path slot = folder / L"自动备份" / (L"固定条目备份_" + std::to_wstring(run) + L".txt");
        ASSERT_TRUE(fs::exists(slot)) << "run " << run;
        EXPECT_EQ(readWholeFile(slot), readWholeFile(favourites()));
    }
}

// --- the program hosted in this process, typing into another program's form ---

class WinFormFill : public testing::Test {
protected:
    void SetUp() override {
        wchar_t tmp[MAX_PATH];
        GetTempPathW(MAX_PATH, tmp);
        folder_ = fs::path(tmp) / (L"tessarin_fill_" + std::to_wstring(GetTickCount64()));
        fs::create_directories(folder_);
        Options options;
        options.trayIconShown = false;
        writeSettingsFile(folder_ / L"set", options, codepage_);
        wintest::prepareAppFolder(folder_);
        window_ = std::make_unique<win::Program>(win::Program::Config{folder_, false, SW_SHOWNOACTIVATE});
        ASSERT_TRUE(window_->create());
        waitFor([] { return false; }, 200);
    }
    void TearDown() override {
        if (window_ && window_->hwnd()) SendMessageW(window_->hwnd(), WM_CLOSE, 0, 0);
        window_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    App& app() { return window_->app(); }
    void run(const std::string& id) {
        SendMessageW(window_->hwnd(), win::WM_RUN_COMMAND, static_cast<WPARAM>(*commandByName(id)), 0);
    }
    void setRows(const std::vector<std::u16string>& texts) {
        app().store().clearRows();
        for (const auto& t : texts) app().store().addRow(makeText(t));
        app().store().refreshSessionArchive();
        app().store().select(0);
        window_->mainWindow().rowsChanged();
    }

    fs::path folder_;
    win::WinCodepage codepage_;
    std::unique_ptr<win::Program> window_;
};

// Disabled: under Wine the panel does not stay above the form once the form is activated (the
// field, not the panel's row, lies under the mouse), so the double-click never reaches the panel.
// Wine 8 makes no window topmost that owns others, and the panel owns its tool tips (see
// WinWindowBehaviour.AWindowThatOwnsAnotherIsMadeTopmostButNotUnderWine); bringing it to the top
// from the test does not put it above the activated form either.
TEST_F(WinFormFill, DISABLED_DoubleClickOnThePanelPastesIntoTheFieldUnderTheMouse) {
    setRows({u"填入的文本", u"other"});
    run("menutianbiao");
    ASSERT_TRUE(app().formFill().active());

    TypeTarget form(2, 1, L"fill_form");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    // The panel lies over the form's second field: its first row covers the field.
    HWND field = nullptr;
    for (HWND f = FindWindowExW(form.window(), nullptr, L"EDIT", nullptr); f;
         f = FindWindowExW(form.window(), f, L"EDIT", nullptr))
        field = f;
    ASSERT_NE(field, nullptr);
    const RECT target = windowRect(field);
    HWND list = FindWindowExW(window_->hwnd(), nullptr, WC_LISTVIEWW, nullptr);
    ASSERT_NE(list, nullptr);
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
    POINT rowCentre{(row.left + std::min<LONG>(row.right, 60)) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(list, &rowCentre);
    const RECT panel = windowRect(window_->hwnd());
    const POINT fieldPoint{target.left + 20, (target.top + target.bottom) / 2};
    SetWindowPos(window_->hwnd(), nullptr, panel.left + fieldPoint.x - rowCentre.x, panel.top + fieldPoint.y - rowCentre.y,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    waitFor([] { return false; }, 200);

    wchar_t under[64] = L"";
    GetClassNameW(WindowFromPoint(fieldPoint), under, 64);
    doubleClickAt(fieldPoint);
    EXPECT_EQ(form.waitForFields({"", u8(u"填入的文本")}, 10000), (std::vector<std::string>{"", u8(u"填入的文本")}))
        << "under the mouse before: " << utf16ToUtf8(std::u16string(under, under + wcslen(under)))
        << ", clipboard: " << utf16ToUtf8(app().ports().clipboard.readText().value_or(u"<held>"));
    EXPECT_TRUE(waitFor([&] { return IsWindowVisible(window_->hwnd()) != FALSE; })) << "the panel comes back";

    run("menutianbiao");
    EXPECT_FALSE(app().formFill().active());
}

TEST_F(WinFormFill, PasswordModeTypesKeySyntaxCharactersAsThemselves) {
    TypeTarget form(1, 1, L"password_form");
    ASSERT_NE(form.window(), nullptr);
    ASSERT_TRUE(form.activate());
    // A character the keyboard layout cannot type is refused with a box, which would wait here.
    const std::u16string password = u" a%b{c}^d+ ";
    std::string missing;
    for (const char16_t c : password)
        if (VkKeyScanW(static_cast<WCHAR>(c)) == -1) missing += static_cast<char>(c);
    if (!missing.empty()) GTEST_SKIP() << "the keyboard layout has no key for: " << missing;
    app().doubleClickPaste().typePassword(password);
    EXPECT_EQ(form.waitForFields({"a%b{c}^d+"}, 10000), (std::vector<std::string>{"a%b{c}^d+"}));
}

}  // namespace
}  // namespace tessarin
