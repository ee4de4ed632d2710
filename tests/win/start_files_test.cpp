// Start-up against what users meet: every file the program reads at start held open without sharing
// by another program (an editor, a sync client), and a close while a start-up box is up. The
// program comes up, says what it cannot read and keeps running; closed at any point it ends, and
// what it could not read is still there.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "core/list_database.h"
#include "core/skins.h"
#include "program_under_test.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using wintest::Program;

// The file open in this process, shared with nobody, as long as the object lives.
class HeldFile {
public:
    explicit HeldFile(const fs::path& file)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void release() {
        if (held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// The texts of the boxes the program showed, each answered with OK, until `done` holds or `ms`
// have passed.
std::vector<std::wstring> answerBoxes(const Program& program, int ms, const std::function<bool()>& done) {
    std::vector<std::wstring> texts;
    for (int waited = 0; waited < ms && !done(); waited += 50) {
        if (HWND box = wintest::findVisibleWindow(program.pi.dwProcessId, L"#32770")) {
            wchar_t text[2048] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 2048);
            texts.emplace_back(text);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        Sleep(50);
    }
    return texts;
}

// A case's `what` as the name of its test.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

bool running(const Program& program) { return WaitForSingleObject(program.pi.hProcess, 0) == WAIT_TIMEOUT; }

std::string describe(const std::vector<std::wstring>& texts) {
    std::string out;
    for (const std::wstring& t : texts) out += "[" + utf16ToUtf8(std::u16string(t.begin(), t.end())) + "] ";
    return out;
}

// The file as it was, or, when the program wrote it anew, a copy of it as it was in "自动备份".
bool keptOrSetAside(const fs::path& folder, const fs::path& file, const std::string& bytes) {
    if (fs::exists(file) && readWholeFile(file) == bytes) return true;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder / L"自动备份", ec))
        if (e.is_regular_file() && readWholeFile(e.path()) == bytes) return true;
    return false;
}

struct StartFile {
    const char* what;
    fs::path relative;
    std::function<void(Options&, const fs::path& folder)> settings;  // what makes the program read it at start
};

class HeldStartFiles : public testing::TestWithParam<StartFile> {
protected:
    void SetUp() override { folder = wintest::copyOfBuiltAppFolder("tessarin_held_"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_P(HeldStartFiles, TheProgramComesUpSaysWhatItCannotReadAndEndsWhenClosed) {
    const StartFile& c = GetParam();
    Options options;
    options.trayIconShown = false;
    if (c.settings) c.settings(options, folder);
    writeSettingsFile(folder / L"set", options, win::WinCodepage());
    wintest::writeRecord(folder / L"temp.txt", {u"an entry of the last run"});
    writeListDatabase(folder / L"退出记录数据库.db", std::vector<HistoryEntry>{{makeText(u"a row of the last run"), nullptr, false}},
                      {});
    fs::create_directories(folder / L"皮肤" / L"精品皮肤包");
    writeFileAtomically(folder / L"皮肤" / L"精品皮肤包" / L"mine.ini", "[皮肤]\r\n窗口=#203040\r\n");
    const fs::path file = folder / c.relative;
    ASSERT_TRUE(fs::exists(file)) << c.what;
    const std::string bytes = readWholeFile(file);

    HeldFile hold(file);
    ASSERT_TRUE(hold.held()) << c.what;
    Program program(folder);
    ASSERT_TRUE(program.hwnd) << c.what;
    // Start-up runs to its end: the window answers, and whatever it had to say has been said.
    const std::vector<std::wstring> told = answerBoxes(program, 6000, [] { return false; });
    std::printf("[ %s held ] %s\n", c.what, describe(told).c_str());
    ASSERT_TRUE(running(program)) << c.what << ": " << describe(told);
    EXPECT_TRUE(IsWindowVisible(program.hwnd)) << c.what;

    hold.release();
    PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
    const std::vector<std::wstring> atClose = answerBoxes(program, 30000, [&] { return !running(program); });
    EXPECT_FALSE(running(program)) << c.what << ": " << describe(atClose);
    DWORD code = 0;
    GetExitCodeProcess(program.pi.hProcess, &code);
    EXPECT_EQ(code, 0u) << c.what;
    EXPECT_TRUE(keptOrSetAside(folder, file, bytes)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    EachFile, HeldStartFiles,
    testing::Values(
        StartFile{"favourites", fs::path(L"固定条目") / L"固定条目.txt", {}},
        StartFile{"settings", L"set", {}},
        StartFile{"extension settings", L"扩展设置.ini", {}},
        StartFile{"exit record", L"temp.txt", {}},
        StartFile{"exit database", L"退出记录数据库.db", [](Options& o, const fs::path&) { o.exitRecordAsDatabase = true; }},
        StartFile{"skin file", fs::path(L"皮肤") / L"精品皮肤包" / L"mine.ini",
                  [](Options& o, const fs::path& folder) {
                      o.skinNumber = kSkinFileNumber;
                      o.skinFileChosen = true;
                      o.skinFileName = (folder / L"皮肤" / L"精品皮肤包" / L"mine.ini").u16string();
                  }},
        StartFile{"login file", fs::path(L"自动登录设置") / L"自动登录设置.ini", [](Options& o, const fs::path&) { o.autoLoginMenu = true; }},
        StartFile{"templates", fs::path(L"分类模板data") / L"分类模板.db", [](Options& o, const fs::path&) { o.templateHotkey = true; }},
        StartFile{"data box file", fs::path(L"我的数据盒") / L"常用语.txt", {}}),
    caseName<StartFile>);


// --- a close while a start-up box is up ---

struct StartBox {
    const char* what;
    std::u16string box;  // the start of its text
    std::function<void(const fs::path& folder, Options& options)> settings;
    std::function<void(const fs::path& folder)> files;  // after "set" was written
};

std::vector<std::u16string> manyTexts(int n) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < n; ++i) texts.push_back(u"entry " + toU16(i));
    return texts;
}

class CloseDuringStart : public testing::TestWithParam<StartBox> {
protected:
    void SetUp() override { folder = wintest::copyOfBuiltAppFolder("tessarin_startbox_"); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
        if (!otherCopy.empty()) fs::remove_all(otherCopy, ec);
    }
    fs::path folder, otherCopy;
};

// The text of the first box of the program that starts with `start`, answering none: empty when
// none came.
std::wstring waitForBox(const Program& program, const std::u16string& start, int ms = 30000) {
    for (int waited = 0; waited < ms; waited += 50) {
        if (HWND box = wintest::findVisibleWindow(program.pi.dwProcessId, L"#32770")) {
            wchar_t text[2048] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 2048);
            const std::wstring shown(text);
            if (shown.starts_with(std::wstring(start.begin(), start.end()))) return shown;
            PostMessageW(box, WM_COMMAND, IDOK, 0);  // another box on the way
        }
        Sleep(50);
    }
    return {};
}

TEST_P(CloseDuringStart, TheProgramEndsKeepsTheRecordAndTheNextStartShowsItsWindow) {
    const StartBox& c = GetParam();
    Options options;
    options.trayIconShown = false;
    wintest::writeRecord(folder / L"temp.txt", {u"an entry of the last run", u"第二条"});
    if (c.settings) c.settings(folder, options);
    writeSettingsFile(folder / L"set", options, win::WinCodepage());
    if (c.files) c.files(folder);
    const std::vector<fs::path> kept{L"temp.txt", L"退出记录数据库.db", L"set"};
    std::vector<std::string> before;
    for (const fs::path& k : kept) before.push_back(fs::exists(folder / k) ? readWholeFile(folder / k) : "<none>");

    // Another copy in another folder holds Alt+C, as the user's second copy does.
    std::unique_ptr<Program> first;
    if (c.box.starts_with(u"开启快捷菜单")) {
        otherCopy = wintest::copyOfBuiltAppFolder("tessarin_startbox_first_");
        first = std::make_unique<Program>(otherCopy);
        ASSERT_TRUE(first->hwnd);
        answerBoxes(*first, 3000, [] { return false; });
    }
    {
        Program program(folder);
        ASSERT_TRUE(program.hwnd) << c.what;
        const std::wstring shown = waitForBox(program, c.box);
        ASSERT_FALSE(shown.empty()) << c.what << ": no such box";
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        const std::vector<std::wstring> more = answerBoxes(program, 20000, [&] { return !running(program); });
        ASSERT_FALSE(running(program)) << c.what << ": the process outlived its window " << describe(more);
    }
    // What start-up had not read yet, or could not read, is as it was.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == L"set" && !c.box.starts_with(u"set")) continue;  // read: this run's settings
        EXPECT_EQ(fs::exists(folder / kept[i]) ? readWholeFile(folder / kept[i]) : "<none>", before[i])
            << c.what << ": " << kept[i].string();
    }

    // Nothing holds the folder: the next start comes up to its window.
    Program again(folder);
    ASSERT_TRUE(again.hwnd) << c.what;
    answerBoxes(again, 20000, [&] { return IsWindowVisible(again.hwnd) && !wintest::findVisibleWindow(again.pi.dwProcessId, L"#32770"); });
    EXPECT_TRUE(IsWindowVisible(again.hwnd)) << c.what;
    PostMessageW(again.hwnd, WM_CLOSE, 0, 0);
    answerBoxes(again, 20000, [&] { return !running(again); });
}

INSTANTIATE_TEST_SUITE_P(
    EachBox, CloseDuringStart,
    testing::Values(
        StartBox{"set missing", u"出错！set设置文件不存在", {}, [](const fs::path& f) { fs::remove(f / L"set"); }},
        StartBox{"set damaged", u"set设置文件数据出错", {},
                 [](const fs::path& f) { writeFileAtomically(f / L"set", "14\r\n\x01\x02 not a number\r\n"); }},
        StartBox{"favourites missing", u"出错！文件不存在：", {},
                 [](const fs::path& f) { fs::remove(f / L"固定条目" / L"固定条目.txt"); }},
        StartBox{"Alt+C held by another copy", u"开启快捷菜单（Alt+C）注册热键失败",
                 [](const fs::path&, Options& o) { o.quickMenu = true; }, {}},
        StartBox{"skin file missing", u"找不到皮肤文件",
                 [](const fs::path& f, Options& o) {
                     o.skinNumber = kSkinFileNumber;
                     o.skinFileChosen = true;
                     o.skinFileName = (f / L"皮肤" / L"精品皮肤包" / L"gone.ini").u16string();
                 },
                 {}},
        StartBox{"exit record not UTF-8", u"出错！文件不是有效的UTF-8文本", {},
                 [](const fs::path& f) {
                     writeFileAtomically(f / L"temp.txt", "\xEF\xBB\xBF" "first\r\n\xC3\x28 second\r\n");
                 }},
        StartBox{"exit record too long", u"文本太多>100000", {},
                 [](const fs::path& f) { wintest::writeRecord(f / L"temp.txt", manyTexts(100050)); }},
        StartBox{"exit database not a database", u"这不是可用的数据库",
                 [](const fs::path&, Options& o) { o.exitRecordAsDatabase = true; },
                 [](const fs::path& f) {
                     writeFileAtomically(f / L"退出记录数据库.db", "a text file named like the database");
                 }}),
    caseName<StartBox>);

}  // namespace
}  // namespace tessarin
