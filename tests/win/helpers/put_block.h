#pragma once
// Hands a new global block to the open clipboard, as a copying program does: `size` bytes, taken
// from `data`, or filled with the byte `fill` when there is no data.
#include <windows.h>

#include <cstring>

inline bool putBlock(UINT format, SIZE_T size, const void* data, int fill = 0) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!h) return false;
    void* p = GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return false;
    }
    if (data)
        std::memcpy(p, data, size);
    else
        std::memset(p, fill, size);
    GlobalUnlock(h);
    if (!SetClipboardData(format, h)) {
        GlobalFree(h);
        return false;
    }
    return true;
}
