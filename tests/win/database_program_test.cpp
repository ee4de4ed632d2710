// The program with list databases, driven from outside: a formatted wordpad copy saved with
// "保存为 数据库" and opened again in the next run, and the exit record kept as a database across
// "重启动本程序", come back formatted: activating the entry puts the copy's rich text on the
// clipboard byte for byte. F4 and F5 pressed in its list reach the encryption's repeats.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/command_ids.h"
#include "base/files.h"
#include "core/list_database.h"
#include "core/settings_file.h"
#include "hosted_app_folder.h"
#include "running_program.h"
#include "win32/windows/main_window.h"
#include "win32/adapters/win_codepage.h"
#include "wordpad.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

constexpr char kRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 kept {\\b bold} and {\\i italic}\\par}";

struct Program : wintest::RunningProgram {
    explicit Program(const fs::path& folder) : RunningProgram(folder) {
        if (!error.empty()) ADD_FAILURE() << error;
    }
    Program(DWORD pid, HWND window) : RunningProgram(pid, window) {}
    void run(CommandId id) const { PostMessageW(hwnd, win::WM_RUN_COMMAND, static_cast<WPARAM>(id), 0); }
    // A key pressed in the list (posted: the program may be busy).
    void listKey(WPARAM key) const { PostMessageW(list(), WM_KEYDOWN, key, 0); }
};

// The bytes of a clipboard format as the system hands them out; nothing when it is not there.
std::optional<std::string> clipboardBytes(const wchar_t* formatName) {
    const UINT format = RegisterClipboardFormatW(formatName);
    for (int i = 0; i < 200; ++i) {
        if (OpenClipboard(nullptr)) {
            std::optional<std::string> out;
            if (HANDLE h = GetClipboardData(format)) {
                if (const void* p = GlobalLock(h)) {
                    out.emplace(static_cast<const char*>(p), GlobalSize(h));
                    GlobalUnlock(h);
                }
            }
            CloseClipboard();
            return out;
        }
        Sleep(20);  // another process has it open
    }
    return std::nullopt;
}

std::optional<std::string> waitForClipboardBytes(const wchar_t* formatName, int ms = 10000) {
    std::optional<std::string> bytes;
    wintest::waitFor([&] { return (bytes = clipboardBytes(formatName)).has_value(); }, ms);
    return bytes;
}

// A visible dialog box of process `pid`, or null.
HWND dialogOf(DWORD pid) {
    struct Search {
        DWORD pid;
        HWND dialog = nullptr;
    } search{pid};
    EnumWindows(
        [](HWND h, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            wchar_t cls[16];
            GetClassNameW(h, cls, 16);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            if (owner != s->pid || wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(h)) return TRUE;
            s->dialog = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.dialog;
}

// Answers the file dialog that process `pid` shows: the path into its file name box, then the
// default button. False when no such dialog came.
bool answerFileDialog(DWORD pid, const fs::path& path) {
    HWND dialog = nullptr, name = nullptr;
    const bool shown = wintest::waitFor(
        [&] {
            dialog = dialogOf(pid);
            // The name box: cmb13 in the Explorer-style dialog, edt1 in older templates.
            name = dialog ? GetDlgItem(dialog, 0x47C) : nullptr;
            if (dialog && !name) name = GetDlgItem(dialog, 0x480);
            return name != nullptr;
        },
        20000);
    if (!shown) return false;
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()), SMTO_BLOCK, 5000, &ignored);
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    return true;
}

// The text of the message box that process `pid` shows next, which is then closed with OK;
// empty when none came.
std::wstring takeMessageBox(DWORD pid) {
    HWND box = nullptr;
    if (!wintest::waitFor([&] { return (box = dialogOf(pid)) != nullptr; }, 20000)) return {};
    std::wstring texts;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM lp) -> BOOL {
            wchar_t cls[16];
            GetClassNameW(child, cls, 16);
            if (_wcsicmp(cls, L"Static") != 0) return TRUE;
            wchar_t text[512] = {};
            DWORD_PTR ignored = 0;
            SendMessageTimeoutW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000, &ignored);
            reinterpret_cast<std::wstring*>(lp)->append(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Gone before the next look, which must not find this box again.
    wintest::waitFor([&] { return !IsWindow(box); });
    return texts;
}

bool waitForFile(const fs::path& file, int ms = 20000) {
    return wintest::waitFor(
        [&] {
            std::error_code ec;
            return fs::exists(file, ec);
        },
        ms);
}

class ProgramDatabase : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 (std::string("tessarin_db_") + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::copy(wintest::builtAppFolder(), folder, fs::copy_options::recursive);
        fs::remove(folder / L"temp.txt");
        // What an earlier test left on the clipboard (a restored wordpad copy, say) would come in
        // at start and make wordpad's copy a repeat: a plain text of this test's own instead.
        ASSERT_TRUE(wintest::runClipPut(L"13 \"" + folder.filename().wstring() + L"\""));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void writeSettings(bool exitRecordAsDatabase) {
        Options options;
        options.trayIconShown = false;  // removing a tray icon blocks for seconds under Wine
        options.exitRecordAsDatabase = exitRecordAsDatabase;
        writeSettingsFile(folder / L"set", options, win::WinCodepage());
    }
    // Wordpad's copy reaches the program; its rich text as the clipboard has it.
    std::string copyFromWordpad(const Program& program) {
        const int before = program.settle();
        const wintest::Wordpad wordpad(kRtf, L"tessarin_database_test.rtf");
        if (!wordpad.editor()) {
            ADD_FAILURE() << "wordpad's editor did not appear";
            return {};
        }
        wordpad.copyAll();
        // On a busy machine the program's capture of the clipboard at start may come in late,
        // before the copy's row: the copy's row is the last one either way.
        wintest::waitFor([&] { return program.rows() > before; }, 20000);
        EXPECT_GT(program.settle(), before) << "rows before the copy: " << before;
        const auto rtf = clipboardBytes(L"Rich Text Format");
        EXPECT_TRUE(rtf) << "the copy has no rich text";
        return rtf.value_or("");
    }
    // Another program copies a plain text; it becomes the program's last row.
    void copyPlainText(const Program& program) {
        const int before = program.settle();
        ASSERT_TRUE(wintest::runClipPut(L"13 \"plain text, no format\""));
        ASSERT_TRUE(program.waitRows(before + 1));
        EXPECT_FALSE(clipboardBytes(L"Rich Text Format"));
    }

    fs::path folder;
};

TEST_F(ProgramDatabase, AWordpadCopySavedAsADatabaseComesBackFormattedInTheNextRun) {
    writeSettings(false);
    const fs::path list = folder / L"格式列表.db";
    std::string rtf;
    int rows = 0;
    {
        Program first(folder);
        ASSERT_TRUE(first.hwnd);
        rtf = copyFromWordpad(first);
        ASSERT_FALSE(rtf.empty());
        rows = first.rows();
        first.run(CommandId::baocunweisujuku);  // "保存为 数据库 （支持word、htm 带格式文本）"
        ASSERT_TRUE(answerFileDialog(first.pi.dwProcessId, list));
        ASSERT_TRUE(waitForFile(list));
        EXPECT_EQ(readListDatabase(list, 1000).entries.size(), static_cast<std::size_t>(rows));
        PostMessageW(first.hwnd, WM_CLOSE, 0, 0);
        ASSERT_TRUE(first.waitExit());
    }
    Program next(folder);
    ASSERT_TRUE(next.hwnd);
    copyPlainText(next);
    next.run(CommandId::daorusujuku);  // "打开并导入 数据库 （支持word、htm 带格式文本）"
    ASSERT_TRUE(answerFileDialog(next.pi.dwProcessId, list));
    ASSERT_TRUE(next.waitRows(rows)) << next.rows();
    next.listKey(VK_END);  // the last row: wordpad's copy
    const auto back = waitForClipboardBytes(L"Rich Text Format");
    ASSERT_TRUE(back) << "activating the entry put no rich text on the clipboard";
    EXPECT_EQ(*back, rtf);
}

TEST_F(ProgramDatabase, TheExitRecordAsADatabaseKeepsAWordpadCopyFormattedAcrossARestart) {
    writeSettings(true);
    // An empty record: the first start has nothing to load and no message to show.
    writeListDatabase(folder / L"退出记录数据库.db", {}, folder / L"kongsujuku.db");
    Program first(folder);
    ASSERT_TRUE(first.hwnd);
    const std::string rtf = copyFromWordpad(first);
    ASSERT_FALSE(rtf.empty());
    const int rows = first.rows();
    PostMessageW(first.hwnd, WM_SYSCOMMAND, 200, 0);  // "重启动本程序"
    ASSERT_TRUE(first.waitExit());

    HWND window = nullptr;
    wintest::waitFor([&] { return (window = wintest::findMainWindow(0, first.pi.dwProcessId)) != nullptr; }, 10000);
    ASSERT_TRUE(window) << "no new instance";
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    Program next(pid, window);
    ASSERT_TRUE(next.waitRows(rows)) << next.rows();
    copyPlainText(next);
    next.listKey(VK_END);  // the plain text ...
    next.listKey(VK_UP);   // ... and the row before it: wordpad's copy
    const auto back = waitForClipboardBytes(L"Rich Text Format");
    ASSERT_TRUE(back) << "activating the entry put no rich text on the clipboard";
    EXPECT_EQ(*back, rtf);
}

// F4 and F5 in the list run the repeats of the last encryption and decryption: before any
// password the program says so, and the list is left as it was.
TEST_F(ProgramDatabase, F4AndF5InTheListRepeatTheLastPasswordAndSaySoWhenThereIsNone) {
    writeSettings(false);
    writeFileAtomically(folder / L"temp.txt", "\xEF\xBB\xBF" "秘密\r\n");
    Program program(folder);
    ASSERT_TRUE(program.hwnd);
    const int rows = program.settle();
    ASSERT_GE(rows, 1);
    for (const WPARAM key : {WPARAM{VK_F4}, WPARAM{VK_F5}}) {
        program.listKey(key);
        EXPECT_EQ(takeMessageBox(program.pi.dwProcessId), L"在本软件本次启动以内，一次加密与一次解密都没有，无法重复加解密！")
            << "key " << key;
    }
    EXPECT_EQ(program.settle(), rows);
}

}  // namespace
}  // namespace tessarin
