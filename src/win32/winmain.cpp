#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "win32/main_window.h"
#include "win32/modeless_dialogs.h"

namespace {

// OLE for the life of the program: declared before the main window, it ends after the window
// has gone, also when creating the window fails.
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

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    const OleSession ole;
    tessarin::win::MainWindow window({tessarin::win::MainWindow::executableFolder(), true, show});
    if (!window.create()) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (tessarin::win::modelessDialogMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
