// The property dialog window hosted with the whole program in this process: twins of the paste
// and copy pages follow each other, "确定" applies the controls, the title and system menu are set.
#include <gtest/gtest.h>

#include "hosted_app_folder.h"
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "base/files.h"
#include "core/settings_file.h"
#include "app/app.h"
#include "win32/program.h"
#include "win32/windows/property_dialog.h"
#include "win32/adapters/win_codepage.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Reads at most 255 characters into a zeroed buffer, so a longer title comes back cut and a failed
// call gives an empty string.
std::wstring windowText(HWND h) {
    wchar_t buffer[256] = {};
    GetWindowTextW(h, buffer, 256);
    return buffer;
}

// Anything other than BST_CHECKED, including an indeterminate state or a missing control, counts
// as unchecked.
bool isChecked(HWND dialog, int id) { return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

class PropertyDialogWindow : public testing::Test {
protected:
    void SetUp() override {
        // The common control classes are registered before the program is created, so that its
        // windows of these classes can be made.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
        InitCommonControlsEx(&controls);
        fs::create_directories(folder / L"图标");
        // The test later names this file as the icon file, although its bytes are not an icon.
        writeFileAtomically(folder / L"图标" / L"a.ico", "not really an icon");
        Options options;
        options.trayIconShown = false;
        // Written before the Program is created, so that it reads these settings at start.
        writeSettingsFile(folder / L"set", options, codepage);
        wintest::prepareAppFolder(folder);
        // The whole program runs in this process and thread; if create fails, ASSERT ends SetUp
        // and the test body is skipped.
        window = std::make_unique<win::Program>(win::Program::Config{folder, false, SW_SHOWNOACTIVATE});
        ASSERT_TRUE(window->create());
    }
    void TearDown() override {
        // Ends the program before the members go, while its folder still exists.
        window.reset();
    }

    support::TempFolder temp{"tessarin_property_dialog"};
    // Declared after temp, so temp is already built when its path is taken here.
    fs::path folder = temp.path();
    win::WinCodepage codepage;
    std::unique_ptr<win::Program> window;
};

TEST_F(PropertyDialogWindow, StartSetsTitleAndSystemMenu) {
    EXPECT_EQ(windowText(window->hwnd()), L" Tessarin16.95（珍贵礼物）");
    wchar_t caption[64] = {};
    // 200 is the system menu command that restarts the program; the single-instance tests post the
    // same id.
    GetMenuStringW(GetSystemMenu(window->hwnd(), FALSE), 200, caption, 64, MF_BYCOMMAND);
    EXPECT_STREQ(caption, L"重启动本程序");
    EXPECT_TRUE(window->app().commands().find("menucangdu"));
    EXPECT_EQ(window->app().commands().find("menucangdu")->caption, u"文本长度限制为 80000字符");
}

TEST_F(PropertyDialogWindow, TwinsFollowEachOtherAndOkAppliesTheControls) {
    win::PropertyDialog& dialog = window->propertyDialog();
    dialog.show(3);
    HWND d = dialog.hwnd();
    EXPECT_TRUE(IsWindowVisible(d));
    EXPECT_EQ(windowText(d), L"属性设置");

    SendMessageW(GetDlgItem(d, 102), BM_CLICK, 0, 0);  // Alt prefix on the paste page
    EXPECT_TRUE(isChecked(d, 202));                      // ... and on the copy page
    SetWindowTextW(GetDlgItem(d, 104), L"7");            // paste step
    EXPECT_EQ(windowText(GetDlgItem(d, 204)), L"7");
    SendMessageW(GetDlgItem(d, 100), BM_CLICK, 0, 0);    // continuous paste on
    // The two continuous modes exclude each other, so checking copy clears paste.
    SendMessageW(GetDlgItem(d, 200), BM_CLICK, 0, 0);    // continuous copy on switches paste off
    EXPECT_TRUE(isChecked(d, 200));
    EXPECT_FALSE(isChecked(d, 100));

    PropertyFields f = dialog.read();
    EXPECT_TRUE(f.altPrefix);
    EXPECT_EQ(f.pasteStep, u"7");
    EXPECT_EQ(f.hotkeyIndex, 8);
    f.iconFile = (folder / L"图标" / L"a.ico").u16string();
    // A length of "0" is expected to end up as 300000 in the options and in the menucangdu
    // caption.
    f.textLength = u"0";
    f.title = u"新标题";
    dialog.fill(f);
    dialog.pressOk();
    EXPECT_FALSE(IsWindowVisible(d));
    // A reference to the live options, so the checks after Cancel see their current state.
    const Options& o = window->app().options();
    EXPECT_TRUE(o.altPrefix);
    EXPECT_EQ(o.pasteStep, 7);
    EXPECT_TRUE(o.continuousCopy);
    EXPECT_FALSE(o.continuousPaste);
    EXPECT_EQ(o.maxTextLength, 300000);
    EXPECT_EQ(window->app().commands().find("menucangdu")->caption, u"文本长度限制为 300000字符");
    EXPECT_EQ(windowText(window->hwnd()), L"新标题");

    // "取消" puts the current values back into the controls.
    dialog.show(-1);
    // The control is changed but not applied; Cancel must restore 7 from the options.
    SetWindowTextW(GetDlgItem(d, 104), L"9");
    dialog.pressCancel();
    EXPECT_EQ(dialog.read().pasteStep, u"7");
    EXPECT_EQ(o.pasteStep, 7);
}

}  // namespace
}  // namespace tessarin
