// Puts formats on the clipboard, as another program's copy would.
// Usage: clip_put.exe FORMAT TEXT [FORMAT TEXT ...]
//   FORMAT is a number or a format name to register; format 13 gets TEXT as UTF-16, every other
//   format gets TEXT as UTF-8; both with a terminating NUL.
#include <windows.h>

#include <cwchar>
#include <string>

#include "put_block.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 3 || argc % 2 != 1) return 2;
    HWND owner = CreateWindowExW(0, L"STATIC", L"clip_put", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    while (!OpenClipboard(owner)) Sleep(10);
    EmptyClipboard();
    int rc = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        wchar_t* end = nullptr;
        UINT format = static_cast<UINT>(std::wcstoul(argv[i], &end, 10));
        if (end == argv[i] || *end != 0) format = RegisterClipboardFormatW(argv[i]);
        const std::wstring text = argv[i + 1];
        bool ok;
        if (format == CF_UNICODETEXT) {
            ok = putBlock(format, (text.size() + 1) * sizeof(wchar_t), text.c_str());
        } else {
            const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
            std::string utf8(static_cast<size_t>(n), '\0');
            WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), n, nullptr, nullptr);
            ok = putBlock(format, utf8.size(), utf8.data());  // n includes the NUL
        }
        if (!ok) rc = 1;
    }
    CloseClipboard();
    DestroyWindow(owner);
    return rc;
}
