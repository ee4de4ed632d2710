#include "win32/adapters/win_shell.h"

#include "win32/support/unique_resource.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "core/single_instance.h"
#include "win32/support/com.h"
#include "win32/support/wide.h"

namespace tessarin::win {

void WinShell::openDocument(const std::u16string& target, bool maximised) {
    ShellExecuteW(nullptr, L"open", wide(target), nullptr, nullptr, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void WinShell::run(const std::u16string& program, const std::u16string& parameters, bool maximised) {
    ShellExecuteW(nullptr, L"open", wide(program), parameters.empty() ? nullptr : wide(parameters), nullptr,
                  maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void WinShell::showInFolder(const std::u16string& file) {
    // The shell selects the item itself: no command line is made from the path.
    const ComScope com;
    PIDLIST_ABSOLUTE item = ILCreateFromPathW(wide(file));
    if (!item) return;
    SHOpenFolderAndSelectItems(item, 0, nullptr, 0);
    ILFree(item);
}

std::optional<ShortcutTarget> WinShell::resolveShortcut(const std::u16string& link) {
    const ComScope com;
    ComPtr<IShellLinkW> shortcut;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkW),
                                shortcut.putVoid())))
        return std::nullopt;
    ComPtr<IPersistFile> file;
    if (FAILED(shortcut->QueryInterface(__uuidof(IPersistFile), file.putVoid())) ||
        FAILED(file->Load(wide(link), STGM_READ)))
        return std::nullopt;
    // A target that has moved is looked for (the shell may ask, over the active window); the
    // shortcut itself is not changed.
    if (FAILED(shortcut->Resolve(GetForegroundWindow(), SLR_NOUPDATE))) return std::nullopt;
    wchar_t path[MAX_PATH + 1] = {}, arguments[INFOTIPSIZE] = {}, directory[MAX_PATH + 1] = {};
    if (FAILED(shortcut->GetPath(path, MAX_PATH + 1, nullptr, 0)) || path[0] == 0) return std::nullopt;
    shortcut->GetArguments(arguments, INFOTIPSIZE);
    shortcut->GetWorkingDirectory(directory, MAX_PATH + 1);
    return ShortcutTarget{fromWide(path), fromWide(arguments), fromWide(directory)};
}

void WinShell::start(const ShortcutTarget& target) {
    ShellExecuteW(nullptr, L"open", wide(target.path), target.arguments.empty() ? nullptr : wide(target.arguments),
                  target.directory.empty() ? nullptr : wide(target.directory), SW_SHOWNORMAL);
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
