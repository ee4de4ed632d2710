// Holds the clipboard open for a while, as a busy program would.
// Usage: clip_hold.exe MILLISECONDS [READY_EVENT [RELEASING_EVENT]]
//   READY_EVENT is set once the clipboard is open, RELEASING_EVENT just before it is closed.
#include <windows.h>

#include <cwchar>

static void signal(const wchar_t* name) {
    if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
        SetEvent(event);
        CloseHandle(event);
    }
}

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    const DWORD ms = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    HWND owner = CreateWindowExW(0, L"STATIC", L"clip_hold", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    while (!OpenClipboard(owner)) Sleep(10);
    if (argc >= 3) signal(argv[2]);
    Sleep(ms);
    if (argc >= 4) signal(argv[3]);
    CloseClipboard();
    DestroyWindow(owner);
    return 0;
}
