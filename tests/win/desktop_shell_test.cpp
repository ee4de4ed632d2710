// The desktop shell in the real program: privacy mode against a viewer that joins after the
// program, a data-box item found in the real menu importing its file, Explorer's two settings in
// the registry, and the shipped example shortcut resolved by the shell.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "classic_viewer.h"
#include "hosted_program.h"
#include "win32/adapters/win_shell.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using wintest::BoxAnswerer;
using wintest::HelperProcess;
using wintest::HostedWindow;
using wintest::pumpFor;
using wintest::pumpUntil;

bool copyText(const std::wstring& text) {
    HelperProcess put(wintest::helperCommand(L"clip_put.exe", L"13 \"" + text + L"\""));
    return put.started() && put.finishPumping();
}

TEST(WinClipboardGuard, AViewerJoinedAfterTheProgramHearsNoChangeInPrivacyMode) {
    HostedWindow program(L"privacy");
    ASSERT_TRUE(program.created());
    App& app = program.app();
    {
        BoxAnswerer ok(L"友情提示");
        app.commands().run(CommandId::baomimosi);
    }
    ASSERT_TRUE(app.options().privacyMode);

    // A viewer that joins after the program.
    wintest::ClassicViewer viewer;
    ASSERT_NE(viewer.hwnd(), nullptr);
    EXPECT_EQ(GetClipboardViewer(), viewer.hwnd());
    // Within half a second the program is at the head again.
    EXPECT_TRUE(pumpUntil([&] { return GetClipboardViewer() == program.window().hwnd(); }, 2000));
    pumpFor(300);

    viewer.resetCount();
    const int before = app.store().count();
    ASSERT_TRUE(copyText(L"保密的文字 " + std::to_wstring(GetTickCount64())));
    EXPECT_TRUE(pumpUntil([&] { return app.store().count() == before + 1; }, 5000));
    pumpFor(700);
    EXPECT_EQ(viewer.notifications(), 0);

    // Privacy off: the next change travels down the chain again.
    app.commands().run(CommandId::baomimosi);
    EXPECT_FALSE(app.options().privacyMode);
    ASSERT_TRUE(copyText(L"公开的文字 " + std::to_wstring(GetTickCount64())));
    EXPECT_TRUE(pumpUntil([&] { return viewer.notifications() >= 1; }, 5000));

}

// The position of the item with this text in a menu; -1 when there is none.
int itemPosition(HMENU menu, const std::wstring& text) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t buffer[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), buffer, 256, MF_BYPOSITION);
        if (text == buffer) return i;
    }
    return -1;
}

// Opens a submenu of the window's menu as the user would (it is filled when it opens).
HMENU openSubmenu(HWND window, HMENU menu, const std::wstring& text) {
    const int at = itemPosition(menu, text);
    if (at < 0) return nullptr;
    HMENU sub = GetSubMenu(menu, at);
    if (sub) SendMessageW(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), at);
    return sub;
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(WinFolderMenus, ADataBoxItemOfTheMenuImportsItsFile) {
    HostedWindow program(L"databox", [](const fs::path& folder) {
        const fs::path box = folder / L"我的数据盒";
        writeBytes(box / L"工作" / L"R&D名单.txt", "\xEF\xBB\xBF研发一\r\n研发二\r\n");
        writeBytes(box / L"旧名单.txt", "\xBE\xC9\xC3\xFB\xB5\xA5\r\n");  // "旧名单" in GBK
    });
    ASSERT_TRUE(program.created());
    App& app = program.app();
    HWND window = program.window().hwnd();
    HMENU file = openSubmenu(window, GetMenu(window), L"文件");
    ASSERT_NE(file, nullptr);
    HMENU open = openSubmenu(window, file, L"打开  我的数据盒>>>");
    ASSERT_NE(open, nullptr);
    HMENU work = openSubmenu(window, open, L"工作");
    ASSERT_NE(work, nullptr);
    // The "&" shows as itself, not as an accelerator.
    const int item = itemPosition(work, L"R&&D名单.txt");
    ASSERT_GE(item, 0);
    SendMessageW(window, WM_MENUCOMMAND, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(work));
    ASSERT_EQ(app.store().count(), 2);
    EXPECT_EQ(app.store().text(0), u"研发一");
    EXPECT_EQ(app.files().currentFile, program.folder() / L"我的数据盒" / L"工作" / L"R&D名单.txt");

    // An ANSI file of the data box is read in the system's code page.
    const int ansi = itemPosition(open, L"旧名单.txt");
    ASSERT_GE(ansi, 0);
    SendMessageW(window, WM_MENUCOMMAND, static_cast<WPARAM>(ansi), reinterpret_cast<LPARAM>(open));
    ASSERT_EQ(app.store().count(), 1);
    EXPECT_EQ(app.store().text(0), u"旧名单");
}

// The current user's Explorer settings, put back as they were when the test ends.
class AdvancedKey {
public:
    static constexpr const wchar_t* Path = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
    AdvancedKey() {
        HKEY existing = nullptr;
        existed_ = RegOpenKeyExW(HKEY_CURRENT_USER, Path, 0, KEY_READ, &existing) == ERROR_SUCCESS;
        if (existing) RegCloseKey(existing);
        RegCreateKeyExW(HKEY_CURRENT_USER, Path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        for (auto& saved : saved_) saved.present = read(saved.name, saved.value);
    }
    ~AdvancedKey() {
        for (const auto& saved : saved_) {
            if (saved.present)
                write(saved.name, saved.value);
            else
                RegDeleteValueW(key_, saved.name);
        }
        RegCloseKey(key_);
        if (!existed_) RegDeleteKeyW(HKEY_CURRENT_USER, Path);
    }
    AdvancedKey(const AdvancedKey&) = delete;
    AdvancedKey& operator=(const AdvancedKey&) = delete;

    bool read(const wchar_t* name, DWORD& value) const {
        DWORD size = sizeof value, type = 0;
        return RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
               type == REG_DWORD;
    }
    DWORD value(const wchar_t* name) const {
        DWORD v = 0xFFFF;
        read(name, v);
        return v;
    }
    void write(const wchar_t* name, DWORD value) {
        RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }

private:
    struct Saved {
        const wchar_t* name;
        DWORD value = 0;
        bool present = false;
    };
    HKEY key_ = nullptr;
    bool existed_ = false;
    Saved saved_[3] = {{L"HideFileExt"}, {L"Hidden"}, {L"ShowSuperHidden"}};
};

TEST(WinSystemTweaks, ExplorersTwoSettingsChangeInTheRegistryAndChangeBack) {
    AdvancedKey key;
    key.write(L"HideFileExt", 1);
    key.write(L"Hidden", 2);
    key.write(L"ShowSuperHidden", 0);
    HostedWindow program(L"tweaks");
    ASSERT_TRUE(program.created());
    App& app = program.app();
    // Read at start.
    EXPECT_FALSE(app.options().showExtensions);
    EXPECT_FALSE(app.options().showHiddenFiles);

    app.commands().run(CommandId::xisikuozanmin);
    EXPECT_EQ(key.value(L"HideFileExt"), 0u);
    app.commands().run(CommandId::xiansiyincang);
    EXPECT_EQ(key.value(L"Hidden"), 1u);
    EXPECT_EQ(key.value(L"ShowSuperHidden"), 1u);

    app.commands().run(CommandId::xisikuozanmin2);
    EXPECT_EQ(key.value(L"HideFileExt"), 1u);
    app.commands().run(CommandId::xiansiyincang2);
    EXPECT_EQ(key.value(L"Hidden"), 2u);
    EXPECT_EQ(key.value(L"ShowSuperHidden"), 0u);
    EXPECT_FALSE(app.options().showExtensions);

    // The refresh may have opened a folder window (when none was open): close it, so that it
    // takes the foreground from no later test.
    for (HWND folder = FindWindowW(L"CabinetWClass", nullptr); folder; folder = FindWindowW(L"CabinetWClass", nullptr)) {
        SendMessageW(folder, WM_CLOSE, 0, 0);
        if (!pumpUntil([&] { return !IsWindow(folder); }, 2000)) break;
    }
}

TEST(WinShell, TheShippedExampleShortcutResolvesToItsProgram) {
    win::WinShell shell;
    const auto target =
        shell.resolveShortcut((wintest::builtAppFolder() / L"程序快捷方式总集" / L"记事本.lnk").u16string());
    ASSERT_TRUE(target);
    const std::u16string lower = [&] {
        std::u16string s = target->path;
        for (char16_t& c : s)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        return s;
    }();
    EXPECT_NE(lower.find(u"notepad.exe"), std::u16string::npos) << std::string(lower.begin(), lower.end());
    EXPECT_FALSE(shell.resolveShortcut((wintest::builtAppFolder() / L"set").u16string()));
}

}  // namespace
}  // namespace tessarin
