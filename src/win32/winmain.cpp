#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "core/lifecycle.h"
#include "core/single_instance.h"
#include "win32/instance_lock.h"
#include "win32/last_handler.h"
#include "win32/program.h"
#include "win32/support/modeless_dialogs.h"

namespace {

// OLE for the life of the program: declared before the program, it ends after the program's
// windows have gone, also when creating them fails.
class OleSession {
public:
    OleSession() : initialised_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleSession() {
        if (initialised_) OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    bool initialised_;
};

// How long a restarted instance waits for the closing one, and a second start for the running
// one's window.
constexpr DWORD RestartWaitMs = 30000;
constexpr DWORD WindowWaitMs = 5000;

int runProgram(PWSTR arguments, int show) {
    using namespace tessarin;
    const std::filesystem::path folder = win::Program::executableFolder();
    const bool restart = hasRestartSwitch(reinterpret_cast<const char16_t*>(arguments ? arguments : L""));
    // One instance per folder: a second start shows the running one and ends.
    win::InstanceLock lock(folder, restart ? RestartWaitMs : 0);
    if (!lock.held()) {
        win::bringRunningInstanceToFront(folder, WindowWaitMs);
        return 0;
    }

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    const OleSession ole;
    win::Program program({folder, true, show});
    if (!program.create()) return 1;
    MSG msg;
    // The program ends with its main window, whatever box was up when it went: the quit message
    // it posted may have been taken by that box's own message loop.
    while (IsWindow(program.hwnd()) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (tessarin::win::modelessDialogMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int show) {
    return tessarin::win::runWithLastHandler([&] { return runProgram(arguments, show); },
                                             tessarin::kApplicationTitle);
}
