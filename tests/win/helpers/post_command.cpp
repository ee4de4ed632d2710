// Runs a command of the running program by its name, as a menu item would: post_command NAME.
// The screenshot script uses it to show windows that no start option opens.
#include <windows.h>

#include <cstring>
#include <string>

#include "app/command_ids.h"
#include "win32/main_window.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    static const char* const names[] = {
#define TESSARIN_COMMAND_NAME(name) #name,
        TESSARIN_COMMANDS(TESSARIN_COMMAND_NAME)
#undef TESSARIN_COMMAND_NAME
    };
    const std::wstring wanted(argv[1]);
    for (std::size_t i = 0; i < sizeof names / sizeof names[0]; ++i) {
        if (std::wstring(names[i], names[i] + std::strlen(names[i])) != wanted) continue;
        for (int tries = 0; tries < 100; ++tries) {
            if (HWND main = FindWindowW(L"TessarinMainWindow", nullptr))
                return PostMessageW(main, tessarin::win::WM_RUN_COMMAND, i, 0) ? 0 : 1;
            Sleep(100);
        }
        return 1;
    }
    return 2;
}
