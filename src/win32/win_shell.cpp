#include "win32/win_shell.h"

#include "win32/unique_resource.h"

#include <windows.h>
#include <shellapi.h>

namespace tessarin::win {

namespace {
const wchar_t* w(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
}  // namespace

void WinShell::openDocument(const std::u16string& target, bool maximised) {
    ShellExecuteW(nullptr, L"open", w(target), nullptr, nullptr, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void WinShell::run(const std::u16string& program, const std::u16string& parameters, bool maximised) {
    ShellExecuteW(nullptr, L"open", w(program), parameters.empty() ? nullptr : w(parameters), nullptr,
                  maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void WinShell::startProgramAgain() {
    std::wstring exe(32768, L'\0');
    exe.resize(GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return;
    UniqueHandle thread(process.hThread);
    UniqueHandle started(process.hProcess);
}

}  // namespace tessarin::win
