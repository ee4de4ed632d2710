// Runs a command of the running program by its name, as its menu item would:
//   run_command.exe kaiqigongjulan
// (the script that takes the README's pictures opens the floating toolbar with it). Exit code 0
// when the command was handed to the main window, 1 when there is no such command or no window.
#include <windows.h>

#include <string>
#include <string_view>

#include "app/command_ids.h"

namespace {

// The main window's WM_RUN_COMMAND (win32/windows/main_window.h): wParam is the command's number.
constexpr UINT RunCommandMessage = WM_APP + 2;

#define TESSARIN_COMMAND_NAME(name) #name,
constexpr std::string_view CommandNames[] = {TESSARIN_COMMANDS(TESSARIN_COMMAND_NAME)};
#undef TESSARIN_COMMAND_NAME

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 1;
    const std::wstring wideName = argv[1];
    const std::string name(wideName.begin(), wideName.end());
    std::size_t id = 0;
    while (id < std::size(CommandNames) && CommandNames[id] != name) ++id;
    if (id == std::size(CommandNames)) return 1;
    HWND main = nullptr;
    for (int i = 0; i < 100 && !(main = FindWindowW(L"TessarinMainWindow", nullptr)); ++i) Sleep(100);
    return main && PostMessageW(main, RunCommandMessage, id, 0) ? 0 : 1;
}
