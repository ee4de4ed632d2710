#include "win32/win_shell.h"

#include "win32/unique_resource.h"

#include <windows.h>
#include <shellapi.h>

#include "core/single_instance.h"
#include "win32/wide.h"

namespace tessarin::win {

void WinShell::openDocument(const std::u16string& target, bool maximised) {
    ShellExecuteW(nullptr, L"open", wide(target), nullptr, nullptr, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void WinShell::run(const std::u16string& program, const std::u16string& parameters, bool maximised) {
    ShellExecuteW(nullptr, L"open", wide(program), parameters.empty() ? nullptr : wide(parameters), nullptr,
                  maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void WinShell::startProgramAgain() {
    std::wstring exe(32768, L'\0');
    exe.resize(GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size())));
    // The new instance waits for this one to release the folder (one instance per folder).
    std::wstring commandLine = L"\"" + exe + L"\" " + std::wstring(kRestartSwitch.begin(), kRestartSwitch.end());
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
