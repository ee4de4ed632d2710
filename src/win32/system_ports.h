#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "win32/win_clipboard.h"
#include "win32/win_codepage.h"
#include "win32/win_data_protection.h"
#include "win32/win_desktop.h"
#include "win32/win_dialogs.h"
#include "win32/win_event_loop.h"
#include "win32/win_hotkeys.h"
#include "win32/win_input.h"
#include "win32/win_keyboard_hooks.h"
#include "win32/win_pictures.h"
#include "win32/win_registry.h"
#include "win32/win_shell.h"
#include "win32/win_sound.h"
#include "win32/win_system_windows.h"
#include "win32/win_text_compare.h"
#include "win32/win_workbooks.h"

namespace tessarin::win {

// The Win32 adapters of the system's ports, for the main window's whole life. The clipboard and
// the viewer chain speak for the main window; message boxes are owned by it and carry the
// program's title.
struct SystemPorts {
    SystemPorts(HWND main, std::function<std::u16string()> appTitle)
        : clipboard(main),
          chain(main, main),
          dialogs([main] { return main; }, std::move(appTitle)),
          globalHotkeys(main) {}
    SystemPorts(const SystemPorts&) = delete;
    SystemPorts& operator=(const SystemPorts&) = delete;

    WinClipboard clipboard;
    WinViewerChain chain;
    WinEventLoop loop;
    WinSound sound;
    WinDialogs dialogs;
    WinCodepage codepage;
    WinShell shell;
    WinInput input;
    WinKeyboardHooks hooks;
    WinDesktop desktop;
    WinTextCompare textCompare;
    WinWorkbooks workbooks;
    WinGlobalHotkeys globalHotkeys;
    WinDataProtection protection;
    WinPictures pictures;
    WinRegistry registry;
    WinSystemWindows systemWindows;
};

}  // namespace tessarin::win
