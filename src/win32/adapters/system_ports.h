#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "core/worker_threads.h"
#include "win32/adapters/win_clipboard.h"
#include "win32/adapters/win_codepage.h"
#include "win32/adapters/win_data_protection.h"
#include "win32/adapters/win_desktop.h"
#include "win32/adapters/win_dialogs.h"
#include "win32/adapters/win_event_loop.h"
#include "win32/adapters/win_file_mapping.h"
#include "win32/adapters/win_global_hotkeys.h"
#include "win32/adapters/win_http.h"
#include "win32/adapters/win_input.h"
#include "win32/adapters/win_keyboard_hooks.h"
#include "win32/adapters/win_mouse_hooks.h"
#include "win32/adapters/win_screen_text.h"
#include "win32/adapters/lookup_popup_window.h"
#include "win32/adapters/word_popup_window.h"
#include "win32/adapters/win_pictures.h"
#include "win32/adapters/win_registry.h"
#include "win32/adapters/win_shell.h"
#include "win32/adapters/win_sound.h"
#include "win32/adapters/win_speech.h"
#include "win32/adapters/win_system_windows.h"
#include "win32/adapters/win_text_compare.h"
#include "win32/adapters/win_workbooks.h"

namespace tessarin::win {

// The Win32 adapters of the system's ports, for the main window's whole life. The clipboard, the
// viewer chain and the global hotkeys speak for the main window; message boxes carry the
// program's title.
struct SystemPorts {
    SystemPorts(HWND main, std::function<std::u16string()> appTitle)
        : clipboard(main),
          chain(main, main),
          // A box belongs to the program's active window: a window kept on top (the template
          // window, the property dialog) would otherwise cover a box of the main window.
          dialogs([main] { HWND active = GetActiveWindow(); return active ? active : main; }, std::move(appTitle)),
          globalHotkeys(main),
          background(loop) {}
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
    // Selection capture: the mouse hook, other programs' text and the word pop-up.
    WinMouseHooks mouseHooks;
    WinScreenText screenText;
    WordPopupWindow wordPopup;
    LookupPopupWindow lookupPopup;
    // The speech reader's engine and wave volume.
    WinSpeechEngine speech;
    WinWaveVolume waveVolume;
    // Declared after the loop: work still running when the program ends is waited for while the
    // loop that would take its result is still there.
    WorkerThreads background;
    // The translator's network requests run on the workers above.
    WinHttp http{background};
    WinTimeOfDay timeOfDay;
    // The offline dictionary's table.
    WinFileMapping fileMapping;
};

}  // namespace tessarin::win
