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
#include "running_program.h"
#include "core/entry_file.h"
#include "core/settings_file.h"
#include "win32/win_codepage.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using wintest::findMainWindow;
using wintest::Program;
using wintest::testsFolder;

void runHelper(const std::wstring& args) {
    std::wstring line = L"\"" + (testsFolder() / L"clip_put.exe").wstring() + L"\" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
}

std::vector<std::u16string> readRecord(const fs::path& file) {
    std::vector<std::u16string> out;
    const std::string bytes = readWholeFile(file);
    auto reader = EntryReader::unicode(bytes, detectEncodingFromHead(std::string_view(bytes).substr(0, 2)));
    std::u16string t;
    while (reader.next(t)) out.push_back(t);
    return out;
}

void writeRecord(const fs::path& file, const std::vector<std::u16string>& texts) {
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    writeFileAtomically(file, writeEntriesUtf8(views));
}

class ProgramLifecycle : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(testsFolder() / L"AppFolder" / L"tessarin.exe"));
        folder = wintest::copyOfBuiltAppFolder("tessarin_life_");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path folder;
    win::WinCodepage codepage;
};

TEST_F(ProgramLifecycle, ExitRecordComesBackAtStartAndClosingWritesItWithTheSettings) {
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
        ASSERT_TRUE(program.waitExit());
    }
    EXPECT_EQ(readRecord(folder / L"temp.txt"),
              (std::vector<std::u16string>{u"第一条", u"second\r\nwith two lines", u"third", u"copied one 复制", u"copied two"}));
    Options read;
    EXPECT_EQ(parseSettings(codepage.fromAnsi(readWholeFile(folder / L"set")), read), SettingsReadStatus::Ok);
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
    for (int i = 0; i < 400 && !second; ++i) {
        second = findMainWindow(0, first.pi.dwProcessId);
        if (!second) Sleep(25);
    }
    ASSERT_TRUE(second) << "no new instance";
    DWORD pid = 0;
    GetWindowThreadProcessId(second, &pid);
    Program adopted(pid, second);
    EXPECT_TRUE(adopted.waitRows(rows + 1));  // the exit record came back
}

TEST_F(ProgramLifecycle, KillDuringTheExitLeavesTheOldOrTheNewRecordWhole) {
    // Room for one capture per round below the capacity of 100000 entries.
    std::vector<std::u16string> texts;
    for (int i = 0; i < 99990; ++i) texts.push_back(u"entry " + std::u16string(40, u'中') + u" #" + std::u16string(1, u'0' + i % 10));
    texts.back() = u"last 0";
    writeRecord(folder / L"temp.txt", texts);
    std::size_t expected = texts.size();
    std::u16string last = u"last 0";
    int round = 0;
    for (const int delayMs : {0, 20, 50, 100, 200}) {
        ++round;
        Program program(folder);
        ASSERT_TRUE(program.hwnd);
        ASSERT_TRUE(program.waitRows(static_cast<int>(expected), 60000) || program.rows() == static_cast<int>(expected) + 1)
            << program.rows();
        const int base = program.settle();
        const std::u16string next = u"last " + std::u16string(1, static_cast<char16_t>(u'0' + round));
        runHelper(L"13 \"last " + std::to_wstring(round) + L"\"");
        ASSERT_TRUE(program.waitRows(base + 1));
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        Sleep(static_cast<DWORD>(delayMs));
        TerminateProcess(program.pi.hProcess, 1);
        program.waitExit();
        const auto record = readRecord(folder / L"temp.txt");
        const bool old = record.size() == expected && record.back() == last;
        const bool fresh = record.size() == static_cast<std::size_t>(base) + 1 && record.back() == next;
        ASSERT_TRUE(old || fresh) << "delay " << delayMs << ": " << record.size() << " entries";
        std::printf("[ kill after %3d ms ] %s record on disk\n", delayMs, old ? "old" : "new");
        expected = record.size();
        last = record.back();
    }
}

// Figures, not assertions: cold start with a full exit record against an empty one, and the time
// from WM_CLOSE to the record on disk against a raw write of the same bytes.
TEST_F(ProgramLifecycle, StartAndExitTimesWithAFullRecord) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < 100001; ++i)
        texts.push_back(u"第" + std::u16string(1, u'0' + i % 10) + u"条 clipboard history entry with ordinary copied text 中文 mixed");
    const auto measureStart = [&](int rows) {
        Program program(folder);
        if (!program.hwnd || !program.waitRows(rows, 120000)) return -1.0;
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(program.hwnd, WM_NULL, 0, 0, SMTO_BLOCK, 60000, &ignored);
        return std::chrono::duration<double, std::milli>(Clock::now() - program.started).count();
    };
    // The median of three starts each, after one start that brings the Wine services up.
    const auto median = [&](int rows) {
        std::vector<double> runs{measureStart(rows), measureStart(rows), measureStart(rows)};
        std::sort(runs.begin(), runs.end());
        return runs[1];
    };
    writeRecord(folder / L"temp.txt", {});
    measureStart(0);
    const double emptyStart = median(0);
    double emptyExitMs = -1;
    {
        Program program(folder);
        const auto t0 = Clock::now();
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        program.waitExit(60000);
        emptyExitMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    writeRecord(folder / L"temp.txt", texts);
    const double fullStart = median(100001);

    // Exit: time until the record is replaced (its write time changes) after WM_CLOSE.
    double exitMs = -1, recordMs = -1;
    {
        Program program(folder);
        ASSERT_TRUE(program.waitRows(100001, 120000));
        const auto before = fs::last_write_time(folder / L"temp.txt");
        const auto t0 = Clock::now();
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        std::error_code ec;
        for (int i = 0; i < 60000 && fs::last_write_time(folder / L"temp.txt", ec) == before; ++i) Sleep(1);
        recordMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        program.waitExit(60000);
        exitMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        EXPECT_NE(fs::last_write_time(folder / L"temp.txt"), before);
    }
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    const std::string bytes = writeEntriesUtf8(views);
    const auto r0 = Clock::now();
    HANDLE h = CreateFileW((folder / L"raw.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    const double rawMs = std::chrono::duration<double, std::milli>(Clock::now() - r0).count();
    std::printf("[ figures ] cold start empty %.0f ms, with 100001 entries %.0f ms (ratio %.2f)\n", emptyStart, fullStart,
                fullStart / emptyStart);
    std::printf("[ figures ] WM_CLOSE until the new exit record is on disk: %.0f ms\n", recordMs);
    std::printf("[ figures ] close until exit: empty list %.0f ms, 100001 entries %.0f ms; raw write of the %zu bytes %.0f ms\n",
                emptyExitMs, exitMs, bytes.size(), rawMs);
    // The writer alone, in this process: encoding plus the atomic replace.
    const auto w0 = Clock::now();
    writeFileAtomically(folder / L"record.txt", writeEntriesUtf8(views));
    const double writerMs = std::chrono::duration<double, std::milli>(Clock::now() - w0).count();
    std::printf("[ figures ] exit record writer (encode + atomic replace) %.0f ms, ratio to the raw write %.2f\n", writerMs,
                writerMs / rawMs);
    EXPECT_GT(emptyStart, 0);
    EXPECT_GT(fullStart, 0);
}

}  // namespace
}  // namespace tessarin
