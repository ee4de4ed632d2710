#include "win32/win_shell.h"

#include <windows.h>
#include <shellapi.h>

#include "win32/wide.h"

namespace tessarin::win {

void WinShell::openDocument(const std::u16string& target, bool maximised) {
    ShellExecuteW(nullptr, L"open", wide(target), nullptr, nullptr, maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void WinShell::run(const std::u16string& program, const std::u16string& parameters, bool maximised) {
    ShellExecuteW(nullptr, L"open", wide(program), parameters.empty() ? nullptr : wide(parameters), nullptr,
                  maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

}  // namespace tessarin::win
