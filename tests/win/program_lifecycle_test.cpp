// The program as a separate process with a copied AppFolder: the exit record comes back at start,
// closing writes it and the settings, the system-menu restart starts a new instance, and a kill
// during the exit never leaves a truncated record.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/files.h"
#include "hosted_app_folder.h"
#include "program_under_test.h"
#include "core/entry_file.h"
#include "core/settings_file.h"
#include "win32/adapters/win_codepage.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using wintest::Clock;

using wintest::findMainWindow;
using wintest::Program;
using wintest::readRecord;
using wintest::testsFolder;
using wintest::writeRecord;

// Runs the clipboard helper with `args`, a format number and a quoted text as used below; a failed
// run is a fatal failure that returns from this function only.
void runHelper(const std::wstring& args) { ASSERT_TRUE(wintest::runClipPut(args)); }

class ProgramLifecycle : public testing::Test {
protected:
    void SetUp() override {
        // Fails early when the build has not put tessarin.exe in the tests' AppFolder, before
        // anything is copied.
        ASSERT_TRUE(fs::exists(testsFolder() / L"AppFolder" / L"tessarin.exe"));
        // Each test gets its own copy, named from the prefix and the test name, with no temp.txt
        // and with settings whose tray icon is off.
        folder = wintest::copyOfBuiltAppFolder("tessarin_life_");
    }
    void TearDown() override {
        // The error_code overload reports a folder that cannot be removed instead of throwing from
        // TearDown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    // Turns the ANSI bytes of the settings file into text for parseSettings.
    win::WinCodepage codepage;
};

TEST_F(ProgramLifecycle, ExitRecordComesBackAtStartAndClosingWritesItWithTheSettings) {
    // The two-line entry checks that a line break inside an entry survives the round trip through
    // the record.
    writeRecord(folder / L"temp.txt", {u"第一条", u"second\r\nwith two lines", u"third"});
    {
        Program program(folder);
        ASSERT_TRUE(program.hwnd);
        ASSERT_TRUE(program.waitRows(3)) << program.rows();
        ASSERT_EQ(program.settle(), 3);
        runHelper(L"13 \"copied one 复制\"");
        ASSERT_TRUE(program.waitRows(4)) << program.rows();
        runHelper(L"13 \"copied two\"");
        ASSERT_TRUE(program.waitRows(5)) << program.rows();
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        // The record and the settings are written during the close; the scope ends the program
        // before the files are read.
        ASSERT_TRUE(program.waitExit());
    }
    EXPECT_EQ(readRecord(folder / L"temp.txt"),
              (std::vector<std::u16string>{u"第一条", u"second\r\nwith two lines", u"third", u"copied one 复制", u"copied two"}));
    Options read;
    EXPECT_EQ(parseSettings(codepage.fromAnsi(readWholeFile(folder / L"set")), read), SettingsReadStatus::Ok);
    // Still off, as copyOfBuiltAppFolder wrote it, while a positive savedWidth shows that the
    // window's size was stored at the close.
    EXPECT_FALSE(read.trayIconShown);
    EXPECT_GT(read.savedWidth, 0);
}

TEST_F(ProgramLifecycle, LogOffQueryWritesTheExitRecordAndLetsTheSessionEnd) {
    writeRecord(folder / L"temp.txt", {u"before log-off"});
    Program program(folder);
    ASSERT_TRUE(program.waitRows(1));
    ASSERT_EQ(program.settle(), 1);
    runHelper(L"13 \"copied before log-off\"");
    ASSERT_TRUE(program.waitRows(2));
    DWORD_PTR answer = 0;
    // The query is sent rather than posted, so the answer and the record on disk can be checked as
    // soon as it returns; no close is sent.
    ASSERT_TRUE(SendMessageTimeoutW(program.hwnd, WM_QUERYENDSESSION, 0, 0, SMTO_BLOCK, 10000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    EXPECT_EQ(readRecord(folder / L"temp.txt"), (std::vector<std::u16string>{u"before log-off", u"copied before log-off"}));
}

TEST_F(ProgramLifecycle, SystemMenuRestartStartsANewInstanceAfterWritingTheExitRecord) {
    Program first(folder);
    ASSERT_TRUE(first.hwnd);
    const int rows = first.settle();
    runHelper(L"13 \"before restart\"");
    ASSERT_TRUE(first.waitRows(rows + 1));
    PostMessageW(first.hwnd, WM_SYSCOMMAND, 200, 0);
    ASSERT_TRUE(first.waitExit());
    EXPECT_EQ(readRecord(folder / L"temp.txt").back(), u"before restart");

    HWND second = nullptr;
    // The wait's result is not used; the next line checks `second` instead.
    wintest::waitFor([&] { return (second = findMainWindow(0, first.pi.dwProcessId)) != nullptr; }, 10000);
    ASSERT_TRUE(second) << "no new instance";
    DWORD pid = 0;
    GetWindowThreadProcessId(second, &pid);
    // Attaches to the new instance's process and window rather than starting a program.
    Program adopted(pid, second);
    EXPECT_TRUE(adopted.waitRows(rows + 1));  // the exit record came back
}

TEST_F(ProgramLifecycle, KillDuringTheExitLeavesTheOldOrTheNewRecordWhole) {
    // Room for one capture per round below the capacity of 100000 entries.
    std::vector<std::u16string> texts;
    // 99990 entries plus one capture in each of the five rounds reach at most 99995.
    for (int i = 0; i < 99990; ++i) texts.push_back(u"entry " + std::u16string(40, u'中') + u" #" + std::u16string(1, u'0' + i % 10));
    // The last entry has the same form as the rounds' captures, so `last` identifies the old
    // record.
    texts.back() = u"last 0";
    writeRecord(folder / L"temp.txt", texts);
    std::size_t expected = texts.size();
    std::u16string last = u"last 0";
    int round = 0;
    for (const int delayMs : {0, 20, 50, 100, 200}) {
        ++round;
        Program program(folder);
        ASSERT_TRUE(program.hwnd);
        // Either the record's count or one more row is accepted as the loaded state; `base` then
        // holds what actually settled.
        ASSERT_TRUE(program.waitRows(static_cast<int>(expected), 60000) || program.rows() == static_cast<int>(expected) + 1)
            << program.rows();
        const int base = program.settle();
        // round runs from 1 to 5, so one digit is enough: round 3 gives "last 3", the same text
        // the helper copies next.
        const std::u16string next = u"last " + std::u16string(1, static_cast<char16_t>(u'0' + round));
        runHelper(L"13 \"last " + std::to_wstring(round) + L"\"");
        ASSERT_TRUE(program.waitRows(base + 1));
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        // The kill lands 0 to 200 ms into the exit, at different points of the record's write.
        Sleep(static_cast<DWORD>(delayMs));
        TerminateProcess(program.pi.hProcess, 1);
        program.waitExit();
        const auto record = readRecord(folder / L"temp.txt");
        // Example for round 1 with 99990 on disk and base 99990: old is 99990 entries ending "last
        // 0", fresh is 99991 ending "last 1"; any other record fails.
        const bool old = record.size() == expected && record.back() == last;
        const bool fresh = record.size() == static_cast<std::size_t>(base) + 1 && record.back() == next;
        ASSERT_TRUE(old || fresh) << "delay " << delayMs << ": " << record.size() << " entries";
        std::printf("[ kill after %3d ms ] %s record on disk\n", delayMs, old ? "old" : "new");
        // The record that survived becomes the old one for the next round.
        expected = record.size();
        last = record.back();
    }
}

}  // namespace
}  // namespace tessarin
