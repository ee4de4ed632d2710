#include "win32/win_shell.h"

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

}  // namespace tessarin::win
