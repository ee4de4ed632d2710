// Copies a picture as another program does: a bitmap of WIDTH x HEIGHT with a colour gradient.
// Usage: clip_picture.exe WIDTH HEIGHT
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const int width = static_cast<int>(std::wcstol(argv[1], nullptr, 10));
    const int height = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    if (width <= 0 || height <= 0) return 2;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; x += 4) SetPixel(dc, x, y, RGB(x * 255 / width, y * 255 / height, 128));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);

    HWND owner = CreateWindowExW(0, L"STATIC", L"clip_picture", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    while (!OpenClipboard(owner)) Sleep(10);
    EmptyClipboard();
    const bool ok = SetClipboardData(CF_BITMAP, bitmap) != nullptr;  // the clipboard owns it now
    CloseClipboard();
    DestroyWindow(owner);
    if (!ok) DeleteObject(bitmap);
    return ok ? 0 : 1;
}
