// The release installer (scripts/package.sh): a silent per-user install with autostart, the
// installed program runs, a silent uninstall removes the program, its Start-menu entry, autostart
// and uninstall entry, and keeps only the files the program wrote meanwhile.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hosted_app_folder.h"
#include "program_under_test.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t UninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessarin";
constexpr wchar_t RunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

fs::path knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    fs::path result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
    CoTaskMemFree(path);
    return result;
}

std::wstring registryText(const wchar_t* key, const wchar_t* value) {
    wchar_t buffer[1024];
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, key, value, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS) return {};
    return buffer;
}

bool registryKeyExists(const wchar_t* key) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
    RegCloseKey(h);
    return true;
}

fs::path installerFile() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(wintest::testsFolder().parent_path() / L"package", ec)) {
        const std::wstring name = e.path().filename().wstring();
        if (name.starts_with(L"tessarin-") && name.ends_with(L"-win64-setup.exe")) return e.path();
    }
    return {};
}

// Runs a program to its end; its exit code, or -1.
long long run(const std::wstring& commandLine, DWORD ms = 60000) {
    std::wstring line = commandLine;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code == static_cast<DWORD>(-1) ? -1 : static_cast<long long>(code);
}

// The uninstaller runs on as a copy of itself in the temporary folder ("Un.exe", "Au_.exe" in
// older versions of NSIS): wait for it.
// The uninstaller runs from a copy of itself in the temporary folder (Un_A.exe in NSIS 3, Au_.exe
// before it) while the started one ends at once: waits for the copy to appear (up to 5 s, it may
// also have come and gone already) and to end.
void waitForUninstallerCopy() {
    bool seen = false;
    for (int round = 0; round < 600; ++round) {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof entry;
        bool running = false;
        for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
            running = running || _wcsnicmp(entry.szExeFile, L"Un_", 3) == 0 || _wcsicmp(entry.szExeFile, L"Au_.exe") == 0;
        CloseHandle(snapshot);
        seen = seen || running;
        if (!running && (seen || round >= 50)) return;
        Sleep(100);
    }
}

class Installer : public testing::Test {
protected:
    void SetUp() override {
        setup = installerFile();
        if (setup.empty()) GTEST_SKIP() << "no installer: scripts/package.sh makes it";
        folder = knownFolder(FOLDERID_LocalAppData) / L"Programs" / L"Tessarin";
        shortcut = knownFolder(FOLDERID_Programs) / L"Tessarin.lnk";
        removeLeftovers();
    }
    // Whatever happens, the prefix must not keep an autostart of the program: later Wine
    // sessions would start it beside the other tests.
    void TearDown() override {
        if (!setup.empty()) removeLeftovers();
    }
    void removeLeftovers() {
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::remove(shortcut, ec);
        RegDeleteKeyValueW(HKEY_CURRENT_USER, RunKey, L"Tessarin");
        RegDeleteTreeW(HKEY_CURRENT_USER, UninstallKey);
    }

    fs::path setup, folder, shortcut;
};

TEST_F(Installer, SilentInstallRunsAndSilentUninstallRemovesAllButTheUsersData) {
    ASSERT_EQ(run(L"\"" + setup.wstring() + L"\" /S /AUTOSTART"), 0);
    const fs::path exe = folder / L"tessarin.exe";
    for (const fs::path& installed : {exe, folder / L"uninstall.exe", folder / L"set", folder / L"音效" / L"鸟叫.wav",
                                      folder / L"图标" / L"Tessarin主图标.ico", folder / L"样例表格" / L"样例表格1_春花烂漫.txt"})
        EXPECT_TRUE(fs::exists(installed)) << installed;
    EXPECT_TRUE(fs::exists(shortcut));
    EXPECT_EQ(registryText(RunKey, L"Tessarin"), L"\"" + exe.wstring() + L"\"");
    EXPECT_EQ(registryText(UninstallKey, L"InstallLocation"), folder.wstring());
    EXPECT_EQ(registryText(UninstallKey, L"UninstallString"), L"\"" + (folder / L"uninstall.exe").wstring() + L"\"");
    const std::wstring version = registryText(UninstallKey, L"DisplayVersion");
    EXPECT_NE(setup.filename().wstring().find(L"tessarin-" + version + L"-win64"), std::wstring::npos) << version;

    // Every file as installed, with one write time; the program's own writes come later.
    std::vector<fs::path> installedFiles;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) installedFiles.push_back(e.path());
    const auto installedTime = fs::last_write_time(folder / L"set");
    {
        wintest::Program program(folder);
        ASSERT_TRUE(program.hwnd) << "the installed program did not start";
        program.settle();
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        ASSERT_TRUE(program.waitExit());
    }
    ASSERT_TRUE(fs::exists(folder / L"temp.txt"));  // the exit record, written at close

    run(L"\"" + (folder / L"uninstall.exe").wstring() + L"\" /S");
    waitForUninstallerCopy();
    // The folders of installed files alone go last: then the uninstaller is through.
    wintest::waitFor([&] { return !fs::exists(folder / L"图标"); }, 60000);
    EXPECT_FALSE(fs::exists(shortcut));
    EXPECT_TRUE(registryText(RunKey, L"Tessarin").empty());
    EXPECT_FALSE(registryKeyExists(UninstallKey));
    for (const fs::path& f : installedFiles) {
        std::error_code ec;
        if (fs::exists(f, ec)) {
            EXPECT_NE(fs::last_write_time(f), installedTime) << f << " was installed and left";
        }
    }
    // What stays is the user's: the exit record, the settings and extension settings the program
    // rewrote, its marks, the backups of the favourites.
    std::vector<std::wstring> left;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder, ec)) left.push_back(fs::relative(e.path(), folder).wstring());
    EXPECT_FALSE(fs::exists(exe));
    EXPECT_FALSE(fs::exists(folder / L"uninstall.exe"));
    for (const auto& name : left) {
        EXPECT_TRUE(name == L"temp.txt" || name == L"set" || name == L"扩展设置.ini" || name == L"已启动.mark" ||
                    name.starts_with(L"自动备份"))
            << name;
    }
}

}  // namespace
}  // namespace tessarin
